/*
 * Modal PDF preview whose three menu actions are the only way to close it. Load enables "save and
 * print" only when allowed and reads the file into the QPdfDocument. PreviewDocument then runs the
 * dialog and reports whether one of the two print actions ended it.
 */
#include "reports/ui/preview_mask.h"

#include <QMenuBar>
#include <QVBoxLayout>

#include "foundation/bilingual.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/translate_form.h"

namespace valmor {

TWprevMask::TWprevMask(QWidget* parent) : TMaskDialog(parent) {
  setObjectName("TWprevMask");
  setWindowTitle("Preview");
  SetAsksBeforeDiscarding(false);
  auto* layout = new QVBoxLayout(this);
  auto* menuBar = new QMenuBar(this);
  auto* menu = menuBar->addMenu("Stampa");
  SetHint(menu, "&Drucken#Stam&pa");
  saveAndPrint_ = menu->addAction("Salva e stampa");
  SetHint(saveAndPrint_, "&Speichern und drucken#&Salva e stampa");
  print_ = menu->addAction("Stampa senza salvare");
  SetHint(print_, "&Drucken ohne zu speichern#S&tampa senza salvare");
  quit_ = menu->addAction("Fine");
  SetHint(quit_, "&Beenden#&Fine");
  layout->setMenuBar(menuBar);

  document_ = new QPdfDocument(this);
  view_ = new QPdfView(this);
  view_->setDocument(document_);
  view_->setPageMode(QPdfView::PageMode::MultiPage);
  view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  layout->addWidget(view_);
  resize(800, 1000);

  // Both print actions end with Accepted, so the result of PreviewDocument does not tell them
  // apart; only the quit action rejects.
  connect(saveAndPrint_, &QAction::triggered, this, [this] { done(QDialog::Accepted); });
  connect(print_, &QAction::triggered, this, [this] { done(QDialog::Accepted); });
  connect(quit_, &QAction::triggered, this, [this] { done(QDialog::Rejected); });
}

bool TWprevMask::Load(const std::filesystem::path& pdf, bool allowSave) {
  saveAndPrint_->setEnabled(allowSave);
  TranslateForm(this, Languages().uiLanguage);
  // Closes any earlier document first, so a failed load does not leave the previous file shown.
  document_->close();
  return document_->load(QString::fromStdString(pdf.string())) == QPdfDocument::Error::None;
}

bool TWprevMask::PreviewDocument(const std::filesystem::path& pdf, bool allowSave) {
  if (!Load(pdf, allowSave)) return false;
  const bool print = exec() == QDialog::Accepted;
  // Closes the document after the dialog ends, so the file is not held open between previews.
  document_->close();
  return print;
}

void TWprevMask::reject() {
  // Esc and the close button do nothing: "Beenden" in the menu ends the preview.
}

}  // namespace valmor
