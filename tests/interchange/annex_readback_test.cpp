// The annex C1 workbook written to a file and read back, by our own reader
// and by an independent one (python3-openpyxl under /usr/bin/python3): the
// sheets in their order, "CIG" in A5, the prices from row 8 on and the
// formulas of the sums and the summary.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "annex_fixture.h"
#include "foundation/active_code_structure.h"
#include "platform/sheet/xlsx_reader.h"
#include "platform/sheet/xlsx_writer.h"

namespace valmor::testing {
namespace {

using interchange::AnnexOptions;

class AnnexReadbackTest : public AnnexWorkbookTest {
 protected:
  // Builds the small project with CIG Z0815, writes its annex into the test folder and returns the
  // path; the trailing-zero flag that building turns on is switched off again, and a failed write
  // is only reported, with its German message, before the reader runs.
  std::filesystem::path Written(const AnnexOptions& options) {
    SmallProject();
    description_.cig = "Z0815";
    const auto path = folder_.Path() / "annex.xlsx";
    const auto written = sheet::WriteXlsx(BuildAnnex(options).workbook, path);
    SetSuppressTrailingZeros(false);
    EXPECT_TRUE(written.ok) << written.error.german;
    return path;
  }
};

TEST_F(AnnexReadbackTest, OurReaderFindsTheOfferWhereTheOfferImportLooks) {
  AnnexOptions options;
  options.withPrices = true;
  options.password = "x";
  const auto read = sheet::ReadXlsx(Written(options));
  ASSERT_TRUE(read.workbook) << read.error.german;
  const sheet::Workbook& book = *read.workbook;
  ASSERT_EQ(book.SheetCount(), 2);
  EXPECT_EQ(book.SheetAt(0).Name(), "Anlage C1");
  EXPECT_EQ(book.SheetAt(1).Name(), "Allegato C1");
  for (int index = 0; index < 2; ++index) {
    const sheet::Sheet& sheet = book.SheetAt(index);
    // The same cells are checked on both sheets: head and list sit at the same addresses in either
    // language.
    EXPECT_NE(TextAt(sheet, "A5").find("CIG"), std::string::npos);
    EXPECT_EQ(TextAt(sheet, "C5"), "Z0815");
    // From row 8 on: codes in B, prices in F, amounts in G.
    EXPECT_EQ(TextAt(sheet, "B11"), "+01.01.01.01");
    // With withPrices the project prices come out as numbers: 12 for the first position, 250 for
    // the last works position.
    EXPECT_EQ(NumberAt(sheet, "F11"), 12);
    EXPECT_EQ(NumberAt(sheet, "F19"), 250);
    EXPECT_EQ(FormulaAt(sheet, "G19"), "ROUND(E19*F19,2)");
    EXPECT_EQ(FormulaAt(sheet, "G22"), "G14+G21");
    EXPECT_EQ(FormulaAt(sheet, "G36"), "IF(G35=0,0,(1-G34/G35))");
    // G35, the tender amount, is stored as a number rather than a formula: 10 x 12 + 3 x 5 + 2 x
    // 250 = 635.
    EXPECT_DOUBLE_EQ(NumberAt(sheet, "G35"), 635);
    // StyleAt takes zero-based coordinates: row 10, column 5 is F11, the bidder's price cell,
    // which stays unlocked on a protected sheet.
    EXPECT_FALSE(book.StyleAt(sheet, 10, 5).locked);
    EXPECT_TRUE(sheet.protection.on);
  }
  // C52 of the German sheet is rich text split into three runs; the cell is dereferenced without a
  // check.
  const auto& runs = CellAt(book.SheetAt(0), "C52")->Runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].text, "einzelnen");
}

// The independent check runs only where openpyxl can be imported by the fixed interpreter path;
// the import's error output is discarded.
bool HaveOpenpyxl() {
  return std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0;
}

