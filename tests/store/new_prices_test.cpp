/*
 * Tests TNewPrices, a list of numbered codes with optional prices. It reads an older form of bare
 * codes, one per line, and a current form of "number#code;price" lines with a decimal comma.
 * Prices missing from the older form are looked up through SetArchivePrice when an entry is first
 * read, and stored with that entry. A list loaded from a file rewrites the file after every
 * change, while a list filled by Parse, or emptied by Clear, changes only in memory. Malformed
 * input must never make parsing, reading or writing fail.
 */
#include "store/new_prices.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace valmor::store {
namespace {

TEST(NewPrices, OlderFormTakesArchivePricesAndKeepsNumbers) {
  TNewPrices list;
  // The older form carries no numbers, so the entries are expected to take their positions, 1 and
  // 2, as numbers.
  list.Parse("0101\r\n0205\r\n");
  int lookups = 0;
  // The lookups are counted so the test can show that reading the entry a second time does not ask
  // the archive again.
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
  // Only 0205 got a price, so only it gains ";7,50". Both lines now carry the "number#" prefix of
  // the current form.
  EXPECT_EQ(list.ToBytes(), "1#0101\r\n2#0205;7,50\r\n");
  list.Entry(1);
  EXPECT_EQ(lookups, 1) << "the price was stored with the entry";
}

// The list is the only record of the new prices of a session: every change
// reaches the file at once, and a code without price is never stored with a
// price nobody gave it.
TEST(NewPrices, EveryChangeIsWrittenAtOnceAndUnpricedCodesStayUnpriced) {
  testing::TempFolder dir;
  const auto file = dir.Write("neueprz", "0101\r\n0205\r\n");
  TNewPrices list;
  ASSERT_TRUE(list.Load(file));
  EXPECT_EQ(testing::ReadBytes(file), "0101\r\n0205\r\n") << "loading writes nothing";
  list.SetArchivePrice([](std::string_view code) -> std::optional<double> {
    return code == "0205" ? std::optional<double>(7.5) : std::nullopt;
  });
  EXPECT_DOUBLE_EQ(list.Entry(0)->price, 0) << "no archive holds 0101";
  EXPECT_DOUBLE_EQ(list.Entry(1)->price, 7.5);
  // Reading the entries after SetArchivePrice is enough to rewrite the file in the current form,
  // with the looked-up price.
  EXPECT_EQ(testing::ReadBytes(file), "1#0101\r\n2#0205;7,50\r\n");
  list.Add("0300", 2);
  EXPECT_EQ(testing::ReadBytes(file), "1#0101\r\n2#0205;7,50\r\n3#0300;2,00\r\n");
  // Set gives 0205 the number 9 and the price 8. The file stays sorted by number, so 3#0300 now
  // comes before it.
  ASSERT_TRUE(list.Set(9, "0205", 8));
  EXPECT_EQ(testing::ReadBytes(file), "1#0101\r\n3#0300;2,00\r\n9#0205;8,00\r\n");
  ASSERT_TRUE(list.Remove("0101"));
  EXPECT_EQ(testing::ReadBytes(file), "3#0300;2,00\r\n9#0205;8,00\r\n");
  EXPECT_FALSE(list.Recode("0300", "0205")) << "the new code has an entry";
  ASSERT_TRUE(list.Recode("0300", "0301"));
  EXPECT_EQ(testing::ReadBytes(file), "3#0301;2,00\r\n9#0205;8,00\r\n");
  ASSERT_TRUE(list.Recode("0301", "0300"));
  EXPECT_FALSE(list.Changed()) << "nothing is left for closing to write";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
      << "no temporary file is left behind";

  // A list loaded from a missing file creates it at its first change.
  TNewPrices fresh;
  ASSERT_TRUE(fresh.Load(dir.Path() / "neu"));
  fresh.Add("0101", 1);
  EXPECT_EQ(testing::ReadBytes(dir.Path() / "neu"), "1#0101;1,00\r\n");
  // Without a file (Parse, or after Clear) changes stay in memory.
  fresh.Clear();
  fresh.Add("0102", 1);
  EXPECT_EQ(testing::ReadBytes(dir.Path() / "neu"), "1#0101;1,00\r\n");
}

TEST(NewPrices, CurrentFormFindAddSetLabel) {
  TNewPrices list;
  list.Parse("3#0101;12,50\n5#0102;1,00\n");
  EXPECT_EQ(list.Label("0102"), "NP 5");
  EXPECT_EQ(list.Label("0999"), "");
  EXPECT_EQ(list.IndexOf(""), -1);
  list.Add("0103", 2);
  // Add takes one more than the highest number in the list, 5, so the new code gets 6.
  EXPECT_EQ(list.Find("0103")->number, 6);
  EXPECT_DOUBLE_EQ(list.EntryByNumber(3)->price, 12.5);
  EXPECT_FALSE(list.EntryByNumber(4));
  // This renumbers 0103 from 6 to 1, which moves it to index 0.
  ASSERT_TRUE(list.Set(1, "0103", 4));
  EXPECT_EQ(list.Entry(0)->code, "0103") << "sorted by number";
  // Set refuses a code that has no entry.
  EXPECT_FALSE(list.Set(1, "0999", 4));
  EXPECT_TRUE(list.Remove("0101"));
  // Two entries are left after the removal, so index 5 is past the end and yields nothing.
  EXPECT_FALSE(list.Entry(5));
}

TEST(NewPrices, MalformedLinesNeverFail) {
  // Each input breaks the form in a different way: empty fields, extra separators, a number or
  // price too large to hold, blank lines, or a missing separator. The loop passes as long as
  // Parse, Entry and ToBytes return.
  for (const char* bytes : {"#", "x#", "#;", "1#;;;", "99999999999#a;1e999", "\r\n\r\n", "a\n#b"}) {
    TNewPrices list;
    list.Parse(bytes);
    for (int i = 0; i < list.Count(); ++i) list.Entry(i);
    list.ToBytes();
  }
}

}  // namespace
}  // namespace valmor::store
