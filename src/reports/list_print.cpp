#include "reports/list_print.h"

#include <algorithm>

#include "foundation/active_code_structure.h"
#include "reports/rtf_prologue.h"
#include "reports/rtf_table.h"
#include "reports/rtf_text.h"

namespace valmor {
namespace {

constexpr int kPortraitWidthMm = 210;
constexpr PageMargins kMargins{20, 20, 20, 20};
constexpr int kIndentPerLevel = 3;  // non-breaking blanks before the code per depth
constexpr int kMinCellMm = 14;      // room for a unit or a short heading such as "Quantità"
// Body text: Arial ("\f4") at 9 points, the title at 12 points.
constexpr const char* kBodyFont = "\\f4\\fs18";

// A cell's text: every line of a value escaped, the lines kept apart by
// line breaks of the cell; empty lines dropped.
std::string CellText(const std::string& value) {
  std::string cell;
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t end = value.find_first_of("\r\n", start);
    if (end == std::string::npos) end = value.size();
    const std::string line = value.substr(start, end - start);
    if (!line.empty()) {
      if (!cell.empty()) cell += "\\line ";
      cell += RtfEscape(line);
    }
    start = end + 1;
  }
  return cell;
}

// Cell widths in millimetres: the printable width shared by the weights,
// each cell at least kMinCellMm wide.
std::vector<int> CellWidths(const std::vector<TListPrintColumn>& columns) {
  const int printable = kPortraitWidthMm - kMargins.left - kMargins.right;
  int total = 0;
  for (const TListPrintColumn& column : columns) total += std::max(column.weight, 1);
  std::vector<int> widths;
  int used = 0;
  for (const TListPrintColumn& column : columns) {
    widths.push_back(std::max(std::max(column.weight, 1) * printable / total, kMinCellMm));
    used += widths.back();
  }
  // What the narrow columns took (or rounding left) goes to the widest one.
  if (!widths.empty()) *std::max_element(widths.begin(), widths.end()) += printable - used;
  return widths;
}

// The column headings are ruled below and repeat on every page; the footer
// is ruled above.
enum class RowLook { kHeadings, kBody, kFooter };

void BeginRow(RtfOutput& out, const std::vector<int>& widths, RowLook look) {
  BeginTableRow(out, 'l');
  if (look == RowLook::kHeadings) out.Line("\\trhdr");
  int edge = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    CellBorders cell;
    if (look == RowLook::kHeadings) cell.bottom = 10;
    if (look == RowLook::kFooter) cell.top = 10;
    DefineCell(out, false, cell, 0, -widths[i], i + 1 == widths.size(), edge);
  }
}

void WriteRow(RtfOutput& out, const TListDocument& list, const std::vector<int>& widths,
              const std::vector<std::string>& cells, bool bold, RowLook look) {
  BeginRow(out, widths, look);
  std::vector<std::string> words;
  for (const TListPrintColumn& column : list.columns) {
    words.push_back(std::string(column.rightAligned ? "\\qr" : "\\ql") + (bold ? "\\b" : ""));
  }
  WriteTableRow(out, 20, 20, cells, words, kBodyFont, 'l');
}

// A code as documents print it; a value that is no code (a label, a
// number) stays as it is.
std::string PrintedCode(const std::string& value) {
  if (!SuppressTrailingZeros() || value.empty() || !IsValidCode(value)) return value;
  return CodeToPrint(value);
}

bool IsHeadingRow(const TTreeNode& row) { return row.Kind() == kKindHeading || row.HasChildren(); }

}  // namespace

bool IsPrintedPosition(const TTreeNode& row) {
  return row.Kind() == kKindPosition || row.Kind() == kKindSpecial;
}

RtfOutput WriteListDocument(const TTreeRows& rows, const TListDocument& list) {
  RtfOutput out;
  const FontTable fonts = BuildFontTable({});
  out.Line(BuildPrologue(fonts.markup, BuildStyleSheet({}, {}), kMargins, false));
  const std::string title = RtfEscape(list.title);
  out.Line("\\headery" + std::to_string(MmToTwips(10)));
  out.Line("{\\header \\pard\\plain \\f4\\fs16\\tqr\\tx" +
           std::to_string(MmToTwips(kPortraitWidthMm - kMargins.left - kMargins.right)) + " " +
           title + "\\tab " + RtfEscape(list.pageWord) + " \\chpgn \\par}");
  // The title's bold and size end with it: the table starts plain.
  out.Line("\\pard\\plain \\f4\\fs24\\b\\sa240 " + title + "\\par");
  out.Line("\\pard\\plain ");

  const std::vector<int> widths = CellWidths(list.columns);
  if (list.columns.empty()) {
    out.Line("\\par }");
    return out;
  }
  std::vector<std::string> cells;
  for (const TListPrintColumn& column : list.columns) cells.push_back(RtfEscape(column.heading));
  WriteRow(out, list, widths, cells, true, RowLook::kHeadings);

  rows.ForEach([&](TTreeNode& row) {
    if (list.positionsOnly && !IsPrintedPosition(row)) return;
    cells.clear();
    for (std::size_t i = 0; i < list.columns.size(); ++i) {
      const std::string& value = row.Value(list.columns[i].column);
      std::string cell = CellText(list.columns[i].code ? PrintedCode(value) : value);
      if (i == 0 && !list.positionsOnly) {
        std::string indent;
        for (int n = 0; n < row.Level() * kIndentPerLevel; ++n) indent += "\\~";
        cell = indent + cell;
      }
      cells.push_back(cell);
    }
    WriteRow(out, list, widths, cells, IsHeadingRow(row), RowLook::kBody);
  });

  bool hasFooter = false;
  for (const std::string& text : list.footer) hasFooter = hasFooter || !text.empty();
  if (hasFooter) {
    cells.clear();
    for (std::size_t i = 0; i < list.columns.size(); ++i) {
      cells.push_back(i < list.footer.size() ? CellText(list.footer[i]) : std::string());
    }
    WriteRow(out, list, widths, cells, true, RowLook::kFooter);
  }
  out.Line("\\pard\\par }");
  return out;
}

}  // namespace valmor
