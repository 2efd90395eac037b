/*
 * Tests TMassenDB, the store of quantity positions keyed by code and variant. Write evaluates
 * formula lines and stores their values, and Read recomputes the quantity under the label filter
 * set for the table. The code walk (FirstCode, NextCode), the list walk (ReadNextListed) and the
 * variant walk (WalkStart, WalkNext, ReadWalked) must agree with Read. Other tests cover the old
 * layout, references and cycles, the sentinel that holds the highest variant, the repair of
 * duplicate records, safety surcharges and price marks against a text archive. MakeProject creates
 * and opens the massen table in slot 0 of each test's own project folder.
 */
#include "store/massen_db.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "platform/dbase/table.h"
#include "store/backup_files.h"
#include "store/text_db.h"
#include "store_test_support.h"

namespace valmor::store {
namespace {

namespace fs = std::filesystem;

class MassenDbTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    project_ = folder_.Path() / "proj";
    fs::create_directories(project_);
  }

  void MakeProject(bool newLayout = true) {
    ASSERT_TRUE(massen_.Create(project_ / "massen", newLayout));
    ASSERT_TRUE(massen_.Open(project_, 0, true));
  }

  void Put(const std::string& code, int variant, double price, std::vector<std::string> lines) {
    TMassen position;
    position.code = code;
    position.variant = variant;
    position.price = price;
    position.lines = std::move(lines);
    // kFindOrAppend rewrites an existing position of the same code and variant, or appends a new
    // one.
    position.recordNumber = kFindOrAppend;
    ASSERT_TRUE(massen_.Write(position)) << code;
  }

  double Quantity(const std::string& code, int variant, MassenRead mode = MassenRead::kFiltered) {
    const auto position = massen_.Read(code, variant, 0, mode);
    // -1 marks a position that could not be read, apart from any real quantity.
    return position ? position->quantity : -1;
  }

  fs::path project_;
  // texts_ is declared before massen_ because massen_ is constructed with it.
  TTextDB texts_{mainDb_, interaction_};
  TMassenDB massen_{mainDb_, texts_, interaction_};
};

TEST_F(MassenDbTest, WriteStoresFormulaValuesAndReadRecomputes) {
  MakeProject();
  // Quantity 10 is 6 from "=2*3" plus 4 from "=4". The "?10" line and the text line add nothing,
  // trailing empty lines are dropped, and the dots are removed from the code. The total is 10 x
  // 2.5 = 25.
  Put("01.01.01.01", 0, 2.5, {"=2*3", "Erdgeschoss", "?10", "=4", "", ""});
  const auto position = massen_.Read("01.01.01.01", 0);
  ASSERT_TRUE(position);
  EXPECT_EQ(position->code, "01010101");
  EXPECT_DOUBLE_EQ(position->quantity, 10);
  EXPECT_EQ(position->lines, (std::vector<std::string>{"=2*3", "Erdgeschoss", "?10", "=4"}));
  EXPECT_DOUBLE_EQ(massen_.Total("01.01.01.01", 0), 25);
  EXPECT_TRUE(position->euro);

  massen_.Close(0);
  auto table = dbase::Table::Open(mainDb_.Engine(), project_ / "massen");
  ASSERT_TRUE(table && table->Top() == dbase::kSuccess);
  const std::string stored = table->MemoStr(table->Field("FORMULE"));
  // The memo holds each formula padded to 66 columns, then its value right-aligned in 8 with a
  // decimal point.
  EXPECT_EQ(stored.substr(0, 74), "=2*3" + std::string(62, ' ') + "    6.00");
  // Variant 0 is stored as "A".
  EXPECT_EQ(table->Str(table->Field("VARIANTE")), "A");
}

TEST_F(MassenDbTest, ShortTextsGoToTheColumnLongOnesToTheMemo) {
  MakeProject();
  // One line of 74 characters plus its LF is 75; a second LF makes 76.
  const std::string line74 = "Text " + std::string(69, 'x');
  Put("01.01.01.01", 0, 1, {line74});
  Put("01.01.01.02", 0, 1, {line74.substr(0, 73), "x"});
  massen_.Close(0);
  auto table = dbase::Table::Open(mainDb_.Engine(), project_ / "massen");
  ASSERT_TRUE(table && table->Top() == dbase::kSuccess);
  EXPECT_EQ(table->MemoStr(table->Field("FORMULE")), "");
  EXPECT_EQ(std::string(table->StrView(table->Field("CFORMULA")).substr(0, 75)), line74 + "\n");
  ASSERT_EQ(table->Skip(1), dbase::kSuccess);
  EXPECT_EQ(table->MemoStr(table->Field("FORMULE")).size(), 76u);
}

