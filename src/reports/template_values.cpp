/*
 * Formats the project values that template codes stand for. CodeValue maps each numeric code to
 * markup from the description, the current supplementary contract, the site events, the
 * certificate, the variant percentages and the new-prices minute. HistoryValue gives the earlier
 * certificates. ProjectTemplateValues keeps a reference to its TemplateData, which must outlive
 * it. Text from users is escaped with RtfEscape, and many empty fields become a row of underscores
 * to fill in by hand. InterruptionHistory writes the earlier interruption and resumption
 * paragraphs as RTF.
 */
#include "reports/template_values.h"

#include <algorithm>

#include "foundation/amount_words.h"
#include "foundation/formatting.h"
#include "reports/rtf_text.h"

namespace valmor {
namespace {

constexpr Language kIt = Language::Italian;
constexpr Language kGe = Language::German;

// The value, or `width` underscores when it is empty (a line to fill in by hand).
std::string Blank(std::string value, int width) {
  if (value.empty() && width > 0) return std::string(static_cast<std::size_t>(width), '_');
  return value;
}

// The width defaults to 0, so empty text stays empty. The value is escaped before the blank test.
std::string Text(const std::string& text, int width = 0) { return Blank(RtfEscape(text), width); }
std::string Date(const CalendarDate& date, Language language, int width = 0) {
  return Blank(FormatDate(language, date), width);
}
// A date of none gives four underscores for the year.
std::string Year(const CalendarDate& date) {
  return date.IsNone() ? std::string(4, '_') : std::to_string(date.year);
}
// Two digits with a leading zero: day 7 gives "07", and a date of none gives "__".
std::string Day(const CalendarDate& date) {
  if (date.IsNone()) return std::string(2, '_');
  return (date.day < 10 ? "0" : "") + std::to_string(date.day);
}
// An empty month name becomes ten underscores.
std::string Month(const CalendarDate& date, Language language) {
  return Blank(MonthName(language, date), 10);
}
std::string Count(int value, int width = 0) { return Blank(std::to_string(value), width); }

}  // namespace

std::string InterruptionHistory(const SiteEventsData& events, int m, Language language) {
  std::string out;
  // Only pairs 1 to m-1 are written: an m of 3 writes pairs 1 and 2, and an m of 1 or less writes
  // nothing.
  for (int j = 1; j < m; ++j) {
    const std::size_t at = static_cast<std::size_t>(j - 1);
    // A pair beyond the stored events is written from default entries rather than skipped, so the
    // numbering stays unbroken.
    const SiteEventsData::Interruption interruption =
        at < events.interruptions.size() ? events.interruptions[at]
                                         : SiteEventsData::Interruption{};
    const SiteEventsData::Resumption resumption =
        at < events.resumptions.size() ? events.resumptions[at] : SiteEventsData::Resumption{};
    const std::string number = std::to_string(j);
    const auto date = [&](const CalendarDate& d) { return FormatDate(language, d); };
    // Each pair after the first opens with a paragraph break. The interruption line ends in its
    // own \par, but the resumption line ends only in a line break, so the paragraph of the last
    // pair is closed by the template text that follows.
    if (j > 1) out += "\\par \r\n";
    // Any language other than German gets the Italian text.
    if (language == kGe) {
      out += "- dass die Arbeiten am {\\b " + date(interruption.suspensionDate) +
             "} eingestellt wurden, wie aus der {\\b " + number +
             "}. Einstellungsniederschrift vom {\\b " + date(interruption.minuteDate) +
             "} hervorgeht;\\par \r\n";
      out += "- dass die Arbeiten am {\\b " + date(resumption.resumptionDate) +
             "} wieder aufgenommen wurden, wie aus der {\\b " + number +
             "}. Niederschrift über die Wiederaufnahme vom {\\b " + date(resumption.minuteDate) +
             "} hervorgeht; weshalb der Termin für den Abschluss der Arbeiten bis zum {\\b " +
             date(resumption.newEndDate) + "} verlängert wurde;\r\n";
    } else {
      out += "- che i lavori sono stati sospesi il {\\b " + date(interruption.suspensionDate) +
             "} come risulta dal {\\b " + number + "}. verbale di sospensione in data {\\b " +
             date(interruption.minuteDate) + "};\\par \r\n";
      out += "- che i lavori sono stati ripresi il {\\b " + date(resumption.resumptionDate) +
             "} come risulta dal {\\b " + number + "}. verbale di ripresa in data {\\b " +
             date(resumption.minuteDate) +
             "}, per cui la scadenza del tempo utile è venuto prorogato al giorno {\\b " +
             date(resumption.newEndDate) + "}.\r\n";
    }
  }
  return out;
}

std::string ProjectTemplateValues::HistoryValue(char letter, int k) const {
  const CertificateData& cert = d_.certificate;
  // Only certificates before the current one have a history. A k below 1, or from the current
  // number on, gives empty text, so a current number of 1 or less gives empty text for every k.
  if (k >= cert.number || k < 1) return {};
  const std::size_t at = static_cast<std::size_t>(k - 1);
  // A history shorter than k yields a default entry, not empty text.
  const CertificateData::Earlier earlier =
      at < cert.history.size() ? cert.history[at] : CertificateData::Earlier{};
  switch (letter) {
    case 'A':
      return std::to_string(k);
    case 'B':
      // The date is always Italian, whatever the template's language.
      return FormatDate(kIt, earlier.date);
    case 'C':
      return FormatAmountDash(d_.storeInEuro, d_.printInEuro, earlier.amount);
  }
  // Letters other than A, B and C give empty text.
  return {};
}

std::optional<std::string> ProjectTemplateValues::CodeValue(int code) const {
  const shell::Description& p = d_.description;
  // Clamped so the index into the contracts is always valid: a contract of 0 reads the first
  // supplementary contract.
  const int c = std::clamp(d_.contract, 1, shell::kMaxSupplementaryContracts);
  const shell::SupplementaryContract& z = p.contracts[static_cast<std::size_t>(c - 1)];
  const SiteEventsData& ev = d_.events;
  const CertificateData& cert = d_.certificate;
  // Without a certificate, the certificate amounts and rates below give empty text rather than
  // underscores.
  const bool hasCert = cert.number > 0;
  const estimate::TPercentages& pc = d_.percentages;
  const NewPricesMinuteData& np = d_.minute;
  const auto amount = [&](double x) {
    return FormatAmountDash(d_.storeInEuro, d_.printInEuro, x);
  };
  const auto certAmount = [&](double x) { return hasCert ? amount(x) : std::string(); };
  const auto certRate = [&](double x) { return hasCert ? FormatPercent(x) : std::string(); };
  // A current index of 0 or out of range yields a default interruption, so its codes format a
  // default entry instead of reading past the list.
  const auto interruption = [&]() {
    const int i = ev.currentInterruption;
    return i >= 1 && i <= static_cast<int>(ev.interruptions.size())
               ? ev.interruptions[static_cast<std::size_t>(i - 1)]
               : SiteEventsData::Interruption{};
  };
  const auto resumption = [&]() {
    const int k = ev.currentResumption;
    return k >= 1 && k <= static_cast<int>(ev.resumptions.size())
               ? ev.resumptions[static_cast<std::size_t>(k - 1)]
               : SiteEventsData::Resumption{};
  };
  // The duration in words, with everything from the first comma on cut off, then escaped.
  const auto durationWords = [&](Language language) {
    std::string words = language == kGe ? AmountInGermanWords(true, ev.duration)
                                        : AmountInItalianWords(true, ev.duration);
    const std::size_t comma = words.find(',');
    if (comma != std::string::npos) words.erase(comma);
    return RtfEscape(words);
  };
  // Without a certificate this is empty. Otherwise the stored instalment is converted to the
  // printing currency and put into words in that currency.
  const auto instalmentWords = [&](Language language) {
    if (!hasCert) return std::string();
    const double shown = ToCurrency(d_.storeInEuro, d_.printInEuro, cert.instalment);
    return RtfEscape(language == kGe ? AmountInGermanWords(d_.printInEuro, shown)
                                     : AmountInItalianWords(d_.printInEuro, shown));
  };
  // The markup rate in percent, used by the amount codes: with vsumme 1000 and rate 10, code 126
  // gives 100, code 127 gives 1100 and code 225 shows -10.
  const double rate = p.vaufab;
  switch (code) {
    // --- project description
    case 100: return Text(p.comunit);
    case 200: return Text(p.comunge);
    // The four titles joined by paragraph breaks, with no underscores for empty ones.
    case 101:
      return RtfEscape(p.tit1IT) + "\\par " + RtfEscape(p.tit2IT) + "\\par " +
             RtfEscape(p.tit1GE) + "\\par " + RtfEscape(p.tit2GE);
    case 301: return Text(p.tit1IT);
    case 401: return Text(p.tit2IT);
    case 501: return Text(p.tit1GE);
    case 601: return Text(p.tit2GE);
    case 701: return Text(p.arbeitenit);
    case 801: return Text(p.arbeitenge);
    case 203: return Text(p.projkode);
    // The label is written only when the number is present; otherwise the text is empty.
    case 303: return p.cig.empty() ? std::string() : "CIG: " + RtfEscape(p.cig);
    case 403: return p.cup.empty() ? std::string() : "CUP: " + RtfEscape(p.cup);
    case 111: return Text(p.baufirma);
    case 123: return Text(p.inhaber);
    case 211: return Text(p.sede);
    case 311: return Text(p.firmensitz);
    case 411: return Text(p.piva);
    case 511: return Text(p.cf);
    case 611: return Text(p.inps);
    case 711: return Text(p.cassaedile);
    case 811: return Text(p.eintragung);
    case 223: return Text(p.committente);
    case 323: return Text(p.auftraggeber);
    case 262: return Text(p.artikel);
    case 102: return Date(p.vdatum, kIt, 8);
    case 202: return Date(p.vdatum, kGe, 8);
    case 103: return Text(p.vnummer, 10);
    case 304: return Text(p.genehmIT, 12);
    case 404: return Text(p.genehmGE, 12);
    case 104: return Text(p.genehmDesIT, 12);
    case 204: return Text(p.genehmDesGE, 12);
    case 106: return Text(p.gnummer, 10);
    case 105: return Date(p.gdatum, kIt, 8);
    case 205: return Date(p.gdatum, kGe, 8);
    case 107: return Text(p.regInIT, 12);
    case 207: return Text(p.regInGE, 12);
    case 108: return Date(p.regdatum, kIt, 8);
    case 208: return Date(p.regdatum, kGe, 8);
    case 109: return Text(p.regnummer, 10);
    case 110: return Text(p.regvol, 4);
    case 178: return Date(p.pdatum, kIt, 8);
    case 278: return Date(p.pdatum, kGe, 8);
    case 389: return Text(p.vgenehmIT, 12);
    case 489: return Text(p.vgenehmGE, 12);
    case 189: return Text(p.vgenehmDesIT, 12);
    case 289: return Text(p.vgenehmDesGE, 12);
    case 191: return Text(p.vgnummer, 10);
    case 190: return Date(p.vgdatum, kIt, 8);
    case 290: return Date(p.vgdatum, kGe, 8);
    case 180: return Text(p.vvnummer, 10);
    case 181: return Date(p.vvdatum, kIt, 8);
    case 281: return Date(p.vvdatum, kGe, 8);
    case 182: return Text(p.vvabt, 4);
    case 163: return Text(p.assBei, 15);
    case 164: return Text(p.assNr, 12);
    case 165: return Date(p.assDatum, kIt, 8);
    case 265: return Date(p.assDatum, kGe, 8);
    case 124: return amount(p.vsumme);
    case 125: return FormatPercent(rate);
    case 225: return FormatPercent(-rate);
    case 126: return amount(p.vsumme * rate / 100);
    case 127: return amount(p.vsumme * (rate + 100) / 100);
    case 324: return amount(p.vgesamt);
    // A stored net amount wins when it is not zero; otherwise this is the sum with markup, as in
    // code 127.
    case 424: return amount(p.vnetto != 0 ? p.vnetto : p.vsumme * (rate + 100) / 100);
    // The net amount plus the supplementary contract with markup. With vsumme 1000, rate 10 and
    // contract 200, a zero vnetto gives 1100 + 220 = 1320, and a vnetto of 1050 gives 1050 + 220 =
    // 1270.
    case 327:
      return amount(p.vnetto != 0 ? (rate + 100) * z.amount / 100 + p.vnetto
                                  : (rate + 100) * p.vsumme / 100 + (rate + 100) * z.amount / 100);
    case 524: return amount(p.vsumme - p.sicherheit);
    case 526: return amount((p.vsumme - p.sicherheit) * rate / 100);
    case 527: return amount((p.vsumme - p.sicherheit) * (rate + 100) / 100);
    case 624: return amount(p.sicherheit);
    // The amount without sicherheit takes the markup and sicherheit is added without it: vsumme
    // 1000, sicherheit 100 and rate 10 give 990 + 100 = 1090.
    case 627: return amount((p.vsumme - p.sicherheit) * (rate + 100) / 100 + p.sicherheit);
    case 362: return amount(p.salbetrag);
    case 145: return amount(p.verfugung);
    // --- current supplementary contract
    case 143: return Text(z.contractNumber);
    case 179: return Date(z.contractDate, kIt, 8);
    case 279: return Date(z.contractDate, kGe, 8);
    // Codes 144 and 224 give the same amount.
    case 144:
    case 224: return amount(z.amount);
    case 226: return amount(z.amount * rate / 100);
    case 227: return amount(z.amount * (rate + 100) / 100);
    case 371: return Text(z.approvedWithIt, 12);
    case 471: return Text(z.approvedWithGe, 12);
    case 171: return Text(z.approvedByIt, 12);
    case 271: return Text(z.approvedByGe, 12);
    case 173: return Text(z.approvalNumber, 10);
    case 172: return Date(z.approvalDate, kIt, 8);
    case 272: return Date(z.approvalDate, kGe, 8);
    case 174: return Text(z.registrationPlaceIt, 12);
    case 274: return Text(z.registrationPlaceGe, 12);
    case 175: return Date(z.registrationDate, kIt, 8);
    case 275: return Date(z.registrationDate, kGe, 8);
    case 176: return Text(z.registrationNumber, 10);
    case 177: return Text(z.registrationSeries, 4);
    case 183: return Text(z.visaNumber, 10);
    case 184: return Date(z.visaDate, kIt, 8);
    case 284: return Date(z.visaDate, kGe, 8);
    case 185: return Text(z.visaDivision, 4);
    // --- site events
    case 112: return Text(ev.worksIt);
    case 212: return Text(ev.worksGe);
    // The place stored with the handover when it is set, otherwise the description's place.
    case 130: return Text(ev.placeIt.empty() ? p.ortit : ev.placeIt, 12);
    case 230: return Text(ev.placeGe.empty() ? p.ortge : ev.placeGe, 12);
    case 128: return Text(ev.authorisationIt, 12);
    case 228: return Text(ev.authorisationGe, 12);
    case 113:
    case 129: return Date(ev.handover, kIt, 8);
    case 213:
    case 229: return Date(ev.handover, kGe, 8);
    case 114: return Count(ev.duration, 3);
    case 115: return durationWords(kIt);
    case 215: return durationWords(kGe);
    case 214: return Count(ev.supplementaryDays, 3);
    case 116: return Date(ev.endDate, kIt, 8);
    case 216: return Date(ev.endDate, kGe, 8);
    // With no current interruption the text is empty, not underscores.
    case 167: return ev.currentInterruption > 0 ? std::to_string(ev.currentInterruption) : "";
    case 117: return Date(interruption().minuteDate, kIt, 8);
    case 217: return Date(interruption().minuteDate, kGe, 8);
    case 119: return Date(interruption().suspensionDate, kIt, 8);
    case 219: return Date(interruption().suspensionDate, kGe, 8);
    case 118: return Text(interruption().reasonIt, 10);
    case 218: return Text(interruption().reasonGe, 10);
    case 168: return ev.currentResumption > 0 ? std::to_string(ev.currentResumption) : "";
    case 121: return Date(resumption().minuteDate, kIt, 8);
    case 221: return Date(resumption().minuteDate, kGe, 8);
    case 122: return Date(resumption().resumptionDate, kIt, 8);
    case 222: return Date(resumption().resumptionDate, kGe, 8);
    case 120: return Date(resumption().newEndDate, kIt, 8);
    case 220: return Date(resumption().newEndDate, kGe, 8);
    // Codes 169 and 269 list the pairs before the current interruption, and codes 170 and 270 the
    // pairs before the current resumption. A current interruption of 3 lists pairs 1 and 2.
    case 169: return InterruptionHistory(ev, ev.currentInterruption, kIt);
    case 269: return InterruptionHistory(ev, ev.currentInterruption, kGe);
    case 170: return InterruptionHistory(ev, ev.currentResumption, kIt);
    case 270: return InterruptionHistory(ev, ev.currentResumption, kGe);
    case 131: return Year(ev.completion);
    case 132: return Month(ev.completion, kIt);
    case 232: return Month(ev.completion, kGe);
    case 133: return Day(ev.completion);
    // Code 134 writes lire in lower case, code 234 writes it capitalised.
    case 134: return d_.printInEuro ? "Euro" : "lire";
    case 234: return d_.printInEuro ? "Euro" : "Lire";
    // --- payment certificate
    case 140: return hasCert ? std::to_string(cert.number) : "";
    case 141: return certAmount(cert.instalment);
    case 142: return instalmentWords(kIt);
    case 242: return instalmentWords(kGe);
    case 146: return certAmount(cert.works);
    case 147: return certAmount(cert.material);
    case 149:
      // Formatted with FormatAmount, unlike the other amounts, which use FormatAmountDash.
      return hasCert ? FormatAmount(d_.storeInEuro, d_.printInEuro, cert.further) : "";
    // The text fields and the date are not gated on hasCert. Without a certificate they come from
    // the certificate data as it stands.
    case 148: return Text(cert.furtherIt);
    case 248: return Text(cert.furtherGe);
    case 150:
    case 156: return certAmount(cert.total);
    case 153: return certAmount(cert.tenthBase);
    case 154: return certAmount(cert.tenth);
    case 155: return certRate(cert.guaranteeRate);
    case 157: return certAmount(cert.guarantee);
    case 158: return certRate(cert.accidentRate);
    case 159: return certAmount(cert.accident);
    case 160: return certAmount(cert.previous);
    case 152: return certAmount(cert.furtherDeduction);
    case 151: return Text(cert.deductionIt);
    case 251: return Text(cert.deductionGe);
    case 161: return certAmount(cert.deductions);
    case 162: return Text(cert.article);
    // No underscores here: the formatted date is returned as it is.
    case 166: return FormatDate(kIt, cert.date);
    case 266: return FormatDate(kGe, cert.date);
    // --- variant percentages
    case 193: return FormatPercent(pc.iva);
    case 194: return FormatPercent(pc.ivaTechSpesen);
    case 195: return FormatPercent(pc.techSpesen);
    case 196: return FormatPercent(pc.rundung);
    case 197: return FormatPercent(pc.aufschlag);
    case 198: return Date(pc.angelegt, kIt, 8);
    case 298: return Date(pc.angelegt, kGe, 8);
    case 199: return Text(pc.commento);
    case 299: return Text(pc.anmerkung);
    // --- new-prices minute
    case 188: return np.number > 0 ? std::to_string(np.number) : "";
    case 331: return Date(np.date, kIt, 8);
    case 431: return Date(np.date, kGe, 8);
    case 332: return Month(np.date, kIt);
    case 432: return Month(np.date, kGe);
    case 231: return Year(np.date);
    case 233: return Day(np.date);
    // A positive increase is shown with two decimals. Zero or less leaves fifteen underscores.
    case 186: return np.increase > 0 ? FormatNumber(np.increase, 2) : std::string(15, '_');
    // Returned as it stands, already markup, with no escaping.
    case 187: return np.tableMarkup;
    // --- other
    case 192:
      return "Archivio/Datei: {\\field{\\*\\fldinst {FILENAME \\\\p \\\\* MERGEFORMAT "
             "}}{\\fldrslt}}";
  }
  // Any other code gives nullopt, which the filler reports as an unknown code.
  return std::nullopt;
}

}  // namespace valmor
