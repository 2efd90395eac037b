#pragma once
// Whether a table file holds the records its header counts. A file whose
// header count disagrees with its size (a crash between writing a record
// and its header, a copy cut short) is damaged: its records can still be
// read, but nothing may be summed or indexed over it as if it were whole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dbase/dbf_header.h"

namespace valmor::dbase {

struct RecordCountDamage {
  uint32_t headerCount = 0;  // as the header states it
  uint32_t fileCount = 0;    // whole records in the file
  bool partialRecord = false;  // the file ends inside a further record
};

// `file` is the whole table file. Nothing when the header count matches the
// whole records and the file ends after them (with or without the end mark).
std::optional<RecordCountDamage> CheckRecordCount(const DbfLayout& layout, std::string_view file);

// The damage in words (English, as the engine's other failures), naming `name`.
std::string DescribeRecordCountDamage(const std::string& name, const RecordCountDamage& damage);

}  // namespace valmor::dbase
