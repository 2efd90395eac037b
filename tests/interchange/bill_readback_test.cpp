// The tender workbook written to a file and read back, by our own reader
// and by an independent one (python3-openpyxl under /usr/bin/python3).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "bill_fixture.h"
#include "platform/sheet/xlsx_reader.h"
#include "platform/sheet/xlsx_writer.h"

namespace valmor::testing {
namespace {

using interchange::BillOptions;

class BillReadbackTest : public BillWorkbookTest {
 protected:
  // Fills the small project, builds it with the given options and writes the workbook to bill.xlsx
  // in the fixture folder. A failed write is recorded, but the path is still returned, so the read
  // that follows fails as well.
  std::filesystem::path Written(const BillOptions& options) {
    SmallProject();
    const auto path = folder_.Path() / "bill.xlsx";
    const auto written = sheet::WriteXlsx(Build(options).workbook, path);
    EXPECT_TRUE(written.ok) << written.error.german;
    return path;
  }
};

TEST_F(BillReadbackTest, OurReaderSeesValuesFormulasAndMerges) {
  BillOptions options;
  options.password = "x";
  const auto read = sheet::ReadXlsx(Written(options));
  ASSERT_TRUE(read.workbook) << read.error.german;
  const sheet::Workbook& book = *read.workbook;
  const sheet::Sheet* sheet = book.FindSheet("Verzeichnis-Elenco");
  ASSERT_NE(sheet, nullptr);
  // Looks up a cell by its A1 name. Names must be valid and the cells must exist, because both the
  // parse result and the returned pointer are dereferenced.
  auto cell = [&](const char* name) {
    const auto at = sheet::ParseCellName(name);
    return sheet->Find(at->row, at->column);
  };
  EXPECT_EQ(cell("A26")->text, "LISTA DELLE CATEGORIE DI LAVORI E FORNITURE - (TESTO BREVE)");
  EXPECT_EQ(cell("B78")->text, "Kode");
  EXPECT_EQ(cell("B82")->text, "+01.01.01.01");
  EXPECT_EQ(cell("C83")->kind, sheet::CellKind::Text);
  EXPECT_EQ(cell("C83")->text, "=SUMME(A1:A2) bleibt Text");
  EXPECT_EQ(cell("G82")->Formula(), "E82*F82");
  EXPECT_EQ(cell("G82")->number, 120);
  // G95 is the safety total of 100, and G84 and G91 are the category sums 135 and 600, so -100 +
  // 135 + 600 = 635.
  EXPECT_EQ(cell("G93")->Formula(), "-G95+G84+G91");
  EXPECT_EQ(cell("G93")->number, 635);
  // StyleAt takes a zero-based row and column: (81, 5) is F82, the price the bidder may edit, and
  // (81, 6) is the locked amount G82.
  EXPECT_FALSE(book.StyleAt(*sheet, 81, 5).locked);
  EXPECT_TRUE(book.StyleAt(*sheet, 81, 6).locked);
  const auto& merges = sheet->Merges();
  for (const char* range : {"A16:G16", "B44:F44", "B97:G98", "E110:G111"}) {
    EXPECT_NE(std::find(merges.begin(), merges.end(), *sheet::ParseRangeName(range)),
              merges.end())
        << range;
  }
  EXPECT_TRUE(sheet->protection.on);
}

bool HaveOpenpyxl() {
  // std::system returns 0 only when the import succeeds, so a missing module or interpreter leads
  // to a skipped test rather than a failed one.
  return std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0;
}

std::map<std::string, std::string> RunChecks(const TempFolder& dir, const std::string& script,
                                             const std::string& file) {
  // Writes the script into the temp folder and runs it with the workbook path. 2>&1 merges error
  // output, so a Python traceback is captured as well.
  const auto path = dir.Write("check.py", script);
  const std::string command = "/usr/bin/python3 " + path.string() + " " + file + " 2>&1";
  std::map<std::string, std::string> seen;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return seen;
  std::string out;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  ::pclose(pipe);
  std::istringstream lines(out);
  // Each output line is split at its first '='. Keys never contain one, so values such as "('f',
  // '=E82*F82')" stay whole; lines without '=' are dropped.
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) seen[line.substr(0, eq)] = line.substr(eq + 1);
  }
  // When no line parsed, as with a traceback, the raw output is kept under "output" so the failing
  // assertion can print it. A failed popen leaves the map empty.
  if (seen.empty()) seen["output"] = out;
  return seen;
}

