#pragma once
// Key format descriptors: the short strings that describe how position codes
// are built (levels, widths, suffix letter, zero padding), and the five
// structures a project or text archive can choose from.
//
// Descriptor grammar, character by character:
//   1      number of levels N (2..5)
//   2      'M': the last level may carry one suffix letter; ' ': none
//   3      '0': numeric levels are zero-padded to their width; ' ': not
//   then per level k (three characters each):
//          'S' always printed, 's' printed only when needed;
//          'A' alphanumeric, 'N' numeric; width as one digit (1..9).
//   Only blanks may follow the last level; a suffix structure ends in a
//   numeric level.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace valmor {

inline constexpr int kMaxCodeLevels = 5;
// Longest storage form a descriptor may describe: the width of the code
// column of the new table layout.
inline constexpr int kMaxStorageLength = 20;

struct CodeLevel {
  int width = 0;
  bool numeric = false;
  bool alwaysPrinted = false;
};

struct KeyFormat {
  std::string descriptor;  // as given; empty for "no structure"
  int levelCount = 0;
  bool suffix = false;
  bool zeroFill = false;
  int totalWidth = 0;  // sum of the level widths, without the suffix slot
  std::array<CodeLevel, kMaxCodeLevels> levels{};  // entries beyond levelCount stay zero

  // Length of the storage form: totalWidth, plus one in suffix structures.
  int StorageLength() const { return totalWidth + (suffix ? 1 : 0); }
};

// Parses a descriptor. Empty result when it is malformed: level count not
// 2..5, too short for its levels, a character outside the grammar, a width
// not 1..9, a suffix behind an alphanumeric level, or a storage form longer
// than kMaxStorageLength.
std::optional<KeyFormat> ParseKeyFormat(std::string_view descriptor);

// The structure used wherever a project or archive names none ("Prov. BZ").
inline constexpr std::string_view kDefaultKeyFormat = "4M0SN2SN2SN2SN2";

struct NamedKeyFormat {
  std::string_view listEntry;  // as shown in the structure list
  std::string_view descriptor;
};

// The five structures in the order of the structure list.
inline constexpr std::array<NamedKeyFormat, 5> kKeyFormats{{
    {"Prov. BZ", "4M0SN2SN2SN2SN2"},
    {"Prov. TN", "5  SA1sN2sN2sN4sN3"},
    {"Reg. TOSCANA", "4  SN3SN2SN2SN2"},
    {"\xC3\x96Norm", "3M0SN2sN2sN2"},
    {"FFSS", "5  SA2sA2sA1sN3sA1"},
}};

}  // namespace valmor
