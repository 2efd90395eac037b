/*
 * Tests TMsbuDB, a store of numbered entries grouped in books, where each entry has a code, a
 * price, a date and calculation lines whose results make its quantity. The fixture creates and
 * opens the massbuch table in a temporary folder on its own dbase engine, and a
 * ScriptedInteraction supplies the answers to any question the store asks. Helpers write entries
 * through Write, collect codes by number up to the first gap, and read the raw QNT column, which
 * needs the store closed and then reopened. Several tests edit the dbf or memo bytes directly to
 * check how the store reads damaged or foreign data.
 */
#include "store/msbu_db.h"

#include <gtest/gtest.h>

#include <fstream>

#include "folder_snapshot.h"
#include "platform/dbase/table.h"
#include "platform/interaction/scripted_interaction.h"
#include "store/backup_files.h"
#include "store/letter_keys.h"
#include "support/temp_folder.h"

namespace valmor::store {
namespace {

namespace db = valmor::dbase;
using valmor::testing::SnapshotFolder;
using valmor::testing::TempFolder;

class MsbuDBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Options().autoOpen = false;
    engine_.Options().createOverwrites = true;
    // Create with true gives a table that reads back as euro; the CopyToEuro test passes false to
    // get an older lire table.
    ASSERT_TRUE(store_.Create(dir_.Path(), true));
    ASSERT_TRUE(store_.Open(dir_.Path(), true));
  }

  // Price 10 and the date are the same for every entry; quantity is what Write stores, and it may
  // differ from what the lines compute.
  TMsbu Entry(int book, int number, std::string code, std::vector<std::string> lines,
              double quantity = 0) {
    TMsbu e;
    e.book = book;
    e.number = number;
    e.code = std::move(code);
    e.price = 10;
    e.quantity = quantity;
    e.date = {2004, 3, 5};
    e.lines = std::move(lines);
    return e;
  }
  // The defaults, one line "=1" and quantity 1, make a plain Add store an entry whose stored and
  // computed quantities agree.
  void Add(int book, int number, std::string code, std::vector<std::string> lines = {"=1"},
           double quantity = 1) {
    TMsbu e = Entry(book, number, std::move(code), std::move(lines), quantity);
    ASSERT_TRUE(store_.Write(e, ui_)) << "entry " << number;
  }
  // The codes of entries 1.. of a book, in number order.
  std::string Codes(int book) {
    std::string codes;
    TMsbu e;
    // The loop stops at the first number that does not read, so a gap in numbering hides every
    // later entry.
    for (int n = 1; store_.ReadEntry(book, n, true, e); ++n) codes += e.code + ",";
    return codes;
  }
  // The stored QNT of each record, read behind the store's back.
  std::vector<double> StoredQuantities() {
    // The store closes before the table is opened directly; QNT is gathered in table order, and
    // reset releases the table before the store reopens the same files.
    store_.Close();
    auto t = db::Table::Open(engine_, dir_.Path() / "massbuch");
    std::vector<double> q;
    for (int rc = t->Top(); rc == db::kSuccess; rc = t->Skip(1))
      q.push_back(t->Double(t->Field("QNT")));
    t.reset();
    EXPECT_TRUE(store_.Open(dir_.Path(), true));
    return q;
  }

  TempFolder dir_;
  db::Engine engine_;
  TMsbuDB store_{engine_};
  ScriptedInteraction ui_;
};

TEST_F(MsbuDBTest, FirstLastEntryCreatesTheBook) {
  EXPECT_EQ(store_.BookCount(), 0);
  // Asking for the last entry of a missing book creates that book, with an end entry numbered 0
  // and no date.
  auto last = store_.LastEntry(1);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->number, 0);
  EXPECT_TRUE(last->date.IsNone());
  EXPECT_EQ(store_.BookCount(), 1);
  Add(1, 1, "A1");
  Add(1, 2, "A2");
  last = store_.LastEntry(1);
  EXPECT_EQ(last->number, 2);
  EXPECT_EQ(last->date, (CalendarDate{2004, 3, 5}));
  // Asking for book 3 creates the books up to it, so the count goes from 1 to 3.
  ASSERT_TRUE(store_.LastEntry(3));
  EXPECT_EQ(store_.BookCount(), 3);
}

