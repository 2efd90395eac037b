/*
 * Turns codes into the blank-padded keys the stores seek by, and column bytes back into codes. A
 * code without "." that fits the active storage length is padded to that length before
 * CodeToStorage instead of being treated as an entry form.
 */
#include "store/store_codes.h"

#include "foundation/active_code_structure.h"
#include "store/text_bytes.h"

namespace valmor::store {

std::string StorageForm(std::string_view code) {
  const size_t storageLength = ActiveCodeStructure().format().StorageLength();
  if (storageLength > 0 && code.find('.') == std::string_view::npos &&
      code.size() <= storageLength) {
    std::string padded(code);
    padded.resize(storageLength, ' ');
    return CodeToStorage(padded);
  }
  return CodeToStorage(code);
}

std::string StorageKey(std::string_view code, int width) {
  std::string key = StorageForm(code);
  // The key is cut or padded to exactly `width` bytes; a width of zero or less gives an empty key.
  key.resize(width > 0 ? static_cast<size_t>(width) : 0, ' ');
  return key;
}

std::string StoredCode(std::string_view field) { return std::string(TrimTextRight(field)); }

}  // namespace valmor::store
