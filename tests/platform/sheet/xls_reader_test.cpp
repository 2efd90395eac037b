// Legacy ".xls" workbooks: one made by the spreadsheet program LibreOffice
// Calc from a workbook of ours, and files it cannot read.
#include "platform/sheet/xls_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sheet/number_formats.h"
#include "platform/sheet/xlsx_writer.h"
#include "support/temp_folder.h"

namespace valmor::sheet {
namespace {

using valmor::testing::TempFolder;

// Converts `xlsx` to ".xls" beside it with LibreOffice Calc; false when
// that is not possible here.
bool ConvertToXls(const TempFolder& dir, const std::filesystem::path& xlsx) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) return false;
  const std::string command = "HOME=" + dir.Str() + "home soffice -env:UserInstallation=file://" +
                              dir.Str() + "profile --headless --convert-to xls --outdir " +
                              dir.Str() + " " + xlsx.string() + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0 &&
         std::filesystem::exists(std::filesystem::path(xlsx).replace_extension(".xls"));
}

TEST(XlsReaderTest, ReadsAWorkbookSavedInTheOldFormat) {
  TempFolder dir;
  Workbook book;
  Sheet& s = book.AddSheet("Preise");
  s.SetText(0, 0, "Kode");
  s.SetText(0, 1, "Beschreibung äöü €");
  s.SetText(1, 0, "01.02.03.04A");
  s.SetNumber(1, 1, 1234.56);
  s.SetNumber(2, 1, -7);
  s.SetDate(3, 1, SerialOfDate(2026, 12, 14));
  s.SetText(4, 0, "=keine Formel");
  book.AddSheet("Zweites").SetNumber(2, 2, 3);
  const auto xlsx = dir.Path() / "prices.xlsx";
  ASSERT_TRUE(WriteXlsx(book, xlsx).ok);
  if (!ConvertToXls(dir, xlsx)) {
    GTEST_SKIP() << "LibreOffice Calc (soffice) is not installed: no .xls to read";
  }
  const ReadResult r = ReadXls(dir.Path() / "prices.xls");
  ASSERT_TRUE(r.workbook) << r.error.german;
  ASSERT_EQ(r.workbook->SheetCount(), 2);
  const Sheet& p = r.workbook->SheetAt(0);
  EXPECT_EQ(p.Name(), "Preise");
  EXPECT_EQ(p.Find(0, 1)->text, "Beschreibung äöü €");
  EXPECT_EQ(p.Find(1, 0)->text, "01.02.03.04A");
  EXPECT_EQ(p.Find(1, 1)->number, 1234.56);
  EXPECT_EQ(p.Find(2, 1)->number, -7);
  EXPECT_EQ(p.Find(3, 1)->kind, CellKind::Date);
  EXPECT_EQ(p.Find(3, 1)->number, SerialOfDate(2026, 12, 14));
  EXPECT_EQ(p.Find(4, 0)->kind, CellKind::Text);
  EXPECT_EQ(p.Find(4, 0)->text, "=keine Formel");
  EXPECT_EQ(r.workbook->SheetAt(1).Find(2, 2)->number, 3);
}

TEST(XlsReaderTest, RefusesFilesItCannotRead) {
  TempFolder dir;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "Kode;Preis\n01;2\n"},
      {"compound file header only",
       std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0')},
      {"an xlsx renamed", "PK\x03\x04 not really"},
  };
  for (const auto& c : cases) {
    const auto file = dir.Write("bad.xls", c.bytes);
    const ReadResult r = ReadXls(file);
    EXPECT_FALSE(r.workbook) << c.what;
    EXPECT_NE(r.error.german.find("bad.xls"), std::string::npos) << c.what << r.error.german;
    EXPECT_FALSE(r.error.italian.empty()) << c.what;
  }
  EXPECT_FALSE(ReadXls(dir.Path() / "missing.xls").workbook);
}

TEST(XlsReaderTest, SurvivesAFileThatBringsTheReadingLibraryDown) {
  // A damaged text record on which the reading library overruns a buffer:
  // it is read in a child process, and whatever happens there, the program
  // gets an answer.
  const auto file =
      std::filesystem::path(VALMOR_TEST_DATA) / "sheet" / "damaged_text_conversion.xls";
  ASSERT_TRUE(std::filesystem::exists(file));
  const ReadResult r = ReadXls(file);
  if (!r.workbook) {
    EXPECT_NE(r.error.german.find("damaged_text_conversion.xls"), std::string::npos)
        << r.error.german;
    EXPECT_FALSE(r.error.italian.empty());
  }
}

}  // namespace
}  // namespace valmor::sheet
