/*
 * Dialog that runs the tagged text file import. Save gets a file name from the chooser or a file
 * dialog and marks the import as running. It then calls ImportTaggedFile with a callback that
 * handles pending window events and consumes interruptRequested_. RequestInterrupt and reject set
 * that flag only while running_ is true. wrote_ gathers the results across imports, and Run
 * returns it after exec.
 */
#include "texts/ui/imp_fxt_mask.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/widgets/hint.h"
#include "platform/widgets/status_panels.h"

namespace valmor {

TImpFxtMask::TImpFxtMask(texts::CatalogueEditing& editing, store::TTextDB& texts, QWidget* parent)
    : TMaskDialog(parent),
      editing_(editing),
      texts_(texts),
      ui_(this),
      interrupt_(new QPushButton(this)) {
  setObjectName("TImpFxtMask");
  SetAsksBeforeDiscarding(false);
  SetHint(this, "Importieren#Importare");
  ui_.SetStatusPanels(StatusPanels());
  auto* run = MakeSaveButton("&Importieren#&Importare");
  SetHint(interrupt_, "Unterbrechen#Interrompere");
  // With auto-default off, the button does not become the dialog's default button when it takes
  // focus.
  interrupt_->setAutoDefault(false);
  interrupt_->setEnabled(false);
  connect(interrupt_, &QPushButton::clicked, this, &TImpFxtMask::RequestInterrupt);
  auto* quit = MakeQuitButton("&Beenden#&Fine");
  auto* explanation = new QLabel(this);
  SetHint(explanation,
          "Texte aus einer FXT-Datei in die Standardtexte einlesen#Importare testi da un file FXT "
          "nei testi standard");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(run);
  buttons->addWidget(interrupt_);
  buttons->addStretch();
  buttons->addWidget(quit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(explanation);
  layout->addLayout(buttons);
  layout->addWidget(StatusPanels());
  resize(520, 120);
}

void TImpFxtMask::RequestInterrupt() {
  if (running_) interruptRequested_ = true;
}

void TImpFxtMask::Save() {
  // Save can be reached again through the event processing during an import, and is then ignored.
  if (running_) return;
  std::string file;
  if (chooseFile_) {
    file = chooseFile_();
  } else {
    file = QFileDialog::getOpenFileName(this, QString(), QString(), "FXT-Files (*.fxt);;*.* (*)")
               .toStdString();
  }
  // An empty name means the choice was cancelled, so nothing changes.
  if (file.empty()) return;
  running_ = true;
  interruptRequested_ = false;
  interrupt_->setEnabled(true);
  // Between entries the window answers, so "Unterbrechen" can be pressed.
  const auto interrupted = [this] {
    QApplication::processEvents();
    const bool requested = interruptRequested_;
    interruptRequested_ = false;
    return requested;
  };
  const texts::TaggedImportResult result =
      texts::ImportTaggedFile(editing_, texts_, file, *interaction_, interrupted);
  interrupt_->setEnabled(false);
  running_ = false;
  // Stays true once any import has written an entry.
  wrote_ = wrote_ || result.written > 0;
}

// reject keeps the dialog open while an import runs.
void TImpFxtMask::reject() {
  // Closing while the import runs is a request to interrupt it.
  if (running_) {
    RequestInterrupt();
    return;
  }
  TMaskDialog::reject();
}

bool TImpFxtMask::Run() {
  exec();
  return wrote_;
}

}  // namespace valmor
