#include "foundation/code_structure.h"

#include <algorithm>
#include <array>

namespace valmor {

namespace {

using Pieces = std::array<std::string_view, kMaxCodeLevels>;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

bool IsDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Empty, blank or all zeros: a numeric level without value.
bool IsZeroText(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == '0' || c == ' '; });
}

// The digits of a numeric level without leading zeros ("" for zero).
std::string_view SignificantDigits(std::string_view digits) {
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

Pieces Split(const KeyFormat& f, std::string_view code) {
  Pieces pieces{};
  const int n = f.levelCount;
  std::string_view rest = code;
  if (code.find('.') != std::string_view::npos) {
    for (int k = 0; k < n; ++k) {
      const size_t dot = rest.find('.');
      if (dot == std::string_view::npos) {
        pieces[k] = Trim(rest);
        break;
      }
      pieces[k] = Trim(rest.substr(0, dot));
      rest.remove_prefix(dot + 1);
      if (rest.empty()) break;
    }
  } else {
    for (int k = 0; k < n - 1 && !rest.empty(); ++k) {
      const size_t w = std::min<size_t>(f.levels[k].width, rest.size());
      pieces[k] = Trim(rest.substr(0, w));
      rest.remove_prefix(w);
    }
    if (!rest.empty() && n > 0) pieces[n - 1] = Trim(rest);
  }
  return pieces;
}

// A level as displayed: numeric levels by value (zero-padded in zero-fill
// structures, and before a suffix letter, which needs a number of full
// width), alphanumeric levels as they stand. A numeric level that is not a
// number is shown as typed.
std::string FormatLevel(const KeyFormat& f, int k, std::string_view text, bool beforeSuffix) {
  const CodeLevel& level = f.levels[k];
  if (!level.numeric || !(text.empty() || IsDigits(text))) return std::string(text);
  std::string digits(SignificantDigits(text));
  if (digits.empty()) digits = "0";
  if ((f.zeroFill || beforeSuffix) && static_cast<int>(digits.size()) < level.width) {
    digits.insert(0, level.width - digits.size(), '0');
  }
  return digits;
}

bool LevelHasValue(const KeyFormat& f, int k, std::string_view text) {
  if (!f.levels[k].numeric) return !text.empty();
  return !IsZeroText(text);
}

struct NumberAndSuffix {
  std::string_view number;
  std::string_view suffix;
};

// The last level of a suffix structure: its number and suffix letter. A
// piece longer than the level's width carries the letter behind the full
// width; a shorter one (a compact form without zero padding, where the
// number stood right-aligned) may still end in a letter behind its digits.
NumberAndSuffix SplitSuffix(const KeyFormat& f, int k, std::string_view text) {
  const size_t width = f.levels[k].width;
  if (k != f.levelCount - 1 || !f.suffix) return {text, {}};
  if (text.size() > width) return {text.substr(0, width), text.substr(width)};
  if (text.size() >= 2 && !IsDigits(text.substr(text.size() - 1)) &&
      IsDigits(text.substr(0, text.size() - 1))) {
    return {text.substr(0, text.size() - 1), text.substr(text.size() - 1)};
  }
  return {text, {}};
}

// Display form of levels 1..count; the suffix letter belongs to the last
// level of the structure only.
std::string DisplayFromPieces(const KeyFormat& f, const Pieces& pieces, int count) {
  std::string result;
  for (int k = count - 1; k >= 0; --k) {
    const auto [text, fullSuffix] = SplitSuffix(f, k, pieces[k]);
    const std::string_view suffix = fullSuffix.substr(0, 1);
    const bool printed = k == 0 || !result.empty() || !suffix.empty() ||
                         LevelHasValue(f, k, text) || f.levels[k].alwaysPrinted;
    if (!printed) continue;
    std::string part = FormatLevel(f, k, text, !suffix.empty());
    part.append(suffix);
    if (k > 0) part.insert(0, ".");
    result.insert(0, part);
  }
  if (f.zeroFill) std::replace(result.begin(), result.end(), ' ', '0');
  return result;
}

// Each level is stored as it was entered, right-aligned in its width, so
// that codes already stored in users' tables keep their exact keys.
std::string StorageFromPieces(const KeyFormat& f, const Pieces& pieces) {
  std::string result;
  for (int k = 0; k < f.levelCount; ++k) {
    auto [text, suffix] = SplitSuffix(f, k, pieces[k]);
    const int width = f.levels[k].width;
    if (static_cast<int>(text.size()) < width) result.append(width - text.size(), ' ');
    result.append(text);
    result.append(suffix);
  }
  if (f.zeroFill) std::replace(result.begin(), result.end(), ' ', '0');
  if (f.suffix && static_cast<int>(result.size()) == f.totalWidth) result.push_back(' ');
  return result;
}

// Whether a level counts as empty for the depth and heading tests: a
// numeric level by the value of its first width characters.
bool LevelIsEmpty(const KeyFormat& f, int k, std::string_view text) {
  if (f.levels[k].numeric) return IsZeroText(text.substr(0, f.levels[k].width));
  return text.empty();
}

}  // namespace

std::vector<std::string> CodeStructure::SplitCode(std::string_view code) const {
  const Pieces pieces = Split(format_, code);
  return std::vector<std::string>(pieces.begin(), pieces.begin() + format_.levelCount);
}