TEST_F(MassenDbTest, LabelFilterSelectsGroups) {
  MakeProject();
  Put("01.01.01.01", 0, 1, {"=1", "!A", "=2", "!B", "=4"});
  Put("01.01.01.02", 0, 1, {"!A", "=1", "!C", "=2"});
  struct Case {
    const char* filter;
    double first;
    double second;
  };
  // Position 01 holds 1 unlabelled, 2 under A and 4 under B; position 02 holds 1 under A and 2
  // under C. An empty filter counts everything, 7 and 3. "!A" counts group A only, 2 and 1. "-!A"
  // counts labelled groups other than A, 4 and 2. "!" counts the unlabelled lines, 1 and 0.
  // "!A;!B" gives 6 and 1, and "-!A;!B" gives 0 and 2.
  for (const Case& c : {Case{"", 7, 3}, Case{"!A", 2, 1}, Case{"-!A", 4, 2}, Case{"!", 1, 0},
                        Case{"!A;!B", 6, 1}, Case{"-!A;!B", 0, 2}}) {
    SCOPED_TRACE(c.filter);
    ASSERT_TRUE(massen_.SetLabelFilter(0, c.filter));
    EXPECT_DOUBLE_EQ(Quantity("01.01.01.01", 0), c.first);
    EXPECT_DOUBLE_EQ(Quantity("01.01.01.02", 0), c.second);
    // kAllLines ignores the filter.
    EXPECT_DOUBLE_EQ(Quantity("01.01.01.01", 0, MassenRead::kAllLines), 7);
  }
  ASSERT_TRUE(massen_.SetLabelFilter(0, "!A"));
  // kFilteredWithMarkers keeps the label line of each selected group; kFiltered drops it.
  EXPECT_EQ(massen_.Read("01.01.01.01", 0, 0, MassenRead::kFilteredWithMarkers)->lines,
            (std::vector<std::string>{"!A", "=2"}));
  EXPECT_EQ(massen_.Read("01.01.01.01", 0, 0, MassenRead::kFiltered)->lines,
            (std::vector<std::string>{"=2"}));
  // A malformed filter is refused.
  EXPECT_FALSE(massen_.SetLabelFilter(0, "!A;!!B"));
}

TEST_F(MassenDbTest, ReferencesResolveRecursivelyAndCyclesCountNothing) {
  MakeProject();
  Put("01.01.01.01", 0, 1, {"=10"});
  Put("01.01.01.02", 0, 1, {"=[01.01.01.01]*2"});
  Put("01.01.01.03", 0, 1, {"=[01.01.01.02]+1", "=5"});
  Put("01.01.01.04", 0, 1, {"=[01.01.01.05]", "=1"});
  Put("01.01.01.05", 0, 1, {"=[01.01.01.04]", "=2"});
  Put("01.01.01.06", 0, 1, {"=[01.01.01.06]", "=3"});
  Put("01.01.01.07", 0, 1, {"=[09.09.09.09]+1"});
  Put("01.01.01.01", 1, 1, {"=100"});
  // 02 reads 01 in the same variant, 10 x 2 = 20, and never the variant 1 value of 100. 03 is 20 +
  // 1 + 5 = 26.
  EXPECT_DOUBLE_EQ(Quantity("01.01.01.02", 0), 20);
  EXPECT_DOUBLE_EQ(Quantity("01.01.01.03", 0), 26);
  // 04 -> 05 -> 04 fails at the inner reference: 05 counts 2, so 04 is 3.
  EXPECT_DOUBLE_EQ(Quantity("01.01.01.04", 0), 3);
  EXPECT_DOUBLE_EQ(Quantity("01.01.01.06", 0), 3) << "self-reference adds nothing";
  EXPECT_DOUBLE_EQ(Quantity("01.01.01.07", 0), 1) << "a code without position is 0";
  // The referenced line is evaluated and its value stored when written.
  const auto position = massen_.Read("01.01.01.02", 0);
  ASSERT_TRUE(position);
  // The line keeps its reference text; only the stored value is computed.
  EXPECT_EQ(position->lines.front(), "=[01.01.01.01]*2");
}

