#pragma once
// The folder picker: a list of starting points (the root folder and the
// home folder), a folder tree, a field for a folder typed by hand (a network
// folder) with "Wählen", a button that creates a new folder below the
// current one, "&Annehmen" and "&Beenden".
#include <QComboBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTreeView>

#include "platform/widgets/mask_dialog.h"

namespace valmor {

class TSelDirForm : public TMaskDialog {
  Q_OBJECT
 public:
  explicit TSelDirForm(QWidget* parent = nullptr);

  // Opens on `startFolder`; returns the chosen folder, or "" when the user
  // left with "Beenden".
  static QString Choose(QWidget* parent, const QString& startFolder);

  // Moves the tree to a folder (its starting point chosen in the list);
  // false when the folder does not exist.
  bool GoTo(const QString& folder);
  // The folder selected in the tree.
  QString CurrentFolder() const;

  // "Wählen": moves to the typed folder, or reports that it is not correct.
  void GoToTypedFolder();
  // The new-folder button.
  void CreateFolderHere();

  QLineEdit* NetworkField() const { return network_; }

 private:
  void ShowRoot(const QString& root);

  QComboBox* drives_;
  QTreeView* tree_;
  QFileSystemModel* model_;
  QLineEdit* network_;
};

}  // namespace valmor
