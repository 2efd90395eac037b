#pragma once
// The unit price a book entry of a code gets (EntryPrice), in the book
// currency: the first entry of the code in this book or an earlier one,
// else the position of the initial estimate (variant 0), else, after the
// user agreed to use a code the project does not use (not asked for a new
// price), the price of the text archive that holds the code.
//
// Empty when the user declines or no source has the code: the caller then
// leaves the entry alone. A price of -1 never reaches an entry.
#include <optional>
#include <string_view>

#include "accounting/book_context.h"

namespace valmor::accounting {

std::optional<double> EntryPrice(BookContext& context, std::string_view storageCode);

// The same without the books: the position of variant 0, else (after the
// question, not asked for a new price) the archive's price; converted into
// the currency `euro` names.
std::optional<double> ProjectOrArchivePrice(BookContext& context, std::string_view storageCode,
                                            bool euro);

}  // namespace valmor::accounting