TEST_F(MassenDbTest, OldLayoutPositions) {
  MakeProject(false);
  EXPECT_FALSE(massen_.IsNewLayout(0));
  EXPECT_FALSE(massen_.Euro(0)) << "old tables are lire";
  // Variant 3 is stored as COSA "D", and ø in the memo becomes a single stored byte.
  Put("01.01.01.01", 3, 1500, {"Rohr ø 10", "=3"});
  const auto position = massen_.Read("01010101", 3);
  ASSERT_TRUE(position);
  EXPECT_EQ(position->lines.front(), "Rohr ø 10");
  EXPECT_DOUBLE_EQ(position->quantity, 3);
  massen_.Close(0);
  auto table = dbase::Table::Open(mainDb_.Engine(), project_ / "massen");
  ASSERT_TRUE(table && table->Top() == dbase::kSuccess);
  EXPECT_EQ(table->Str(table->Field("COSA")), "D");
  EXPECT_EQ(table->Str(table->Field("DOVE")), "1");
  EXPECT_EQ(table->MemoStr(table->Field("FORMULE")).substr(0, 11), "Rohr \xED 10\n=");
}

TEST_F(MassenDbTest, UnreadableTextNeverStopsAListOrASum) {
  MakeProject();
  Put("01.01.01.01", 0, 2, {"=2*", "=1/0", "=abc", "=3"});
  Put("01.01.01.02", 0, 2, {"=1"});
  // Only "=3" counts. The incomplete, dividing-by-zero and non-numeric lines are taken as 0, and
  // walks and sums go on past them.
  EXPECT_DOUBLE_EQ(Quantity("01.01.01.01", 0), 3);
  EXPECT_EQ(massen_.NextCode("01.01.01.01", 0), "01010102");
  massen_.SafetyAdd("01.01.01.01", 5);
  massen_.SafetyAdd("01.01.01.02", 5);
  // The safety total sums quantity times price of the added positions: 3 x 2 + 1 x 2 = 8.
  EXPECT_DOUBLE_EQ(massen_.SafetyVariantTotal(0), 8);
}

TEST_F(MassenDbTest, WalkOverTwoVariantsAndTheBasePriceList) {
  MakeProject();
  Put("01.01.01.01", 0, 1, {"=1"});
  Put("01.01.01.01", 2, 1, {"=1"});
  Put("01.01.01.02", 2, 1, {"!X", "=1"});
  Put("01.01.01.03", 1, 1, {"=1"});
  Put("01.01.01.04", kBasePriceList, 1, {"=1"});
  ASSERT_TRUE(massen_.NewVariant(2));
  // Variants 0 and 2 are walked as a and b, together with the base price list. The variants of a
  // step are a bitmask: 01 is in a and b (3), 02 only in b (2), 04 in the base list (4). 03, in
  // variant 1, is not walked.
  massen_.WalkStart(kWalkVariantA | kWalkVariantB | kWalkBasePrices, 0, 2, "");
  std::vector<std::pair<std::string, int>> steps;
  while (auto step = massen_.WalkNext()) steps.emplace_back(step->code, step->variants);
  EXPECT_EQ(steps, (std::vector<std::pair<std::string, int>>{
                       {"01010101", 3}, {"01010102", 2}, {"01010104", 4}}));
  // The filter set on slot 0 also limits the walk over variant b: only 02, with its !X group,
  // remains.
  ASSERT_TRUE(massen_.SetLabelFilter(0, "!X"));
  massen_.WalkStart(kWalkVariantB, 0, 2, "");
  auto step = massen_.WalkNext();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->code, "01010102");
  EXPECT_FALSE(massen_.WalkNext());
  EXPECT_EQ(massen_.FirstCode(2), "01010102");
}

