#include "reports/template_project_data.h"

#include <algorithm>

#include "foundation/rounding.h"
#include "shell/description_values.h"

namespace valmor {
namespace {

using shell::AmountFromStored;
using shell::CountFromStored;
using shell::DateFromStored;

struct Reader {
  const ProfileFile& file;
  const char* section;
  std::string Text(const std::string& key, std::string_view fallback = {}) const {
    return file.ReadString(section, key, fallback);
  }
  CalendarDate Date(const std::string& key) const { return DateFromStored(Text(key)); }
  double Amount(const std::string& key, std::string_view fallback = "0.0") const {
    return AmountFromStored(Text(key, fallback));
  }
  int Count(const std::string& key) const { return std::max(0, CountFromStored(Text(key), 0)); }
};

// Counts beyond what a hand-edited file could sensibly hold are cut, so
// that a damaged count cannot make the reader walk millions of keys.
constexpr int kMostEvents = 999;

}  // namespace

SiteEventsData ReadSiteEvents(const ProfileFile& file, const shell::Description& description) {
  const Reader buch{file, "buch"};
  SiteEventsData events;
  events.handover = buch.Date("begdatum");
  events.duration = buch.Count("dauer");
  events.endDate = buch.Date("enddatum");
  events.placeGe = buch.Text("ubgbortge");
  events.placeIt = buch.Text("ubgbortit");
  events.worksGe = buch.Text("ubgbarbge");
  events.worksIt = buch.Text("ubgbarbit");
  events.authorisationGe = buch.Text("ermge");
  events.authorisationIt = buch.Text("ermit");
  const int interruptions = std::min(buch.Count("nntbr"), kMostEvents);
  const int resumptions = std::min(buch.Count("nwdrf"), interruptions);
  for (int i = 0; i < interruptions; ++i) {
    const std::string n = std::to_string(i);
    events.interruptions.push_back({buch.Date("ntbrDatum" + n), buch.Date("ntbrHeute" + n),
                                    buch.Text("ntbrgrndGE" + n), buch.Text("ntbrgrndIT" + n)});
  }
  for (int k = 0; k < resumptions; ++k) {
    const std::string n = std::to_string(k);
    events.resumptions.push_back({buch.Date("wrdfDatum" + n), buch.Date("wrdfHeute" + n),
                                  buch.Date("wrdfendDatum" + n)});
  }
  events.completion = buch.Date("frtgDatum");
  for (int c = 0; c < std::clamp(description.znum, 0, shell::kMaxSupplementaryContracts); ++c) {
    events.supplementaryDays += description.contracts[static_cast<std::size_t>(c)].additionalDays;
  }
  events.currentInterruption = interruptions;
  events.currentResumption = resumptions;
  return events;
}

CertificateData ReadCertificate(const ProfileFile& file, const shell::Description& description,
                                int n, bool storeInEuro) {
  CertificateData cert;
  if (n < 1) return cert;
  n = std::min(n, kMostEvents);
  cert.number = n;
  const Reader anw{file, "anw"};
  const Reader sal{file, "sal"};
  const auto round = [&](double x) { return RoundTo(storeInEuro, x); };

  double works = 0, safety = 0;
  for (int k = 1; k <= n; ++k) {
    works += sal.Amount("tot" + std::to_string(k));
    safety += sal.Amount("totsic" + std::to_string(k));
  }
  const double safetyPart =
      description.sicherheit != 0 ? works * description.sicherheit / 100 : safety;
  cert.works = works + round((works - safetyPart) * description.vaufab / 100) +
               sal.Amount("totreg" + std::to_string(n));

  for (int k = 1; k < n; ++k) {
    const std::string key = std::to_string(k);
    const double amount = anw.Amount("betrag" + key);
    cert.previous += amount;
    cert.previousGuarantees += anw.Amount("abgarantieimp" + key);
    cert.history.push_back({amount, anw.Date("datum" + key)});
  }
  cert.article = anw.Text("artikel", description.artikel);
  cert.material = anw.Amount("material");
  cert.further = anw.Amount("sonstigesimp");
  cert.furtherGe = anw.Text("sonstigesge");
  cert.furtherIt = anw.Text("sonstigesit");
  cert.tenthBase = anw.Amount("abzehntel");
  cert.guaranteeRate = anw.Amount("abgarantie", "0.5");
  cert.accidentRate = anw.Amount("abunfall", "0.5");
  cert.furtherDeduction = anw.Amount("absonstigesimp");
  cert.deductionGe = anw.Text("absonstigesge");
  cert.deductionIt = anw.Text("absonstigesit");

  cert.total = cert.works + cert.material + cert.further;
  cert.tenth = round(cert.tenthBase * 0.1);
  cert.accident = round(cert.total * cert.accidentRate / 100);
  cert.guarantee =
      round((cert.works - cert.previous - cert.previousGuarantees) * cert.guaranteeRate / 100);
  cert.deductions = cert.tenth + cert.guarantee + cert.previousGuarantees + cert.accident +
                    cert.previous + cert.furtherDeduction;
  cert.instalment = cert.total - cert.deductions;
  const std::string own = std::to_string(n);
  if (file.HasKey("anw", "betrag" + own)) cert.instalment = anw.Amount("betrag" + own);
  cert.date = anw.Date("datum" + own);
  return cert;
}

}  // namespace valmor

#include "shell/description_file.h"

namespace valmor {

TemplateData LoadTemplateData(const shell::Description& description,
                              const std::string& projectFolder,
                              const std::string& accountingFolder, int variant, int statement) {
  TemplateData data;
  data.description = description;
  data.storeInEuro = description.euro;
  data.printInEuro = true;
  const ProfileFile accounting(shell::DescriptionPath(accountingFolder));
  data.events = ReadSiteEvents(accounting, description);
  data.certificate = ReadCertificate(accounting, description, statement, description.euro);
  if (!projectFolder.empty()) {
    const ProfileFile project(shell::DescriptionPath(projectFolder));
    data.percentages = estimate::LoadPercentages(project, std::max(variant, 0));
  }
  return data;
}

}  // namespace valmor
