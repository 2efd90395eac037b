#pragma once
// The height a row needs so that a wrapping text shows whole, as the
// spreadsheet program would set it automatically. Exports fit rows of long
// texts in merged cells this way (the program does not fit merged cells
// itself). An estimate from the average width of the default font's
// characters; it errs towards a line too many rather than one too few.
#include <string_view>

namespace valmor::sheet {

// Lines `text` wraps into in a column `width` characters wide (column
// widths count characters of the workbook's 10-point default font), at
// `fontSize` points, bold or not. Line feeds start new lines; words longer
// than a line are broken. At least 1.
int WrappedLineCount(std::string_view text, double width, double fontSize, bool bold = false);

// The row height in points for that many lines at `fontSize`.
double RowHeightForLines(int lines, double fontSize);

// Both together.
double FittedRowHeight(std::string_view text, double width, double fontSize, bool bold = false);

}  // namespace valmor::sheet
