#pragma once
// What the estimate reports of `valmor-cli print` read besides the project's
// stores: the project's files (description, page layout, preamble and
// closing notes) and the font measures, and the report source made of
// them.
#include <string>

#include "estimate_project.h"
#include "reports/cost_estimate_project.h"
#include "reports/font_metrics.h"

namespace valmor::cli {

class EstimatePrintFiles {
 public:
  // The cost estimate's files (its page layout, preamble and closing notes).
  explicit EstimatePrintFiles(EstimateProject& project);
  // Another report's files.
  EstimatePrintFiles(EstimateProject& project, TCostEstimateFiles files);
  // The source of a report whose footers name the output file or, without
  // one, `name` in the project's folder.
  TCostEstimateSource Source(const std::string& name, const std::string& output);

 private:
  EstimateProject& project_;
  TCostEstimateFiles files_;
  ApproximateFontMetrics metrics_;
};

}  // namespace valmor::cli
