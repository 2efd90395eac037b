#pragma once
// What the operations on one measurement book work with: the open project's
// books (slot 0), its positions (slot 0) and text archives, the book's
// number, and the user through `ui`.
#include "platform/interaction/interaction.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"
#include "store/text_db.h"

namespace valmor::accounting {

struct BookContext {
  store::TMsbuDB& books;
  store::TMassenDB& massen;
  store::TTextDB& texts;
  Interaction& ui;
  int book = 1;
};

}  // namespace valmor::accounting
