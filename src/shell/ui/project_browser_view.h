#pragma once
// The folder browser shared by the project creation dialog and the project
// picker: buttons for the projects folder, the Desktop and the favourites
// folder (the one equal to the current folder shows pressed), a list of
// starting points, a field for a folder typed by hand with "Wählen", and
// the entries of the current folder with their "Projektdaten" column,
// filled when its header is clicked.
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shell/project_browser.h"

namespace valmor {

class TProjectBrowser : public QWidget {
  Q_OBJECT
 public:
  struct Places {
    std::string projects;    // the projects folder, ending in "/"
    std::string desktop;     // ending in "/"
    std::string favourites;  // ending in "/"
    std::string home;        // resolves Windows-style link targets
  };
  TProjectBrowser(Places places, QWidget* parent = nullptr);

  // Lists `path` (a "/" is appended when missing); false, after the error
  // "Errore", when it cannot be listed.
  bool SetPath(const std::string& path);
  const std::string& Path() const { return path_; }
  const Places& Folders() const { return places_; }
  const std::vector<shell::BrowserEntry>& Entries() const { return entries_; }
  // The selected entry, or nullopt.
  std::optional<shell::BrowserEntry> CurrentEntry() const;
  // Selects the entry called `name`; false when there is none.
  bool SelectEntry(const std::string& name);
  // Fills the "Projektdaten" column of every project and project link.
  void FillProjectData();
  // Locks the place buttons, the starting points and the typed folder
  // (fixed-folders mode).
  void SetPlacesEnabled(bool enabled);
  // The tool tip of those controls (why they are disabled).
  void SetPlacesToolTip(const QString& text);
  QTreeWidget* List() const { return list_; }

 signals:
  void EntryActivated(const shell::BrowserEntry& entry);
  void SelectionChanged();

 private:
  void ShowEntries();
  void GoToTypedFolder();

  Places places_;
  std::string path_;
  std::vector<shell::BrowserEntry> entries_;
  std::array<QToolButton*, 3> placeButtons_{};
  QComboBox* roots_;
  QLineEdit* network_;
  QTreeWidget* list_;
};

}  // namespace valmor
