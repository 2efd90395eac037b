/*
 * Pins the date helpers: German and Italian date forms, parsing typed dates, day and month names,
 * and conversion to and from engine day numbers. A default-constructed CalendarDate is the no-date
 * value in every helper here: it formats and names to an empty string, comes from blank text, and
 * maps to engine number 0, which maps back to it.
 */
#include "foundation/dates.h"

#include <gtest/gtest.h>

namespace valmor {
namespace {

constexpr auto kDe = Language::German;
constexpr auto kIt = Language::Italian;

TEST(Dates, FormatsInTheFormOfEachLanguage) {
  const CalendarDate d{2004, 3, 5};
  EXPECT_EQ(FormatDate(kDe, d), "05.03.2004");
  EXPECT_EQ(FormatDate(kIt, d), "05/03/2004");
  EXPECT_EQ(FormatDate(kDe, CalendarDate{}), "");
}

TEST(Dates, ParsesEitherSeparatorAndReportsNonDates) {
  struct Case {
    const char* text;
    std::optional<CalendarDate> date;
  };
  // Blank text gives the no-date value rather than nullopt, while impossible days, single-digit
  // fields and trailing characters give nullopt. A dash is read as well as a point or slash.
  // Two-digit years are placed against the reference year 2025 passed below, so 04 reads as 2004
  // and 99 as 1999.
  const Case cases[] = {
      {"31.12.2004", CalendarDate{2004, 12, 31}},
      {"31/12/2004", CalendarDate{2004, 12, 31}},
      {"", CalendarDate{}},
      {"   ", CalendarDate{}},
      {"29.02.2004", CalendarDate{2004, 2, 29}},
      {"29.02.2003", std::nullopt},
      {"31.04.2004", std::nullopt},
      {"00.01.2004", std::nullopt},
      {"12.13.2004", std::nullopt},
      {"ab.cd.efgh", std::nullopt},
      {"1.2.2004", std::nullopt},
      {"05-03-2004", CalendarDate{2004, 3, 5}},
      {"05.03.04", CalendarDate{2004, 3, 5}},
      {"05.03.99", CalendarDate{1999, 3, 5}},
      {"05.03.2004x", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDate(c.text, 2025), c.date) << c.text;
}

TEST(Dates, NamesOfDaysAndMonths) {
  EXPECT_EQ(DayName(kDe, {2004, 3, 7}), "Sonntag");
  EXPECT_EQ(DayName(kIt, {2004, 3, 5}), "venerdì");
  EXPECT_EQ(MonthName(kIt, {2004, 1, 15}), "Gennaio");
  EXPECT_EQ(MonthName(kDe, {2004, 1, 15}), "Jänner");
  EXPECT_EQ(MonthName(kDe, CalendarDate{}), "");
  EXPECT_EQ(DayName(kDe, CalendarDate{}), "");
}

TEST(Dates, EngineDayNumbers) {
  EXPECT_EQ(EngineDateText({2004, 3, 5}), "20040305");
  // Only dates that exist convert: the no-date value and 30 February both give 0, and 0 or a
  // negative number converts back to no date.
  EXPECT_EQ(DateToEngine({2004, 3, 5}), 2453070);
  EXPECT_EQ(DateFromEngine(2453070), (CalendarDate{2004, 3, 5}));
  EXPECT_EQ(DateToEngine(CalendarDate{}), 0);
  EXPECT_EQ(DateToEngine({2004, 2, 30}), 0);
  EXPECT_TRUE(DateFromEngine(0).IsNone());
  EXPECT_TRUE(DateFromEngine(-5).IsNone());
  // Round trips at both ends of the year range and around leap days: each date must come back
  // unchanged.
  for (const CalendarDate d : {CalendarDate{1, 1, 1}, CalendarDate{1900, 2, 28},
                               CalendarDate{2000, 2, 29}, CalendarDate{9999, 12, 31}}) {
    EXPECT_EQ(DateFromEngine(DateToEngine(d)), d) << d.year;
  }
}

}  // namespace
}  // namespace valmor
