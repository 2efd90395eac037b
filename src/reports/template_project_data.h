#pragma once
// The site events and a payment certificate as stored in the accounting
// folder's "beschr.ini" (events in section "buch", certificates in "anw",
// statement totals in "sal"), read for filling documents.
#include "platform/profile/profile_file.h"
#include "reports/template_data.h"

namespace valmor {

// Every stored event; the current interruption and resumption are the last
// ones stored. The supplementary days are the sum over the contracts in use.
SiteEventsData ReadSiteEvents(const ProfileFile& file, const shell::Description& description);

// Certificate n (from 1) as the certificate dialog computes it on opening
// from the stored totals and the shared "anw" values; the instalment and the
// date are the stored ones of certificate n when it was saved. Earlier
// certificates 1 ... n-1 form the history. n < 1 gives no certificate.
CertificateData ReadCertificate(const ProfileFile& file, const shell::Description& description,
                                int n, bool storeInEuro);

}  // namespace valmor

namespace valmor {

// The data of an open project for filling: the description, supplementary
// contract 1, the percentages of `variant` (from the project folder's
// description file), the stored site events and, for a statement above 0,
// its payment certificate (from the accounting folder's file). Printing in
// euro. The new-prices minute is left empty for the caller.
TemplateData LoadTemplateData(const shell::Description& description,
                              const std::string& projectFolder,
                              const std::string& accountingFolder, int variant, int statement);

}  // namespace valmor
