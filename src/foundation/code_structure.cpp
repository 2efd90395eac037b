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

// Appends a level as displayed: numeric levels by value (zero-padded in
// zero-fill structures, and before a suffix letter, which needs a number of
// full width), alphanumeric levels as they stand. A numeric level that is
// not a number is shown as typed.
void AppendLevel(const KeyFormat& f, int k, std::string_view text, bool beforeSuffix,
                 std::string& out) {
  const CodeLevel& level = f.levels[k];
  if (!level.numeric || !(text.empty() || IsDigits(text))) {
    out.append(text);
    return;
  }
  std::string_view digits = SignificantDigits(text);
  if (digits.empty()) digits = "0";
  if ((f.zeroFill || beforeSuffix) && static_cast<int>(digits.size()) < level.width) {
    out.append(level.width - digits.size(), '0');
  }
  out.append(digits);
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

void FillBlanksWithZeros(std::string& out, size_t from) {
  std::replace(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), ' ', '0');
}

// Appends the display form of levels 1..count; the suffix letter belongs to
// the last level of the structure only. Every level up to the deepest one
// that is shown for its own sake is shown.
void AppendDisplay(const KeyFormat& f, const Pieces& pieces, int count, std::string& out) {
  NumberAndSuffix parts[kMaxCodeLevels];
  int deepest = 0;
  for (int k = 0; k < count; ++k) {
    parts[k] = SplitSuffix(f, k, pieces[k]);
    parts[k].suffix = parts[k].suffix.substr(0, 1);
    if (!parts[k].suffix.empty() || LevelHasValue(f, k, parts[k].number) ||
        f.levels[k].alwaysPrinted) {
      deepest = k;
    }
  }
  const size_t from = out.size();
  for (int k = 0; k <= deepest && k < count; ++k) {
    if (k > 0) out.push_back('.');
    AppendLevel(f, k, parts[k].number, !parts[k].suffix.empty(), out);
    out.append(parts[k].suffix);
  }
  if (f.zeroFill) FillBlanksWithZeros(out, from);
}

// Appends the storage form. Each level is stored as it was entered,
// right-aligned in its width, so that codes already stored in users' tables
// keep their exact keys.
void AppendStorage(const KeyFormat& f, const Pieces& pieces, std::string& out) {
  const size_t from = out.size();
  for (int k = 0; k < f.levelCount; ++k) {
    auto [text, suffix] = SplitSuffix(f, k, pieces[k]);
    const int width = f.levels[k].width;
    if (static_cast<int>(text.size()) < width) out.append(width - text.size(), ' ');
    out.append(text);
    out.append(suffix);
  }
  if (f.zeroFill) FillBlanksWithZeros(out, from);
  if (f.suffix && static_cast<int>(out.size() - from) == f.totalWidth) out.push_back(' ');
}

void AppendForm(const KeyFormat& f, const Pieces& pieces, CodeForm form, std::string& out) {
  if (form == CodeForm::kDisplay) {
    AppendDisplay(f, pieces, f.levelCount, out);
  } else {
    AppendStorage(f, pieces, out);
  }
}

template <typename Into>
std::string Returned(Into&& into) {
  std::string out;
  into(out);
  return out;
}

// Whether a level counts as empty for the depth and heading tests: a
// numeric level by the value of its first width characters.
bool LevelIsEmpty(const KeyFormat& f, int k, std::string_view text) {
  if (f.levels[k].numeric) return IsZeroText(text.substr(0, f.levels[k].width));
  return text.empty();
}

}  // namespace

CodeStructure::CodeStructure(KeyFormat format, Shortcut shortcut)
    : format_(std::move(format)), shortcut_(shortcut == Shortcut::kOn) {
  digitDisplay_ = format_.zeroFill;
  for (int k = 0; k < format_.levelCount; ++k) {
    if (!format_.levels[k].numeric) digitDisplay_ = false;
  }
}

bool CodeStructure::FullWidthDigits(std::string_view code, char* suffix) const {
  const size_t width = static_cast<size_t>(format_.totalWidth);
  if (!shortcut_ || width == 0 || code.size() < width) return false;
  *suffix = 0;
  if (code.size() > width) {
    if (!format_.suffix || code.size() > width + 1) return false;
    const char slot = code[width];
    // A "." would make the code a dotted entry; a blank or control
    // character is trimmed away and leaves no letter.
    if (slot == '.') return false;
    if (static_cast<unsigned char>(slot) > ' ') *suffix = slot;
  }
  for (size_t i = 0; i < width; ++i) {
    if (code[i] < '0' || code[i] > '9') return false;
  }
  return true;
}

