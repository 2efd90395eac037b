#pragma once
// Position codes under one code structure: splitting, the display, storage,
// key and print forms, prefixes, suffix letters, headings and validation.
//
// Forms of a code:
//   entry    what a user types or a file supplies: dotted (01.02.03.04a,
//            A.1.2) or compact fixed width (01020304a);
//   display  levels joined by "." (01.02.03.04a);
//   storage  levels right-aligned in their widths and concatenated, plus one
//            suffix slot in suffix structures; sorts in code order;
//   key      the storage form padded with blanks to a table's code column.
// A code whose last level is empty or zero is a heading, any other a position.
//
// Every operation accepts a code in any entry form. The operations expect
// codes that passed IsValidCode; on others they return something harmless
// but unspecified, never fail.
//
// Codes written as digits at the full width of the structure (the storage
// form of every numeric code, "01020304 " or "01020304a") take a shortcut
// that copies them instead of splitting them into levels; the result is the
// same as that of the general conversion. Results of up to 15 characters
// (every storage form and the display forms of the five structures) need no
// allocation. The ...Into variants write the result into `out`, replacing
// its content and reusing its buffer; `code` must not view `out` itself.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/key_format.h"

namespace valmor {

enum class CodeForm { kDisplay, kStorage };

class CodeStructure {
 public:
  // kOff leaves the shortcut for codes of full-width digits out, so that
  // tests can compare it with the general conversion.
  enum class Shortcut { kOn, kOff };

  // No structure: CodeToDisplay, CodeToPrint and CodeToStorage return codes
  // unchanged, IsValidCode is false, the rest return empty results.
  CodeStructure() = default;
  explicit CodeStructure(KeyFormat format, Shortcut shortcut = Shortcut::kOn);

  const KeyFormat& format() const { return format_; }
  bool active() const { return format_.levelCount > 0; }
  int LevelCount() const { return format_.levelCount; }

  // The level texts, each trimmed; the last still holds its suffix letter.
  std::vector<std::string> SplitCode(std::string_view code) const;

  std::string CodeToDisplay(std::string_view code) const;
  void CodeToDisplayInto(std::string& out, std::string_view code) const;
  // The display form; with suppressTrailingZeros, trailing empty levels
  // are left out (01.02.00.00 prints as 01.02).
  std::string CodeToPrint(std::string_view code, bool suppressTrailingZeros) const;
  std::string CodeToStorage(std::string_view code) const;
  void CodeToStorageInto(std::string& out, std::string_view code) const;
  // The storage form padded with blanks (or cut) to fieldLength.
  std::string CodeToKey(std::string_view code, int fieldLength) const;

  // The code with every level after level n (1-based) cleared.
  std::string TruncateCode(std::string_view code, int n, CodeForm form) const;
  void TruncateCodeInto(std::string& out, std::string_view code, int n, CodeForm form) const;
  // Width of the first n levels, plus n - 1 separators when asked.
  int LevelsWidth(int n, bool withSeparators) const;
  // Display form of the first n levels only (01.02.03.04, 2 -> 01.02).
  std::string DisplayPrefix(std::string_view code, int n) const;
  // Storage form of the first n levels only: what every code below a
  // heading of depth n starts with in the tables.
  std::string StoragePrefix(std::string_view code, int n) const;
  void StoragePrefixInto(std::string& out, std::string_view code, int n) const;
  // What follows StoragePrefix(code, n) in the storage form of a heading
  // of depth n: levels n+1..N empty ("0" in zero-fill structures, blanks
  // otherwise). ZeroFill(0) is the lowest code of the structure, the start
  // key of every walk in code order.
  std::string ZeroFill(int n) const;

  // Suffix structures only: the code without its suffix letter; empty when
  // it has none or the structure has no suffix.
  std::string CodeWithoutSuffix(std::string_view code, CodeForm form) const;
  void CodeWithoutSuffixInto(std::string& out, std::string_view code, CodeForm form) const;
  // Suffix structures only: the storage form with the suffix letter "A";
  // empty when the code already has a suffix or the structure has none.
  std::string FirstSuffixCode(std::string_view code) const;

  bool IsHeadingCode(std::string_view code) const;
  // Zero-based index of the deepest level that is neither empty nor zero;
  // 0 when all are.
  int DeepestLevel(std::string_view code) const;
  // Whether the code fits the structure. A code holding control characters
  // (NUL, tab, ...) never does. Every valid code keeps its storage form
  // through its display form: CodeToStorage(CodeToDisplay(storage)) ==
  // storage for storage = CodeToStorage(code).
  bool IsValidCode(std::string_view code) const;

 private:
  // Whether the shortcut applies: code is digits at full width, in suffix
  // structures optionally followed by one suffix slot. *suffix is the
  // suffix letter, 0 for none.
  bool FullWidthDigits(std::string_view code, char* suffix) const;
  // Display form of totalWidth digits and an optional suffix letter, in a
  // zero-fill structure of numeric levels.
  void DisplayOfDigits(std::string& out, const char* digits, char suffix) const;

  KeyFormat format_;
  bool shortcut_ = true;
  // Zero-fill structure of numeric levels only: the display shortcut applies.
  bool digitDisplay_ = false;
};

}  // namespace valmor
