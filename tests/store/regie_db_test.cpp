/*
 * Tests TRegieDB, which stores entries of numbered lists within numbered statements in dBase
 * tables, with one slot per table kind. Daywork slots key entries by name and rental slots by
 * code. Source slots open older tables, which may be in lire. The fixture creates and opens the
 * daywork and rental slots in one temporary folder. Tests then write entries, walk keys with
 * NextKey, read entries with some parts left out, compute totals, periods and descriptions, and
 * delete statements with failures injected at each step. Some tests open the raw table through
 * db::Table, either to check the stored fields or to plant records that the store itself would
 * refuse.
 */
#include "store/regie_db.h"

#include <gtest/gtest.h>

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

// Base day for the dated pairs. The memo check further on shows that this is stored as the number
// 2453070.
const long kMarch5 = DateToEngine({2004, 3, 5});

class RegieDBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Options().autoOpen = false;
    engine_.Options().createOverwrites = true;
    // Both slots live in the same folder. The tests that reopen "regp" show that this is the
    // daywork slot's table.
    for (int slot : {kDayworkSlot, kRentalSlot}) {
      ASSERT_TRUE(store_.Create(dir_.Path(), true, slot));
      ASSERT_TRUE(store_.Open(dir_.Path(), true, slot));
    }
  }
  // Every entry gets price 10, so the amounts in these tests are quantity × 10 unless a test
  // changes the price.
  TRegie Entry(int statement, int list, std::string name, std::string code, double quantity,
               std::vector<DatedQuantity> pairs = {}) {
    TRegie e;
    e.statement = statement;
    e.list = list;
    e.name = std::move(name);
    e.code = std::move(code);
    e.price = 10;
    e.quantity = quantity;
    e.pairs = std::move(pairs);
    return e;
  }
  void Add(int slot, int statement, int list, std::string key, double quantity = 1,
           std::string code = "0101") {
    // The key goes into the field that the slot is keyed on: the name for daywork, the code for
    // rental. Rental entries get an empty name.
    TRegie e = IsDaywork(slot) ? Entry(statement, list, key, code, quantity)
                               : Entry(statement, list, "", key, quantity);
    ASSERT_TRUE(store_.Write(e, slot)) << key;
  }
  static bool IsDaywork(int slot) { return TRegieDB::IsDaywork(slot); }
  // Keys of a list as NextKey walks them.
  std::string Walk(int statement, int list, int slot) {
    std::string keys;
    int guard = 0;
    for (std::string k = store_.NextKey("", statement, list, slot); !k.empty() && guard++ < 50;
         k = store_.NextKey(k, statement, list, slot))
      keys += k + ",";
    return keys;
  }

  TempFolder dir_;
  db::Engine engine_;
  TRegieDB store_{engine_};
  ScriptedInteraction ui_;
};

// The memo should hold each pair as one fixed-width group, and REGN should hold 'C', as the raw
// read at the end checks.
TEST_F(RegieDBTest, EntryWithPairsIsStoredAndReadBack) {
  TRegie e = Entry(1, 1, "Müller Hans", "0101", 5.5, {{kMarch5, 2.5}, {kMarch5 + 1, 3}});
  ASSERT_TRUE(store_.Write(e, kDayworkSlot));
  TRegie read;
  ASSERT_TRUE(store_.ReadEntry("Müller Hans", 1, 1, read, kDayworkSlot));
  EXPECT_EQ(read.pairs, e.pairs);
  EXPECT_EQ(read.code, "0101");
  EXPECT_DOUBLE_EQ(read.quantity, 5.5);
  EXPECT_TRUE(read.euro);
  store_.Close(kDayworkSlot);
  auto t = db::Table::Open(engine_, dir_.Path() / "regp");
  ASSERT_EQ(t->Top(), db::kSuccess);
  EXPECT_EQ(t->Char(t->Field("REGN")), 'C');
  EXPECT_EQ(t->MemoStr(t->Field("REGIS")), "2453070         2.50 2453071         3.00 ");
}

