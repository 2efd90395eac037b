#include "store/new_prices.h"

#include <gtest/gtest.h>

namespace valmor::store {
namespace {

TEST(NewPrices, OlderFormTakesArchivePricesAndKeepsNumbers) {
  TNewPrices list;
  list.Parse("0101\r\n0205\r\n");
  int lookups = 0;
  list.SetArchivePrice([&](std::string_view code) -> std::optional<double> {
    ++lookups;
    return code == "0205" ? std::optional<double>(7.5) : std::nullopt;
  });
  ASSERT_EQ(list.Count(), 2);
  auto second = list.Entry(1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->number, 2);
  EXPECT_EQ(second->code, "0205");
  EXPECT_DOUBLE_EQ(second->price, 7.5);
  EXPECT_TRUE(list.Changed());
  EXPECT_EQ(list.ToBytes(), "1#0101\r\n2#0205;7,50\r\n");
  list.Entry(1);
  EXPECT_EQ(lookups, 1) << "the price was stored with the entry";
}

TEST(NewPrices, CurrentFormFindAddSetLabel) {
  TNewPrices list;
  list.Parse("3#0101;12,50\n5#0102;1,00\n");
  EXPECT_EQ(list.Label("0102"), "NP 5");
  EXPECT_EQ(list.Label("0999"), "");
  EXPECT_EQ(list.IndexOf(""), -1);
  list.Add("0103", 2);
  EXPECT_EQ(list.Find("0103")->number, 6);
  EXPECT_DOUBLE_EQ(list.EntryByNumber(3)->price, 12.5);
  EXPECT_FALSE(list.EntryByNumber(4));
  ASSERT_TRUE(list.Set(1, "0103", 4));
  EXPECT_EQ(list.Entry(0)->code, "0103") << "sorted by number";
  EXPECT_FALSE(list.Set(1, "0999", 4));
  EXPECT_TRUE(list.Remove("0101"));
  EXPECT_FALSE(list.Entry(5));
}

TEST(NewPrices, MalformedLinesNeverFail) {
  for (const char* bytes : {"#", "x#", "#;", "1#;;;", "99999999999#a;1e999", "\r\n\r\n", "a\n#b"}) {
    TNewPrices list;
    list.Parse(bytes);
    for (int i = 0; i < list.Count(); ++i) list.Entry(i);
    list.ToBytes();
  }
}

}  // namespace
}  // namespace valmor::store
