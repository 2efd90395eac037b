#include "foundation/amount_words.h"

#include <gtest/gtest.h>

#include <cmath>

namespace valmor {
namespace {

TEST(AmountInWords, GermanAndItalian) {
  struct Case {
    bool withDecimals;
    double amount;
    std::string_view de, it;
  };
  const Case cases[] = {
      {true, 1234.50, "eintausendzweihundertvierunddrei\xC3\x9Fig,50",
       "milleduecentotrentaquattro,50"},
      {true, 0.75, "Null,75", "zero,75"},
      {false, 0, "Null", "zero"},
      {false, 2000000, "zweiMillionen", "duemilioni"},
      {false, 1000000, "eineMillion", "unmilione"},
      {true, 1000000, "eineMillion,00", "unmilione,00"},
      {false, 21, "einundzwanzig", "ventuno"},
      {false, 28, "achtundzwanzig", "ventotto"},
      {false, 17, "siebzehn", "diciasette"},
      {false, 10, "zehn", "dieci"},
      {false, 101, "einhundertein", "centouno"},
      {false, 1, "eins", "uno"},
      {false, 1500, "eintausendf\xC3\xBCnfhundert", "millecinquecento"},
      {false, 2001, "zweitausendeins", "duemilauno"},
      {false, 1000000001, "eineMiliardeeins", "unmiliardouno"},
      {false, 3000000000, "dreiMiliarden", "tremiliardi"},
      {false, 999, "neunhundertneunundneunzig", "novecentonovantanove"},
      {false, 118, "einhundertachtzehn", "centodiciotto"},
      {false, 2.5, "drei", "tre"},
      {true, 2.675, "zwei,68", "due,68"},
      {true, 999999999999.99,
       "neunhundertneunundneunzigMiliardenneunhundertneunundneunzigMillionen"
       "neunhundertneunundneunzigtausendneunhundertneunundneunzig,99",
       "novecentonovantanovemiliardinovecentonovantanovemilioni"
       "novecentonovantanovemilanovecentonovantanove,99"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AmountInGermanWords(c.withDecimals, c.amount), c.de) << c.amount;
    EXPECT_EQ(AmountInItalianWords(c.withDecimals, c.amount), c.it) << c.amount;
  }
}

TEST(AmountInWords, OutsideTheRangeGivesNothing) {
  for (double amount : {-1.0, -0.6, 1e12, std::nan(""), HUGE_VAL}) {
    EXPECT_EQ(AmountInGermanWords(true, amount), "") << amount;
    EXPECT_EQ(AmountInItalianWords(false, amount), "") << amount;
  }
  EXPECT_EQ(AmountInGermanWords(true, -0.001), "Null,00");
}

}  // namespace
}  // namespace valmor
