// The estimate editor's frame and work page: tabs of lists, the details
// panel and the commands on the estimate list (insert by drop, delete,
// open, sums).
#include "estimate/ui/work_mask.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "estimate/calculation_lines.h"
#include "estimate/catalogue_tree.h"
#include "estimate/clipboard_lines.h"
#include "estimate/list_columns.h"
#include "estimate/position_editing.h"
#include "estimate/position_list.h"
#include "estimate/position_quantities.h"
#include "estimate/ui/revalue_mask.h"
#include "estimate/ui/sums_mask.h"
#include "estimate/ui/source_mask.h"
#include "estimate/ui/work_mask_parts.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/loading_window.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"
#include "texts/catalogue_editing.h"
#include "texts/ui/suche_t_mask.h"
#include "texts/ui/suche_text_mask.h"

namespace valmor::estimate {

// The frame comes first (menu bar, page stack, status panels), then the work, calculation and text
// pages, and the menus last; interaction_ reports into the frame's status panels from then on.
TWorkMask::TWorkMask(TWorkContext context, QWidget* parent)
    : QDialog(parent),
      context_(std::move(context)),
      interaction_(this),
      loadingUi_(std::make_unique<LoadingInteraction>(interaction_, this)),
      source_{context_.massen, context_.texts, *loadingUi_, 0, {}} {
  setObjectName("WorkMask");
  const EditorFrame frame = BuildEditorFrame(this);
  menuBar_ = frame.menuBar;
  pages_ = frame.pages;
  status_ = frame.status;
  interaction_.SetStatusPanels(status_);
  BuildWorkPage();
  BuildCalculationPage();
  BuildTextPage();
  BuildMenus();
  picker_ = std::make_unique<TSucheTMask>(context_.texts, this);
  // Positions that are new prices of the measurement books show "NP n".
  if (context_.msbu != nullptr) {
    const store::TNewPrices& prices = context_.msbu->NewPrices();
    // The lambda captures a reference to the store's new-price table, so labels are looked up in
    // that table each time rather than in a copy taken now.
    source_.newPriceLabel = [&prices](std::string_view code) { return prices.Label(code); };
  }
}

TWorkMask::~TWorkMask() = default;

void TWorkMask::BuildWorkPage() {
  auto* page = new QWidget(pages_);
  page->setObjectName("MainPageWork");
  auto* layout = new QVBoxLayout(page);
  tabs_ = new QTabBar(page);
  tabs_->setObjectName("TabUnten");
  layout->addWidget(tabs_);
  tabPages_ = new QStackedWidget(page);
  layout->addWidget(tabPages_, 1);

  // The order of the makeList calls fixes each list's page index in tabPages_, which TabChanged
  // and FillTab work with.
  auto makeList = [this](const char* name, const char* hint, std::vector<int> widths,
                         int firstNumber) {
    auto* list = new TTreeList(tabPages_);
    list->setObjectName(name);
    list->SetColumns(ColumnsOf(hint, std::move(widths), firstNumber));
    list->SetRowLines(2);
    tabPages_->addWidget(list);
    return list;
  };
  listMassen_ =
      makeList("ListUntenMassen", kEstimateColumns,
               {std::begin(kEstimateColumnWidths), std::end(kEstimateColumnWidths)}, kColQuantity);
  // Only the estimate list accepts drops; its rows can also be dragged out as variant rows.
  listMassen_->SetMultiSelect(true);
  listMassen_->SetDragSource(true, kDragVariant);
  listMassen_->SetDropTarget(true);
  listMassen_->SetFooter(kColPrice, FooterCaption("Gesamt: #Totale:"));
  listMassen_->SetFooter(kColTotal, TFooterCell{"", [](const TTreeRows& rows) {
                                                  return estimate::FooterTotal(rows);
                                                }});
  // The three catalogue lists share one layout: four columns, with numbers from the fourth column
  // on.
  listText_ = makeList("ListUntenText", kCatalogueColumns, {170, 460, 50, 100}, 3);
  listStnd_ = makeList("listUntenStnd", kCatalogueColumns, {170, 460, 50, 100}, 3);
  listSp_ = makeList("listUntenSP", kCatalogueColumns, {170, 460, 50, 100}, 3);
  listSic_ = makeList("ListUntenSic", kNumberedColumns, {40, 110, 450, 50, 100}, 4);
  listNp_ = makeList("ListUntenNP", kNumberedColumns, {40, 110, 450, 50, 100}, 4);
  listText_->SetDragSource(true, kDragProjectTexts);
  listStnd_->SetDragSource(true, kDragStandard);
  listSp_->SetDragSource(true, kDragSpecial);
  // The three catalogue lists share the context menu and the activation handling; KindOfList tells
  // them apart when these run.
  for (TTreeList* list : {listText_, listStnd_, listSp_}) {
    list->SetMultiSelect(true);
    connect(list, &TTreeList::ContextMenuRequested, this, &TWorkMask::CatalogueContextMenu);
    // Double click or Enter opens the row's text, Insert a new text of the
    // same archive, as "Position bearbeiten" and "Position einfügen" do.
    connect(list, &TTreeList::NodeActivated, this,
            [this, list](TTreeNode* node) { OpenCatalogueText(list, node, false); });
    connect(list, &TTreeList::InsertPressed, this,
            [this, list] { OpenCatalogueText(list, list->FocusedNode(), true); });
  }

  BuildDetailsPanel(page);
  legend_ = BuildLegendPanel(page);
  layout->addWidget(legend_);

  connect(tabs_, &QTabBar::currentChanged, this, &TWorkMask::TabChanged);
  // Enter or double click opens a position's calculation, or another row's text.
  connect(listMassen_, &TTreeList::NodeActivated, this, &TWorkMask::ActivateEstimateRow);
  connect(listMassen_, &TTreeList::InsertPressed, this, [this] { OpenCalculation(true, {}); });
  connect(listMassen_, &TTreeList::DeletePressed, this, &TWorkMask::DeleteSelected);
  connect(listMassen_, &TTreeList::FocusedNodeChanged, this, &TWorkMask::SelectionMoved);
  connect(listMassen_, &TTreeList::ContextMenuRequested, this, &TWorkMask::EstimateContextMenu);
  ConnectEstimateDrops();
  BuildNumberedLists();
  pages_->addWidget(page);
}

// Clearing the rows here keeps the previous variant from showing.
void TWorkMask::OpenVariant(int variant, bool projectTexts) {
  variant_ = variant;
  startOnProjectTexts_ = projectTexts;
  listMassen_->Rows().Clear();
  if (!isVisible()) show();
}

void TWorkMask::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Form and fields are registered on every show and unregistered in hideEvent.
  FieldRegistry::Instance().RegisterForm(this, status_);
  for (TEntryField* field : findChildren<TEntryField*>()) {
    FieldRegistry::Instance().RegisterField(this, field);
  }
  // Tabs are built each time the editor is shown.
  const QSignalBlocker block(tabs_);
  while (tabs_->count() > 0) tabs_->removeTab(0);
  // Tab order is variant, project texts, standard texts, optional special positions, safety, new
  // prices; the bar is blocked, so TabChanged does not fire for each added tab.
  tabs_->addTab(VariantCaption(variant_));
  tabs_->addTab(UiPair("Projekttexte", "Testi progetto"));
  tabs_->addTab(UiPair("Standardtexte", "Testi standard"));
  // Without the special positions tab, the later tabs sit one place further left, and
  // ListIndexOfTab in TabChanged maps them back to their pages.
  if (context_.specialPositions) tabs_->addTab(UiPair("Sonderpositionen", "Testi speciali"));
  tabs_->addTab(UiPair("Sicherheit", "Sicurezza"));
  tabs_->addTab(UiPair("Neue Preise", "Nuovi prezzi"));
  ShowWorkPage();
  Relabel();
  // The first tab and page are set by hand because the blocked bar sends no currentChanged.
  const int first = startOnProjectTexts_ ? kTabProjectTexts : kTabVariant;
  tabs_->setCurrentIndex(first);
  tabPages_->setCurrentIndex(first);
  // The lists are filled from the event loop after the show event returns, so the window appears
  // before the loading starts.
  QTimer::singleShot(0, this, &TWorkMask::FillLists);
}

