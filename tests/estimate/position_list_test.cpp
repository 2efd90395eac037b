/*
 * Tests BuildPositionList, which turns the positions at slot 0 into a tree. Its rows are heading
 * rows for each code level (kind T, or N where no text exists), position rows (P) and shared base
 * rows (M) for suffix codes. InsertPositionNode and RemovePositionNode must keep a built tree
 * equal to a fresh build. FooterTotal and SumPriceWeighted add the totals as shown, and the
 * catalogue trees are built from the standard text archive, fully or branch by branch.
 */
#include "estimate/position_list.h"

#include "estimate/catalogue_tree.h"
#include "estimate_fixture.h"
#include "platform/rows/tree_sums.h"

namespace valmor::estimate {
namespace {

using Rows = std::vector<std::string>;

TEST_F(EstimateTest, HeadingsComeFromThePositionCodes) {
  Text("01.02.03.01", "Aushub", "Scavo", "m3", 8.5);
  Put("01.02.03.01", 8.5, {"=2*3"});
  Put("01.02.04.01", 10, {"=1"});
  TTreeRows rows;
  ASSERT_TRUE(BuildPositionList(rows, 0, source_));
  // Every code level gets a heading row with the lower levels zeroed, and positions sit at level
  // 3.
  EXPECT_EQ(Shape(rows), (Rows{"0 T 01.00.00.00", "1 T 01.02.00.00", "2 T 01.02.03.00",
                               "3 P 01.02.03.01", "2 T 01.02.04.00", "3 P 01.02.04.01"}));
  const TTreeNode* position = FindNodeByCode("01020301", rows);
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->Value(kColText), "Aushub");
  EXPECT_EQ(position->Value(kColUnit), "m3");
  // The quantity is 2 * 3 = 6, so the total is 6 * 8.50 = 51.00.
  EXPECT_EQ(position->Value(kColQuantity), "6,00");
  EXPECT_EQ(position->Value(kColPrice), "8,50");
  EXPECT_EQ(position->Value(kColTotal), "51,00");
  EXPECT_EQ(position->Value(kColKind), "P");
  EXPECT_FALSE(ui_.ProgressRunning());
}

TEST_F(EstimateTest, SuffixPositionsShareOneBaseRow) {
  Put("01.02.03.04a", 1, {"=1"});
  Put("01.02.03.04b", 1, {"=1"});
  Put("01.02.03.05", 1, {"=1"});
  Put("01.02.03.06", 1, {"=1"});
  Put("01.02.03.06a", 1, {"=1"});
  TTreeRows rows;
  ASSERT_TRUE(BuildPositionList(rows, 0, source_));
  EXPECT_EQ(Shape(rows), (Rows{"0 T 01.00.00.00", "1 T 01.02.00.00", "2 T 01.02.03.00",
                               "3 M 01.02.03.04", "3 P 01.02.03.04a", "3 P 01.02.03.04b",
                               "3 P 01.02.03.05", "3 P 01.02.03.06", "3 P 01.02.03.06a"}));
}

// Inserting codes one by one must give the list a full build gives, also in
// structures whose display codes sort differently from their storage codes.
struct InsertCase {
  const char* structure;
  std::vector<std::string> initial;
  std::vector<std::string> inserted;
};

class InsertMatchesBuild : public EstimateTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertMatchesBuild, RowByRow) {
  const InsertCase& c = GetParam();
  UseStructure(c.structure);
  // Each position gets price 2 and quantity 3, so every row is expected to total 6,00.
  for (const auto& code : c.initial) Put(code, 2, {"=3"});
  TTreeRows rows;
  ASSERT_TRUE(BuildPositionList(rows, 0, source_));
  for (const auto& code : c.inserted) {
    Put(code, 2, {"=3"});
    // A base row of the same code becomes the position row.
    const bool baseRow = FindNodeByCode(code, rows) != nullptr;
    const TInsertedPosition inserted = InsertPositionNode(code, 0, rows, source_);
    ASSERT_NE(inserted.node, nullptr) << code;
    EXPECT_EQ(inserted.created, !baseRow) << code;
    EXPECT_EQ(inserted.node->Value(kColTotal), "6,00");
  }
  TTreeRows rebuilt;
  ASSERT_TRUE(BuildPositionList(rebuilt, 0, source_));
  EXPECT_EQ(Shape(rows), Shape(rebuilt));
}

