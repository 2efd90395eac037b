#pragma once
// The project picker "Projekt wählen": the folder browser, "Ö&ffnen" (F12)
// or a double-click on an entry chooses a project (or follows a folder or a
// link), "&Zurück" (Esc) goes back without a choice. Its menu "In Favoriten
// einfügen" puts a link to the selected project or folder into the projects
// folder or the favourites folder.
#include <QMenu>
#include <string>

#include "platform/widgets/mask_dialog.h"
#include "shell/ui/project_browser_view.h"

namespace valmor {

class TSelProjMask : public TMaskDialog {
  Q_OBJECT
 public:
  TSelProjMask(TProjectBrowser::Places places, QWidget* parent = nullptr);

  // Shows the picker on `startFolder`; the chosen folder ending in "/", or
  // "" when the user went back.
  static std::string Choose(QWidget* parent, TProjectBrowser::Places places,
                            const std::string& startFolder);

  TProjectBrowser* Browser() const { return browser_; }
  // "Öffnen" on the selected entry.
  void Save() override;
  const std::string& Chosen() const { return chosen_; }
  // The two link commands; false when no link was made.
  bool LinkIntoProjects();
  bool LinkIntoFavourites();

 private:
  void Activate(const shell::BrowserEntry& entry);
  bool LinkInto(const std::string& folder);
  void UpdateLinkMenu();

  TProjectBrowser* browser_;
  QMenu* linkMenu_;
  std::string chosen_;
};

}  // namespace valmor