// Writes the script into the folder, runs it on the file with stderr merged into stdout, and
// collects each key=value line into a map, splitting at the first '='.
std::map<std::string, std::string> RunChecks(const TempFolder& dir, const std::string& script,
                                             const std::string& file) {
  const auto path = dir.Write("check.py", script);
  const std::string command = "/usr/bin/python3 " + path.string() + " " + file + " 2>&1";
  std::map<std::string, std::string> seen;
  FILE* pipe = ::popen(command.c_str(), "r");
  // A pipe that cannot be opened yields an empty map without the output entry, so every
  // expectation then reports (missing).
  if (!pipe) return seen;
  std::string out;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  ::pclose(pipe);
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) seen[line.substr(0, eq)] = line.substr(eq + 1);
  }
  // When no line parses, as with a Python traceback, the whole output is kept under output so the
  // failing expectations can print it.
  if (seen.empty()) seen["output"] = out;
  return seen;
}

TEST_F(AnnexReadbackTest, AnIndependentReaderSeesTheSameWorkbook) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  // Default options: no prices, so F11 is read back as None.
  const auto file = Written({});
  // The script prints each value with repr, so strings arrive quoted and tuples carry the openpyxl
  // data type: s for text, n for number, f for formula, whose value keeps its leading '='.
  const std::string script = R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
def show(key, value): print(key + '=' + repr(value))
show('sheets', wb.sheetnames)
de = wb['Anlage C1']
it = wb['Allegato C1']
for ref in ['A5', 'B11', 'C12', 'E11', 'F11', 'G11', 'G13', 'G14', 'G22', 'F26', 'G27', 'G32', 'G34', 'G35', 'G36', 'G38']:
    c = de[ref]
    show(ref, (c.data_type, c.value))
show('itA5', it['A5'].value)
show('itC7', it['C7'].value)
show('unlockedF', de['F11'].protection.locked)
show('lockedSic', de['F26'].protection.locked)
show('fill', de['G14'].fill.fgColor.rgb)
show('percent', de['G36'].number_format)
show('frame', (de['A11'].border.left.style, de['G19'].border.bottom.style))
show('titles', de.print_title_rows)
show('landscape', de.page_setup.orientation)
show('header', de.oddHeader.left.text)
show('break', [b.id for b in de.row_breaks.brk])
show('merged', all(r in [str(m) for m in de.merged_cells.ranges] for r in ['A1:G1', 'A3:G3', 'C13:F13', 'C30:G30', 'C43:F43']))
)PY";
  const auto seen = RunChecks(folder_, script, file.string());
  // These mirror the in-memory tests in openpyxl's terms: C12 stays text of type s despite its
  // leading '=', print titles are row 7 (zero-based 6), and the header's left part ends in a space
  // as no municipality name is set here.
  const std::map<std::string, std::string> expected = {
      {"sheets", "['Anlage C1', 'Allegato C1']"},
      {"A5", "('s', 'CIG-Kodex:')"},
      {"B11", "('s', '+01.01.01.01')"},
      {"C12", "('s', '=SUMME(A1:A2) bleibt Text')"},
      {"E11", "('n', 10)"},
      {"F11", "('n', None)"},
      {"G11", "('f', '=ROUND(E11*F11,2)')"},
      {"G13", "('f', '=SUM(G10:G12)')"},
      {"G14", "('f', '=G13')"},
      {"G22", "('f', '=G14+G21')"},
      {"F26", "('n', 100)"},
      {"G27", "('f', '=SUM(G26:G26)')"},
      {"G32", "('f', '=G22')"},
      {"G34", "('f', '=G32+G33')"},
      {"G35", "('n', 635)"},
      {"G36", "('f', '=IF(G35=0,0,(1-G34/G35))')"},
      {"G38", "('f', '=G32+G33+G37')"},
      {"itA5", "'Codice CIG:'"},
      {"itC7", "'Denominazione'"},
      {"unlockedF", "False"},
      {"lockedSic", "True"},
      {"fill", "'FFCCCCFF'"},
      {"percent", "'#,##0.00 %'"},
      {"frame", "('thin', 'thin')"},
      {"titles", "'$7:$7'"},
      {"landscape", "'landscape'"},
      {"header", "'Gemeinde '"},
      {"break", "[28]"},
      {"merged", "True"},
  };
  // A key the script never printed shows as (missing); the raw output is appended only when no
  // line could be parsed.
  for (const auto& [key, value] : expected) {
    EXPECT_EQ(seen.count(key) ? seen.at(key) : "(missing)", value)
        << key << "\n"
        << (seen.count("output") ? seen.at("output") : "");
  }
}

}  // namespace
}  // namespace valmor::testing