TEST_F(RegieDBTest, EntriesReadWithoutSomePartsKeepEveryOtherField) {
  // Code 0101 maps to 3 and every other code to 2, so each entry's archiveKind shows which lookup
  // it got.
  store_.SetArchiveOf([](std::string_view code) { return code == "0101" ? 3 : 2; });
  TRegie a = Entry(1, 1, "Anna", "0101", 5.5, {{kMarch5, 2.5}, {kMarch5 + 1, 3}});
  TRegie b = Entry(1, 1, "Bruno", "0202", 2, {{kMarch5, 2}});
  ASSERT_TRUE(store_.Write(a, kDayworkSlot));
  ASSERT_TRUE(store_.Write(b, kDayworkSlot));
  const std::vector<TRegie> all = store_.Entries(1, 1, kDayworkSlot);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].archiveKind, 3);
  EXPECT_EQ(all[1].archiveKind, 2);
  EXPECT_EQ(all[0].pairs, a.pairs);
  struct Case {
    unsigned parts;
    bool archives;
    bool pairs;
  };
  // Each case pairs a parts mask with whether archiveKind and pairs must be filled. Parts left out
  // must come back as kArchiveNone and as empty pairs, not as the stale values of the reused
  // entries.
  for (const Case& c : {Case{TRegieDB::kAllParts, true, true}, Case{TRegieDB::kPairs, false, true},
                        Case{TRegieDB::kArchives, true, false}, Case{0, false, false}}) {
    // Read into entries that held other records, as a reader reusing them does.
    std::vector<TRegie> read = {b, a, a};
    store_.ReadEntries(1, 1, kDayworkSlot, read, c.parts);
    ASSERT_EQ(read.size(), all.size()) << c.parts;
    for (std::size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(read[i].name, all[i].name) << c.parts;
      EXPECT_EQ(read[i].code, all[i].code) << c.parts;
      EXPECT_EQ(read[i].quantity, all[i].quantity) << c.parts;
      EXPECT_EQ(read[i].price, all[i].price) << c.parts;
      EXPECT_EQ(read[i].recordNumber, all[i].recordNumber) << c.parts;
      EXPECT_EQ(read[i].archiveKind, c.archives ? all[i].archiveKind : kArchiveNone) << c.parts;
      EXPECT_EQ(read[i].pairs, c.pairs ? all[i].pairs : std::vector<DatedQuantity>{}) << c.parts;
    }
  }
}

// The keys sort before letters or digits, or next to the special records. The walk must still
// return every key in byte order, and skip list 2 as well as the description and total records,
// which Entries does not count either.
TEST_F(RegieDBTest, WalksVisitEveryEntryWhateverItSortsNextTo) {
  // Names and codes that sort before "A" / "0" or among the special records.
  for (const char* name : {"1 Arbeiter", "Anna", "00Aa", "zeta", "Bruno"})
    Add(kDayworkSlot, 1, 1, name);
  for (const char* code : {"  12", "0200", "EZZZ", "TZZZ", "Z001"}) Add(kRentalSlot, 1, 1, code);
  Add(kDayworkSlot, 1, 2, "Other");
  ASSERT_TRUE(store_.SetDescription(1, 1, "Beschreibung", kDayworkSlot));
  ASSERT_TRUE(store_.SetDescription(1, 1, "Beschreibung", kRentalSlot));
  ASSERT_TRUE(store_.ComputeTotal(1, 1, kDayworkSlot));
  ASSERT_TRUE(store_.ComputeTotal(1, 1, kRentalSlot));
  EXPECT_EQ(Walk(1, 1, kDayworkSlot), "00Aa,1 Arbeiter,Anna,Bruno,zeta,");
  EXPECT_EQ(Walk(1, 1, kRentalSlot), "  12,0200,EZZZ,TZZZ,Z001,");
  EXPECT_EQ(store_.Entries(1, 1, kRentalSlot).size(), 5u);
}

