// The list export's two layouts: which rows are written, in what order,
// and what each cell holds.
#include "interchange/list_workbook.h"

#include <gtest/gtest.h>

#include "foundation/bilingual.h"
#include "interchange/workbook_formats.h"

namespace valmor::interchange {
namespace {

using sheet::CellKind;

// An estimate list as the editor shows it: code, text, unit, quantity,
// unit price, total; headings ("T"), a base row ("M1") and positions.
ExportedList EstimateList() {
  // The row kinds cover a heading, a base row "M1", two positions and a missing entry. The first
  // position's text starts with "=" and its quantity uses German separators, and the second
  // position's price is a single blank.
  ExportedList list;
  list.columns = {{"Kode", 170, false}, {"Text", 400, false}, {"Maß.", 50, false},
                  {"Menge", 90, true},  {"Preis", 100, true}, {"Gesamt", 110, true}};
  list.rows = {
      {"T", {"01", "Erdarbeiten\r\nAushub", "", "", "", ""}},
      {"M1", {"01.01.01", "Aushub von Hand\r\nin allen Bodenklassen", "", "", "", ""}},
      {"P", {"01.01.01.a", "=Bei Frost\r\nzusätzlich", "m³", "1.234,50", "12,00", "14.814,00"}},
      {"P", {"01.01.02", "Handaushub für Fundamente mit Zuschlag", "m", "2,00", " ", "0,00"}},
      {"N", {"02", "--- NICHT VORHANDEN ---", "", "", "", ""}},
  };
  return list;
}

// Options with the fields `set` sets, the others as they come.
template <typename Set>
ListExportOptions Options(Set set) {
  ListExportOptions options;
  set(options);
  return options;
}

const sheet::Cell* CellAt(const sheet::Workbook& book, int row, int column) {
  return book.SheetAt(0).Find(row, column);
}
// "<not a text>" cannot match an expected text by accident when the cell is missing or holds a
// number, which an empty string could.
std::string TextAt(const sheet::Workbook& book, int row, int column) {
  const sheet::Cell* cell = CellAt(book, row, column);
  return cell != nullptr && cell->kind == CellKind::Text ? cell->text : "<not a text>";
}
bool EmptyAt(const sheet::Workbook& book, int row, int column) {
  const sheet::Cell* cell = CellAt(book, row, column);
  return cell == nullptr || cell->kind == CellKind::Empty;
}
// Records a failure when the cell is missing or is not a number. A missing cell gives -1.
double NumberAt(const sheet::Workbook& book, int row, int column) {
  const sheet::Cell* cell = CellAt(book, row, column);
  EXPECT_TRUE(cell != nullptr && cell->kind == CellKind::Number) << row << "," << column;
  return cell != nullptr ? cell->number : -1;
}

// textColumn = 2 marks column B (index 1) as the text column, and only that column wraps. Row 3 is
// the first position.
TEST(GenericListLayout, CaptionsWidthsAndFormats) {
  const sheet::Workbook book =
      BuildListWorkbook(EstimateList(), Options([&](ListExportOptions& o) { o.textColumn = 2; }));
  const sheet::Sheet& sheet = book.SheetAt(0);
  EXPECT_EQ(book.SheetCount(), 1);
  EXPECT_EQ(TextAt(book, 0, 0), "Kode");
  EXPECT_EQ(TextAt(book, 0, 5), "Gesamt");
  // Pixels x 10 / 75, whole: 170 -> 22, 400 -> 53, 50 -> 6, 110 -> 14.
  EXPECT_EQ(sheet.ColumnWidth(0), 22);
  EXPECT_EQ(sheet.ColumnWidth(1), 53);
  EXPECT_EQ(sheet.ColumnWidth(2), 6);
  EXPECT_EQ(sheet.ColumnWidth(5), 14);
  EXPECT_TRUE(book.StyleAt(sheet, 3, 1).wrap);
  EXPECT_FALSE(book.StyleAt(sheet, 3, 0).wrap);
  // Only figure columns get the amount format, and the code column has none.
  EXPECT_EQ(book.StyleAt(sheet, 3, 3).numberFormat, kAmountFormat);
  EXPECT_EQ(book.StyleAt(sheet, 3, 0).numberFormat, "");
  // Empty cells of a figure column show the column's format.
  ASSERT_TRUE(sheet.Columns().at(3).style);
  EXPECT_EQ(book.StyleOf(*sheet.Columns().at(3).style).numberFormat, kAmountFormat);
}

TEST(GenericListLayout, CellsOfEveryKind) {
  const sheet::Workbook book =
      BuildListWorkbook(EstimateList(), Options([&](ListExportOptions& o) { o.textColumn = 2; }));
  // Every row in tree order from sheet row 2 (index 1).
  EXPECT_EQ(TextAt(book, 1, 0), "01");
  EXPECT_EQ(TextAt(book, 5, 0), "02");
  // Five list rows under the caption row.
  EXPECT_EQ(book.SheetAt(0).RowCount(), 6);
  // The text column loses its carriage returns, keeps its line feeds, and
  // a text beginning with "=" stays a text.
  EXPECT_EQ(TextAt(book, 3, 1), "=Bei Frost\nzusätzlich");
  EXPECT_TRUE(CellAt(book, 3, 1)->Formula().empty());
  // Figures become numbers; an empty (or blank) figure leaves its cell empty.
  EXPECT_DOUBLE_EQ(NumberAt(book, 3, 3), 1234.5);
  EXPECT_DOUBLE_EQ(NumberAt(book, 3, 5), 14814);
  EXPECT_DOUBLE_EQ(NumberAt(book, 4, 5), 0);
  EXPECT_TRUE(EmptyAt(book, 4, 4));
  // The heading's figure cells are empty strings in the list and stay empty.
  EXPECT_TRUE(EmptyAt(book, 1, 3));
  EXPECT_TRUE(EmptyAt(book, 1, 5));
  EXPECT_EQ(TextAt(book, 3, 2), "m³");
}

// A textLength of 0 means no cut, and a length beyond the text leaves it whole.
TEST(GenericListLayout, TextLengthCutsTheTextColumnOnly) {
  struct Case {
    int length;
    std::string expected;
  };
  // For 20: "Aushub von Hand" is 15 characters, the line feed is the 16th, and "in a" fills the
  // last four.
  const Case cases[] = {
      {0, "Aushub von Hand\nin allen Bodenklassen"},
      {20, "Aushub von Hand\nin a"},  // 20 characters after the CR went
      {8, "Aushub v"},
      {400, "Aushub von Hand\nin allen Bodenklassen"},
  };
  for (const Case& c : cases) {
    const sheet::Workbook book =
        BuildListWorkbook(EstimateList(), Options([&](ListExportOptions& o) {
                            o.textColumn = 2;
                            o.textLength = c.length;
                          }));
    EXPECT_EQ(TextAt(book, 2, 1), c.expected) << c.length;
    EXPECT_EQ(TextAt(book, 2, 0), "01.01.01") << "only the text column is cut";
  }
  // Characters, not bytes: "ä" stays whole.
  const sheet::Workbook book = BuildListWorkbook(EstimateList(), Options([&](ListExportOptions& o) {
                                                   o.textColumn = 2;
                                                   o.textLength = 16;
                                                 }));
  // At 16 characters, "=Bei Frost" takes 10, the line feed makes 11, and "zusät" ends at 16.
  EXPECT_EQ(TextAt(book, 3, 1), "=Bei Frost\nzusät");
}

// With no text column set, textLength has no effect: the text keeps its CR LF and is not wrapped.
TEST(GenericListLayout, WithoutTextColumnTextsStayAsShown) {
  const sheet::Workbook book =
      BuildListWorkbook(EstimateList(), Options([&](ListExportOptions& o) { o.textLength = 5; }));
  EXPECT_EQ(TextAt(book, 3, 1), "=Bei Frost\r\nzusätzlich");
  EXPECT_FALSE(book.StyleAt(book.SheetAt(0), 3, 1).wrap);
}

// "M1" counts as a position kind, so three rows stay, in their order, directly under the captions.
TEST(GenericListLayout, PositionsOnlyKeepsPAndMRowsMovedUp) {
  const sheet::Workbook book = BuildListWorkbook(
      EstimateList(), Options([&](ListExportOptions& o) { o.positionsOnly = true; }));
  EXPECT_EQ(TextAt(book, 1, 0), "01.01.01");
  EXPECT_EQ(TextAt(book, 2, 0), "01.01.01.a");
  EXPECT_EQ(TextAt(book, 3, 0), "01.01.02");
  EXPECT_EQ(book.SheetAt(0).RowCount(), 4);
}

// Backwards reverses the whole list, and together with positionsOnly it reverses the rows that are
// kept.
TEST(GenericListLayout, BackwardsStartsWithTheLastRow) {
  const sheet::Workbook book =
      BuildListWorkbook(EstimateList(), Options([&](ListExportOptions& o) { o.backwards = true; }));
  EXPECT_EQ(TextAt(book, 1, 0), "02");
  EXPECT_EQ(TextAt(book, 5, 0), "01");
  const sheet::Workbook positions =
      BuildListWorkbook(EstimateList(), Options([&](ListExportOptions& o) {
                          o.positionsOnly = true;
                          o.backwards = true;
                        }));
  EXPECT_EQ(TextAt(positions, 1, 0), "01.01.02");
  EXPECT_EQ(TextAt(positions, 3, 0), "01.01.01");
}

// formulaColumn 6 is F, and each %d in the pattern is replaced by the 1-based sheet row, so sheet
// row index 3 gets D4*E4.
TEST(GenericListLayout, FormulaColumnWhenChosen) {
  ListExportOptions options = Options([&](ListExportOptions& o) {
    o.formulaColumn = 6;
    o.formulaPattern = "=D%d*E%d";
    o.useFormula = true;
  });
  const sheet::Workbook book = BuildListWorkbook(EstimateList(), options);
  const sheet::Cell* total = CellAt(book, 3, 5);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->Formula(), "D4*E4");
  EXPECT_DOUBLE_EQ(total->number, 14814) << "the figure shown until recalculated";
  EXPECT_EQ(CellAt(book, 4, 5)->Formula(), "D5*E5");
  EXPECT_TRUE(EmptyAt(book, 1, 5)) << "a heading gets no formula";
  // Backwards the formula names the row it stands in.
  options.backwards = true;
  const sheet::Workbook back = BuildListWorkbook(EstimateList(), options);
  // Reversed, 01.01.02 moves to row index 2, and its formula names row 3, not its former row 5.
  EXPECT_EQ(CellAt(back, 2, 5)->Formula(), "D3*E3");
  // Not chosen, or no pattern: the shown figure.
  for (ListExportOptions off : {Options([&](ListExportOptions& o) {
                                  o.formulaColumn = 6;
                                  o.formulaPattern = "=D%d*E%d";
                                }),
                                Options([&](ListExportOptions& o) {
                                  o.formulaColumn = 6;
                                  o.useFormula = true;
                                })}) {
    // The first set lacks useFormula and the second lacks a pattern; either way, F keeps the shown
    // figure.
    const sheet::Workbook plain = BuildListWorkbook(EstimateList(), off);
    EXPECT_TRUE(CellAt(plain, 3, 5)->Formula().empty());
    EXPECT_DOUBLE_EQ(NumberAt(plain, 3, 5), 14814);
  }
}

// The UI language is global state, so it is saved first and put back at the end. EXPECT failures
// do not stop the test before that.
TEST(GenericListLayout, SheetNameFollowsTheDialogueLanguage) {
  const Language before = Languages().uiLanguage;
  Languages().uiLanguage = Language::Italian;
  EXPECT_EQ(BuildListWorkbook(EstimateList(), {}).SheetAt(0).Name(), "Foglio1");
  Languages().uiLanguage = Language::German;
  EXPECT_EQ(BuildListWorkbook(EstimateList(), {}).SheetAt(0).Name(), "Tabelle1");
  Languages().uiLanguage = before;
}

// The STR layout ignores the list's own columns. It has seven fixed headers whose line ends are
// kept as given (CR LF, lone CR, LF, LF CR) and fixed widths. It uses the whole format in A, text
// in B to D and amounts in E to G, and wraps only B to D.
TEST(StrListLayout, HeadersAndColumns) {
  const sheet::Workbook book = BuildListWorkbook(
      EstimateList(), Options([&](ListExportOptions& o) { o.layout = ListLayout::kStr; }));
  const sheet::Sheet& sheet = book.SheetAt(0);
  const char* headers[] = {"Nr\r\nN° ord.",
                           "Kode\rCodice Art.",
                           "Beschreibung\nDescrizione",
                           "Maßeinheit\n\run. di mis.",
                           "quantità",
                           "prezzo unitario",
                           "importo"};
  const int widths[] = {10, 20, 40, 10, 20, 20, 20};
  const char* formats[] = {kWholeFormat,  kTextFormat,   kTextFormat,  kTextFormat,
                           kAmountFormat, kAmountFormat, kAmountFormat};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(TextAt(book, 0, c), headers[c]);
    EXPECT_EQ(sheet.ColumnWidth(c), widths[c]);
    EXPECT_EQ(book.StyleAt(sheet, 3, c).numberFormat, formats[c]) << c;
    EXPECT_EQ(book.StyleAt(sheet, 3, c).wrap, c >= 1 && c <= 3) << c;
  }
}

