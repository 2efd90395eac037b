#pragma once
// The document prologue: font table, colour table, style sheet, paper and
// margins.
#include <string>
#include <string_view>
#include <vector>

namespace valmor {

// Settings are in millimetres, the file in twips: mm × 568 / 10, truncated
// (20 mm are 1136 twips).
constexpr int MmToTwips(int mm) { return mm * 568 / 10; }
// The whole millimetres that hold `twips` (the inverse, rounded up).
constexpr int TwipsToMm(int twips) { return (twips * 10 + 567) / 568; }

// The six fonts every document has, numbered from 0.
inline const std::vector<std::string>& FixedFonts() {
  static const std::vector<std::string> fonts = {"MS Sans Serif",   "Symbol", "System",
                                                 "Times New Roman", "Arial",  "Courier New"};
  return fonts;
}

struct FontTable {
  std::string markup;              // "{\fonttbl" ... "}" with CR LF after each entry
  std::vector<int> numbers;        // the font number of each requested name, in order
  std::vector<std::string> names;  // all fonts of the table in number order
};

// The font table: the six fixed fonts, then every requested name that is not
// among them yet (compared ignoring case), in order of first request.
FontTable BuildFontTable(const std::vector<std::string>& requested);

// The style sheet: "Normal" as style 0, then style i (from 1) with the i-th
// format (each ends with a blank) and the i-th name.
std::string BuildStyleSheet(const std::vector<std::string>& formats,
                            const std::vector<std::string>& names);

struct PageMargins {
  int left = 20;  // millimetres
  int right = 20;
  int top = 20;
  int bottom = 20;
};

// The prologue written as the document's first line: header, font and colour
// tables, style sheet, A4 paper (portrait or landscape) and margins.
std::string BuildPrologue(const std::string& fontTable, const std::string& styleSheet,
                          const PageMargins& margins, bool landscape);

}  // namespace valmor
