// valmor-cli export annex-c1 and import reference-prices on the sample
// workspace: the workbook of the window, a catalogue exported and read
// back, a faulty list refused with the archive unchanged, usage errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sheet/cell_address.h"
#include "platform/sheet/xlsx_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace valmor::testing {
namespace {

class AnnexCli : public ::testing::Test {
 protected:
  // Each test gets its own temporary folder with the sample workspace set up in it; a nonzero
  // status from that setup stops the test before any command runs.
  void SetUp() override {
    ASSERT_EQ(InitSampleWorkspace(t_.Str()).status, 0);
    // project_ is a ready-made argument fragment: the quoted project folder, then --texts and the
    // quoted texts folder, so tests append it straight to a command line.
    project_ =
        "'" + t_.Str() + "home/valmor32/proj/beispiel' --texts '" + t_.Str() + "home/valmor32/txt'";
    catalogue_ = t_.Str() + "home/valmor32/txt/d/muster.dbf";
  }
  CliResult Run(const std::string& args) { return RunCliAt(t_.Str(), args); }
  // Returns the cell's text, or an empty string when the named cell is not set; the name must
  // parse, since the optional is dereferenced without a check.
  static std::string Text(const sheet::Sheet& sheet, const char* name) {
    const auto at = sheet::ParseCellName(name);
    const sheet::Cell* cell = sheet.Find(at->row, at->column);
    return cell ? cell->text : "";
  }
  TempFolder t_;
  std::string project_, catalogue_;
};

TEST_F(AnnexCli, WritesBothSheets) {
  const std::string output = t_.Str() + "annex.xlsx";
  // With --with-prices and a password, the second sheet is expected to come out protected.
  const auto run = Run("export annex-c1 " + project_ +
                       " --variant 0 --with-prices --password ab "
                       "--output '" +
                       output + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  const auto read = sheet::ReadXlsx(output);
  ASSERT_TRUE(read.workbook);
  ASSERT_EQ(read.workbook->SheetCount(), 2);
  // Sheet 0 carries the German head and sheet 1 the Italian one, told apart by the label in A5.
  EXPECT_EQ(Text(read.workbook->SheetAt(0), "A5"), "CIG-Kodex:");
  EXPECT_EQ(Text(read.workbook->SheetAt(1), "A5"), "Codice CIG:");
  EXPECT_TRUE(read.workbook->SheetAt(1).protection.on);
}

TEST_F(AnnexCli, CatalogueExportedAndReadBackAsReferencePrices) {
  const std::string list = t_.Str() + "muster.xlsx";
  // The catalogue is first exported to a list, which then feeds two imports: a full one with
  // German messages, and one with --prices-only and --lang it whose Italian message is checked.
  auto run = Run("export list '" + catalogue_ + "' --output '" + list + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  const auto before = ReadBytes(catalogue_);
  run = Run("import reference-prices '" + catalogue_ + "' '" + list + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Import beendet"), std::string::npos) << run.out;
  run = Run("import reference-prices '" + catalogue_ + "' '" + list + "' --prices-only --lang it");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Import terminato"), std::string::npos) << run.out;
  (void)before;
}

TEST_F(AnnexCli, FaultyListIsRefusedRowByRowAndTheArchiveStaysAsItWas) {
  // The list is built by hand: row 0 has the heading Euro in column H (index 7), row 1 a code with
  // a non-numeric price, row 2 a code of six levels that the import is expected to refuse.
  sheet::Workbook book;
  sheet::Sheet& sheet = book.AddSheet("Tabelle1");
  sheet.SetText(0, 7, "Euro");
  sheet.SetText(1, 0, "01.01.01.01");
  sheet.SetText(1, 7, "zwölf");
  sheet.SetText(2, 0, "99.99.99.99.99.99");
  const std::string list = t_.Str() + "bad.xlsx";
  ASSERT_TRUE(sheet::WriteXlsx(book, list).ok);
  const std::filesystem::path folder = std::filesystem::path(catalogue_).parent_path();
  // Every file in the catalogue's folder is recorded by name and content; comparing the maps after
  // the refused import shows that no file was changed, added or removed.
  std::map<std::string, std::string> before;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    before[item.path().filename().string()] = ReadBytes(item.path());
  }
  const auto run = Run("import reference-prices '" + catalogue_ + "' '" + list + "'");
  // A refused import ends with status 1, apart from the status 2 of usage errors; rows are
  // reported 1-based, so zero-based row 1 is Zeile 2.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Zeile 2: Der Preis für \"01.01.01.01\" ist nicht gültig!"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Zeile 3: Die Kodenummer"), std::string::npos) << run.out;
  std::map<std::string, std::string> after;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    after[item.path().filename().string()] = ReadBytes(item.path());
  }
  EXPECT_EQ(after, before);
}

TEST_F(AnnexCli, UsageErrors) {
  // Each case pairs an argument line with a fragment the output must contain: a missing --output,
  // an 11-character password against the 10-character limit, a missing --variant, a missing list
  // file, an unknown option, and an unknown import kind.
  const std::pair<std::string, const char*> cases[] = {
      {"export annex-c1 " + project_ + " --variant 0", "--output"},
      {"export annex-c1 " + project_ + " --variant 0 --output x.xlsx --password 12345678901",
       "10 Zeichen"},
      {"export annex-c1 " + project_ + " --output x.xlsx", "--variant"},
      {"import reference-prices " + catalogue_, "fehlt"},
      {"import reference-prices " + catalogue_ + " a.xlsx --colour", "--colour"},
      {"import prices", "reference-prices"},
  };
  for (const auto& [args, reason] : cases) {
    const auto run = Run(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.out.find(reason), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace valmor::testing
