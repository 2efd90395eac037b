#pragma once
// The tagged text file of standard texts: a text file in the DOS code page,
// read line by line. A line of at least two characters starting with "@" is
// a tag line, selected by its second character:
//   @@ heading (code prefix, dots removed, filled with "000000" to 8 places)
//   @# @$ position (two code digits after the heading prefix, ".x" suffix)
//   @; language separator      @P price in lire      @U units
//   @C @G @S @V ignored
// every other line is a text line of the current entry. The codes are those
// of the structure "4M0SN2SN2SN2SN2", the only one the format knows.
//
// Reading never fails: every line that cannot be used is reported with its
// number, and an entry whose code is not valid is left out.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/bilingual.h"

namespace valmor::texts {

// The code structure the tagged file format presupposes.
inline constexpr std::string_view kTaggedFileKeyFormat = "4M0SN2SN2SN2SN2";

struct TaggedEntry {
  std::string code;    // storage form
  std::string german;  // UTF-8, lines joined by CR LF
  std::string italian;
  std::string unitGerman;
  std::string unitItalian;
  double priceLire = 0;
  bool withShortText = false;  // "/L" on the code line
  int line = 0;                // the code line
  long long endOffset = 0;     // bytes of the file read up to the entry's end
};

struct TaggedProblem {
  int line = 0;
  TextPair message;
};

struct TaggedFile {
  std::vector<TaggedEntry> entries;
  std::vector<TaggedProblem> problems;
  long long size = 0;  // bytes counted for progress (line length + 2)
};

TaggedFile ReadTaggedFile(std::string_view bytes);

}  // namespace valmor::texts