void TWorkMask::hideEvent(QHideEvent* event) {
  // The word search opened from here closes with the editor.
  if (wordSearch_ && wordSearch_->isVisible()) wordSearch_->hide();
  // So does the source window.
  if (context_.sourceWindow != nullptr) context_.sourceWindow->CloseFor(this);
  // An edit of the details panel does not outlive the window: it is dropped.
  if (detailsEditing_) SetDetailsEditing(false);
  // Emptied rows make the next show build the estimate list again.
  listMassen_->Rows().Clear();
  FieldRegistry::Instance().UnregisterForm(this);
  QDialog::hideEvent(event);
}

void TWorkMask::FillLists() {
  // The loading window lets a pending timer run while it appears: a fill
  // asked for meanwhile is this one.
  if (filling_) return;
  filling_ = true;
  // done clears filling_ on every way out of the function.
  const std::unique_ptr<bool, void (*)(bool*)> done(&filling_, [](bool* flag) { *flag = false; });
  // The estimate list is coloured only when it was built.
  if (BuildPositionList(listMassen_->Rows(), variant_, source_)) {
    ColourRows(listMassen_->Rows());
  }
  loaded_[kTabVariant] = true;
  ShowDetailsOf(listMassen_->FocusedNode(), false);
  // Project texts are filled together with the variant. Another tab is filled here only when it is
  // current; the rest are filled on their first visit through TabChanged.
  FillTab(kTabProjectTexts);
  if (tabs_->currentIndex() > kTabProjectTexts) FillTab(tabs_->currentIndex());
}

