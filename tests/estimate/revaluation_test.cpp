// Price and quantity revaluation of a variant and of the special positions.
#include "estimate/revaluation.h"

#include "estimate/position_list.h"
#include "estimate_fixture.h"

namespace valmor::estimate {
namespace {

TEST(RevalueAmount, RoundsToTheZerosThatLeaveTwoSignificantDigits) {
  struct Case {
    int zeros;
    bool euro;
    double percent;
    double amount;
    double expected;
  };
  // Euro amounts are worked in cents. For example, 12.34 plus 5% is 1295.7 cents, and rounding to
  // two zeros gives 1300 cents, or 13.00, which leaves the two significant digits 13. Lire 12345
  // plus 5% is 12962.25; three zeros give 13000, one zero gives 12960. Amounts below 100, such as
  // 52.5, get no zeros at all.
  const Case cases[] = {
      {3, false, 5, 12345, 13000},  // 12 962,25 rounded to thousands
      {0, false, 5, 12345, 12962},  // whole lire only
      {3, false, 5, 50, 53},        // below 100: no zeros
      {1, false, 5, 12345, 12960},
      {3, true, 5, 12.34, 13.00},   // 1 295,7 cents allow two zeros
      {0, true, -10, 10.00, 9.00},  // a discount in euro
      {0, true, 5, 12.34, 12.96},   // 1 295,7 cents rounded to whole cents
      {2, true, 0, 0.99, 0.99},     // 99 cents: too small for zeros
      {0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " " + std::to_string(c.percent) + "% n=" +
                 std::to_string(c.zeros));
    EXPECT_DOUBLE_EQ(RevalueAmount(c.zeros, c.euro, c.percent, c.amount), c.expected);
  }
}

// Four positions with catalogue prices: 02 has the unit "%", and 03 is added to the safety list.
class RevaluationTest : public EstimateTest {
 protected:
  void SetUp() override {
    EstimateTest::SetUp();
    Text("01", "Kapitel");
    Text("01.01", "Titel A");
    Text("01.01.01", "Titel B");
    Text("01.01.01.01", "Mauerwerk", "", "m3", 10);
    Text("01.01.01.02", "Zuschlag", "", "%", 5);
    Text("01.01.01.03", "Sicherheit", "", "Std", 30);
    Text("01.01.01.04", "Putz", "", "m2", 7);
    Put("01.01.01.01", 10, {"Wand", "=2,5*4"});
    Put("01.01.01.02", 5, {"=1"});
    Put("01.01.01.03", 30, {"=3"});
    Put("01.01.01.04", 7, {"=12"});
    massen_.SafetyAdd("01.01.01.03", 90);
  }

  TTreeNode* Row(const TTreeRows& rows, const std::string& code) {
    return FindNodeByCode(code, rows);
  }
};

TEST_F(RevaluationTest, PercentAndSafetyPositionsKeepTheirPrice) {
  TTreeRows rows;
  ASSERT_TRUE(BuildPriceRevaluationList(rows, 0, source_));
  ASSERT_NE(Row(rows, "01.01.01.01"), nullptr);
  EXPECT_EQ(Row(rows, "01.01.01.01")->Value(kColRevalPrice), "10,00");
  EXPECT_EQ(Row(rows, "01.01.01.01")->Value(kColRevalQuantity), "10,00");
  // The safety position is listed with its own kind, kKindSpecial.
  EXPECT_EQ(Row(rows, "01.01.01.03")->Kind(), kKindSpecial);

  // Minus 10% changes two prices: 10 becomes 9 and 7 becomes 6.30. The "%" position and the safety
  // position keep theirs, and the call returns the count of changed prices.
  EXPECT_EQ(ComputeNewPrices(AllRows(rows), 0, -10), 2);
  EXPECT_EQ(Row(rows, "01.01.01.01")->Value(kColRevalNew), "9,00");
  EXPECT_EQ(Row(rows, "01.01.01.02")->Value(kColRevalNew), "5,00");   // "%"
  EXPECT_EQ(Row(rows, "01.01.01.03")->Value(kColRevalNew), "30,00");  // safety position
  EXPECT_EQ(Row(rows, "01.01.01.04")->Value(kColRevalNew), "6,30");

  const TSaveResult saved = SaveNewPrices(rows, 0, source_);
  EXPECT_FALSE(saved.failed);
  // Only the two changed prices are written back, and the position's lines stay as they were.
  EXPECT_EQ(saved.written, 2);
  const auto wall = massen_.Read("01.01.01.01", 0, 0, store::MassenRead::kAllLines);
  ASSERT_TRUE(wall);
  EXPECT_DOUBLE_EQ(wall->price, 9);
  EXPECT_EQ(wall->lines, (std::vector<std::string>{"Wand", "=2,5*4"}));
  EXPECT_DOUBLE_EQ(massen_.Read("01.01.01.02", 0)->price, 5);
  EXPECT_DOUBLE_EQ(massen_.Read("01.01.01.03", 0)->price, 30);
}

TEST_F(RevaluationTest, CataloguePricesAreReadAndMissingCodesReported) {
  Put("01.01.01.05", 4, {"=1"});  // no archive holds it
  Text("01.01.01.04", "Putz", "", "m2", 8.5);
  TTreeRows rows;
  ASSERT_TRUE(BuildPriceRevaluationList(rows, 0, source_));
  // The catalogue price replaces the new price. A code no archive holds keeps its current price
  // and is reported once as information.
  ReadCataloguePrices(AllRows(rows), source_);
  EXPECT_EQ(Row(rows, "01.01.01.04")->Value(kColRevalNew), "8,50");
  EXPECT_EQ(Row(rows, "01.01.01.05")->Value(kColRevalNew), "4,00");
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Information),
            std::vector<std::string>{"Kode nicht vorhanden: 01.01.01.05"});
}

