#pragma once
// Codes as the stores write and return them. A code column holds the
// storage form of the active code structure padded with blanks; codes are
// handed out without the trailing blanks but with the leading ones (levels
// without zero fill are right-aligned), and come back in that form or in
// any entry form.
#include <string>
#include <string_view>

namespace valmor::store {

// The key of `code` in a code column of `width` characters: a code without
// "." that is no longer than the storage form is taken as a storage form
// (trailing blanks may be missing); any other code is converted.
std::string StorageKey(std::string_view code, int width);
// StorageKey before it is fitted to a column: the same for every width, so
// a look-up in several tables converts the code once.
std::string StorageForm(std::string_view code);

// A code column's bytes as a code: without trailing blanks.
std::string StoredCode(std::string_view field);

}  // namespace valmor::store