void TWorkMask::TabChanged(int tab) {
  const int index = ListIndexOfTab(tab, context_.specialPositions);
  tabPages_->setCurrentIndex(index);
  // The view menu is enabled only on the estimate list.
  if (QMenu* view = findChild<QMenu*>("Ansicht")) view->setEnabled(index == kTabVariant);
  // The details belong to the estimate list.
  panelSotto_->setVisible(index == kTabVariant && Action("Details")->isChecked());
  FillTab(index);
  // The list takes the keys (Insert, Enter) even while it is empty.
  if (TTreeList* list = CurrentList(); list != nullptr && isVisible()) list->setFocus();
}

void TWorkMask::FillTab(int index) {
  // Each page is filled once, until loaded_ is reset by SwitchTextLanguage or a saved revaluation;
  // indices outside 0–5 are ignored.
  if (index < 0 || index >= 6 || loaded_[index]) return;
  loaded_[index] = true;
  switch (index) {
    case kTabProjectTexts:
      BuildCatalogueTree(listText_->Rows(), store::TextKind::kProject, source_);
      ColourRows(listText_->Rows());
      break;
    case kTabStandard:
      // Standard texts are built lazily and are not coloured here.
      BuildLazyCatalogueTree(listStnd_->Rows(), store::TextKind::kStandard, source_);
      break;
    case kTabSpecial:
      BuildCatalogueTree(listSp_->Rows(), store::TextKind::kSpecial, source_);
      ColourRows(listSp_->Rows());
      break;
    case kTabSafety:
      FillSafetyList();
      break;
    case kTabNewPrices:
      FillNewPricesList();
      break;
    default:
      break;
  }
}

// Null when the current page is not a tree list.
TTreeList* TWorkMask::CurrentList() const {
  return qobject_cast<TTreeList*>(tabPages_->currentWidget());
}

QString TWorkMask::FooterTotal() const { return listMassen_->FooterText(kColTotal); }

void TWorkMask::ActivateEstimateRow(TTreeNode* node) {
  if (node == nullptr) return;
  if (node->Kind() == kKindPosition) {
    // Rows are opened by their storage code, not by the code shown.
    OpenCalculation(false, node->Hidden(kHiddenStorageCode));
  } else {
    // Headings and base rows open their catalogue text, when an archive has it.
    OpenText(node->Hidden(kHiddenStorageCode), store::TextKind::kNone);
  }
}

