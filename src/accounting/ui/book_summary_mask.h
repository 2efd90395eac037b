#pragma once
// "Zusammenfassung" of a measurement book ("Positionen summieren"): the
// headings and positions of the book's entries with their amounts, built
// by the book's logic; "&Neu berechnen" builds it again, "&Alle zeigen"
// expands it.
#include <QDialog>

#include "accounting/book_context.h"

namespace valmor {
class TTreeList;
}

namespace valmor::accounting {

class TBookSummaryMask : public QDialog {
  Q_OBJECT

 public:
  // Built at once for the context's book.
  TBookSummaryMask(BookContext& context, QWidget* parent = nullptr);
  // "&Neu berechnen".
  void Recalculate();
  TTreeList* List() const { return list_; }

 private:
  BookContext& context_;
  TTreeList* list_ = nullptr;
};

}  // namespace valmor::accounting
