#pragma once
// The payment certificate due after progress statement n: the works amount
// from the statement totals kept in "beschr.ini" (section "sal") with the
// contract rate, the material and further amounts, and the usual
// withholdings (a tenth, guarantee, accident insurance, earlier
// certificates and their guarantees, a further deduction).
//
// Section "anw" keeps the certificates: the shared keys ("artikel",
// "material", "sonstigesimp", "sonstigesge"/"sonstigesit", "abzehntel",
// "abgarantie", "abunfall", "absonstigesimp", "absonstigesge"/
// "absonstigesit") hold the values of the certificate saved last and start
// the next one; "betrag<k>", "abgarantieimp<k>" and "datum<k>" are the
// instalment, the guarantee withheld and the date of certificate k (from
// 1). All amounts are in the books' currency and rounded by RoundTo: two
// decimals in euro, whole lire otherwise.
#include <string>
#include <vector>

#include "foundation/dates.h"
#include "platform/profile/profile_file.h"

namespace valmor::shell {
struct Description;
}

namespace valmor::accounting {

inline constexpr double kDefaultCertificateRate = 0.5;  // guarantee and accident, in %

// What the opening computation fixes: the works amount A, the previous
// certificates P and the guarantees they withheld Q. Later recomputations
// keep them even when the fields showing them are typed over.
struct CertificateBasis {
  double works = 0;               // A
  double previous = 0;            // P
  double previousGuarantees = 0;  // Q
  bool operator==(const CertificateBasis&) const = default;
};

// The values of the certificate the user may change.
struct CertificateFields {
  double works = 0;  // A as shown (typed over: printed and stored as typed)
  double material = 0;
  double further = 0;
  std::string furtherGe, furtherIt;
  double tenthBase = 0;
  double guaranteeRate = kDefaultCertificateRate;
  double accidentRate = kDefaultCertificateRate;
  double previous = 0;            // P as shown
  double previousGuarantees = 0;  // Q as shown
  double furtherDeduction = 0;
  std::string deductionGe, deductionIt;
  double instalment = 0;  // B as shown
  std::string article;
  CalendarDate date;
  bool operator==(const CertificateFields&) const = default;
};

// The figures computed from the basis and the fields.
struct CertificateFigures {
  double total = 0;       // T = A + M + O
  double tenth = 0;       // RoundTo(Z x 0.1)
  double guarantee = 0;   // G = RoundTo((A - P - Q) x g / 100)
  double accident = 0;    // U = RoundTo(T x u / 100)
  double deductions = 0;  // D = tenth + G + Q + U + P + X
  double instalment = 0;  // B = T - D
  bool operator==(const CertificateFigures&) const = default;
};

struct EarlierCertificate {
  int number = 0;
  double amount = 0;
  double guarantee = 0;
  CalendarDate date;
  bool operator==(const EarlierCertificate&) const = default;
};

struct Certificate {
  int number = 0;
  bool euro = true;  // the books' currency
  CertificateBasis basis;
  CertificateFields fields;
  CertificateFigures figures;
  // Certificates 1 ... number as stored (the last one as stored before).
  std::vector<EarlierCertificate> certificates;
};

// A from statements 1 ... n: the work W of the statements, the contract rate
// on W less its safety part (W x s / 100 with the safety percentage s, or
// the stored safety totals when s is 0), and the daywork and rental total
// of statement n.
double CertificateWorks(const ProfileFile& file, int statement, double safetyPercent,
                        double rate, bool euro);

// The figures from the basis and the current fields.
CertificateFigures ComputeCertificate(const CertificateBasis& basis,
                                      const CertificateFields& fields, bool euro);

// Certificate `statement` as the file holds it: the shared keys, the
// earlier certificates and the statement totals, its figures computed and
// its instalment B shown. The date is the stored one, else `proposedDate`.
Certificate LoadCertificate(const ProfileFile& file, int statement,
                            const shell::Description& record,
                            const CalendarDate& proposedDate = {});

// Keeps the shared keys and the instalment, the guarantee of the figures
// and the date of the certificate. False when the file could not be written.
bool StoreCertificate(ProfileFile& file, const Certificate& certificate);

// The certificate's lines as printed: caption (German, Italian) and amount.
struct CertificateLine {
  std::string german;
  std::string italian;
  double amount = 0;
};
std::vector<CertificateLine> CertificateLines(const Certificate& certificate);

}  // namespace valmor::accounting
