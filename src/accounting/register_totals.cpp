/*
 * Reads the guarantee rate and each certificate's withholding from section "anw" of the project
 * description, and extends a totals chain with the payments part of the register. AppendPayments
 * turns every certificate amount and withheld guarantee from the books' currency into the shown
 * one, sums them into the chain's payments, then derives the credit from the chain's total. That
 * total must already be set when it is called.
 */
#include "accounting/register_totals.h"

#include <string>

#include "accounting/statement_amounts.h"
#include "foundation/formatting.h"
#include "shell/description_values.h"

namespace valmor::accounting {

namespace {

constexpr const char* kCertificates = "anw";

// Appends one bilingual line; the two fields between the texts and the amount stay default, and
// headings pass no amount.
void Line(TotalsChain& chain, TotalLineKind kind, std::string german, std::string italian,
          std::optional<double> amount) {
  chain.lines.push_back({kind, std::move(german), std::move(italian), {}, {}, amount});
}

}  // namespace

double GuaranteeRate(const ProfileFile& description) {
  // An absent key gives the default of 5. A present key is used as stored, even "0", which
  // switches withholding off.
  if (!description.HasKey(kCertificates, "abgarantie")) return kDefaultGuaranteeRate;
  return shell::AmountFromStored(description.ReadString(kCertificates, "abgarantie", "0.0"));
}

double CertificateGuarantee(const ProfileFile& description, int number) {
  return shell::AmountFromStored(
      description.ReadString(kCertificates, "abgarantieimp" + std::to_string(number), "0.0"));
}

void AppendPayments(TotalsChain& chain, const PaymentsInput& in) {
  const bool e = in.showEuro;
  auto money = [e](double x) { return ToCurrency(e, e, x); };
  Line(chain, TotalLineKind::kPaymentsHeading, "Abzug bereits getätigter Zahlungen:",
       "Detrazione degli acconti corrisposti:", std::nullopt);
  double paid = 0;
  for (const StoredCertificate& certificate : in.certificates) {
    const double amount = ShownAmount(in.storeEuro, e, certificate.amount);
    paid += amount;
    const std::string n = std::to_string(certificate.number);
    Line(chain, TotalLineKind::kCertificate,
         "Zahlungsanweisung Nr. " + n + ", am " + FormatDate(Language::German, certificate.date),
         "Certificato di pagamento no. " + n + ", lì " +
             FormatDate(Language::Italian, certificate.date),
         amount);
  }
  double withheld = 0;
  for (double q : in.guarantees) withheld += ShownAmount(in.storeEuro, e, q);
  // Summed in the shown currency first, then passed once through ToCurrency, as the paid sum is.
  withheld = money(withheld);
  chain.payments = money(paid);
  Line(chain, TotalLineKind::kPayments, "Summe der getätigter Zahlungen",
       "Somma degli acconti corrisposti", chain.payments);

  const double g = in.guaranteeRate;
  // The chain's total stands for W + d + R. Example: total 10000, payments 6000, withheld 300
  // gives A = 3700. With g = 5, PercentAmount gives 185 and the credit is 3515.
  const double a = money(chain.total - chain.payments - withheld);
  chain.credit = a;
  // With rate 0 the credit stays A and no guarantee lines are added.
  if (g != 0) {
    const std::string rate = FormatNumber(g, 1);
    // The earlier-withholding line, shown negative, appears only when certificates were counted.
    if (!in.certificates.empty()) {
      Line(chain, TotalLineKind::kGuaranteeEarlier,
           "Abzug Garantie " + rate + " % der verherigen Baufortschritte",
           "Detrazione di ritenuta " + rate + " % nei SAL precedente", money(-withheld));
    }
    Line(chain, TotalLineKind::kGuaranteeBase, "Baufortschritt", "SAL", a);
    const double guarantee = PercentAmount(e, a, g);
    Line(chain, TotalLineKind::kGuarantee, "Abzug Garantie " + rate + " %",
         "Destrazione di ritenuta " + rate + " %", money(-guarantee));
    chain.credit = money(a - guarantee);
  }
  Line(chain, TotalLineKind::kCredit, "Nettorestguthaben der Baufirma",
       "Credito netto dell'impresa", chain.credit);
}

}  // namespace valmor::accounting
