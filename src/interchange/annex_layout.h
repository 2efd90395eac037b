#pragma once
// The look of the annex sheets: the columns A to G with their formats, the
// page setup, the head (title, project title, CIG line, column headings)
// and the small repeated pieces (framed ranges, sum and total rows).
#include <string>

#include "interchange/bill_sheet.h"
#include "shell/description.h"

namespace valmor::interchange {

// Fill colours of the workbook palette's indexes 24 (lavender, headings and
// sums) and 48 (grey, the CIG line).
inline constexpr sheet::Color kAnnexFill = 0xCCCCFF;
inline constexpr sheet::Color kAnnexCigFill = 0x969696;
inline constexpr int kAnnexHeaderRow = 7;
inline constexpr int kAnnexFirstListRow = 8;
// Percentages with two decimals.
inline constexpr const char* kAnnexPercentFormat = "#,##0.00 %";

// The format column `column` (kColA..kColG) gives its cells.
sheet::CellStyle AnnexColumnStyle(int column);

// Columns, page setup and rows 1 to 7 of a sheet in `out.language`.
void WriteAnnexHead(BillSheet& out, const shell::Description& description);

// Thin lines on every edge of every cell of the range (its outline and the
// lines between its cells), keeping the rest of each cell's style.
void FrameCells(BillSheet& out, int firstRow, int lastRow, int firstColumn, int lastColumn);

// A sum row: C:F merged holding `text`, G the formula (with the result it
// shows until the sheet is calculated), C and G filled, every cell of C:G
// framed. `bold` and `height` (points, negative: automatic) for the totals.
void AnnexSumRow(BillSheet& out, int row, const std::string& text, const std::string& formula,
                 double shown, bool bold = false, double height = -1);

}  // namespace valmor::interchange