void CodeStructure::DisplayOfDigits(std::string& out, const char* digits, char suffix) const {
  // Zero-padded numeric levels of full width display as they stand; only
  // the trailing levels that are zero and not always printed are left out.
  const int last = format_.levelCount - 1;
  int deepest = 0;
  int offset = 0;
  int ends[kMaxCodeLevels];
  for (int k = 0; k <= last; ++k) {
    const CodeLevel& level = format_.levels[k];
    if (level.alwaysPrinted || (k == last && suffix != 0) ||
        !IsZeroText(std::string_view(digits + offset, level.width))) {
      deepest = k;
    }
    offset += level.width;
    ends[k] = offset;
  }
  out.clear();
  for (int k = 0; k <= deepest; ++k) {
    const int begin = k == 0 ? 0 : ends[k - 1];
    if (k > 0) out.push_back('.');
    out.append(digits + begin, static_cast<size_t>(ends[k] - begin));
  }
  if (deepest == last && suffix != 0) out.push_back(suffix);
}

std::vector<std::string> CodeStructure::SplitCode(std::string_view code) const {
  const Pieces pieces = Split(format_, code);
  return std::vector<std::string>(pieces.begin(), pieces.begin() + format_.levelCount);
}

std::string CodeStructure::CodeToDisplay(std::string_view code) const {
  return Returned([&](std::string& out) { CodeToDisplayInto(out, code); });
}

void CodeStructure::CodeToDisplayInto(std::string& out, std::string_view code) const {
  char suffix = 0;
  if (digitDisplay_ && FullWidthDigits(code, &suffix)) {
    DisplayOfDigits(out, code.data(), suffix);
    return;
  }
  out.clear();
  if (!active()) {
    out.append(code);
    return;
  }
  AppendDisplay(format_, Split(format_, code), format_.levelCount, out);
}

std::string CodeStructure::CodeToPrint(std::string_view code, bool suppressTrailingZeros) const {
  if (!active() || !suppressTrailingZeros) return CodeToDisplay(code);
  const int depth = DeepestLevel(code);
  if (depth + 1 < format_.levelCount) return DisplayPrefix(code, depth + 1);
  return CodeToDisplay(code);
}

std::string CodeStructure::CodeToStorage(std::string_view code) const {
  return Returned([&](std::string& out) { CodeToStorageInto(out, code); });
}

void CodeStructure::CodeToStorageInto(std::string& out, std::string_view code) const {
  char suffix = 0;
  if (FullWidthDigits(code, &suffix)) {
    // Every level is its full width of digits already: the storage form is
    // the code itself, with the suffix slot of suffix structures.
    out.assign(code.substr(0, format_.totalWidth));
    if (format_.suffix) out.push_back(suffix != 0 ? suffix : ' ');
    return;
  }
  out.clear();
  if (!active()) {
    out.append(code);
    return;
  }
  AppendStorage(format_, Split(format_, code), out);
}

std::string CodeStructure::CodeToKey(std::string_view code, int fieldLength) const {
  std::string key;
  CodeToStorageInto(key, code);
  key.resize(std::max(fieldLength, 0), ' ');
  return key;
}

std::string CodeStructure::TruncateCode(std::string_view code, int n, CodeForm form) const {
  return Returned([&](std::string& out) { TruncateCodeInto(out, code, n, form); });
}

void CodeStructure::TruncateCodeInto(std::string& out, std::string_view code, int n,
                                     CodeForm form) const {
  char suffix = 0;
  if (n < format_.levelCount && FullWidthDigits(code, &suffix)) {
    // The kept levels as they stand, the cleared ones empty; no suffix.
    const size_t kept = static_cast<size_t>(LevelsWidth(n, false));
    const char fill = format_.zeroFill ? '0' : ' ';
    if (form == CodeForm::kStorage) {
      out.assign(code.substr(0, kept));
      out.append(format_.totalWidth - kept, fill);
      if (format_.suffix) out.push_back(' ');
      return;
    }
    if (digitDisplay_) {
      char digits[kMaxStorageLength];
      std::copy_n(code.data(), kept, digits);
      std::fill(digits + kept, digits + format_.totalWidth, '0');
      DisplayOfDigits(out, digits, 0);
      return;
    }
  }
  out.clear();
  if (!active()) return;
  Pieces pieces = Split(format_, code);
  for (int k = std::max(n, 0); k < format_.levelCount; ++k) pieces[k] = {};
  AppendForm(format_, pieces, form, out);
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
  std::string out;
  AppendDisplay(format_, Split(format_, code), n, out);
  return out;
}

