// valmor-cli export list: the sample's estimate list and its catalogue
// written as workbooks and read back.
#include <gtest/gtest.h>

#include <string>

#include "platform/sheet/xlsx_reader.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

using valmor::testing::TempFolder;
namespace sheet = valmor::sheet;

// Each test gets a fresh sample workspace. project_ is quoted already so it can be concatenated
// into command lines.
class ExportListCli : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(valmor::testing::InitSampleWorkspace(t_.Str()).status, 0);
    project_ = "'" + t_.Str() + "home/valmor32/proj/beispiel'";
    texts_ = " --texts '" + t_.Str() + "home/valmor32/txt'";
  }
  valmor::testing::CliResult Run(const std::string& args) {
    return valmor::testing::RunCliAt(t_.Str(), args);
  }
  // The first sheet of the workbook `name` in the test folder.
  const sheet::Sheet& Read(const std::string& name) {
    read_ = sheet::ReadXlsx(t_.Path() / name);
    EXPECT_TRUE(read_.workbook) << read_.error.german;
    // After a failed read, which EXPECT_TRUE has already recorded, an empty one-sheet workbook
    // takes its place so that SheetAt(0) still has a sheet to return.
    if (!read_.workbook) read_.workbook.emplace().AddSheet("leer");
    return read_.workbook->SheetAt(0);
  }
  std::string Out(const std::string& name) const { return " --output '" + t_.Str() + name + "'"; }

  TempFolder t_;
  std::string project_, texts_;
  sheet::ReadResult read_;
};

// A missing cell reads as an empty string, so the comparison fails with a message instead of
// dereferencing null.
std::string TextAt(const sheet::Sheet& s, int row, int column) {
  const sheet::Cell* cell = s.Find(row, column);
  return cell != nullptr ? cell->text : "";
}
// A missing cell or a non-number cell gives -1, so text where a number is expected fails the check
// instead of reading the number field.
double NumberAt(const sheet::Sheet& s, int row, int column) {
  const sheet::Cell* cell = s.Find(row, column);
  return cell != nullptr && cell->kind == sheet::CellKind::Number ? cell->number : -1;
}

// The sample's initial estimate: three headings, then 215,25 m³ of
// excavation at 8,50.
TEST_F(ExportListCli, GenericLayoutAsTheEditorShowsTheList) {
  // --formula writes amounts as formulas. --text-length 6 cuts descriptions to six characters, so
  // "Aushub in Erdreich aller Art" becomes "Aushub".
  const auto run = Run("export list " + project_ + " --variant 0 --formula --text-length 6" +
                       texts_ + Out("liste.xlsx"));
  ASSERT_EQ(run.status, 0) << run.out;
  const sheet::Sheet& s = Read("liste.xlsx");
  EXPECT_EQ(s.Name(), "Tabelle1");
  // Row 0 is the header, rows 1 to 3 are the three headings and row 4 is the first position.
  EXPECT_EQ(TextAt(s, 0, 0), "Kode");
  EXPECT_EQ(TextAt(s, 0, 5), "Gesamt");
  EXPECT_EQ(TextAt(s, 1, 0), "01.00.00.00");
  EXPECT_EQ(TextAt(s, 4, 0), "01.01.01.01");
  EXPECT_EQ(TextAt(s, 4, 1), "Aushub");
  EXPECT_DOUBLE_EQ(NumberAt(s, 4, 3), 215.25);
  // Sheet row 5 (index 4) computes its total as quantity column D times price column E.
  EXPECT_EQ(s.Find(4, 5)->Formula(), "D5*E5");
  // Column 1's stored width is checked against 53 with a tolerance of 1.
  EXPECT_NEAR(s.ColumnWidth(1).value_or(0), 53, 1) << "400 pixels, and the file's padding";
}

TEST_F(ExportListCli, StrLayoutPositionsOnlyInItalian) {
  // --positions-only drops the headings, so row 1 is already the excavation. The Italian language
  // also gives the sheet its Italian name.
  const auto run =
      Run("export list " + project_ + " --variant 0 --layout str --positions-only --lang it" +
          texts_ + Out("liste_STR.xlsx"));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Export completato"), std::string::npos) << run.out;
  const sheet::Sheet& s = Read("liste_STR.xlsx");
  EXPECT_EQ(s.Name(), "Foglio1");
  EXPECT_EQ(TextAt(s, 0, 6), "importo");
  // The STR layout puts a running number in column 0 and stores the amount 1829.63 as a number.
  EXPECT_DOUBLE_EQ(NumberAt(s, 1, 0), 1);
  EXPECT_EQ(TextAt(s, 1, 1), "01.01.01.01");
  EXPECT_EQ(TextAt(s, 1, 2), "Scavo in terreno di qualsiasi natura");
  EXPECT_DOUBLE_EQ(NumberAt(s, 1, 4), 215.25);
  EXPECT_DOUBLE_EQ(NumberAt(s, 1, 5), 8.5);
  EXPECT_DOUBLE_EQ(NumberAt(s, 1, 6), 1829.63);
}

TEST_F(ExportListCli, CatalogueLayout) {
  // A .dbf catalogue instead of a project needs no --variant and has a two-language header.
  const auto run =
      Run("export list '" + t_.Str() + "home/valmor32/txt/d/muster.dbf'" + Out("muster.xlsx"));
  ASSERT_EQ(run.status, 0) << run.out;
  const sheet::Sheet& s = Read("muster.xlsx");
  EXPECT_EQ(TextAt(s, 0, 0), "Kode/Codice");
  EXPECT_EQ(TextAt(s, 1, 0), "01.00.00.00");
  EXPECT_EQ(TextAt(s, 1, 2), "Movimenti di terra");
  EXPECT_EQ(TextAt(s, 4, 1), "Aushub in Erdreich aller Art");
  // The catalogue's price 8.5 sits in column 7 of the position's row.
  EXPECT_DOUBLE_EQ(NumberAt(s, 4, 7), 8.5);
}

TEST_F(ExportListCli, UsageErrors) {
  // Each call is a usage error with status 2: no --output, an unknown layout, text length 401, no
  // --variant, and an unknown --kind for a catalogue.
  for (const std::string& args :
       {"export list " + project_ + " --variant 0" + texts_,
        "export list " + project_ + " --variant 0 --layout wide" + Out("x.xlsx"),
        "export list " + project_ + " --variant 0 --text-length 401" + Out("x.xlsx"),
        "export list " + project_ + Out("x.xlsx"),
        "export list '" + t_.Str() + "home/valmor32/txt/d/muster.dbf' --kind other" +
            Out("x.xlsx")}) {
    const auto run = Run(args);
    EXPECT_EQ(run.status, 2) << args << "\n" << run.out;
  }
  // A catalogue file that does not exist is a runtime failure with status 1, not a usage error.
  const auto missing = Run("export list '" + t_.Str() + "nichts.dbf'" + Out("x.xlsx"));
  EXPECT_EQ(missing.status, 1) << missing.out;
}

}  // namespace
