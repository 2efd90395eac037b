// The colours of a book row's text by the archive that holds its code.
#include "accounting/ui/book_columns.h"

#include <gtest/gtest.h>

#include "accounting/book_list.h"
#include "platform/rows/tree_rows.h"

namespace valmor::accounting {
namespace {

TEST(BookColumns, RowTextTakesTheColoursOfItsArchive) {
  struct Case {
    const char* archive;
    TCellColors colours;
  };
  const Case cases[] = {
      {"0", {Rgb(0, 0, 0), Rgb(255, 255, 255), kNoColor}},  // standard texts
      {"2", {Rgb(0, 128, 0), Rgb(0, 255, 0), kNoColor}},    // special positions
      {"4", {Rgb(0, 0, 255), Rgb(255, 255, 0), kNoColor}},  // project texts
      {"6", {Rgb(0, 0, 0), Rgb(255, 255, 255), kNoColor}},  // code not found
  };
  for (const Case& c : cases) {
    TTreeRows rows;
    TTreeNode* row = rows.Add();
    row->SetHidden(kBookHiddenSourceSlot, c.archive);
    ColourBookRow(*row);
    EXPECT_EQ(row->Colors(kBookColText), c.colours) << c.archive;
    EXPECT_EQ(row->Colors(kBookColCode), TCellColors{}) << c.archive;
  }
}

}  // namespace
}  // namespace valmor::accounting
