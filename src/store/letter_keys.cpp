/*
 * Builds fixed-width key parts: PadKey returns its own string, while both trims return views into
 * the caller's text and live only as long as it.
 */
#include "store/letter_keys.h"

namespace valmor::store {

std::string PadKey(std::string_view text, int width) {
  std::string key(text.substr(0, static_cast<size_t>(width)));
  key.resize(static_cast<size_t>(width), ' ');
  return key;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return text;
}

std::string_view TrimBlanks(std::string_view text) {
  text = TrimRight(text);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace valmor::store