TEST_F(RegieDBTest, DuplicateKeysAreRefusedAndNeverMakeAWalkLoop) {
  Add(kDayworkSlot, 1, 1, "Anna");
  TRegie again = Entry(1, 1, "Anna", "0999", 1);
  EXPECT_FALSE(store_.Write(again, kDayworkSlot)) << "a second record of the same key";
  TRegie other = Entry(1, 1, "Bruno", "0101", 1);
  ASSERT_TRUE(store_.Write(other, kDayworkSlot));
  other.name = "Anna";
  EXPECT_FALSE(store_.Write(other, kDayworkSlot)) << "renamed onto an existing key";
  // The name 00TOTALE is refused, and so are duplicates and renames onto an existing key.
  TRegie special = Entry(1, 1, "00TOTALE", "0101", 1);
  EXPECT_FALSE(store_.Write(special, kDayworkSlot));
  EXPECT_EQ(Walk(1, 1, kDayworkSlot), "Anna,Bruno,");

  // A table written elsewhere may still hold a key twice.
  store_.Close(kDayworkSlot);
  {
    auto t = db::Table::Open(engine_, dir_.Path() / "regp");
    ASSERT_EQ(t->Top(), db::kSuccess);
    // The first record (Anna) is renamed to Bruno directly in the table. This makes a duplicate
    // key that Write would refuse.
    t->Assign(t->Field("NOME"), "Bruno");
    ASSERT_TRUE(t->Close());
  }
  std::filesystem::remove(dir_.Path() / "regp.flt");
  ASSERT_TRUE(store_.Open(dir_.Path(), true, kDayworkSlot));
  // The walk lists the duplicate key once, but Entries still returns both records.
  EXPECT_EQ(Walk(1, 1, kDayworkSlot), "Bruno,");
  EXPECT_EQ(store_.Entries(1, 1, kDayworkSlot).size(), 2u) << "both records still count";
}

TEST_F(RegieDBTest, ListTotalPeriodAndCount) {
  EXPECT_EQ(store_.ListCount(1, kRentalSlot), 0);
  // Asking for the total of an empty list creates its total record, which is why ListCount goes
  // from 0 to 1.
  auto empty = store_.GetListTotal(1, 1, kRentalSlot);
  ASSERT_TRUE(empty);
  EXPECT_DOUBLE_EQ(empty->amount, 0);
  EXPECT_TRUE(empty->first.IsNone());
  EXPECT_TRUE(empty->last.IsNone());
  EXPECT_EQ(store_.ListCount(1, kRentalSlot), 1) << "its total record creates the list";

  TRegie a = Entry(1, 2, "", "0101", 2, {{kMarch5 + 3, 1}, {kMarch5, 1}});
  TRegie b = Entry(1, 2, "", "0102", 3);
  b.price = 4;
  ASSERT_TRUE(store_.Write(a, kRentalSlot));
  ASSERT_TRUE(store_.Write(b, kRentalSlot));
  auto total = store_.GetListTotal(1, 2, kRentalSlot);
  // The amount is 2 × 10 + 3 × 4 = 32. The period comes from the earliest and latest pair,
  // whatever their order: kMarch5 and kMarch5 + 3, that is March 5 and March 8.
  EXPECT_DOUBLE_EQ(total->amount, 32);
  EXPECT_EQ(total->first, (CalendarDate{2004, 3, 5}));
  EXPECT_EQ(total->last, (CalendarDate{2004, 3, 8}));
  // Statement 1 now has list 1, made by its total record, and list 2. Statement 2 has no lists.
  EXPECT_EQ(store_.ListCount(1, kRentalSlot), 2);
  EXPECT_EQ(store_.ListCount(2, kRentalSlot), 0);

  TRegie undated = Entry(1, 3, "", "0101", 1);
  ASSERT_TRUE(store_.Write(undated, kRentalSlot));
  total = store_.GetListTotal(1, 3, kRentalSlot);
  // A list with no dated pairs reports 2035-12-31 as its first day and no last day.
  EXPECT_EQ(total->first, (CalendarDate{2035, 12, 31}));
  EXPECT_TRUE(total->last.IsNone());
}

