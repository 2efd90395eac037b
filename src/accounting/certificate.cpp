/*
 * Computes, loads, stores and prints the payment certificate that follows a progress statement,
 * kept in the profile section kCertificates. LoadCertificate reads the shared and numbered keys
 * and sums the earlier certificates into the basis. It takes the works amount from the stored
 * statement totals through CertificateWorks, then runs ComputeCertificate. StoreCertificate writes
 * the fields back under the certificate's number. CertificateLines lays out the same fields and
 * figures as bilingual printed lines.
 */
#include "accounting/certificate.h"

#include "accounting/statement_stored.h"
#include "foundation/formatting.h"
#include "foundation/rounding.h"
#include "shell/description.h"
#include "shell/description_values.h"

namespace valmor::accounting {

namespace {

constexpr const char* kCertificates = "anw";

// Builds the numbered keys, e.g. Numbered("betrag", 3) gives "betrag3".
std::string Numbered(const char* stem, int n) { return stem + std::to_string(n); }

// A missing key yields the fallback, so an unset rate becomes kDefaultCertificateRate rather than
// zero.
double ReadAmount(const ProfileFile& file, const std::string& key, double fallback) {
  if (!file.HasKey(kCertificates, key)) return fallback;
  return shell::AmountFromStored(file.ReadString(kCertificates, key));
}

std::string ReadText(const ProfileFile& file, const char* key) {
  return file.ReadString(kCertificates, key);
}

std::string Rate(double percent) { return FormatNumber(percent, 3); }

}  // namespace

double CertificateWorks(const ProfileFile& file, int statement, double safetyPercent,
                        double rate, bool euro) {
  double work = 0;
  double storedSafety = 0;
  // Work and stored safety accumulate over statements 1 to `statement`; with statement 0 the loop
  // does not run and the result is 0.
  for (int k = 1; k <= statement; ++k) {
    const StoredStatementTotals totals = ReadStatementTotals(file, k);
    work += totals.work;
    storedSafety += totals.safety;
  }
  // The safety part carries no contract rate but stays part of the works.
  const double safety = safetyPercent != 0 ? work * safetyPercent / 100 : storedSafety;
  // Example: work 10000, safety 2 % gives 200, rate 5 gives RoundTo(9800 x 5 / 100) = 490, so A is
  // 10490 plus the lists total.
  const double rateAmount = RoundTo(euro, (work - safety) * rate / 100);
  // Only the last statement's daywork and rental total is added, not a sum over the statements.
  const double lists = statement >= 1 ? ReadStatementTotals(file, statement).lists : 0;
  return work + rateAmount + lists;
}

CertificateFigures ComputeCertificate(const CertificateBasis& basis,
                                      const CertificateFields& fields, bool euro) {
  CertificateFigures f;
  f.total = basis.works + fields.material + fields.further;
  // The tenth is taken of the separately entered tenth base, not of the total.
  f.tenth = RoundTo(euro, fields.tenthBase * 0.1);
  f.accident = RoundTo(euro, f.total * fields.accidentRate / 100);
  f.guarantee = RoundTo(
      euro, (basis.works - basis.previous - basis.previousGuarantees) * fields.guaranteeRate / 100);
  // P and Q come from the basis, not from the shown fields, so typing over them does not change
  // the deductions.
  f.deductions = f.tenth + f.guarantee + basis.previousGuarantees + f.accident + basis.previous +
                 fields.furtherDeduction;
  f.instalment = f.total - f.deductions;
  return f;
}

Certificate LoadCertificate(const ProfileFile& file, int statement,
                            const shell::Description& record, const CalendarDate& proposedDate) {
  Certificate c;
  c.number = statement;
  c.euro = record.euro;
  CertificateFields& f = c.fields;
  // An "artikel" key in the file wins over the record's article even when its value is empty.
  f.article = file.HasKey(kCertificates, "artikel") ? ReadText(file, "artikel") : record.artikel;
  f.material = ReadAmount(file, "material", 0);
  f.further = ReadAmount(file, "sonstigesimp", 0);
  f.furtherGe = ReadText(file, "sonstigesge");
  f.furtherIt = ReadText(file, "sonstigesit");
  f.tenthBase = ReadAmount(file, "abzehntel", 0);
  f.guaranteeRate = ReadAmount(file, "abgarantie", kDefaultCertificateRate);
  f.accidentRate = ReadAmount(file, "abunfall", kDefaultCertificateRate);
  f.furtherDeduction = ReadAmount(file, "absonstigesimp", 0);
  f.deductionGe = ReadText(file, "absonstigesge");
  f.deductionIt = ReadText(file, "absonstigesit");
  for (int k = 1; k <= statement; ++k) {
    EarlierCertificate earlier;
    earlier.number = k;
    earlier.amount = ReadAmount(file, Numbered("betrag", k), 0);
    earlier.guarantee = ReadAmount(file, Numbered("abgarantieimp", k), 0);
    earlier.date = shell::DateFromStored(file.ReadString(kCertificates, Numbered("datum", k)));
    // Only certificates before this one enter P and Q; certificate `statement` itself is listed as
    // stored but not deducted.
    if (k < statement) {
      c.basis.previous += earlier.amount;
      c.basis.previousGuarantees += earlier.guarantee;
    }
    c.certificates.push_back(earlier);
  }
  // A uses the record's safety percentage and contract rate, then seeds the shown fields so they
  // start equal to the basis.
  c.basis.works = CertificateWorks(file, statement, record.sicherheit, record.vaufab, c.euro);
  f.works = c.basis.works;
  f.previous = c.basis.previous;
  f.previousGuarantees = c.basis.previousGuarantees;
  // With statement 0 the list is empty, so back() is not called and a default date is used; any
  // date that IsNone falls back to proposedDate.
  const CalendarDate stored =
      statement >= 1 ? c.certificates.back().date : CalendarDate{};
  f.date = stored.IsNone() ? proposedDate : stored;
  c.figures = ComputeCertificate(c.basis, f, c.euro);
  // The shown instalment comes from the figures, and StoreCertificate writes it as betrag<n>.
  f.instalment = c.figures.instalment;
  return c;
}

bool StoreCertificate(ProfileFile& file, const Certificate& certificate) {
  const CertificateFields& f = certificate.fields;
  using shell::AmountToStored;
  // The shared keys are overwritten on each store, so the next certificate starts from these
  // values.
  const std::pair<std::string, std::string> values[] = {
      {"artikel", f.article},
      {"material", AmountToStored(f.material)},
      {"sonstigesimp", AmountToStored(f.further)},
      {"sonstigesge", f.furtherGe},
      {"sonstigesit", f.furtherIt},
      {"abzehntel", AmountToStored(f.tenthBase)},
      {"abgarantie", AmountToStored(f.guaranteeRate)},
      {"abunfall", AmountToStored(f.accidentRate)},
      {"absonstigesimp", AmountToStored(f.furtherDeduction)},
      {"absonstigesge", f.deductionGe},
      {"absonstigesit", f.deductionIt},
      {Numbered("betrag", certificate.number), AmountToStored(f.instalment)},
      {Numbered("abgarantieimp", certificate.number),
       AmountToStored(certificate.figures.guarantee)},
      {Numbered("datum", certificate.number), shell::DateToStored(f.date)},
  };
  for (const auto& [key, value] : values) {
    // Writing stops at the first failed key; the keys written before it in this call stay written.
    if (!file.WriteString(kCertificates, key, value)) return false;
  }
  return true;
}

std::vector<CertificateLine> CertificateLines(const Certificate& certificate) {
  const CertificateFields& f = certificate.fields;
  const CertificateFigures& x = certificate.figures;
  // An empty extra text leaves the caption alone; otherwise the text follows after a space, as
  // "Sonstiges" plus the text.
  auto described = [](std::string caption, const std::string& text) {
    return text.empty() ? caption : caption + " " + text;
  };
  // Works, P, Q and B are printed from the shown fields, the other amounts from the figures, so
  // typed-over values appear on paper as typed.
  return {
      {"Arbeiten und Lieferungen", "Lavori e somministrazioni", f.works},
      {"Aus der Baustelle liegendes Material", "Per materiale giacente in cantiere", f.material},
      {described("Sonstiges", f.furtherGe), described("Inoltre", f.furtherIt), f.further},
      {"Summe", "Totale", x.total},
      {"Abzug des Zehntels", "Ritenuta del decimo", x.tenth},
      {"Abzug für Garantie " + Rate(f.guaranteeRate) + " %",
       "Ritenute di garanzie " + Rate(f.guaranteeRate) + " %", x.guarantee},
      {"Abzug für Unfall " + Rate(f.accidentRate) + " %",
       "Ritenuta per infortuni " + Rate(f.accidentRate) + " %", x.accident},
      {"Abzug für frühere Bestätigungen", "Ammontare dei certificati precedenti", f.previous},
      {"Abzug für frühere Garantien", "Ammontare delle ritenute precedenti",
       f.previousGuarantees},
      {described("Abzug Sonstiges", f.deductionGe), described("Altre detrazioni", f.deductionIt),
       f.furtherDeduction},
      {"Summe der Abzüge", "Totale delle detrazioni", x.deductions},
      {"Betrag der Rate", "Importo della rata", f.instalment},
  };
}

}  // namespace valmor::accounting
