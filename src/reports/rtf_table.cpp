/*
 * Writes table rows piece by piece. The expected order is BeginTableRow, then DefineCell for each
 * cell from left to right with the last one marked, then WriteTableRow. WriteTableRow can be
 * replaced by BeginCellParagraph, WriteCell per cell and EndTableRow. The group opened by
 * BeginCellParagraph is closed by EndTableRow.
 */
#include "reports/rtf_table.h"

#include "reports/rtf_prologue.h"

namespace valmor {
namespace {

// A width of 0 writes nothing. Otherwise the line is the prefix plus "s\brdrwN", for example
// "\trbrdrt\brdrs\brdrw10".
void BorderLine(RtfOutput& out, const char* prefix, int width) {
  if (width != 0) out.Line(std::string(prefix) + "s\\brdrw" + std::to_string(width));
}

}  // namespace

void BeginTableRow(RtfOutput& out, char alignment, const RowBorders& b) {
  // `alignment` is the letter appended to "\trq", for example 'c' gives "\trqc". The 70-twip cell
  // gap with a -70 left offset puts the cell text at the margin.
  out.Line(std::string("\\trowd \\trq") + alignment + "\\trgaph70\\trleft-70");
  BorderLine(out, "\\trbrdrt\\brdr", b.top);
  BorderLine(out, "\\trbrdrb\\brdr", b.bottom);
  BorderLine(out, "\\trbrdrl\\brdr", b.left);
  BorderLine(out, "\\trbrdrr\\brdr", b.right);
  BorderLine(out, "\\trbrdrh\\brdr", b.innerHorizontal);
  BorderLine(out, "\\trbrdrv\\brdr", b.innerVertical);
}

// `runningEdge` is shared across the row's calls. A negative `rightEdge` is a width in millimetres
// added to it, and any other value is an absolute edge in twips. Example: starting at 0, -20 gives
// \cellx1136, then -30 gives \cellx2840.
void DefineCell(RtfOutput& out, bool bottomAligned, const CellBorders& b, int shading,
                int rightEdge, bool lastCell, int& runningEdge) {
  out.Line(bottomAligned ? "\\clvertalb" : "\\clvertalt");
  BorderLine(out, "\\clbrdrt\\brdr", b.top);
  BorderLine(out, "\\clbrdrb\\brdr", b.bottom);
  BorderLine(out, "\\clbrdrl\\brdr", b.left);
  BorderLine(out, "\\clbrdrr\\brdr", b.right);
  if (shading != 0) out.Line("\\clcbpat8\\clshdng" + std::to_string(shading));
  runningEdge = rightEdge < 0 ? runningEdge + MmToTwips(-rightEdge) : rightEdge;
  out.Line("\\cellx" + std::to_string(runningEdge));
  // The last cell definition closes the row definition with "\pard" before the cell paragraphs.
  if (lastCell) out.Line("\\pard");
}

void BeginCellParagraph(RtfOutput& out, int spaceBefore, int spaceAfter,
                        const std::string& extraWords, char alignment,
                        const std::string& paragraphWords) {
  out.Line(std::string("\\q") + alignment + "\\sb" + std::to_string(spaceBefore) + "\\sa" +
           std::to_string(spaceAfter) + "\\nowidctlpar\\widctlpar\\intbl\\adjustright" +
           paragraphWords);
  // Opens the row's text group, with `extraWords` as its first control words. EndTableRow closes
  // it with "}".
  out.Fragment(extraWords.empty() ? "{" : "{" + extraWords + " ");
}

// Non-empty `controlWords` get their own group around the content and "\cell". This keeps their
// formatting from reaching the next cell.
void WriteCell(RtfOutput& out, const std::string& controlWords, const std::string& content) {
  // Piece by piece: a long table writes this for every cell.
  if (!controlWords.empty()) {
    out.Fragment("{");
    out.Fragment(controlWords);
    out.Fragment(" ");
  }
  out.Fragment(content);
  out.Line("\\cell ");
  if (!controlWords.empty()) out.Fragment("}");
}

void EndTableRow(RtfOutput& out) {
  // The "}" closes the group opened in BeginCellParagraph before "\row" ends the row.
  out.Line("}\\pard");
  out.Line("\\nowidctlpar\\widctlpar\\intbl\\adjustright\\row");
}

void WriteTableRow(RtfOutput& out, int spaceBefore, int spaceAfter,
                   const std::vector<std::string>& cells, const std::vector<std::string>& cellWords,
                   const std::string& extraWords, char alignment,
                   const std::string& paragraphWords) {
  BeginCellParagraph(out, spaceBefore, spaceAfter, extraWords, alignment, paragraphWords);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // A cell without an entry in `cellWords` is written with no control words of its own.
    WriteCell(out, i < cellWords.size() ? cellWords[i] : std::string(), cells[i]);
  }
  EndTableRow(out);
}

}  // namespace valmor
