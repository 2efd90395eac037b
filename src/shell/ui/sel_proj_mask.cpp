/*
 * Lets the user pick a project with the shared folder browser. A double-click or "Öffnen" passes
 * the entry to Activate, where shell::PickerStep decides whether it is chosen, entered or left
 * alone. The chosen path lands in chosen_, which Choose returns once the dialog is accepted. A
 * menu links the selected entry into the projects or favourites folder, and UpdateLinkMenu enables
 * or disables it on every selection change.
 */
#include "shell/ui/sel_proj_mask.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/files/local_paths.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"
#include "shell/project_link.h"

namespace valmor {

TSelProjMask::TSelProjMask(TProjectBrowser::Places places, QWidget* parent)
    : TMaskDialog(parent), browser_(new TProjectBrowser(std::move(places), this)) {
  setObjectName("TSelProjMask");
  SetHint(this, "Projekt wählen#Scegliere progetto");
  SetAsksBeforeDiscarding(false);

  auto* menuBar = new QMenuBar(this);
  linkMenu_ = menuBar->addMenu(QString());
  linkMenu_->setObjectName("InFavoriteneinfugen");
  SetHint(linkMenu_->menuAction(), "In Favoriten einfügen#Aggiungere a preferiti");
  QAction* intoProjects = linkMenu_->addAction(QString());
  SetHint(intoProjects, "in Projekte-Verzeichnis#in elenco progetti");
  connect(intoProjects, &QAction::triggered, this, &TSelProjMask::LinkIntoProjects);
  QAction* intoFavourites = linkMenu_->addAction(QString());
  SetHint(intoFavourites, "in Windows-Favoriten#in preferiti di Windows");
  connect(intoFavourites, &QAction::triggered, this, &TSelProjMask::LinkIntoFavourites);

  connect(browser_, &TProjectBrowser::EntryActivated, this, &TSelProjMask::Activate);
  connect(browser_, &TProjectBrowser::SelectionChanged, this, &TSelProjMask::UpdateLinkMenu);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(MakeSaveButton("Ö&ffnen#&Aprire"));
  buttons->addWidget(MakeQuitButton("&Zurück#&Ritorna"));
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addWidget(browser_, 1);
  layout->addLayout(buttons);
  resize(620, 480);
}

std::string TSelProjMask::Choose(QWidget* parent, TProjectBrowser::Places places,
                                 const std::string& startFolder) {
  TSelProjMask picker(std::move(places), parent);
  // A start folder that cannot be listed falls back to the projects folder.
  if (!picker.browser_->SetPath(startFolder))
    picker.browser_->SetPath(picker.browser_->Folders().projects);
  if (picker.exec() != QDialog::Accepted) return {};
  return picker.chosen_;
}

void TSelProjMask::Save() {
  // With no selected row, "Öffnen" only beeps.
  if (const auto entry = browser_->CurrentEntry()) {
    Activate(*entry);
  } else {
    QApplication::beep();
  }
}

void TSelProjMask::Activate(const shell::BrowserEntry& entry) {
  const shell::BrowserStep step = shell::PickerStep(entry, browser_->Path());
  switch (step.kind) {
    case shell::BrowserStep::Kind::Choose:
      // Accepting ends exec, so Choose returns this path.
      chosen_ = step.path;
      accept();
      break;
    case shell::BrowserStep::Kind::Enter:
      browser_->SetPath(step.path);
      break;
    case shell::BrowserStep::Kind::Stay:
      break;
  }
}

void TSelProjMask::UpdateLinkMenu() {
  const auto entry = browser_->CurrentEntry();
  // Disabled when nothing is selected or when the entry cannot be linked.
  linkMenu_->menuAction()->setEnabled(entry && shell::CanLinkToFavourites(*entry));
}

bool TSelProjMask::LinkInto(const std::string& folder) {
  const auto entry = browser_->CurrentEntry();
  // Uses the same test as UpdateLinkMenu, so nothing is written for an entry the menu would
  // refuse.
  if (!entry || !shell::CanLinkToFavourites(*entry)) return false;
  // Writes a link named after the entry into `folder`, pointing at the entry in the current
  // folder. For entry "Proj" under "/data/", the target is "/data/Proj".
  if (!shell::WriteProjectLink(folder, entry->name, browser_->Path() + entry->name)) {
    ShowError(this, UiPair("Fehler beim Anlegen der Verknüpfung",
                           "Errore nella creazione del collegamento"));
    return false;
  }
  // Lists the current folder again, which shows the new link when `folder` is the folder on
  // screen. The new listing selects the first row, so the entry is selected again afterwards.
  browser_->SetPath(browser_->Path());
  browser_->SelectEntry(entry->name);
  return true;
}

bool TSelProjMask::LinkIntoProjects() { return LinkInto(browser_->Folders().projects); }
bool TSelProjMask::LinkIntoFavourites() { return LinkInto(browser_->Folders().favourites); }

}  // namespace valmor
