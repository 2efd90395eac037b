/*
 * Picks a folder from a QFileSystemModel tree rooted at one of two starting points, the root or
 * the home folder. GoTo is what moves the view: it picks the starting point, roots the tree there
 * and selects the folder. Both the typed-folder field and the new-folder button end in GoTo.
 * CurrentFolder reads the selection back and is what Choose returns once the dialog is accepted.
 */
#include "shell/ui/sel_dir_form.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/files/file_ops.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"
#include "shell/ui/crea_dir_mask.h"

namespace valmor {

TSelDirForm::TSelDirForm(QWidget* parent)
    : TMaskDialog(parent),
      drives_(new QComboBox(this)),
      tree_(new QTreeView(this)),
      model_(new QFileSystemModel(this)),
      network_(new QLineEdit(this)) {
  setObjectName("TSelDirForm");
  SetHint(this, "Verzeichnis wählen#Selezionare la directory");
  SetAsksBeforeDiscarding(false);

  drives_->addItem(QDir::rootPath());
  drives_->addItem(QDir::homePath());
  connect(drives_, &QComboBox::activated, this,
          [this](int index) { ShowRoot(drives_->itemText(index)); });

  // Only directories, without the "." and ".." entries; every column after the name is hidden
  // below.
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setRootPath(QDir::rootPath());
  tree_->setModel(model_);
  for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
  tree_->header()->hide();

  auto* networkLabel = new QLabel(this);
  SetHint(networkLabel, "Verzeichnis im Netzwerk#Directoy in rete");
  auto* choose = new QPushButton(this);
  SetHint(choose, "Wählen#Seleziona");
  connect(choose, &QPushButton::clicked, this, &TSelDirForm::GoToTypedFolder);
  auto* newFolder = new QPushButton(this);
  SetHint(newFolder, "Neues Verzeichnis#Nuova cartella");
  connect(newFolder, &QPushButton::clicked, this, &TSelDirForm::CreateFolderHere);

  auto* accept = MakeSaveButton("&Annehmen#&Selezionare");
  auto* quit = MakeQuitButton("&Beenden#&Annulla");

  auto* networkRow = new QHBoxLayout;
  networkRow->addWidget(network_, 1);
  networkRow->addWidget(choose);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(newFolder);
  buttons->addStretch();
  buttons->addWidget(accept);
  buttons->addWidget(quit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(drives_);
  layout->addWidget(tree_, 1);
  layout->addWidget(networkLabel);
  layout->addLayout(networkRow);
  layout->addLayout(buttons);
  resize(420, 460);
}

void TSelDirForm::ShowRoot(const QString& root) {
  tree_->setRootIndex(model_->index(root));
  tree_->setCurrentIndex(model_->index(root));
}

bool TSelDirForm::GoTo(const QString& folder) {
  const QString clean = QDir::cleanPath(folder);
  if (clean.isEmpty() || !QDir(clean).exists()) return false;
  const QString home = QDir::homePath();
  // The "/" check keeps out a sibling whose name is longer. With home "/home/u", the folder
  // "/home/u/work" picks the home starting point, but "/home/u2" picks the root.
  const bool underHome = clean == home || clean.startsWith(home + u'/');
  drives_->setCurrentIndex(underHome ? 1 : 0);
  // The tree is rooted at the chosen starting point before the folder is selected, so the folder
  // lies inside the shown tree.
  tree_->setRootIndex(model_->index(drives_->currentText()));
  const QModelIndex index = model_->index(clean);
  tree_->setCurrentIndex(index);
  tree_->scrollTo(index);
  return true;
}

QString TSelDirForm::CurrentFolder() const {
  const QModelIndex index = tree_->currentIndex();
  // With nothing selected, the starting point itself is the answer.
  return index.isValid() ? model_->filePath(index) : drives_->currentText();
}

void TSelDirForm::GoToTypedFolder() {
  if (!GoTo(network_->text().trimmed())) {
    ShowError(this, UiPair("Das Verzeichnis ist nicht korrekt", "La directory non è corretta"));
  }
}

void TSelDirForm::CreateFolderHere() {
  const std::optional<QString> name = TCreaDir::AskName(this);
  if (!name) return;
  const QString folder = QDir(CurrentFolder()).filePath(*name);
  // Shows one error message when the folder cannot be made or cannot be shown afterwards.
  if (!files::CreateFolder(folder.toStdString()) || !GoTo(folder)) {
    ShowError(this, UiPair("Fehler beim Anlegen des Verzeichnisses",
                           "Errore nella creazione della cartella"));
  }
}

QString TSelDirForm::Choose(QWidget* parent, const QString& startFolder) {
  TSelDirForm picker(parent);
  // A start folder that does not exist falls back to the home folder.
  if (!picker.GoTo(startFolder)) picker.GoTo(QDir::homePath());
  // Returns "" when the user leaves with "Beenden".
  if (picker.exec() != QDialog::Accepted) return {};
  return picker.CurrentFolder();
}

}  // namespace valmor
