/*
 * Turns the accounting's site events and payment certificate into the plain structures the filler
 * reads, and assembles a TemplateData from the description files of the accounting and project
 * folders. LoadTemplateData always reads the site events. It reads a certificate only for a
 * statement of 1 or more, and percentages only when a project folder is given.
 */
#include "reports/template_project_data.h"

#include <algorithm>

#include "shell/description_file.h"

namespace valmor {
namespace {

// A statement number beyond what a project could hold is cut, so that a
// damaged number cannot make the certificate walk millions of keys.
constexpr int kMostStatements = 999;

}  // namespace

SiteEventsData SiteEventsForTemplate(const accounting::SiteEvents& events,
                                     int currentInterruption, int currentResumption) {
  SiteEventsData data;
  const accounting::SiteHandover& h = events.handover;
  data.handover = h.date;
  data.duration = h.duration;
  data.endDate = h.endDate;
  data.placeGe = h.placeGe;
  data.placeIt = h.placeIt;
  data.worksGe = h.worksGe;
  data.worksIt = h.worksIt;
  data.authorisationGe = h.authorisationGe;
  data.authorisationIt = h.authorisationIt;
  for (const accounting::SiteInterruption& in : events.interruptions) {
    data.interruptions.push_back({in.minuteDate, in.suspendedFrom, in.reasonGe, in.reasonIt});
  }
  for (const accounting::SiteResumption& re : events.resumptions) {
    data.resumptions.push_back({re.minuteDate, re.resumedOn, re.newEndDate});
  }
  data.completion = events.completion;
  data.supplementaryDays = events.supplementaryDays;
  // A negative index becomes 0, read as none. An index beyond the stored events is kept, and the
  // value readers then format a default entry for it.
  data.currentInterruption = std::max(currentInterruption, 0);
  data.currentResumption = std::max(currentResumption, 0);
  return data;
}

CertificateData CertificateForTemplate(const accounting::Certificate& certificate) {
  CertificateData data;
  // Below 1 no field is copied and the history stays empty.
  if (certificate.number < 1) return data;
  const accounting::CertificateFields& f = certificate.fields;
  const accounting::CertificateFigures& x = certificate.figures;
  data.number = certificate.number;
  data.works = f.works;
  data.material = f.material;
  data.further = f.further;
  data.furtherGe = f.furtherGe;
  data.furtherIt = f.furtherIt;
  data.total = x.total;
  data.tenthBase = f.tenthBase;
  data.tenth = x.tenth;
  data.guaranteeRate = f.guaranteeRate;
  data.guarantee = x.guarantee;
  data.accidentRate = f.accidentRate;
  data.accident = x.accident;
  data.previous = f.previous;
  data.previousGuarantees = f.previousGuarantees;
  data.furtherDeduction = f.furtherDeduction;
  data.deductionGe = f.deductionGe;
  data.deductionIt = f.deductionIt;
  data.deductions = x.deductions;
  data.instalment = f.instalment;
  data.article = f.article;
  data.date = f.date;
  // Entries are taken in stored order up to the first whose number is not below the current one.
  // For certificate 4 with 1, 2, 3, 4 and 5 stored, the history holds 1 to 3.
  for (const accounting::EarlierCertificate& earlier : certificate.certificates) {
    if (earlier.number >= certificate.number) break;
    data.history.push_back({earlier.amount, earlier.date});
  }
  return data;
}

TemplateData LoadTemplateData(const shell::Description& description,
                              const std::string& projectFolder,
                              const std::string& accountingFolder, int variant, int statement) {
  TemplateData data;
  data.description = description;
  data.storeInEuro = description.euro;
  // Amounts are always printed in euro, whatever the stored currency.
  data.printInEuro = true;
  const ProfileFile accounting(shell::DescriptionPath(accountingFolder));
  const accounting::SiteEvents events =
      accounting::LoadSiteEvents(accounting, accounting::SupplementaryDays(description));
  // Using the counts as current indices makes the last stored events current: with two
  // interruptions stored, a minute is about the second.
  data.events = SiteEventsForTemplate(events, static_cast<int>(events.interruptions.size()),
                                      static_cast<int>(events.resumptions.size()));
  if (statement >= 1) {
    // The statement is cut to kMostStatements, so statement 5000 loads certificate 999.
    data.certificate = CertificateForTemplate(accounting::LoadCertificate(
        accounting, std::min(statement, kMostStatements), description));
  }
  // Without a project folder the percentages keep their defaults. A negative variant reads variant
  // 0.
  if (!projectFolder.empty()) {
    const ProfileFile project(shell::DescriptionPath(projectFolder));
    data.percentages = estimate::LoadPercentages(project, std::max(variant, 0));
  }
  return data;
}

}  // namespace valmor
