// The list printout read back through the word processor: the title, the
// codes and the amounts a user sees, and stored markup printed as text.
#include <gtest/gtest.h>

#include "list_print_fixture.h"
#include "office_readback.h"

namespace valmor {
namespace {

TEST(ListPrintReadback, TitleCodesAndAmountsShow) {
  VALMOR_SKIP_WITHOUT_OFFICE();
  TTreeRows rows;
  testing::FillSmallList(rows);
  testing::TempFolder folder;
  const std::string text = testing::ReadBack(
      WriteListDocument(rows, testing::SmallListDocument(false), ApproximateFontMetrics()), folder,
      "list");
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find("P-17: Ursprünglich"), std::string::npos) << text;
  EXPECT_NE(text.find("01.01.01.01a"), std::string::npos) << text;
  EXPECT_NE(text.find("1.000,00"), std::string::npos) << text;
  EXPECT_NE(text.find("2.253,45"), std::string::npos) << text;
  EXPECT_NE(text.find("Baugrube {\\} ausheben"), std::string::npos) << text;
  EXPECT_NE(text.find("Seite 1"), std::string::npos) << text;
}

}  // namespace
}  // namespace valmor
