/*
 * Checks the two clipboard paths for calculation lines. CalculationClipboardText writes a table
 * with a header in the chosen language, a blank row, and one row per line with an empty quantity
 * cell. ParseCalculationClipboard reads that table back, and it turns ordinary spreadsheet rows
 * into calculation lines plus user messages in the language it is given.
 */
#include "estimate/clipboard_lines.h"

#include <gtest/gtest.h>

namespace valmor::estimate {
namespace {

using Lines = std::vector<std::string>;

TEST(ClipboardLinesTest, OwnFormatRoundTripsInBothLanguages) {
  // The cases cover a formula, a text line, an empty line, and lines starting with "?" and "!".
  // Each one must come back unchanged.
  const Lines lines = {"=2*3", "Erdgeschoss", "", "?10", "!A"};
  for (Language language : {Language::German, Language::Italian}) {
    const std::string text = CalculationClipboardText(lines, language);
    // The parser is always given German here, yet the Italian output must parse the same way. So
    // the header is recognised whichever language wrote it.
    const PastedLines pasted = ParseCalculationClipboard(text, Language::German);
    EXPECT_EQ(pasted.lines, lines);
    EXPECT_TRUE(pasted.messages.empty());
  }
  // The layout is the header, a blank row, and then each line followed by a tab and an empty
  // quantity.
  EXPECT_EQ(CalculationClipboardText({"=1"}, Language::German), "Berechnungen\tMenge\n\n=1\t\n");
  EXPECT_EQ(CalculationClipboardText({"=1"}, Language::Italian), "Calcoli\tQuantità\n\n=1\t\n");
}

TEST(ClipboardLinesTest, OwnFormatTakesThePartBeforeTheTabAndWindowsLineBreaks) {
  const PastedLines pasted =
      ParseCalculationClipboard("Berechnungen\tMenge\r\n\r\n=2\t2,00\r\nWand\t\r\n", Language::German);
  // The header and the blank row are dropped. The quantity "2,00" after the tab is ignored, and
  // "\r\n" splits rows as "\n" does.
  EXPECT_EQ(pasted.lines, (Lines{"=2", "Wand"}));
}

TEST(ClipboardLinesTest, SpreadsheetRows) {
  struct Case {
    std::string text;
    Lines lines;
    std::vector<std::string> messages;
  };
  // A number is taken into an "=" formula and numbers are joined with "*". A factor that is not a
  // number, such as "x", gives a message instead. Spaces around "0,5" are trimmed, a "0" cell
  // drops out, and of two text cells only "Keller" is kept. A trailing newline adds no line, an
  // empty middle row stays, and a 70-character row is cut to 64.
  const Case cases[] = {
      {"Wall\t2,5\t3\tx", {"=2,5*3"}, {"Der Faktor \"x\" ist nicht korrekt"}},
      {"4\t 0,5 \n", {"=4*0,5"}, {}},
      {"Erdgeschoss\tKeller\t", {"Keller"}, {}},
      {"\t0\t7", {"=7"}, {}},
      {"a\n\nb", {"a", "", "b"}, {}},
      {std::string(70, 'x'), {std::string(64, 'x')}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PastedLines pasted = ParseCalculationClipboard(c.text, Language::German);
    EXPECT_EQ(pasted.lines, c.lines);
    EXPECT_EQ(pasted.messages, c.messages);
  }
}

TEST(ClipboardLinesTest, WrongFactorMessageInItalian) {
  // "m2" is not a number, so only "2" becomes the line "=2". The unit produces the Italian
  // wrong-factor message.
  const PastedLines pasted = ParseCalculationClipboard("2\tm2", Language::Italian);
  EXPECT_EQ(pasted.lines, (Lines{"=2"}));
  EXPECT_EQ(pasted.messages, (std::vector<std::string>{"Il fattore \"m2\" non è corretto"}));
}

}  // namespace
}  // namespace valmor::estimate