std::string CodeStructure::CodeToDisplay(std::string_view code) const {
  if (!active()) return std::string(code);
  return DisplayFromPieces(format_, Split(format_, code), format_.levelCount);
}

std::string CodeStructure::CodeToPrint(std::string_view code, bool suppressTrailingZeros) const {
  if (!active() || !suppressTrailingZeros) return CodeToDisplay(code);
  const int depth = DeepestLevel(code);
  if (depth + 1 < format_.levelCount) return DisplayPrefix(code, depth + 1);
  return CodeToDisplay(code);
}

std::string CodeStructure::CodeToStorage(std::string_view code) const {
  if (!active()) return std::string(code);
  return StorageFromPieces(format_, Split(format_, code));
}

std::string CodeStructure::CodeToKey(std::string_view code, int fieldLength) const {
  std::string key = CodeToStorage(code);
  key.resize(std::max(fieldLength, 0), ' ');
  return key;
}

std::string CodeStructure::TruncateCode(std::string_view code, int n, CodeForm form) const {
  if (!active()) return "";
  Pieces pieces = Split(format_, code);
  for (int k = std::max(n, 0); k < format_.levelCount; ++k) pieces[k] = {};
  return form == CodeForm::kDisplay ? DisplayFromPieces(format_, pieces, format_.levelCount)
                                    : StorageFromPieces(format_, pieces);
}

int CodeStructure::LevelsWidth(int n, bool withSeparators) const {
  n = std::clamp(n, 0, format_.levelCount);
  int width = 0;
  for (int k = 0; k < n; ++k) width += format_.levels[k].width;
  if (withSeparators && n > 0) width += n - 1;
  return width;
}

std::string CodeStructure::DisplayPrefix(std::string_view code, int n) const {
  if (!active() || n < 1) return "";
  n = std::min(n, format_.levelCount);
  // Built from the first n levels rather than cut from the full display
  // form, whose levels have no fixed width without zero padding.
  return DisplayFromPieces(format_, Split(format_, code), n);
}

std::string CodeStructure::StoragePrefix(std::string_view code, int n) const {
  if (!active() || n < 1) return "";
  std::string storage = TruncateCode(code, n, CodeForm::kStorage);
  storage.resize(std::min<size_t>(storage.size(), LevelsWidth(n, false)));
  return storage;
}

std::string CodeStructure::ZeroFill(int n) const {
  const int width = format_.totalWidth - LevelsWidth(n, false);
  return std::string(std::max(width, 0), format_.zeroFill ? '0' : ' ');
}

std::string CodeStructure::CodeWithoutSuffix(std::string_view code, CodeForm form) const {
  if (!active() || !format_.suffix) return "";
  Pieces pieces = Split(format_, code);
  const int last = format_.levelCount - 1;
  const size_t width = format_.levels[last].width;
  if (pieces[last].size() <= width) return "";
  pieces[last] = pieces[last].substr(0, width);
  return form == CodeForm::kDisplay ? DisplayFromPieces(format_, pieces, format_.levelCount)
                                    : StorageFromPieces(format_, pieces);
}

std::string CodeStructure::FirstSuffixCode(std::string_view code) const {
  if (!active() || !format_.suffix) return "";
  const std::string storage = CodeToStorage(code);
  const size_t width = format_.totalWidth;
  // Only the suffix slot is looked at: the levels themselves may begin or
  // end with blanks in structures without zero padding.
  if (storage.size() > width + 1) return "";
  if (storage.size() == width + 1 && storage[width] != ' ') return "";
  return storage.substr(0, width) + "A";
}

bool CodeStructure::IsHeadingCode(std::string_view code) const {
  if (!active()) return false;
  const int last = format_.levelCount - 1;
  return LevelIsEmpty(format_, last, Split(format_, code)[last]);
}

int CodeStructure::DeepestLevel(std::string_view code) const {
  if (!active()) return 0;
  const Pieces pieces = Split(format_, code);
  int depth = format_.levelCount - 1;
  while (depth > 0 && LevelIsEmpty(format_, depth, pieces[depth])) --depth;
  return depth;
}

bool CodeStructure::IsValidCode(std::string_view code) const {
  if (!active()) return false;
  const Pieces pieces = Split(format_, code);
  const int last = format_.levelCount - 1;
  for (int k = 0; k <= last; ++k) {
    const std::string_view text = pieces[k];
    const CodeLevel& level = format_.levels[k];
    const size_t width = level.width;
    // An empty optional level stands for zero; the levels after it are
    // still checked, so that nothing unchecked reaches the storage form.
    if (text.empty()) {
      if (level.alwaysPrinted) return false;
      continue;
    }
    if (!level.numeric) {
      if (text.size() > width) return false;
    } else if (k == last && format_.suffix && !IsDigits(text.substr(text.size() - 1))) {
      // A suffix letter follows a number written at full width: 04a, not 4a
      // nor 004a.
      if (text.size() != width + 1 || !IsDigits(text.substr(0, width))) return false;
    } else if (text.size() > width || !IsDigits(text)) {
      return false;
    }
  }
  return true;
}

}  // namespace valmor
