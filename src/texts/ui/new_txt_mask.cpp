/*
 * Dialog that creates a new text archive. NewArchive calls Prepare to reset every field for the
 * given kind, then runs the dialog modally. Save checks the name and structure row, builds a
 * NewArchiveRequest and calls CreateArchive. Only when the archive is created does it record the
 * name and accept, so NewArchive returns that name or an empty string. The rows of the structure
 * list follow kKeyFormats by index.
 */
#include "texts/ui/new_txt_mask.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/key_format.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/message_boxes.h"
#include "texts/archive_files.h"

namespace valmor {

TNewTxtMask::TNewTxtMask(store::TTextDB& texts, std::filesystem::path textsFolder, QWidget* parent)
    : TMaskDialog(parent),
      texts_(texts),
      textsFolder_(std::move(textsFolder)),
      name_(new QLineEdit(this)),
      structures_(new QListWidget(this)),
      lire_(new QRadioButton(this)),
      euro_(new QRadioButton(this)),
      newLayout_(new QCheckBox(this)) {
  setObjectName("TNewTxtMask");
  SetAsksBeforeDiscarding(false);
  name_->setMaxLength(20);
  auto* nameLabel = new QLabel(this);
  SetHint(nameLabel, "Name#Nome");
  auto* structureLabel = new QLabel(this);
  SetHint(structureLabel, "Kode-Format#Formato codice");
  // The list is filled in the order of kKeyFormats, so a row number picks the descriptor in Save.
  for (const NamedKeyFormat& format : kKeyFormats) {
    structures_->addItem(
        QString::fromUtf8(format.listEntry.data(), static_cast<int>(format.listEntry.size())));
  }
  auto* currency = new QGroupBox(this);
  SetHint(currency, "Währung#Valuta");
  lire_->setText("Lire");
  euro_->setText("Euro");
  auto* currencyLayout = new QHBoxLayout(currency);
  currencyLayout->addWidget(lire_);
  currencyLayout->addWidget(euro_);
  SetHint(newLayout_, "Neues Dateien-Format#Formato nuovo archivi");
  // A euro archive always has the new layout.
  connect(euro_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) newLayout_->setChecked(true);
    newLayout_->setEnabled(!on);
  });
  auto* create = MakeSaveButton("&Anlegen#&Creare");
  auto* back = MakeQuitButton("&Zurück#&Ritorna");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(create);
  buttons->addWidget(back);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(nameLabel);
  layout->addWidget(name_);
  layout->addWidget(structureLabel);
  layout->addWidget(structures_);
  layout->addWidget(currency);
  layout->addWidget(newLayout_);
  layout->addLayout(buttons);
  resize(320, 380);
}

void TNewTxtMask::Prepare(store::TextKind kind) {
  kind_ = kind;
  SetHint(this, kind == store::TextKind::kSpecial ? "Neue Sonderpositionen#Nuovi testi speciali"
                                                  : "Neue Standardtexte#Nuovi testi standard");
  name_->clear();
  structures_->setCurrentRow(0);  // "Prov. BZ"
  // If euro is already checked, toggled does not fire, so the new layout box is set and disabled
  // directly below.
  euro_->setChecked(true);
  newLayout_->setChecked(true);
  newLayout_->setEnabled(false);
  // Cleared on each preparation, so a name from an earlier run is not kept.
  created_.clear();
}

void TNewTxtMask::Save() {
  const std::string name = name_->text().trimmed().toStdString();
  const int row = structures_->currentRow();
  // An empty trimmed name or no selected row beeps and focuses the missing field, the name first.
  if (name.empty() || row < 0) {
    QApplication::beep();
    (name.empty() ? static_cast<QWidget*>(name_) : structures_)->setFocus();
    return;
  }
  // A checked row is a valid index into kKeyFormats, because the list holds exactly its entries.
  texts::NewArchiveRequest request{kind_, name, std::string(kKeyFormats[row].descriptor),
                                   euro_->isChecked(), newLayout_->isChecked()};
  // kExists and kFailed show an error and leave the dialog open, so the name can be changed and
  // tried again.
  switch (texts::CreateArchive(texts_, textsFolder_, request)) {
    case texts::NewArchiveOutcome::kExists:
      ShowError(this, QString::fromStdString(UiText(texts::ArchiveExistsMessage())));
      return;
    case texts::NewArchiveOutcome::kFailed:
      ShowError(this, QString::fromStdString(UiText(texts::ArchiveCreateFailedMessage())));
      return;
    case texts::NewArchiveOutcome::kCreated:
      created_ = name;
      structure_ = request.structure;
      accept();
  }
}

std::string TNewTxtMask::NewArchive(store::TextKind kind) {
  Prepare(kind);
  // Returns the created name only when Save accepted; any other way of closing gives an empty
  // string.
  return exec() == QDialog::Accepted ? created_ : std::string();
}

}  // namespace valmor
