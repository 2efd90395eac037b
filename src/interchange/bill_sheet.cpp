/*
 * Implements BillSheet's writers. Each one turns the 1-based sheet row into the model's 0-based
 * row, sets the value, then applies the style. Box and MergedText style the whole range before
 * merging it.
 */
#include "interchange/bill_sheet.h"

#include <algorithm>

#include "interchange/workbook_formats.h"
#include "platform/sheet/row_height.h"

namespace valmor::interchange {

using sheet::CellStyle;
using sheet::HorizontalAlign;

// Columns without a case, among them Y and Z's neighbours, get a default CellStyle. Y and Z only
// wrap.
CellStyle BillSheet::ColumnStyle(int column) const {
  CellStyle style;
  switch (column) {
    case kColA:
      style.numberFormat = kWholeFormat;
      style.horizontal = HorizontalAlign::Center;
      break;
    case kColB:
    case kColD:
      style.numberFormat = kTextFormat;
      style.wrap = true;
      break;
    case kColC:
    case kColY:
    case kColZ:
      style.wrap = true;
      break;
    case kColE:
      style.numberFormat = kQuantityFormat;
      break;
    case kColF:
    case kColG:
      style.numberFormat = kMoneyFormat;
      break;
    default:
      break;
  }
  return style;
}

void BillSheet::Text(int row, int column, std::string text, sheet::StyleId style) {
  sheet.SetText(row - 1, column, std::move(text));
  sheet.SetStyle(row - 1, column, style);
}

void BillSheet::Number(int row, int column, double value, sheet::StyleId style) {
  sheet.SetNumber(row - 1, column, value);
  sheet.SetStyle(row - 1, column, style);
}

void BillSheet::Formula(int row, int column, std::string formula, double cached,
                        sheet::StyleId style) {
  sheet.SetFormula(row - 1, column, std::move(formula), cached);
  sheet.SetStyle(row - 1, column, style);
}

void BillSheet::SetStyle(int row, int column, sheet::StyleId style) {
  sheet.SetStyle(row - 1, column, style);
}

void BillSheet::MergedText(int row, int first, int last, std::string text, sheet::StyleId style) {
  // The style goes on every cell of the range, not only on the first cell, which holds the text.
  sheet.SetStyle({row - 1, first, row - 1, last}, style);
  sheet.SetText(row - 1, first, std::move(text));
  sheet.Merge({row - 1, first, row - 1, last});
}

void BillSheet::Box(int firstRow, int lastRow, int first, int last, sheet::StyleId style) {
  const sheet::CellRange range{firstRow - 1, first, lastRow - 1, last};
  sheet.SetStyle(range, style);
  sheet.Merge(range);
  // The frame is drawn after the merge and runs around the whole range.
  book.BorderAround(sheet, range, sheet::BorderLine::Thin);
}

void BillSheet::Height(int row, double points) { sheet.SetRowHeight(row - 1, points); }

void BillSheet::FitRow(int row, std::string_view text, double width, bool bold, double fontSize) {
  // FittedRowHeight may exceed what a row can hold, so the result is capped at kMaxRowHeight.
  Height(row, std::min(kMaxRowHeight, sheet::FittedRowHeight(text, width, fontSize, bold)));
}

// For example, ('G', 12) gives "G12". A single letter reaches columns A to Z only.
std::string Cell(char column, int row) { return std::string(1, column) + std::to_string(row); }

}  // namespace valmor::interchange
