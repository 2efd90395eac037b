#pragma once
// What the operations on one daywork or rental list work with: the open
// project's lists (slots 0 and 1), its books (for the new prices), its
// positions and text archives, the list (statement, number, kind), and the
// user through `ui`.
#include "accounting/book_context.h"
#include "platform/interaction/interaction.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"
#include "store/text_db.h"

namespace valmor::accounting {

// The kind of a list: the number the main window and the stores use.
enum class RegmKind { kDaywork = 0, kRental = 1 };

struct RegmContext {
  store::TRegieDB& lists;
  store::TMsbuDB& books;
  store::TMassenDB& massen;
  store::TTextDB& texts;
  Interaction& ui;
  int statement = 1;
  int list = 1;
  RegmKind kind = RegmKind::kDaywork;

  bool Daywork() const { return kind == RegmKind::kDaywork; }
  int Slot() const { return Daywork() ? store::kDayworkSlot : store::kRentalSlot; }
  // The currency of the list's table.
  bool Euro() const { return lists.Euro(Slot()); }
  // The same stores as the book operations see them (texts, prices).
  BookContext Book() const { return BookContext{books, massen, texts, ui, 1}; }
};

}  // namespace valmor::accounting
