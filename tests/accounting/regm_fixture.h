#pragma once
// A project made by code for the list editor tests: the book project of
// BookTest with its daywork and rental tables, and list 1 of statement 1.
#include "accounting/book_fixture.h"
#include "accounting/regm_context.h"
#include "store/regie_db.h"

namespace valmor::accounting {

class RegmTest : public BookTest {
 protected:
  void SetUp() override {
    BookTest::SetUp();
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
      ASSERT_TRUE(lists_.Create(project_, true, slot));
      ASSERT_TRUE(lists_.Open(project_, true, slot));
    }
  }
  void TearDown() override {
    lists_.Close(store::kDayworkSlot);
    lists_.Close(store::kRentalSlot);
    BookTest::TearDown();
  }

  RegmContext Context(ScriptedInteraction& ui, RegmKind kind) {
    return RegmContext{lists_, books_, massen_, texts_, ui, 1, 1, kind};
  }
  static int SlotOf(RegmKind kind) {
    return kind == RegmKind::kDaywork ? store::kDayworkSlot : store::kRentalSlot;
  }
  // Writes an entry of list 1 of statement 1 with pairs (day number,
  // quantity); its total is their sum.
  void ListEntry(RegmKind kind, const std::string& name, const std::string& code, double price,
                 std::vector<store::DatedQuantity> pairs = {}) {
    store::TRegie entry;
    entry.statement = 1;
    entry.list = 1;
    entry.name = name;
    entry.code = code;
    entry.price = price;
    for (const auto& pair : pairs) entry.quantity += pair.quantity;
    entry.pairs = std::move(pairs);
    ASSERT_TRUE(lists_.Write(entry, SlotOf(kind))) << name << code;
  }
  store::TRegie ReadListEntry(RegmKind kind, const std::string& key) {
    store::TRegie entry;
    EXPECT_TRUE(lists_.ReadEntry(key, 1, 1, entry, SlotOf(kind))) << key;
    return entry;
  }
  static long Day(int year, int month, int day) { return DateToEngine({year, month, day}); }

  store::TRegieDB lists_{mainDb_.Engine()};
};

}  // namespace valmor::accounting
