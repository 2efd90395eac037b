#pragma once
// "Vergleich mit Massenberechnung": the quantities of a variant beside
// those of the book (CompareWithEstimate), as a tree of headings and
// positions.
#include <QDialog>

#include "accounting/book_context.h"
#include "estimate/ui/list_printing.h"
#include "platform/widgets/qt_interaction.h"

class QLineEdit;
class QPushButton;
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
  // Where "&Liste drucken" writes the tree, titled `projectCode`, ": ",
  // the window's caption and the compared variant; without a hand-over the
  // button stays disabled.
  void SetPrinting(estimate::TListPrinting printing, std::string projectCode);
  std::string PrintTitle() const;
  bool PrintList();

 private:
  BookContext& context_;
  QTabBar* tabs_ = nullptr;
  QLineEdit* labels_ = nullptr;
  TTreeList* list_ = nullptr;
  QPushButton* print_ = nullptr;
  estimate::TListPrinting printing_;
  std::string projectCode_;
  QtInteraction interaction_;
};

}  // namespace valmor::accounting
