/*
 * Shows one folder at a time. SetPath lists it through shell::ListBrowserEntries and keeps the
 * entries in entries_, and ShowEntries rebuilds the tree from them. Each row stores its index into
 * entries_, which is how CurrentEntry, FillProjectData and the double-click signal get back to the
 * BrowserEntry behind a row. The place buttons, the starting points and the typed-folder field all
 * lead into SetPath, and ShowEntries keeps their pressed or selected state in step with the
 * current path. The dialogs react through EntryActivated and SelectionChanged.
 */
#include "shell/ui/project_browser_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/files/local_paths.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"

namespace valmor {
namespace {

using shell::BrowserEntryType;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Parent and plain folders share the folder icon; File, and any value outside the enum, gets the
// file icon.
QIcon EntryIcon(BrowserEntryType type) {
  QStyle* style = QApplication::style();
  switch (type) {
    case BrowserEntryType::Parent:
    case BrowserEntryType::Folder:
      return style->standardIcon(QStyle::SP_DirIcon);
    case BrowserEntryType::FolderLink:
      return style->standardIcon(QStyle::SP_DirLinkIcon);
    case BrowserEntryType::Project:
      return style->standardIcon(QStyle::SP_DriveHDIcon);
    case BrowserEntryType::ProjectLink:
      return style->standardIcon(QStyle::SP_FileLinkIcon);
    case BrowserEntryType::File:
      break;
  }
  return style->standardIcon(QStyle::SP_FileIcon);
}

}  // namespace

TProjectBrowser::TProjectBrowser(Places places, QWidget* parent)
    : QWidget(parent),
      places_(std::move(places)),
      roots_(new QComboBox(this)),
      network_(new QLineEdit(this)),
      list_(new QTreeWidget(this)) {
  setObjectName("ProjectBrowser");
  // Pointers into places_, which is already built here because it is declared first. The lambdas
  // below keep these pointers for the widget's lifetime.
  const std::array<std::pair<const char*, const std::string*>, 3> placeRows = {{
      {"Projekte#Progetti", &places_.projects},
      {"Desktop#Desktop", &places_.desktop},
      {"Favoriten#Preferiti", &places_.favourites},
  }};
  auto* tools = new QHBoxLayout;
  for (std::size_t i = 0; i < placeRows.size(); ++i) {
    auto* button = new QToolButton(this);
    SetHint(button, placeRows[i].first);
    // Checkable so the button can show which place is current. ShowEntries sets the checked state
    // after every listing, overriding the toggle that the click itself causes.
    button->setCheckable(true);
    const std::string* folder = placeRows[i].second;
    connect(button, &QToolButton::clicked, this, [this, folder] { SetPath(*folder); });
    placeButtons_[i] = button;
    tools->addWidget(button);
  }
  // Index 0 is the root and index 1 is the home folder with a trailing separator. ShowEntries
  // relies on this order.
  roots_->addItem("/");
  roots_->addItem(Q(files::WithTrailingSeparator(places_.home)));
  connect(roots_, &QComboBox::activated, this,
          [this](int index) { SetPath(roots_->itemText(index).toStdString()); });
  tools->addWidget(roots_, 1);

  auto* networkLabel = new QLabel(this);
  SetHint(networkLabel, "Verzeichnis im Netzwerk#Directoy in rete");
  auto* choose = new QPushButton(this);
  SetHint(choose, "Wählen#Seleziona");
  choose->setAutoDefault(false);
  connect(choose, &QPushButton::clicked, this, &TProjectBrowser::GoToTypedFolder);
  auto* networkRow = new QHBoxLayout;
  networkRow->addWidget(networkLabel);
  networkRow->addWidget(network_, 1);
  networkRow->addWidget(choose);

  list_->setObjectName("FileList");
  list_->setColumnCount(2);
  list_->setRootIsDecorated(false);
  SetHint(list_, "Name#Nome£Projektdaten (klicken)#Dati progetto (cliccare)");
  list_->header()->setSectionsClickable(true);
  list_->header()->resizeSection(0, 260);
  // Column 1 stays empty after a listing and is filled only when its header is clicked.
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (column == 1) FillProjectData();
  });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (const auto entry = CurrentEntry()) emit EntryActivated(*entry);
  });
  // Forwarded signal to signal, so users of the browser need not reach into the tree.
  connect(list_, &QTreeWidget::currentItemChanged, this, &TProjectBrowser::SelectionChanged);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(tools);
  layout->addWidget(list_, 1);
  layout->addLayout(networkRow);
}

