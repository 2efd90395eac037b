// The entry page of daywork and rental lists: the checks of its fields,
// the price lookup and saving, and the keys of entries.
#include "accounting/regm_entry.h"
#include "accounting/regm_fixture.h"
#include "accounting/regm_keys.h"

namespace valmor::accounting {
namespace {

using Kind = ScriptedInteraction::Kind;
using Pairs = std::vector<store::DatedQuantity>;

// 01010101 has a text (12) and a position (15). 01010102 has only a text (40). 01010109 has
// neither. The rental list holds 01010101, and the daywork list holds it under MAURER. A project
// position gives its price without asking. An archive-only code is asked about: yes takes the text
// price, no refuses it. An unknown code is refused even after a yes.
TEST_F(RegmTest, LeavingTheCodeFieldChecksTheCodeItsPriceAndTheRentalKey) {
  Text("01010101", 12);
  Text("01010102", 40);
  Position("01010101", 15);
  ListEntry(RegmKind::kRental, "", "01010101", 15);
  ListEntry(RegmKind::kDaywork, "MAURER", "01010101", 15);
  struct Case {
    RegmKind kind;
    const char* typed;
    bool isNew;
    std::deque<bool> answers;
    const char* status;
    double price;
  };
  const Case cases[] = {
      // A position of the project: its price, no question.
      {RegmKind::kDaywork, "01.01.01.01", true, {}, "", 15},
      // The same code under another name is welcome in a daywork list ...
      {RegmKind::kDaywork, "01.01.01.01", false, {}, "", 15},
      // ... a rental list holds it once.
      {RegmKind::kRental, "01.01.01.01", true, {}, "Kode ist schon vorhanden", 0},
      {RegmKind::kRental, "01.01.01.01", false, {}, "", 15},
      // A code the project does not use: asked, then the archive's price.
      {RegmKind::kRental, "01.01.01.02", true, {true}, "", 40},
      {RegmKind::kRental, "01.01.01.02", true, {false}, "Kode ist nicht vorhanden im Projekt", 0},
      {RegmKind::kRental, "01.01.01.09", true, {true}, "Kode ist nicht vorhanden im Projekt", 0},
      {RegmKind::kRental, "1A.xx", true, {}, "Kode ist nicht korrekt", 0},
      {RegmKind::kRental, "", true, {}, "Kode muss eingegeben werden", 0},
  };
  for (const Case& c : cases) {
    // The queued answers are handed out in order, one per confirmation the check asks for.
    ScriptedInteraction ui(c.answers);
    RegmContext context = Context(ui, c.kind);
    const RegmCodeCheck check = CheckRegmCode(context, c.typed, c.isNew);
    EXPECT_EQ(ui.StatusText(), c.status) << c.typed;
    // The check passes exactly when the status line stays empty.
    EXPECT_EQ(check.ok, std::string(c.status).empty()) << c.typed;
    if (check.ok) {
      EXPECT_DOUBLE_EQ(check.price, c.price) << c.typed;
    } else {
      // Every refusal also beeps.
      EXPECT_FALSE(ui.Texts(Kind::Beep).empty()) << c.typed;
    }
  }
}

// The rental table opened by SetUp is closed and reopened with false, which makes it a lire table.
// 10 euro become about 19362.7, that is 10 × 1936.27, within 1 to absorb rounding.
TEST_F(RegmTest, APriceIsConvertedIntoTheCurrencyOfTheListTable) {
  lists_.Close(store::kRentalSlot);
  ASSERT_TRUE(lists_.Open(project_, false, store::kRentalSlot));  // a lire project
  Position("01010101", 10);  // euro
  ScriptedInteraction ui;
  RegmContext context = Context(ui, RegmKind::kRental);
  EXPECT_NEAR(*RegmEntryPrice(context, "01010101"), 19362.7, 1);
}

// Names are trimmed before the duplicate check, so "  MAURER " is refused. An entry may keep its
// own name when it is not new. Names that would not sort after "00TOTALE" are refused, including
// "!TEAM" and "(1) KRAN" because '!' and '(' come before '0'. "00ZAPPA" and "01 LKW" sort after it
// and pass.
TEST_F(RegmTest, DayworkNamesMustBeNewAndSortAfterTheListsOwnRecords) {
  ListEntry(RegmKind::kDaywork, "MAURER", "01010101", 15);
  struct Case {
    const char* name;
    bool isNew;
    const char* status;
  };
  const char* reserved = "Name nicht zulässig: er muss nach \"00TOTALE\" eingeordnet werden "
                         "(z.B. mit einem Buchstaben beginnen)";
  const Case cases[] = {
      {"BAGGER", true, ""},
      {"MAURER", true, "Name ist schon vorhanden"},
      {"  MAURER ", true, "Name ist schon vorhanden"},
      {"MAURER", false, ""},  // the entry's own name
      {"", true, "Name muss eingegeben werden"},
      {"00DESCR", true, reserved},
      {"00TOTALE", true, reserved},
      {"00ARBEITER", true, reserved},
      {"!TEAM", true, reserved},
      {"(1) KRAN", true, reserved},
      {"00ZAPPA", true, ""},
      {"01 LKW", true, ""},
  };
  for (const Case& c : cases) {
    ScriptedInteraction ui;
    RegmContext context = Context(ui, RegmKind::kDaywork);
    EXPECT_EQ(CheckRegmName(context, c.name, c.isNew), std::string(c.status).empty()) << c.name;
    EXPECT_EQ(ui.StatusText(), c.status) << c.name;
  }
}

// Runs once for each kind. The name " KRAN " is saved trimmed as the daywork key, while the rental
// entry is keyed by its code. Pairs appended as 10 then 3 March are stored as 3 then 10. The
// quantity is 8 + 2 = 10, and the list total is 10 × 12.5 = 125.
TEST_F(RegmTest, SavingWritesTheEntryWithItsPairsInDateOrderAndTheListTotal) {
  Text("01010101", 12);
  for (RegmKind kind : {RegmKind::kDaywork, RegmKind::kRental}) {
    ScriptedInteraction ui;
    RegmContext context = Context(ui, kind);
    RegmEntryPage page;
    page.name = " KRAN ";
    page.storageCode = "01010101";
    page.price = 12.5;
    DatedQuantities q;
    // Loading an empty set gives a page with no rows before the two appends.
    q.Load({});
    q.Append({{2025, 3, 10}, 2});
    q.Append({{2025, 3, 3}, 8});
    ASSERT_TRUE(SaveRegmEntry(context, page, q));
    EXPECT_FALSE(page.IsNew());
    const store::TRegie saved =
        ReadListEntry(kind, kind == RegmKind::kDaywork ? "KRAN" : "01010101");
    EXPECT_EQ(saved.pairs, (Pairs{{Day(2025, 3, 3), 8}, {Day(2025, 3, 10), 2}}));
    EXPECT_DOUBLE_EQ(saved.quantity, 10);
    EXPECT_DOUBLE_EQ(saved.price, 12.5);
    EXPECT_NEAR(lists_.SumEntries(1, 1, SlotOf(kind)).amount, 125, 1e-9);
    // Opening it again shows what was saved; saving it in place keeps one
    // record.
    DatedQuantities reopened;
    // Rental entries have an empty name, so their key falls back to the code.
    const auto open = OpenRegmEntry(context, saved.name.empty() ? saved.code : saved.name,
                                    reopened);
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(reopened.Pairs(), saved.pairs);
    // The opened page is not new, so saving it updates the record instead of adding a second one.
    RegmEntryPage again = *open;
    // Row 0 is the earliest pair (3 March, 8), so the quantity left is 2.
    reopened.Remove(0);
    ASSERT_TRUE(SaveRegmEntry(context, again, reopened));
    EXPECT_EQ(lists_.Entries(1, 1, SlotOf(kind)).size(), 1u);
    EXPECT_DOUBLE_EQ(ReadListEntry(kind, saved.name.empty() ? saved.code : saved.name).quantity,
                     2);
  }
}

// SaveRegmEntry repeats the key checks itself. Each case fails with its status, and the table
// still holds only the one fixture entry. A daywork entry without a code is refused, and "TOTALE"
// is reserved as a rental code.
TEST_F(RegmTest, SavingRefusesADuplicateKeyEvenWhenTheFieldCheckWasPassed) {
  ListEntry(RegmKind::kDaywork, "MAURER", "01010101", 15);
  ListEntry(RegmKind::kRental, "", "01010101", 15);
  struct Case {
    RegmKind kind;
    const char* name;
    const char* code;
    const char* status;
  };
  const Case cases[] = {
      {RegmKind::kDaywork, "MAURER", "01010102", "Name ist schon vorhanden"},
      {RegmKind::kDaywork, "00TOTALE", "01010102",
       "Name nicht zulässig: er muss nach \"00TOTALE\" eingeordnet werden (z.B. mit einem "
       "Buchstaben beginnen)"},
      {RegmKind::kDaywork, "HELFER", "", "Kode muss eingegeben werden"},
      {RegmKind::kRental, "", "01010101", "Kode ist schon vorhanden"},
      {RegmKind::kRental, "", "TOTALE",
       "Kode nicht zulässig: \"DESCR\" und \"TOTALE\" sind reserviert"},
  };
  for (const Case& c : cases) {
    ScriptedInteraction ui;
    RegmContext context = Context(ui, c.kind);
    RegmEntryPage page;
    page.name = c.name;
    page.storageCode = c.code;
    DatedQuantities q;
    q.Append({{2025, 3, 3}, 1});
    EXPECT_FALSE(SaveRegmEntry(context, page, q)) << c.name << c.code;
    EXPECT_EQ(ui.StatusText(), c.status) << c.name << c.code;
    EXPECT_EQ(lists_.Entries(1, 1, SlotOf(c.kind)).size(), 1u);
  }
}

// The same code saved under two names gives two records. An empty set of quantities still saves.
TEST_F(RegmTest, ADayworkListHoldsACodeUnderTwoNames) {
  ScriptedInteraction ui;
  RegmContext context = Context(ui, RegmKind::kDaywork);
  for (const char* name : {"MAURER", "HELFER"}) {
    RegmEntryPage page;
    page.name = name;
    page.storageCode = "01010101";
    page.price = 10;
    DatedQuantities q;
    ASSERT_TRUE(SaveRegmEntry(context, page, q)) << name;
  }
  EXPECT_EQ(lists_.Entries(1, 1, store::kDayworkSlot).size(), 2u);
}

// The cases share one table and run in order: the successful rename of each kind comes last, so
// the earlier cases still find their source key. The record count stays 2, so a rename moves the
// entry rather than copying it. Unlike the field checks, these statuses end with a full stop.
TEST_F(RegmTest, ChangingKeysRefusesTakenAndReservedOnes) {
  ListEntry(RegmKind::kDaywork, "MAURER", "01010101", 15);
  ListEntry(RegmKind::kDaywork, "HELFER", "01010101", 15);
  ListEntry(RegmKind::kRental, "", "01010101", 15);
  ListEntry(RegmKind::kRental, "", "01010102", 15);
  struct Case {
    RegmKind kind;
    const char* from;
    const char* to;
    const char* status;
    const char* key;  // the key the entry has afterwards
  };
  const Case cases[] = {
      {RegmKind::kRental, "01010101", "01010102", "Position ist schon vorhanden.", "01010101"},
      {RegmKind::kRental, "01010101", "DESCR",
       "Kode nicht zulässig: \"DESCR\" und \"TOTALE\" sind reserviert", "01010101"},
      {RegmKind::kRental, "01010101", "01010103", "", "01010103"},
      {RegmKind::kDaywork, "MAURER", "HELFER", "Name ist schon vorhanden.", "MAURER"},
      {RegmKind::kDaywork, "MAURER", "00DESCR",
       "Name nicht zulässig: er muss nach \"00TOTALE\" eingeordnet werden (z.B. mit einem "
       "Buchstaben beginnen)",
       "MAURER"},
      {RegmKind::kDaywork, "MAURER", "POLIER", "", "POLIER"},
  };
  for (const Case& c : cases) {
    ScriptedInteraction ui;
    RegmContext context = Context(ui, c.kind);
    const bool changed = c.kind == RegmKind::kRental ? ChangeRentalCode(context, c.from, c.to)
                                                     : ChangeDayworkName(context, c.from, c.to);
    EXPECT_EQ(changed, std::string(c.status).empty()) << c.to;
    EXPECT_EQ(ui.StatusText(), c.status) << c.to;
    EXPECT_TRUE(lists_.Exists(c.key, 1, 1, SlotOf(c.kind))) << c.to;
    EXPECT_EQ(lists_.Entries(1, 1, SlotOf(c.kind)).size(), 2u);
  }
}

// The first answer, no, keeps the entry. The second, yes, deletes it. No delete question defaults
// to yes, and the list total drops to 0 once the only entry is gone.
TEST_F(RegmTest, DeletingAsksWithNoAsTheDefault) {
  ListEntry(RegmKind::kRental, "", "01010101", 15, {{Day(2025, 3, 3), 2}});
  ScriptedInteraction ui({false, true});
  RegmContext context = Context(ui, RegmKind::kRental);
  EXPECT_FALSE(DeleteRegmEntry(context, "01010101"));
  EXPECT_TRUE(lists_.Exists("01010101", 1, 1, store::kRentalSlot));
  EXPECT_TRUE(DeleteRegmEntry(context, "01010101"));
  EXPECT_FALSE(lists_.Exists("01010101", 1, 1, store::kRentalSlot));
  EXPECT_TRUE(ui.QuestionsDefaultingToYes().empty());
  EXPECT_DOUBLE_EQ(lists_.GetListTotal(1, 1, store::kRentalSlot)->amount, 0);
}

}  // namespace
}  // namespace valmor::accounting
