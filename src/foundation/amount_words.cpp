#include "foundation/amount_words.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/rounding.h"

namespace valmor {

namespace {

struct Vocabulary {
  std::array<std::string_view, 10> units;  // [0] unused
  std::array<std::string_view, 10> tens;   // [0], [1] unused
  std::array<std::string_view, 10> teens;  // 10..19
  std::string_view one;                    // the units group alone is 1
  std::string_view thousand, oneThousand;
  std::string_view millions, oneMillion;
  std::string_view billions, oneBillion;
  std::string_view zero;
};

constexpr Vocabulary kGerman{
    {"", "ein", "zwei", "drei", "vier", "f\xC3\xBCnf", "sechs", "sieben", "acht", "neun"},
    {"", "", "zwanzig", "drei\xC3\x9Fig", "vierzig", "f\xC3\xBCnfzig", "sechzig", "siebzig",
     "achtzig", "neunzig"},
    {"zehn", "elf", "zw\xC3\xB6lf", "dreizehn", "vierzehn", "f\xC3\xBCnfzehn", "sechzehn",
     "siebzehn", "achtzehn", "neunzehn"},
    "eins",
    "tausend",
    "eintausend",
    "Millionen",
    "eineMillion",
    "Miliarden",
    "eineMiliarde",
    "Null",
};

constexpr Vocabulary kItalian{
    {"", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"},
    {"", "", "venti", "trenta", "quaranta", "cinquanta", "sessanta", "settanta", "ottanta",
     "novanta"},
    {"dieci", "undici", "dodici", "tredici", "quattordici", "quindici", "sedici", "diciasette",
     "diciotto", "dicianove"},
    "uno",
    "mila",
    "mille",
    "milioni",
    "unmilione",
    "miliardi",
    "unmiliardo",
    "zero",
};

void AppendGermanGroup(std::string& out, int h, int t, int u) {
  if (h > 0) out.append(kGerman.units[h]).append("hundert");
  if (u > 0) {
    if (t == 0) {
      out.append(kGerman.units[u]);
    } else if (t == 1) {
      out.append(kGerman.teens[u]);
    } else {
      out.append(kGerman.units[u]).append("und").append(kGerman.tens[t]);
    }
  } else if (t > 0) {
    out.append(t == 1 ? kGerman.teens[0] : kGerman.tens[t]);
  }
}

void AppendItalianGroup(std::string& out, int h, int t, int u) {
  if (h > 0) {
    if (h > 1) out.append(kItalian.units[h]);
    out.append("cento");
  }
  if (t == 1) out.append(kItalian.teens[u]);
  if (t >= 2) {
    std::string_view tens = kItalian.tens[t];
    if (u == 1 || u == 8) tens.remove_suffix(1);  // ventuno, ventotto
    out.append(tens);
  }
  if (u > 0 && t != 1) out.append(kItalian.units[u]);
}

// The amount in whole units and cents, rounded as the program rounds
// amounts; empty when it cannot be written in words.
struct SplitAmount {
  std::int64_t whole;
  int cents;
};

std::optional<SplitAmount> Split(bool withDecimals, double amount) {
  if (!std::isfinite(amount)) return std::nullopt;
  const double rounded = withDecimals ? Round2(amount) : Round0(amount);
  if (rounded < 0 || rounded > kLargestAmountInWords) return std::nullopt;
  const auto totalCents = static_cast<std::int64_t>(std::llround(rounded * 100));
  return SplitAmount{totalCents / 100, static_cast<int>(totalCents % 100)};
}

template <typename AppendGroup>
std::string InWords(const Vocabulary& words, AppendGroup appendGroup, bool withDecimals,
                    double amount) {
  const auto split = Split(withDecimals, amount);
  if (!split) return "";
  std::string out;
  if (split->whole == 0) out.append(words.zero);
  struct Scale {
    std::int64_t divisor;
    std::string_view one, many;
  };
  const Scale scales[] = {{1000000000, words.oneBillion, words.billions},
                          {1000000, words.oneMillion, words.millions},
                          {1000, words.oneThousand, words.thousand},
                          {1, words.one, ""}};
  for (const Scale& scale : scales) {
    const int group = static_cast<int>(split->whole / scale.divisor % 1000);
    if (group == 0) continue;
    if (group == 1) {
      out.append(scale.one);
    } else {
      appendGroup(out, group / 100, group / 10 % 10, group % 10);
      out.append(scale.many);
    }
  }
  if (withDecimals) {
    out.push_back(',');
    out.push_back(static_cast<char>('0' + split->cents / 10));
    out.push_back(static_cast<char>('0' + split->cents % 10));
  }
  return out;
}

}  // namespace

std::string AmountInGermanWords(bool withDecimals, double amount) {
  return InWords(kGerman, AppendGermanGroup, withDecimals, amount);
}

std::string AmountInItalianWords(bool withDecimals, double amount) {
  return InWords(kItalian, AppendItalianGroup, withDecimals, amount);
}

}  // namespace valmor
