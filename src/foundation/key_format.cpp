#include "foundation/key_format.h"

namespace valmor {

namespace {
int DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }
}  // namespace

std::optional<KeyFormat> ParseKeyFormat(std::string_view descriptor) {
  if (descriptor.size() < 3) return std::nullopt;
  KeyFormat format;
  format.descriptor = std::string(descriptor);
  format.levelCount = DigitValue(descriptor[0]);
  if (format.levelCount < 2 || format.levelCount > kMaxCodeLevels) return std::nullopt;
  if (descriptor.size() < static_cast<size_t>(3 + 3 * format.levelCount)) return std::nullopt;
  format.suffix = descriptor[1] == 'M';
  format.zeroFill = descriptor[2] == '0';
  for (int k = 0; k < format.levelCount; ++k) {
    const std::string_view triplet = descriptor.substr(3 + 3 * k, 3);
    CodeLevel& level = format.levels[k];
    level.alwaysPrinted = triplet[0] == 'S';
    level.numeric = triplet[1] != 'A';
    level.width = DigitValue(triplet[2]);
    if (level.width < 1) return std::nullopt;
    format.totalWidth += level.width;
  }
  if (format.StorageLength() > kMaxStorageLength) return std::nullopt;
  return format;
}

}  // namespace valmor
