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
    "Milliarden",
    "eineMilliarde",
    "Null",
};

constexpr Vocabulary kItalian{
    {"", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"},
    {"", "", "venti", "trenta", "quaranta", "cinquanta", "sessanta", "settanta", "ottanta",
     "novanta"},
    {"dieci", "undici", "dodici", "tredici", "quattordici", "quindici", "sedici", "diciassette",
     "diciotto", "diciannove"},
    "uno",
    "mila",
    "mille",
    "milioni",
    "unmilione",
    "miliardi",
    "unmiliardo",
    "zero",
};

// What follows a group of three digits; it decides the form of a final one.
enum class Scale { kUnits, kThousands, kMillions };

// German: a final bare one is "eins" when counted alone (einhunderteins),
// "ein" before "tausend" (einhunderteintausend) and "eine" before the
// feminine "Millionen" and "Milliarden" (einhunderteineMillionen). A one
// before "und" stays "ein" (einundzwanzig).
void AppendGermanGroup(std::string& out, int h, int t, int u, Scale scale) {
  if (h > 0) out.append(kGerman.units[h]).append("hundert");
  if (u > 0) {
    if (t == 0) {
      if (u == 1) {
        out.append(scale == Scale::kUnits       ? kGerman.one
                   : scale == Scale::kThousands ? "ein"
                                                : "eine");
      } else {
        out.append(kGerman.units[u]);
      }
    } else if (t == 1) {
      out.append(kGerman.teens[u]);
    } else {
      out.append(kGerman.units[u]).append("und").append(kGerman.tens[t]);
    }
  } else if (t > 0) {
    out.append(t == 1 ? kGerman.teens[0] : kGerman.tens[t]);
  }
}

// Italian: the vowel meeting "otto" or "ottanta" falls away (centotto,
// centottanta, ventotto) as does the one meeting "uno" (ventuno); a final
// "uno" before "mila", "milioni" or "miliardi" becomes "un" (ventunmila).
void AppendItalianGroup(std::string& out, int h, int t, int u, Scale scale) {
  if (h > 0) {
    if (h > 1) out.append(kItalian.units[h]);
    const bool eightFollows = t == 8 || (t == 0 && u == 8);
    out.append(eightFollows ? "cent" : "cento");
  }
  if (t == 1) out.append(kItalian.teens[u]);
  if (t >= 2) {
    std::string_view tens = kItalian.tens[t];
    if (u == 1 || u == 8) tens.remove_suffix(1);  // ventuno, ventotto
    out.append(tens);
  }
  if (u > 0 && t != 1) out.append(u == 1 && scale != Scale::kUnits ? "un" : kItalian.units[u]);
}

// A number word of several parts ending in "tre" carries the accent
// (ventitré, centotré, milletré); "tre" alone does not.
void AccentFinalThree(std::string& words) {
  constexpr std::string_view kThree = "tre";
  if (words.size() > kThree.size() && words.ends_with(kThree)) {
    words.replace(words.size() - 1, 1, "\xC3\xA9");
  }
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
std::string WholeInWords(const Vocabulary& words, AppendGroup appendGroup, std::int64_t whole) {
  if (whole == 0) return std::string(words.zero);
  std::string out;
  struct Group {
    std::int64_t divisor;
    Scale scale;
    std::string_view one, many;
  };
  const Group groups[] = {{1000000000, Scale::kMillions, words.oneBillion, words.billions},
                          {1000000, Scale::kMillions, words.oneMillion, words.millions},
                          {1000, Scale::kThousands, words.oneThousand, words.thousand},
                          {1, Scale::kUnits, words.one, ""}};
  for (const Group& group : groups) {
    const int value = static_cast<int>(whole / group.divisor % 1000);
    if (value == 0) continue;
    if (value == 1) {
      out.append(group.one);
    } else {
      appendGroup(out, value / 100, value / 10 % 10, value % 10, group.scale);
      out.append(group.many);
    }
  }
  return out;
}

std::string WithCents(std::string words, bool withDecimals, int cents) {
  if (withDecimals) {
    words.push_back(',');
    words.push_back(static_cast<char>('0' + cents / 10));
    words.push_back(static_cast<char>('0' + cents % 10));
  }
  return words;
}

}  // namespace

std::string AmountInGermanWords(bool withDecimals, double amount) {
  const auto split = Split(withDecimals, amount);
  if (!split) return "";
  return WithCents(WholeInWords(kGerman, AppendGermanGroup, split->whole), withDecimals,
                   split->cents);
}

std::string AmountInItalianWords(bool withDecimals, double amount) {
  const auto split = Split(withDecimals, amount);
  if (!split) return "";
  std::string words = WholeInWords(kItalian, AppendItalianGroup, split->whole);
  AccentFinalThree(words);
  return WithCents(std::move(words), withDecimals, split->cents);
}

}  // namespace valmor