// Read through a read-only engine, a list's total is summed from its entries
// and never stored, whatever total the table holds.
TEST_F(RegieDBTest, ReadOnlyListTotalsAreComputedNotStored) {
  TRegie a = Entry(1, 1, "", "0101", 2, {{kMarch5 + 3, 1}, {kMarch5, 1}});
  ASSERT_TRUE(store_.Write(a, kRentalSlot));
  ASSERT_TRUE(store_.GetListTotal(1, 1, kRentalSlot));
  TRegie b = Entry(1, 1, "", "0102", 3, {{kMarch5 + 9, 1}});
  // The total stored here covers only a. Computed fresh it is 20 + 30 = 50, with a period from
  // kMarch5 to kMarch5 + 9, which is March 14.
  ASSERT_TRUE(store_.Write(b, kRentalSlot));  // the stored total is out of date now
  store_.Close(kRentalSlot);
  // The snapshot is taken after closing, so any byte the read-only reader writes would show up in
  // the comparison.
  const auto before = SnapshotFolder(dir_.Path(), "");

  db::Engine reader;
  reader.Options().autoOpen = false;
  reader.Options().readOnly = true;
  TRegieDB lists(reader);
  ASSERT_TRUE(lists.Open(dir_.Path(), true, kRentalSlot));
  const auto total = lists.GetListTotal(1, 1, kRentalSlot);
  ASSERT_TRUE(total);
  EXPECT_DOUBLE_EQ(total->amount, 50);
  EXPECT_EQ(total->first, (CalendarDate{2004, 3, 5}));
  EXPECT_EQ(total->last, (CalendarDate{2004, 3, 14}));
  lists.Close(kRentalSlot);
  EXPECT_EQ(SnapshotFolder(dir_.Path(), ""), before);
}

TEST_F(RegieDBTest, DescriptionSurvivesEntryWritesAndComesBackConverted) {
  ASSERT_TRUE(store_.SetDescription(1, 1, "Straße über Brücke", kDayworkSlot));
  for (int i = 0; i < 5; ++i) Add(kDayworkSlot, 1, 1, "N" + std::to_string(i));
  EXPECT_EQ(store_.GetDescription(1, 1, kDayworkSlot), "Straße über Brücke");
  // A description of 256 characters must come back whole after it replaces the shorter one.
  ASSERT_TRUE(store_.SetDescription(1, 1, std::string(256, 'x'), kDayworkSlot));
  EXPECT_EQ(store_.GetDescription(1, 1, kDayworkSlot), std::string(256, 'x'));
  // A list without a description reads as an empty string.
  EXPECT_EQ(store_.GetDescription(1, 2, kDayworkSlot), "");
}

// Descriptions use the characters the positions' texts use in the OEM code
// page: "Ø" as 0xED, 0xF3 and 0xF2 as "<=" and ">=".
TEST_F(RegieDBTest, DescriptionUsesTheSubstitutionsOfTheOtherTables) {
  ASSERT_TRUE(store_.SetDescription(1, 1, "Rohr Ø 20 <= 5", kDayworkSlot));
  store_.Close(kDayworkSlot);
  {
    auto t = db::Table::Open(engine_, dir_.Path() / "regp");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->Top(), db::kSuccess);
    EXPECT_EQ(t->MemoStr(t->Field("REGIS")), "Rohr \xED 20 <= 5");
    // These bytes are planted directly in the memo, to check that reading converts them back as
    // the expectation below shows.
    ASSERT_TRUE(t->MemoAssign(t->Field("REGIS"), "a \xF3 b \xF2 c \xED \x84"));
    ASSERT_TRUE(t->Close());
  }
  ASSERT_TRUE(store_.Open(dir_.Path(), true, kDayworkSlot));
  EXPECT_EQ(store_.GetDescription(1, 1, kDayworkSlot), "a <= b >= c ø ä");
}