void TWorkMask::InsertRows(const std::vector<const TTreeNode*>& rows, store::TextKind kind) {
  std::vector<TDroppedEntry> entries;
  for (const TTreeNode* row : rows) {
    // Only position rows are inserted; other dragged rows are skipped silently.
    if (row->Kind() != kKindPosition) continue;
    entries.push_back({row->Hidden(kHiddenStorageCode), kind, std::nullopt});
  }
  const TDropResult result =
      InsertDroppedPositions(entries, variant_, context_.euro, source_, listMassen_->Rows());
  ColourRows(listMassen_->Rows());
  // The last inserted row takes the focus, after the whole list is recoloured.
  if (result.lastInserted) listMassen_->SetFocusedNode(result.lastInserted);
}

void TWorkMask::DeleteSelected() {
  std::vector<std::string> codes;
  for (TTreeNode* row : listMassen_->SelectedNodes()) {
    // Every selected heading or position with children beeps and is left out. E.g. three selected
    // rows, one of them a heading, give one beep and a plural question for two positions.
    if (row->Kind() != kKindPosition || row->HasChildren()) {
      interaction_.Beep();
      continue;
    }
    codes.push_back(row->Hidden(kHiddenStorageCode));
  }
  // Nothing deletable was selected, so no question is asked.
  if (codes.empty()) return;
  const bool one = codes.size() == 1;
  if (!interaction_.Confirm(one ? UiText("Position löschen?", "Cancellare la voce?")
                                : UiText("Positionen löschen?", "Cancellare le voci?"),
                            false)) {
    return;
  }
  DeletePositions(codes, variant_, source_, listMassen_->Rows());
}

void TWorkMask::EstimateContextMenu(TTreeNode* node, const QPoint& where) {
  QMenu menu(this);
  menu.setObjectName("PopupMenuMassen");
  // Only "Position bearbeiten" needs a position under the mouse; the insert, delete, code and
  // calculation entries act on the focused or selected rows, not on node.
  const bool position = node != nullptr && node->Kind() == kKindPosition;
  menu.addAction(UiPair("Position bearbeiten", "Modificare voce"), this,
                 [this, node] { ActivateEstimateRow(node); })
      ->setEnabled(position);
  menu.addAction(UiPair("Position einfügen", "Inserire voce"), this,
                 [this] { OpenCalculation(true, {}); });
  menu.addAction(UiPair("Position löschen", "Cancellare voce"), this, &TWorkMask::DeleteSelected);
  menu.addAction(UiPair("Kode ändern", "Modifcare codice"), this, &TWorkMask::ChangeCodeOfFocused);
  menu.addAction(UiPair("Kopie mit anderem Kode", "Copia con altro codice"), this,
                 &TWorkMask::CopyFocusedWithCode);
  menu.addAction(UiPair("Text bearbeiten", "Modificare testo"), this,
                 [this, node] {
                   if (node == nullptr) return interaction_.Beep();
                   EditTextOfRow(node);
                 })
      ->setEnabled(node != nullptr);
  menu.addAction(UiPair("Berechnungen kopieren", "Copia calcoli"), this,
                 &TWorkMask::CopyCalculationsOfSelection);
  menu.addAction(UiPair("Berechnungen einfügen", "Incolla calcoli"), this,
                 &TWorkMask::PasteCalculationsIntoSelection);
  menu.exec(where);
}