TEST_F(MsbuDBTest, FormulaLinesAreStoredWithTheirValueAndReadWithout) {
  // The text has an empty line in the middle and two at the end, and in total it is long enough to
  // go to the FORMULE memo.
  Add(1, 1, "0101", {"=2*3", "Erdgeschoss", "", "?10", "", ""});
  store_.Close();
  {
    auto t = db::Table::Open(engine_, dir_.Path() / "massbuch");
    ASSERT_EQ(t->Top(), db::kSuccess);
    EXPECT_TRUE(TrimRight(t->StrView(t->Field("CFORMULA"))).empty()) << "longer than 75: memo";
    const std::string stored = t->MemoStr(t->Field("FORMULE"));
    // Each calculation line is padded to 66 characters and followed by its value in 8 characters
    // with a decimal comma, so 2*3 gives "    6,00".
    EXPECT_EQ(stored.substr(0, 66), "=2*3" + std::string(62, ' '));
    EXPECT_EQ(stored.substr(66, 8), "    6,00");
    // The empty middle line is stored as a single space.
    EXPECT_NE(stored.find("Erdgeschoss\n \n?10"), std::string::npos);
    // The "?10" line also has its value 10,00 stored, yet the quantity read is 6, so only "="
    // lines add to the quantity.
    EXPECT_EQ(stored.substr(stored.find("?10")), "?10" + std::string(63, ' ') + "   10,00\n")
        << "trailing empty lines are dropped";
  }
  ASSERT_TRUE(store_.Open(dir_.Path(), true));
  TMsbu e;
  ASSERT_TRUE(store_.ReadEntry(1, 1, true, e));
  // Reading drops the stored values and returns the empty middle line as one space.
  EXPECT_EQ(e.lines, (std::vector<std::string>{"=2*3", "Erdgeschoss", " ", "?10"}));
  EXPECT_DOUBLE_EQ(e.quantity, 6);
  EXPECT_EQ(e.code, "0101");
  EXPECT_TRUE(e.euro);
}

TEST_F(MsbuDBTest, LongTextGoesToTheMemoAndComesBackConverted) {
  // Six long lines with umlauts plus the formula push the text into the memo, and reading converts
  // the characters back.
  std::vector<std::string> lines(6, "Außenmauer Südseite");
  lines.push_back("=4");
  Add(1, 1, "0101", lines);
  TMsbu e;
  ASSERT_TRUE(store_.ReadEntry(1, 1, true, e));
  EXPECT_EQ(e.lines.front(), "Außenmauer Südseite");
  EXPECT_DOUBLE_EQ(e.quantity, 4);
}

TEST_F(MsbuDBTest, ReadStoresTheRecomputedQuantityOnlyWhereItMay) {
  Add(1, 1, "E1", {"=5"}, 99);                 // stored quantity is stale
  Add(1, 2, "E2", {"=[1]*2", "!A", "=1"}, 0);  // refers to entry 1
  TMsbu e;
  // With filter !A and allLines false only the lines after !A count, so the quantity is 1, from
  // "=1".
  ASSERT_TRUE(store_.SetLabelFilter("!A"));
  ASSERT_TRUE(store_.ReadEntry(1, 2, false, e));
  EXPECT_DOUBLE_EQ(e.quantity, 1) << "filtered: only the lines of !A";
  EXPECT_EQ(StoredQuantities(), (std::vector<double>{99, 0})) << "a filtered read stores nothing";

  // A full read evaluates [1] from entry 1's formula as 5, not its stale 99, giving 5*2 + 1 = 11,
  // which is stored only into entry 2.
  ASSERT_TRUE(store_.ReadEntry(1, 2, true, e));
  EXPECT_DOUBLE_EQ(e.quantity, 11);
  EXPECT_EQ(StoredQuantities(), (std::vector<double>{99, 11}))
      << "stored into the entry read, not into the one its reference visited";

  // The same folder is opened again in slot 1; a read through that slot computes 5 but writes
  // nothing back.
  ASSERT_TRUE(store_.Open(dir_.Path(), true, 1));
  ASSERT_TRUE(store_.ReadEntry(1, 1, true, e, nullptr, 1));
  EXPECT_DOUBLE_EQ(e.quantity, 5);
  store_.Close(1);
  EXPECT_EQ(StoredQuantities(), (std::vector<double>{99, 11})) << "the source stays untouched";
}

