/*
 * Tests building the catalogue tree from the standard archive "tree": the full build, the lazy
 * build that loads branches on demand, and turning rows into missing ones. SetUp writes headings
 * and positions with gaps in the code hierarchy, so the tree must add rows for headings the
 * archive lacks. Listing flattens the loaded rows, indented by level, for comparison.
 */
#include "texts/catalogue_tree.h"

#include "catalogue_fixture.h"

namespace valmor::texts {
namespace {

class CatalogueTreeTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    MakeArchive(TextKind::kStandard, "tree");
    Put(TextKind::kStandard, "01.00.00.00", "Erdarbeiten");
    Put(TextKind::kStandard, "01.02.03.04", "Aushub", "Scavo", 12);
    Put(TextKind::kStandard, "01.02.03.05", "Abtrag", "", 13);
    Put(TextKind::kStandard, "02.01.00.00", "Maurer");
    Put(TextKind::kStandard, "02.01.01.01", "Ziegel", "", 2);
  }

  // Code, kind and text of every loaded row, depth first.
  std::vector<std::string> Listing(const TTreeRows& rows) {
    std::vector<std::string> out;
    // Indentation is one space per level; each row reads code, kind letter, text.
    rows.ForEach([&](TTreeNode& node) {
      out.push_back(std::string(node.Level(), ' ') + node.Value(kCodeColumn) + " " + node.Kind() +
                    " " + node.Value(kTextColumn));
    });
    return out;
  }
  TTreeRows rows_;
};

TEST_P(CatalogueTreeTest, WholeTreeShowsMissingHeadings) {
  BuildCatalogueTree(rows_, texts_, TextKind::kStandard);
  const std::vector<std::string> expected{
      "01.00.00.00 T Erdarbeiten",
      " 01.02.00.00 N --- NICHT VORHANDEN ---",
      "  01.02.03.00 N --- NICHT VORHANDEN ---",
      "   01.02.03.04 P Aushub",
      "   01.02.03.05 P Abtrag",
      "02.00.00.00 N --- NICHT VORHANDEN ---",
      " 02.01.00.00 T Maurer",
      "  02.01.01.00 N --- NICHT VORHANDEN ---",
      "   02.01.01.01 P Ziegel",
  };
  EXPECT_EQ(Listing(rows_), expected);
  // The code is accepted without dots, in its stored form; the price comes back as text.
  EXPECT_EQ(FindNodeByCode(rows_, "01020304")->Value(kPriceColumn), "12");
}

TEST_P(CatalogueTreeTest, LazyTreeLoadsBranchesOnDemand) {
  // With Italian as text language the placeholder row uses its Italian wording.
  Languages().textLanguage = Language::Italian;
  BuildLazyCatalogueTree(rows_, texts_, TextKind::kStandard);
  EXPECT_EQ(rows_.NodeCount(), 2u) << "top level only";
  EXPECT_TRUE(rows_.Top(0)->IsLazy());
  EXPECT_EQ(rows_.Top(1)->Value(kTextColumn), "--- NON DISPONIBILE ---");

  // Showing a saved code loads the branches on its way, without doubles.
  Put(TextKind::kStandard, "01.02.03.06", "Neu", "Nuovo", 1);
  // The entry is written after the build; showing it loads the branches on its path and adds the
  // new row.
  TTreeNode* node = ShowTextInTree(rows_, texts_, TextKind::kStandard, "01.02.03.06");
  EXPECT_EQ(node->Value(kTextColumn), "Nuovo");
  EXPECT_EQ(node->Parent()->Count(), 3);
  EXPECT_EQ(node->Parent()->Child(0)->Value(kTextColumn), "Scavo");
  EXPECT_EQ(node->Parent()->Parent()->Count(), 1);
}

TEST_P(CatalogueTreeTest, DeletedAndMovedRowsBecomeMissing) {
  BuildCatalogueTree(rows_, texts_, TextKind::kStandard);
  TTreeNode* node = FindNodeByCode(rows_, "01.02.03.04");
  // The row keeps its code but loses its kind and price.
  MarkNodeMissing(*node, NodeCode(*node));
  EXPECT_EQ(node->Kind(), kKindMissing);
  EXPECT_TRUE(node->Value(kPriceColumn).empty());
  EXPECT_EQ(NodeCode(*node), "01020304");
}

INSTANTIATE_TEST_SUITE_P(Layouts, CatalogueTreeTest, ::testing::Values(Layout::kNew, Layout::kOld),
                         LayoutName);

}  // namespace
}  // namespace valmor::texts
