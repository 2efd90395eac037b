// Fuzzes reading an ".xlsx" workbook from its bytes and walking every cell
// of every sheet. The limits are lowered so that a hostile input is refused
// before it can exhaust the fuzzer's memory.
#include <cstdint>
#include <string_view>

#include "platform/sheet/xlsx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  valmor::sheet::ReadLimits limits;
  limits.partBytes = 16u << 20;
  limits.totalBytes = 64u << 20;
  limits.cells = 1u << 20;
  limits.textBytes = 64u << 20;
  const auto result = valmor::sheet::ReadXlsxBytes(
      std::string_view(reinterpret_cast<const char*>(data), size), limits);
  if (!result.workbook) return 0;
  const auto& book = *result.workbook;
  size_t seen = 0;
  for (int i = 0; i < book.SheetCount(); ++i) {
    const auto& sheet = book.SheetAt(i);
    for (int row = 0; row < sheet.RowCount(); ++row) {
      if (const auto* format = sheet.FindRow(row))
        for (const auto& cell : format->cells) {
          seen += cell.text.size() + cell.Formula().size() + cell.Runs().size();
          (void)book.StyleOf(cell.style);
        }
    }
    seen += sheet.Merges().size() + static_cast<size_t>(sheet.UsedColumnCount());
  }
  return seen == static_cast<size_t>(-1);
}
