// The main window's project commands: opening (from the recent list and at
// start), closing, re-indexing, the project tree and its node dispatch, the
// information panel and the project-open state.
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "estimate/list_source.h"
#include "estimate/ui/source_mask.h"
#include "estimate/ui/suche_mask.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "shell/project_nodes.h"
#include "shell/recent_projects.h"
#include "shell/store_project_stores.h"
#include "estimate/ui/source_mask.h"
#include "shell/ui/valmor_mask.h"

namespace valmor {
namespace {

// Converts from UTF-8 through `fromStdString`.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Recurses depth-first. Top-level nodes have a null parent and attach to the tree directly. Each
// node's code is kept under `Qt::UserRole`, where eventFilter reads it back for DispatchNode.
void AddNodes(QTreeWidgetItem* parent, QTreeWidget* tree,
              const std::vector<shell::TreeNode>& nodes) {
  for (const auto& node : nodes) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, Q(node.caption));
    item->setData(0, Qt::UserRole, Q(node.code));
    AddNodes(item, tree, node.children);
  }
}

}  // namespace

// Any open project is closed first. On failure, the session is closed and the window returns to
// its no-project state. On success, the panel, currency captions and tree are refreshed, and the
// accounting folder is remembered, but only when user settings exist.
bool TValmorMask::OpenProjectFolder(const std::string& folder) {
  if (state_.projectOpen) CloseProjectClick();
  if (!shell::OpenProject(*session_, folder)) {
    projectUi_.ShowError(UiText(shell::OpeningFailedMessage()));
    shell::CloseProject(*session_, false);
    ApplyNoProjectState();
    return false;
  }
  ApplyProjectOpenState();
  RecaptionCurrency();
  RebuildTree();
  if (userSettings_)
    shell::RememberOpenedProject(userSettings_->Options(), state_.accountingFolder);
  return true;
}

void TValmorMask::OpenRecentEntry(const std::string& entry) {
  if (state_.projectOpen) CloseProjectClick();
  OpenProjectFolder(
      shell::RecentEntryFolder(entry, state_.folders.projectsFolder, env_.homeFolder));
}

// Every project-bound dialog is deleted and its member nulled, so each lazy creator builds a fresh
// one on the next project's stores. The search mask is kept but reset. The session is closed only
// after its dialogs are gone.
void TValmorMask::CloseProjectClick() {
  delete sourceMask_.data();
  delete workMask_;
  workMask_ = nullptr;
  delete msbuMask_;
  msbuMask_ = nullptr;
  delete regmMask_;
  regmMask_ = nullptr;
  delete costMask_;
  costMask_ = nullptr;
  delete quantityMask_;
  quantityMask_ = nullptr;
  for (QDialog*& mask : priceListMasks_) {
    delete mask;
    mask = nullptr;
  }
  delete comparisonMask_;
  comparisonMask_ = nullptr;
  delete billExportMask_;
  billExportMask_ = nullptr;
  delete vergleichExcelMask_;
  vergleichExcelMask_ = nullptr;
  delete periziaMask_;
  periziaMask_ = nullptr;
  delete bookPrintMask_;
  bookPrintMask_ = nullptr;
  delete registerMask_;
  registerMask_ = nullptr;
  delete summaryMask_;
  summaryMask_ = nullptr;
  delete newPricesMask_;
  newPricesMask_ = nullptr;
  delete documentFillMask_;
  documentFillMask_ = nullptr;
  costSource_.reset();
  if (searchMask_ != nullptr) searchMask_->Reset();
  searchSource_.reset();
  shell::CloseProject(*session_, true);
  projStruct_->clear();
  projStruct_->headerItem()->setText(0, QString());
  ApplyNoProjectState();
}

// The folders are copied before closing, so the reopening uses the values the project had while it
// was open.
void TValmorMask::ReindizierenClick() {
  if (!state_.projectOpen) return;
  const std::string project = state_.projectFolder;
  const std::string accounting = state_.accountingFolder;
  CloseProjectClick();
  // The stores rebuild an index whenever its ".flt" marker is missing.
  for (const std::string& folder : {project, accounting}) {
    for (const auto& name : files::ListFiles(folder, "*.flt")) {
      files::DeleteFileIfExists(std::filesystem::path(folder) / name);
    }
    // When project and accounting share one folder, the markers are deleted once.
    if (files::EqualsIgnoreCase(project, accounting)) break;
  }
  // The accounting folder is reopened, the same folder OpenProjectFolder records among recent
  // projects.
  OpenProjectFolder(accounting);
}