TEST_F(BillReadbackTest, AnIndependentReaderSeesTheSameWorkbook) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  BillOptions options;
  // The separate safety section moves everything from the totals on down three rows compared with
  // the default layout: the sums sit at G96 and G102, the percentage at G112, and the boxes merge
  // at B100:G101 and E113:G114.
  options.safetySeparate = true;
  options.password = "geheim";
  const auto file = Written(options);
  // The script prints each check as key=repr(value). openpyxl reports data_type 's', 'n' or 'f',
  // so a formula keeps its leading '=' while a text starting with '=' stays 's'.
  const std::string script = R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb['Verzeichnis-Elenco']
def show(key, value): print(key + '=' + repr(value))
for ref in ['A26', 'B78', 'B82', 'C83', 'E82', 'F82', 'G82', 'G84', 'B93', 'G93', 'G94', 'G96', 'G102', 'G112']:
    c = ws[ref]
    show(ref, (c.data_type, c.value))
show('unlockedF', ws['F82'].protection.locked)
show('lockedSic', ws['F93'].protection.locked)
show('money', ws['G82'].number_format)
show('percent', ws['G112'].number_format)
show('sumline', ws['C84'].border.bottom.style)
show('box', (ws['B102'].border.left.style, ws['B102'].border.top.style))
show('size', ws['C82'].font.sz)
show('protected', ws.protection.sheet)
show('titles', ws.print_title_rows)
show('area', ws.print_area)
show('break', [b.id for b in ws.row_breaks.brk])
show('rule', [(r.operator, r.formula) for rng in ws.conditional_formatting for r in rng.rules])
show('merged', all(r in [str(m) for m in ws.merged_cells.ranges] for r in ['A16:G16', 'B44:F44', 'B100:G101', 'E113:G114']))
)PY";
  const auto seen = RunChecks(folder_, script, file.string());
  // G96 traced: -G98 + G84 + G90 + G94 = -100 + 135 + 500 + 100 = 635. The safety amount G93 is a
  // plain number, and only prices such as F82 are unlocked.
  const std::map<std::string, std::string> expected = {
      {"A26", "('s', 'LISTA DELLE CATEGORIE DI LAVORI E FORNITURE - (TESTO BREVE)')"},
      {"B78", "('s', 'Kode')"},
      {"B82", "('s', '+01.01.01.01')"},
      {"C83", "('s', '=SUMME(A1:A2) bleibt Text')"},
      {"E82", "('n', 10)"},
      {"F82", "('n', 12)"},
      {"G82", "('f', '=E82*F82')"},
      {"G84", "('f', '=SUM(G79:G83)')"},
      {"B93", "('s', 'SIC 1')"},
      {"G93", "('n', 100)"},
      {"G94", "('f', '=SUM(G93:G93)')"},
      {"G96", "('f', '=-G98+G84+G90+G94')"},
      {"G102", "('f', '=-G98+G84+G90+G94')"},
      {"G112", "('f', '=-(1-(G108/G111))')"},
      {"unlockedF", "False"},
      {"lockedSic", "True"},
      {"money", "'#,##0.00 \"€\"'"},
      {"percent", "'0.00%'"},
      {"sumline", "'double'"},
      {"box", "('thin', 'thin')"},
      {"size", "8.0"},
      {"protected", "True"},
      {"titles", "'$78:$78'"},
      {"area", "['$A:$G']"},
      {"break", "[49]"},
      {"rule", "[('greaterThan', ['0'])]"},
      {"merged", "True"},
  };
  // ASSERT on a missing key stops the loop and prints the raw output if nothing parsed. Keys that
  // are present are compared as printed repr strings.
  for (const auto& [key, value] : expected) {
    const auto found = seen.find(key);
    ASSERT_NE(found, seen.end()) << key << "\n" << (seen.count("output") ? seen.at("output") : "");
    EXPECT_EQ(found->second, value) << key;
  }
}

}  // namespace
}  // namespace valmor::testing
