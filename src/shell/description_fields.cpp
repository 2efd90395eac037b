/*
 * Holds one table of key rows for section "fix", one for "buch" and one for the stems of a
 * supplementary contract, and converts a member to and from its stored text. The accessors hand
 * out spans over these static arrays, and FindField looks a key up in any of them. StoredValue and
 * AssignStored visit a row's member pointer and call the stored-form helper chosen by the member's
 * type. ContractKey turns a contract stem into the key of contract n in "buch".
 */
#include "shell/description_fields.h"

#include "platform/files/local_paths.h"
#include "shell/description_values.h"

namespace valmor::shell {
namespace {

using D = Description;
using C = SupplementaryContract;
using V = ValueForm;

// Rows without a default store "" for a missing key. The archive names stndtext and sp have length
// 0, so the dialog does not take them as typed text; ApplyArchiveChoice sets them instead.
const DescriptionField kFix[] = {
    {kFixSection, "tit1ge", V::Text, &D::tit1ge, 75},
    {kFixSection, "tit2ge", V::Text, &D::tit2ge, 75},
    {kFixSection, "tit1it", V::Text, &D::tit1it, 75},
    {kFixSection, "tit2it", V::Text, &D::tit2it, 75},
    {kFixSection, "arbeitenit", V::Text, &D::arbeitenit, 75},
    {kFixSection, "arbeitenge", V::Text, &D::arbeitenge, 75},
    {kFixSection, "provge", V::Text, &D::provge, 25},
    {kFixSection, "provit", V::Text, &D::provit, 25},
    {kFixSection, "comunge", V::Text, &D::comunge, 50},
    {kFixSection, "comunit", V::Text, &D::comunit, 50},
    {kFixSection, "ortge", V::Text, &D::ortge, 25},
    {kFixSection, "ortit", V::Text, &D::ortit, 25},
    {kFixSection, "projkode", V::Text, &D::projkode, 10},
    {kFixSection, "datum", V::Date, &D::datum, 10},
    {kFixSection, "buro", V::Text, &D::buro, 70},
    {kFixSection, "ing", V::Text, &D::ing, 70},
    {kFixSection, "addr1", V::Text, &D::addr1, 70},
    {kFixSection, "addr2", V::Text, &D::addr2, 70},
    {kFixSection, "addr3", V::Text, &D::addr3, 70},
    {kFixSection, "kommentar", V::Text, &D::kommentar, 50},
    {kFixSection, "stndtext", V::Text, &D::stndtext, 0},
    {kFixSection, "sp", V::Text, &D::sp, 0},
    {kFixSection, "cig", V::Text, &D::cig, 20},
    {kFixSection, "cup", V::Text, &D::cup, 20},
};

// The flags haproj, newfmt and euro default to "1" and keyfmt to kDefaultKeyFormat, the same
// values the struct starts with; amounts default to "0.0". projname and buchname have length 0, so
// they are not typed in the dialog. The arbeitenit and arbeitenge rows point at the same members
// as their kFix rows. vaufab is the only amount with three decimals and seven characters.
const DescriptionField kBuch[] = {
    {kBuchSection, "haproj", V::Flag, &D::haproj, 0, 0, "1"},
    {kBuchSection, "projname", V::Text, &D::projname},
    {kBuchSection, "buchname", V::Text, &D::buchname},
    {kBuchSection, "newfmt", V::Flag, &D::newfmt, 0, 0, "1"},
    {kBuchSection, "euro", V::Flag, &D::euro, 0, 0, "1"},
    {kBuchSection, "keyfmt", V::Text, &D::keyfmt, 0, 0, kDefaultKeyFormat},
    {kBuchSection, "tit1IT", V::Text, &D::tit1IT, 75},
    {kBuchSection, "tit2IT", V::Text, &D::tit2IT, 75},
    {kBuchSection, "tit1GE", V::Text, &D::tit1GE, 75},
    {kBuchSection, "tit2GE", V::Text, &D::tit2GE, 75},
    {kBuchSection, "arbeitenit", V::Text, &D::arbeitenit, 75},
    {kBuchSection, "arbeitenge", V::Text, &D::arbeitenge, 75},
    {kBuchSection, "committente", V::Text, &D::committente, 50},
    {kBuchSection, "auftraggeber", V::Text, &D::auftraggeber, 50},
    {kBuchSection, "baufirma", V::Text, &D::baufirma, 50},
    {kBuchSection, "inhaber", V::Text, &D::inhaber, 50},
    {kBuchSection, "sede", V::Text, &D::sede, 70},
    {kBuchSection, "firmensitz", V::Text, &D::firmensitz, 70},
    {kBuchSection, "piva", V::Text, &D::piva, 11},
    {kBuchSection, "cf", V::Text, &D::cf, 16},
    {kBuchSection, "inps", V::Text, &D::inps, 20},
    {kBuchSection, "cassaedile", V::Text, &D::cassaedile, 20},
    {kBuchSection, "eintragung", V::Text, &D::eintragung, 20},
    {kBuchSection, "artikel", V::Text, &D::artikel, 5},
    {kBuchSection, "salbetrag", V::Amount, &D::salbetrag, 18, 2, "0.0"},
    {kBuchSection, "assBei", V::Text, &D::assBei, 25},
    {kBuchSection, "assNr", V::Text, &D::assNr, 12},
    {kBuchSection, "assDatum", V::Date, &D::assDatum, 10},
    {kBuchSection, "pdatum", V::Date, &D::pdatum, 10},
    {kBuchSection, "genehmGE", V::Text, &D::genehmGE, 18},
    {kBuchSection, "genehmIT", V::Text, &D::genehmIT, 18},
    {kBuchSection, "gnummer", V::Text, &D::gnummer, 10},
    {kBuchSection, "genehmDesGE", V::Text, &D::genehmDesGE, 18},
    {kBuchSection, "genehmDesIT", V::Text, &D::genehmDesIT, 18},
    {kBuchSection, "gdatum", V::Date, &D::gdatum, 10},
    {kBuchSection, "vgesamt", V::Amount, &D::vgesamt, 18, 2, "0.0"},
    {kBuchSection, "vsumme", V::Amount, &D::vsumme, 18, 2, "0.0"},
    {kBuchSection, "vnummer", V::Text, &D::vnummer, 10},
    {kBuchSection, "vdatum", V::Date, &D::vdatum, 10},
    {kBuchSection, "vgenehmGE", V::Text, &D::vgenehmGE, 30},
    {kBuchSection, "vgenehmIT", V::Text, &D::vgenehmIT, 30},
    {kBuchSection, "vgnummer", V::Text, &D::vgnummer, 10},
    {kBuchSection, "vgenehmDesGE", V::Text, &D::vgenehmDesGE, 30},
    {kBuchSection, "vgenehmDesIT", V::Text, &D::vgenehmDesIT, 30},
    {kBuchSection, "vgdatum", V::Date, &D::vgdatum, 10},
    {kBuchSection, "vaufab", V::Amount, &D::vaufab, 7, 3, "0.0"},
    {kBuchSection, "sicherheit", V::Amount, &D::sicherheit, 18, 2, "0.0"},
    {kBuchSection, "vnetto", V::Amount, &D::vnetto, 18, 2, "0.0"},
    {kBuchSection, "vaufabregp", V::Flag, &D::vaufabregp, 0, 0, "0"},
    {kBuchSection, "vaufabregm", V::Flag, &D::vaufabregm, 0, 0, "0"},
    {kBuchSection, "vvnummer", V::Text, &D::vvnummer, 10},
    {kBuchSection, "vvdatum", V::Date, &D::vvdatum, 10},
    {kBuchSection, "vvabt", V::Text, &D::vvabt, 10},
    {kBuchSection, "regnummer", V::Text, &D::regnummer, 10},
    {kBuchSection, "regdatum", V::Date, &D::regdatum, 10},
    {kBuchSection, "regvol", V::Text, &D::regvol, 12},
    {kBuchSection, "regInGE", V::Text, &D::regInGE, 25},
    {kBuchSection, "regInIT", V::Text, &D::regInIT, 25},
    {kBuchSection, "verfugung", V::Amount, &D::verfugung, 18, 2, "0.0"},
};

// Each row is a stem, and contract n stores it under ContractKey(stem, n), so the amount of the
// third contract is "zsumme_3". zzusdauer is the only Count row in the three tables, and so the
// only row whose default FromStored reads.
const ContractField kContract[] = {
    {kBuchSection, "zpdatum", V::Date, &C::projectDate, 10},
    {kBuchSection, "zgenehmGE", V::Text, &C::approvedWithGe, 18},
    {kBuchSection, "zgenehmIT", V::Text, &C::approvedWithIt, 18},
    {kBuchSection, "zgnummer", V::Text, &C::approvalNumber, 10},
    {kBuchSection, "zgenehmDesGE", V::Text, &C::approvedByGe, 18},
    {kBuchSection, "zgenehmDesIT", V::Text, &C::approvedByIt, 18},
    {kBuchSection, "zgdatum", V::Date, &C::approvalDate, 10},
    {kBuchSection, "zsumme", V::Amount, &C::amount, 18, 2, "0.0"},
    {kBuchSection, "zzusdauer", V::Count, &C::additionalDays, 10, 0, "0"},
    {kBuchSection, "znummer", V::Text, &C::contractNumber, 10},
    {kBuchSection, "zdatum", V::Date, &C::contractDate, 10},
    {kBuchSection, "zvvnummer", V::Text, &C::visaNumber, 10},
    {kBuchSection, "zvvdatum", V::Date, &C::visaDate, 10},
    {kBuchSection, "zvvabt", V::Text, &C::visaDivision, 10},
    {kBuchSection, "zregnummer", V::Text, &C::registrationNumber, 10},
    {kBuchSection, "zregdatum", V::Date, &C::registrationDate, 10},
    {kBuchSection, "zregvol", V::Text, &C::registrationSeries, 12},
    {kBuchSection, "zregInGE", V::Text, &C::registrationPlaceGe, 25},
    {kBuchSection, "zregInIT", V::Text, &C::registrationPlaceIt, 25},
};

// The case is chosen by the member's type. The last branch takes the int members and writes them
// with std::to_string.
template <typename Record>
std::string ToStored(const Record& record, const FieldSpec<Record>& field) {
  return std::visit(
      [&](auto member) -> std::string {
        const auto& value = record.*member;
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return value;
        } else if constexpr (std::is_same_v<T, CalendarDate>) {
          return DateToStored(value);
        } else if constexpr (std::is_same_v<T, double>) {
          return AmountToStored(value);
        } else if constexpr (std::is_same_v<T, bool>) {
          return FlagToStored(value);
        } else {
          return std::to_string(value);
        }
      },
      field.member);
}

// Strings are taken as they are. For counts, the row's defaultValue is converted first, with 0 as
// its own second argument, and that result is passed as the second argument when converting the
// stored text. No other form uses defaultValue here.
template <typename Record>
void FromStored(Record& record, const FieldSpec<Record>& field, std::string_view stored) {
  std::visit(
      [&](auto member) {
        auto& value = record.*member;
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) {
          value = std::string(stored);
        } else if constexpr (std::is_same_v<T, CalendarDate>) {
          value = DateFromStored(stored);
        } else if constexpr (std::is_same_v<T, double>) {
          value = AmountFromStored(stored);
        } else if constexpr (std::is_same_v<T, bool>) {
          value = FlagFromStored(stored);
        } else {
          value = CountFromStored(stored, CountFromStored(field.defaultValue, 0));
        }
      },
      field.member);
}

}  // namespace