// The first case inserts 04b before 04a and then the base code 04 itself. It also adds a new top
// heading after the others (03) and one before them (01.01).
INSTANTIATE_TEST_SUITE_P(
    Structures, InsertMatchesBuild,
    ::testing::Values(InsertCase{"4M0SN2SN2SN2SN2",
                                 {"01.02.03.01", "01.02.03.03", "02.01.01.01"},
                                 {"01.02.03.02", "01.02.03.04b", "01.02.03.04a", "01.02.03.04",
                                  "03.01.01.01", "01.01.01.01"}},
                      // No zero fill: "2" is stored " 2" before "10", but displays after it.
                      InsertCase{"4  SN3SN2SN2SN2",
                                 {"2.1.1.1", "10.1.1.1"},
                                 {"10.1.1.2", "2.1.1.2", "10.2.1.1", "9.1.1.1"}}));

TEST_F(EstimateTest, InsertingAnExistingCodeUpdatesOnlyThatRow) {
  Put("01.02.03.01", 2, {"=1"});
  Put("01.02.03.03", 2, {"=1"});
  TTreeRows rows;
  ASSERT_TRUE(BuildPositionList(rows, 0, source_));
  const size_t before = rows.NodeCount();
  Put("01.02.03.03", 4, {"=2.5"});
  // The code is already listed, so only its values change. The node count stays, the total becomes
  // 4 * 2.5 = 10, and the neighbouring row keeps its 2,00.
  const TInsertedPosition updated = InsertPositionNode("01.02.03.03", 0, rows, source_);
  ASSERT_NE(updated.node, nullptr);
  EXPECT_FALSE(updated.created);
  EXPECT_EQ(rows.NodeCount(), before);
  EXPECT_EQ(updated.node->Value(kColTotal), "10,00");
  EXPECT_EQ(FindNodeByCode("01.02.03.01", rows)->Value(kColTotal), "2,00");
}

TEST_F(EstimateTest, RemovingPositionsTakesEmptyHeadingsAndUnusedBaseRows) {
  Put("01.02.03.04a", 1, {"=1"});
  Put("01.02.03.04b", 1, {"=1"});
  Put("02.01.01.01", 1, {"=1"});
  TTreeRows rows;
  ASSERT_TRUE(BuildPositionList(rows, 0, source_));

  ASSERT_TRUE(RemovePositionNode("01.02.03.04a", rows));
  EXPECT_NE(FindNodeByCode("01.02.03.04", rows), nullptr) << "base row kept for 04b";
  // The second removal leaves the base row unused, so it goes. Each heading left without children
  // goes too, until the list is empty.
  ASSERT_TRUE(RemovePositionNode("01.02.03.04b", rows));
  ASSERT_TRUE(RemovePositionNode("02.01.01.01", rows));
  EXPECT_TRUE(rows.IsEmpty()) << ::testing::PrintToString(Shape(rows));
  // Removing a code no longer listed fails.
  EXPECT_FALSE(RemovePositionNode("02.01.01.01", rows));
}

TEST_F(EstimateTest, InvalidLabelFilterLeavesTheListAsItWas) {
  Put("01.02.03.01", 1, {"!AB", "=1"});
  TTreeRows rows;
  ASSERT_TRUE(BuildPositionList(rows, 0, source_));
  const Rows before = Shape(rows);
  // "AB;CD" is rejected. The tree keeps its previous rows, and the filter error is the last logged
  // message.
  EXPECT_FALSE(BuildPositionList(rows, 0, source_, "AB;CD"));
  EXPECT_EQ(Shape(rows), before);
  ASSERT_FALSE(ui_.Log().empty());
  EXPECT_EQ(ui_.Log().back().text, UiText(LabelFilterErrorMessage()));
}

