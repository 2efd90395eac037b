#include "reports/rtf_measured_quantity.h"

namespace valmor {
namespace {

void WriteOpener(RtfOutput& out, const ParagraphStyle& style) {
  out.Fragment("\\pard\\plain");
  out.Fragment(style.tag);
  out.Fragment(style.format);
}

}  // namespace

void WriteMeasuredQuantity(RtfOutput& out, const ParagraphStyle& unitStyle,
                           const std::string& totalWord, const std::string& unit, double quantity) {
  // Written piece by piece: a document holds one of these per position.
  WriteOpener(out, unitStyle);
  out.Fragment("\\keepn \\tab \\tab ");
  out.Text(totalWord);
  out.Fragment(" \\tab ");
  out.Text(unit);
  out.Line("\\~{\\ul\\tab}\\par");
  out.Fragment("\\tab \\tab \\tab \\tab ");
  WriteAmount(out, quantity, 2);
  out.Line("\\par ");
  WriteOpener(out, unitStyle);
  out.Line("\\par ");
}

}  // namespace valmor