void TValmorMask::ApplyProjectOpenState() {
  Item("Drucken")->setEnabled(true);
  Item("Funktionen")->setEnabled(true);
  Item("Testi")->setEnabled(false);
  SetItemEnabled("Sonderpositionen", false);
  SetItemEnabled("Schliessen", true);
  for (const char* report : {"Preisliste", "Verzeichnis", "Leistung", "Leistungsverzeichnis1",
                             "Kostenberechung1", "Massenberechnung1", "VarKosten",
                             "VarianteVergleichExcel", "perizia", "Beilage1"})
    SetItemEnabled(report, true);
  SetItemEnabled("Mabuch1", true);
  SetItemEnabled("Regie1", true);
  SetItemEnabled("Mieten1", true);
  SetItemEnabled("Sal1", true);
  SetItemEnabled("register1", true);
  SetItemEnabled("somma1", true);
  SetItemEnabled("NeuePreise1", true);
  SetItemEnabled("Dokumentausfllen", true);
  // The special positions printout is offered only when the project names a special positions
  // archive.
  SetItemEnabled("PrtSonderpositionen", !record_.sp.empty());
  ShowProjectInformation();
  treePanel_->show();
}

void TValmorMask::ShowProjectInformation() {
  // The place name follows the interface language: German uses `ortge`, any other uses `ortit`.
  // The currency shows "Euro" or "Lire" from `record_.euro`.
  const bool german = CurrentUiLanguage() == Language::German;
  info_[0]->setText(Q(record_.projkode));
  info_[1]->setText(Q(german ? record_.ortge : record_.ortit));
  info_[2]->setText(Q(FormatUiDate(record_.datum)));
  info_[3]->setText(record_.euro ? "Euro" : "Lire");
  info_[4]->setText(Q(state_.accountingFolder));
}

void TValmorMask::RebuildTree() {
  projStruct_->clear();
  // The tree is cleared first, so with no project open it stays empty.
  if (!state_.projectOpen) return;
  const Language language = CurrentUiLanguage();
  projStruct_->headerItem()->setText(0, Q(shell::TreeHeaderCaption(language)));
  AddNodes(nullptr, projStruct_, shell::BuildOpenProjectTree(*session_, language));
  for (int i = 0; i < projStruct_->topLevelItemCount(); ++i) {
    projStruct_->topLevelItem(i)->setExpanded(true);
  }
}

void TValmorMask::DispatchNode(const std::string& code) {
  if (!state_.projectOpen) return;
  const shell::NodeCommand command = shell::DecodeNodeCode(code);
  // Commands that change the project's structure run first and may return follow-up commands. The
  // tree is rebuilt before those run, so they see the new nodes.
  if (shell::RebuildsTree(command)) {
    const auto next = shell::RunNewNodeCommand(*session_, command);
    RebuildTree();
    for (const auto& follow : next) RunNodeCommand(follow);
    return;
  }
  RunNodeCommand(command);
}

// The order of the checks matters. Description and the estimate actions are handled before the
// text, book, list, site and certificate editors. Any other action only sets a status message.
void TValmorMask::RunNodeCommand(const shell::NodeCommand& command) {
  if (command.action == shell::NodeAction::None) return;
  if (command.action == shell::NodeAction::Description) {
    DescriptionNodeChosen();
    return;
  }
  if (OpenEstimateEditor(command)) return;
  if (command.action == shell::NodeAction::StandardTexts) {
    OpenTextEditor(false, record_.stndtext);
    return;
  }
  if (command.action == shell::NodeAction::SpecialPositions) {
    OpenTextEditor(true, record_.sp);
    return;
  }
  if (command.action == shell::NodeAction::MeasurementBook) {
    OpenBookEditor(command.statement);
    return;
  }
  if (command.action == shell::NodeAction::DayworkList ||
      command.action == shell::NodeAction::RentalList) {
    OpenListEditor(command.statement, command.list,
                   command.action == shell::NodeAction::DayworkList);
    return;
  }
  if (command.action == shell::NodeAction::SiteEvents) {
    OpenSiteEvents();
    return;
  }
  if (command.action == shell::NodeAction::PaymentCertificate) {
    OpenPaymentCertificate(command.statement);
    return;
  }
  // The editors these nodes open come with later parts of the program.
  projectUi_.SetStatusText(UiText(shell::EditorNotAvailableMessage()));
}

bool TValmorMask::eventFilter(QObject* watched, QEvent* event) {
  if (watched == projStruct_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Return or Enter in the tree dispatches the current node's code. The key is consumed even
    // with no current item, so the tree does not handle it.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (QTreeWidgetItem* item = projStruct_->currentItem()) {
        DispatchNode(item->data(0, Qt::UserRole).toString().toStdString());
      }
      return true;
    }
  }
  // Hovering a disabled menu entry puts the reason it is disabled in the first status panel. The
  // event is still passed on.
  if (event->type() == QEvent::MouseMove) {
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      const QAction* action =
          menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      if (action != nullptr && !action->isEnabled()) {
        status_->SetPanelText(0, UiPair(DisabledReason(action)));
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace valmor
