/*
 * Reads and writes statement totals and payment certificates in the description file, building
 * each key from a stem plus the statement number. Absent amounts read as "0.0".
 * StoreStatementTotals compares the new values with the stored ones in stored form before writing,
 * so it can report which later statements rest on changed figures.
 */
#include "accounting/statement_stored.h"

#include <algorithm>
#include <string>

#include "shell/description_values.h"

namespace valmor::accounting {

namespace {

constexpr const char* kSal = "sal";
constexpr const char* kCertificates = "anw";

std::string Numbered(const char* stem, int n) { return stem + std::to_string(n); }

double Amount(const ProfileFile& file, const char* section, const std::string& key) {
  // A missing key reads as "0.0", so an unstored total counts as 0.
  return shell::AmountFromStored(file.ReadString(section, key, "0.0"));
}

// The number of a key "tot<k>" (not "totreg" or "totsic"); 0 for another.
int WorkKeyNumber(std::string_view key) {
  // The OR with 0x20 makes the comparison case-insensitive: "TOT3" and "tot3" both give 3.
  if (key.size() < 4) return 0;
  for (int i = 0; i < 3; ++i) {
    if ((key[i] | 0x20) != "tot"[i]) return 0;
  }
  int n = 0;
  for (char c : key.substr(3)) {
    // Any non-digit after "tot" gives 0, so "totreg3" and "totsic3" are not work keys; the 100000
    // bound stops the number before it can overflow.
    if (c < '0' || c > '9' || n > 100000) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

StoredStatementTotals ReadStatementTotals(const ProfileFile& file, int statement) {
  StoredStatementTotals totals;
  totals.work = Amount(file, kSal, Numbered("tot", statement));
  totals.lists = Amount(file, kSal, Numbered("totreg", statement));
  totals.safety = Amount(file, kSal, Numbered("totsic", statement));
  // Only this flag tells an absent "tot" key apart from a stored zero.
  totals.stored = file.HasKey(kSal, Numbered("tot", statement));
  return totals;
}

StoredCertificate ReadCertificate(const ProfileFile& file, int number) {
  StoredCertificate certificate;
  certificate.number = number;
  certificate.amount = Amount(file, kCertificates, Numbered("betrag", number));
  certificate.date =
      shell::DateFromStored(file.ReadString(kCertificates, Numbered("datum", number)));
  return certificate;
}

std::vector<int> LaterStoredStatements(const ProfileFile& file, int statement) {
  std::vector<int> later;
  for (const std::string& key : file.Keys(kSal)) {
    const int n = WorkKeyNumber(key);
    // A number found under two spellings, such as tot3 and TOT3, is added once.
    if (n > statement && std::find(later.begin(), later.end(), n) == later.end()) {
      later.push_back(n);
    }
  }
  std::sort(later.begin(), later.end());
  return later;
}

std::optional<std::vector<int>> StoreStatementTotals(ProfileFile& file, int statement,
                                                     const StoredStatementTotals& totals) {
  const StoredStatementTotals before = ReadStatementTotals(file, statement);
  // The new and old values are compared as stored strings, so a difference below the stored
  // precision does not count as a change.
  const std::string work = shell::AmountToStored(totals.work);
  const std::string lists = shell::AmountToStored(totals.lists);
  const std::string safety = shell::AmountToStored(totals.safety);
  // Compared as stored: an absent key reads as 0, which later statements
  // have used.
  const bool changed = shell::AmountToStored(before.work) != work ||
                       shell::AmountToStored(before.lists) != lists ||
                       shell::AmountToStored(before.safety) != safety;
  // The writes short-circuit: if a later key fails, earlier keys may already be rewritten when
  // nullopt is returned.
  if (!file.WriteString(kSal, Numbered("tot", statement), work) ||
      !file.WriteString(kSal, Numbered("totreg", statement), lists) ||
      !file.WriteString(kSal, Numbered("totsic", statement), safety)) {
    return std::nullopt;
  }
  // Unchanged values mean no later statement needs reprinting.
  if (!changed) return std::vector<int>{};
  return LaterStoredStatements(file, statement);
}

}  // namespace valmor::accounting
