// The main window's site accounting nodes: "U" opens the site events and
// "A s" the payment certificate of statement s, both on the open project's
// description file.
#include <filesystem>

#include "accounting/site_events.h"
#include "accounting/ui/certificate_mask.h"
#include "accounting/ui/site_events_mask.h"
#include "shell/description.h"
#include "shell/description_file.h"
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
  accounting::EditPaymentCertificate(this, {shell::DescriptionPath(state_.projectFolder)},
                                     statement);
}

}  // namespace valmor