TEST_F(EstimateTest, FaultyMeasurementLinesNeitherHideAPositionNorStopTheSum) {
  Put("01.01.01.01", 10, {"=2*(3", "=4", "=[01.01.01.99]"});
  Put("01.01.01.02", 1, {"=5"});
  TTreeRows rows;
  ASSERT_TRUE(BuildPositionList(rows, 0, source_));
  const TTreeNode* faulty = FindNodeByCode("01.01.01.01", rows);
  ASSERT_NE(faulty, nullptr);
  EXPECT_EQ(faulty->Value(kColQuantity), "4,00");
  EXPECT_EQ(FooterTotal(rows), "45,00");
}

TEST_F(EstimateTest, FooterAddsTheTotalsAsShown) {
  // 1,15 x 1,5 = 1,725 shows as 1,73; three of them show 5,19, not 5,18.
  for (const char* code : {"01.01.01.01", "01.01.01.02", "01.01.01.03"}) Put(code, 1.15, {"=1.5"});
  TTreeRows rows;
  ASSERT_TRUE(BuildPositionList(rows, 0, source_));
  EXPECT_EQ(FooterTotal(rows), "5,19");
  // The weighted sum uses the quantity as shown, 1.73, not 1.725.
  EXPECT_DOUBLE_EQ(SumPriceWeighted(rows, kColPrice), 3 * 1.15 * 1.73);
}

TEST_F(EstimateTest, SafetyPositionsAreAnnotated) {
  Text("01.01.01.01", "Gerüst");
  Put("01.01.01.01", 5, {"=1"});
  massen_.SafetyAdd("01010101", 5);
  TTreeRows rows;
  ASSERT_TRUE(BuildPositionList(rows, 0, source_));
  // The position's text gets the line "SIC 1" and a "\r\n" in front of the catalogue text.
  EXPECT_EQ(FindNodeByCode("01.01.01.01", rows)->Value(kColText), "SIC 1\r\nGerüst");
}

TEST_F(EstimateTest, CatalogueShowsMissingHeadingsInTheTextLanguage) {
  Text("01.02.03.04", "Beton", "Calcestruzzo", "m3", 100);
  for (const Language language : {Language::German, Language::Italian}) {
    Languages().textLanguage = language;
    TTreeRows rows;
    BuildCatalogueTree(rows, store::TextKind::kStandard, source_);
    EXPECT_EQ(Shape(rows),
              (Rows{"0 N 01.00.00.00", "1 N 01.02.00.00", "2 N 01.02.03.00", "3 P 01.02.03.04"}));
    const std::string missing =
        language == Language::German ? "--- NICHT VORHANDEN ---" : "--- NON DISPONIBILE ---";
    EXPECT_EQ(rows.First()->Value(kColText), missing);
    EXPECT_EQ(rows.Last()->Value(kColQuantity), "100,00");
  }
}

TEST_F(EstimateTest, LazyCatalogueLoadsABranchAsTheFullTreeShowsIt) {
  Text("01", "Erdarbeiten");
  Text("01.01.01.01", "Aushub");
  Text("01.01.01.02", "Fels");
  Text("02.01", "Beton");
  Text("02.01.01.01", "Fundament");
  TTreeRows full, lazy;
  BuildCatalogueTree(full, store::TextKind::kStandard, source_);
  BuildLazyCatalogueTree(lazy, store::TextKind::kStandard, source_);
  // At first only the top level is loaded. "01" has a text and is T, while "02" has none of its
  // own and is N, although "02.01" has one.
  EXPECT_EQ(Shape(lazy), (Rows{"0 T 01.00.00.00", "0 N 02.00.00.00"}));
  // Loading each top branch must give exactly the rows and order of the full build.
  for (int i = 0; i < lazy.TopCount(); ++i) lazy.LoadBranch(lazy.Top(i));
  EXPECT_EQ(Shape(lazy), Shape(full));
}

}  // namespace
}  // namespace valmor::estimate
