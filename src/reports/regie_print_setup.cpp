/*
 * Gathers what a daywork or rental list printout reads besides the lists: the contract rate and
 * heading from the project's description, the page layout from the project or program settings,
 * and the new-price labels from the books. RegiePrintSource returns a source that holds references
 * to the project's stores, so those stores must outlive it.
 */
#include "reports/regie_print_setup.h"

#include "platform/profile/profile_file.h"
#include "shell/description.h"
#include "shell/description_file.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"

namespace valmor {

ContractRate ReadContractRate(const std::string& projectFolder) {
  shell::Description record;
  shell::ReadDescription(projectFolder, record);
  // The order is the percentage, then whether it applies to daywork, then whether it applies to
  // rentals.
  return {record.vaufab, record.vaufabregp, record.vaufabregm};
}

TRegiePrintSource RegiePrintSource(const TRegiePrintProject& project, const FontMetrics& metrics) {
  const ProfileFile description(shell::DescriptionPath(project.projectFolder));
  const ProfileFile program(project.programSettings);
  // The program settings stand behind the project's description when the layout is loaded.
  return RegiePrintSource(
      project, metrics,
      LoadLayout(RegieLayoutFamily(), description, program, kRegieLayoutSection).settings);
}

TRegiePrintSource RegiePrintSource(const TRegiePrintProject& project, const FontMetrics& metrics,
                                   const LayoutSettings& layout) {
  const ProfileFile description(shell::DescriptionPath(project.projectFolder));
  store::TMsbuDB& books = project.books;
  return TRegiePrintSource{
      project.lists,
      project.texts,
      [&books](std::string_view code) { return books.NewPrices().Label(code); },
      ReadProjectHeading(description),
      layout,
      metrics,
      project.titleLanguage,
      ReadContractRate(project.projectFolder),
      {}};
}

std::vector<int> RegieLists(store::TRegieDB& lists, int kind, int statement) {
  std::vector<int> numbers;
  const int slot = RegieSlot(kind);
  if (!lists.IsOpen(slot)) return numbers;
  const int count = lists.ListCount(statement, slot);
  // Lists are numbered from 1 to the count: a count of 3 gives {1, 2, 3}.
  for (int list = 1; list <= count; ++list) numbers.push_back(list);
  return numbers;
}

void ReadRegiePrintSettings(const ProfileFile& settings, TRegiePrintOptions& options) {
  // Any stored value other than "1" reads as off.
  options.newPriceCodes = settings.ReadString(kRegieOptionSection, "kodenp", "0") == "1";
}

bool SaveRegiePrintSettings(const TRegiePrintOptions& options, ProfileFile& settings) {
  return settings.WriteString(kRegieOptionSection, "kodenp", options.newPriceCodes ? "1" : "0");
}

}  // namespace valmor
