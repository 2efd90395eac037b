#pragma once
// valmor-cli print quantities: the quantity calculation of one variant,
// built on the opened project with the options stored by its window.
#include <string>

#include "estimate_project.h"
#include "reports/rtf_output.h"

namespace valmor::cli {

struct QuantityPrintFlags {
  bool bilingual = false;  // --lang both: German first
  bool table = false;      // --tables: the vertical table (bilingual only)
  bool allLabels = false;  // --all-labels: every label line, no label filter
  std::string output;      // the file the document goes to ("" standard output)
};

// Builds the document into `document` and names it ("var%d.rtf"); returns
// the exit status after writing any message.
int WriteQuantityCalculation(EstimateProject& project, const EstimateArgs& parsed,
                             const QuantityPrintFlags& flags, RtfOutput& document,
                             std::string& name);

}  // namespace valmor::cli
