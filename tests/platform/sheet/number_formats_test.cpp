// Which number formats show dates, and the day count of dates.
#include "platform/sheet/number_formats.h"

#include <gtest/gtest.h>

namespace valmor::sheet {
namespace {

// Letters count as date parts only outside quotes, escapes and bracketed sections. So
// "[$-407]dd/mm/yyyy" is a date, while the quoted "days" and the escaped "\d" are not.
TEST(NumberFormatsTest, TellsDateFormatsFromOthers) {
  const struct {
    const char* code;
    bool date;
  } cases[] = {
      {"dd.mm.yyyy", true},
      {"d-mmm-yy", true},
      {"h:mm", true},
      {"[h]:mm:ss", true},
      {"[$-407]dd/mm/yyyy", true},
      {"mm-dd-yy", true},
      {"", false},
      {"General", false},
      {"0", false},
      {"#,##0.00", false},
      {"#,##0.00 €", false},
      {"0.00E+00", false},
      {"[Red]#,##0.00", false},
      {"\"days\" 0", false},
      {"0\\d", false},
      {"@", false},
      {"[$€-407] #,##0.00", false},
      {"0.00_)", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDateFormat(c.code), c.date) << c.code;
}

// Serials treat 1900 as a leap year, so 1 March 1900 is 61, not 60, and later dates keep that
// shift.
TEST(NumberFormatsTest, DayCountsOfDates) {
  const struct {
    int y, m, d;
    double serial;
  } cases[] = {{1900, 3, 1, 61},
               {1904, 1, 1, 1462},
               {2000, 2, 29, 36585},
               {2026, 12, 14, 46370},
               {9999, 12, 31, 2958465}};
  for (const auto& c : cases) {
    EXPECT_EQ(SerialOfDate(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
    // The fraction 0.75 is part of the day, and only the whole part gives the date.
    auto back = DateOfSerial(c.serial + 0.75);  // the time of day does not change the day
    ASSERT_TRUE(back);
    EXPECT_EQ(back->year, c.y);
    EXPECT_EQ(back->month, c.m);
    EXPECT_EQ(back->day, c.d);
  }
  EXPECT_FALSE(DateOfSerial(60));  // the day that never was (29 February 1900)
  // One day past 31 December 9999 is out of range.
  EXPECT_FALSE(DateOfSerial(2958466));
  EXPECT_FALSE(DateOfSerial(std::numeric_limits<double>::quiet_NaN()));
}

// Both id 0 and an unknown id give an empty code, so an empty result does not tell them apart.
TEST(NumberFormatsTest, BuiltInCodes) {
  EXPECT_EQ(BuiltInNumberFormat(0), "");
  EXPECT_EQ(BuiltInNumberFormat(1), "0");
  EXPECT_EQ(BuiltInNumberFormat(4), "#,##0.00");
  EXPECT_EQ(BuiltInNumberFormat(49), "@");
  EXPECT_TRUE(IsDateFormat(BuiltInNumberFormat(14)));
  EXPECT_EQ(BuiltInNumberFormat(999), "");
}

}  // namespace
}  // namespace valmor::sheet
