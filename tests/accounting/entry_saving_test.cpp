/*
 * Tests the saving side of the entry editor. EntryPrice looks for a code's price in earlier books,
 * the estimate's positions and the archives, and asks a question only for the archive.
 * CheckEntryCode checks the code field, SaveEntry turns the lines into a stored quantity, and the
 * date bounds keep an entry between its neighbours. Each case gets its own ScriptedInteraction,
 * whose scripted yes/no answers reply to the questions, so its recorded questions, status text,
 * beeps and errors can be checked one case at a time.
 */
#include "accounting/entry_saving.h"

#include "accounting/entry_price.h"
#include "book_fixture.h"

namespace valmor::accounting {
namespace {

using Kind = ScriptedInteraction::Kind;

// Where the price of a new entry comes from, and that a lookup that found
// nothing or that the user declined gives no price at all.
TEST_F(BookTest, EntryPriceTakesEarlierBooksThenTheEstimateThenTheArchive) {
  Text("01010101", 30);
  Text("01010102", 40);
  Text("01010103", 50);
  Position("01010101", 20);
  Entry(1, "01010101", {"=1"}, 12.5);
  // The first case looks up from book 3, so the book must exist; it expects entry 1's 12,5 rather
  // than the position's 20.
  ASSERT_TRUE(books_.LastEntry(3, 0).has_value());
  struct Case {
    const char* code;
    int book;
    std::deque<bool> answers;
    std::optional<double> price;
    int questions;
  };
  const Case cases[] = {
      {"01010101", 3, {}, 12.5, 0},     // book 1 wins over the variant's 20
      {"01010101", 1, {}, 12.5, 0},     // the book itself
      {"01010102", 1, {true}, 40, 1},   // only in the archive: asked, agreed
      {"01010103", 1, {false}, {}, 1},  // declined: no price, not -1
      {"01010199", 1, {true}, {}, 1},   // nowhere
  };
  for (const Case& c : cases) {
    ScriptedInteraction ui(c.answers);
    BookContext context = Context(ui, c.book);
    EXPECT_EQ(EntryPrice(context, c.code), c.price) << c.code << " book " << c.book;
    // Each case expects exactly its listed number of questions.
    EXPECT_EQ(static_cast<int>(ui.Texts(Kind::Question).size()), c.questions) << c.code;
    // No question was asked beyond the scripted answers.
    EXPECT_EQ(ui.UnscriptedQuestions(), 0);
  }
  // A position of the estimate needs no question.
  ScriptedInteraction ui;
  BookContext context = Context(ui, 2);
  // This position is added only after the loop, so the declined case above still found nothing in
  // the estimate for this code.
  Position("01010103", 7);
  EXPECT_EQ(EntryPrice(context, "01010103"), 7);
  EXPECT_TRUE(ui.Texts(Kind::Question).empty());
}

TEST_F(BookTest, ANewPriceIsTakenFromItsArchiveWithoutAsking) {
  Text("01010104", 9);
  // The code is both a text and in the new-price archive; that price is taken with no question,
  // unlike the archive case above.
  books_.NewPrices().Add("01010104", 9);
  ScriptedInteraction ui;
  BookContext context = Context(ui);
  EXPECT_EQ(EntryPrice(context, "01010104"), 9);
  EXPECT_TRUE(ui.Texts(Kind::Question).empty());
}

TEST_F(BookTest, LeavingTheCodeFieldChecksTheCodeAndItsPrice) {
  Text("01010102", 40);
  struct Case {
    const char* typed;
    std::deque<bool> answers;
    bool ok;
    const char* status;
  };
  const Case cases[] = {
      {"01.01.01.02", {true}, true, ""},
      {"01.01.01.02", {false}, false, "Kode ist nicht vorhanden im Projekt oder einer Preisliste."},
      {"01.01.01.09", {true}, false, "Kode ist nicht vorhanden im Projekt oder einer Preisliste."},
      {"1A.xx", {}, false, "Kode ist nicht korrekt"},
  };
  for (const Case& c : cases) {
    ScriptedInteraction ui(c.answers);
    BookContext context = Context(ui);
    // A dotted code that is accepted comes back without dots, with the archive price 40 agreed to
    // by the scripted yes.
    const CodeCheck check = CheckEntryCode(context, c.typed);
    EXPECT_EQ(check.ok, c.ok) << c.typed;
    EXPECT_EQ(ui.StatusText(), c.status) << c.typed;
    if (c.ok) {
      EXPECT_EQ(check.storageCode, "01010102");
      EXPECT_DOUBLE_EQ(check.price, 40);
    } else {
      // Every refused code also beeps.
      EXPECT_FALSE(ui.Texts(Kind::Beep).empty());
    }
  }
}

TEST_F(BookTest, SavingEvaluatesTheLinesIntoTheQuantity) {
  Entry(1, "01010101", {"=4"});
  struct Case {
    std::vector<std::string> lines;
    bool saved;
    double quantity;
    int failingLine;
  };
  const Case cases[] = {
      {{"=2*3", "?10", "Erdgeschoss", "=1,5"}, true, 7.5, -1},
      {{"=[1]*2", ""}, true, 8, -1},  // a reference to entry 1
      {{"=1", "=2*"}, false, 0, 1},   // an invalid formula
      {{"=[2]"}, false, 0, 0},        // the entry refers to itself
  };
  for (const Case& c : cases) {
    ScriptedInteraction ui;
    BookContext context = Context(ui);
    EntryDraft draft;
    draft.number = 2;
    draft.code = "01.01.01.02";
    draft.date = {2024, 3, 2};
    draft.price = 3;
    draft.lines = c.lines;
    // Lets SaveEntry find entry 2 or append it, so every case writes the same entry.
    draft.recordNumber = store::kFindOrAppend;
    const EntrySaveResult result = SaveEntry(context, draft);
    EXPECT_EQ(result.saved, c.saved) << c.lines.front();
    EXPECT_EQ(result.failingLine, c.failingLine) << c.lines.front();
    if (c.saved) {
      const store::TMsbu e = Read(2);
      EXPECT_DOUBLE_EQ(e.quantity, c.quantity);
      EXPECT_EQ(e.code, "01010102");
      EXPECT_DOUBLE_EQ(e.price, 3);
      EXPECT_EQ(e.date, (CalendarDate{2024, 3, 2}));
    } else {
      EXPECT_EQ(ui.Texts(Kind::Error), std::vector<std::string>{"Fehler in Formel"});
    }
  }
  // The loop only ever wrote entry 2, so it is still the book's last entry.
  EXPECT_EQ(books_.LastEntry(1, 0)->number, 2);
  // Case 2 saved 8; the two refused saves after it left that quantity alone.
  EXPECT_DOUBLE_EQ(Read(2).quantity, 8) << "a refused save leaves the entry as it was";
}

TEST_F(BookTest, SavingRefusesAnEmptyOrInvalidCode) {
  // A blank code and a malformed one give different status texts.
  for (const auto& [code, status] : std::vector<std::pair<std::string, std::string>>{
           {"  ", "Kode muss eingegeben werden"}, {"xx", "Kode ist nicht korrekt"}}) {
    ScriptedInteraction ui;
    BookContext context = Context(ui);
    EntryDraft draft;
    draft.number = 1;
    draft.code = code;
    draft.lines = {"=1"};
    EXPECT_FALSE(SaveEntry(context, draft).saved);
    EXPECT_EQ(ui.StatusText(), status);
  }
  // No refused save wrote an entry, so the book's last number is still 0.
  EXPECT_EQ(books_.LastEntry(1, 0)->number, 0);
}

// The bounds of a date: a new entry between the newest entry and today, an
// inserted one between its two neighbours, not the newest date.
TEST_F(BookTest, DatesAreCheckedAgainstTheirNeighbours) {
  Entry(1, "01010101", {"=1"}, 10, {2024, 1, 10});
  Entry(2, "01010101", {"=1"}, 10, {2024, 2, 10});
  Entry(3, "01010101", {"=1"}, 10, {2024, 3, 10});
  const CalendarDate today{2024, 5, 1};
  ScriptedInteraction ui;
  BookContext context = Context(ui);
  struct Case {
    DateBounds bounds;
    CalendarDate date;
    bool inside;
  };
  // Appending lies between the newest date (2024-03-10) and today. Inserting before entry 2 lies
  // between 01-10 and 02-10. Inserting before entry 1 has no lower bound. Editing entry 2 lies
  // between its neighbours 01-10 and 03-10, and editing the newest entry can go up to today.
  const Case cases[] = {
      {AppendedEntryBounds(context, today), {2024, 4, 1}, true},
      {AppendedEntryBounds(context, today), {2024, 3, 1}, false},
      {AppendedEntryBounds(context, today), {2024, 5, 2}, false},
      {InsertedEntryBounds(context, 2, today), {2024, 1, 20}, true},  // before the newest date
      {InsertedEntryBounds(context, 2, today), {2024, 2, 11}, false},
      {InsertedEntryBounds(context, 1, today), {2023, 1, 1}, true},  // no older neighbour
      {ExistingEntryBounds(context, 2, today), {2024, 3, 10}, true},
      {ExistingEntryBounds(context, 2, today), {2024, 3, 11}, false},
      {ExistingEntryBounds(context, 3, today), {2024, 5, 1}, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A refused date leaves its status text set, so it is cleared before each case.
    ui.SetStatusText("");
    EXPECT_EQ(CheckEntryDate(context, cases[i].date, cases[i].bounds), cases[i].inside) << i;
    EXPECT_EQ(ui.StatusText(), cases[i].inside ? "" : "Datum außer der Reihe") << i;
  }
  ScriptedInteraction empty;
  BookContext second = Context(empty, 2);
  ASSERT_TRUE(books_.LastEntry(2, 0).has_value());
  // Book 2 has none of the entries written above, so appending has no lower bound and ends at
  // today.
  EXPECT_TRUE(AppendedEntryBounds(second, today).lower.IsNone());
  EXPECT_EQ(AppendedEntryBounds(second, today).upper, today);
}

}  // namespace
}  // namespace valmor::accounting
