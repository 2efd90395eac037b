// The comparison workbooks filled into their own models: the rows' cells,
// the choice between N and O, the closing rows with the discount, bold type
// and borders, read back with the workbook reader; and the model's parts
// the filling does not touch left byte for byte as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "interchange/comparison_models.h"
#include "interchange/comparison_sheet.h"
#include "platform/sheet/model_fill.h"
#include "platform/sheet/xlsx_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/sheet/zip_parts.h"
#include "support/temp_folder.h"

namespace {

using namespace valmor;
using interchange::ComparisonKind;
using interchange::ComparisonRow;

// The arguments land in the sheet columns of the same letter: f is the first quantity (F), g the
// first price (G), j the second quantity (J) and k the second price (K). The article code ends in
// n, and the text has two lines.
ComparisonRow Row(int n, double f, double g, double j, double k) {
  ComparisonRow r;
  r.number = std::to_string(n);
  r.article = "01.01.01.0" + std::to_string(n);
  r.text = "Aushub\nScavo";
  r.unit = "m³";
  r.quantity = f;
  r.price = g;
  r.secondQuantity = j;
  r.secondPrice = k;
  return r;
}

// Each Fill writes the kind's model afresh, fills it, saves it as filled.xlsx and reads that back
// into read_. The returned sheet, and Formula, Empty and Style, all refer to read_, so they
// describe only the latest Fill.
class ComparisonSheet : public ::testing::Test {
 protected:
  // Fills the kind's model with `rows` and reads the result back.
  const sheet::Sheet& Fill(ComparisonKind kind, const std::vector<ComparisonRow>& rows,
                           double discount, int* u = nullptr) {
    model_ = t_.Path() / interchange::ComparisonModelName(kind);
    EXPECT_TRUE(sheet::WriteXlsx(interchange::BuildComparisonModel(kind), model_).ok);
    sheet::SheetMessage error;
    auto fill = sheet::ModelFill::Open(model_, error);
    EXPECT_TRUE(fill) << error.german;
    // The returned row is handed to the caller through u. With three rows in sheet rows 4 to 6,
    // the test below expects 7, the totals row.
    const int last = interchange::WriteComparisonSheet(*fill, kind, rows, discount);
    if (u) *u = last;
    output_ = t_.Path() / "filled.xlsx";
    EXPECT_TRUE(fill->Save(output_).ok);
    read_ = sheet::ReadXlsx(output_);
    EXPECT_TRUE(read_.workbook) << read_.error.german;
    return read_.workbook->SheetAt(0);
  }
  // Cell names are A1-style, and ParseCellName gives zero-based indexes, so "H4" is row 3, column
  // 7. A missing cell reads as an empty formula.
  std::string Formula(const sheet::Sheet& s, const char* name) const {
    const auto at = sheet::ParseCellName(name);
    const sheet::Cell* cell = s.Find(at->row, at->column);
    return cell ? cell->Formula() : "";
  }
  // True when the cell is absent, or present but holding neither a value nor a formula.
  bool Empty(const sheet::Sheet& s, const char* name) const {
    const auto at = sheet::ParseCellName(name);
    const sheet::Cell* cell = s.Find(at->row, at->column);
    return !cell || (cell->kind == sheet::CellKind::Empty && cell->Formula().empty());
  }
  const sheet::CellStyle& Style(const sheet::Sheet& s, const char* name) const {
    const auto at = sheet::ParseCellName(name);
    return read_.workbook->StyleAt(s, at->row, at->column);
  }