std::string CodeStructure::StoragePrefix(std::string_view code, int n) const {
  return Returned([&](std::string& out) { StoragePrefixInto(out, code, n); });
}

void CodeStructure::StoragePrefixInto(std::string& out, std::string_view code, int n) const {
  if (!active() || n < 1) {
    out.clear();
    return;
  }
  TruncateCodeInto(out, code, n, CodeForm::kStorage);
  out.resize(std::min<size_t>(out.size(), LevelsWidth(n, false)));
}

std::string CodeStructure::ZeroFill(int n) const {
  const int width = format_.totalWidth - LevelsWidth(n, false);
  return std::string(std::max(width, 0), format_.zeroFill ? '0' : ' ');
}

std::string CodeStructure::CodeWithoutSuffix(std::string_view code, CodeForm form) const {
  return Returned([&](std::string& out) { CodeWithoutSuffixInto(out, code, form); });
}

void CodeStructure::CodeWithoutSuffixInto(std::string& out, std::string_view code,
                                          CodeForm form) const {
  out.clear();
  if (!active() || !format_.suffix) return;
  char suffix = 0;
  if (FullWidthDigits(code, &suffix) && (form == CodeForm::kStorage || digitDisplay_)) {
    if (suffix == 0) return;
    if (form == CodeForm::kStorage) {
      out.assign(code.substr(0, format_.totalWidth));
      out.push_back(' ');
    } else {
      DisplayOfDigits(out, code.data(), 0);
    }
    return;
  }
  Pieces pieces = Split(format_, code);
  const int last = format_.levelCount - 1;
  const size_t width = format_.levels[last].width;
  if (pieces[last].size() <= width) return;
  pieces[last] = pieces[last].substr(0, width);
  AppendForm(format_, pieces, form, out);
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
  // Control characters (a NUL from a damaged record, a tab) would be trimmed
  // away by one form and kept by another: no code holds them.
  for (const char c : code) {
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') return false;
  }
  const Pieces pieces = Split(format_, code);
  const int last = format_.levelCount - 1;
  // Nothing at all is no code, also where every level is optional (its
  // display form would be a zero, which is stored otherwise).
  if (std::all_of(pieces.begin(), pieces.begin() + format_.levelCount,
                  [](std::string_view piece) { return piece.empty(); })) {
    return false;
  }
  // Without zero padding a level is stored as typed but displayed by its
  // value: a leading zero (01), an empty level before a deeper one (A..2,
  // displayed A.0.2) or a trailing zero level (A.1.0, displayed A.1) would
  // store a key that its own display form does not lead back to, so such
  // codes are typed as displayed (1, A.0.2, A.1).
  bool numericHole = false;
  for (int k = 0; k <= last; ++k) {
    const std::string_view text = pieces[k];
    const CodeLevel& level = format_.levels[k];
    const size_t width = level.width;
    // An empty optional level stands for zero; the levels after it are
    // still checked, so that nothing unchecked reaches the storage form.
    if (text.empty()) {
      if (level.alwaysPrinted) return false;
      if (level.numeric && !format_.zeroFill) numericHole = true;
      continue;
    }
    if (numericHole) return false;
    if (!level.numeric) {
      if (text.size() > width) return false;
    } else if (k == last && format_.suffix && !IsDigits(text.substr(text.size() - 1))) {
      // A suffix letter follows a number written at full width: 04a, not 4a
      // nor 004a.
      if (text.size() != width + 1 || !IsDigits(text.substr(0, width))) return false;
    } else if (text.size() > width || !IsDigits(text)) {
      return false;
    } else if (!format_.zeroFill && text.size() > 1 && text.front() == '0') {
      return false;
    }
  }
  if (!format_.zeroFill) {
    // Zero levels that the display form leaves out (A.1.0 shows as A.1)
    // would be stored otherwise than that display form.
    int deepest = 0;
    for (int k = 0; k <= last; ++k) {
      if (LevelHasValue(format_, k, pieces[k]) || format_.levels[k].alwaysPrinted) deepest = k;
    }
    for (int k = deepest + 1; k <= last; ++k) {
      if (!pieces[k].empty()) return false;
    }
  }
  return true;
}

}  // namespace valmor
