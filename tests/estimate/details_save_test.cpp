// Saving the details panel: the euro price it shows goes back into the
// project currency, the lines are evaluated as the calculation page's save
// does.
#include "estimate/position_editing.h"

#include "estimate/position_list.h"
#include "estimate_fixture.h"

namespace valmor::estimate {
namespace {

// Adds helpers that write and read one position, stored under code "01020304" at variant 0.
class DetailsSaveTest : public EstimateTest {
 protected:
  void PutPriced(double price, bool euro, std::vector<std::string> lines) {
    store::TMassen position;
    position.code = "01020304";
    position.price = price;
    position.euro = euro;
    position.archiveKind = store::TextKind::kStandard;
    position.lines = std::move(lines);
    position.recordNumber = store::kFindOrAppend;
    ASSERT_TRUE(massen_.Write(position));
  }
  // Reads the code in its undotted storage form, at variant 0 with all lines. It dereferences the
  // result unchecked, so the position must exist.
  store::TMassen Stored() { return *massen_.Read("01020304", 0, 0, store::MassenRead::kAllLines); }
};

TEST_F(DetailsSaveTest, ThePriceGoesBackIntoTheProjectCurrency) {
  struct Case {
    const char* what;
    bool projectEuro;
    double storedPrice;  // in the project currency
    double panelEuro;
    double expectedPrice;
  };
  // The panel always shows euro. In the first case 0.52 is what the panel shows for 1000 lire, so
  // the price counts as unchanged and the lire stay. A changed panel price of 1.00 is converted
  // back to 1936 in a lire project. A euro project stores 3 as typed.
  const Case cases[] = {
      {"an unchanged lire price keeps its lire", false, 1000, 0.52, 1000},
      {"a changed price in a lire project", false, 1000, 1.00, 1936},
      {"a changed price in a euro project", true, 2.5, 3.00, 3},
  };
  Text("01.02.03.04", "Aushub", "Scavo", "m3", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reopens the positions table at 0 with the case's currency, so each case runs in its own
    // project currency.
    massen_.Close(0);
    ASSERT_TRUE(massen_.Open(project_, 0, c.projectEuro));
    PutPriced(c.storedPrice, c.projectEuro, {"=2*3"});
    TTreeRows list;
    // The list is built before saving so that SaveDetails has a row to update and hand back in
    // result.row.
    ASSERT_TRUE(BuildPositionList(list, 0, source_));
    const TDetailsSave save{"01.02.03.04", 0,           c.storedPrice,
                            c.projectEuro, c.panelEuro, {"=2*3", "=4"}};
    const TSaveResult result = SaveDetails(save, c.projectEuro, source_, list);
    ASSERT_TRUE(result.saved);
    ASSERT_NE(result.row, nullptr);
    // The new lines "=2*3" and "=4" give 6 + 4 = 10, shown with a decimal comma.
    EXPECT_EQ(result.row->Value(kColQuantity), "10,00");
    const store::TMassen stored = Stored();
    EXPECT_DOUBLE_EQ(stored.price, c.expectedPrice);
    EXPECT_EQ(stored.euro, c.projectEuro);
    EXPECT_DOUBLE_EQ(stored.quantity, 10);
  }
}

TEST_F(DetailsSaveTest, AFailingCalculationLineWritesNothing) {
  Text("01.02.03.04", "Aushub", "Scavo", "m3", 0);
  PutPriced(2.5, true, {"=2"});
  TTreeRows list;
  ASSERT_TRUE(BuildPositionList(list, 0, source_));
  // The lines are "=2", "Text", "=1/0" and "=5". Division by zero fails on the line at index 2,
  // counting from zero and including the text line.
  const TDetailsSave save{"01020304", 0, 2.5, true, 9.99, {"=2", "Text", "=1/0", "=5"}};
  const TSaveResult result = SaveDetails(save, true, source_, list);
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(result.failingLine, 2);
  // Nothing from the failed save reaches the store: the old single line and the price 2.5 remain.
  EXPECT_EQ(Stored().lines, std::vector<std::string>{"=2"});
  EXPECT_DOUBLE_EQ(Stored().price, 2.5);
}

}  // namespace
}  // namespace valmor::estimate
