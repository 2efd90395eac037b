/*
 * Tests ImportFromVariant, which adds book entries for the positions of variant 1 whose codes lie
 * in a range, with a scripted interaction that supplies yes and no answers and records messages.
 * Each case compares the entries appended after the previous last number with the expected
 * code:quantity list and the lines of the last new entry, then the error paths for a too early
 * date and a range with no positions follow.
 */
#include "accounting/variant_import.h"

#include "book_fixture.h"

namespace valmor::accounting {
namespace {

using Kind = ScriptedInteraction::Kind;

TEST_F(BookTest, EntriesFromAVariantTakeItsPositionsInTheRange) {
  Position("01010101", 4, {"=2", "!A", "=1"}, 1);
  Position("01010102", 5, {"Text"}, 1);
  Position("01010103", 6, {"=[01.01.01.01]*3"}, 1);
  Position("01010201", 7, {"=1"}, 1);
  Entry(1, "01010103", {"=1"}, 9, {2024, 3, 1});
  struct Case {
    VariantImport import;
    std::deque<bool> answers;
    std::vector<std::string> added;  // code:quantity of the new entries
    std::vector<std::string> lines;  // of the last new entry
  };
  auto import = [](std::string from, std::string to) {
    VariantImport i;
    i.variant = 1;
    i.fromCode = std::move(from);
    i.toCode = std::move(to);
    i.date = {2024, 3, 2};
    return i;
  };
  std::vector<Case> cases;
  cases.push_back(
      {import("01.01.01.01", "01.01.01.03"), {}, {"01010101:3.00", "01010103:9.00"}, {"=3*3"}});
  cases.push_back({import("", "01.01.01.02"), {}, {"01010101:3.00"}, {"=2", "!A", "=1"}});
  cases.back().import.keepLabels = true;
  // With confirmEach, No declines the first position asked about and Yes takes 01010201.
  cases.push_back({import("01.01.01.02", ""), {false, true}, {"01010201:1.00"}, {"=1"}});
  cases.back().import.confirmEach = true;
  // Only the lines from the label !A on are taken, so the quantity is 1.
  cases.push_back({import("01.01.01.01", "01.01.01.01"), {}, {"01010101:1.00"}, {"!A", "=1"}});
  cases.back().import.labels = "!A";
  cases.back().import.keepLabels = true;
  cases.push_back({import("01.01.01.01", "01.01.01.01"), {}, {"01010101:0.00"}, {}});
  cases.back().import.noQuantities = true;
  for (const Case& c : cases) {
    const int before = books_.LastEntry(1, 0)->number;
    ScriptedInteraction ui(c.answers);
    BookContext context = Context(ui);
    const int made = ImportFromVariant(context, c.import);
    const std::vector<std::string> book = Book();
    EXPECT_EQ(std::vector<std::string>(book.begin() + before, book.end()), c.added)
        << c.import.fromCode << "-" << c.import.toCode;
    EXPECT_EQ(made, static_cast<int>(c.added.size()));
    EXPECT_EQ(Read(books_.LastEntry(1, 0)->number).lines, c.lines) << c.import.fromCode;
    EXPECT_EQ(ui.Texts(Kind::Information), std::vector<std::string>{"Import beendet."});
    EXPECT_EQ(ui.UnscriptedQuestions(), 0);
  }
  // Entry 3 takes the price 9 that the book already gives 01010103, not the position's 6; entry 2
  // takes its position's price 4.
  EXPECT_DOUBLE_EQ(Read(3).price, 9) << "the price the books already give the code";
  EXPECT_DOUBLE_EQ(Read(2).price, 4);

  ScriptedInteraction ui;
  BookContext context = Context(ui);
  VariantImport early = import("", "");
  early.date = {2024, 2, 1};
  EXPECT_EQ(ImportFromVariant(context, early), 0);
  EXPECT_EQ(ui.Texts(Kind::Error),
            std::vector<std::string>{"Datum muß nach dem 02/03/2024 liegen"});
  EXPECT_EQ(ImportFromVariant(context, import("02", "03")), 0);
  EXPECT_EQ(ui.Texts(Kind::Error).back(), "Keine entsprechende Position gefunden.");
}

}  // namespace
}  // namespace valmor::accounting
