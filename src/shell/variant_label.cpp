/*
 * Builds a variant's tree label from its "var" + n section: the remark in the given language, then
 * its creation date if one is stored.
 */
#include "shell/variant_label.h"

#include "foundation/dates.h"
#include "shell/description_values.h"

namespace valmor::shell {

std::string VariantSection(int variant) { return "var" + std::to_string(variant); }

std::string VariantLabel(const ProfileFile& description, int variant, Language language) {
  const std::string section = VariantSection(variant);
  std::string label = description.ReadString(
      section, language == Language::German ? "anmerkung" : "commento");
  const CalendarDate created = DateFromStored(description.ReadString(section, "angelegt"));
  if (!created.IsNone()) {
    // The blank goes only between a remark and a date, so a date alone has no leading space.
    if (!label.empty()) label += " ";
    label += FormatDate(language, created);
  }
  return label;
}

}  // namespace valmor::shell
