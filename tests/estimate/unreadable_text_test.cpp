// A position whose measurement text cannot be read (its memo pointer is
// damaged) in the estimate list and the sums: its row is marked and the
// reason said; no sum is made as if its quantity were 0.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "estimate/position_list.h"
#include "estimate/position_rows.h"
#include "estimate/variant_sums.h"
#include "estimate_fixture.h"

namespace valmor::estimate {
namespace {

class UnreadableTextTest : public EstimateTest {
 protected:
  // Two positions, the first with a measurement text long enough for a memo
  // whose block number is then replaced by `pointer`.
  void MakeDamaged(const std::string& pointer) {
    Text("01", "Erdarbeiten");
    Text("01.01", "Aushub");
    Text("01.01.01", "Baugrube");
    Text("01.01.01.01", "Aushub Erdreich", "", "m3", 10);
    Text("01.01.01.02", "Aushub Fels", "", "m3", 20);
    Put("01.01.01.01", 10, {"Baugrube Nord " + std::string(100, '.'), "=2*3"});
    Put("01.01.01.02", 20, {"=4"});
    massen_.Close(0);
    const auto file = project_ / "massen.dbf";
    std::string b;
    {
      std::ifstream in(file, std::ios::binary);
      b.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t header = static_cast<unsigned char>(b[8]) | (static_cast<unsigned char>(b[9]) << 8);
    const size_t record = static_cast<unsigned char>(b[10]) | (static_cast<unsigned char>(b[11]) << 8);
    // FORMULE is the last field: its 10 bytes end each record.
    bool spoiled = false;
    for (size_t at = header + record - 10; at + 10 <= b.size(); at += record) {
      if (b.substr(at, 10).find_first_not_of(' ') == std::string::npos) continue;
      b.replace(at, 10, pointer);
      spoiled = true;
      break;
    }
    ASSERT_TRUE(spoiled);
    std::ofstream(file, std::ios::binary) << b;
    ASSERT_TRUE(massen_.Open(project_, 0, true));
  }
  // Starts counting the errors shown.
  void Mark() { seen_ = ui_.Texts(ScriptedInteraction::Kind::Error).size(); }
  // The last error shown since Mark(), or "".
  std::string LastError() {
    const auto errors = ui_.Texts(ScriptedInteraction::Kind::Error);
    return errors.size() > seen_ ? errors.back() : std::string();
  }
  size_t seen_ = 0;
};

TEST_F(UnreadableTextTest, ListMarksThePositionAndSumsRefuse) {
  for (const char* pointer : {"    999999", "  x7?junk "}) {
    SCOPED_TRACE(pointer);
    MakeDamaged(pointer);
    for (const bool threads : {true, false}) {
      Mark();
      TTreeRows rows;
      ASSERT_TRUE(threads ? BuildPositionList(rows, 0, source_)
                          : BuildPositionListOneThread(rows, 0, source_));
      std::string quantities;
      rows.ForEach([&](TTreeNode& row) {
        if (row.Kind() == kKindPosition) quantities += row.Value(kColQuantity) + ";";
      });
      EXPECT_EQ(quantities, std::string(kUnreadableMark) + ";4,00;");
      EXPECT_EQ(FooterTotal(rows), kUnreadableMark);
      EXPECT_NE(LastError().find("massen.dbf"), std::string::npos) << LastError();
    }
    std::string out;
    Mark();
    EXPECT_FALSE(PositionListTextOf(out, 0, source_));
    EXPECT_NE(LastError().find("massen.dbf"), std::string::npos);

    Mark();
    TTreeRows sums;
    EXPECT_FALSE(BuildVariantSums(sums, 0, source_, true));
    EXPECT_NE(LastError().find("massen.dbf"), std::string::npos);
    UseStructure("4M0SN2SN2SN2SN2");
  }
}

}  // namespace
}  // namespace valmor::estimate
