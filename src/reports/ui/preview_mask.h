#pragma once
// TWprevMask: the document shown inside the program (as PDF) before it is
// printed. Its menu "Stampa" offers printing (with or without taking the
// document back, which the preview cannot change) or ending without printing;
// the window closes only through the menu.
#include <QPdfDocument>
#include <QPdfView>
#include <filesystem>

#include "platform/widgets/mask_dialog.h"

class QAction;

namespace valmor {

class TWprevMask : public TMaskDialog {
  Q_OBJECT
 public:
  explicit TWprevMask(QWidget* parent = nullptr);

  // Loads `pdf` without showing the window; false when it cannot be read.
  bool Load(const std::filesystem::path& pdf, bool allowSave);
  // Shows the preview modally; true when the user asked to print.
  bool PreviewDocument(const std::filesystem::path& pdf, bool allowSave);

  int PageCount() const { return document_->pageCount(); }
  QAction* SaveAndPrintAction() const { return saveAndPrint_; }
  QAction* PrintAction() const { return print_; }
  QAction* QuitAction() const { return quit_; }

  void reject() override;  // only the menu closes the window

 private:
  QPdfDocument* document_;
  QPdfView* view_;
  QAction* saveAndPrint_;
  QAction* print_;
  QAction* quit_;
};

}  // namespace valmor
