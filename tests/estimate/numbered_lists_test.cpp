/*
 * Tests TNumberedLists, which keeps numbered lists of new prices and of safety positions for the
 * open project. New prices live in a TMsbuDB that is handed in by pointer, and safety entries go
 * through massen_. Three catalogue texts with prices are written in SetUp, and each test checks
 * numbering, renumbering, repricing, duplicates and the messages sent to ui_.
 */
#include "estimate/numbered_lists.h"

#include "estimate_fixture.h"
#include "store/msbu_db.h"

namespace valmor::estimate {
namespace {

class NumberedListsTest : public EstimateTest {
 protected:
  void SetUp() override {
    EstimateTest::SetUp();
    Text("01.02.03.04", "Aushub", "Scavo", "m3", 5);
    Text("01.02.03.05", "Aushub von Hand", "Scavo a mano", "m3", 12.5);
    Text("01.02.03.06", "Abtransport", "Trasporto", "t", 3);
  }
  // Lists each entry as its number and its code in undotted storage form.
  std::vector<std::pair<int, std::string>> Numbers(TNumberedKind kind) const {
    std::vector<std::pair<int, std::string>> numbers;
    for (const TNumberedEntry& entry : lists_.Entries(kind)) {
      numbers.emplace_back(entry.number, entry.code);
    }
    return numbers;
  }
  // msbu_ is declared before lists_, so it is already built when lists_ takes its address.
  store::TMsbuDB msbu_{mainDb_.Engine()};
  TNumberedLists lists_{massen_, texts_, &msbu_, ui_, true};
};

TEST_F(NumberedListsTest, NewPricesAreNumberedInTurnWithTheirCataloguePrice) {
  EXPECT_EQ(lists_.AddNewPrices({"01.02.03.04", "01.02.03.05"}), 2);
  EXPECT_EQ(Numbers(TNumberedKind::kNewPrices),
            (std::vector<std::pair<int, std::string>>{{1, "01020304"}, {2, "01020305"}}));
  EXPECT_DOUBLE_EQ(lists_.Entries(TNumberedKind::kNewPrices)[1].price, 12.5);
  // One already listed among several: added the others, warned once.
  EXPECT_EQ(lists_.AddNewPrices({"01.02.03.04", "01.02.03.06", "01.02.03.05"}), 1);
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Warning),
            (std::vector<std::string>{"Die Position ist schon in den Neuen Preisen vorhanden!"}));
  // The two new codes are still numbered on from 3, and the code already listed is skipped.
  EXPECT_EQ(Numbers(TNumberedKind::kNewPrices).back(),
            (std::pair<int, std::string>{3, "01020306"}));
}

TEST_F(NumberedListsTest, RenumberingRefusesANumberInUse) {
  // Both lists end up with at least two entries, so number 2 is taken in each kind.
  lists_.AddNewPrices({"01.02.03.04", "01.02.03.05", "01.02.03.06"});
  massen_.SafetyAdd("01020304", 1);
  massen_.SafetyAdd("01020305", 2);
  for (TNumberedKind kind : {TNumberedKind::kNewPrices, TNumberedKind::kSafety}) {
    const auto before = Numbers(kind);
    // Number 2 belongs to "01020305", so the request is refused and no number moves.
    EXPECT_FALSE(lists_.Renumber(kind, "01.02.03.04", 2));
    EXPECT_EQ(Numbers(kind), before);
    // Its own number, and a free one that sorts the entry to the end.
    EXPECT_TRUE(lists_.Renumber(kind, "01.02.03.04", 1));
    EXPECT_TRUE(lists_.Renumber(kind, "01.02.03.04", 9));
    EXPECT_EQ(Numbers(kind).back(), (std::pair<int, std::string>{9, "01020304"}));
    // A code that is not in the list cannot be renumbered.
    EXPECT_FALSE(lists_.Renumber(kind, "01.02.09.09", 20));
  }
}

TEST_F(NumberedListsTest, PricesAreTypedInTheShownCurrencyAndKeptInTheProjects) {
  lists_.AddNewPrices({"01.02.03.04"});
  massen_.SafetyAdd("01020304", 1);
  for (TNumberedKind kind : {TNumberedKind::kNewPrices, TNumberedKind::kSafety}) {
    // The typed text follows the German number format, with "." grouping thousands and "," marking
    // decimals.
    EXPECT_EQ(lists_.Reprice(kind, "01020304", "1.234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(lists_.Entries(kind)[0].price, 1234.5);
    // Text that is not a number gives std::nullopt and leaves the stored price as it was.
    EXPECT_EQ(lists_.Reprice(kind, "01020304", "zwölf"), std::nullopt);
    EXPECT_DOUBLE_EQ(lists_.Entries(kind)[0].price, 1234.5);
  }
  // Shown in lire, kept in euro.
  Display().showEuro = false;
  // With lire shown, "1.000" is converted and kept as 0.52 in euro.
  EXPECT_EQ(lists_.Reprice(TNumberedKind::kSafety, "01020304", "1.000"), 0.52);
  TTreeRows rows;
  lists_.FillRows(TNumberedKind::kSafety, rows);
  ASSERT_EQ(rows.TopCount(), 1);
  // The stored 0.52 is shown back as 1.007 lire, not the 1.000 typed, because the euro value was
  // kept to two decimals. Column 4 holds the price and column 2 the catalogue text.
  EXPECT_EQ(rows.Top(0)->Value(4), "1.007");
  EXPECT_EQ(rows.Top(0)->Value(2), "Aushub");
  Display().showEuro = true;
}

TEST_F(NumberedListsTest, SafetyDropsReportCodesAlreadyListed) {
  // A first add is counted. The same code again adds nothing and raises "Position schon
  // vorhanden".
  EXPECT_EQ(lists_.AddSafety({{"01.02.03.04", 5}}), 1);
  EXPECT_EQ(lists_.AddSafety({{"01.02.03.04", 5}}), 0);
  // In a mixed batch the two new codes are added with their amounts, and a single combined message
  // covers the code already present.
  EXPECT_EQ(lists_.AddSafety({{"01.02.03.04", 5}, {"01.02.03.05", 7}, {"01.02.03.06", 8}}), 2);
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Error),
            (std::vector<std::string>{
                "Position schon vorhanden",
                "Eine oder mehrere Positionen schon vorhanden; die anderen werden eingefügt."}));
  EXPECT_EQ(Numbers(TNumberedKind::kSafety).size(), 3u);
  EXPECT_DOUBLE_EQ(massen_.SafetyAmountOf("01020306"), 8);
}

TEST_F(NumberedListsTest, WithoutAccountingStoreTheNewPricesStayEmpty) {
  // Without a TMsbuDB the new-prices list is unavailable. Adding yields 0, and renumbering and
  // removing both fail.
  TNumberedLists lists{massen_, texts_, nullptr, ui_, true};
  EXPECT_EQ(lists.AddNewPrices({"01.02.03.04"}), 0);
  EXPECT_TRUE(lists.Entries(TNumberedKind::kNewPrices).empty());
  EXPECT_FALSE(lists.Renumber(TNumberedKind::kNewPrices, "01.02.03.04", 1));
  EXPECT_FALSE(lists.Remove(TNumberedKind::kNewPrices, "01.02.03.04", 0));
}

}  // namespace
}  // namespace valmor::estimate
