// The colours of a row's text by the archive that holds its code.
#include "estimate/text_colours.h"

#include <gtest/gtest.h>

namespace valmor::estimate {
namespace {

TEST(TextColours, RowTextTakesTheColoursOfItsArchive) {
  struct Case {
    int archive;
    TCellColors colours;
  };
  const Case cases[] = {
      {0, {Rgb(0, 0, 0), Rgb(255, 255, 255), kNoColor}},  // standard texts
      {2, {Rgb(0, 128, 0), Rgb(0, 255, 0), kNoColor}},    // special positions
      {4, {Rgb(0, 0, 255), Rgb(255, 255, 0), kNoColor}},  // project texts
      {6, {Rgb(0, 0, 0), Rgb(255, 255, 255), kNoColor}},  // code not found
  };
  for (const Case& c : cases) EXPECT_EQ(ArchiveTextColours(c.archive), c.colours) << c.archive;
}

}  // namespace
}  // namespace valmor::estimate
