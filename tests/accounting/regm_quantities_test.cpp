// The dated quantities of a list entry's page.
#include <gtest/gtest.h>

#include "accounting/regm_quantities.h"
#include "foundation/bilingual.h"

namespace valmor::accounting {
namespace {

DatedRow Row(int day, double quantity, int month = 3) { return {{2025, month, day}, quantity}; }

std::vector<int> Days(const DatedQuantities& q) {
  std::vector<int> days;
  for (const DatedRow& row : q.Rows()) days.push_back(row.date.day);
  return days;
}

TEST(DatedQuantitiesTest, EinfuegenAdvancesTheDateOneDayAtATime) {
  Languages().uiLanguage = Language::German;
  // Monday 3 March 2025: five presses fill the working week, the field then
  // stands on Saturday.
  DatedQuantities q;
  CalendarDate date{2025, 3, 3};
  for (int i = 0; i < 5; ++i) {
    q.Append({date, 8});
    date = NextDay(date);
  }
  EXPECT_EQ(date, (CalendarDate{2025, 3, 8}));
  EXPECT_EQ(DatedRowWeekday(date), "Samstag");
  EXPECT_EQ(Days(q), (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_DOUBLE_EQ(q.Total(), 40);
  struct Case {
    CalendarDate from, to;
  };
  const Case cases[] = {{{2025, 1, 31}, {2025, 2, 1}},
                        {{2024, 2, 28}, {2024, 2, 29}},
                        {{2025, 2, 28}, {2025, 3, 1}},
                        {{2025, 12, 31}, {2026, 1, 1}}};
  for (const Case& c : cases) EXPECT_EQ(NextDay(c.from), c.to) << c.from.day;
}

TEST(DatedQuantitiesTest, RowsStayInDateOrderThroughEveryChange) {
  DatedQuantities q;
  q.Load({{DateToEngine({2025, 3, 10}), 1}, {DateToEngine({2025, 3, 2}), 2}});
  EXPECT_EQ(Days(q), (std::vector<int>{2, 10}));
  // The rows grow beyond their first storage: the index is still right.
  EXPECT_EQ(q.Append(Row(5, 3)), 1u);
  EXPECT_EQ(q.Append(Row(30, 1)), 3u);
  EXPECT_TRUE(q.Remove(3));
  EXPECT_EQ(Days(q), (std::vector<int>{2, 5, 10}));
  // Modifying the first row to a later day moves it.
  EXPECT_EQ(q.Modify(0, Row(20, 4)), 2u);
  EXPECT_EQ(Days(q), (std::vector<int>{5, 10, 20}));
  EXPECT_FALSE(q.Modify(3, Row(1, 1)).has_value());
  EXPECT_TRUE(q.Remove(1));
  EXPECT_FALSE(q.Remove(2));
  EXPECT_EQ(Days(q), (std::vector<int>{5, 20}));
  EXPECT_DOUBLE_EQ(q.Total(), 7);
  const auto pairs = q.Pairs();
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_LT(pairs[0].dayNumber, pairs[1].dayNumber);
}

TEST(DatedQuantitiesTest, TheLatestPageThatAddedRowsIsRemembered) {
  Languages().uiLanguage = Language::Italian;
  DatedQuantities q;
  q.Load({});
  q.Append(Row(3, 8));
  q.Append(Row(4, 7.5));
  EXPECT_EQ(q.RememberedLines(),
            (std::vector<std::string>{"03/03/2025;lunedì;8,00;2025/03/03",
                                      "04/03/2025;martedì;7,50;2025/03/04"}));
  // The next entry: the rows come back in date order among its own.
  q.Load({{DateToEngine({2025, 3, 1}), 1}, {DateToEngine({2025, 3, 31}), 1}});
  EXPECT_TRUE(q.InsertRemembered());
  EXPECT_EQ(Days(q), (std::vector<int>{1, 3, 4, 31}));
  // Its first own addition starts the memory afresh.
  q.Append(Row(9, 1));
  EXPECT_EQ(q.Remembered(), (std::vector<DatedRow>{Row(9, 1)}));
  DatedQuantities empty;
  EXPECT_FALSE(empty.InsertRemembered());
  Languages().uiLanguage = Language::German;
}

TEST(DatedQuantitiesTest, TypedQuantities) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"-3,00", -3},  {"", 0},         {"   ", 0},       {"12", 12},        {"1.234,50", 1234.5},
      {",5", 0.5},    {"+2", 2},       {"abc", {}},      {"3,0,0", {}},     {"-", {}},
      {"1,2.3", {}},  {"2-", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadTypedQuantity(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace valmor::accounting
