#pragma once
// The program's own models of the comparison workbooks: "vergleich.xlsx"
// (two variants) and "perizia.xlsx" (a variant against the measured
// quantities). Each holds the German and Italian headings of rows 1 to 3,
// the column widths and formats the filled rows take, and the print setup.
// They are made by this code, written beside the program at build time
// ("data/templates"); a file of the same name in the models folder takes
// their place.
#include <filesystem>
#include <string>

#include "interchange/comparison_sheet.h"
#include "platform/sheet/workbook.h"

namespace valmor::interchange {

const char* ComparisonModelName(ComparisonKind kind);
sheet::Workbook BuildComparisonModel(ComparisonKind kind);

// The model in the models folder (found ignoring case) when there, else the
// shipped one beside the program; the models folder's path when neither
// exists (for the message).
std::filesystem::path FindComparisonModel(ComparisonKind kind, const std::string& modelsFolder,
                                          const std::string& programFolder);

}  // namespace valmor::interchange