TEST_F(MassenDbTest, WalksAndNextCodeReachCodesThatBeginWithBlanks) {
  // With this key format, codes are padded with leading blanks, so "  1 2 3 4" sorts before " 12 1
  // 1 1" and "100 1 1 1". Walks and NextCode must not take a leading blank for the end.
  ASSERT_TRUE(SetKeyFormat("4  SN3SN2SN2SN2"));
  MakeProject();
  for (const char* code : {"100.1.1.1", "1.2.3.4", "12.1.1.1"}) Put(code, 0, 1, {"=1"});
  std::vector<std::string> codes;
  for (std::string code = massen_.FirstCode(0); !code.empty(); code = massen_.NextCode(code, 0)) {
    codes.push_back(code);
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"  1 2 3 4", " 12 1 1 1", "100 1 1 1"}));
  massen_.WalkStart(kWalkVariantA, 0, 0, ZeroFill(0));
  int steps = 0;
  while (massen_.WalkNext()) ++steps;
  EXPECT_EQ(steps, 3);
  massen_.SafetyAdd("1.2.3.4", 10);
  // The first safety added gets "SIC 1"; a code never added gives -1.
  EXPECT_EQ(massen_.SafetyLabel("  1 2 3 4"), "SIC 1");
  EXPECT_EQ(massen_.SafetyFind("12.1.1.1"), -1);
}

// The walk of the lists reads each position in its step; references move
// the table to other records on the way, and the walk must still list every
// position once, in order, with the quantity a read by code gives.
TEST_F(MassenDbTest, ListedWalkMatchesNextCodeAndRead) {
  MakeProject();
  Put("01.01.01.01", 0, 2, {"!A", "=10"});
  Put("01.01.01.01", 1, 2, {"=99"});
  Put("01.01.01.02", 0, 2, {"=[01.01.01.03]*2", "=2*"});
  Put("01.01.01.03", 0, 2, {"!B", "=[01.01.01.01]+1"});
  Put("01.01.01.04", 1, 2, {"=4"});
  Put("01.01.01.05", 0, 3, {"=[01.01.01.01]", "!A", "=1/0", "=5"});
  Put("01.01.02.01", 0, 1, {"Text"});
  for (const char* filter : {"", "!A", "-!A", "!B"}) {
    SCOPED_TRACE(filter);
    ASSERT_TRUE(massen_.SetLabelFilter(0, filter));
    std::vector<std::tuple<std::string, double, double>> expected, listed;
    // The expected list comes from the code walk and a read by code. The list walk must give the
    // same codes, quantities and prices, in the same order.
    for (std::string code = massen_.FirstCode(0); !code.empty(); code = massen_.NextCode(code, 0)) {
      const auto position = massen_.Read(code, 0);
      ASSERT_TRUE(position);
      expected.emplace_back(code, position->quantity, position->price);
    }
    for (auto position = massen_.ReadNextListed("", 0); position;
         position = massen_.ReadNextListed(position->code, 0)) {
      EXPECT_EQ(position->variant, 0);
      listed.emplace_back(position->code, position->quantity, position->price);
    }
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(expected.empty());
  }
  ASSERT_TRUE(massen_.SetLabelFilter(0, ""));
  // A position changed between two walks shows its new quantity.
  Put("01.01.01.01", 0, 2, {"=7"});
  auto first = massen_.ReadNextListed("", 0);
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(first->quantity, 7);
  auto third = massen_.ReadNextListed(massen_.ReadNextListed(first->code, 0)->code, 0);
  ASSERT_TRUE(third);
  EXPECT_DOUBLE_EQ(third->quantity, 8) << "the reference reads the changed position";
}

