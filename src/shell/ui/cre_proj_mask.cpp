/*
 * Runs the project creation dialog. The user moves the shared folder browser to a parent folder
 * and fills in the name, currency, layout and code format; Save then hands the result to
 * shell::CreateProjectFolder. Choice is the one place where the controls become a CreationChoice,
 * and both Save and the static Create read it. The currency and layout controls are tied: euro
 * always forces the new layout, and only lire lets the user clear it. The result is the created
 * folder in created_, which Create returns once exec accepts.
 */
#include "shell/ui/cre_proj_mask.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "shell/disabled_reasons.h"
#include "shell/ui/crea_dir_mask.h"

namespace valmor {
namespace {
// Indices into the currency items, which the constructor sets in this order (Lire, Euro).
constexpr int kLire = 0;
constexpr int kEuro = 1;
}  // namespace

TCreProjMask::TCreProjMask(TProjectBrowser::Places places, shell::ProjectStores& stores,
                           Interaction& ui, bool fixedFolders, QWidget* parent)
    : TMaskDialog(parent),
      browser_(new TProjectBrowser(std::move(places), this)),
      stores_(stores),
      ui_(ui),
      name_(new TEntryField(this)),
      currency_(new TRadioGroup(this)),
      newLayout_(new QCheckBox(this)),
      structure_(new QComboBox(this)),
      newFolder_(new QPushButton(this)) {
  setObjectName("TCreProjMask");
  SetHint(this, "Projekt anlegen#Creare progetto");
  SetAsksBeforeDiscarding(false);

  name_->setObjectName("EdName");
  SetHint(name_, "Name des Projekts#Nome del progetto");
  currency_->setObjectName("RgWahrung");
  SetHint(currency_, "Währung#Valuta£Lire£Euro");
  currency_->SetItems({"Lire", "Euro"});
  // Euro is the default, which is why the layout box below starts checked and locked; this matches
  // what CurrencyChosen does for index 1.
  currency_->SetItemIndex(kEuro);
  connect(currency_, &TRadioGroup::ItemChosen, this, &TCreProjMask::CurrencyChosen);
  newLayout_->setObjectName("CbNewFormat");
  SetHint(newLayout_, "Neues Dateien-Format#Formato nuovo archivi");
  newLayout_->setChecked(true);
  newLayout_->setEnabled(false);
  structure_->setObjectName("CbKodeFormat");
  for (const auto& entry : shell::CodeFormatEntries()) structure_->addItem(entry.name);
  structure_->setCurrentIndex(0);
  SetHint(newFolder_, "Neues Verzeichnis#Nuova cartella");
  newFolder_->setAutoDefault(false);
  connect(newFolder_, &QPushButton::clicked, this, &TCreProjMask::CreateFolderHere);
  // Double-clicking here only ever enters folders. Any other step that CreationStep yields is
  // ignored, so this dialog never opens a project.
  connect(browser_, &TProjectBrowser::EntryActivated, this, [this](const shell::BrowserEntry& e) {
    const shell::BrowserStep step = shell::CreationStep(e, browser_->Path());
    if (step.kind == shell::BrowserStep::Kind::Enter) browser_->SetPath(step.path);
  });

  auto* nameLabel = new QLabel(this);
  SetHint(nameLabel, "Name des Projekts#Nome del progetto");
  auto* structureLabel = new QLabel(this);
  SetHint(structureLabel, "Kode-Format#Formato codice");
  auto* form = new QGridLayout;
  form->addWidget(nameLabel, 0, 0);
  form->addWidget(name_, 0, 1, 1, 2);
  form->addWidget(structureLabel, 1, 0);
  form->addWidget(structure_, 1, 1);
  form->addWidget(newLayout_, 1, 2);
  // The currency group sits in the fourth column and spans both rows.
  form->addWidget(currency_, 0, 3, 2, 1);

  // In fixed-folders mode only the name can change. The browser stays where Create puts it, and
  // currency and code format keep their defaults: euro and the first format.
  if (fixedFolders) {
    browser_->SetPlacesEnabled(false);
    newFolder_->setEnabled(false);
    currency_->setEnabled(false);
    structure_->setEnabled(false);
    // The disabled controls say why when the mouse rests on them.
    const QString place = UiPair(shell::FixedFoldersProjectPlaceReason());
    const QString format = UiPair(shell::FixedFoldersProjectFormatReason());
    newFolder_->setToolTip(place);
    browser_->SetPlacesToolTip(place);
    // The layout box is already disabled by the euro default, so it gets the same explanation.
    for (QWidget* control : std::initializer_list<QWidget*>{currency_, structure_, newLayout_}) {
      control->setToolTip(format);
    }
  }

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(newFolder_);
  buttons->addStretch();
  buttons->addWidget(MakeSaveButton("&Anlegen#&creare"));
  buttons->addWidget(MakeQuitButton("&Zurück#&Ritorna"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_, 1);
  layout->addLayout(form);
  layout->addWidget(StatusPanels());
  layout->addLayout(buttons);
  resize(640, 560);
}

std::string TCreProjMask::Create(QWidget* parent, TProjectBrowser::Places places,
                                 shell::ProjectStores& stores, Interaction& ui, bool fixedFolders,
                                 shell::CreationChoice& choice) {
  TCreProjMask dialog(std::move(places), stores, ui, fixedFolders, parent);
  // Opens on the projects folder, because the constructor itself lists no folder.
  dialog.browser_->SetPath(dialog.browser_->Folders().projects);
  // When the user goes back, `choice` is left untouched and "" is returned.
  if (dialog.exec() != QDialog::Accepted) return {};
  choice = dialog.Choice();
  return dialog.created_;
}

void TCreProjMask::CurrencyChosen(int index) {
  // Switching to euro checks the box again, so a cleared box from a lire choice cannot carry over.
  // Back on lire, the box keeps that checked state until the user clears it.
  if (index == kEuro) newLayout_->setChecked(true);
  newLayout_->setEnabled(index == kLire);
}

shell::CreationChoice TCreProjMask::Choice() const {
  shell::CreationChoice choice;
  const auto entries = shell::CodeFormatEntries();
  const int index = structure_->currentIndex();
  // An index of -1 (empty combo) or one past the entries gives an empty structure, which Save
  // rejects.
  choice.structure = index >= 0 && index < static_cast<int>(entries.size())
                         ? entries[index].structure
                         : std::string();
  choice.euro = currency_->ItemIndex() == kEuro;
  // Euro forces the new layout even if the box were unchecked.
  choice.newLayout = choice.euro || newLayout_->isChecked();
  return choice;
}

void TCreProjMask::Save() {
  const std::string name = name_->text().trimmed().toStdString();
  const shell::CreationChoice choice = Choice();
  // A blank name (after trimming) or no code format beeps and keeps the dialog open, without
  // touching the disk.
  if (name.empty() || choice.structure.empty()) {
    QApplication::beep();
    return;
  }
  // Creates the project under the browser's current folder, which always ends in "/". An empty
  // result means creation failed.
  const std::string folder =
      shell::CreateProjectFolder(browser_->Path(), name, choice, stores_, ui_);
  if (folder.empty()) {
    // The folder may exist by now, with the tables made before the failure.
    browser_->SetPath(browser_->Path());
    return;
  }
  // Stored with a trailing separator, as Create promises: "/data/Proj" becomes "/data/Proj/".
  created_ = files::WithTrailingSeparator(folder);
  accept();
}

void TCreProjMask::CreateFolderHere() {
  const auto name = TCreaDir::AskName(this);
  if (!name) return;
  // Path() ends in "/", so plain concatenation gives the child folder.
  const std::string folder = browser_->Path() + name->toStdString();
  // An existing folder is not an error; the browser simply moves into it.
  if (!files::FolderExists(folder) && !files::CreateFolder(folder)) {
    ShowError(this, UiPair(shell::FolderCreationFailedMessage()));
    return;
  }
  browser_->SetPath(folder + "/");
}

}  // namespace valmor
