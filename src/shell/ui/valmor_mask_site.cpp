// The main window's site accounting nodes: "U" opens the site events and
// "A s" the payment certificate of statement s, both on the open project's
// description file. Both print through the templates with the project's
// data for the codes.
#include <algorithm>
#include <filesystem>

#include "accounting/site_events.h"
#include "accounting/ui/certificate_mask.h"
#include "accounting/ui/site_events_mask.h"
#include "accounting/ui/template_printing.h"
#include "reports/template_project_data.h"
#include "shell/description.h"
#include "shell/description_file.h"
#include "shell/store_project_stores.h"
#include "shell/store_set_accounting.h"
#include "shell/ui/valmor_mask.h"

namespace valmor {

namespace {

// Where the site windows find their templates and leave the filled document;
// `load` gives the project's data for the codes.
accounting::TemplatePrinting SitePrinting(const shell::AppState& state, ProfileFile& settings,
                                          std::function<TemplateData()> load) {
  accounting::TemplatePrinting printing;
  printing.loadData = std::move(load);
  printing.modelsFolder = state.folders.modelsFolder;
  printing.programFolder = state.folders.programFolder;
  printing.workingFile = state.folders.outputDocument;
  printing.print.userSettings = &settings;
  printing.print.projectFolder = state.projectFolder;
  return printing;
}

}  // namespace

void TValmorMask::OpenSiteEvents() {
  if (!state_.projectOpen) return;
  const std::filesystem::path description = shell::DescriptionPath(state_.projectFolder);
  shell::Description record;
  shell::ReadAccountingData(ProfileFile(description), record);
  accounting::TconsegnaMask::Context context{
      description, std::filesystem::path(state_.projectFolder).filename().string(),
      accounting::SupplementaryDays(record), {}};
  context.printing = SitePrinting(state_, userSettings_->Registry(), [this] {
    return LoadTemplateData(record_, state_.projectFolder, state_.accountingFolder, 0, 0);
  });
  accounting::EditSiteEvents(this, std::move(context));
}

void TValmorMask::OpenPaymentCertificate(int statement) {
  if (!state_.projectOpen || statement < 1) return;
  accounting::Tanwfix::Context context;
  context.description = shell::DescriptionPath(state_.projectFolder);
  context.printing = SitePrinting(state_, userSettings_->Registry(), [this] {
    return LoadTemplateData(record_, state_.projectFolder, state_.accountingFolder, 0, 0);
  });
  // The latest of the book's last entry and the periods of the statement's
  // lists (lists 1 upward while they hold an amount). Read without storing.
  context.proposedDate = [this](int n) {
    shell::AccountingStores& stores = storeSet_->Accounting();
    CalendarDate latest;
    if (stores.msbu.BookCount() >= n) {
      if (const auto last = stores.msbu.LastEntry(n)) latest = std::max(latest, last->date);
    }
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
      for (int list = 1; list < 1000; ++list) {
        const store::ListTotal total = stores.regie.SumEntries(n, list, slot);
        if (total.amount == 0) break;
        latest = std::max(latest, total.last);
      }
    }
    return latest;
  };
  accounting::EditPaymentCertificate(this, std::move(context), statement);
}

}  // namespace valmor