TEST_F(RegieDBTest, CodeTotalsAndEntryDeletion) {
  Add(kDayworkSlot, 1, 1, "Anna", 2, "0101");
  Add(kDayworkSlot, 1, 1, "Bruno", 3, "0101");
  Add(kDayworkSlot, 1, 2, "Carla", 4, "0101");
  Add(kDayworkSlot, 2, 1, "Dino", 5, "0101");
  Add(kDayworkSlot, 1, 1, "Emil", 7, "0202");
  store_.ComputeTotal(1, 2, kDayworkSlot);
  // Statement 1 holds Anna 2, Bruno 3 and Carla 4 of code 0101, which gives 9. Emil's 0202 and
  // Dino's statement 2 are left out. The amount is 9 × 10 = 90, and 90 / 9 = 10 per unit.
  const CodeTotals one = store_.CodeTotalsInStatement("0101", 1, true, kDayworkSlot);
  EXPECT_DOUBLE_EQ(one.quantity, 9);
  EXPECT_DOUBLE_EQ(one.amount, 90);
  EXPECT_DOUBLE_EQ(one.unitPrice, 10);
  store_.ComputeTotal(2, 1, kDayworkSlot);
  // Counting up to statement 2 adds Dino's 5, so 9 + 5 = 14.
  EXPECT_DOUBLE_EQ(store_.CodeTotalsUpTo("0101", 2, true, kDayworkSlot).quantity, 14);
  ASSERT_TRUE(store_.DeleteEntry("Bruno", 1, 1, kDayworkSlot));
  // Bruno is already gone, so a second delete fails.
  EXPECT_FALSE(store_.DeleteEntry("Bruno", 1, 1, kDayworkSlot));
  EXPECT_FALSE(store_.Exists("Bruno", 1, 1, kDayworkSlot));
  EXPECT_EQ(Walk(1, 1, kDayworkSlot), "Anna,Emil,");
}

TEST_F(RegieDBTest, SourceListsTakeTheirOwnCurrency) {
  TempFolder source;
  ASSERT_TRUE(store_.Create(source.Path(), true, kSourceRentalSlot));
  // The source slot is opened with false, and its entries then read back with euro unset.
  ASSERT_TRUE(store_.Open(source.Path(), false, kSourceRentalSlot));
  EXPECT_TRUE(store_.Euro(kRentalSlot));
  EXPECT_FALSE(store_.Euro(kSourceRentalSlot));
  Add(kSourceRentalSlot, 1, 1, "0101", 1);
  TRegie read;
  ASSERT_TRUE(store_.ReadEntry("0101", 1, 1, read, kSourceRentalSlot));
  EXPECT_FALSE(read.euro);
  store_.ComputeTotal(1, 1, kSourceRentalSlot);
  EXPECT_DOUBLE_EQ(store_.CodeTotalsInStatement("0101", 1, true, kSourceRentalSlot).amount, 0.01)
      << "10 lire in euro";
}

TEST_F(RegieDBTest, DeletingStatementTwoOfThreeMovesStatementThree) {
  for (int s = 1; s <= 3; ++s) {
    Add(kDayworkSlot, s, 1, "S" + std::to_string(s));
    store_.ComputeTotal(s, 1, kDayworkSlot);
  }
  // Statement 2 of 3 is deleted, and statement 3 is renumbered to 2. A backup table regp_bck.dbf
  // is left in the folder.
  ASSERT_TRUE(store_.DeleteStatementLists(2, 3, ui_, kDayworkSlot));
  EXPECT_EQ(Walk(1, 1, kDayworkSlot), "S1,");
  EXPECT_EQ(Walk(2, 1, kDayworkSlot), "S3,");
  EXPECT_EQ(store_.ListCount(3, kDayworkSlot), 0);
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "regp_bck.dbf"));
}

TEST_F(RegieDBTest, DeleteStatementListsFailingAtAnyStepLeavesEveryFileAsItWas) {
  for (int s = 1; s <= 3; ++s) {
    Add(kRentalSlot, s, 1, "010" + std::to_string(s));
    store_.SetDescription(s, 1, "Liste", kRentalSlot);
  }
  store_.Close(kRentalSlot);
  const auto before = SnapshotFolder(dir_.Path());
  // A failure is armed at step 1, 2 and so on, until the step number passes the count of steps the
  // operation goes through, where it must succeed. Each earlier step must fail, leave the slot
  // open and leave every file byte for byte as it was.
  for (int step = 1;; ++step) {
    ASSERT_TRUE(store_.Open(dir_.Path(), true, kRentalSlot));
    ScriptedInteraction ui;
    FailureInjection::Arm(step);
    const bool done = store_.DeleteStatementLists(2, 3, ui, kRentalSlot);
    const int seen = FailureInjection::StepsSeen();
    FailureInjection::Disarm();
    if (step > seen) {
      EXPECT_TRUE(done);
      break;
    }
    EXPECT_FALSE(done) << "step " << step;
    EXPECT_TRUE(store_.IsOpen(kRentalSlot)) << "step " << step;
    store_.Close(kRentalSlot);
    EXPECT_TRUE(SnapshotFolder(dir_.Path()) == before) << "step " << step;
  }
}

