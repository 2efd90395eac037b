/*
 * Lists the amount keys of a description profile and converts them from lire to euro. Seven fixed
 * keys are always listed. Further keys are listed only where the file holds them, and numbered
 * keys are found by their stems and ordered by number. The conversion reads each key as lire,
 * writes it back in euro and stops at the first failed write. The euro and format flags are
 * written by a separate call.
 */
#include "tools/description_euro.h"

#include <algorithm>
#include <string_view>

#include "foundation/formatting.h"
#include "platform/files/local_paths.h"
#include "shell/description_values.h"
#include "store/backup_files.h"

namespace valmor::tools {

namespace {

constexpr const char* kBuch = "buch";
constexpr const char* kCertificates = "anw";
constexpr const char* kStatements = "sal";

// The number behind `stem` in `key` ("tot12" with "tot" gives 12); 0 when
// the key is not the stem followed by digits only.
int NumberBehind(std::string_view key, std::string_view stem) {
  // The key must be longer than the stem, and the stem is compared ignoring case. For example
  // "tot12" gives 12, "Tot007" gives 7, and "tot", "tot1a" and "tot0" give 0. A 0 counts as no
  // match for the callers.
  if (key.size() <= stem.size() || !files::EqualsIgnoreCase(key.substr(0, stem.size()), stem)) {
    return 0;
  }
  int n = 0;
  for (char c : key.substr(stem.size())) {
    if (c < '0' || c > '9' || n > 100000) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The keys of `section` that are `stems` followed by a number, ordered by
// number, then by the order of the stems.
std::vector<DescriptionAmount> NumberedKeys(const ProfileFile& file, const char* section,
                                            const std::vector<std::string_view>& stems) {
  struct Found {
    int number;
    size_t stem;
    std::string key;
  };
  std::vector<Found> found;
  for (const std::string& key : file.Keys(section)) {
    // Longest stem first: "totreg1" is no "tot" key.
    size_t best = stems.size();
    int number = 0;
    for (size_t s = 0; s < stems.size(); ++s) {
      const int n = NumberBehind(key, stems[s]);
      // When stems of equal length both match, the earlier one in `stems` is kept.
      if (n > 0 && (best == stems.size() || stems[s].size() > stems[best].size())) {
        best = s;
        number = n;
      }
    }
    if (best < stems.size()) found.push_back({number, best, key});
  }
  // For example, the keys "tot2", "totreg1" and "tot1" come out as tot1, totreg1, tot2.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.number != b.number ? a.number < b.number : a.stem < b.stem;
  });
  std::vector<DescriptionAmount> keys;
  for (const Found& f : found) keys.push_back({section, f.key});
  return keys;
}

}  // namespace

std::vector<DescriptionAmount> DescriptionAmounts(const ProfileFile& file) {
  // These seven are listed even when missing; a missing one is read as "0.0" and written back as
  // 0.
  std::vector<DescriptionAmount> keys = {
      {kBuch, "vsumme"},           {kBuch, "zsumme"},          {kBuch, "verfugung"},
      {kCertificates, "material"}, {kCertificates, "sonstigesimp"},
      {kCertificates, "abzehntel"}, {kCertificates, "absonstigesimp"},
  };
  for (const char* key : {"vgesamt", "vnetto", "salbetrag", "zsumme_2", "zsumme_3", "zsumme_4",
                          "zsumme_5"}) {
    if (file.HasKey(kBuch, key)) keys.push_back({kBuch, key});
  }
  // The technical expenses given as an amount, per variant.
  for (int variant = 0; variant <= 25; ++variant) {
    const std::string section = "var" + std::to_string(variant);
    if (file.HasKey(section, "techspesenbetr")) keys.push_back({section, "techspesenbetr"});
  }
  for (auto& key : NumberedKeys(file, kCertificates, {"betrag", "abgarantieimp"})) {
    keys.push_back(std::move(key));
  }
  for (auto& key : NumberedKeys(file, kStatements, {"tot", "totreg", "totsic"})) {
    keys.push_back(std::move(key));
  }
  return keys;
}

bool ConvertDescriptionAmounts(ProfileFile& file) {
  for (const DescriptionAmount& amount : DescriptionAmounts(file)) {
    const double lire =
        shell::AmountFromStored(file.ReadString(amount.section, amount.key, "0.0"));
    // The loop stops at the first failure, and the keys before it stay converted. A
    // FailureInjection step also counts as a failure.
    if (store::FailureInjection::Step() ||
        !file.WriteString(amount.section, amount.key,
                          shell::AmountToStored(ToCurrency(false, true, lire)))) {
      return false;
    }
  }
  return true;
}

bool MarkDescriptionEuro(ProfileFile& file) {
  // "euro" is written before "newfmt"; if a step fails, the ones after it are not written.
  return !store::FailureInjection::Step() && file.WriteString(kBuch, "euro", "1") &&
         file.WriteString(kBuch, "newfmt", "1");
}

}  // namespace valmor::tools