// Points record `record`'s memo at block `block`, behind the store's back.
void PointMemoAt(const std::filesystem::path& dbf, int record, const std::string& block) {
  // Edits the dbf in place following the dBase layout: header length and record length are
  // little-endian at bytes 8 to 11, and 32-byte field descriptors start at offset 32, each with
  // its name first and its length at byte 16.
  std::fstream f(dbf, std::ios::in | std::ios::out | std::ios::binary);
  unsigned char head[12];
  f.read(reinterpret_cast<char*>(head), sizeof head);
  const int headerLength = head[8] | head[9] << 8, recordLength = head[10] | head[11] << 8;
  // The lengths of the fields before FORMULE are added to this flag byte to give FORMULE's offset
  // within a record.
  int offset = 1;  // the deletion flag
  for (int at = 32; at + 32 <= headerLength; at += 32) {
    char field[32];
    f.seekg(at);
    f.read(field, sizeof field);
    // The descriptor's name is NUL-terminated, so building a string from the buffer stops at the
    // end of the name.
    if (std::string(field) == "FORMULE") break;
    offset += static_cast<unsigned char>(field[16]);
  }
  // The memo reference is 10 characters right-aligned with spaces, and records count from 1.
  std::string padded = std::string(10 - block.size(), ' ') + block;
  f.seekp(headerLength + (record - 1) * recordLength + offset);
  f.write(padded.data(), static_cast<std::streamsize>(padded.size()));
}

// A damaged memo is not read as an empty text: the entry keeps its stored
// quantity, which a read does not overwrite, and the store refuses to
// write the entry back with no lines over the memo.
TEST_F(MsbuDBTest, AnUnreadableTextKeepsTheStoredQuantityAndIsNotWritten) {
  Add(1, 1, "E1", {"=5"}, 5);
  Add(1, 2, "E2", {"=2"}, 2);
  Add(1, 3, "E3", {"=[1]*2"}, 10);
  store_.Close();
  // Entry 1's memo reference is pointed at block 999999, which the test expects the store to be
  // unable to read.
  PointMemoAt(dir_.Path() / "massbuch.dbf", 1, "999999");
  ASSERT_TRUE(store_.Open(dir_.Path(), true));

  TMsbu e;
  ASSERT_TRUE(store_.ReadEntry(1, 1, true, e));
  EXPECT_FALSE(e.unreadable.empty());
  EXPECT_TRUE(e.lines.empty());
  EXPECT_DOUBLE_EQ(e.quantity, 5) << "the stored quantity, not 0";
  std::vector<double> walked;
  // Walking entries 1 and 2 reports the same quantities as reading them, including the stored 5 of
  // the damaged entry.
  store_.ReadEntries(1, 1, 2, true, [&](TMsbu& entry, const auto&, bool) {
    walked.push_back(entry.quantity);
    return true;
  });
  EXPECT_EQ(walked, (std::vector<double>{5, 2}));
  ASSERT_TRUE(store_.ReadEntry(1, 3, true, e));
  // Entry 3's [1]*2 uses entry 1's stored 5 to give 10, and no stored quantity changes.
  EXPECT_DOUBLE_EQ(e.quantity, 10) << "a reference to it takes its stored quantity";
  EXPECT_EQ(StoredQuantities(), (std::vector<double>{5, 2, 10}));

  ASSERT_TRUE(store_.ReadEntry(1, 1, true, e));
  e.price = 20;
  // Writing the damaged entry back is refused, so its memo is not replaced with an empty text.
  EXPECT_FALSE(store_.Write(e, ui_));
  ASSERT_TRUE(store_.ReadEntry(1, 2, true, e));
  EXPECT_TRUE(e.unreadable.empty()) << "the next entry reads whole again";
  EXPECT_EQ(e.lines, (std::vector<std::string>{"=2"}));
}