// STR puts the code in B and the text in C. The running number in A counts only position and base
// rows.
TEST(StrListLayout, PositionAndBaseRowsNumberedOthersCodeAndTextOnly) {
  const sheet::Workbook book = BuildListWorkbook(
      EstimateList(), Options([&](ListExportOptions& o) { o.layout = ListLayout::kStr; }));
  // Heading: code and text, nothing else.
  EXPECT_EQ(TextAt(book, 1, 1), "01");
  EXPECT_EQ(TextAt(book, 1, 2), "Erdarbeiten\r\nAushub");
  for (int c : {0, 3, 4, 5, 6}) EXPECT_TRUE(EmptyAt(book, 1, c)) << c;
  // The base row "M": a running number and zeros.
  EXPECT_DOUBLE_EQ(NumberAt(book, 2, 0), 1);
  // The base row's figures are empty in the list but are written as zeros here.
  for (int c : {4, 5, 6}) EXPECT_DOUBLE_EQ(NumberAt(book, 2, c), 0) << c;
  // Positions: number, unit, quantity under "quantità", unit price under
  // "prezzo unitario", amount.
  EXPECT_DOUBLE_EQ(NumberAt(book, 3, 0), 2);
  EXPECT_EQ(TextAt(book, 3, 3), "m³");
  EXPECT_DOUBLE_EQ(NumberAt(book, 3, 4), 1234.5);
  EXPECT_DOUBLE_EQ(NumberAt(book, 3, 5), 12);
  EXPECT_DOUBLE_EQ(NumberAt(book, 3, 6), 14814);
  EXPECT_DOUBLE_EQ(NumberAt(book, 4, 0), 3);
  EXPECT_DOUBLE_EQ(NumberAt(book, 4, 5), 0) << "a blank price reads as 0";
  EXPECT_TRUE(EmptyAt(book, 5, 0)) << "a missing heading is not numbered";
}

// Positions only keeps three rows, numbered 1 to 3 without a gap.
TEST(StrListLayout, PositionsOnly) {
  const sheet::Workbook book = BuildListWorkbook(EstimateList(), Options([&](ListExportOptions& o) {
                                                   o.layout = ListLayout::kStr;
                                                   o.positionsOnly = true;
                                                 }));
  EXPECT_EQ(book.SheetAt(0).RowCount(), 4);
  EXPECT_EQ(TextAt(book, 1, 1), "01.01.01");
  EXPECT_DOUBLE_EQ(NumberAt(book, 3, 0), 3);
}

}  // namespace
}  // namespace valmor::interchange
