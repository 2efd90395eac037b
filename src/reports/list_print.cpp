#include "reports/list_print.h"

#include <algorithm>
#include <cctype>

#include "foundation/active_code_structure.h"
#include "reports/rtf_prologue.h"
#include "reports/rtf_table.h"
#include "reports/rtf_text.h"

namespace valmor {
namespace {

constexpr int kPortraitWidthMm = 210;
constexpr PageMargins kMargins{20, 20, 20, 20};
constexpr int kIndentPerLevel = 3;  // non-breaking blanks before the code per depth
constexpr int kMinCellMm = 14;      // room for a unit
// Body text: Arial ("\f4") at 9 points, the title at 12 points.
constexpr const char* kBodyFont = "\\f4\\fs18";
constexpr int kBodyFontIndex = 4;
constexpr int kBodyPoints = 9;
// The largest sum a column's footer holds on one line.
constexpr const char* kWidestAmount = "999.999.999,99";
// The cell's inner margins (70 twips on either side) and a millimetre to
// spare for a viewer's rounding.
constexpr int kCellPaddingTwips = 2 * 70 + 57;

// The lines of a value, empty ones left out.
std::vector<std::string> Lines(const std::string& value) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t end = value.find_first_of("\r\n", start);
    if (end == std::string::npos) end = value.size();
    if (end > start) lines.push_back(value.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A cell's text: every line of a value escaped, the lines kept apart by
// line breaks of the cell; empty lines dropped.
std::string CellText(const std::string& value) {
  std::string cell;
  for (const std::string& line : Lines(value)) {
    if (!cell.empty()) cell += "\\line ";
    cell += RtfEscape(line);
  }
  return cell;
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

// A footer that adds the column up (a figure, not a label such as "Gesamt:").
bool IsFigure(const std::string& text) {
  return !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-');
}

}  // namespace

std::vector<int> ListCellWidths(const TTreeRows& rows, const TListDocument& list,
                                const FontMetrics& metrics) {
  const std::string font = BuildFontTable({}).names[kBodyFontIndex];
  const auto measure = [&](const std::string& value, bool bold) {
    int widest = 0;
    for (const std::string& line : Lines(value)) {
      widest = std::max(widest, metrics.TextWidthTwips(font, kBodyPoints, bold, line));
    }
    return widest;
  };
  const std::vector<TListPrintColumn>& columns = list.columns;
  std::vector<int> needed(columns.size(), 0);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    needed[i] = measure(columns[i].heading, true);
    if (!columns[i].rightAligned || i >= list.footer.size()) continue;
    const std::string& footer = list.footer[i];
    needed[i] = std::max(needed[i], measure(footer, true));
    if (IsFigure(footer)) needed[i] = std::max(needed[i], measure(kWidestAmount, true));
  }
  rows.ForEach([&](TTreeNode& row) {
    if (list.positionsOnly && !IsPrintedPosition(row)) return;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::string& value = row.Value(columns[i].column);
      // Figures, and texts of one word (a date, a code), cannot wrap: the
      // word processor would break them inside.
      if (!columns[i].rightAligned && value.find_first_of(" \n") != std::string::npos) continue;
      needed[i] = std::max(needed[i], measure(value, IsHeadingRow(row)));
    }
  });

  const int printable = kPortraitWidthMm - kMargins.left - kMargins.right;
  int total = 0;
  for (const TListPrintColumn& column : columns) total += std::max(column.weight, 1);
  std::vector<int> widths;
  int used = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const int share = std::max(columns[i].weight, 1) * printable / total;
    const int least = std::max(kMinCellMm, TwipsToMm(needed[i] + kCellPaddingTwips));
    widths.push_back(std::max(share, least));
    used += widths.back();
  }
  // What the other columns took beyond their share (or rounding left) comes
  // from the widest one, which keeps at least its own minimum.
  if (!widths.empty()) {
    int& widest = *std::max_element(widths.begin(), widths.end());
    widest = std::max(widest + printable - used, kMinCellMm);
  }
  return widths;
}

bool IsPrintedPosition(const TTreeNode& row) {
  return row.Kind() == kKindPosition || row.Kind() == kKindSpecial;
}

RtfOutput WriteListDocument(const TTreeRows& rows, const TListDocument& list,
                            const FontMetrics& metrics) {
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

  const std::vector<int> widths = ListCellWidths(rows, list, metrics);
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
