/*
 * Tests for giving a position a new code and for copying it under one. The fixture writes
 * catalogue texts for two codes and two positions in variant 0, then builds the list once into
 * rows_. Every test passes rows_ to the recoding calls, which update those rows as well as the
 * stored positions. NewPositionCodeProblem is checked through its German message, where an empty
 * message means the code is accepted.
 */
#include "estimate/position_recoding.h"

#include "estimate/position_list.h"
#include "estimate_fixture.h"

namespace valmor::estimate {
namespace {

class RecodingTest : public EstimateTest {
 protected:
  void SetUp() override {
    EstimateTest::SetUp();
    Text("01.02.03.04", "Aushub", "Scavo", "m3", 5);
    Text("01.02.03.05", "Aushub von Hand", "Scavo a mano", "m3", 12.5);
    Put("01.02.03.04", 7.25, {"=2*3", "Keller", "?4"});
    Put("01.02.04.01", 1, {"=1"});
    ASSERT_TRUE(BuildPositionList(rows_, 0, source_));
  }
  TTreeRows rows_;
};

TEST_F(RecodingTest, CodeChecksOfTheDialog) {
  struct Case {
    const char* code;
    const char* message;
  } cases[] = {
      {"01.02.03.05", ""},
      {"01.02.03.04", "Kode schon vorhanden"},
      {"1x.zz", "Kode ist nicht korrekt"},
      {"", "Kode ist nicht korrekt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NewPositionCodeProblem(c.code, 0, source_).german, c.message) << c.code;
  }
  // The existing position only counts in the variant asked about.
  EXPECT_EQ(NewPositionCodeProblem("01.02.03.04", 1, source_).german, "");
  // With the fourth argument false, a code that variant 0 already holds is not reported.
  EXPECT_EQ(NewPositionCodeProblem("01.02.03.04", 0, source_, false).german, "");
}

TEST_F(RecodingTest, ChangingACodeKeepsLinesPriceAndRecord) {
  TTreeNode* row = ChangePositionCode("01.02.03.04", "01.02.03.05", 0, source_, rows_);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Value(kColCode), "01.02.03.05");
  // Exists is given the storage form without dots, while Read takes the dotted form.
  EXPECT_FALSE(massen_.Exists("01020304", 0));
  const auto moved = massen_.Read("01.02.03.05", 0, 0, store::MassenRead::kAllLines);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->lines, (std::vector<std::string>{"=2*3", "Keller", "?4"}));
  EXPECT_DOUBLE_EQ(moved->price, 7.25);
  // Quantity 6 comes from "=2*3" alone; the "Keller" and "?4" lines add nothing to it.
  EXPECT_DOUBLE_EQ(moved->quantity, 6);
  EXPECT_EQ(FindNodeByCode("01.02.03.04", rows_), nullptr);
  // The same record: no second record appears for the position.
  EXPECT_EQ(massen_.NextCode(massen_.FirstCode(0), 0), "01020401");
}

TEST_F(RecodingTest, RefusedCodesChangeNothing) {
  for (const char* code : {"01.02.04.01", "bad"}) {
    // A code already held by another position and a malformed code both give nullptr, for a change
    // and for a copy alike.
    EXPECT_EQ(ChangePositionCode("01.02.03.04", code, 0, source_, rows_), nullptr) << code;
    EXPECT_EQ(CopyPositionWithCode("01.02.03.04", code, 0, true, source_, rows_), nullptr) << code;
  }
  EXPECT_TRUE(massen_.Exists("01020304", 0));
  // A source code with no position also gives nullptr, and nothing is created under the target
  // code.
  EXPECT_EQ(ChangePositionCode("01.02.03.09", "01.02.03.08", 0, source_, rows_), nullptr);
  EXPECT_FALSE(massen_.Exists("01020308", 0));
}

TEST_F(RecodingTest, CopyTakesTheLinesAndTheNewCodesCataloguePrice) {
  TTreeNode* row = CopyPositionWithCode("01.02.03.04", "01.02.03.05", 0, true, source_, rows_);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Value(kColCode), "01.02.03.05");
  // 75,00 is the quantity 6 times 12.5, the catalogue price of the new code; the copy does not
  // keep the source's price 7.25.
  EXPECT_EQ(row->Value(kColTotal), "75,00");
  const auto copy = massen_.Read("01.02.03.05", 0);
  ASSERT_TRUE(copy);
  EXPECT_DOUBLE_EQ(copy->price, 12.5);
  EXPECT_EQ(copy->archiveKind, store::TextKind::kStandard);
  // The original stays as it was.
  EXPECT_DOUBLE_EQ(massen_.Read("01.02.03.04", 0)->price, 7.25);
  // A code no archive holds gets price 0.
  ASSERT_NE(CopyPositionWithCode("01.02.03.04", "01.02.03.07", 0, true, source_, rows_), nullptr);
  EXPECT_DOUBLE_EQ(massen_.Read("01.02.03.07", 0)->price, 0);
}

}  // namespace
}  // namespace valmor::estimate
