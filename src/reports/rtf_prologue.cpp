/*
 * Builds the document's opening markup as strings. It covers the font table, the style sheet, and
 * the header with A4 paper size and margins in twips. BuildPrologue joins the results of the other
 * two with the colour table. Its "{\rtf1" group is left open.
 */
#include "reports/rtf_prologue.h"

#include "platform/files/local_paths.h"
#include "reports/rtf_text.h"

namespace valmor {

// Linear search over the fixed names first, then over names already added, ignoring case. Repeated
// or fixed names reuse their number. Example: {"arial", "Verdana", "VERDANA"} gives numbers {4, 6,
// 6}, and "Verdana" becomes font 6.
FontTable BuildFontTable(const std::vector<std::string>& requested) {
  FontTable table;
  table.names = FixedFonts();
  for (const auto& name : requested) {
    int number = -1;
    for (std::size_t i = 0; i < table.names.size(); ++i) {
      if (files::EqualsIgnoreCase(table.names[i], name)) {
        number = static_cast<int>(i);
        break;
      }
    }
    if (number < 0) {
      number = static_cast<int>(table.names.size());
      table.names.push_back(name);
    }
    table.numbers.push_back(number);
  }
  // Each font is written as "\fN\fnil name;" in number order, so entry N in the markup is index N
  // of `names`.
  table.markup = "{\\fonttbl";
  for (std::size_t i = 0; i < table.names.size(); ++i) {
    table.markup += "{\\f" + std::to_string(i) + "\\fnil " + RtfFontName(table.names[i]) + ";}\r\n";
  }
  table.markup += "}\r\n";
  return table;
}

std::string BuildStyleSheet(const std::vector<std::string>& formats,
                            const std::vector<std::string>& names) {
  std::string sheet =
      "{\\stylesheet{\\qj\\keep\\nowidctlpar\\widctlpar\\f4\\lang1024\\snext0 Normal;}\r\n";
  // Pairs formats and names only up to the shorter list; extra entries in either are ignored.
  // Numbering starts at \s1 because \s0 is "Normal".
  for (std::size_t i = 0; i < formats.size() && i < names.size(); ++i) {
    sheet += "{\\s" + std::to_string(i + 1) + formats[i] + "\\sbasedon0\\snext0 " +
             RtfEscape(names[i]) + ";}\r\n";
  }
  sheet += "}\r\n";
  return sheet;
}

std::string BuildPrologue(const std::string& fontTable, const std::string& styleSheet,
                          const PageMargins& margins, bool landscape) {
  std::string prologue = "{\\rtf1\\ansi\\deff0\\deftab720" + fontTable +
                         "{\\colortbl\\red0\\green0\\blue0;}\r\n" + styleSheet;
  // Landscape swaps the A4 width and height in twips and adds "\landscape".
  prologue += landscape ? "\\paperw16838\\paperh11906\\landscape" : "\\paperw11906\\paperh16838";
  // Each margin goes through MmToTwips, for example 20 mm becomes 1136.
  prologue += "\\margl" + std::to_string(MmToTwips(margins.left)) + "\\margr" +
              std::to_string(MmToTwips(margins.right)) + "\\margt" +
              std::to_string(MmToTwips(margins.top)) + "\\margb" +
              std::to_string(MmToTwips(margins.bottom)) + "\\horzdoc\r\n";
  prologue += "\\deflang1024\\pard\r\n";
  return prologue;
}

}  // namespace valmor
