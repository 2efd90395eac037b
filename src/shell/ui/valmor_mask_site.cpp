// The main window's site accounting nodes: "U" opens the site events and
// "A s" the payment certificate of statement s, both on the open project's
// description file.
#include <algorithm>
#include <filesystem>

#include "accounting/site_events.h"
#include "accounting/ui/certificate_mask.h"
#include "accounting/ui/site_events_mask.h"
#include "shell/description.h"
#include "shell/description_file.h"
#include "shell/store_project_stores.h"
#include "shell/store_set_accounting.h"
#include "shell/ui/valmor_mask.h"

namespace valmor {

void TValmorMask::OpenSiteEvents() {
  if (!state_.projectOpen) return;
  const std::filesystem::path description = shell::DescriptionPath(state_.projectFolder);
  shell::Description record;
  shell::ReadAccountingData(ProfileFile(description), record);
  accounting::EditSiteEvents(
      this, {description, std::filesystem::path(state_.projectFolder).filename().string(),
             accounting::SupplementaryDays(record)});
}

void TValmorMask::OpenPaymentCertificate(int statement) {
  if (!state_.projectOpen || statement < 1) return;
  accounting::Tanwfix::Context context{shell::DescriptionPath(state_.projectFolder)};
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
