/*
 * Runs the modal position search. Prepare asks the slot callback for the project and lets
 * TPositionSearch fill, keep or refuse the tree list. It then rebuilds the variant tabs and
 * focuses a starting row, and PickPosition runs the dialog until Save accepts the focused row into
 * result_. Choosing another tab asks the search for that variant's list and puts the tab back when
 * the list cannot be shown. The search object, its rows, request_ and result_ live on between
 * calls until Refresh or Reset makes the search forget. The flags preparing_ and expanding_ keep
 * signal handlers from reacting to the window's own tab and expand changes.
 */
#include "estimate/ui/suche_mask.h"

#include <QApplication>
#include <QMenuBar>
#include <QVBoxLayout>
#include <algorithm>

#include "estimate/list_columns.h"
#include "estimate/position_list.h"
#include "estimate/ui/calculation_view.h"
#include "estimate/ui/work_mask_parts.h"
#include "foundation/bilingual.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "platform/widgets/tree_list.h"

namespace valmor::estimate {
namespace {

// Returned by ShownVariant while the search holds no variant.
constexpr int kNoVariant = -1;

}  // namespace

// The search reaches the slot's source only through slotOf_, asked anew on every call, so a
// project opened or closed later is seen. An empty slotOf_ yields no source.
TSucheMask::TSucheMask(SlotOf slotOf, QWidget* parent)
    : TMaskDialog(parent),
      slotOf_(std::move(slotOf)),
      search_([this](int slot) { return slotOf_ ? slotOf_(slot).source : nullptr; }),
      interaction_(this, StatusPanels()),
      tabs_(new QTabBar(this)),
      list_(new TTreeList(this)) {
  setObjectName("TSucheMask");
  SetAsksBeforeDiscarding(false);
  tabs_->setObjectName("TabVarianten");
  tabs_->setExpanding(false);
  list_->setObjectName("listSucheMassen");
  // Same columns and widths as the estimate list, with number columns starting at the quantity
  // column.
  list_->SetColumns(ColumnsOf(
      kEstimateColumns, {std::begin(kEstimateColumnWidths), std::end(kEstimateColumnWidths)},
      kColQuantity));
  list_->SetRowLines(2);
  list_->SetFooter(kColPrice, FooterCaption("Gesamt: #Totale: "));
  // The total footer is computed from the rows by FooterTotal, so it follows whatever list is
  // shown.
  list_->SetFooter(kColTotal,
                   TFooterCell{"", [](const TTreeRows& rows) { return FooterTotal(rows); }});

  auto* menu = new QMenuBar(this);
  // Each menu action gets an object name, a German#Italian hint and the slot it triggers; the
  // caption itself stays empty here.
  auto add = [this, menu](const char* name, const char* hint, auto slot) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(name);
    SetHint(action, hint);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  // F12 accepts from anywhere in the window, like the menu entry.
  QAction* accept = add("Annehmen", "&Annehmen#&Accettare", &TSucheMask::Save);
  accept->setShortcut(Qt::Key_F12);
  add("Zurueck", "&Zurück#&Indietro", &TSucheMask::reject);
  add("AlleZeigen", "Alle zeigen#Mostra tutti", &TSucheMask::ShowAll);
  add("Aktualisieren", "Aktualisieren#Ricaricare dati", &TSucheMask::Refresh);

  // Double click or Enter on a row accepts it, with the same checks as the menu entry.
  connect(list_, &TTreeList::NodeActivated, this, [this] { Save(); });
  // The list keeps the function keys for its owner: F12 accepts there too.
  connect(list_, &TTreeList::KeyPressed, this, [this](int key, Qt::KeyboardModifiers mods) {
    if (key == Qt::Key_F12 && mods == Qt::NoModifier) Save();
  });
  // A right click shows the row's calculation lines; the click position is not used.
  connect(list_, &TTreeList::ContextMenuRequested, this,
          [this](TTreeNode* row, const QPoint&) { ShowCalculation(row); });
  connect(list_, &TTreeList::Expanded, this, &TSucheMask::ExpandedRow);
  connect(tabs_, &QTabBar::currentChanged, this, &TSucheMask::TabChosen);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(menu);
  layout->addWidget(tabs_);
  layout->addWidget(list_, 1);
  layout->addWidget(StatusPanels());
  resize(1000, 600);
}

TSucheMask::~TSucheMask() = default;

// An empty TPickedPosition, whose first member is false, means nothing was picked: either Prepare
// could not show a list or the dialog was left without Save.
TPickedPosition TSucheMask::PickPosition(const TSearchRequest& request) {
  if (!Prepare(request)) return {};
  return exec() == QDialog::Accepted ? result_ : TPickedPosition{};
}

bool TSucheMask::Prepare(const TSearchRequest& request) {
  // result_ is emptied first, so a failed Prepare or a cancel never hands back the previous pick.
  result_ = {};
  request_ = request;
  const TSearchSlot slot = slotOf_ ? slotOf_(request.slot) : TSearchSlot{};
  // Show reports whether it built the list anew (Built), kept it as it was (Kept) or could not
  // show one (Failed), and which variant it shows.
  const TPositionSearch::TShown shown = search_.Show(list_->Rows(), request);
  if (shown.fill == TPositionSearch::TFill::Failed) return false;

  projectCode_ = slot.projectCode;
  // preparing_ makes TabChosen ignore the currentChanged signals that rebuilding and selecting the
  // tabs emit.
  preparing_ = true;
  RebuildTabs(slot.highestVariant, shown.variant);
  SelectVariantTab(shown.variant);
  // A request with a fixed variant leaves the tabs visible but disabled.
  tabs_->setEnabled(!request.variantFixed);
  preparing_ = false;

  // Only a freshly built list is coloured; a kept list still carries its colours.
  if (shown.fill == TPositionSearch::TFill::Built) ColourRows(list_->Rows());
  // The caller's code is selected also in a kept list (a range's other end);
  // without one a kept list stays where the user left it.
  TTreeNode* initial =
      request.initialCode.empty() ? nullptr : FindNodeByCode(request.initialCode, list_->Rows());
  // Fallback to the first top row applies only to a list that was not kept; e.g. a kept list with
  // no initialCode keeps the focus the user left.
  if (initial == nullptr && shown.fill != TPositionSearch::TFill::Kept &&
      list_->Rows().TopCount() > 0) {
    initial = list_->Rows().Top(0);
  }
  if (initial != nullptr) list_->SetFocusedNode(initial);
  // Clears any warning a refused Save left in the first status panel.
  StatusPanels()->SetPanelText(0, QString());
  Relabel();
  list_->setFocus();
  return true;
}

// Sets the caption with the project code and relabels every tab from its stored variant number in
// the current language.
void TSucheMask::Relabel() {
  SetHint(this, QString::fromStdString("Suche in Projekt " + projectCode_ +
                                       "#Ricerca in progetto " + projectCode_));
  TranslateForm(this, CurrentUiLanguage());
  for (int i = 0; i < tabs_->count(); ++i) {
    tabs_->setTabText(i, VariantCaption(tabs_->tabData(i).toInt()));
  }
}

// Each tab stores its variant number as tab data. With highestVariant 3 and shownVariant 3 the
// tabs are 0–3. A highestVariant of 40 is clamped to 24, giving 25 tabs; a negative one gives only
// tab 0. Existing tabs are reused: surplus ones are removed from the end, missing ones appended,
// then every tab is relabelled.
void TSucheMask::RebuildTabs(int highestVariant, int shownVariant) {
  std::vector<int> variants;
  for (int v = 0; v <= std::clamp(highestVariant, 0, 24); ++v) variants.push_back(v);
  // The base price list, or a variant the project no longer counts, still
  // gets a tab when its list is shown.
  if (std::find(variants.begin(), variants.end(), shownVariant) == variants.end()) {
    variants.push_back(shownVariant);
  }
  while (tabs_->count() > static_cast<int>(variants.size())) tabs_->removeTab(tabs_->count() - 1);
  while (tabs_->count() < static_cast<int>(variants.size())) tabs_->addTab(QString());
  for (int i = 0; i < tabs_->count(); ++i) {
    tabs_->setTabData(i, variants[static_cast<size_t>(i)]);
    tabs_->setTabText(i, VariantCaption(variants[static_cast<size_t>(i)]));
  }
}

// Leaves the current tab as it is when no tab carries the variant.
void TSucheMask::SelectVariantTab(int variant) {
  for (int i = 0; i < tabs_->count(); ++i) {
    if (tabs_->tabData(i).toInt() == variant) {
      tabs_->setCurrentIndex(i);
      return;
    }
  }
}

int TSucheMask::ShownVariant() const { return search_.Variant().value_or(kNoVariant); }

void TSucheMask::TabChosen(int index) {
  // An index of -1 arrives when the bar has no current tab.
  if (preparing_ || index < 0) return;
  const int variant = tabs_->tabData(index).toInt();
  // Reselecting the variant already shown does nothing.
  if (variant == ShownVariant()) return;
  if (!search_.ChooseVariant(list_->Rows(), variant)) {
    // The list of the variant cannot be shown: the tab goes back.
    const QSignalBlocker block(tabs_);
    // The blocker keeps this reselection from re-entering TabChosen.
    SelectVariantTab(ShownVariant());
    return;
  }
  // The newly shown variant's rows are coloured and its first top row focused.
  ColourRows(list_->Rows());
  if (list_->Rows().TopCount() > 0) list_->SetFocusedNode(list_->Rows().Top(0));
  list_->setFocus();
}

void TSucheMask::Save() {
  const TTreeNode* row = list_->FocusedNode();
  // MayChoose decides from the row kind and the request's positionsOnly whether the row may be
  // returned. Otherwise the status line explains, a beep sounds and the dialog stays open.
  if (row == nullptr || !TPositionSearch::MayChoose(row->Kind(), request_.positionsOnly)) {
    interaction_.SetStatusText(UiText("Nur Positionen wählen", "Selezionare solo posizioni"));
    interaction_.Beep();
    return;
  }
  // The code is taken as the code column shows it, together with the variant on screen; accept()
  // ends exec with Accepted, so PickPosition returns this.
  result_ = {true, row->Value(kColCode), ShownVariant()};
  accept();
}

void TSucheMask::ShowAll() { list_->ExpandAll(); }

void TSucheMask::Refresh() {
  TSearchRequest again = request_;
  again.listToCopy = nullptr;  // the list is read again from the store
  // Forget drops the remembered list, so Prepare builds it again instead of keeping it; the focus
  // then goes to the request's initial code or the first row.
  search_.Forget();
  Prepare(again);
}

// Leaves the window with no list, no pick and a default request, so the next Prepare starts from
// nothing.
void TSucheMask::Reset() {
  search_.Forget();
  list_->Rows().Clear();
  result_ = {};
  request_ = {};
}

bool TSucheMask::ShowCalculation(const TTreeNode* row) {
  TListSource* source = search_.Source();
  // Needs a position row and a source; anything else only beeps.
  if (row == nullptr || row->Kind() != kKindPosition || source == nullptr) {
    interaction_.Beep();
    return false;
  }
  // The lines are looked up by the row's storage code for the shown variant and slot; no result
  // also only beeps.
  const auto lines = PositionCalculationView(source->massen, row->Hidden(kHiddenStorageCode),
                                             ShownVariant(), search_.Slot());
  if (!lines) {
    interaction_.Beep();
    return false;
  }
  // A viewer set through SetCalculationViewer replaces the window.
  if (viewer_) {
    viewer_(*lines);
  } else {
    ShowCalculationWindow(this, *lines);
  }
  return true;
}

void TSucheMask::SetCalculationViewer(
    std::function<void(const std::vector<TViewedLine>&)> viewer) {
  viewer_ = std::move(viewer);
}

void TSucheMask::ExpandedRow(TTreeNode* row) {
  if (expanding_ || row == nullptr) return;
  // Only an expand made with Shift held spreads to the whole branch.
  if (!(QApplication::keyboardModifiers() & Qt::ShiftModifier)) return;
  // While the flag is set, any Expanded that Expand emits for inner rows returns at once instead
  // of recursing.
  expanding_ = true;
  list_->Expand(row, true);
  expanding_ = false;
}

}  // namespace valmor::estimate
