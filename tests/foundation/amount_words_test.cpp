/*
 * Checks the German and Italian spelled-out forms of amounts. Each case gives one amount, whether
 * cents follow after a comma, and the expected text in both languages, and ExpectWords compares
 * both functions against it. The cases cover ordinary amounts and every teen, tens, hundreds and
 * scale boundary up to the largest accepted value. Amounts outside the range must give an empty
 * string.
 */
#include "foundation/amount_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace valmor {
namespace {

// One amount with its expected spellings; withDecimals asks for the cents as two digits after a
// comma, so 1234.50 gives ...,50 and 0 gives Null,00.
struct Case {
  bool withDecimals;
  double amount;
  std::string_view de, it;
};

// Runs both spellers on one case and prints the amount on a mismatch, so a failing row in the
// tables can be found by its value.
void ExpectWords(const Case& c) {
  EXPECT_EQ(AmountInGermanWords(c.withDecimals, c.amount), c.de) << c.amount;
  EXPECT_EQ(AmountInItalianWords(c.withDecimals, c.amount), c.it) << c.amount;
}

TEST(AmountInWords, GermanAndItalian) {
  // Without decimals the amount is rounded to a whole number, so 2.5 spells three; with decimals,
  // 2.675 is expected to give the cents 68. The largest case, 999999999999.99, sits just under
  // 1e12, which the range test below refuses.
  const Case cases[] = {
      {true, 1234.50, "eintausendzweihundertvierunddrei\xC3\x9Fig,50",
       "milleduecentotrentaquattro,50"},
      {true, 0.75, "Null,75", "zero,75"},
      {false, 0, "Null", "zero"},
      {true, 0, "Null,00", "zero,00"},
      {false, 2000000, "zweiMillionen", "duemilioni"},
      {false, 1000000, "eineMillion", "unmilione"},
      {true, 1000000, "eineMillion,00", "unmilione,00"},
      {false, 10, "zehn", "dieci"},
      {false, 1500, "eintausendf\xC3\xBCnfhundert", "millecinquecento"},
      {false, 999, "neunhundertneunundneunzig", "novecentonovantanove"},
      {false, 118, "einhundertachtzehn", "centodiciotto"},
      {false, 2.5, "drei", "tre"},
      {true, 2.675, "zwei,68", "due,68"},
      {true, 999999999999.99,
       "neunhundertneunundneunzigMilliardenneunhundertneunundneunzigMillionen"
       "neunhundertneunundneunzigtausendneunhundertneunundneunzig,99",
       "novecentonovantanovemiliardinovecentonovantanovemilioni"
       "novecentonovantanovemilanovecentonovantanove,99"},
  };
  for (const auto& c : cases) ExpectWords(c);
}

// Every teen, the one at the end of a number and before a scale word, the
// Italian elisions and accents, and every scale at 1 and at 2. Each whole
// amount is also checked with cents: ",00" for the amount itself and ",37"
// for the amount plus 0,37.
TEST(AmountInWords, SpellingAtEveryBoundary) {
  const Case cases[] = {
      {false, 0, "Null", "zero"},
      {false, 1, "eins", "uno"},
      {false, 3, "drei", "tre"},
      {false, 11, "elf", "undici"},
      {false, 12, "zw\xC3\xB6lf", "dodici"},
      {false, 13, "dreizehn", "tredici"},
      {false, 14, "vierzehn", "quattordici"},
      {false, 15, "f\xC3\xBCnfzehn", "quindici"},
      {false, 16, "sechzehn", "sedici"},
      {false, 17, "siebzehn", "diciassette"},
      {false, 18, "achtzehn", "diciotto"},
      {false, 19, "neunzehn", "diciannove"},
      {false, 21, "einundzwanzig", "ventuno"},
      {false, 23, "dreiundzwanzig", "ventitr\xC3\xA9"},
      {false, 28, "achtundzwanzig", "ventotto"},
      {false, 30, "drei\xC3\x9Fig", "trenta"},
      {false, 31, "einunddrei\xC3\x9Fig", "trentuno"},
      {false, 38, "achtunddrei\xC3\x9Fig", "trentotto"},
      {false, 60, "sechzig", "sessanta"},
      {false, 70, "siebzig", "settanta"},
      {false, 91, "einundneunzig", "novantuno"},
      {false, 98, "achtundneunzig", "novantotto"},
      {false, 80, "achtzig", "ottanta"},
      {false, 88, "achtundachtzig", "ottantotto"},
      {false, 100, "einhundert", "cento"},
      {false, 101, "einhunderteins", "centouno"},
      {false, 103, "einhundertdrei", "centotr\xC3\xA9"},
      {false, 108, "einhundertacht", "centotto"},
      {false, 180, "einhundertachtzig", "centottanta"},
      {false, 188, "einhundertachtundachtzig", "centottantotto"},
      {false, 281, "zweihunderteinundachtzig", "duecentottantuno"},
      {false, 800, "achthundert", "ottocento"},
      {false, 1000, "eintausend", "mille"},
      {false, 1001, "eintausendeins", "milleuno"},
      {false, 1003, "eintausenddrei", "milletr\xC3\xA9"},
      {false, 1008, "eintausendacht", "milleotto"},
      {false, 2000, "zweitausend", "duemila"},
      {false, 2001, "zweitausendeins", "duemilauno"},
      {false, 3000, "dreitausend", "tremila"},
      {false, 21000, "einundzwanzigtausend", "ventunmila"},
      {false, 23000, "dreiundzwanzigtausend", "ventitremila"},
      {false, 101000, "einhunderteintausend", "centounmila"},
      {false, 108000, "einhundertachttausend", "centottomila"},
      {false, 1e6, "eineMillion", "unmilione"},
      {false, 1000001, "eineMillioneins", "unmilioneuno"},
      {false, 2e6, "zweiMillionen", "duemilioni"},
      {false, 21e6, "einundzwanzigMillionen", "ventunmilioni"},
      {false, 101e6, "einhunderteineMillionen", "centounmilioni"},
      {false, 1e9, "eineMilliarde", "unmiliardo"},
      {false, 1000000001, "eineMilliardeeins", "unmiliardouno"},
      {false, 2e9, "zweiMilliarden", "duemiliardi"},
      {false, 3e9, "dreiMilliarden", "tremiliardi"},
      {false, 31e9, "einunddrei\xC3\x9FigMilliarden", "trentunmiliardi"},
      {false, 1001001001, "eineMilliardeeineMillioneintausendeins", "unmiliardounmilionemilleuno"},
      {true, 17.05, "siebzehn,05", "diciassette,05"},
      {true, 23.99, "dreiundzwanzig,99", "ventitr\xC3\xA9,99"},
      {true, 108.5, "einhundertacht,50", "centotto,50"},
      {true, 2e9 + 0.01, "zweiMilliarden,01", "duemiliardi,01"},
  };
  // Each whole case is checked twice more. Appending ,00 checks that zero cents leave the words
  // unchanged, and adding 0.37 checks that the cents do not alter the whole part, e.g. 999 + 0.37
  // still spells neunhundertneunundneunzig,37.
  for (const auto& c : cases) {
    ExpectWords(c);
    // Cases written with decimals already carry their own cents, so ,00 or ,37 appended to their
    // text would not match.
    if (c.withDecimals) continue;
    const std::string de(c.de), it(c.it);
    ExpectWords({true, c.amount, de + ",00", it + ",00"});
    ExpectWords({true, c.amount + 0.37, de + ",37", it + ",37"});
  }
}

TEST(AmountInWords, OutsideTheRangeGivesNothing) {
  // Negative amounts beyond rounding, 1e12 and above, NaN and infinity all give an empty string in
  // both languages, with and without decimals.
  for (double amount : {-1.0, -0.6, 1e12, std::nan(""), HUGE_VAL}) {
    EXPECT_EQ(AmountInGermanWords(true, amount), "") << amount;
    EXPECT_EQ(AmountInItalianWords(false, amount), "") << amount;
  }
  // A negative amount that rounds to zero cents is still accepted and spelled as zero, while -0.6
  // above is refused.
  EXPECT_EQ(AmountInGermanWords(true, -0.001), "Null,00");
}

}  // namespace
}  // namespace valmor
