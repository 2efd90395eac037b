#pragma once
// The project creation dialog "Projekt anlegen": the folder browser, the
// project's name, its currency ("Lire"/"Euro"), the table layout ("Neues
// Dateien-Format", always new for euro) and its code structure
// ("Kode-Format"). "&Anlegen" (F12) creates the folder and its tables under
// the current folder; "&Zurück" (Esc) goes back.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <string>

#include "platform/interaction/interaction.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/radio_group.h"
#include "shell/project_creation.h"
#include "shell/project_stores.h"
#include "shell/ui/project_browser_view.h"

namespace valmor {

class TCreProjMask : public TMaskDialog {
  Q_OBJECT
 public:
  TCreProjMask(TProjectBrowser::Places places, shell::ProjectStores& stores, Interaction& ui,
               bool fixedFolders, QWidget* parent = nullptr);

  // The new folder ending in "/" (its choice in `choice`), or "" when the
  // user went back.
  static std::string Create(QWidget* parent, TProjectBrowser::Places places,
                            shell::ProjectStores& stores, Interaction& ui, bool fixedFolders,
                            shell::CreationChoice& choice);

  TProjectBrowser* Browser() const { return browser_; }
  TEntryField* NameField() const { return name_; }
  TRadioGroup* CurrencyChoice() const { return currency_; }
  QCheckBox* NewLayoutBox() const { return newLayout_; }
  QComboBox* StructureList() const { return structure_; }
  // "Anlegen".
  void Save() override;
  const std::string& Created() const { return created_; }
  shell::CreationChoice Choice() const;

 private:
  void CurrencyChosen(int index);
  void CreateFolderHere();

  TProjectBrowser* browser_;
  shell::ProjectStores& stores_;
  Interaction& ui_;
  TEntryField* name_;
  TRadioGroup* currency_;
  QCheckBox* newLayout_;
  QComboBox* structure_;
  QPushButton* newFolder_;
  std::string created_;
};

}  // namespace valmor
