#include "reports/rtf_measured_quantity.h"

#include "reports/rtf_text.h"

namespace valmor {

void WriteMeasuredQuantity(RtfOutput& out, const ParagraphStyle& unitStyle,
                           const std::string& totalWord, const std::string& unit, double quantity) {
  std::string opener = "\\pard\\plain";
  opener += unitStyle.tag;
  opener += unitStyle.format;
  out.Fragment(opener);
  out.Line("\\keepn \\tab \\tab " + RtfEscape(totalWord) + " \\tab " + RtfEscape(unit) +
           "\\~{\\ul\\tab}\\par");
  out.Fragment("\\tab \\tab \\tab \\tab ");
  WriteAmount(out, quantity, 2);
  out.Line("\\par ");
  out.Line(opener + "\\par ");
}

}  // namespace valmor
