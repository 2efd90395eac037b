#pragma once
// Rich Text table rows, written row by row. Cell widths are millimetres
// relative to the running right edge of the row, which each row starts at 0.
// Cell contents are markup: text from users or files goes through RtfEscape.
#include <string>
#include <vector>

#include "reports/rtf_output.h"

namespace valmor {

// Border widths of a row (0: no border), in twips of line width.
struct RowBorders {
  int top = 0, bottom = 0, left = 0, right = 0, innerHorizontal = 0, innerVertical = 0;
};

struct CellBorders {
  int top = 0, bottom = 0, left = 0, right = 0;
};

// "\trowd \trq" + alignment ("l" in every report) and the row's borders.
void BeginTableRow(RtfOutput& out, char alignment, const RowBorders& borders = {});

// One cell definition. `rightEdge` < 0 means a cell of -rightEdge millimetres
// after `runningEdge`; >= 0 is an absolute edge in twips. `runningEdge` is set
// to the cell's right edge. The last cell is followed by "\pard".
void DefineCell(RtfOutput& out, bool bottomAligned, const CellBorders& borders, int shading,
                int rightEdge, bool lastCell, int& runningEdge);

// Opens the paragraph of the row's cells: alignment 'l', 'r', 'j' or 'c',
// spacing before and after in twips, and extra control words (in the group
// of the cells). `paragraphWords` join the paragraph's own line: tab stops
// must stand there, word processors ignore them inside the group.
void BeginCellParagraph(RtfOutput& out, int spaceBefore, int spaceAfter,
                        const std::string& extraWords, char alignment,
                        const std::string& paragraphWords = {});

// One cell's content, in a group with `controlWords` when they are given.
void WriteCell(RtfOutput& out, const std::string& controlWords, const std::string& content);

void EndTableRow(RtfOutput& out);

// BeginCellParagraph, every cell (with its control words, when given), EndTableRow.
void WriteTableRow(RtfOutput& out, int spaceBefore, int spaceAfter,
                   const std::vector<std::string>& cells, const std::vector<std::string>& cellWords,
                   const std::string& extraWords, char alignment,
                   const std::string& paragraphWords = {});

}  // namespace valmor