// The cost estimate reads each step of its walk from the step's record:
// the same position, quantity, price and lines as a read by code, under
// every filter and read mode, in a variant other than 0, with references
// moving the table between the steps.
TEST_F(MassenDbTest, WalkedReadGivesWhatReadGives) {
  MakeProject();
  Put("01.01.01.01", 0, 2, {"!A", "=10"});
  Put("01.01.01.01", 1, 2, {"=99", "Text"});
  Put("01.01.01.02", 0, 2, {"=[01.01.01.03]*2", "=2*"});
  Put("01.01.01.02", 1, 4, {"=[01.01.01.01]*2", "?3"});
  Put("01.01.01.03", 0, 2, {"!B", "=[01.01.01.01]+1"});
  Put("01.01.01.04", 1, 2, {"!A", "=4", "!B", "=5"});
  Put("01.01.01.05", 0, 3, {"=[01.01.01.01]", "!A", "=1/0", "=5"});
  Put("01.01.02.01", 0, 1, {"Text"});
  // The record number is compared too, so a walked read must come from the very record a read by
  // code finds.
  const auto fields = [](const TMassen& p) {
    return std::make_tuple(p.code, p.variant, p.price, p.quantity, p.lines, p.recordNumber);
  };
  for (const char* filter : {"", "!A", "-!A", "!B"}) {
    ASSERT_TRUE(massen_.SetLabelFilter(0, filter));
    for (int variant : {0, 1}) {
      for (const MassenRead mode :
           {MassenRead::kFiltered, MassenRead::kFilteredWithMarkers, MassenRead::kAllLines}) {
        SCOPED_TRACE(std::string(filter) + " variant " + std::to_string(variant) + " mode " +
                     std::to_string(static_cast<int>(mode)));
        int steps = 0;
        massen_.WalkStart(kWalkVariantA, variant, 0, "");
        while (const auto step = massen_.WalkNext()) {
          ++steps;
          const auto walked = massen_.ReadWalked(*step, 0, mode);
          // With false only the quantity is computed, and the lines stay empty.
          const auto quantityOnly = massen_.ReadWalked(*step, 0, mode, false);
          const auto read = massen_.Read(step->code, variant, 0, mode);
          ASSERT_TRUE(walked && quantityOnly && read);
          EXPECT_EQ(fields(*walked), fields(*read));
          EXPECT_DOUBLE_EQ(quantityOnly->quantity, read->quantity);
          EXPECT_TRUE(quantityOnly->lines.empty());
        }
        EXPECT_GT(steps, 0);
      }
    }
  }
  ASSERT_TRUE(massen_.SetLabelFilter(0, ""));
  // A step of a walk without variant a names no record to read.
  massen_.WalkStart(kWalkVariantB, 0, 1, "");
  const auto step = massen_.WalkNext();
  ASSERT_TRUE(step);
  EXPECT_FALSE(massen_.ReadWalked(*step));
}

// Both walks of a variant report a position held twice once, delete the
// extra record and go on.
TEST_F(MassenDbTest, DuplicatePositionIsRepairedOnce) {
  using Walk = std::function<std::vector<std::string>(TMassenDB&)>;
  const Walk byCode = [](TMassenDB& massen) {
    std::vector<std::string> codes;
    for (std::string code = massen.FirstCode(0); !code.empty(); code = massen.NextCode(code, 0)) {
      codes.push_back(code);
    }
    return codes;
  };
  const Walk listed = [](TMassenDB& massen) {
    std::vector<std::string> codes;
    for (auto position = massen.ReadNextListed("", 0); position;
         position = massen.ReadNextListed(position->code, 0)) {
      codes.push_back(position->code);
    }
    return codes;
  };
  const std::vector<std::string> expected{"01010101", "01010102", "01010103"};
  int folder = 0;
  for (const Walk& walk : {byCode, listed}) {
    massen_.Close(0);
    project_ = folder_.Path() / ("proj" + std::to_string(++folder));
    fs::create_directories(project_);
    MakeProject();
    Put("01.01.01.01", 0, 1, {"=1"});
    TMassen twice;
    twice.code = "01.01.01.02";
    twice.lines = {"=2"};
    for (int i = 0; i < 2; ++i) {
      // kAppendRecord appends even though the code exists, which makes the duplicate.
      twice.recordNumber = kAppendRecord;
      ASSERT_TRUE(massen_.Write(twice));
    }
    Put("01.01.01.03", 0, 1, {"=3"});
    // Across two walks the duplicate is reported just once, as one more error; the first walk
    // deletes the extra record, and both walks list each code once.
    const size_t errors = interaction_.Texts(ScriptedInteraction::Kind::Error).size();
    EXPECT_EQ(walk(massen_), expected);
    EXPECT_EQ(walk(massen_), expected);
    EXPECT_EQ(interaction_.Texts(ScriptedInteraction::Kind::Error).size(), errors + 1);
  }
}

