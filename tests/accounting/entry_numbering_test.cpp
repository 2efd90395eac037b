/*
 * Checks that "[n]" references in formula and "?" lines follow their entries when entry numbers
 * move. The cases are a single line renumbered, an entry inserted, entries deleted, a change
 * refused because a rewritten line would be too long, and the last usable entry number.
 * NumberingTest seeds book 1 through the fixture, and Book() lists its entries as "code:quantity"
 * so quantities can be compared before and after.
 */
#include "accounting/entry_numbering.h"

#include "accounting/entry_references.h"
#include "accounting/entry_saving.h"
#include "book_fixture.h"

namespace valmor::accounting {
namespace {

using Kind = ScriptedInteraction::Kind;

// moved maps an old entry number to its new one; frozen gives the value that replaces a reference
// to an entry that is going away.
TEST(EntryReferences, LinesFollowTheirEntries) {
  EntryRenumbering up;
  up.moved = [](int n) { return n >= 8 ? n + 1 : n; };
  EntryRenumbering gone;
  gone.moved = [](int n) { return n > 5 ? n - 1 : n; };
  gone.frozen = {{5, 2.5}, {4, -3}};
  struct Case {
    const EntryRenumbering* renumbering;
    std::string line;
    std::optional<std::string> result;
  };
  const std::string longLine = "=" + std::string(61, '1') + "+[9]";
  // In these cases spaces inside brackets are dropped, an unclosed "[8" is closed, and "[A]" is
  // left alone. A frozen negative value is written in parentheses with a decimal comma. The long
  // line has 66 characters and would become 67 once "[9]" turns into "[10]", so no result is
  // given.
  const Case cases[] = {
      {&up, "=[7]+[8]*[ 10 ]", "=[7]+[9]*[11]"},
      {&up, "?[9]", "?[10]"},
      {&up, "Text [9]", "Text [9]"},  // only formula lines refer
      {&up, "=[A]+[8", "=[A]+[9]"},
      {&up, longLine, std::nullopt},  // one character too many
      {&gone, "=[5]*2-[4]+[6]", "=2,5*2-(-3)+[5]"},
      {&gone, "=[3]", "=[3]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RenumberReferencesInLine(c.line, *c.renumbering), c.result) << c.line;
  }
  // Only numeric references count, each once, in ascending order.
  EXPECT_EQ(ReferencedEntries("=[1]+[ 3 ]*[X]+[1]"), (std::set<int>{1, 3}));
  EXPECT_EQ(ReferenceValueText(1234.5), "1234,5");
  EXPECT_EQ(ReferenceValueText(0), "0");
}

class NumberingTest : public BookTest {
 protected:
  // Ten entries; entry 10 refers to 8 and 9, entry 3 to 1.
  void TenEntries() {
    // Entry 3 is 1·100 = 100 and entry 10 is 8 + 9·10 = 98. The code ends in n % 10, so entry 10's
    // code ends in 0.
    for (int n = 1; n <= 10; ++n) {
      std::vector<std::string> lines{"=" + std::to_string(n)};
      if (n == 3) lines = {"=[1]*100"};
      if (n == 10) lines = {"=[8]+[9]*10", "?[10]"};
      Entry(n, "0101010" + std::to_string(n % 10), lines);
    }
  }
};

// "Position einfügen" on entry 8 of ten: the new entry is 8, the former 8,
// 9, 10 become 9, 10, 11, and every reference follows, the new entry's own
// (typed while the former numbers were shown) included.
TEST_F(NumberingTest, InsertingMovesTheLaterEntriesAndTheirReferences) {
  TenEntries();
  const std::vector<std::string> before = Book();
  ScriptedInteraction ui;
  BookContext context = Context(ui);
  EntryDraft draft;
  draft.number = 8;
  draft.inserting = true;
  draft.code = "01.01.02.01";
  draft.date = {2024, 3, 1};
  draft.lines = {"=[8]+[3]"};  // the former entry 8 and entry 3
  const EntrySaveResult saved = SaveEntry(context, draft);
  ASSERT_TRUE(saved.saved);
  std::vector<std::string> expected = before;
  // The new entry is 8 + 100 = 108, and the dotted code is stored without dots. It sits at
  // position 8 and shifts the rest.
  expected.insert(expected.begin() + 7, "01010201:108.00");
  EXPECT_EQ(Book(), expected) << "no quantity changed";
  EXPECT_EQ(Read(8).lines, std::vector<std::string>{"=[9]+[3]"});
  // Former entry 10 is now 11, and both its references and its self-reference move up by one.
  EXPECT_EQ(Read(11).lines, (std::vector<std::string>{"=[9]+[10]*10", "?[11]"}));
  // References to entries before 8 stay as they are.
  EXPECT_EQ(Read(3).lines, std::vector<std::string>{"=[1]*100"});
  EXPECT_TRUE(ui.Texts(Kind::Error).empty());
}

TEST_F(NumberingTest, DeletingRenumbersTheBookAndItsReferences) {
  for (int n = 1; n <= 7; ++n) Entry(n, "0101010" + std::to_string(n), {"=" + std::to_string(n)});
  Entry(8, "01010108", {"=[7]+[6]", "=[9]"});  // [9] names no entry
  ScriptedInteraction ui({true});
  BookContext context = Context(ui);
  // Removing entries 2 and 5 moves 6→4, 7→5 and 8→6. The dangling [9] also drops by two, to [7].
  // Entry 8's quantity 7 + 6 = 13 is kept.
  ASSERT_TRUE(DeleteEntries(context, {2, 5}));
  EXPECT_EQ(Book(), (std::vector<std::string>{"01010101:1.00", "01010103:3.00", "01010104:4.00",
                                              "01010106:6.00", "01010107:7.00", "01010108:13.00"}));
  EXPECT_EQ(Read(6).lines, (std::vector<std::string>{"=[5]+[4]", "=[7]"}));
  EXPECT_EQ(ui.Texts(Kind::Question),
            std::vector<std::string>{"Wollen Sie die gewählten Messungen wirklich löschen"});
}

// Deleting an entry another one refers to asks first; the default answer
// (and No) keeps everything, Yes puts the value in place of the reference.
TEST_F(NumberingTest, DeletingAReferencedEntryAsksAndKeepsTheQuantity) {
  Entry(1, "01010101", {"=2,5"});
  Entry(2, "01010102", {"=4"});
  Entry(3, "01010103", {"=[1]*[2]", "Text"});
  const std::vector<std::string> before = Book();
  for (const bool yes : {false, true}) {
    // The first answer confirms the deletion, and the second answers the question about entries
    // that refer to it.
    ScriptedInteraction ui({true, yes});
    BookContext context = Context(ui);
    EXPECT_EQ(DeleteEntries(context, {1}), yes);
    ASSERT_EQ(ui.Texts(Kind::Question).size(), 2u);
    EXPECT_EQ(ui.Texts(Kind::Question)[1],
              "Die Messungen 1 werden in den Berechnungen der Messungen 3 verwendet. Die Bezüge "
              "werden durch ihren heutigen Wert ersetzt. Trotzdem löschen?");
    EXPECT_TRUE(ui.QuestionsDefaultingToYes().empty()) << "Enter keeps the entries";
    if (!yes) {
      EXPECT_EQ(Book(), before);
    }
  }
  // After Yes, former entry 3 keeps its 2.5·4 = 10: [1] becomes its value 2,5 and [2] moves to
  // [1].
  EXPECT_EQ(Book(), (std::vector<std::string>{"01010102:4.00", "01010103:10.00"}));
  EXPECT_EQ(Read(2).lines, (std::vector<std::string>{"=2,5*[1]", "Text"}));
}

TEST_F(NumberingTest, NothingChangesWhenAReferenceWouldNotFit) {
  for (int n = 1; n <= 9; ++n) Entry(n, "01010101", {"=1"});
  // This 66-character line refers to [9]. Inserting at 9 would turn it into "[10]" and push it
  // past the limit, so the whole insertion is refused.
  Entry(10, "01010101", {"=" + std::string(61, '1') + "+[9]"});
  const std::vector<std::string> before = Book();
  ScriptedInteraction ui;
  BookContext context = Context(ui);
  store::TMsbu entry;
  entry.number = 9;
  entry.code = "01010102";
  entry.lines = {"=1"};
  EXPECT_FALSE(InsertEntry(context, entry));
  EXPECT_EQ(ui.Texts(Kind::Error).size(), 1u);
  EXPECT_EQ(Book(), before);
}

// 9999 is the end marker: the last entry a book can take is 9998.
TEST_F(NumberingTest, EntryNumbersStopAt9998) {
  Entry(9997, "01010101", {"=1"});
  {
    ScriptedInteraction ui;
    BookContext context = Context(ui);
    // After entry 9997, the next number is 9998.
    EXPECT_EQ(NextEntryNumber(context), 9998);
  }
  Entry(9998, "01010101", {"=1"});
  const std::string message =
      "Das Maßbuch ist voll: nach der Messung 9998 kann keine weitere angelegt werden.";
  ScriptedInteraction ui;
  BookContext context = Context(ui);
  EXPECT_EQ(NextEntryNumber(context), std::nullopt);
  store::TMsbu entry;
  entry.number = 5;
  entry.code = "01010102";
  // Inserting at 5 would push entry 9998 to 9999, so it is refused like a save under number 9999.
  // Each of the three calls reports the same full-book error once.
  EXPECT_FALSE(InsertEntry(context, entry));
  EntryDraft draft;
  draft.number = 9999;
  draft.code = "01.01.01.01";
  draft.lines = {"=1"};
  EXPECT_FALSE(SaveEntry(context, draft).saved);
  EXPECT_EQ(ui.Texts(Kind::Error), std::vector<std::string>(3, message));
  EXPECT_EQ(books_.LastEntry(1, 0)->number, 9998);
}

}  // namespace
}  // namespace valmor::accounting
