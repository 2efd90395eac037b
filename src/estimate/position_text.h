#pragma once
// The catalogue text shown with a position on the calculation page.
#include <string>
#include <string_view>

#include "estimate/list_source.h"

namespace valmor::estimate {

// The whole catalogue text of `storageCode` in the text language; for a
// code with a suffix letter the text of its base code, a line break, then
// the entry's own text. Only the texts themselves: a safety position's or a
// new price's "SIC n" / "NP n" is shown apart. Empty when no archive holds
// either text.
std::string PositionTextOf(TListSource& source, std::string_view storageCode);

}  // namespace valmor::estimate