TEST_F(MassenDbTest, SentinelCarriesTheHighestVariant) {
  MakeProject();
  // An empty table reports 0; each NewVariant raises the number held by the sentinel.
  EXPECT_EQ(massen_.HighestVariant(0), 0);
  Put("01.01.01.01", 0, 1, {"=1"});
  ASSERT_TRUE(massen_.NewVariant(1));
  EXPECT_EQ(massen_.HighestVariant(0), 1);
  ASSERT_TRUE(massen_.NewVariant(3));
  EXPECT_EQ(massen_.HighestVariant(0), 3);
  EXPECT_EQ(massen_.NextCode("01.01.01.01", 0), "") << "the sentinel ends walks";
  massen_.Close(0);
  // An older program's "99999999" becomes "a9999999" on opening.
  {
    auto table = dbase::Table::Open(mainDb_.Engine(), project_ / "massen");
    ASSERT_TRUE(table && table->Go(2) == dbase::kSuccess);
    table->Assign(table->Field("CODICE"), "99999999");
    table->Close();
  }
  // Removing the marker makes Open rebuild the index over the changed code.
  fs::remove(project_ / "massenn.flt");
  ASSERT_TRUE(massen_.Open(project_, 0, true));
  EXPECT_EQ(massen_.HighestVariant(0), 3);
  EXPECT_EQ(massen_.NextCode("01.01.01.01", 0), "");
}

TEST_F(MassenDbTest, DeleteOnePosition) {
  MakeProject();
  Put("01.01.01.01", 0, 1, {"=1"});
  Put("01.01.01.01", 1, 1, {"=1"});
  ASSERT_TRUE(massen_.SetLabelFilter(0, "!A"));
  ASSERT_TRUE(massen_.Delete("01.01.01.01", 0));
  EXPECT_FALSE(massen_.Exists("01.01.01.01", 0));
  EXPECT_TRUE(massen_.Exists("01.01.01.01", 1));
  // A second delete of the same position fails, as there is nothing left to remove.
  EXPECT_FALSE(massen_.Delete("01.01.01.01", 0));
  EXPECT_EQ(massen_.Filter(0).mode(), LabelFilter::Mode::kLabelList) << "kept across the rebuild";
}

TEST_F(MassenDbTest, PriceMarks) {
  fs::create_directories(folder_.Path() / "d");
  ASSERT_TRUE(texts_.Create(folder_.Path() / "d" / "std", true, TextKind::kStandard,
                            "4M0SN2SN2SN2SN2", true));
  ASSERT_FALSE(texts_.Open(folder_.Path() / "d" / "std", TextKind::kStandard).empty());
  TText text;
  text.code = "01.01.01.01";
  text.price = 10;
  ASSERT_TRUE(texts_.Write(TextKind::kStandard, text));
  MakeProject();
  Put("01.01.01.01", 0, 12, {"=1"});
  Put("01.01.01.02", 0, 5, {"=1"});
  // Price 12 against 10 gives "+", or "*" with the first flag set. With the last flag false no
  // mark is made, and variant 1, which has no position, gets none either.
  EXPECT_EQ(massen_.PriceMark("01.01.01.01", 0, true, true), "*");
  EXPECT_EQ(massen_.PriceMark("01.01.01.01", 0, false, true), "+");
  EXPECT_EQ(massen_.PriceMark("01.01.01.01", 0, false, false), "");
  EXPECT_EQ(massen_.PriceMark("01.01.01.01", 1, false, true), "");
  EXPECT_EQ(massen_.PriceMark("01.01.01.02", 0, false, true), "+") << "absent: compared with 0";
  Put("01.01.01.03", 0, -1, {"=1"});
  // A price of -1, below the archive's 0 for an absent code, gives "-".
  EXPECT_EQ(massen_.PriceMark("01.01.01.03", 0, false, true), "-");
  // A read position records the kind of the archive its code was found in.
  EXPECT_EQ(massen_.Read("01.01.01.01", 0)->archiveKind, TextKind::kStandard);
}

}  // namespace
}  // namespace valmor::store