TEST_F(MsbuDBTest, WritingANewEntryOverAnExistingKeyIsRefused) {
  Add(1, 1, "E1");
  // With its default recordNumber the entry counts as new; book 1 number 1 already exists, so
  // Write refuses it with one error message and the stored entry stays.
  TMsbu e = Entry(1, 1, "OTHER", {"=2"});
  EXPECT_FALSE(store_.Write(e, ui_));
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Error).size(), 1u);
  EXPECT_EQ(Codes(1), "E1,");
  // kFindOrAppend lets Write replace the entry that already has the same key.
  e.recordNumber = kFindOrAppend;
  EXPECT_TRUE(store_.Write(e, ui_));
  EXPECT_EQ(Codes(1), "OTHER,");
}

TEST_F(MsbuDBTest, InsertMovesLaterEntriesUp) {
  for (int n = 1; n <= 3; ++n) Add(1, n, "E" + std::to_string(n));
  TMsbu e = Entry(1, 2, "NEW", {"=1"});
  // Inserting at number 2 shifts E2 and E3 up by one, so the book's last entry becomes 4.
  ASSERT_TRUE(store_.Insert(e, ui_));
  EXPECT_EQ(Codes(1), "E1,NEW,E2,E3,");
  EXPECT_EQ(store_.LastEntry(1)->number, 4);
}

TEST_F(MsbuDBTest, DeleteEntriesRenumbersOrChangesNothing) {
  for (int n = 1; n <= 5; ++n) Add(1, n, "E" + std::to_string(n));
  Add(2, 1, "OTHER");
  // Every number is checked first: because 7 is missing, nothing is deleted, not even 2.
  EXPECT_FALSE(store_.DeleteEntries({2, 7}, 1)) << "7 does not exist";
  EXPECT_EQ(Codes(1), "E1,E2,E3,E4,E5,");
  // Numbers may come in any order; the remaining 4 and 5 renumber to 2 and 3, and book 2 is
  // untouched.
  ASSERT_TRUE(store_.DeleteEntries({3, 2}, 1));
  EXPECT_EQ(Codes(1), "E1,E4,E5,");
  EXPECT_EQ(Codes(2), "OTHER,");
  EXPECT_EQ(store_.LastEntry(1)->number, 3);
}

TEST_F(MsbuDBTest, WalkAndSumsByCode) {
  Add(1, 1, "0200");
  Add(1, 2, "  15", {"=2"});  // digits right-aligned: sorts before every digit
  Add(1, 3, "0200", {"=3"});
  Add(1, 4, "ZZ01", {"=4"});  // sorts after the end marker's code
  Add(2, 1, "0200", {"=5"});
  std::string walked;
  TMsbu e;
  // kFirst starts at the lowest code in book 1 and kNextAfter continues after the entry in e;
  // entries with equal codes come in number order.
  for (bool ok = store_.WalkByCode(TMsbuDB::WalkFrom::kFirst, 1, e); ok;
       ok = store_.WalkByCode(TMsbuDB::WalkFrom::kNextAfter, 1, e))
    walked += e.code + "/" + std::to_string(e.number) + ",";
  EXPECT_EQ(walked, "  15/2,0200/1,0200/3,ZZ01/4,");
  e.code = "0200";
  // kCode looks for the given code in the given book and fills e from the entry it finds.
  ASSERT_TRUE(store_.WalkByCode(TMsbuDB::WalkFrom::kCode, 2, e));
  EXPECT_EQ(e.book, 2);
  e.code = "9999";
  EXPECT_FALSE(store_.WalkByCode(TMsbuDB::WalkFrom::kCode, 1, e));

  // The second argument is the book: 0200 appears twice in book 1 but once in book 2.
  EXPECT_TRUE(store_.UsedMoreThanOnce("0200", 1));
  EXPECT_FALSE(store_.UsedMoreThanOnce("0200", 2));
  EXPECT_FALSE(store_.UsedMoreThanOnce("  15", 1));

  // Quantities as written (Write keeps the given quantity); price 10 euro.
  ASSERT_TRUE(store_.ReadEntry(1, 1, true, e));
  // Entries 1/3 and 2/1 were stored with quantity 1, and these reads store the computed 3 and 5,
  // giving 1 + 3 = 4 in book 1 and 4 + 5 = 9 up to book 2.
  ASSERT_TRUE(store_.ReadEntry(1, 3, true, e));
  ASSERT_TRUE(store_.ReadEntry(2, 1, true, e));
  const CodeTotals one = store_.CodeTotalsUpTo("0200", 1, true);
  EXPECT_DOUBLE_EQ(one.quantity, 4);
  EXPECT_DOUBLE_EQ(one.amount, 40);
  // With false the amounts are in lire: 10 euro times 1936.27 is 19362.7 per unit, so quantities
  // 1, 3 and 5 give 19362.7, 58088.1 and 96813.5, each rounded on its own.
  const CodeTotals both = store_.CodeTotalsUpTo("0200", 2, false);
  EXPECT_DOUBLE_EQ(both.quantity, 9);
  EXPECT_DOUBLE_EQ(both.amount, 174265);  // 19363 + 58088 + 96814: each entry rounded
  EXPECT_DOUBLE_EQ(both.unitPrice, 19363);
}

