// Positions that take their quantity from others through "[code]": their
// rows follow a change of the position they refer to, a write stores the
// quantity the lines give, and references go with a position given another
// code.
#include "estimate/position_editing.h"
#include "estimate/position_list.h"
#include "estimate/position_recoding.h"
#include "estimate_fixture.h"

namespace valmor::estimate {
namespace {

// 01.02.03.04 = 6; 01.02.03.05 = 2 x [04] = 12; 01.02.03.06 = [05] + 1 = 13,
// in another chapter 02.01.01.01 = [04] = 6; 01.02.04.01 stands apart.
class PositionReferencesTest : public EstimateTest {
 protected:
  void SetUp() override {
    EstimateTest::SetUp();
    Text("01.02.03.04", "Aushub", "Scavo", "m3", 5);
    Text("01.02.03.07", "Aushub von Hand", "Scavo a mano", "m3", 12.5);
    Put("01.02.03.04", 1, {"=2*3"});
    Put("01.02.03.05", 1, {"=[01.02.03.04]*2"});
    Put("01.02.03.06", 1, {"=[01.02.03.05]+1", "?[01.02.03.04]"});
    Put("02.01.01.01", 2, {"=[01020304]"});
    Put("01.02.04.01", 1, {"=1"});
    ASSERT_TRUE(BuildPositionList(rows_, 0, source_));
    ASSERT_EQ(FooterTotal(rows_), "44,00");
  }
  std::string Quantity(const std::string& code) {
    const TTreeNode* row = FindNodeByCode(code, rows_);
    return row ? row->Value(kColQuantity) : "(none)";
  }
  std::string Total(const std::string& code) {
    const TTreeNode* row = FindNodeByCode(code, rows_);
    return row ? row->Value(kColTotal) : "(none)";
  }
  TTreeRows rows_;
};

TEST_F(PositionReferencesTest, ReferringRowsAndTheFooterFollowAChange) {
  const TSaveResult saved = SaveCalculation({"01.02.03.04", 0, 1, true, {"=10"}}, source_, rows_);
  ASSERT_TRUE(saved.saved);
  EXPECT_EQ(Quantity("01.02.03.04"), "10,00");
  EXPECT_EQ(Quantity("01.02.03.05"), "20,00");
  EXPECT_EQ(Quantity("01.02.03.06"), "21,00");
  EXPECT_EQ(Quantity("02.01.01.01"), "10,00");
  EXPECT_EQ(Total("02.01.01.01"), "20,00");
  EXPECT_EQ(FooterTotal(rows_), "72,00");
  // The rows say what a new fill of the list says.
  TTreeRows fresh;
  ASSERT_TRUE(BuildPositionList(fresh, 0, source_));
  EXPECT_EQ(PositionListText(rows_), PositionListText(fresh));
}

TEST_F(PositionReferencesTest, DeletingAReferencedPositionCountsItAsZero) {
  EXPECT_EQ(DeletePositions({"01020304"}, 0, source_, rows_), 1);
  EXPECT_EQ(Quantity("01.02.03.05"), "0,00");
  EXPECT_EQ(Quantity("01.02.03.06"), "1,00");
  EXPECT_EQ(Quantity("02.01.01.01"), "0,00");
  EXPECT_EQ(FooterTotal(rows_), "2,00");
}

TEST_F(PositionReferencesTest, ReferringPositionsStoreTheirNewQuantity) {
  const auto stored = [&](const char* code) { return *massen_.StoredQuantity(code, 0); };
  // The table as another reader sees it, along the chain.
  ASSERT_TRUE(SaveCalculation({"01.02.03.04", 0, 1, true, {"=10"}}, source_, rows_).saved);
  EXPECT_DOUBLE_EQ(stored("01.02.03.05"), 20);
  EXPECT_DOUBLE_EQ(stored("01.02.03.06"), 21);
  EXPECT_DOUBLE_EQ(stored("02.01.01.01"), 10);
  EXPECT_DOUBLE_EQ(stored("01.02.04.01"), 1);
  // The memo keeps its lines as written.
  EXPECT_EQ(massen_.Read("01.02.03.05", 0, 0, store::MassenRead::kAllLines)->lines,
            (std::vector<std::string>{"=[01.02.03.04]*2"}));

  // A label filter shows part of the lines; the table holds them all, also
  // for a position whose row the list leaves out.
  Put("01.02.04.05", 1, {"=[01.02.03.04]", "!A", "=100"});
  ASSERT_TRUE(BuildPositionList(rows_, 0, source_, "!A"));
  ASSERT_TRUE(SaveCalculation({"01.02.03.04", 0, 1, true, {"!A", "=3"}}, source_, rows_).saved);
  EXPECT_DOUBLE_EQ(stored("01.02.04.05"), 103);
  EXPECT_EQ(Quantity("01.02.04.05"), "100,00");
  EXPECT_DOUBLE_EQ(stored("02.01.01.01"), 3);
  EXPECT_EQ(Quantity("02.01.01.01"), "(none)");

  // A deleted position counts 0, a copy under its code counts again, and a
  // changed code keeps the quantities.
  ASSERT_TRUE(BuildPositionList(rows_, 0, source_));
  EXPECT_EQ(DeletePositions({"01020304"}, 0, source_, rows_), 1);
  EXPECT_DOUBLE_EQ(stored("01.02.03.05"), 0);
  EXPECT_DOUBLE_EQ(stored("01.02.03.06"), 1);
  Put("01.02.04.06", 1, {"=7"});
  ASSERT_NE(CopyPositionWithCode("01.02.04.06", "01.02.03.04", 0, true, source_, rows_), nullptr);
  EXPECT_DOUBLE_EQ(stored("01.02.03.05"), 14);
  EXPECT_DOUBLE_EQ(stored("02.01.01.01"), 7);
  ASSERT_NE(ChangePositionCode("01.02.03.04", "01.02.03.07", 0, source_, rows_), nullptr);
  EXPECT_DOUBLE_EQ(stored("01.02.03.06"), 15);
}

TEST_F(PositionReferencesTest, EveryWriteStoresTheQuantityOfItsLines) {
  // A caller bringing no quantity along.
  store::TMassen position;
  position.code = "01020402";
  position.lines = {"=2*3", "?100", "=[01.02.03.04]"};
  position.recordNumber = store::kAppendRecord;
  ASSERT_TRUE(massen_.Write(position));
  EXPECT_DOUBLE_EQ(*massen_.StoredQuantity("01.02.04.02", 0), 12);
  EXPECT_DOUBLE_EQ(position.quantity, 12);
  // "Kopie mit anderem Kode".
  ASSERT_NE(CopyPositionWithCode("01.02.03.06", "01.02.03.07", 0, true, source_, rows_), nullptr);
  EXPECT_DOUBLE_EQ(*massen_.StoredQuantity("01.02.03.07", 0), 13);
  EXPECT_EQ(Quantity("01.02.03.07"), "13,00");
}

TEST_F(PositionReferencesTest, ACopyUnderACodeAlreadyReferredToIsCountedThere) {
  Put("01.02.04.03", 1, {"=[01.02.03.07]+1"});
  ASSERT_TRUE(BuildPositionList(rows_, 0, source_));
  EXPECT_EQ(Quantity("01.02.04.03"), "1,00");
  ASSERT_NE(CopyPositionWithCode("01.02.03.04", "01.02.03.07", 0, true, source_, rows_), nullptr);
  EXPECT_EQ(Quantity("01.02.04.03"), "7,00");
}

TEST_F(PositionReferencesTest, ReferencesFollowAChangedCode) {
  ASSERT_NE(ChangePositionCode("01.02.03.04", "01.02.03.07", 0, source_, rows_), nullptr);
  const auto lines = [&](const char* code) {
    return massen_.Read(code, 0, 0, store::MassenRead::kAllLines)->lines;
  };
  EXPECT_EQ(lines("01.02.03.05"), (std::vector<std::string>{"=[01.02.03.07]*2"}));
  EXPECT_EQ(lines("01.02.03.06"), (std::vector<std::string>{"=[01.02.03.05]+1", "?[01.02.03.07]"}));
  EXPECT_EQ(lines("02.01.01.01"), (std::vector<std::string>{"=[01020307]"}));
  EXPECT_EQ(Quantity("01.02.03.05"), "12,00");
  EXPECT_EQ(Quantity("02.01.01.01"), "6,00");
  EXPECT_EQ(FooterTotal(rows_), "44,00");
  EXPECT_TRUE(ui_.Texts(ScriptedInteraction::Kind::Warning).empty());
}

TEST_F(PositionReferencesTest, AReferenceThatCannotTakeTheNewCodeIsNamed) {
  Put("01.02.04.02", 1, {"=" + std::string(54, '1') + "+[01020304]"});
  ASSERT_NE(ChangePositionCode("01.02.03.04", "01.02.03.07A", 0, source_, rows_), nullptr);
  EXPECT_EQ(massen_.Read("01.02.04.02", 0, 0, store::MassenRead::kAllLines)->lines.front(),
            "=" + std::string(54, '1') + "+[01020304]");
  const auto warnings = ui_.Texts(ScriptedInteraction::Kind::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].ends_with("01.02.04.02")) << warnings[0];
  // The others were rewritten all the same.
  EXPECT_EQ(Quantity("01.02.03.05"), "12,00");
}

}  // namespace
}  // namespace valmor::estimate