TEST_F(RevaluationTest, TypedAmountsAreShownAgainOrRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.234,5", "1.234,50"}, {" 7 ", "7,00"}, {"-2,25", "-2,25"}, {"abc", ""}, {"", ""},
      {"1,2,3", ""}};
  // Readable input comes back with two decimals, a decimal comma and thousands dots; unreadable or
  // empty input gives an empty string.
  for (const auto& [typed, shown] : cases) EXPECT_EQ(ShownNewPrice(typed), shown) << typed;
  EXPECT_EQ(ShownNewQuantity("12,5"), "12,50");
}

TEST_F(RevaluationTest, DirectQuantitiesReplaceTheTextByOneLine) {
  TTreeRows rows;
  ASSERT_TRUE(BuildQuantityRevaluationList(rows, 0, source_));
  TTreeNode* wall = Row(rows, "01.01.01.01");
  ASSERT_NE(wall, nullptr);
  // The old quantity 10 comes from "=2,5*4", and the total 100,00 is that quantity times the price
  // 10.
  EXPECT_EQ(wall->Value(kColQtyOld), "10,00");
  EXPECT_EQ(wall->Value(kColQtyTotal), "100,00");
  wall->SetValue(kColQtyNew, ShownNewQuantity("12,5"));
  // UpdateQuantityTotal works from the new quantity: 12.5 times the price 10 gives 125,00.
  UpdateQuantityTotal(*wall);
  EXPECT_EQ(wall->Value(kColQtyTotal), "125,00");

  // Only the row with a new quantity is written, and its lines are replaced by the single line
  // DirectQuantityLine makes.
  const TSaveResult saved = SaveDirectQuantities(rows, 0, source_);
  EXPECT_EQ(saved.written, 1);
  const auto written = massen_.Read("01.01.01.01", 0, 0, store::MassenRead::kAllLines);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->lines, std::vector<std::string>{"=12,50"});
  EXPECT_DOUBLE_EQ(written->quantity, 12.5);
  EXPECT_DOUBLE_EQ(massen_.StoredQuantity("01.01.01.01", 0).value_or(0), 12.5);
  // Unchanged quantities keep their lines.
  EXPECT_EQ(massen_.Read("01.01.01.04", 0, 0, store::MassenRead::kAllLines)->lines,
            std::vector<std::string>{"=12"});
}

TEST(DirectQuantityLine, TwoDecimalsWithTheDecimalComma) {
  EXPECT_EQ(DirectQuantityLine(12.5), "=12,50");
  // Rounded to two decimals (1234.567 gives 1234,57), with no thousands dots, unlike
  // ShownNewPrice.
  EXPECT_EQ(DirectQuantityLine(1234.567), "=1234,57");
  EXPECT_EQ(DirectQuantityLine(0), "=0,00");
}

}  // namespace
}  // namespace valmor::estimate
