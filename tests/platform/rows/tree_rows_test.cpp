/*
 * Tests the tree of rows that holds an outline of codes: depth-first walks both ways, searches by
 * shown and hidden text, sorted insertion, removal, observer notices, lazy branches and rows
 * filled on demand from a source. Build turns an indented outline into rows, so each test writes
 * its tree as text. The observer hears single inserts, removals and cell changes one by one, while
 * bulk updates and sorts reach it as one reset. Rows filled on demand stay empty until something
 * other than their kind is read or changed, and then ask their source once.
 */
#include "platform/rows/tree_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rows/tree_sums.h"

namespace valmor {
namespace {

// Builds rows from an outline: one row per line, two blanks of indentation
// per level, "<kind> <column 0> [<column 5>]".
void Build(TTreeRows& rows, const std::string& outline) {
  std::vector<TTreeNode*> parents;
  std::istringstream lines(outline);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t indent = line.find_first_not_of(' ');
    // Blank lines are skipped, so kind below is never empty.
    if (indent == std::string::npos) continue;
    const size_t level = indent / 2;
    parents.resize(level);
    std::istringstream fields(line.substr(indent));
    std::string kind, code, total;
    // Missing fields stay empty, so rows without a total get an empty column 5.
    fields >> kind >> code >> total;
    TTreeNode* node = rows.Add(level == 0 ? nullptr : parents.back());
    node->SetKind(kind[0]);
    node->SetValue(0, code);
    node->SetValue(5, total);
    // The hidden key is "key" plus the code, so a hidden match can be told apart from a shown one.
    node->SetHidden(0, "key" + code);
    parents.push_back(node);
  }
}

// Ten rows: two chapters, T headings, P positions, an M row without a total and an S row; totals
// use decimal commas, so "1.000,50" counts as 1000.50 in the sums below.
const char* const kEstimate =
    "T 01\n"
    "  T 01.02\n"
    "    T 01.02.03\n"
    "      P 01.02.03.01 1.000,50\n"
    "      M 01.02.03.04\n"
    "      P 01.02.03.04a 10,25\n"
    "    T 01.02.04\n"
    "      P 01.02.04.01 0,01\n"
    "T 02\n"
    "  S 02.01 99,00\n";

// Collects column 0 of every row in the order ForEach walks them.
std::vector<std::string> Codes(const TTreeRows& rows) {
  std::vector<std::string> codes;
  rows.ForEach([&](TTreeNode& node) { codes.push_back(node.Value(0)); });
  return codes;
}

TEST(TreeRows, WalksDepthFirstBothWays) {
  TTreeRows rows;
  Build(rows, kEstimate);
  const std::vector<std::string> expected = {
      "01",           "01.02",    "01.02.03",    "01.02.03.01", "01.02.03.04",
      "01.02.03.04a", "01.02.04", "01.02.04.01", "02",          "02.01"};
  EXPECT_EQ(Codes(rows), expected);
  // NodeCount counts rows at every level, not only top rows.
  EXPECT_EQ(rows.NodeCount(), expected.size());

  std::vector<std::string> backwards;
  for (TTreeNode* node = rows.Last(); node != nullptr; node = rows.Prev(node)) {
    backwards.push_back(node->Value(0));
  }
  EXPECT_EQ(backwards, std::vector<std::string>(expected.rbegin(), expected.rend()));

  const TTreeNode* position = rows.FindByValue(0, "01.02.04.01");
  ASSERT_NE(position, nullptr);
  // Levels count from 0 at the top, so a position under chapter, subchapter and heading is level
  // 3.
  EXPECT_EQ(position->Level(), 3);
  EXPECT_TRUE(position->IsBelow(rows.Top(0)));
  EXPECT_FALSE(position->IsBelow(rows.Top(1)));
  // The hidden key finds the row, while its shown code alone finds nothing in the hidden column.
  EXPECT_EQ(rows.FindByHidden(0, "key02.01"), rows.Top(1)->Child(0));
  EXPECT_EQ(rows.FindByHidden(0, "02.01"), nullptr) << "hidden and shown texts are apart";
}

TEST(TreeRows, FindOrInsertKeepsSiblingsInCodeOrder) {
  struct Case {
    const char* key;
    TFindOrInsert how;
    int index;
  };
  // The heading holds .01 and .03: .02 is inserted between them at 1, .00 before both at 0, .09
  // appended at 2, and the existing .01 is found rather than added twice.
  const Case cases[] = {
      {"01.02.03.02", TFindOrInsert::InsertedBefore, 1},
      {"01.02.03.01", TFindOrInsert::Existing, 0},
      {"01.02.03.00", TFindOrInsert::InsertedBefore, 0},
      {"01.02.03.09", TFindOrInsert::Appended, 2},
  };
  for (const Case& c : cases) {
    TTreeRows rows;
    Build(rows, "T 01.02.03\n  P 01.02.03.01\n  P 01.02.03.03\n");
    TTreeNode* heading = rows.Top(0);
    const TFoundRow found = rows.FindOrInsertChild(heading, 0, c.key);
    EXPECT_EQ(found.how, c.how) << c.key;
    EXPECT_EQ(found.node->Index(), c.index) << c.key;
    EXPECT_EQ(found.node->Value(0), c.key);
    // After each insert every child's Index must equal its place and the codes must rise.
    for (int i = 0; i < heading->Count(); ++i) {
      EXPECT_EQ(heading->Child(i)->Index(), i) << c.key;
      if (i > 0) {
        EXPECT_LT(heading->Child(i - 1)->Value(0), heading->Child(i)->Value(0));
      }
    }
  }
}

TEST(TreeRows, RemovingABranchKeepsPositionsAndCount) {
  TTreeRows rows;
  Build(rows, kEstimate);
  TTreeNode* subChapter = rows.FindByValue(0, "01.02.03");
  TTreeNode* next = subChapter->NextSibling();
  // Removing 01.02.03 takes its three rows with it, so ten rows become six and its next sibling
  // moves to index 0.
  rows.Remove(subChapter);
  EXPECT_EQ(next->Index(), 0);
  EXPECT_EQ(rows.NodeCount(), 6u);
  // Removing the children of chapter 02 drops 02.01, leaving five rows.
  rows.RemoveChildren(rows.Top(1));
  EXPECT_EQ(rows.NodeCount(), 5u);
  rows.Clear();
  EXPECT_TRUE(rows.IsEmpty());
  EXPECT_EQ(rows.NodeCount(), 0u);
  EXPECT_EQ(rows.First(), nullptr);
}

// Records what the model would be told.
struct Recorder : TTreeRowsObserver {
  // Each notice is logged as text naming the parent's code, or "top" for top rows; the follow-up
  // calls after inserts and removals are not logged.
  std::vector<std::string> log;
  static std::string Name(const TTreeNode* parent) {
    return parent != nullptr ? parent->Value(0) : "top";
  }
  void RowsAboutToBeInserted(TTreeNode* parent, int first, int last) override {
    log.push_back("insert " + Name(parent) + " " + std::to_string(first) + "-" +
                  std::to_string(last));
  }
  void RowsInserted() override {}
  void RowsAboutToBeRemoved(TTreeNode* parent, int first, int last) override {
    log.push_back("remove " + Name(parent) + " " + std::to_string(first) + "-" +
                  std::to_string(last));
  }
  void RowsRemoved() override {}
  void NodeChanged(TTreeNode* node, int column) override {
    log.push_back("change " + node->Value(0) + " " + std::to_string(column));
  }
  void ResetStarting() override { log.push_back("reset"); }
  void ResetDone() override { log.push_back("done"); }
};

TEST(TreeRows, TellsItsObserverOfEachChangeAndOfBulkUpdatesOnce) {
  TTreeRows rows;
  Build(rows, "T 01\n  P 01.01\n");
  Recorder recorder;
  rows.SetObserver(&recorder);

  TTreeNode* added = rows.Add(rows.Top(0));
  added->SetValue(0, "01.02");
  added->SetValue(0, "01.02");  // unchanged: no notice
  added->SetColors(1, {Rgb(0, 0, 255), Rgb(255, 255, 0), kNoColor});
  rows.Remove(rows.Top(0)->Child(0));
  rows.RemoveChildren(nullptr);
  {
    TTreeRowsUpdate outer(rows);
    TTreeRowsUpdate inner(rows);
    Build(rows, kEstimate);
    rows.Remove(rows.Top(1));
  }
  // The add is heard as an insert at 1, the repeated equal value not at all, SetColors as a change
  // of column 1, and removing all top rows as one range 0-0 for the single chapter; the two nested
  // updates give one reset and one done although ten rows are built and one branch removed inside
  // them.
  const std::vector<std::string> expected = {"insert 01 1-1", "change 01.02 0", "change 01.02 1",
                                             "remove 01 0-0", "remove top 0-0", "reset",
                                             "done"};
  EXPECT_EQ(recorder.log, expected);
  // The tree was empty before the update; ten rows were built and chapter 02 with its one child
  // removed, leaving eight.
  EXPECT_EQ(rows.NodeCount(), 8u);
}

TEST(TreeRows, SortsChildrenStablyAndTellsTheObserverOnce) {
  TTreeRows rows;
  // Top rows in build order: 3, 1 with total b, 2 with children 2.2 and 2.1, and 1 with total c.
  Build(rows, "P 3 a\nP 1 b\nT 2 a\n  P 2.2\n  P 2.1\nP 1 c\n");
  Recorder recorder;
  rows.SetObserver(&recorder);
  rows.SortChildren(nullptr,
                    [](const TTreeNode& a, const TTreeNode& b) { return a.Value(0) < b.Value(0); });
  // Equal codes keep their order; branches move with their rows untouched.
  EXPECT_EQ(Codes(rows), (std::vector<std::string>{"1", "1", "2", "2.2", "2.1", "3"}));
  // The two rows coded 1 keep their build order, so the second top row is the one with total c.
  EXPECT_EQ(rows.Top(1)->Value(5), "c");
  EXPECT_EQ(rows.Top(2)->Index(), 2);
  EXPECT_EQ(rows.Next(rows.Top(1)), rows.Top(2)) << "walks follow the new order";
  // The whole sort reaches the observer as one reset.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"reset", "done"}));
}

TEST(TreeRows, LoadsALazyBranchOnceWhenAsked) {
  TTreeRows rows;
  Build(rows, "T 01\n  T 01.01\n");
  int loads = 0;
  // The loader finds the branch no longer lazy, so a second LoadBranch must not call it again.
  rows.SetBranchLoader([&](TTreeRows& owner, TTreeNode& branch) {
    ++loads;
    EXPECT_FALSE(branch.IsLazy());
    owner.Add(&branch)->SetValue(0, branch.Value(0) + ".01");
  });
  TTreeNode* chapter = rows.Top(0);
  rows.MakeLazy(chapter);
  EXPECT_TRUE(chapter->IsLazy());
  EXPECT_EQ(chapter->Count(), 0) << "making a branch lazy drops what it held";
  // Loading twice must call the loader once.
  rows.LoadBranch(chapter);
  rows.LoadBranch(chapter);
  EXPECT_EQ(loads, 1);
  ASSERT_EQ(chapter->Count(), 1);
  EXPECT_EQ(chapter->Child(0)->Value(0), "01.01");
  // The chapter plus its one loaded child; the row dropped by MakeLazy is not counted.
  EXPECT_EQ(rows.NodeCount(), 2u);
}

// Rows hold their first columns inside themselves and the rest apart; the
// vectors of Values()/HiddenValues() are copies that must follow each change.
TEST(TreeRows, CellsReadBackAcrossEveryColumnAndTheirVectorsFollowChanges) {
  TTreeRows rows;
  TTreeNode* row = rows.Add();
  row->SetValue(2, "Mauerwerk aus Vollziegeln, zweite Zeile des Langtextes");
  // The test keeps these references and compares them again after later changes, so the vectors
  // they refer to must be kept up to date.
  const std::vector<std::string>& values = row->Values();
  const std::vector<std::string>& hidden = row->HiddenValues();
  // Values reaches up to the highest column set, here column 2, giving three entries.
  EXPECT_EQ(values, (std::vector<std::string>{
                        "", "", "Mauerwerk aus Vollziegeln, zweite Zeile des Langtextes"}));
  EXPECT_TRUE(hidden.empty());

  row->SetValue(15, "far");
  // SetValues replaces columns 0 and 1 and leaves columns 2 and 15 as they were.
  row->SetValues({"01.02", "Text"});
  row->SetHidden(8, "beyond");
  row->SetHidden(0, "0102");
  // Sixteen values because column 15 is the highest set, nine hidden texts because of column 8.
  std::vector<std::string> expectedValues(16);
  expectedValues[0] = "01.02";
  expectedValues[1] = "Text";
  expectedValues[2] = "Mauerwerk aus Vollziegeln, zweite Zeile des Langtextes";
  expectedValues[15] = "far";
  std::vector<std::string> expectedHidden(9);
  expectedHidden[0] = "0102";
  expectedHidden[8] = "beyond";
  EXPECT_EQ(values, expectedValues);
  EXPECT_EQ(hidden, expectedHidden);
  // Column -1 and columns past the end read as empty strings.
  for (int column = -1; column <= 17; ++column) {
    const size_t at = static_cast<size_t>(column);
    EXPECT_EQ(row->Value(column),
              column >= 0 && at < expectedValues.size() ? expectedValues[at] : "")
        << column;
    EXPECT_EQ(row->Hidden(column),
              column >= 0 && at < expectedHidden.size() ? expectedHidden[at] : "")
        << column;
  }
}

// Removed rows give their room to the next rows added: those start empty,
// and whatever else still stands keeps its texts and children.
TEST(TreeRows, RowsAddedAfterRemovalStartEmpty) {
  enum class Drop { Row, Children, Clear };
  for (const Drop drop : {Drop::Row, Drop::Children, Drop::Clear}) {
    TTreeRows rows;
    Build(rows, kEstimate);
    // Every row gets a far column, a hidden text and a colour, and its Values copy is built, so
    // dropped rows leave each kind of data behind.
    for (TTreeNode* node = rows.First(); node != nullptr; node = rows.Next(node)) {
      node->SetValue(14, "column fourteen of " + node->Value(0));
      node->SetHidden(7, "hidden seven");
      node->SetColors(1, {Rgb(1, 2, 3), kNoColor, kNoColor});
      (void)node->Values();
    }
    TTreeNode* heading = rows.FindByValue(0, "01.02.03");
    TTreeNode* parent = nullptr;
    // Row drops 01.02.03 with its three positions, Children drops only the positions, and Clear
    // drops everything; the new rows are then added where the dropped ones stood, at the top for
    // Clear.
    switch (drop) {
      case Drop::Row:
        parent = heading->Parent();
        rows.Remove(heading);
        break;
      case Drop::Children:
        parent = heading;
        rows.RemoveChildren(heading);
        break;
      case Drop::Clear:
        rows.Clear();
        break;
    }
    const size_t before = rows.NodeCount();
    for (int i = 0; i < 4; ++i) {
      TTreeNode* added = rows.Add(parent);
      // None of the data of dropped rows may show in a new row.
      EXPECT_TRUE(added->Values().empty());
      EXPECT_TRUE(added->HiddenValues().empty());
      EXPECT_EQ(added->Value(0), "");
      EXPECT_EQ(added->Value(14), "");
      EXPECT_EQ(added->Hidden(7), "");
      EXPECT_EQ(added->Colors(1), TCellColors{});
      EXPECT_EQ(added->Kind(), 0);
      EXPECT_FALSE(added->HasChildren());
      EXPECT_FALSE(added->IsLazy());
      EXPECT_EQ(added->Parent(), parent);
      added->SetValue(0, "new" + std::to_string(i));
    }
    EXPECT_EQ(rows.NodeCount(), before + 4);
    if (drop == Drop::Clear) {
      EXPECT_EQ(Codes(rows), (std::vector<std::string>{"new0", "new1", "new2", "new3"}));
      Build(rows, kEstimate);
      // Four new rows plus the ten built again make fourteen.
      EXPECT_EQ(rows.NodeCount(), 14u);
      continue;
    }
    const TTreeNode* kept = rows.FindByValue(0, "01.02.04.01");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Value(14), "column fourteen of 01.02.04.01");
    EXPECT_EQ(kept->Hidden(7), "hidden seven");
    // The kept row still holds fifteen values, up to column 14.
    EXPECT_EQ(kept->Values().size(), 15u);
    EXPECT_EQ(rows.FindByValue(0, "01.02.03.01"), nullptr);
  }
}

