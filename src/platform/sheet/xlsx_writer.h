#pragma once
// Saves a workbook as an ".xlsx" file. The file is written under a
// temporary name beside the target and renamed over it only when complete,
// so a failed write leaves an existing file as it was.
#include <filesystem>

#include "platform/sheet/sheet_message.h"
#include "platform/sheet/workbook.h"

namespace valmor::sheet {

struct WriteResult {
  bool ok = false;
  SheetMessage error;  // when not ok
};

// Fails with a message (naming the sheet or cell) for a sheet name the file
// cannot hold (empty, longer than 31 characters, one of []:*?/\ or twice),
// a text longer than 32,767 characters, a header or footer longer than 255
// characters, or a file that cannot be written.
WriteResult WriteXlsx(const Workbook& workbook, const std::filesystem::path& path);

}  // namespace valmor::sheet
