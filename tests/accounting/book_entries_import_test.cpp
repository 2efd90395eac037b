// Entries of another book appended to the book at work: numbers, date,
// prices, references turned into values, the checks of the fields, the
// questions answered from a script, and an interrupted or failing run
// leaving every file of the books byte for byte as before.
#include "accounting/book_entries_import.h"

#include <deque>

#include "book_fixture.h"
#include "store/backup_files.h"
#include "store/folder_snapshot.h"

namespace valmor::accounting {
namespace {

using estimate::ImportAnswer;
using estimate::ImportOutcome;

// The last message, question or status text shown.
std::string LastShown(const ScriptedInteraction& ui) {
  // Walks the log from the newest end and skips beeps, progress entries and empty texts; with no
  // match it returns an empty string.
  for (auto it = ui.Log().rbegin(); it != ui.Log().rend(); ++it) {
    if (!it->text.empty() && it->kind != ScriptedInteraction::Kind::Beep &&
        it->kind != ScriptedInteraction::Kind::Progress) {
      return it->text;
    }
  }
  return "";
}

class ScriptedQuestions : public estimate::ImportQuestions {
 public:
  // Answers are handed out in order, and once they run out every question is answered kYes.
  explicit ScriptedQuestions(std::deque<ImportAnswer> answers = {}) : answers_(std::move(answers)) {}
  ImportAnswer Ask(const std::string& question) override {
    asked.push_back(question);
    if (answers_.empty()) return ImportAnswer::kYes;
    const ImportAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  // Notices never stop the run.
  ImportAnswer Notice(const std::string&) override { return ImportAnswer::kContinue; }
  std::vector<std::string> asked;

 private:
  std::deque<ImportAnswer> answers_;
};

class BookEntriesImportTest : public BookTest {
 protected:
  void SetUp() override {
    BookTest::SetUp();
    // Book 1: five entries, entry 4 refers to entry 3.
    Entry(1, "01010101", {"=1"}, 10, {2024, 1, 10});
    Entry(2, "01010102", {"=2"}, 10, {2024, 1, 10});
    Entry(3, "01010103", {"=3"}, 20, {2024, 1, 10});
    Entry(4, "01010104", {"=[3]*2"}, 30, {2024, 1, 10});
    Entry(5, "01010105", {"=5"}, 40, {2024, 1, 10});
    // Book 2: seven entries, entry 2 measures 01.01.01.04 at 33.
    for (int n = 1; n <= 7; ++n) {
      // Book 2 ends at number 7 and prices 01010104 at 33, the price that copied entry 4 must
      // take.
      Entry(n, n == 2 ? "01010104" : "01010199", {"=1"}, n == 2 ? 33 : 1, {2024, 2, 1}, 2);
    }
  }
  std::map<std::string, std::string> Files() {
    // The book store is closed for the snapshot and then reopened in slot 0, so the test can
    // continue with it.
    books_.Close(0);
    auto files = testing::SnapshotFolder(project_);
    EXPECT_TRUE(books_.Open(project_, true, 0));
    return files;
  }
  BookImportResult Run(const BookEntriesImport& import, ScriptedQuestions& questions,
                       int target = 2) {
    // The import writes into book `target`; the book it reads from is the import's sourceBook.
    BookContext context = Context(ui_, target);
    return ImportBookEntries(context, import, questions);
  }
  BookImportResult Run(const BookEntriesImport& import, int target = 2) {
    ScriptedQuestions questions;
    return Run(import, questions, target);
  }
  // A range of book 1, dated after book 2's last entry so the date check passes.
  static BookEntriesImport Range(int from, int to) {
    BookEntriesImport import;
    import.sourceBook = 1;
    import.from = from;
    import.to = to;
    import.date = CalendarDate{2024, 3, 5};
    return import;
  }
};

TEST_F(BookEntriesImportTest, EntriesFollowTheLastWithTheirValuesAndTheBooksPrices) {
  // Entries 3, 4 and 5 of book 1 become entries 8, 9 and 10 of book 2, after its last entry 7.
  const auto result = Run(Range(3, 5));
  EXPECT_EQ(result.outcome, ImportOutcome::kCompleted);
  EXPECT_EQ(result.copied, 3);
  EXPECT_EQ(books_.LastEntry(2, 0)->number, 10);
  const store::TMsbu eight = Read(8, 2);
  const store::TMsbu nine = Read(9, 2);
  EXPECT_EQ(eight.code, "01010103");
  EXPECT_EQ(eight.date, (CalendarDate{2024, 3, 5}));
  EXPECT_DOUBLE_EQ(eight.price, 20);
  // "[3]" named entry 3 of book 1; in book 2 it would name another entry.
  EXPECT_EQ(nine.lines, std::vector<std::string>{"=3*2"});
  // The reference resolved to entry 3's quantity 3, and 3 times 2 gives 6.
  EXPECT_DOUBLE_EQ(nine.quantity, 6);
  EXPECT_DOUBLE_EQ(nine.price, 33);  // book 2's price of the code
  EXPECT_EQ(Read(10, 2).code, "01010105");
  EXPECT_EQ(LastShown(ui_), "Import beendet.");
}

TEST_F(BookEntriesImportTest, InvalidFieldsWriteNothing) {
  const auto before = Files();
  struct Case {
    const char* name;
    BookEntriesImport import;
    int target;
    std::string message;
  };
  BookEntriesImport early = Range(1, 2);
  // Dated before book 2's last entry, so the date check must reject it.
  early.date = CalendarDate{2024, 1, 31};
  BookEntriesImport same = Range(1, 2);
  // Book 1 has five entries, so a range ending at 6 is out of range; target 1 is the source book
  // itself.
  const Case cases[] = {
      {"to below from", Range(5, 3), 2, "Erste Nr. > als letzte"},
      {"beyond the last", Range(3, 6), 2, "Nr. muss zwischen 1 und 5 liegen"},
      {"before the last date", early, 2, "Datum muss nach dem 01.02.2024 liegen"},
      {"own book", same, 1, "Das Maßbuch kann nicht aus sich selbst importiert werden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.import, c.target).outcome, ImportOutcome::kInvalid);
    EXPECT_EQ(LastShown(ui_), c.message);
    // Every case is compared with the same snapshot, so no earlier rejected case may have written
    // anything.
    EXPECT_TRUE(Files() == before);
  }
}

TEST_F(BookEntriesImportTest, AnswersDecideAndInterruptingRestoresTheBooks) {
  BookEntriesImport import = Range(1, 3);
  import.confirmEach = true;
  // With confirmEach, each of the three entries is asked about once. kNo skips entry 2, so entries
  // 1 and 3 become numbers 8 and 9.
  ScriptedQuestions questions({ImportAnswer::kYes, ImportAnswer::kNo, ImportAnswer::kYes});
  const auto result = Run(import, questions);
  EXPECT_EQ(questions.asked, std::vector<std::string>(3, "Messung einfügen?"));
  EXPECT_EQ(result.copied, 2);
  EXPECT_EQ(result.skipped, 1);
  EXPECT_EQ(Read(9, 2).code, "01010103");

  // The snapshot is taken after the first run, so the interrupted second run must leave book 2 at
  // nine entries.
  const auto before = Files();
  ScriptedQuestions interrupting({ImportAnswer::kYes, ImportAnswer::kInterrupt});
  EXPECT_EQ(Run(import, interrupting).outcome, ImportOutcome::kInterrupted);
  EXPECT_EQ(books_.LastEntry(2, 0)->number, 9);
  EXPECT_TRUE(Files() == before);
}

TEST_F(BookEntriesImportTest, AFailureAtAnyStepLeavesTheBooksAsBefore) {
  const auto before = Files();
  // Each pass arms the failure one step later. The first step beyond those the run reached means
  // the run completed, which ends the loop.
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failure at step " + std::to_string(step));
    store::FailureInjection::Arm(step);
    const auto result = Run(Range(2, 5));
    const int seen = store::FailureInjection::StepsSeen();
    // Disarming before the checks keeps Files() and later runs from being failed.
    store::FailureInjection::Disarm();
    if (step > seen) {
      EXPECT_EQ(result.copied, 4);
      EXPECT_GE(seen, 6);  // the backup, four writes and the sync
      break;
    }
    EXPECT_EQ(result.outcome, ImportOutcome::kFailed);
    EXPECT_TRUE(Files() == before);
  }
}

TEST_F(BookEntriesImportTest, EntriesOfAnotherProjectKeepTheirValuesAndTakeThisCurrency) {
  // The source project is filled while it is in slot 0; afterwards the project at work returns to
  // slot 0 and the source moves to slot 1.
  const auto source = folder_.Path() / "source";
  std::filesystem::create_directories(source);
  books_.Close(0);
  ASSERT_TRUE(books_.Create(source, true));
  ASSERT_TRUE(books_.Open(source, false, 0));
  Entry(1, "01010107", {"=4"}, 19363, {2024, 1, 1});
  Entry(2, "01010108", {"=[1]+1"}, 19363, {2024, 1, 1});
  books_.Close(0);
  ASSERT_TRUE(books_.Open(project_, true, 0));
  ASSERT_TRUE(books_.Open(source, false, 1));
  BookEntriesImport import = Range(1, 2);
  import.sourceSlot = 1;
  const auto result = Run(import, 1);  // book 1 of this project is a target now
  books_.Close(1);
  EXPECT_EQ(result.copied, 2);
  const store::TMsbu seven = Read(7, 1);
  // The reference [1] became entry 1's quantity 4, and 4 + 1 gives 5.
  EXPECT_EQ(seven.lines, std::vector<std::string>{"=4+1"});
  EXPECT_DOUBLE_EQ(seven.quantity, 5);
  EXPECT_DOUBLE_EQ(Read(6, 1).price, 10);  // 19.363 lire
  EXPECT_TRUE(Read(6, 1).euro);
}

}  // namespace
}  // namespace valmor::accounting
