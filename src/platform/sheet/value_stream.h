#pragma once
// The values of a workbook (sheet names and the kind, number and text of
// each cell; no styles) as bytes and back, for handing a read workbook
// from a helper process to the program.
#include <optional>
#include <string>
#include <string_view>

#include "platform/sheet/read_result.h"

namespace valmor::sheet {

std::string EncodeValues(const ReadResult& result);
// Nullopt for bytes that are not a whole encoding.
std::optional<ReadResult> DecodeValues(std::string_view bytes);

}  // namespace valmor::sheet
