#pragma once
// "Preis ändern": the price of one entry's code, shown with every use of the
// code in the variants and the books, and written into every entry of the
// code on confirmation (ChangeCodePrice).
#include <QDialog>

#include "accounting/book_context.h"

class QLineEdit;

namespace valmor::accounting {

class TPriceChangeMask : public QDialog {
  Q_OBJECT

 public:
  TPriceChangeMask(BookContext& context, int number, QWidget* parent = nullptr);
  // Shows the dialog; true when a new price was written.
  bool ChangeCodePrice();

 private:
  void Accept();

  BookContext& context_;
  std::string code_;
  QLineEdit* price_ = nullptr;
  bool written_ = false;
};

}  // namespace valmor::accounting
