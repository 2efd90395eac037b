#pragma once
// Reads the styles part of an ".xlsx" file: the cell formats become styles
// of the workbook model; dates are told apart by their number format.
#include <string_view>
#include <vector>

#include "platform/sheet/workbook.h"

namespace valmor::sheet {

struct ReadStyles {
  std::vector<StyleId> styleOfFormat;  // by the file's cell format number
  std::vector<bool> isDate;            // the same, true for date formats
};

// Adds the styles to `workbook`. A missing or damaged part gives no styles
// (every cell then has the default style); false for XML that cannot be parsed.
bool ReadStylesPart(std::string_view xml, Workbook& workbook, ReadStyles& styles);

}  // namespace valmor::sheet