// The walk along a book gives each entry as reading it by number does, with
// references back, forward, in cycles, to themselves and to missing entries,
// under each filter, and goes on wherever the visitor leaves the table.
TEST_F(MsbuDBTest, ReadEntriesGivesWhatReadingEachEntryGives) {
  Add(1, 1, "0100", {"=2"});
  Add(1, 2, "0100", {"!A", "=[1]*2", "!B", "=[3]+1"});
  Add(1, 3, "0200", {"=[2]*3", "?[1]", "=5"});
  Add(1, 4, "0200", {"=[4]+1", "=[8]", "Text"});
  Add(1, 5, "0300", {"=[6]"});
  Add(1, 6, "0300", {"!B", "=[5]+[1]"});
  Add(1, 7, "0300", {"=[6]*2", "=1/0"});
  Add(1, 9, "0300", {"=[7]+[3]"});  // 8 is missing
  Add(2, 1, "0100", {"=[1]*100"});
  // Each filter is tried with and without allLines, and the walk must match a separate ReadEntry
  // of every entry, including the selected flag.
  for (const char* filter : {"", "!A", "!B"}) {
    ASSERT_TRUE(store_.SetLabelFilter(filter));
    for (const bool allLines : {true, false}) {
      SCOPED_TRACE(std::string(filter) + (allLines ? " all lines" : " filtered"));
      std::vector<int> numbers;
      // The range 1 to 99 covers the whole book; the missing 8 is skipped, and the return value
      // counts the entries visited.
      const int visited = store_.ReadEntries(
          1, 1, 99, allLines,
          [&](TMsbu& walked, const std::vector<FormulaResult>& results, bool selected) {
            TMsbu read;
            bool readSelected = false;
            // Reading by number moves the table; the walk goes on regardless.
            EXPECT_TRUE(store_.ReadEntry(1, walked.number, allLines, read, &readSelected));
            EXPECT_EQ(walked.lines, read.lines) << walked.number;
            EXPECT_DOUBLE_EQ(walked.quantity, read.quantity) << walked.number;
            EXPECT_EQ(selected, readSelected) << walked.number;
            EXPECT_EQ(walked.recordNumber, read.recordNumber) << walked.number;
            // The walk reuses one entry: nothing of the one before stays.
            EXPECT_EQ(walked.code, read.code) << walked.number;
            EXPECT_EQ(walked.date, read.date) << walked.number;
            EXPECT_EQ(walked.price, read.price) << walked.number;
            // One result per line; the calculation lines' values make the quantity.
            EXPECT_EQ(results.size(), walked.lines.size()) << walked.number;
            double sum = 0;
            for (std::size_t i = 0; i < results.size() && i < walked.lines.size(); ++i) {
              // Only "=" lines with an ok result are summed, so failed evaluations and "?" lines
              // stay out of the check.
              if (walked.lines[i][0] == '=' && results[i].ok()) sum += results[i].value;
            }
            // The tolerance allows for the quantity being rounded to two decimals.
            EXPECT_NEAR(sum, walked.quantity, 0.005) << walked.number;
            numbers.push_back(walked.number);
            return true;
          });
      EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9}));
      EXPECT_EQ(visited, 8);
    }
  }
  // A part of the book, and a visitor that stops.
  std::vector<int> numbers;
  // A partial range yields exactly the entries from 3 to 6.
  store_.ReadEntries(1, 3, 6, true, [&](TMsbu& e, const std::vector<FormulaResult>&, bool) {
    numbers.push_back(e.number);
    return true;
  });
  EXPECT_EQ(numbers, (std::vector<int>{3, 4, 5, 6}));
  // A visitor that returns false stops the walk after the first entry, which still counts as
  // visited.
  EXPECT_EQ(store_.ReadEntries(1, 1, 99, true,
                               [](TMsbu&, const std::vector<FormulaResult>&, bool) { return false; }),
            1);
  // Book 3 does not exist, so nothing is visited.
  EXPECT_EQ(store_.ReadEntries(3, 1, 99, true,
                               [](TMsbu&, const std::vector<FormulaResult>&, bool) { return true; }),
            0);
}