// The catalogue lists' menu edits the catalogue itself; entries become
// positions by dragging them onto the variant.
void TWorkMask::CatalogueContextMenu(TTreeNode* node, const QPoint& where) {
  // The menu comes from a catalogue list's signal; called without such a sender it does nothing.
  auto* list = qobject_cast<TTreeList*>(sender());
  if (list == nullptr) return;
  QMenu menu(this);
  menu.setObjectName("PopupMenuText");
  const store::TextKind kind = KindOfList(list);
  // A missing row counts as no entry, so only insert stays enabled on it.
  const bool entry = node != nullptr && node->Kind() != kKindMissing;
  menu.addAction(UiPair("Position bearbeiten", "Modificare voce"), this,
                 [this, node, list] { OpenCatalogueText(list, node, false); })
      ->setEnabled(entry);
  menu.addAction(UiPair("Position einfügen", "Inserire voce"), this,
                 [this, node, list] { OpenCatalogueText(list, node, true); });
  menu.addAction(UiPair("Position löschen", "Cancellare voce"), this,
                 [this, node, kind, list] {
                   texts::CatalogueEditing editing(context_.texts, kind, interaction_);
                   // A row with children is not deleted. Otherwise the row leaves the list only
                   // when the catalogue deleted its code.
                   const std::string code = node->Hidden(kHiddenStorageCode);
                   if (node->HasChildren()) return interaction_.Beep();
                   if (editing.Delete(code)) list->Rows().Remove(node);
                 })
      ->setEnabled(entry);
  menu.addAction(UiPair("Kode ändern", "Modifcare codice"), this,
                 [this, list] { ChangeCatalogueCode(list, false); })
      ->setEnabled(entry);
  menu.addAction(UiPair("Kopie mit anderem Kode", "Copia con altro codice"), this,
                 [this, list] { ChangeCatalogueCode(list, true); })
      ->setEnabled(entry);
  menu.addAction(UiPair("In Neue Preise einfügen", "Inserire in Nuovi Prezzi"), this,
                 [this, list] { AddToNewPrices(list->SelectedNodes()); })
      ->setEnabled(entry && context_.msbu != nullptr);
  menu.exec(where);
}

store::TextKind TWorkMask::KindOfList(const TTreeList* list) const {
  // Any list other than the project and special lists counts as standard texts.
  return list == listText_ ? store::TextKind::kProject
         : list == listSp_ ? store::TextKind::kSpecial
                           : store::TextKind::kStandard;
}

void TWorkMask::OpenCatalogueText(TTreeList* list, TTreeNode* node, bool isNew) {
  const store::TextKind kind = KindOfList(list);
  // A new text starts from the focused row's code; the list may be empty.
  const std::string code =
      node != nullptr && node->Kind() != kKindMissing ? node->Hidden(kHiddenStorageCode) : "";
  if (!isNew && code.empty()) return interaction_.Beep();
  // textList_ remembers which list the text was opened from.
  textList_ = list;
  OpenText(code, kind, isNew);
}

void TWorkMask::EditTextOfRow(TTreeNode* node) {
  const std::string code = node->Hidden(kHiddenStorageCode);
  if (code.empty()) return interaction_.Beep();
  // A code that some archive holds opens there, with the archive left for the lookup to decide.
  if (context_.texts.ArchiveOf(code) != store::TextKind::kNone) {
    OpenText(code, store::TextKind::kNone);
    return;
  }
  // No archive holds a text for the code: it gets one among the project
  // texts, the code given.
  OpenText(code, store::TextKind::kProject, true);
}

void TWorkMask::CopyCalculationsOfSelection() {
  const auto selected = listMassen_->SelectedNodes();
  // Exactly one row must be selected, and it must be a position.
  if (selected.size() != 1) {
    interaction_.ShowWarning(
        UiText("Eine einzelne Position wählen", "Selezionare una singola voce"));
    return;
  }
  if (selected.front()->Kind() != kKindPosition) {
    interaction_.ShowWarning(UiText("Keine Position gewählt", "Selezione non è una voce"));
    return;
  }
  // The position is read with all its calculation lines and put on the clipboard as text in the
  // current UI language.
  const auto position = context_.massen.Read(selected.front()->Hidden(kHiddenStorageCode), variant_,
                                             0, store::MassenRead::kAllLines);
  // A position that cannot be read leaves the clipboard unchanged.
  if (!position) return;
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(CalculationClipboardText(position->lines, CurrentUiLanguage())));
}

