/*
 * Exercises TMassenDB's variant handling, its euro copy and its safety list against a project
 * folder built in SetUp. Results are checked through the store's own calls and also by reading the
 * dbf table and the sicherheit text file directly. The fixture keeps one TTextDB and one TMassenDB
 * over StoreTest's shared engine and scripted interaction, and each test starts with slot 0 open
 * on a freshly created table. Tests that read files behind the store's back close slot 0 first and
 * reopen it afterwards, so the store has written its state before any bytes are compared.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/dbase/table.h"
#include "store/backup_files.h"
#include "store/massen_db.h"
#include "store/text_db.h"
#include "store_test_support.h"

namespace valmor::store {
namespace {

namespace fs = std::filesystem;

class MassenVariantsTest : public StoreTest {
 protected:
  // Create followed by Open on slot 0 gives each test an empty, writable table in the project
  // folder; a failed assertion here stops the test before its body runs.
  void SetUp() override {
    StoreTest::SetUp();
    project_ = folder_.Path() / "proj";
    fs::create_directories(project_);
    ASSERT_TRUE(massen_.Create(project_ / "massen", true));
    ASSERT_TRUE(massen_.Open(project_, 0, true));
  }

  // Each written position gets the single calculation line "=variant+1", so variant 2 is stored
  // with "=3"; price defaults to 1 and quantity keeps its default.
  void Put(const std::string& code, int variant, double price = 1) {
    TMassen position;
    position.code = code;
    position.variant = variant;
    position.price = price;
    position.lines = {"=" + std::to_string(variant + 1)};
    ASSERT_TRUE(massen_.Write(position));
  }

  // Variants 0..4 of one code each, plus the base price list.
  void MakeFiveVariants() {
    for (int v = 0; v <= 4; ++v) Put("01.01.01.0" + std::to_string(v + 1), v);
    Put("01.01.01.09", kBasePriceList);
    ASSERT_TRUE(massen_.NewVariant(4));
  }

  // "code:letter" of every record in key order.
  std::vector<std::string> Records() {
    // The table is opened directly through dbase, so slot 0 is closed first and reopened at the
    // end, which gives the store back to the caller in the same open state.
    massen_.Close(0);
    std::vector<std::string> records;
    {
      auto table = dbase::Table::Open(mainDb_.Engine(), project_ / "massen");
      for (int rc = table->Top(); rc == dbase::kSuccess; rc = table->Skip(1)) {
        // Records flagged deleted stay in the file, so they are skipped to list only live ones.
        if (table->Deleted()) continue;
        std::string code = table->Str(table->Field("CODICE"));
        // Trailing padding is cut; for a code of only spaces find_last_not_of returns npos, npos +
        // 1 wraps to 0, and the whole string is erased.
        code.erase(code.find_last_not_of(' ') + 1);
        records.push_back(code + ":" + table->Str(table->Field("VARIANTE")));
      }
    }
    EXPECT_TRUE(massen_.Open(project_, 0, true));
    return records;
  }

  fs::path project_;
  TTextDB texts_{mainDb_, interaction_};
  TMassenDB massen_{mainDb_, texts_, interaction_};
};

TEST_F(MassenVariantsTest, DeletingAMiddleVariantMovesTheHigherOnesButNotTheBasePrices) {
  MakeFiveVariants();
  ASSERT_TRUE(massen_.DeleteVariant(2));
  // Deleting variant 2 (letter C) removes 01010103, while 01010104 and 01010105 move from D and E
  // down to C and D; the base price list keeps Z, and the a9999999 record now holds D, matching a
  // highest variant of 3.
  EXPECT_EQ(Records(), (std::vector<std::string>{"01010101:A", "01010102:B", "01010104:C",
                                                 "01010105:D", "01010109:Z", "a9999999:D"}));
  EXPECT_EQ(massen_.HighestVariant(0), 3);
  // A successful DeleteVariant leaves its backup of the table and the massenn.flt file in the
  // project.
  EXPECT_TRUE(fs::exists(project_ / "bck_massen.dbf"));
  EXPECT_TRUE(fs::exists(project_ / "massenn.flt"));
  EXPECT_TRUE(massen_.Exists("01.01.01.09", kBasePriceList));
}

TEST_F(MassenVariantsTest, DeletingTheHighestAndTheOnlyVariant) {
  MakeFiveVariants();
  // Removing the highest variant shifts nothing; the count drops from 4 to 3 and its one record is
  // gone.
  ASSERT_TRUE(massen_.DeleteVariant(4));
  EXPECT_EQ(massen_.HighestVariant(0), 3);
  EXPECT_FALSE(massen_.Exists("01.01.01.05", 4));

  // Variants 3, 2 and 1 are deleted from the top down, so each call again removes the highest one.
  for (int v = 3; v >= 1; --v) ASSERT_TRUE(massen_.DeleteVariant(v));
  Put("01.01.01.09", 0);
  ASSERT_TRUE(massen_.DeleteVariant(0));
  EXPECT_EQ(Records(), (std::vector<std::string>{"01010109:Z"})) << "sentinel gone too";
}

TEST_F(MassenVariantsTest, FailureAtAnyStepOfDeleteVariantRestoresEveryFile) {
  MakeFiveVariants();
  // A safety entry is added so that the sicherheit file exists and is part of every snapshot;
  // reopening makes the snapshot see files the store has already written.
  massen_.SafetyAdd("01.01.01.01", 3);
  massen_.Close(0);
  ASSERT_TRUE(massen_.Open(project_, 0, true));
  const auto before = SnapshotFiles(project_);
  // The first callback is the operation under test; the second runs after each failed attempt to
  // check that the store is still open and the folder matches the snapshot.
  ForEachFailingStep([&] { return massen_.DeleteVariant(2); },
                     [&] {
                       EXPECT_TRUE(massen_.IsOpen(0));
                       massen_.Close(0);
                       auto after = SnapshotFiles(project_);
                       // A failed attempt may leave bck_ backups behind, so they are dropped
                       // before comparing.
                       std::erase_if(
                           after, [](const auto& file) { return file.first.starts_with("bck_"); });
                       EXPECT_EQ(after, before);
                       ASSERT_TRUE(massen_.Open(project_, 0, true));
                     });
}

TEST_F(MassenVariantsTest, CopyToEuroConvertsPricesAndKeepsEverythingElse) {
  // The lire table is opened in the same slot 0, so the project's table is closed first; Create
  // and Open with false give the older layout.
  massen_.Close(0);
  const fs::path lire = folder_.Path() / "lire";
  fs::create_directories(lire);
  ASSERT_TRUE(massen_.Create(lire / "massen", false));
  ASSERT_TRUE(massen_.Open(lire, 0, false));
  TMassen position;
  position.code = "01.01.01.01";
  position.price = 19362.7;
  position.quantity = 2;
  position.lines = {"Text " + std::string(55, 'x'), "=2"};  // in the memo
  ASSERT_TRUE(massen_.Write(position));
  // Announcing variant 1 here lets the last check confirm that the copy carries the
  // highest-variant count across.
  ASSERT_TRUE(massen_.NewVariant(1));
  massen_.Close(0);

  const fs::path euro = folder_.Path() / "euro";
  fs::create_directories(euro);
  ASSERT_TRUE(massen_.CopyToEuro(lire, euro));
  // After a successful copy both slots are left closed.
  EXPECT_FALSE(massen_.IsOpen(0));
  EXPECT_FALSE(massen_.IsOpen(1));
  ASSERT_TRUE(massen_.Open(euro, 0, true));
  EXPECT_TRUE(massen_.IsNewLayout(0));
  const auto copied = massen_.Read("01.01.01.01", 0);
  ASSERT_TRUE(copied);
  // 19362.7 lire become 10 euro, a factor of 1936.27, while quantity and memo text pass unchanged.
  EXPECT_DOUBLE_EQ(copied->price, 10);
  EXPECT_DOUBLE_EQ(copied->quantity, 2);
  EXPECT_EQ(copied->lines.front(), position.lines.front());
  EXPECT_EQ(massen_.HighestVariant(0), 1);
}

TEST_F(MassenVariantsTest, FailureAtAnyStepOfCopyToEuroLeavesTheTargetAsItWas) {
  Put("01.01.01.01", 0);
  massen_.Close(0);
  const fs::path target = folder_.Path() / "target";
  fs::create_directories(target);
  // An older massen.dbf already in the target must come through every failed copy byte for byte.
  std::ofstream(target / "massen.dbf") << "older";
  // The snapshot spans the whole temporary folder, so neither the source project nor the target
  // may change.
  const auto before = SnapshotFiles(folder_.Path());
  ForEachFailingStep([&] { return massen_.CopyToEuro(project_, target); },
                     [&] { EXPECT_EQ(SnapshotFiles(folder_.Path()), before); });
}

class SafetyListTest : public MassenVariantsTest {};

TEST_F(SafetyListTest, EntriesAreNumberedAndSavedInTheCurrentForm) {
  Put("01.01.01.01", 0, 100);
  massen_.SafetyAdd("01.01.01.01", 12.5);
  massen_.SafetyAdd("01.01.01.02", 3);
  // Entries are numbered in the order they are added, so the second one is SIC 2; a code with no
  // entry gets an empty label.
  EXPECT_EQ(massen_.SafetyLabel("01.01.01.02"), "SIC 2");
  EXPECT_EQ(massen_.SafetyLabel("01.01.01.03"), "");
  EXPECT_DOUBLE_EQ(massen_.SafetyAmountOf("01.01.01.01"), 12.5);
  EXPECT_TRUE(massen_.SafetyAnyInVariant(0));
  EXPECT_FALSE(massen_.SafetyAnyInVariant(1));
  EXPECT_DOUBLE_EQ(massen_.SafetyVariantTotal(0), 100);
  massen_.SafetySet(7, "01.01.01.01", 1);
  EXPECT_EQ(massen_.SafetyEntryAt(0)->number, 2) << "sorted by number";
  EXPECT_EQ(massen_.SafetyEntryByNumber(7)->code, "01010101");
  massen_.Close(0);
  // The file holds a "##" header and one "number#code;amount" line per entry, with codes in
  // storage form without dots, amounts with a decimal comma and two places, and CRLF line ends.
  EXPECT_EQ(testing::ReadBytes(project_ / "sicherheit"),
            "##\r\n2#01010102;3,00\r\n7#01010101;1,00\r\n");
  ASSERT_TRUE(massen_.Open(project_, 0, true));
  // Reopening reads the numbers back from the file, so the label keeps the 7 given by SafetySet.
  EXPECT_EQ(massen_.SafetyCount(), 2);
  EXPECT_EQ(massen_.SafetyLabel("01.01.01.01"), "SIC 7");
}

TEST_F(SafetyListTest, RemovingAsksForEveryVariantAndBookUsingThePosition) {
  Put("01.01.01.01", 0);
  Put("01.01.01.01", 1);
  ASSERT_TRUE(massen_.NewVariant(1));
  massen_.SafetyAdd("01.01.01.01", 1);
  // The first attempt gets a yes and then a no; the no refuses the removal and the entry stays.
  interaction_.AddAnswer(true);
  interaction_.AddAnswer(false);
  EXPECT_FALSE(massen_.SafetyRemove("01.01.01.01"));
  EXPECT_EQ(massen_.SafetyCount(), 1);
  // The second attempt takes three yes answers with the position in variants 0 and 1 and the
  // callback naming book 2; UnscriptedQuestions shows that no question went unanswered.
  interaction_.AddAnswer(true);
  interaction_.AddAnswer(true);
  interaction_.AddAnswer(true);
  EXPECT_TRUE(
      massen_.SafetyRemove("01.01.01.01", [](std::string_view) { return std::vector<int>{2}; }));
  EXPECT_EQ(massen_.SafetyCount(), 0);
  EXPECT_EQ(interaction_.UnscriptedQuestions(), 0);
  massen_.Close(0);
  EXPECT_EQ(testing::ReadBytes(project_ / "sicherheit"), "") << "an emptied list is written empty";
}

// The list is the only record of the safety costs of a session: each change
// reaches the file at once, not only when the project is closed.
TEST_F(SafetyListTest, EveryChangeIsWrittenAtOnce) {
  const fs::path file = project_ / "sicherheit";
  massen_.SafetyAdd("01.01.01.01", 12.5);
  EXPECT_EQ(testing::ReadBytes(file), "##\r\n1#01010101;12,50\r\n");
  massen_.SafetyAdd("01.01.01.02", 3);
  massen_.SafetySet(7, "01.01.01.01", 1);
  EXPECT_EQ(testing::ReadBytes(file), "##\r\n2#01010102;3,00\r\n7#01010101;1,00\r\n");
  ASSERT_TRUE(massen_.SafetyRemove("01.01.01.02"));
  EXPECT_EQ(testing::ReadBytes(file), "##\r\n7#01010101;1,00\r\n");
  // SafetyRecode changes only the stored code, while number 7 and amount 1,00 stay.
  ASSERT_TRUE(massen_.SafetyRecode("01.01.01.01", "01.01.01.04"));
  EXPECT_EQ(testing::ReadBytes(file), "##\r\n7#01010104;1,00\r\n");
  ASSERT_TRUE(massen_.SafetyRecode("01.01.01.04", "01.01.01.01"));
  Put("01.01.01.03", 0);
  ASSERT_TRUE(massen_.NewVariant(1));  // a new sentinel empties the list
  EXPECT_EQ(testing::ReadBytes(file), "");

  // An old-form list is stored converted as soon as the opening converted it.
  massen_.Close(0);
  // A list without the "##" header is the old form, and opening it asks for confirmation, answered
  // yes here.
  std::ofstream(file, std::ios::binary) << "01010101;100\r\n";
  interaction_.AddAnswer(true);
  ASSERT_TRUE(massen_.Open(project_, 0, true));
  // The old entry gets number 1, and its amount 100 is written with two decimals.
  EXPECT_EQ(testing::ReadBytes(file), "##\r\n1#01010101;100,00\r\n");
}

TEST_F(SafetyListTest, RemovingAsksAboutTheBooksTheStoreWasGiven) {
  massen_.SafetyAdd("01.01.01.01", 1);
  std::string asked;
  // SafetyRemove consults this callback when no books callback is passed; it records the code it
  // is asked about and names books 1 and 3.
  massen_.SetBooksHoldingTwice([&asked](std::string_view code) {
    asked = code;
    return std::vector<int>{1, 3};
  });
  // A yes followed by a no refuses the removal, as in the variant test.
  interaction_.AddAnswer(true);
  interaction_.AddAnswer(false);
  EXPECT_FALSE(massen_.SafetyRemove("01.01.01.01"));
  EXPECT_EQ(asked, "01010101") << "the books are asked about the storage form";
  EXPECT_EQ(massen_.SafetyCount(), 1);
  interaction_.AddAnswer(true);
  interaction_.AddAnswer(true);
  EXPECT_TRUE(massen_.SafetyRemove("01.01.01.01"));
  // The two attempts together used exactly the four scripted answers.
  EXPECT_EQ(interaction_.Texts(ScriptedInteraction::Kind::Question).size(), 4u);
  EXPECT_EQ(interaction_.UnscriptedQuestions(), 0);
}

TEST_F(SafetyListTest, UnnumberedFormIsNumberedInLineOrder) {
  massen_.Close(0);
  // The header is present, but the lines lack the "number#" prefix.
  std::ofstream(project_ / "sicherheit", std::ios::binary)
      << "##\r\n01010101;5,5\r\n01010102;2\r\n";
  ASSERT_TRUE(massen_.Open(project_, 0, true));
  // Numbers follow line order, so the second line is entry 2, and "5,5" parses as 5.5.
  EXPECT_EQ(massen_.SafetyLabel("01.01.01.02"), "SIC 2");
  EXPECT_DOUBLE_EQ(massen_.SafetyAmountOf("01.01.01.01"), 5.5);
  massen_.Close(0);
  EXPECT_EQ(testing::ReadBytes(project_ / "sicherheit"), "##\r\n01010101;5,5\r\n01010102;2\r\n")
      << "unchanged lists are not rewritten";
}

TEST_F(SafetyListTest, OldFormIsConvertedAfterConfirmation) {
  Put("01.01.01.02", 1);
  ASSERT_TRUE(massen_.NewVariant(1));
  massen_.Close(0);
  // Lines before "#1" belong to variant 0 and lines after it to variant 1; "100?2" gives an amount
  // and a quantity, and the later line for 01010101 with 0 does not replace its amount of 100.
  const std::string old = "01010101;100?2\r\n01010102;50\r\n#1\r\n01010102;50\r\n01010101;0\r\n";
  std::ofstream(project_ / "sicherheit", std::ios::binary) << old;

  interaction_.AddAnswer(false);
  // Declining makes Open fail and leaves the old file untouched.
  EXPECT_FALSE(massen_.Open(project_, 0, false)) << "declined";
  EXPECT_EQ(testing::ReadBytes(project_ / "sicherheit"), old);

  interaction_.AddAnswer(true);
  ASSERT_TRUE(massen_.Open(project_, 0, false));
  // Accepting first backs up both the list and the table.
  EXPECT_EQ(testing::ReadBytes(project_ / "bck_sicherheit"), old);
  EXPECT_TRUE(fs::exists(project_ / "bck_massen.dbf"));
  const auto added = massen_.Read("01.01.01.01", 0);
  ASSERT_TRUE(added);
  EXPECT_DOUBLE_EQ(added->quantity, 2);
  // 100 euro times 1936.27 gives the stored 193627.
  EXPECT_DOUBLE_EQ(added->price, 193627) << "euro amount in a lire project";
  EXPECT_TRUE(massen_.Exists("01.01.01.02", 0));
  ASSERT_EQ(interaction_.Texts(ScriptedInteraction::Kind::Information).size(), 1u);
  EXPECT_EQ(interaction_.Texts(ScriptedInteraction::Kind::Information)[0],
            "Die Position 01.01.01.02 in Variante 1 ist schon vorhanden. Die entsprechende "
            "Sicherheistkosten-Position wird nicht eingefugt.");
  // Line 2 of section 1 numbers 01010101 last.
  EXPECT_EQ(massen_.SafetyLabel("01.01.01.01"), "SIC 2");
  EXPECT_EQ(massen_.SafetyLabel("01.01.01.02"), "SIC 1");
  massen_.Close(0);
  EXPECT_EQ(testing::ReadBytes(project_ / "sicherheit"),
            "##\r\n1#01010102;50,00\r\n2#01010101;100,00\r\n");
}

}  // namespace
}  // namespace valmor::store