bool TProjectBrowser::SetPath(const std::string& path) {
  // An empty path means the root; any other path gets a trailing separator, so "data" becomes
  // "data/".
  const std::string folder = files::WithTrailingSeparator(path.empty() ? "/" : path);
  auto entries = shell::ListBrowserEntries(folder, places_.home);
  // On a listing failure, path_ and entries_ keep the previous folder, so they still match the
  // rows on screen.
  if (!entries) {
    ShowError(this, shell::kListingError);
    return false;
  }
  path_ = folder;
  entries_ = std::move(*entries);
  ShowEntries();
  return true;
}

void TProjectBrowser::ShowEntries() {
  const std::array<const std::string*, 3> folders = {&places_.projects, &places_.desktop,
                                                     &places_.favourites};
  for (std::size_t i = 0; i < folders.size(); ++i) {
    placeButtons_[i]->setChecked(
        files::EqualsIgnoreCase(files::WithTrailingSeparator(*folders[i]), path_));
  }
  // Picks the home starting point when the path begins with its text, compared without case. With
  // home "/home/u/", the path "/home/u/Proj/" gives 1 and "/srv/" gives 0.
  const int root = files::EqualsIgnoreCase(path_.substr(0, roots_->itemText(1).size()),
                                           roots_->itemText(1).toStdString())
                       ? 1
                       : 0;
  roots_->setCurrentIndex(root);
  // Clearing and refilling keeps row i tied to entries_[i] through the UserRole data.
  list_->clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, Q(entries_[i].name));
    item->setIcon(0, EntryIcon(entries_[i].type));
    item->setData(0, Qt::UserRole, static_cast<int>(i));
  }
  // Selecting the first row emits currentItemChanged, so SelectionChanged fires after every
  // listing that has entries.
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
}

std::optional<shell::BrowserEntry> TProjectBrowser::CurrentEntry() const {
  const QTreeWidgetItem* item = list_->currentItem();
  if (item == nullptr) return std::nullopt;
  // at() throws on an index outside entries_. Rows and entries_ are rebuilt together in
  // ShowEntries, so the stored index matches.
  return entries_.at(item->data(0, Qt::UserRole).toInt());
}

bool TProjectBrowser::SelectEntry(const std::string& name) {
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    // Compares the shown name exactly, case included; the first match wins.
    if (list_->topLevelItem(i)->text(0) == Q(name)) {
      list_->setCurrentItem(list_->topLevelItem(i));
      return true;
    }
  }
  return false;
}

void TProjectBrowser::FillProjectData() {
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    const auto& entry = entries_.at(item->data(0, Qt::UserRole).toInt());
    // Entries with no description path keep an empty second column.
    if (!entry.descriptionPath.empty()) {
      item->setText(1, Q(shell::ProjectDataText(entry.descriptionPath)));
    }
  }
}

void TProjectBrowser::SetPlacesEnabled(bool enabled) {
  for (QToolButton* button : placeButtons_) button->setEnabled(enabled);
  roots_->setEnabled(enabled);
  network_->setEnabled(enabled);
}

void TProjectBrowser::SetPlacesToolTip(const QString& text) {
  for (QToolButton* button : placeButtons_) button->setToolTip(text);
  roots_->setToolTip(text);
  network_->setToolTip(text);
}

void TProjectBrowser::GoToTypedFolder() {
  const std::string typed = network_->text().trimmed().toStdString();
  // A blank field does nothing. A folder that cannot be listed is reported by SetPath.
  if (!typed.empty()) SetPath(files::WithTrailingSeparator(typed));
}

}  // namespace valmor