TEST_F(RegieDBTest, CopyToEuroConvertsPricesAndTotals) {
  TempFolder old;
  TempFolder target;
  ASSERT_TRUE(store_.Create(old.Path(), false, kSourceDayworkSlot));
  ASSERT_TRUE(store_.Open(old.Path(), true, kSourceDayworkSlot));
  EXPECT_FALSE(store_.Euro(kSourceDayworkSlot)) << "an older table is lire";
  TRegie e = Entry(1, 1, "Anna", "0101", 2, {{kMarch5, 2}});
  // A price of 1936270 lire is expected to read back as 1000 euro, and the total record's QNTTOT
  // as 2 × 1000 = 2000.
  e.price = 1936270;
  ASSERT_TRUE(store_.Write(e, kSourceDayworkSlot));
  ASSERT_TRUE(store_.ComputeTotal(1, 1, kSourceDayworkSlot));
  store_.Close(kSourceDayworkSlot);
  store_.Close(kDayworkSlot);
  ASSERT_TRUE(
      store_.CopyToEuro(old.Path(), false, target.Path(), kDayworkSlot, kSourceDayworkSlot, ui_));
  ASSERT_TRUE(store_.Open(target.Path(), true, kDayworkSlot));
  TRegie read;
  ASSERT_TRUE(store_.ReadEntry("Anna", 1, 1, read, kDayworkSlot));
  EXPECT_DOUBLE_EQ(read.price, 1000);
  EXPECT_EQ(read.pairs, e.pairs);
  store_.Close(kDayworkSlot);
  auto t = db::Table::Open(engine_, target.Path() / "regp");
  double totalAmount = -1;
  for (int rc = t->Top(); rc == db::kSuccess; rc = t->Skip(1))
    if (TrimRight(t->StrView(t->Field("CODICE"))) == "TOTALE")
      totalAmount = t->Double(t->Field("QNTTOT"));
  EXPECT_DOUBLE_EQ(totalAmount, 2000);
}

}  // namespace
}  // namespace valmor::store

namespace valmor::store {
namespace {

TEST_F(RegieDBTest, NumbersBeyondWhatALetterHoldsAreRefused) {
  struct Case {
    int statement, list;
    bool stored;
  };
  // kMaxListNumber is accepted as either the statement or the list number. One more than that, or
  // a statement of 0, is refused. Write, ComputeTotal and SetDescription must all agree on this.
  const Case cases[] = {{1, kMaxListNumber, true}, {kMaxListNumber, 1, true},
                        {1, kMaxListNumber + 1, false}, {kMaxListNumber + 1, 1, false},
                        {0, 1, false}};
  for (const Case& c : cases) {
    for (int slot : {kDayworkSlot, kRentalSlot}) {
      TRegie e = Entry(c.statement, c.list, "MAURER", "0101", 1);
      EXPECT_EQ(store_.Write(e, slot), c.stored) << c.statement << "/" << c.list;
      EXPECT_EQ(store_.ComputeTotal(c.statement, c.list, slot), c.stored);
      EXPECT_EQ(store_.SetDescription(c.statement, c.list, "x", slot), c.stored);
    }
  }
  // Nothing of the refused numbers landed on list 0 of statement 1.
  EXPECT_EQ(store_.ListCount(1, kDayworkSlot), kMaxListNumber);
  EXPECT_TRUE(store_.Entries(1, 0, kDayworkSlot).empty());
}

}  // namespace
}  // namespace valmor::store