  valmor::testing::TempFolder t_;
  std::filesystem::path model_, output_;
  sheet::ReadResult read_;
};

// For variants, N gets H-L only when F*G is larger than J*K. For measured lists only the
// quantities F and J are compared, so prices of 10 and 99 make no difference. In every case
// exactly one of N and O holds a formula.
TEST_F(ComparisonSheet, DifferenceGoesToNOnlyWhenTheFirstSideIsLarger) {
  struct Case {
    ComparisonKind kind;
    double f, g, j, k;
    bool inN;
  };
  // In the fourth case, 3*10=30 against 2*10=20, so N4 gets H4-L4. In the third case, 4*5 and 2*10
  // both give 20, and equal amounts go to O.
  const Case cases[] = {
      {ComparisonKind::kVariants, 2, 10, 2, 10, false},  // the same variant twice
      {ComparisonKind::kVariants, 0, 0, 3, 5, false},    // code only in the second variant
      {ComparisonKind::kVariants, 4, 5, 2, 10, false},   // equal amounts
      {ComparisonKind::kVariants, 3, 10, 2, 10, true},
      {ComparisonKind::kMeasured, 3, 10, 3, 99, false},  // equal quantities
      {ComparisonKind::kMeasured, 3, 10, 2, 99, true},   // less measured, whatever the price
  };
  for (const Case& c : cases) {
    const sheet::Sheet& s = Fill(c.kind, {Row(1, c.f, c.g, c.j, c.k)}, 0);
    // Labels any failure inside the loop with the case's two quantities.
    SCOPED_TRACE(std::to_string(c.f) + " " + std::to_string(c.j));
    EXPECT_EQ(Formula(s, "H4"), "F4*G4");
    EXPECT_EQ(Formula(s, "L4"), "K4*J4");
    EXPECT_EQ(Formula(s, "N4"), c.inN ? "H4-L4" : "");
    EXPECT_EQ(Formula(s, "O4"), c.inN ? "" : "L4-H4");
  }
}

// The three position rows fill rows 4 to 6, the sums go in row 7, and row 8 stays empty. Row 9
// carries the discount text in C and the discount amounts. Row 10 holds the first side's net in H,
// row 11 the second side's net in L, and row 12 their difference L11-H10.
TEST_F(ComparisonSheet, ClosingRowsWithDiscountBoldAndBorders) {
  int u = 0;
  const sheet::Sheet& s =
      Fill(ComparisonKind::kVariants, {Row(1, 1, 2, 1, 2), Row(2, 1, 2, 1, 2), Row(3, 1, 2, 1, 2)},
           12.5, &u);
  EXPECT_EQ(u, 7);
  EXPECT_EQ(s.Find(3, 0)->number, 1);
  EXPECT_EQ(s.Find(4, 2)->text, "Aushub\nScavo");
  EXPECT_EQ(Formula(s, "H7"), "SUM(H4:H6)") << "the sum's parenthesis is closed";
  EXPECT_EQ(Formula(s, "O7"), "SUM(O4:O6)");
  // The text shows the discount with a decimal comma and three places, while the formula uses a
  // decimal point, so 12.5 appears as 12,500 in one and 12.500% in the other.
  EXPECT_EQ(s.Find(8, 2)->text, "ribasso del 12,500 %\ngewährter Abschlag von 12,500 %");
  EXPECT_EQ(Formula(s, "H9"), "H7*12.500%");
  EXPECT_EQ(Formula(s, "L9"), "L7*12.500%");
  EXPECT_EQ(Formula(s, "H10"), "H7-H9");
  EXPECT_EQ(Formula(s, "L11"), "L7-L9");
  EXPECT_EQ(Formula(s, "L12"), "L11-H10");
  EXPECT_TRUE(Empty(s, "H8"));
  for (const char* cell : {"A7", "C9", "O12", "H10"}) EXPECT_TRUE(Style(s, cell).font.bold) << cell;
  for (const char* cell : {"P7", "C6", "A13"}) EXPECT_FALSE(Style(s, cell).font.bold) << cell;
  // The frame of the position rows: medium outside, thin inside.
  EXPECT_EQ(Style(s, "A4").left, sheet::BorderLine::Medium);
  EXPECT_EQ(Style(s, "A4").top, sheet::BorderLine::Medium);
  EXPECT_EQ(Style(s, "A4").right, sheet::BorderLine::Thin);
  EXPECT_EQ(Style(s, "P6").right, sheet::BorderLine::Medium);
  EXPECT_EQ(Style(s, "P6").bottom, sheet::BorderLine::Medium);
  EXPECT_EQ(Style(s, "E5").left, sheet::BorderLine::Thin);
  // The inner thin grid reaches down to row 12, the last closing row, and row 13 below has no
  // border.
  EXPECT_EQ(Style(s, "M12").bottom, sheet::BorderLine::Thin);
  EXPECT_EQ(Style(s, "A13").bottom, sheet::BorderLine::None);
  // Formats of the model's columns stay under the border.
  EXPECT_TRUE(Style(s, "C5").wrap);
  EXPECT_EQ(Style(s, "F5").numberFormat, "#,##0.00");
}

TEST_F(ComparisonSheet, SurchargePrintsANegativePercentage) {
  const sheet::Sheet& s = Fill(ComparisonKind::kMeasured, {}, -3);
  // With no rows, the totals row is row 4 itself, so its range runs from 4 down to 3. The discount
  // text then lands in C6 (index 5) and its formula in H6, and both keep the minus sign.
  EXPECT_EQ(Formula(s, "H4"), "SUM(H4:H3)");
  EXPECT_EQ(s.Find(5, 2)->text, "ribasso del -3,000 %\ngewährter Abschlag von -3,000 %");
  EXPECT_EQ(Formula(s, "H6"), "H4*-3.000%");
}

// A new-price row carries only the second side. F, G, H and N stay empty, O still gets L5-H5, and
// J5 holds the second quantity 2.
TEST_F(ComparisonSheet, NewPriceRowLeavesTheFirstSideEmpty) {
  ComparisonRow np;
  np.newPrice = true;
  np.number = "NP 4";
  np.article = "03.01.01.01";
  np.secondQuantity = 2;
  np.secondPrice = 7;
  const sheet::Sheet& s = Fill(ComparisonKind::kMeasured, {Row(1, 1, 1, 1, 1), np}, 0);
  EXPECT_EQ(s.Find(4, 0)->text, "NP 4");
  for (const char* cell : {"F5", "G5", "H5", "N5"}) EXPECT_TRUE(Empty(s, cell)) << cell;
  EXPECT_EQ(Formula(s, "O5"), "L5-H5");
  EXPECT_EQ(s.Find(4, 9)->number, 2);
}

// Only the sheet part and the style part may change. Every other part of the zip, and the list of
// part names in its order, must match the written model exactly.
TEST_F(ComparisonSheet, ModelPartsNotFilledStayByteForByte) {
  Fill(ComparisonKind::kVariants, {Row(1, 1, 2, 3, 4)}, 0);
  auto before = sheet::ZipParts::OpenFile(model_);
  auto after = sheet::ZipParts::OpenFile(output_);
  ASSERT_TRUE(before && after);
  EXPECT_EQ(before->Names(), after->Names());
  for (const std::string& name : before->Names()) {
    if (name == "xl/worksheets/sheet1.xml" || name == "xl/styles.xml") continue;
    std::string a, b;
    ASSERT_EQ(before->Read(name, a), sheet::ZipParts::Status::Ok);
    ASSERT_EQ(after->Read(name, b), sheet::ZipParts::Status::Ok);
    EXPECT_EQ(a, b) << name;
  }
  // The model's four merged header ranges, column C's width and its two-line heading in C2 survive
  // the fill.
  const sheet::Sheet& s = read_.workbook->SheetAt(0);
  EXPECT_EQ(s.Merges().size(), 4u);
  EXPECT_NEAR(s.ColumnWidth(2).value_or(0), 48, 1);
  EXPECT_EQ(s.Find(1, 2)->text, "Beschreibung\nDescrizione");
}

// What /usr/bin/python3 with openpyxl prints as "key=value" lines.
std::map<std::string, std::string> OpenpyxlSees(const valmor::testing::TempFolder& dir,
                                                const std::string& script,
                                                const std::filesystem::path& file) {
  const auto path = dir.Write("check.py", script);
  // The file path is single-quoted for the shell, and stderr is merged into the output so that
  // Python's errors are captured too.
  const std::string command = "/usr/bin/python3 " + path.string() + " '" + file.string() + "' 2>&1";
  std::map<std::string, std::string> seen;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return seen;
  std::string out;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  ::pclose(pipe);
  std::istringstream lines(out);
  // Each line is split at its first '=', so values such as '=F4*G4' keep their own equals sign.
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) seen[line.substr(0, eq)] = line.substr(eq + 1);
  }
  // When no line parsed, the raw output is kept under "output", which the failure message in the
  // test prints.
  if (seen.empty()) seen["output"] = out;
  return seen;
}