TEST_F(MsbuDBTest, DeleteBookMovesLaterBooksDown) {
  Add(1, 1, "B1");
  Add(2, 1, "B2");
  Add(3, 1, "B3");
  Add(3, 2, "B3b");
  // Book 2 is deleted, and book 3's entries become book 2.
  ASSERT_TRUE(store_.DeleteBook(2, 3, ui_));
  EXPECT_EQ(store_.BookCount(), 2);
  EXPECT_EQ(Codes(1), "B1,");
  EXPECT_EQ(Codes(2), "B3,B3b,");
  // The backup of the table and msbuk2.flt remain after a successful delete.
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "bck_massbuch.dbf"));
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "msbuk2.flt"));
}

TEST_F(MsbuDBTest, DeleteBookFailingAtAnyStepLeavesEveryFileAsItWas) {
  Add(1, 1, "B1");
  Add(2, 1, "B2");
  Add(3, 1, "B3");
  store_.Close();
  const auto before = SnapshotFolder(dir_.Path());
  // Step n makes the n-th failure point fail, and StepsSeen tells how many points the run passed;
  // once step exceeds that count the run had no failure and must succeed, which ends the loop.
  for (int step = 1;; ++step) {
    // The store is reopened each round because every failed round ends with Close.
    ASSERT_TRUE(store_.Open(dir_.Path(), true));
    ScriptedInteraction ui;
    FailureInjection::Arm(step);
    const bool done = store_.DeleteBook(2, 3, ui);
    const int seen = FailureInjection::StepsSeen();
    FailureInjection::Disarm();
    if (step > seen) {
      EXPECT_TRUE(done);
      break;
    }
    EXPECT_FALSE(done) << "step " << step;
    EXPECT_TRUE(store_.IsOpen()) << "step " << step;
    // Book 3 must still hold B3, showing that no partial move remained.
    EXPECT_EQ(Codes(3), "B3,") << "step " << step;
    store_.Close();
    // Comparing after Close ensures the store's files have been written.
    EXPECT_TRUE(SnapshotFolder(dir_.Path()) == before) << "step " << step;
  }
}

TEST_F(MsbuDBTest, CopyToEuroConvertsAnOldLirePriceList) {
  TempFolder old;
  TempFolder target;
  store_.Close();
  ASSERT_TRUE(store_.Create(old.Path(), false));
  ASSERT_TRUE(store_.Open(old.Path(), true));
  EXPECT_FALSE(store_.Euro()) << "an older table is lire";
  EXPECT_EQ(store_.CodeWidth(), 9);
  TMsbu e = Entry(1, 1, "010203", {"=2"}, 2);
  // 1936270 lire are 1000 euro at 1936.27 per euro.
  e.price = 1936270;
  ASSERT_TRUE(store_.Write(e, ui_));
  // LastEntry creates the book's end entry, whose copy the last check relies on.
  ASSERT_TRUE(store_.LastEntry(1));
  store_.Close();

  ASSERT_TRUE(store_.CopyToEuro(old.Path(), false, target.Path(), ui_));
  ASSERT_TRUE(store_.Open(target.Path(), true));
  EXPECT_TRUE(store_.NewLayout());
  EXPECT_EQ(store_.BookCount(), 1);
  ASSERT_TRUE(store_.ReadEntry(1, 1, true, e));
  EXPECT_DOUBLE_EQ(e.price, 1000);
  EXPECT_EQ(e.code, "010203");
  EXPECT_EQ(e.lines, (std::vector<std::string>{"=2"}));
  EXPECT_EQ(store_.LastEntry(1)->number, 1) << "the end marker was copied";
}