// A source that writes "<name> <key>" into columns 0 and 13, the key as
// hidden text 7 and a colour, counting the rows it fills.
struct CountingSource : TRowSource {
  std::string name;
  // Mutable because Fill is const; records each key in the order rows were filled.
  mutable std::vector<std::size_t> filled;
  explicit CountingSource(std::string n) : name(std::move(n)) {}
  void Fill(std::size_t key, TTreeNode& row) const override {
    filled.push_back(key);
    const std::string text = name + " " + std::to_string(key);
    // Passes kind 'X', yet the tests expect the kind given to FillOnDemand to remain.
    row.FillNew({{0, text}, {13, text}}, {{7, std::to_string(key)}}, 'X');
    row.SetColors(1, {Rgb(0, 0, 255), kNoColor, kNoColor});
  }
};

// Rows filled on demand read back as if filled at once; the source writes a
// row once, on the first read or change of anything but its kind, and the
// observer hears only of the fill and of real changes afterwards.
TEST(TreeRows, RowsFilledOnDemandReadBackAsFilledAtOnce) {
  using Touch = std::function<void(TTreeNode&)>;
  // Each touch runs twice and only the first may fill the row; an equal text and a hidden text set
  // go unheard, while a new text in column 2 is heard as a change.
  const struct {
    const char* what;
    Touch touch;
    std::vector<std::string> heard;
  } cases[] = {
      {"value", [](TTreeNode& n) { EXPECT_EQ(n.Value(0), "first 1"); }, {}},
      {"far value", [](TTreeNode& n) { EXPECT_EQ(n.Value(13), "first 1"); }, {}},
      {"hidden", [](TTreeNode& n) { EXPECT_EQ(n.Hidden(7), "1"); }, {}},
      {"colours", [](TTreeNode& n) { EXPECT_EQ(n.Colors(1).text, Rgb(0, 0, 255)); }, {}},
      {"copies", [](TTreeNode& n) { EXPECT_EQ(n.Values().size(), 14u); }, {}},
      {"same text set", [](TTreeNode& n) { n.SetValue(0, "first 1"); }, {}},
      {"new text set", [](TTreeNode& n) { n.SetValue(2, "typed"); }, {"change first 1 2"}},
      {"hidden set", [](TTreeNode& n) { n.SetHidden(7, "seven"); }, {}},
  };
  for (const auto& c : cases) {
    TTreeRows rows;
    auto source = std::make_shared<CountingSource>("first");
    rows.SetRowSource(source);
    // Three rows wait with keys 0 to 2; only row 1 is touched, so key 1 must be the only fill.
    for (std::size_t key = 0; key < 3; ++key) rows.Add()->FillOnDemand(key, 'P');
    Recorder recorder;
    rows.SetObserver(&recorder);
    TTreeNode& row = *rows.Top(1);
    EXPECT_EQ(row.Kind(), 'P') << c.what;
    // Reading the kind above must not fill the row.
    EXPECT_TRUE(source->filled.empty()) << c.what << ": nothing read yet";
    c.touch(row);
    c.touch(row);
    EXPECT_EQ(source->filled, std::vector<std::size_t>{1}) << c.what;
    EXPECT_EQ(row.Kind(), 'P') << c.what << ": the kind stays as filled";
    EXPECT_EQ(row.Value(0), "first 1") << c.what;
    // Column 1 is not filled by the source and stays empty.
    EXPECT_EQ(row.Value(1), "") << c.what;
    EXPECT_EQ(recorder.log, c.heard) << c.what;
  }
}

