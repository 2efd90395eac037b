#pragma once
// The data of an open project for filling documents. The site events and
// the payment certificate come from the accounting's own readers and
// computation, so a printed minute or certificate says what the windows and
// the command line show.
#include <string>

#include "accounting/certificate.h"
#include "accounting/site_events.h"
#include "reports/template_data.h"

namespace valmor {

// The events as the filler reads them; `currentInterruption` and
// `currentResumption` (from 1, 0: none) are the ones a minute is about.
SiteEventsData SiteEventsForTemplate(const accounting::SiteEvents& events,
                                     int currentInterruption, int currentResumption);

// The certificate as shown: the works, previous and instalment amounts as
// they stand in its fields (typed over or computed), the other figures
// computed; certificates 1 ... number - 1 form the history.
CertificateData CertificateForTemplate(const accounting::Certificate& certificate);

// The description, supplementary contract 1, the percentages of `variant`
// (from the project folder's description file), the stored site events
// (the current interruption and resumption are the last ones stored) and,
// for a statement above 0, its payment certificate as the certificate
// window opens it (from the accounting folder's file). Printing in euro.
// The new-prices minute is left empty for the caller.
TemplateData LoadTemplateData(const shell::Description& description,
                              const std::string& projectFolder,
                              const std::string& accountingFolder, int variant, int statement);

}  // namespace valmor
