// Workbooks written by the writer, read back by our reader and by an
// independent reader (python3-openpyxl).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

#include "platform/sheet/number_formats.h"
#include "platform/sheet/xlsx_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "support/temp_folder.h"

namespace valmor::sheet {
namespace {

using valmor::testing::TempFolder;

// A sheet with what the exports use: styles, merges, widths, heights,
// formulas, rich text, dates, protection with an unlocked cell, frames,
// a conditional format and the page setup.
Workbook SampleWorkbook() {
  Workbook book;
  Sheet& s = book.AddSheet("Verzeichnis-Elenco");
  s.defaultFontSize = 8;
  CellStyle header;
  header.font.bold = true;
  header.horizontal = HorizontalAlign::Center;
  const StyleId headerId = book.AddStyle(header);
  CellStyle money;
  money.numberFormat = "#,##0.00 €";
  money.locked = false;
  const StyleId moneyId = book.AddStyle(money);
  CellStyle wrap;
  wrap.wrap = true;
  wrap.vertical = VerticalAlign::Top;
  wrap.font.size = 11;
  wrap.font.italic = true;

  s.SetText(0, 0, "Kode");
  s.SetStyle(0, 0, headerId);
  s.SetText(0, 1, "Beschreibung äöüß «€»");
  s.SetNumber(1, 1, 1234.5);
  s.SetStyle(1, 1, moneyId);
  s.SetNumber(2, 1, -0.25);
  s.SetStyle(2, 1, moneyId);
  s.SetFormula(3, 1, "SUM(B2:B3)", 1234.25);
  s.SetText(1, 2, "=SUM(B2:B3)");
  s.SetText(2, 2, "+39 0471 123456");
  s.SetText(3, 2, "-5");
  s.SetText(4, 2, "@home");
  s.SetDate(1, 3, SerialOfDate(2026, 12, 14));
  s.SetBoolean(2, 3, true);
  s.SetText(3, 3, "Zeile 1\nZeile 2");
  s.SetText(4, 3, " führende und folgende Leerzeichen ");
  s.SetText(5, 3, "Steuerzeichen \x01 und _x0041_");
  Font underlined;
  underlined.underline = true;
  s.SetRichText(6, 0,
                {{"(PS falls es sich um einen Vertrag mit ausschließlicher ", {}},
                 {"Pauschalvergütung", underlined},
                 {" handelt)", {}}});
  s.SetStyle(6, 0, book.AddStyle(wrap));
  s.Merge({6, 0, 6, 6});
  s.SetText(9, 0, "LISTA DELLE CATEGORIE DI LAVORI E FORNITURE - (TESTO BREVE)");
  s.Merge({9, 0, 9, 6});
  book.BorderAround(s, {11, 0, 12, 2}, BorderLine::Thin);
  s.SetText(14, 1, "über zwei Zeilen");
  s.Merge({14, 1, 15, 2});
  s.Merge({20, 0, 21, 1});  // a range without content, ending after the last cell
  s.SetColumnWidth(0, 5);
  s.SetColumnWidth(1, 12);
  s.SetColumnWidth(2, 30);
  s.SetRowHeight(6, 60);
  s.protection = {true, "geheim"};
  s.page.landscape = true;
  s.page.printTitleRows = std::make_pair(77, 77);
  s.page.printArea = CellRange::Columns(0, 6);
  s.page.header = {"Gemeinde " + HeaderLiteral("Bozen & Umgebung"), "", "Provinz Bozen"};
  s.page.footer = {"P-2026-01", "", "&P/&N"};
  s.page.rowBreaks = {49};
  s.conditionalFormats.push_back({{1, 6, 100, 6}, Comparison::Less, 0, 0xFF0000, true});
  Sheet& two = book.AddSheet("Zwei");
  two.SetNumber(0, 0, 42);
  return book;
}

// Writes the sample, reads it back with our reader and compares it with the in-memory original,
// value by value and then style by style.
TEST(XlsxRoundTripTest, ReadsBackWhatWasWritten) {
  TempFolder dir;
  const auto file = dir.Path() / "bill.xlsx";
  const Workbook written = SampleWorkbook();
  // WriteResult carries ok and a bilingual error; the German text is shown if the write fails.
  const WriteResult w = WriteXlsx(written, file);
  ASSERT_TRUE(w.ok) << w.error.german;

  const ReadResult r = ReadXlsx(file);
  ASSERT_TRUE(r.workbook) << r.error.german;
  const Workbook& book = *r.workbook;
  ASSERT_EQ(book.SheetCount(), 2);
  EXPECT_EQ(book.SheetAt(1).Name(), "Zwei");
  // Sheets come back in the order they were added, so index 1 is the second sheet.
  EXPECT_EQ(book.SheetAt(1).Find(0, 0)->number, 42);
  const Sheet& s = book.SheetAt(0);
  const Sheet& w0 = written.SheetAt(0);
  EXPECT_EQ(s.Name(), "Verzeichnis-Elenco");

  // Every value of the written sheet comes back with its kind.
  for (int row = 0; row < w0.RowCount(); ++row) {
    const RowFormat* format = w0.FindRow(row);
    if (!format) continue;
    for (int column = 0; column < static_cast<int>(format->cells.size()); ++column) {
      const Cell& expected = format->cells[column];
      if (expected.kind == CellKind::Empty) continue;
      const Cell* got = s.Find(row, column);
      // CellName turns the zero-based pair into a label for the failure message.
      ASSERT_NE(got, nullptr) << CellName(row, column);
      EXPECT_EQ(got->kind, expected.kind) << CellName(row, column);
      EXPECT_EQ(got->text, expected.text) << CellName(row, column);
      EXPECT_EQ(got->number, expected.number) << CellName(row, column);
      EXPECT_EQ(got->Formula(), expected.Formula()) << CellName(row, column);
    }
  }
  // Rich text keeps its runs and their fonts.
  const Cell* rich = s.Find(6, 0);
  // The three runs set at row 6, column 0 come back with their own fonts: only the middle one is
  // underlined.
  ASSERT_EQ(rich->Runs().size(), 3u);
  EXPECT_EQ(rich->Runs()[1].text, "Pauschalvergütung");
  EXPECT_TRUE(rich->Runs()[1].font.underline);
  EXPECT_FALSE(rich->Runs()[0].font.underline);
  // Styles of the key cells.
  EXPECT_TRUE(book.StyleAt(s, 0, 0).font.bold);
  EXPECT_EQ(book.StyleAt(s, 0, 0).horizontal, HorizontalAlign::Center);
  EXPECT_EQ(book.StyleAt(s, 1, 1).numberFormat, "#,##0.00 €");
  EXPECT_FALSE(book.StyleAt(s, 1, 1).locked);
  // B1 was given no style, yet it reads back as locked; only B2 and B3 use the unlocked money
  // style.
  EXPECT_TRUE(book.StyleAt(s, 0, 1).locked);
  EXPECT_TRUE(book.StyleAt(s, 6, 0).wrap);
  EXPECT_EQ(book.StyleAt(s, 6, 0).vertical, VerticalAlign::Top);
  EXPECT_TRUE(book.StyleAt(s, 6, 0).font.italic);
  EXPECT_EQ(book.StyleAt(s, 6, 0).font.size, 11);
  EXPECT_EQ(book.StyleAt(s, 0, 0).font.size, 8);  // the sheet's size for all cells
  // The writer gave no font name, but the read-back style has one.
  EXPECT_EQ(book.StyleAt(s, 0, 0).font.name, "Arial");
  // The frame set around A12:C13 gives A12 a top line and C13 a bottom line, while the inner left
  // edge of B12 stays empty.
  EXPECT_EQ(book.StyleAt(s, 11, 0).top, BorderLine::Thin);
  EXPECT_EQ(book.StyleAt(s, 12, 2).bottom, BorderLine::Thin);
  EXPECT_EQ(book.StyleAt(s, 11, 1).left, BorderLine::None);
  // Layout.
  auto merges = s.Merges();
  // Merges are sorted before the comparison, so the order in which the reader returns them does
  // not matter. Each expected merge starts on a different row.
  std::sort(merges.begin(), merges.end(),
            [](const CellRange& a, const CellRange& b) { return a.firstRow < b.firstRow; });
  EXPECT_EQ(merges,
            (std::vector<CellRange>{{6, 0, 6, 6}, {9, 0, 9, 6}, {14, 1, 15, 2}, {20, 0, 21, 1}}));
  ASSERT_TRUE(s.RowHeight(6));
  EXPECT_EQ(*s.RowHeight(6), 60);
  // The file stores widths with the padding of the cell; within a character.
  ASSERT_TRUE(s.ColumnWidth(2));
  EXPECT_NEAR(*s.ColumnWidth(2), 30, 1);
  EXPECT_TRUE(s.protection.on);
}

// Even with no sheets added, the written file reads back as a workbook with one sheet.
TEST(XlsxRoundTripTest, AnEmptyWorkbookIsStillAWorkbook) {
  TempFolder dir;
  const auto file = dir.Path() / "empty.xlsx";
  ASSERT_TRUE(WriteXlsx(Workbook{}, file).ok);
  const ReadResult r = ReadXlsx(file);
  ASSERT_TRUE(r.workbook) << r.error.german;
  EXPECT_EQ(r.workbook->SheetCount(), 1);
}

// Every case must fail with a message in both languages. The file that already exists must keep
// its bytes.
TEST(XlsxRoundTripTest, RefusesWhatTheFileCannotHoldAndKeepsTheOldFile) {
  TempFolder dir;
  // The target starts out as a plain text file, so any partial write would show up as changed
  // bytes.
  const auto file = dir.Write("keep.xlsx", "old content");
  const struct {
    const char* what;
    void (*fill)(Workbook&);
  } cases[] = {
      {"bad sheet name", [](Workbook& b) { b.AddSheet("a/b"); }},
      {"empty sheet name", [](Workbook& b) { b.AddSheet(""); }},
      {"sheet name twice",
       [](Workbook& b) {
         b.AddSheet("Blatt");
         b.AddSheet("BLATT");
       }},
      {"long sheet name", [](Workbook& b) { b.AddSheet(std::string(32, 'x')); }},
      {"long text", [](Workbook& b) { b.AddSheet("S").SetText(3, 1, std::string(32768, 'x')); }},
      {"long header",
       [](Workbook& b) { b.AddSheet("S").page.header.left = std::string(300, 'x'); }},
  };
  for (const auto& c : cases) {
    Workbook book;
    c.fill(book);
    const WriteResult w = WriteXlsx(book, file);
    EXPECT_FALSE(w.ok) << c.what;
    EXPECT_FALSE(w.error.german.empty()) << c.what;
    EXPECT_FALSE(w.error.italian.empty()) << c.what;
    EXPECT_TRUE(valmor::testing::ReadBytes(file) == "old content") << c.what;
  }
  // After all the refusals the folder still holds only keep.xlsx, so no temporary file was left
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  Workbook ok;
  // 32767 characters, one fewer than the refused case, is accepted.
  ok.AddSheet("S").SetText(0, 0, std::string(32767, 'x'));
  EXPECT_TRUE(WriteXlsx(ok, file).ok);
  // A target inside a folder that does not exist fails instead of creating the folder.
  EXPECT_FALSE(WriteXlsx(ok, dir.Path() / "missing" / "x.xlsx").ok);
}

// Runs a python script under the system interpreter (where Debian's
// openpyxl lives) and returns its output; nullopt when it failed.
std::optional<std::string> RunPython(const TempFolder& dir, const std::string& script,
                                     const std::string& argument) {
  // The script is written into the test's own folder, and the interpreter runs it with the
  // workbook path as its argument.
  const auto path = dir.Write("check.py", script);
  // Error output is merged into the captured output.
  const std::string command = "/usr/bin/python3 " + path.string() + " " + argument + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // pclose returns the exit status of the script. Any non-zero status, such as an uncaught Python
  // exception, gives nullopt.
  if (::pclose(pipe) != 0) return std::nullopt;
  return out;
}

bool HaveOpenpyxl() {
  // system returns 0 only when the import succeeded; its error text is discarded.
  return std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0;
}

// Checks the same file with openpyxl, which uses 1-based rows and columns. Zero-based (1, 1) here
// is B2 there.
TEST(XlsxRoundTripTest, AnIndependentReaderSeesTheSameWorkbook) {
  // Without openpyxl the test is skipped rather than failed.
  if (!HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  TempFolder dir;
  const auto file = dir.Path() / "bill.xlsx";
  ASSERT_TRUE(WriteXlsx(SampleWorkbook(), file).ok);
  // The script prints one key=repr(value) line per check, and each line is matched against the
  // expected map below.
  const std::string script = R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb['Verzeichnis-Elenco']
def show(key, value): print(key + '=' + repr(value))
show('sheets', wb.sheetnames)
for ref in ['A1', 'B1', 'B2', 'B3', 'B4', 'C2', 'C3', 'C4', 'C5', 'D2', 'D3', 'D4', 'A10', 'B15']:
    c = ws[ref]
    show(ref, (c.data_type, c.value))
show('bold', ws['A1'].font.b)
show('centre', ws['A1'].alignment.horizontal)
show('money', ws['B2'].number_format)
show('unlocked', ws['B2'].protection.locked)
show('size', ws['B1'].font.sz)
show('underlined', ws['A7'].value)
show('merges', sorted(str(r) for r in ws.merged_cells.ranges))
show('height', ws.row_dimensions[7].height)
show('width', round(ws.column_dimensions['C'].width))
show('protected', ws.protection.sheet)
show('landscape', ws.page_setup.orientation)
show('titles', ws.print_title_rows)
show('area', ws.print_area)
show('header', ws.oddHeader.left.text)
show('footer', ws.oddFooter.right.text)
show('break', [b.id for b in ws.row_breaks.brk])
show('frame', (ws['A12'].border.top.style, ws['A12'].border.left.style, ws['B13'].border.bottom.style, ws['B12'].border.left.style))
show('rule', [(r.operator, r.formula) for rng in ws.conditional_formatting for r in rng.rules])
show('date', ws['D2'].value.date().isoformat())
)PY";
  auto out = RunPython(dir, script, file.string());
  ASSERT_TRUE(out) << "openpyxl could not read the workbook";
  std::map<std::string, std::string> seen;
  std::istringstream lines(*out);
  // Each line is split at its first '=' only. That way a value such as ('f', '=SUM(B2:B3)') keeps
  // its own equals sign.
  for (std::string line; std::getline(lines, line);) {
    auto eq = line.find('=');
    // Lines without '=' are ignored, for example warnings that reach the captured output.
    if (eq != std::string::npos) seen[line.substr(0, eq)] = line.substr(eq + 1);
  }
  // Examples of the 1-based mapping: the title row (77, 77) becomes '$78:$78', the columns 0 to 6
  // become '$A:$G', and the row height set on row 6 is read from row_dimensions[7].
  const std::map<std::string, std::string> expected = {
      {"sheets", "['Verzeichnis-Elenco', 'Zwei']"},
      {"A1", "('s', 'Kode')"},
      {"B1", "('s', 'Beschreibung äöüß «€»')"},
      {"B2", "('n', 1234.5)"},
      {"B3", "('n', -0.25)"},
      {"B4", "('f', '=SUM(B2:B3)')"},
      {"C2", "('s', '=SUM(B2:B3)')"},
      {"C3", "('s', '+39 0471 123456')"},
      {"C4", "('s', '-5')"},
      {"C5", "('s', '@home')"},
      {"D3", "('b', True)"},
      {"D4", "('s', 'Zeile 1\\nZeile 2')"},
      {"B15", "('s', 'über zwei Zeilen')"},
      {"A10", "('s', 'LISTA DELLE CATEGORIE DI LAVORI E FORNITURE - (TESTO BREVE)')"},
      {"bold", "True"},
      {"centre", "'center'"},
      {"money", "'#,##0.00 €'"},
      {"unlocked", "False"},
      {"size", "8.0"},
      {"merges", "['A10:G10', 'A21:B22', 'A7:G7', 'B15:C16']"},
      {"height", "60.0"},
      {"width", "31"},
      {"protected", "True"},
      {"landscape", "'landscape'"},
      {"titles", "'$78:$78'"},
      {"area", "['$A:$G']"},
      {"header", "'Gemeinde Bozen && Umgebung'"},  // as stored; printed with one "&"
      {"footer", "'&P/&N'"},
      {"break", "[49]"},
      {"frame", "('thin', 'thin', 'thin', None)"},
      {"rule", "[('lessThan', ['0'])]"},
      {"date", "'2026-12-14'"},
  };
  for (const auto& [key, value] : expected) {
    // seen[key] inserts an empty string for a key the script never printed, so a missing line
    // fails here as well. The full output is attached for diagnosis.
    EXPECT_EQ(seen[key], value) << key << "\n" << *out;
  }
  // Only the start of the underlined word is searched for in the printed value of A7.
  EXPECT_NE(seen["underlined"].find("Pauschalverg"), std::string::npos) << *out;
}

}  // namespace
}  // namespace valmor::sheet
