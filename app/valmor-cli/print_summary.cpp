/*
 * Builds the register summary for one statement and streams it into `sink`. Its flags, annex and
 * currency are taken inside OpenStatementProject's callback. Each saved dialog option is turned on
 * if either the saved setting or its flag is set. The summary is then computed, and a failure is
 * reported through RegisterStatusText. Otherwise the stream's outcome chooses between kOk and
 * ReportUnwritten.
 */
#include <iostream>

#include "command.h"
#include "print_args.h"
#include "print_register.h"
#include "reports/print_footer.h"
#include "reports/register_print_setup.h"
#include "reports/summary_printout.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"

namespace valmor::cli {

int WriteSummaryPrintout(const std::vector<std::string>& args, const std::string& output,
                         const char* usage, EstimateProject& project, RtfSink& sink,
                         std::string& name) {
  TSummaryPrintOptions print;
  // Set by the callback below, which captures them by reference, before they are combined with the
  // saved settings.
  bool withLists = false, dates = false, codes = false;
  EstimateArgs parsed;
  int statement = 0;
  const int status = OpenStatementProject(
      args, usage,
      [&](std::vector<std::string>& own, std::string& error) {
        withLists = TakeFlag(own, "--with-lists");
        dates = TakeFlag(own, "--dates");
        codes = TakeFlag(own, "--new-price-codes");
        // A null filter leaves --filter in `own`, because the summary takes no label filter.
        return TakeAccountingChoices(own, print.annexNumber, print.euro, nullptr, error);
      },
      project, parsed, statement);
  if (status >= 0) return status;

  shell::StoreSet& stores = project.Stores();
  // A plain local, because nothing here outlives the call.
  const TStatementPrintProject setup{
      stores.Accounting().msbu, stores.Accounting().regie,     stores.Estimate().massen,
      stores.Estimate().texts,  project.State().projectFolder, project.State().folders.settingsFile,
      project.Title()};
  // The dialog's saved options; the command line's choices over them.
  const SummaryPrintSettings saved = ReadSummaryPrintSettings(project.User().Options());
  print.statement = statement;
  print.language = parsed.language;
  // Each flag can only add to the saved setting; it cannot clear one.
  print.withLists = saved.withLists || withLists;
  print.entryDates = saved.entryDates || dates;
  print.newPriceCodes = saved.newPriceCodes || codes;

  // withLists goes into the computation as well as the print options, so the result holds the
  // lists the printout shows.
  const accounting::SummaryResult result =
      ComputeProjectSummary(setup, {statement, print.withLists});
  if (result.status != accounting::StatementStatus::kOk) {
    std::cerr << "valmor-cli print: " << RegisterStatusText(result.status, parsed.language, setup)
              << "\n";
    return kFailure;
  }
  name = SummaryPrintoutFileName(statement);
  SetPrintFooter(setup.projectFolder, name, output, print.footer);
  ApproximateFontMetrics metrics;
  TStatementPrintSource source = RegisterPrintSource(setup, metrics, kSummaryLayoutSection);
  return StreamSummaryPrintout(result, print, source, sink) ? kOk : ReportUnwritten();
}

}  // namespace valmor::cli
