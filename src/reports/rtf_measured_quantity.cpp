/*
 * Writes the total below an item's measurement lines. The constructor builds three fixed pieces
 * once: the part up to the unit, the part from the unit to the quantity, and the closing part
 * after it. Each Write places those pieces around the escaped unit and the quantity.
 */
#include "reports/rtf_measured_quantity.h"

namespace valmor {
namespace {

void WriteOpener(RtfOutput& out, const ParagraphStyle& style) {
  out.Fragment("\\pard\\plain");
  out.Fragment(style.tag);
  out.Fragment(style.format);
}

}  // namespace

// The middle piece has no opener after its "\par". The quantity line therefore keeps the paragraph
// format of the total-word line. The tail piece then ends that paragraph and opens a fresh
// unit-style paragraph for the empty line.
MeasuredQuantityLines::MeasuredQuantityLines(const ParagraphStyle& unitStyle,
                                             const std::string& totalWord) {
  WriteOpener(head_, unitStyle);
  head_.Fragment("\\keepn \\tab \\tab ");
  head_.Text(totalWord);
  head_.Fragment(" \\tab ");
  middle_.Line("\\~{\\ul\\tab}\\par");
  middle_.Fragment("\\tab \\tab \\tab \\tab ");
  tail_.Line("\\par ");
  WriteOpener(tail_, unitStyle);
  tail_.Line("\\par ");
}

// Writes in a fixed order: head, escaped unit, middle, quantity with two decimals, tail.
void MeasuredQuantityLines::Write(RtfOutput& out, const std::string& unit, double quantity) const {
  out.Append(head_);
  out.Text(unit);
  out.Append(middle_);
  WriteAmount(out, quantity, 2);
  out.Append(tail_);
}

// Builds all three pieces for a single total. For many positions, a MeasuredQuantityLines made
// once avoids rebuilding them.
void WriteMeasuredQuantity(RtfOutput& out, const ParagraphStyle& unitStyle,
                           const std::string& totalWord, const std::string& unit, double quantity) {
  MeasuredQuantityLines(unitStyle, totalWord).Write(out, unit, quantity);
}

}  // namespace valmor
