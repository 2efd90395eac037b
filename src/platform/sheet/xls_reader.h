#pragma once
// Reads a legacy ".xls" workbook (the binary format of older spreadsheet
// programs) into the workbook model: sheet names and the values of their
// cells (texts, numbers, dates). Styles, formulas and merged ranges are not
// read from this format. A file that cannot be read gives an error message
// in both languages, never a crash: the file is read in a child process, so
// that even a fault of the reading library on a damaged file only ends that
// process.
#include <filesystem>

#include "platform/sheet/read_result.h"

namespace valmor::sheet {

ReadResult ReadXls(const std::filesystem::path& path, const ReadLimits& limits = {});

}  // namespace valmor::sheet