TEST(TreeRows, ARowSourceReplacedFillsItsWaitingRowsFirst) {
  TTreeRows rows;
  auto first = std::make_shared<CountingSource>("first");
  auto second = std::make_shared<CountingSource>("second");
  rows.SetRowSource(first);
  rows.Add()->FillOnDemand(0, 'P');
  rows.Add()->FillOnDemand(1, 'P');
  // Reading row 0 fills it from the first source.
  EXPECT_EQ(rows.Top(0)->Value(0), "first 0");
  rows.SetRowSource(second);
  // Replacing the source first fills every row still waiting from the old one, so row 1 is filled
  // too.
  EXPECT_EQ(first->filled, (std::vector<std::size_t>{0, 1}));
  rows.Add()->FillOnDemand(5, 'P');
  EXPECT_EQ(rows.FindByValue(0, "first 1"), rows.Top(1));
  // Searching the hidden column fills the new row from the second source.
  EXPECT_EQ(rows.FindByHidden(7, "5"), rows.Top(2));
  EXPECT_EQ(rows.Top(2)->Value(13), "second 5");
  // Rows made by hand beside them never ask a source.
  rows.Add()->SetValue(0, "by hand");
  EXPECT_EQ(rows.Top(3)->Value(13), "");
  // Only key 5 went to the second source; rows 0 and 1 were already filled.
  EXPECT_EQ(second->filled, std::vector<std::size_t>{5});
}

TEST(TreeSums, AddsTheShownFiguresOfTheChosenKinds) {
  TTreeRows rows;
  Build(rows, kEstimate);
  // The default counts the three P rows: 1000.50 + 10.25 + 0.01.
  EXPECT_DOUBLE_EQ(SumColumn(rows, 5), 1000.50 + 10.25 + 0.01);
  // "PS" also takes the S row's 99.
  EXPECT_DOUBLE_EQ(SumColumn(rows, 5, "PS"), 1000.50 + 10.25 + 0.01 + 99.0);
  // T rows have no totals, so choosing only them sums to zero.
  EXPECT_DOUBLE_EQ(SumColumn(rows, 5, "T"), 0.0);
  EXPECT_DOUBLE_EQ(SumColumn(rows, 7), 0.0) << "a column without values sums to 0";
}

}  // namespace
}  // namespace valmor
