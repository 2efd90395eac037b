/*
 * Tests the euro conversion of a project's description file. Stored amounts are divided by 1936.27
 * and written with three decimals, while rates, dates and statements that are not stored stay
 * untouched. The file is then marked as euro in the new layout.
 */
#include "tools/description_euro.h"

#include <gtest/gtest.h>

namespace valmor::tools {
namespace {

TEST(DescriptionEuro, ConvertsTheStatementsThatAreStoredAndNothingAfterThem) {
  ProfileFile file = ProfileFile::FromText(
      "[sal]\r\ntot1=1936270.000\r\ntotreg1=0.000\r\ntot2=3872540.000\r\ntotreg2=19362.700\r\n"
      "[buch]\r\nvsumme=1936270\r\n");
  // 1936270 becomes 1000.000, 3872540 becomes 2000.000 and 19362.700 becomes 10.000. The bare
  // integer vsumme also gains three decimals.
  ASSERT_TRUE(ConvertDescriptionAmounts(file));
  // No keys are added for statements that have no stored totals.
  EXPECT_EQ(file.Keys("sal"), (std::vector<std::string>{"tot1", "totreg1", "tot2", "totreg2"}));
  EXPECT_EQ(file.ReadString("sal", "tot1"), "1000.000");
  EXPECT_EQ(file.ReadString("sal", "totreg1"), "0.000");
  EXPECT_EQ(file.ReadString("sal", "tot2"), "2000.000");
  EXPECT_EQ(file.ReadString("sal", "totreg2"), "10.000");
  EXPECT_EQ(file.ReadString("buch", "vsumme"), "1000.000");
}

TEST(DescriptionEuro, NamesEveryStoredAmountOnceAndLeavesRatesAlone) {
  const ProfileFile file = ProfileFile::FromText(
      "[buch]\r\nvaufab=5.000\r\nsicherheit=3.000\r\nvnetto=1.000\r\nzsumme_3=1.000\r\n"
      "[anw]\r\nabgarantie=5.000\r\nabunfall=0.500\r\nbetrag2=1.000\r\nabgarantieimp2=1.000\r\n"
      "betrag1=1.000\r\ndatum1=01012004\r\nbetragx=1\r\n"
      "[sal]\r\ntotsic3=1.000\r\ntot3=1.000\r\ntotreg10=1.000\r\nTOT10=1.000\r\ntotal=1\r\n");
  std::vector<std::string> named;
  for (const auto& amount : DescriptionAmounts(file)) named.push_back(amount.section + "/" + amount.key);
  // The fixed names are listed even when they are absent from the file, while numbered keys appear
  // only for the numbers present. Rates such as vaufab and abgarantie, the date, and keys whose
  // suffix is not a number (betragx, total) are not listed. TOT10 keeps the case it was written
  // in.
  EXPECT_EQ(named, (std::vector<std::string>{
                       "buch/vsumme", "buch/zsumme", "buch/verfugung", "anw/material",
                       "anw/sonstigesimp", "anw/abzehntel", "anw/absonstigesimp", "buch/vnetto",
                       "buch/zsumme_3", "anw/betrag1", "anw/betrag2", "anw/abgarantieimp2",
                       "sal/tot3", "sal/totsic3", "sal/TOT10", "sal/totreg10"}));
}

TEST(DescriptionEuro, MarksTheFileAsEuroInTheNewLayout) {
  ProfileFile file = ProfileFile::FromText("[buch]\r\neuro=0\r\nnewfmt=0\r\n");
  ASSERT_TRUE(MarkDescriptionEuro(file));
  // Both flags are set to 1 by the same call.
  EXPECT_EQ(file.ReadString("buch", "euro"), "1");
  EXPECT_EQ(file.ReadString("buch", "newfmt"), "1");
}

}  // namespace
}  // namespace valmor::tools
