// Heights of rows holding wrapping texts.
#include "platform/sheet/row_height.h"

#include <gtest/gtest.h>

#include <string>

namespace valmor::sheet {
namespace {

TEST(RowHeightTest, CountsWrappedLines) {
  const std::string word20 = "abcdefghijklmnopqrst";
  const struct {
    std::string text;
    double width;
    double size;
    int lines;
  } cases[] = {
      {"", 10, 10, 1},
      {"kurz", 10, 10, 1},
      {"eins\nzwei\ndrei", 80, 8, 3},
      {"eins\n\ndrei", 80, 8, 3},             // an empty line counts
      {word20 + " " + word20, 30, 10, 2},     // the second word goes to the next line
      {word20 + word20 + word20, 21, 10, 3},  // one long word is broken
      {std::string(573, 'x'), 83, 8, 6},
      {"Mehrfach  Leerzeichen", 100, 10, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrappedLineCount(c.text, c.width, c.size), c.lines) << c.text << " in " << c.width;
  }
  // Letters outside ASCII count once each, not per byte.
  EXPECT_EQ(WrappedLineCount(std::string(20, 'x'), 21, 10),
            WrappedLineCount("äöüäöüäöüäöüäöüäöüäö", 21, 10));
  // Smaller type fits more on a line; bold less.
  const std::string text(300, 'x');
  EXPECT_LT(WrappedLineCount(text, 30, 8), WrappedLineCount(text, 30, 10));
  EXPECT_GE(WrappedLineCount(text, 30, 10, true), WrappedLineCount(text, 30, 10));
  // A column too narrow for a single letter still gives whole lines, not a crash.
  EXPECT_EQ(WrappedLineCount("abc", 0, 10), 3);
}

TEST(RowHeightTest, HeightGrowsWithLinesAndSize) {
  EXPECT_GT(RowHeightForLines(1, 10), 10);
  EXPECT_LT(RowHeightForLines(1, 8), RowHeightForLines(1, 10));
  EXPECT_LT(RowHeightForLines(2, 8), RowHeightForLines(3, 8));
  EXPECT_EQ(RowHeightForLines(0, 8), RowHeightForLines(1, 8));
  EXPECT_EQ(FittedRowHeight("a\nb", 10, 8), RowHeightForLines(2, 8));
}

}  // namespace
}  // namespace valmor::sheet