TEST_F(ComparisonSheet, AnIndependentReaderSeesTheFilledModel) {
  if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-openpyxl is not installed";
  // A text that starts like a formula must come back as a string cell ('s'), not as a formula.
  ComparisonRow formulaLike = Row(3, 1, 2, 1, 2);
  formulaLike.text = "=SUMME(A1:A2) bleibt Text";
  Fill(ComparisonKind::kVariants, {Row(1, 2, 10, 1, 10), Row(2, 1, 2, 3, 4), formulaLike}, 12.5);
  const std::string script = R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
def show(key, value): print(key + '=' + repr(value))
for ref in ['A4', 'C6', 'F4', 'H4', 'N4', 'O5', 'H7', 'N7', 'H9', 'L12']:
    show(ref, (ws[ref].data_type, ws[ref].value))
show('bold', (ws['A7'].font.b, ws['O12'].font.b, ws['P12'].font.b))
show('frame', (ws['A4'].border.left.style, ws['A4'].border.top.style, ws['P6'].border.right.style, ws['P6'].border.bottom.style))
show('inner', (ws['E5'].border.left.style, ws['M10'].border.bottom.style))
show('titles', ws.print_title_rows)
show('merged', sorted(str(m) for m in ws.merged_cells.ranges))
show('heading', ws['C2'].value)
)PY";
  const auto seen = OpenpyxlSees(t_, script, output_);
  // Values are Python reprs of (data_type, value), where 'n' is a number, 's' a string and 'f' a
  // formula. 'titles' are the print title rows 1 to 3.
  const std::map<std::string, std::string> expected = {
      {"A4", "('n', 1)"},
      {"C6", "('s', '=SUMME(A1:A2) bleibt Text')"},
      {"F4", "('n', 2)"},
      {"H4", "('f', '=F4*G4')"},
      {"N4", "('f', '=H4-L4')"},
      {"O5", "('f', '=L5-H5')"},
      {"H7", "('f', '=SUM(H4:H6)')"},
      {"N7", "('f', '=SUM(N4:N6)')"},
      {"H9", "('f', '=H7*12.500%')"},
      {"L12", "('f', '=L11-H10')"},
      {"bold", "(True, True, False)"},
      {"frame", "('medium', 'medium', 'medium', 'medium')"},
      {"inner", "('thin', 'thin')"},
      {"titles", "'$1:$3'"},
      {"merged", "['A1:D1', 'F1:H1', 'J1:L1', 'N1:O1']"},
      {"heading", "'Beschreibung\\nDescrizione'"},
  };
  for (const auto& [key, value] : expected) {
    const auto it = seen.find(key);
    // When a key is missing, the message shows the map's first entry, which is the raw output
    // whenever nothing was parsed.
    EXPECT_TRUE(it != seen.end() && it->second == value)
        << key << ": " << (it == seen.end() ? seen.begin()->second : it->second);
  }
}

}  // namespace