// The spans view static arrays, so they stay valid for the whole run.
std::span<const DescriptionField> FixFields() { return kFix; }
std::span<const DescriptionField> BuchFields() { return kBuch; }
std::span<const ContractField> ContractFields() { return kContract; }

// Any n up to 1, including 0 or negatives, gives the bare stem: ("zsumme", 1) gives "zsumme", and
// ("zsumme", 3) gives "zsumme_3".
std::string ContractKey(const char* stem, int n) {
  return n <= 1 ? std::string(stem) : std::string(stem) + "_" + std::to_string(n);
}

// A linear scan that returns the first row whose key matches ignoring case. Keys in different
// tables may differ only in case, so looking up "tit1ge" in BuchFields finds its "tit1GE" row, the
// accounting title, not the project title in kFix.
template <typename Record>
const FieldSpec<Record>* FindField(std::span<const FieldSpec<Record>> fields, std::string_view key) {
  for (const auto& field : fields) {
    if (files::EqualsIgnoreCase(field.key, key)) return &field;
  }
  return nullptr;
}
// The template is defined in this file, so only these two instantiations exist for callers
// elsewhere; another record type would not link.
template const DescriptionField* FindField(std::span<const DescriptionField>, std::string_view);
template const ContractField* FindField(std::span<const ContractField>, std::string_view);

// The four public functions forward to ToStored and FromStored for the two record types.
std::string StoredValue(const Description& record, const DescriptionField& field) {
  return ToStored(record, field);
}
void AssignStored(Description& record, const DescriptionField& field, std::string_view stored) {
  FromStored(record, field, stored);
}
std::string StoredValue(const SupplementaryContract& contract, const ContractField& field) {
  return ToStored(contract, field);
}
void AssignStored(SupplementaryContract& contract, const ContractField& field,
                  std::string_view stored) {
  FromStored(contract, field, stored);
}

}  // namespace valmor::shell
