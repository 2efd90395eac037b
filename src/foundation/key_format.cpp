#include "foundation/key_format.h"

namespace valmor {

namespace {
int DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }
bool OneOf(char c, std::string_view allowed) { return allowed.find(c) != std::string_view::npos; }
}  // namespace

std::optional<KeyFormat> ParseKeyFormat(std::string_view descriptor) {
  if (descriptor.size() < 3) return std::nullopt;
  KeyFormat format;
  format.descriptor = std::string(descriptor);
  format.levelCount = DigitValue(descriptor[0]);
  if (format.levelCount < 2 || format.levelCount > kMaxCodeLevels) return std::nullopt;
  if (descriptor.size() < static_cast<size_t>(3 + 3 * format.levelCount)) return std::nullopt;
  if (!OneOf(descriptor[1], "M ") || !OneOf(descriptor[2], "0 ")) return std::nullopt;
  format.suffix = descriptor[1] == 'M';
  format.zeroFill = descriptor[2] == '0';
  for (int k = 0; k < format.levelCount; ++k) {
    const std::string_view triplet = descriptor.substr(3 + 3 * k, 3);
    if (!OneOf(triplet[0], "Ss") || !OneOf(triplet[1], "AN")) return std::nullopt;
    CodeLevel& level = format.levels[k];
    level.alwaysPrinted = triplet[0] == 'S';
    level.numeric = triplet[1] == 'N';
    level.width = DigitValue(triplet[2]);
    if (level.width < 1) return std::nullopt;
    format.totalWidth += level.width;
  }
  // Blanks may pad the descriptor (a table column); anything else is not
  // part of it.
  for (const char c : descriptor.substr(3 + 3 * format.levelCount)) {
    if (c != ' ') return std::nullopt;
  }
  // A suffix letter follows a number: behind an alphanumeric last level it
  // could not be told from the level's own letters.
  if (format.suffix && !format.levels[format.levelCount - 1].numeric) return std::nullopt;
  if (format.StorageLength() > kMaxStorageLength) return std::nullopt;
  return format;
}

}  // namespace valmor
