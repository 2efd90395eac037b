// Cell names: columns by letters, rows from 1, ranges and whole columns.
#include "platform/sheet/cell_address.h"

#include <gtest/gtest.h>

namespace valmor::sheet {
namespace {

// Columns are numbered from 0 and named without a zero digit, so the letters roll over only after
// a full set: 0 to 25 take one letter, the next 676 take two (26 is "AA", 701 is "ZZ"), and 702 is
// the first with three.
TEST(CellAddressTest, NamesColumnsAcrossTheLetterBoundaries) {
  const struct {
    int column;
    const char* name;
  } cases[] = {{0, "A"},   {25, "Z"},   {26, "AA"},   {51, "AZ"},
               {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {kMaxColumns - 1, "XFD"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ColumnName(c.column), c.name);
    // A row is appended because ParseCellName refuses a column without a row, as the bad cases
    // below show.
    auto parsed = ParseCellName(std::string(c.name) + "1");
    ASSERT_TRUE(parsed) << c.name;
    EXPECT_EQ(parsed->column, c.column) << c.name;
  }
}

TEST(CellAddressTest, ReadsAndRefusesCellNames) {
  EXPECT_EQ(CellName(77, 0), "A78");
  // The "$" anchors and lower-case letters are both accepted; row 80 becomes index 79 and "g"
  // becomes column 6.
  auto cell = ParseCellName("$g$80");
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->row, 79);
  EXPECT_EQ(cell->column, 6);
  for (const char* bad :
       {"", "A", "1", "A0", "1A", "A1B", "XFE1", "A1048577", "A99999999999", "A-1", "Ä1"}) {
    EXPECT_FALSE(ParseCellName(bad)) << bad;
  }
  // The last column and the last row are both still inside the sheet.
  EXPECT_TRUE(ParseCellName("XFD1048576"));
}

TEST(CellAddressTest, RangesAndWholeColumns) {
  // A range is given as first row, first column, last row, last column.
  EXPECT_EQ(RangeName({4, 0, 4, 6}), "A5:G5");
  EXPECT_EQ(RangeName({4, 0, 4, 0}), "A5");
  EXPECT_EQ(RangeName(CellRange::Columns(0, 6)), "A:G");
  EXPECT_EQ(ParseRangeName("A:G"), CellRange::Columns(0, 6));
  EXPECT_EQ(ParseRangeName("B2:C3"), (CellRange{1, 1, 2, 2}));
  EXPECT_EQ(ParseRangeName("C3"), (CellRange{2, 2, 2, 2}));
  // Reversed ranges, open ends and an end past the last column are all refused.
  for (const char* bad : {"C3:B2", "A:", ":A", "G:A", "A1:", "A1:XFE2"}) {
    EXPECT_FALSE(ParseRangeName(bad)) << bad;
  }
}

}  // namespace
}  // namespace valmor::sheet
