/*
 * Builds a row definition of bordered cells once, as bytes, and writes rows reusing it, each cell
 * aligned left or right.
 */
#include "reports/ruled_rows.h"

#include "reports/rtf_table.h"

namespace valmor {

std::string RuledRowDefinition(const std::vector<int>& widths) {
  RtfOutput out;
  BeginTableRow(out, 'l');
  out.Line("\\trpaddt57\\trpaddb57\\trpaddft3\\trpaddfb3");
  int edge = 0;
  const CellBorders borders{10, 10, 10, 10};
  for (std::size_t k = 0; k < widths.size(); ++k) {
    // Negative widths chain cells: widths {20, 30} give edges 20 and 50 mm past the row start.
    DefineCell(out, false, borders, 0, -widths[k], k + 1 == widths.size(), edge);
  }
  return out.Bytes();
}

void WriteRuledRow(RtfOutput& out, const std::string& rowFormat, const std::string& definition,
                   const std::vector<std::string>& texts, const std::vector<bool>& right,
                   const std::string& size) {
  out.Line("\\pard\\plain " + rowFormat + size);
  out.Fragment(definition);
  std::vector<std::string> words;
  words.reserve(right.size());
  for (bool r : right) words.push_back((r ? "\\qr" : "\\ql") + size);
  WriteTableRow(out, 0, 0, texts, words, "", 'l');
}

}  // namespace valmor
