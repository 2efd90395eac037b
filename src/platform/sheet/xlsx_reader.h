#pragma once
// Reads an ".xlsx" file into the workbook model: every sheet with its
// texts (shared and inline, rich text runs kept), numbers, booleans, error
// values, dates (numbers whose format shows a date), formulas with their
// last results, styles, merged ranges, column widths and row heights.
//
// A file that is not a workbook, damaged XML, parts inflating beyond the
// limits, rows or columns beyond the largest sheet (also only declared)
// give an error message in both languages, never a crash.
#include <filesystem>
#include <string_view>

#include "platform/sheet/read_result.h"

namespace valmor::sheet {

ReadResult ReadXlsx(const std::filesystem::path& path, const ReadLimits& limits = {});
// The same for the bytes of a file.
ReadResult ReadXlsxBytes(std::string_view bytes, const ReadLimits& limits = {});

}  // namespace valmor::sheet
