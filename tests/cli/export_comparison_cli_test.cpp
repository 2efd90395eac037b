// valmor-cli export comparison on the sample project: the variant against
// itself and against its measured quantities, read back with the workbook
// reader; bad arguments are refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/sheet/xlsx_reader.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

using valmor::testing::TempFolder;
namespace sheet = valmor::sheet;

// Each test gets a fresh sample workspace. project_ is quoted already, so it can be concatenated
// into a command line unchanged.
class ExportComparisonCli : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(valmor::testing::InitSampleWorkspace(t_.Str()).status, 0);
    project_ = "'" + t_.Str() + "home/valmor32/proj/beispiel'";
    texts_ = " --texts '" + t_.Str() + "home/valmor32/txt'";
  }
  valmor::testing::CliResult Run(const std::string& args) {
    return valmor::testing::RunCliAt(t_.Str(), args);
  }
  // The workbook is read from the test folder and its first sheet returned.
  const sheet::Sheet& Read(const std::string& name) {
    // The result is kept in a member, so the returned reference stays valid until the next Read.
    read_ = sheet::ReadXlsx(t_.Path() / name);
    EXPECT_TRUE(read_.workbook) << read_.error.german;
    // After a failed read, which EXPECT_TRUE has already recorded, an empty workbook with one
    // sheet takes its place so that SheetAt(0) still has a sheet to return.
    if (!read_.workbook) read_.workbook.emplace().AddSheet("leer");
    return read_.workbook->SheetAt(0);
  }
  std::string Out(const std::string& name) const { return " --output '" + t_.Str() + name + "'"; }
  // A missing cell gives an empty string, so an absent cell and a cell without a formula compare
  // alike.
  static std::string FormulaAt(const sheet::Sheet& s, int row, int column) {
    const sheet::Cell* cell = s.Find(row, column);
    return cell ? cell->Formula() : "";
  }

  TempFolder t_;
  std::string project_, texts_;
  sheet::ReadResult read_;
};

// The sample's initial estimate holds three positions: rows 4 to 6.
TEST_F(ExportComparisonCli, SameVariantTwiceGivesOnlyO) {
  const auto run = Run("export comparison " + project_ + " --variant 0 --with 0" + texts_ +
                       Out("vergleich.xlsx"));
  ASSERT_EQ(run.status, 0) << run.out;
  const sheet::Sheet& s = Read("vergleich.xlsx");
  // Row and column indexes are zero-based while formulas use sheet names, so row index 3 is sheet
  // row 4. The heading cell has to start with the title line.
  EXPECT_EQ(s.Find(0, 5)->text.rfind("URSPRÜNGLICH / ORIGINALE\n", 0), 0u);
  // Rows 3 to 5 hold the three positions. With the same variant on both sides, each pair of value
  // columns matches and column 13 holds no formula. Column 14 takes column H from column L of the
  // same sheet row, so row index 3 gives L4-H4.
  for (int row = 3; row <= 5; ++row) {
    EXPECT_EQ(s.Find(row, 5)->number, s.Find(row, 9)->number);
    EXPECT_EQ(s.Find(row, 6)->number, s.Find(row, 10)->number);
    EXPECT_EQ(FormulaAt(s, row, 13), "");
    EXPECT_EQ(FormulaAt(s, row, 14), "L" + std::to_string(row + 1) + "-H" + std::to_string(row + 1));
  }
  EXPECT_EQ(s.Find(3, 1)->text, "01.01.01.01");
  EXPECT_EQ(s.Find(3, 2)->text, "Aushub in Erdreich aller Art\nScavo in terreno di qualsiasi natura");
  // Row index 6, just below the positions, sums column H over sheet rows 4 to 6.
  EXPECT_EQ(FormulaAt(s, 6, 7), "SUM(H4:H6)");
}

TEST_F(ExportComparisonCli, MeasuredWithNewPricesInItalian) {
  // With --lang it the Italian description comes first in the two-language cell, the reverse of
  // the German order in the previous test.
  const auto run = Run("export comparison " + project_ +
                       " --variant 0 --measured --book 1 --new-prices-separate --lang it" + texts_ +
                       Out("perizia.xlsx"));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Export completato"), std::string::npos) << run.out;
  const sheet::Sheet& s = Read("perizia.xlsx");
  EXPECT_EQ(s.Find(3, 2)->text, "Scavo in terreno di qualsiasi natura\nAushub in Erdreich aller Art");
  EXPECT_EQ(s.Find(3, 3)->text, "m³");
  // Column index 11 multiplies columns K and J of sheet row 4.
  EXPECT_EQ(FormulaAt(s, 3, 11), "K4*J4");
}

TEST_F(ExportComparisonCli, RefusesBadArguments) {
  // Each call is refused: --with together with --measured, neither of the two, book 9, and the
  // unparseable label pattern "((".
  for (const char* args : {" --variant 0 --with 1 --measured", " --variant 0", " --variant 0 --measured --book 9",
                           " --variant 0 --with 0 --labels '(('"}) {
    const auto run = Run("export comparison " + project_ + args + texts_ + Out("x.xlsx"));
    EXPECT_NE(run.status, 0) << args << "\n" << run.out;
  }
  // None of the refused calls leaves an output file behind.
  EXPECT_FALSE(std::filesystem::exists(t_.Path() / "x.xlsx"));
}

}  // namespace
