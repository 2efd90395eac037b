/*
 * Converts a description or contract member between its value and the text of the dialog's entry
 * field. The four public overloads forward to two templates that visit the row's member pointer.
 * The conversion is chosen by the member's type, not by the row's ValueForm: FormatUiDate and
 * ParseDate for dates, FormatNumber with the row's decimals for amounts, "1"/"0" for flags, and
 * whole numbers for ints.
 */
#include "shell/description_field_text.h"

#include "foundation/formatting.h"

namespace valmor::shell {
namespace {

template <typename Record>
std::string ToText(const Record& record, const FieldSpec<Record>& field) {
  return std::visit(
      [&](auto member) -> std::string {
        const auto& value = record.*member;
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return value;
        } else if constexpr (std::is_same_v<T, CalendarDate>) {
          return FormatUiDate(value);
        } else if constexpr (std::is_same_v<T, double>) {
          return FormatNumber(value, field.decimals);
        } else if constexpr (std::is_same_v<T, bool>) {
          return value ? "1" : "0";
        } else {
          return std::to_string(value);
        }
      },
      field.member);
}

// Only the date branch can fail, and it returns before assigning, so the member keeps its value. A
// flag becomes true only for exactly "1". A count is parsed as an amount and truncated toward
// zero, so a parsed 12.7 becomes 12.
template <typename Record>
bool FromText(Record& record, const FieldSpec<Record>& field, std::string_view text) {
  return std::visit(
      [&](auto member) -> bool {
        auto& value = record.*member;
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) {
          value = std::string(text);
        } else if constexpr (std::is_same_v<T, CalendarDate>) {
          const auto date = ParseDate(text);
          if (!date) return false;
          value = *date;
        } else if constexpr (std::is_same_v<T, double>) {
          value = ParseAmount(text);
        } else if constexpr (std::is_same_v<T, bool>) {
          value = text == "1";
        } else {
          value = static_cast<int>(ParseAmount(text));
        }
        return true;
      },
      field.member);
}

}  // namespace

std::string FieldText(const Description& record, const DescriptionField& field) {
  return ToText(record, field);
}
std::string FieldText(const SupplementaryContract& contract, const ContractField& field) {
  return ToText(contract, field);
}
bool SetFieldText(Description& record, const DescriptionField& field, std::string_view text) {
  return FromText(record, field, text);
}
bool SetFieldText(SupplementaryContract& contract, const ContractField& field,
                  std::string_view text) {
  return FromText(contract, field, text);
}

TextPair InvalidDateMessage() { return {"Ungültiges Datum", "Data non valida"}; }

}  // namespace valmor::shell