// Calculation texts use the characters the positions' texts use in the OEM
// code page: "Ø" as 0xED, 0xF3 and 0xF2 read as "<=" and ">=".
TEST_F(MsbuDBTest, TextsUseTheSubstitutionsOfTheOtherTables) {
  Add(1, 1, "0101", {"Rohr Ø 20", "=2*3"});
  store_.Close();
  {
    auto t = db::Table::Open(engine_, dir_.Path() / "massbuch");
    ASSERT_TRUE(t);
    // The loop below skips records until NO holds the number 1 right-aligned in four characters.
    ASSERT_EQ(t->Top(), db::kSuccess);
    while (t->Str(t->Field("NO")) != "   1") ASSERT_EQ(t->Skip(1), db::kSuccess);
    const std::string formula = "=2*3";
    EXPECT_EQ(t->MemoStr(t->Field("FORMULE")),
              "Rohr \xED 20\n" + formula + std::string(66 - formula.size(), ' ') + "    6,00\n");
    // Raw bytes are written into the memo to check the reading side of the substitutions.
    ASSERT_TRUE(t->MemoAssign(t->Field("FORMULE"), "a \xF3 b \xF2 c \xED \x84\n=2\n"));
    ASSERT_TRUE(t->Close());
  }
  ASSERT_TRUE(store_.Open(dir_.Path(), true));
  TMsbu e;
  ASSERT_TRUE(store_.ReadEntry(1, 1, true, e));
  // Reading maps the bytes back as listed above and converts the other OEM character as well.
  EXPECT_EQ(e.lines, (std::vector<std::string>{"a <= b >= c ø ä", "=2"}));
  EXPECT_DOUBLE_EQ(e.quantity, 2);
}

TEST_F(MsbuDBTest, NewPricesAreLoadedWithTheSlotAndSavedWhenChanged) {
  // On Close the new-price list goes to neueprz in the same number#code;amount form as the safety
  // list, but without a "##" header.
  store_.NewPrices().Add("0101", 12.5);
  store_.NewPrices().Add("0102", 3);
  store_.Close();
  EXPECT_EQ(testing::ReadBytes(dir_.Path() / "neueprz"), "1#0101;12,50\r\n2#0102;3,00\r\n");
  ASSERT_TRUE(store_.Open(dir_.Path(), true));
  // Labels of new prices take the form "NP n".
  EXPECT_EQ(store_.NewPrices().Label("0102"), "NP 2");
  // Two entries in book 1 use 0102, so removing it asks questions.
  Add(1, 1, "0102");
  Add(1, 2, "0102");
  ScriptedInteraction no({false});
  // A single no ends the removal after one question.
  EXPECT_FALSE(store_.RemoveNewPrice("0102", nullptr, 0, no));
  EXPECT_EQ(no.Texts(ScriptedInteraction::Kind::Question).size(), 1u);
  ScriptedInteraction yes({true, true});
  // With the callback and 3 as arguments, two yes answers complete the removal and the code leaves
  // the list.
  EXPECT_TRUE(store_.RemoveNewPrice(
      "0102", [](int v) { return v == 0; }, 3, yes));
  EXPECT_EQ(yes.Texts(ScriptedInteraction::Kind::Question).size(), 2u);
  EXPECT_EQ(store_.NewPrices().IndexOf("0102"), -1);
}

}  // namespace
}  // namespace valmor::store