void TWorkMask::PasteCalculationsIntoSelection() {
  // The clipboard is parsed in the current UI language, matching what the copy writes.
  const PastedLines pasted = ParseCalculationClipboard(
      QGuiApplication::clipboard()->text().toStdString(), CurrentUiLanguage());
  if (pasted.lines.empty()) {
    interaction_.ShowError(UiText("Keine Berechnungen zum Einfügen", "Non ci sono calcoli"));
    return;
  }
  std::vector<TTreeNode*> positions;
  for (TTreeNode* row : listMassen_->SelectedNodes()) {
    if (row->Kind() == kKindPosition) positions.push_back(row);
  }
  if (positions.empty()) {
    interaction_.ShowWarning(
        UiText("Es waren keine Positionen gewählt", "Non c'erano voci selezionate"));
    return;
  }
  // Each selected position gets the pasted lines appended after its own and is saved on its own.
  // E.g. with 3 and 5 lines and 2 pasted, they end with 5 and 7. A failed save reports a formula
  // error and the loop goes on with the next position.
  for (TTreeNode* row : positions) {
    const auto position = context_.massen.Read(row->Hidden(kHiddenStorageCode), variant_, 0,
                                               store::MassenRead::kAllLines);
    if (!position) continue;
    TCalculationSave save{position->code, variant_, position->price, position->euro,
                          position->lines};
    save.lines.insert(save.lines.end(), pasted.lines.begin(), pasted.lines.end());
    const TSaveResult result = estimate::SaveCalculation(save, source_, listMassen_->Rows());
    if (!result.saved) {
      interaction_.ShowError(UiText("Fehler in Formel", "Errore in formula"));
    } else if (result.row != nullptr) {
      // Only the saved row's branch is recoloured, not the whole list.
      ColourBranch(*result.row);
    }
  }
  // The details panel is refreshed for the focused row, which may be one of those changed.
  ShowDetailsOf(listMassen_->FocusedNode(), false);
}

void TWorkMask::SwitchTextLanguage() {
  Languages().textLanguage = OtherLanguage(Languages().textLanguage);
  // Every page is marked unloaded so each is rebuilt in the new text language when it is next
  // filled or shown.
  for (bool& loaded : loaded_) loaded = false;
  tabs_->setCurrentIndex(kTabVariant);
  Relabel();
  FillLists();
}

void TWorkMask::OpenSums(bool comparison) {
  TSumsMask sums(source_, variant_, context_.euro, context_.projectCode, comparison, this);
  sums.SetPrinting(context_.printing);
  sums.SetExportFolder(context_.projectFolder);
  // The plain sums are copied from the loaded estimate list; the comparison computes its own rows.
  if (!comparison) sums.CopyFrom(listMassen_->Rows());
  sums.exec();
}

void TWorkMask::OpenRevaluation(bool quantities) {
  TRevalueMask window(source_, quantities ? TRevalueKind::kQuantities : TRevalueKind::kVariantPrices,
                      variant_, context_.projectCode, this);
  window.SetPrinting(context_.printing);
  if (!window.Load()) return;
  window.exec();
  // Nothing is reloaded unless the window could load and its changes were saved; then the estimate
  // list is rebuilt with the new figures.
  if (!window.Saved()) return;
  loaded_[kTabVariant] = false;
  FillLists();
}

void TWorkMask::keyPressEvent(QKeyEvent* event) {
  // Escape steps back one level at a time: details edit, then calculation, then text, and only
  // then closes the window.
  if (event->key() == Qt::Key_Escape) {
    if (detailsEditing_) {
      LeaveDetails();
    } else if (CalculationShown()) {
      LeaveCalculation();
    } else if (TextShown()) {
      LeaveText();
    } else {
      reject();
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

void TWorkMask::reject() {
  // Each leave step may keep its state, e.g. when an edit is not given up. Closing stops there, so
  // the dialog closes only once every inner level is left.
  if (detailsEditing_) {
    LeaveDetails();
    if (detailsEditing_) return;
  }
  if (CalculationShown()) {
    LeaveCalculation();
    if (CalculationShown()) return;
  }
  if (TextShown()) {
    LeaveText();
    if (TextShown()) return;
  }
  QDialog::reject();
}

}  // namespace valmor::estimate
