/*
 * Tests DeleteStatement, which removes one statement from the books, the daywork lists and the
 * rental lists after a confirmation, and moves the later statements down by one. It also tests
 * StoredTotalsFrom and StaleTotalsMessage, which name the stored totals in the description file
 * that now stand under old numbers. The fixture builds four statements whose entries carry the
 * statement number as their day, so the renumbering can be read back from the dates.
 */
#include "tools/statement_deletion.h"

#include <gtest/gtest.h>

#include "tool_fixture.h"

namespace valmor::tools {
namespace {

using store::SnapshotFiles;
using Kind = ScriptedInteraction::Kind;

// This is shown only when later statements exist that were moved down.
constexpr const char* kLongInformation =
    "Löschung beendet. WICHTIG: die Dokumente der nachfolgenden Baufortschritte müssen erneut "
    "gedruckt werden!";

class StatementDeletionTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    folder_path_ = folder_.MakeFolder("Schule");
    MakeBooks(folder_path_, 4, 10, true);
    MakeLists(folder_path_, store::kDayworkSlot, 4, 10, true);
    MakeLists(folder_path_, store::kRentalSlot, 4, 10, true);
    folder_.Write("Schule/beschr.ini",
                  "[sal]\r\ntot1=1.000\r\ntotreg1=1.000\r\ntot2=2.000\r\ntot3=3.000\r\n"
                  "tot4=4.000\r\n[anw]\r\nbetrag1=1.000\r\nbetrag2=2.000\r\n");
  }
  // DeleteStatement is called with the tables open. The failure test also requires them to be open
  // again after every run.
  void Reopen() {
    CloseAll();
    ASSERT_TRUE(msbu_.Open(folder_path_, true));
    ASSERT_TRUE(regie_.Open(folder_path_, true, store::kDayworkSlot));
    ASSERT_TRUE(regie_.Open(folder_path_, true, store::kRentalSlot));
  }
  // Returns, for each statement from 1 to 4, the day of the first daywork entry, or 0 when that
  // statement has none left.
  std::vector<int> DayworkDates() {
    std::vector<int> days;
    for (int s = 1; s <= 4; ++s) {
      const auto entries = regie_.Entries(s, 1, store::kDayworkSlot);
      days.push_back(entries.empty() ? 0 : DateFromEngine(entries[0].pairs[0].dayNumber).day);
    }
    return days;
  }

  fs::path folder_path_;
};

TEST_F(StatementDeletionTest, DeletingAStatementBeforeTheLastMovesTheLaterOnesDown) {
  std::vector<std::string> tables;
  ScriptedInteraction ui({true});
  const StatementDeletion done = DeleteStatement(
      2, folder_path_, stores_, ui, [&](const std::string& t) { tables.push_back(t); });
  ASSERT_EQ(done.outcome, ToolOutcome::kDone);
  EXPECT_EQ(ui.Texts(Kind::Question),
            std::vector<std::string>{"Bestätigen Sie das Löschen des 2. Baufortschritts?"});
  EXPECT_EQ(tables, (std::vector<std::string>{"Maßbuch", "Regielisten", "Mieten", ""}));
  EXPECT_EQ(msbu_.BookCount(), 3);
  store::TMsbu entry;
  ASSERT_TRUE(msbu_.ReadEntry(2, 1, true, entry));
  EXPECT_EQ(entry.date.day, 3) << "the former book 3";
  // After deleting statement 2, the former statements 3 and 4 sit in slots 2 and 3, and slot 4 is
  // empty.
  EXPECT_EQ(DayworkDates(), (std::vector<int>{1, 3, 4, 0}));
  EXPECT_EQ(regie_.Entries(3, 1, store::kRentalSlot).size(), 1u);
  EXPECT_EQ(ui.Texts(Kind::Information), std::vector<std::string>{kLongInformation});

  // The stored totals from statement 2 on stand under old numbers.
  EXPECT_EQ(done.stale.statements, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(done.stale.certificates, (std::vector<int>{2}));
  const auto warnings = ui.Texts(Kind::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Summen der Baufortschritte 2, 3, 4"), std::string::npos);
  EXPECT_NE(warnings[0].find("Zahlungsanweisungen 2"), std::string::npos);
}

TEST_F(StatementDeletionTest, DeletingTheLastStatementShowsTheShortInformation) {
  ScriptedInteraction ui({true});
  const StatementDeletion done = DeleteStatement(4, folder_path_, stores_, ui);
  ASSERT_EQ(done.outcome, ToolOutcome::kDone);
  EXPECT_EQ(ui.Texts(Kind::Information), std::vector<std::string>{"Löschung beendet."});
  EXPECT_EQ(msbu_.BookCount(), 3);
  // Deleting the last statement leaves only tot4 stale, and both certificates lie below it.
  EXPECT_EQ(done.stale.statements, std::vector<int>{4});
  EXPECT_TRUE(done.stale.certificates.empty());
}

TEST_F(StatementDeletionTest, NoChangesNothing) {
  CloseAll();
  const auto before = SnapshotFiles(folder_path_);
  Reopen();
  ScriptedInteraction ui({false});
  EXPECT_EQ(DeleteStatement(2, folder_path_, stores_, ui).outcome, ToolOutcome::kStopped);
  CloseAll();
  // Answering no must leave every file byte for byte as before.
  EXPECT_EQ(Differences(SnapshotFiles(folder_path_), before), "");
}

TEST_F(StatementDeletionTest, AFailureAtAnyStepLeavesEveryFileAsItWas) {
  CloseAll();
  const auto before = SnapshotFiles(folder_path_);
  store::ForEachFailingStep(
      [&] {
        Reopen();
        ScriptedInteraction ui({true});
        const bool done = DeleteStatement(2, folder_path_, stores_, ui).outcome ==
                          ToolOutcome::kDone;
        // The tables must be open again after each run, whether that run failed or finished.
        EXPECT_TRUE(msbu_.IsOpen(0));
        EXPECT_TRUE(regie_.IsOpen(store::kDayworkSlot));
        EXPECT_TRUE(regie_.IsOpen(store::kRentalSlot));
        CloseAll();
        return done;
      },
      [&] { EXPECT_EQ(Differences(SnapshotFiles(folder_path_), before), ""); });
}

TEST(StaleTotals, NameTheNumbersFromTheDeletedStatementOn) {
  const ProfileFile file = ProfileFile::FromText(
      "[sal]\r\ntot1=1\r\ntotreg3=1\r\ntot3=1\r\ntotsic5=1\r\ntot12=1\r\n"
      "[anw]\r\nbetrag3=1\r\nabgarantieimp4=1\r\n");
  // Only numbers from 2 upward count, each listed once and in numeric order: totreg3 and tot3 both
  // give 3, and 12 follows 3. totsic5 and abgarantieimp4 do not make their numbers stale.
  const StaleStoredTotals stale = StoredTotalsFrom(file, 2);
  EXPECT_EQ(stale.statements, (std::vector<int>{3, 12}));
  EXPECT_EQ(stale.certificates, std::vector<int>{3});
  EXPECT_TRUE(StoredTotalsFrom(file, 13).Empty());
  // With no stale totals the message is empty.
  EXPECT_EQ(StaleTotalsMessage(StoredTotalsFrom(file, 13), 13), "");
}

}  // namespace
}  // namespace valmor::tools
