#pragma once
// What the workbook readers return, and the limits that keep a hostile
// file from exhausting memory.
#include <cstddef>
#include <optional>

#include "platform/sheet/sheet_message.h"
#include "platform/sheet/workbook.h"

namespace valmor::sheet {

struct ReadLimits {
  std::size_t partBytes = 256u << 20;    // one part of the container, inflated
  std::size_t totalBytes = 1024u << 20;  // all parts read, inflated
  std::size_t cells = 8u << 20;          // cell places held (rows times their used columns)
  std::size_t textBytes = 512u << 20;    // texts of all cells together
  std::size_t merges = 100000;           // merged ranges of one sheet
};

struct ReadResult {
  std::optional<Workbook> workbook;  // set on success
  SheetMessage error;                // why not, otherwise
};

}  // namespace valmor::sheet
