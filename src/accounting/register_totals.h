#pragma once
// The totals that close the accounting register: the chain of the progress
// statement (statement_totals.h) for measured work, safety costs, contract
// rate and lists, followed by the payments already certified and the
// guarantee withholding:
//   P = certificates 1 .. n-1 (1 .. n when certificate n counts as paid),
//   Q = the guarantee those certificates withheld ("abgarantieimp<c>"),
//   A = W + d + R - P - Q,  G = round(A x g / 100),  credit = A - G
// with g = "abgarantie" of section "anw" (5 when absent; 0: no withholding).
#include <vector>

#include "accounting/statement_stored.h"
#include "accounting/statement_totals.h"
#include "platform/profile/profile_file.h"

namespace valmor::accounting {

inline constexpr double kDefaultGuaranteeRate = 5.0;

double GuaranteeRate(const ProfileFile& description);
// "abgarantieimp<c>" of section "anw", the books' currency.
double CertificateGuarantee(const ProfileFile& description, int number);

struct PaymentsInput {
  bool showEuro = true;
  bool storeEuro = true;
  std::vector<StoredCertificate> certificates;  // those counted
  std::vector<double> guarantees;               // Q per certificate, the books' currency
  double guaranteeRate = kDefaultGuaranteeRate;
};

// Appends the payment and guarantee lines to `chain` (built without
// `final`) and sets its payments and credit.
void AppendPayments(TotalsChain& chain, const PaymentsInput& input);

}  // namespace valmor::accounting
