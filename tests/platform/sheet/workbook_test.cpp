// The workbook model: values keep styles, formulas only when asked for,
// merged ranges never overlap, frames keep the rest of a cell's style.
#include "platform/sheet/workbook.h"

#include <gtest/gtest.h>

namespace valmor::sheet {
namespace {

TEST(WorkbookTest, TextsThatLookLikeFormulasStayTexts) {
  Workbook book;
  Sheet& sheet = book.AddSheet("S");
  for (const char* text : {"=SUM(A1:A2)", "+39 0471 123", "-5", "@home"}) {
    sheet.SetText(0, 0, text);
    const Cell* cell = sheet.Find(0, 0);
    EXPECT_EQ(cell->kind, CellKind::Text) << text;
    EXPECT_EQ(cell->text, text);
    EXPECT_TRUE(cell->Formula().empty()) << text;
  }
  sheet.SetFormula(1, 0, "=SUM(A1:A2)", 7);
  EXPECT_EQ(sheet.Find(1, 0)->Formula(), "SUM(A1:A2)");
  EXPECT_EQ(sheet.Find(1, 0)->number, 7);
  sheet.SetNumber(1, 0, 3);  // a value replaces the formula
  EXPECT_TRUE(sheet.Find(1, 0)->Formula().empty());
}

TEST(WorkbookTest, ValuesKeepTheCellsStyle) {
  Workbook book;
  Sheet& sheet = book.AddSheet("S");
  CellStyle bold;
  bold.font.bold = true;
  const StyleId id = book.AddStyle(bold);
  EXPECT_EQ(book.AddStyle(bold), id);  // one entry per distinct style
  EXPECT_NE(id, kDefaultStyle);
  sheet.SetStyle(2, 3, id);
  sheet.SetText(2, 3, "x");
  sheet.SetNumber(2, 3, 1);
  EXPECT_EQ(sheet.Find(2, 3)->style, id);
  EXPECT_TRUE(book.StyleAt(sheet, 2, 3).font.bold);
  EXPECT_FALSE(book.StyleAt(sheet, 9, 9).font.bold);
  sheet.SetRichText(4, 0, {{"a ", {}}, {"b", bold.font}});
  EXPECT_EQ(sheet.Find(4, 0)->text, "a b");
  EXPECT_EQ(sheet.RowCount(), 5);
  EXPECT_EQ(sheet.UsedColumnCount(), 4);
}

TEST(WorkbookTest, MergedRangesDoNotOverlap) {
  Workbook book;
  Sheet& sheet = book.AddSheet("S");
  EXPECT_TRUE(sheet.Merge({0, 0, 0, 6}));
  EXPECT_TRUE(sheet.Merge({1, 1, 3, 5}));
  const struct {
    CellRange range;
    bool accepted;
  } cases[] = {
      {{0, 6, 0, 7}, false},         // shares G1
      {{3, 0, 4, 1}, false},         // shares B4
      {{2, 2, 2, 3}, false},         // inside the second range
      {{4, 0, 4, 6}, true},          // the row below
      {{5, 0, 5, 0}, false},         // one cell
      {{6, 3, 6, 2}, false},         // reversed
      {{0, 8, kMaxRows, 9}, false},  // beyond the sheet
      {CellRange::Columns(10, 11), true},
      {{7, 11, 7, 12}, false},  // overlaps the whole columns merged before
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sheet.Merge(c.range), c.accepted) << RangeName(c.range);
  }
}

TEST(WorkbookTest, BorderAroundFramesOnlyTheEdges) {
  Workbook book;
  Sheet& sheet = book.AddSheet("S");
  CellStyle wrap;
  wrap.wrap = true;
  sheet.SetStyle(0, 0, book.AddStyle(wrap));
  book.BorderAround(sheet, {0, 0, 2, 2}, BorderLine::Thin);
  const CellStyle& corner = book.StyleAt(sheet, 0, 0);
  EXPECT_TRUE(corner.wrap);
  EXPECT_EQ(corner.left, BorderLine::Thin);
  EXPECT_EQ(corner.top, BorderLine::Thin);
  EXPECT_EQ(corner.right, BorderLine::None);
  EXPECT_EQ(book.StyleAt(sheet, 1, 1).left, BorderLine::None);  // inside
  EXPECT_EQ(book.StyleAt(sheet, 2, 1).bottom, BorderLine::Thin);
  EXPECT_EQ(book.StyleAt(sheet, 1, 2).right, BorderLine::Thin);
}

TEST(WorkbookTest, HeaderLiteralDoublesAmpersands) {
  EXPECT_EQ(HeaderLiteral("Bau & Co"), "Bau && Co");
  EXPECT_EQ(HeaderLiteral("Gemeinde Bozen"), "Gemeinde Bozen");
}

}  // namespace
}  // namespace valmor::sheet
