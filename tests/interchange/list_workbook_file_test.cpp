// List exports written to a file and read back, by our reader and by an
// independent one (python3-openpyxl under the system interpreter).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

#include "interchange/list_workbook.h"
#include "interchange/workbook_formats.h"
#include "platform/sheet/xlsx_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "support/temp_folder.h"

namespace valmor::interchange {
namespace {

using valmor::testing::TempFolder;

// Six columns, the last three right-aligned. The second row's text starts with "=" and contains a
// CR LF. The third row's text and unit start with "+" and "@", and its price is empty.
ExportedList SmallList() {
  ExportedList list;
  list.columns = {{"Kode", 170, false}, {"Text", 400, false}, {"Maß.", 50, false},
                  {"Menge", 90, true},  {"Preis", 100, true}, {"Gesamt", 110, true}};
  list.rows = {{"T", {"01", "Erdarbeiten", "", "", "", ""}},
               {"P", {"01.01", "=SUM(A1:A9)\r\nAushub", "m", "2,50", "4,00", "10,00"}},
               {"P", {"01.02", "+Zulage", "@m", "1.000,00", "", "0,00"}}};
  return list;
}

// The long text in B, the total in F as quantity times price.
ListExportOptions WithFormula() {
  // Columns are counted from 1 here, so 2 is B and 6 is F.
  ListExportOptions options;
  options.textColumn = 2;
  options.formulaColumn = 6;
  options.formulaPattern = "=D%d*E%d";
  options.useFormula = true;
  return options;
}

ListExportOptions StrLayout() {
  ListExportOptions options;
  options.layout = ListLayout::kStr;
  return options;
}

std::optional<std::string> RunPython(const TempFolder& dir, const std::string& script,
                                     const std::string& argument) {
  const auto path = dir.Write("check.py", script);
  // The argument goes to the shell unquoted, so the two space-separated paths given by the test
  // arrive as two arguments. stderr is merged into the output.
  const std::string command = "/usr/bin/python3 " + path.string() + " " + argument + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // A non-zero exit, such as one from a Python exception, gives nullopt, and the caller's ASSERT
  // then fails.
  if (::pclose(pipe) != 0) return std::nullopt;
  return out;
}

bool HaveOpenpyxl() {
  return std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0;
}

TEST(ListWorkbookFile, OurReaderSeesTheGenericLayout) {
  TempFolder dir;
  const auto file = dir.Path() / "liste.xlsx";
  const ListExportOptions options = WithFormula();
  ASSERT_TRUE(sheet::WriteXlsx(BuildListWorkbook(SmallList(), options), file).ok);
  const sheet::ReadResult read = sheet::ReadXlsx(file);
  ASSERT_TRUE(read.workbook) << read.error.german;
  const sheet::Sheet& s = read.workbook->SheetAt(0);
  // Row index 2 is the first position, because row 0 holds the captions and row 1 the heading.
  const sheet::Cell* text = s.Find(2, 1);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->kind, sheet::CellKind::Text);
  EXPECT_EQ(text->text, "=SUM(A1:A9)\nAushub");
  EXPECT_TRUE(text->Formula().empty());
  EXPECT_EQ(s.Find(3, 1)->text, "+Zulage");
  EXPECT_EQ(s.Find(3, 2)->text, "@m");
  // "2,50", written with its decimal comma, is read as the number 2.5.
  EXPECT_DOUBLE_EQ(s.Find(2, 3)->number, 2.5);
  // The total is a formula for the row it stands in (sheet row 3) and keeps the shown 10,00 as its
  // value.
  EXPECT_EQ(s.Find(2, 5)->Formula(), "D3*E3");
  EXPECT_DOUBLE_EQ(s.Find(2, 5)->number, 10);
  // The second position's empty price leaves E4 without a value.
  EXPECT_TRUE(s.Find(3, 4) == nullptr || s.Find(3, 4)->kind == sheet::CellKind::Empty);
  EXPECT_EQ(read.workbook->StyleAt(s, 2, 3).numberFormat, kAmountFormat);
  EXPECT_TRUE(read.workbook->StyleAt(s, 2, 1).wrap);
}

TEST(ListWorkbookFile, OurReaderSeesTheStrHeaders) {
  TempFolder dir;
  const auto file = dir.Path() / "liste_STR.xlsx";
  ASSERT_TRUE(sheet::WriteXlsx(BuildListWorkbook(SmallList(), StrLayout()), file).ok);
  const sheet::ReadResult read = sheet::ReadXlsx(file);
  ASSERT_TRUE(read.workbook) << read.error.german;
  const sheet::Sheet& s = read.workbook->SheetAt(0);
  // The headers' line ends as the file keeps them (a CR LF or a lone CR
  // reads back as a line feed, as in any XML text).
  EXPECT_NE(s.Find(0, 0)->text.find("N° ord."), std::string::npos);
  EXPECT_NE(s.Find(0, 1)->text.find("Codice Art."), std::string::npos);
  EXPECT_EQ(s.Find(0, 4)->text, "quantità");
  // Positions are numbered 1 and 2 in column A. Quantity and price land in E and F, one column
  // further right than in the list.
  EXPECT_DOUBLE_EQ(s.Find(2, 0)->number, 1);
  EXPECT_DOUBLE_EQ(s.Find(3, 0)->number, 2);
  EXPECT_DOUBLE_EQ(s.Find(2, 4)->number, 2.5);
  EXPECT_DOUBLE_EQ(s.Find(2, 5)->number, 4);
}

TEST(ListWorkbookFile, AnIndependentReaderSeesTheSameCells) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  TempFolder dir;
  const auto generic = dir.Path() / "liste.xlsx";
  const auto str = dir.Path() / "liste_STR.xlsx";
  const ListExportOptions options = WithFormula();
  ASSERT_TRUE(sheet::WriteXlsx(BuildListWorkbook(SmallList(), options), generic).ok);
  ASSERT_TRUE(sheet::WriteXlsx(BuildListWorkbook(SmallList(), StrLayout()), str).ok);
  const std::string script = R"PY(
import sys, openpyxl
g = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
s = openpyxl.load_workbook(sys.argv[2]).worksheets[0]
def show(key, value): print(key + '=' + repr(value))
show('B3', (g['B3'].data_type, g['B3'].value))
show('B4', (g['B4'].data_type, g['B4'].value))
show('C4', (g['C4'].data_type, g['C4'].value))
show('D3', (g['D3'].data_type, g['D3'].value))
show('E4', g['E4'].value)
show('F3', g['F3'].value)
show('wrap', g['B3'].alignment.wrap_text)
show('format', g['D3'].number_format)
show('widthB', round(g.column_dimensions['B'].width))
show('widthF', round(g.column_dimensions['F'].width))
show('strA3', s['A3'].value)
show('strE3', s['E3'].value)
show('strF3', s['F3'].value)
show('strG1', s['G1'].value)
show('strFormat', s['A3'].number_format)
show('strWidthC', round(s.column_dimensions['C'].width))
)PY";
  // Both workbooks go to one script: the generic one as argv[1] and the STR one as argv[2].
  auto out = RunPython(dir, script, generic.string() + " " + str.string());
  ASSERT_TRUE(out) << "openpyxl could not read the workbooks";
  std::map<std::string, std::string> seen;
  std::istringstream lines(*out);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) seen[line.substr(0, eq)] = line.substr(eq + 1);
  }
  // repr writes the line feed as \n, hence the doubled backslash, and the text starting with "="
  // is still a string.
  EXPECT_EQ(seen["B3"], "('s', '=SUM(A1:A9)\\nAushub')") << *out;
  EXPECT_EQ(seen["B4"], "('s', '+Zulage')");
  EXPECT_EQ(seen["C4"], "('s', '@m')");
  EXPECT_EQ(seen["D3"], "('n', 2.5)");
  EXPECT_EQ(seen["E4"], "None");
  // openpyxl reads a formula cell's formula here, not its cached value.
  EXPECT_EQ(seen["F3"], "'=D3*E3'");
  EXPECT_EQ(seen["wrap"], "True");
  EXPECT_EQ(seen["format"], "'0.00'");
  EXPECT_EQ(seen["widthB"], "54") << "53 characters and the file's padding";
  // 110 pixels make 14 characters, which read back as 15 with the padding. The STR text column's
  // width of 40 likewise reads as 41.
  EXPECT_EQ(seen["widthF"], "15");
  EXPECT_EQ(seen["strA3"], "1");
  EXPECT_EQ(seen["strE3"], "2.5");
  EXPECT_EQ(seen["strF3"], "4");
  EXPECT_EQ(seen["strG1"], "'importo'");
  // Column A of the STR layout uses the whole-number format.
  EXPECT_EQ(seen["strFormat"], "'0'");
  EXPECT_EQ(seen["strWidthC"], "41");
}

}  // namespace
}  // namespace valmor::interchange
