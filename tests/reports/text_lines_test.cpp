// Breaking texts into lines of a width, with glyphs 100 twips wide each.
#include "reports/text_lines.h"

#include <gtest/gtest.h>

namespace valmor {
namespace {

class HundredTwipsAGlyph : public FontMetrics {
 public:
  DigitWidth ZeroWidth(std::string_view, int) const override { return {100, 1440}; }
  int TextWidthTwips(std::string_view, int, bool, std::string_view text) const override {
    int glyphs = 0;
    for (char c : text) glyphs += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return 100 * glyphs;
  }
};

TEST(TextLines, BreakAtBlanksWithinTheWidth) {
  const HundredTwipsAGlyph metrics;
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 1000, {""}},
      {"Scavo a mano", 1200, {"Scavo a mano"}},
      {"Scavo a mano", 1100, {"Scavo a", "mano"}},
      // Blanks at the ends and between words do not count.
      {"  Scavo   a  mano ", 700, {"Scavo a", "mano"}},
      // A word wider than the line stands alone; nothing is lost.
      {"Calcestruzzo C25/30", 500, {"Calcestruzzo", "C25/30"}},
      // A letter beyond ASCII is one glyph.
      {"Maß Maß", 700, {"Maß Maß"}},
      {"Maß Maß", 600, {"Maß", "Maß"}},
      // No width at all: a word a line.
      {"a b", 0, {"a", "b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BreakIntoLines(metrics, "Arial", 9, c.text, c.width), c.lines) << c.text;
  }
}

}  // namespace
}  // namespace valmor
