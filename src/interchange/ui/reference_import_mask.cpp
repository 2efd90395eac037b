/*
 * Builds the modal window that imports a reference price workbook into the standard texts, in full
 * mode or in new-prices mode. Import asks for the file through a replaceable chooser, reads the
 * workbook and runs ImportReferencePrices. The nested Progress object passes the importer's status
 * text and row count to the line edit and the progress bar. A running_ flag blocks a second import
 * and blocks closing while events are handled during the read. abortPressed_ carries the abort
 * button's clicks to the import's stop question.
 */
#include "interchange/ui/reference_import_mask.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QMenuBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/translate_form.h"

namespace valmor::interchange {
namespace {

// The action is created with no text, and its visible label comes from the hint when the form is
// translated.
QAction* MenuItem(QMenuBar* menu, const char* name, const char* hint) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  SetHint(action, hint);
  return action;
}

std::filesystem::path AskReferenceWorkbook(QWidget* parent, const std::filesystem::path& folder) {
  const QString file =
      QFileDialog::getOpenFileName(parent, QString(), QString::fromStdString(folder.string()),
                                   "Excel-Files (*.xls *.xlsx);;Excel-Files (*.xls)");
  // A cancelled dialog returns an empty QString, which becomes an empty path so that Import
  // returns without doing anything.
  return file.isEmpty() ? std::filesystem::path() : std::filesystem::path(file.toStdString());
}

}  // namespace

void TExcelPrzMask::Progress::SetStatusText(const std::string& text) {
  mask_->current_->setText(QString::fromStdString(text));
}

void TExcelPrzMask::Progress::ProgressStart(const std::string&, int total) {
  // A zero maximum would give a range of 0 to 0, which QProgressBar shows as a busy indicator, so
  // the maximum is kept at 1 or more.
  mask_->bar_->setMaximum(std::max(total, 1));
  mask_->bar_->setValue(0);
}

void TExcelPrzMask::Progress::ProgressStep(int done) { mask_->bar_->setValue(done); }

// Events are handled at most once every 10 ms. This keeps the window and the abort button
// responsive without slowing the row loop.
void TExcelPrzMask::Progress::LetPendingMessagesRun() {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now - lastRun_ < 10) return;
  lastRun_ = now;
  QApplication::processEvents();
}

TExcelPrzMask::TExcelPrzMask(ReferenceMode mode, store::TTextDB& texts,
                             std::filesystem::path folder, QWidget* parent)
    : TMaskDialog(parent),
      mode_(mode),
      texts_(texts),
      folder_(std::move(folder)),
      choose_(AskReferenceWorkbook),
      progress_(this) {
  setObjectName("ExcelPrzMask");
  SetHint(this, mode == ReferenceMode::kFull
                    ? "Import der Richtpreise#Import del prezzario"
                    : "Import der neuen Preise aus Richtpreisen#Aggiornamento prezzi da prezzario");
  // There is no unsaved input to protect, so closing does not ask first.
  SetAsksBeforeDiscarding(false);
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  connect(MenuItem(menu, "Beenden", "&Beenden#&Chiudere"), &QAction::triggered, this,
          &TExcelPrzMask::reject);
  connect(MenuItem(menu, "Importieren", "&Importieren#&Importare"), &QAction::triggered, this,
          &TExcelPrzMask::Import);
  layout->setMenuBar(menu);

  auto* grid = new QGridLayout;
  current_ = MakeHinted<QLineEdit>(this, "currKode", "");
  current_->setReadOnly(true);
  current_->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(MakeHintLabel(this, "Laufende Position#Voce corrente"), 0, 0);
  grid->addWidget(current_, 0, 1);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar");
  bar_->setRange(0, 100);
  bar_->setValue(0);
  layout->addWidget(bar_);
  abort_ = MakeHinted<QPushButton>(this, "abortBtn", "Unterbrechen#Interrompere");
  abort_->setVisible(false);
  // The click only sets a flag. The importer reads and clears it through the stop question.
  connect(abort_, &QPushButton::clicked, this, [this] { abortPressed_ = true; });
  layout->addWidget(abort_, 0, Qt::AlignLeft);
  layout->addStretch(1);
  // Translation runs after every hinted control exists, so each one gets its text in the current
  // language.
  TranslateForm(this, CurrentUiLanguage());
  resize(460, 160);
}

bool TExcelPrzMask::Import() {
  // During the import, processEvents can deliver another "Importieren" trigger. This guard keeps
  // that trigger from starting a second run.
  if (running_) return false;
  const std::filesystem::path path = choose_(this, folder_);
  // Cancelling the file choice leaves the window open.
  if (path.empty()) return false;
  const sheet::ReadResult read = ReadReferenceWorkbook(path);
  if (!read.workbook) {
    valmor::ShowError(this, QString::fromStdString(UiText("Fehler beim Öffnen der Datei!",
                                                          "Errore durante l'apertura del file")));
    return false;
  }
  running_ = true;
  abortPressed_ = false;
  abort_->setVisible(true);
  // The question is asked once per press of the button.
  const StopRequest stop = [this] { return std::exchange(abortPressed_, false); };
  const ReferenceImportResult result =
      ImportReferencePrices(*read.workbook, mode_, texts_, progress_, stop);
  written_ = result.written;
  abort_->setVisible(false);
  running_ = false;
  // The window closes after any completed run, even one that wrote nothing. The caller tells these
  // apart with Written().
  accept();
  return true;
}

void TExcelPrzMask::reject() {
  // Esc or "Beenden" delivered by processEvents during a read is ignored.
  if (running_) return;
  TMaskDialog::reject();
}

bool ImportReferencePricesDialog(QWidget* parent, ReferenceMode mode, store::TTextDB& texts,
                                 const std::filesystem::path& folder) {
  TExcelPrzMask mask(mode, texts, folder, parent);
  mask.exec();
  // A run that wrote 0 entries, or no run at all, gives false.
  return mask.Written() > 0;
}

}  // namespace valmor::interchange
