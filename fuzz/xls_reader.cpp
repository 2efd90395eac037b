// Fuzzes reading a legacy ".xls" workbook (written to a temporary file,
// since the reader opens files) and walking every cell of every sheet.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sheet/xls_reader.h"

namespace {
std::filesystem::path File() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fuzz_xls_" + std::to_string(::getpid()) + ".xls");
  return file;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(File(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  valmor::sheet::ReadLimits limits;
  limits.cells = 1u << 20;
  limits.textBytes = 64u << 20;
  const auto result = valmor::sheet::ReadXls(File(), limits);
  if (!result.workbook) return 0;
  size_t seen = 0;
  for (int i = 0; i < result.workbook->SheetCount(); ++i) {
    for (int row = 0; row < result.workbook->SheetAt(i).RowCount(); ++row) {
      if (const auto* format = result.workbook->SheetAt(i).FindRow(row))
        for (const auto& cell : format->cells) seen += cell.text.size();
    }
  }
  return seen == static_cast<size_t>(-1);
}
