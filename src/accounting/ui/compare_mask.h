#pragma once
// "Vergleich mit Massenberechnung": the quantities of a variant beside
// those of the book (CompareWithEstimate), as a tree of headings and
// positions.
#include <QDialog>

#include "accounting/book_context.h"

class QLineEdit;
class QTabBar;

namespace valmor {
class TTreeList;
}

namespace valmor::accounting {

class TCompareMask : public QDialog {
  Q_OBJECT

 public:
  TCompareMask(BookContext& context, QWidget* parent = nullptr);
  // "&Neu berechnen": the comparison with the chosen variant.
  void Recalculate();
  TTreeList* List() const { return list_; }

 private:
  BookContext& context_;
  QTabBar* tabs_ = nullptr;
  QLineEdit* labels_ = nullptr;
  TTreeList* list_ = nullptr;
};

}  // namespace valmor::accounting
