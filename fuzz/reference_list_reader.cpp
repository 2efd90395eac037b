// Fuzzes reading a reference price list: an ".xlsx" workbook from its bytes
// whose first sheet is read row by row in both modes (codes converted and
// checked, prices parsed, duplicates found). The workbook limits are
// lowered so that a hostile input is refused before it exhausts memory.
#include <cstdint>
#include <string_view>

#include "foundation/active_code_structure.h"
#include "interchange/reference_rows.h"
#include "platform/sheet/xlsx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  valmor::SetKeyFormat("4M0SN2SN2SN2SN2");
  valmor::sheet::ReadLimits limits;
  limits.partBytes = 16u << 20;
  limits.totalBytes = 64u << 20;
  limits.cells = 1u << 20;
  limits.textBytes = 64u << 20;
  const auto result = valmor::sheet::ReadXlsxBytes(
      std::string_view(reinterpret_cast<const char*>(data), size), limits);
  if (!result.workbook || result.workbook->SheetCount() == 0) return 0;
  size_t seen = 0;
  for (const auto mode : {valmor::interchange::ReferenceMode::kFull,
                          valmor::interchange::ReferenceMode::kPricesOnly}) {
    for (const bool euro : {true, false}) {
      const auto rows =
          valmor::interchange::ReadReferenceRows(result.workbook->SheetAt(0), mode, euro);
      for (const auto& entry : rows.entries)
        seen += entry.text.fullGerman.size() + entry.text.code.size();
      for (const auto& problem : rows.problems) seen += problem.message.german.size();
    }
  }
  return seen == static_cast<size_t>(-1);
}
