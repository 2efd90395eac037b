#pragma once
// Codes as the command line prints them. A code holds the bytes of the
// tables (Windows-1252, like their texts); printed, it is converted to UTF-8
// as every text is.
#include <string>
#include <string_view>

namespace valmor::cli {

std::string PrintedCode(std::string_view code);

// Converts the tab-separated field `column` (0-based) of every line of
// `lines` with PrintedCode, leaving the other fields as they are.
void ConvertCodeColumn(std::string& lines, int column);

}  // namespace valmor::cli
