/*
 * Collects what the statement printout needs from an open project: the computation's source, the
 * last date of a statement, the printout's source, the stored totals and the two print options.
 * Each function opens the description file again from the project folder. WithStatementSource
 * hands out a source that points into its locals, so that source is usable only inside the
 * callback; ComputeProjectStatement relies on this.
 */
#include "reports/statement_print_setup.h"

#include <tuple>

#include "accounting/statement_lists.h"
#include "platform/profile/profile_file.h"
#include "reports/book_print_setup.h"
#include "shell/description.h"
#include "shell/description_file.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"

namespace valmor {

void WithStatementSource(const TStatementPrintProject& project,
                         const std::function<void(accounting::StatementSource&)>& use) {
  const ProfileFile description(shell::DescriptionPath(project.projectFolder));
  shell::Description record;
  shell::ReadAccountingData(description, record);
  std::vector<store::SafetyEntry> safety;
  // The safety-cost entries are first copied into a local list, and entries the list cannot return
  // are skipped.
  for (int i = 0; i < project.massen.SafetyCount(); ++i) {
    if (const auto entry = project.massen.SafetyEntryAt(i)) safety.push_back(*entry);
  }
  store::TNewPrices& newPrices = project.books.NewPrices();
  accounting::StatementSource source{project.books,
                                     0,
                                     &project.lists,
                                     store::kDayworkSlot,
                                     store::kRentalSlot,
                                     &safety,
                                     [&newPrices](std::string_view code) {
                                       // Positions without a new price get number 0.
                                       const auto found = newPrices.Find(code);
                                       return found ? found->number : 0;
                                     },
                                     description,
                                     accounting::PercentagesOf(record)};
  use(source);
}

accounting::StatementResult ComputeProjectStatement(const TStatementPrintProject& project,
                                                    const accounting::StatementOptions& options) {
  accounting::StatementResult result;
  WithStatementSource(project, [&](accounting::StatementSource& source) {
    result = accounting::ComputeStatement(source, options);
  });
  return result;
}

CalendarDate StatementLastDate(const TStatementPrintProject& project, int statement) {
  // Starts from a default date, which is returned unchanged when there is no book range and no
  // open list.
  CalendarDate last;
  TBookPrintOptions book;
  if (PresetBookRange(project.books, statement, book)) last = book.documentDate;
  for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
    // Closed lists do not count.
    if (!project.lists.IsOpen(slot)) continue;
    const CalendarDate end = accounting::LastListDate(project.lists, slot, statement);
    // Dates compare by year, then month, then day; a list end equal to the book date leaves it in
    // place.
    if (std::tie(end.year, end.month, end.day) > std::tie(last.year, last.month, last.day)) {
      last = end;
    }
  }
  return last;
}

TStatementPrintSource StatementPrintSource(const TStatementPrintProject& project,
                                           const FontMetrics& metrics) {
  const ProfileFile description(shell::DescriptionPath(project.projectFolder));
  const ProfileFile program(project.programSettings);
  // The layout is read in the statement's section from the project's description file, with the
  // program settings as the fallback.
  return StatementPrintSource(
      project, metrics,
      LoadLayout(StatementLayoutFamily(), description, program, kStatementLayoutSection).settings);
}

TStatementPrintSource StatementPrintSource(const TStatementPrintProject& project,
                                           const FontMetrics& metrics,
                                           const LayoutSettings& layout) {
  const ProfileFile description(shell::DescriptionPath(project.projectFolder));
  shell::Description record;
  shell::ReadAccountingData(description, record);
  // Heading and insurance come from the same description file; the insurer, policy number and date
  // fill the attestation.
  return TStatementPrintSource{project.texts,
                               ReadProjectHeading(description),
                               layout,
                               metrics,
                               project.titleLanguage,
                               Insurance{record.assBei, record.assNr, record.assDatum},
                               {}};
}

std::optional<std::vector<int>> StoreProjectStatement(const TStatementPrintProject& project,
                                                      int statement,
                                                      const accounting::StatementResult& result) {
  // Opened writable, because StoreStatement writes the totals back into it.
  ProfileFile description(shell::DescriptionPath(project.projectFolder));
  return accounting::StoreStatement(description, statement, result);
}

StatementPrintSettings ReadStatementPrintSettings(const ProfileFile& settings) {
  // Any stored value other than "1", or a missing key, reads as off.
  return {settings.ReadString(kStatementOptionSection, "sommatutti", "0") == "1",
          settings.ReadString(kStatementOptionSection, "kodenp", "0") == "1"};
}

bool SaveStatementPrintSettings(const StatementPrintSettings& values, ProfileFile& settings) {
  // The writes run in order and stop at the first failure, so a failed "sommatutti" leaves
  // "kodenp" unwritten.
  return settings.WriteString(kStatementOptionSection, "sommatutti", values.summing ? "1" : "0") &&
         settings.WriteString(kStatementOptionSection, "kodenp", values.newPriceCodes ? "1" : "0");
}

}  // namespace valmor
