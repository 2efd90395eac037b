// The source window's frame: its pages and tab bars, its menu, showing it
// for a mode beside its opener, and the drag state the receiving editors
// read.
#include "estimate/ui/source_mask.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include "accounting/book_list.h"
#include "accounting/regm_list.h"
#include "estimate/list_columns.h"
#include "estimate/ui/work_mask_parts.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "platform/widgets/tree_list.h"

namespace valmor::estimate {
namespace {

// Builds a bar that sits under a list: its tabs keep their natural width and are drawn in the
// south shape, hanging below the list they choose for.
QTabBar* MakeBar(QWidget* parent, const char* name) {
  auto* bar = new QTabBar(parent);
  bar->setObjectName(name);
  bar->setExpanding(false);
  bar->setShape(QTabBar::RoundedSouth);
  return bar;
}

// Appends a label and a fixed-width edit to `row`. The label takes the edit as its buddy, so its
// mnemonic focuses the edit, and it gets its text through SetHint from the German#Italian pair.
QLineEdit* AddLabelledEdit(QWidget* parent, QHBoxLayout* row, const char* name, const char* hint,
                           int width) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString(name) + "Label");
  SetHint(label, hint);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setFixedWidth(width);
  label->setBuddy(edit);
  row->addWidget(label);
  row->addWidget(edit);
  return edit;
}

// Tab texts come from each tab's data, the number stored when the tab was added, not from its
// position. For example, a variant tab holding 3 gets VariantTabCaption(3) even when it is the
// first tab.
void SetBarTexts(QTabBar* bar, TextPair (*caption)(int)) {
  for (int i = 0; i < bar->count(); ++i) bar->setTabText(i, UiPair(caption(bar->tabData(i).toInt())));
}

}  // namespace

// source_ is built from context_ and interaction_, which are declared before it and so are ready.
// The new-price label lambda captures only the books pointer and is installed only when books are
// open.
TSourceMask::TSourceMask(TSourceContext context, QWidget* parent)
    : TMaskDialog(parent),
      context_(std::move(context)),
      interaction_(this, StatusPanels()),
      source_{context_.massen, context_.texts, interaction_} {
  setObjectName("TSourceMask");
  // The window edits nothing, so closing never asks about unsaved changes, and it is modeless so
  // the opening editor stays usable while rows are dragged.
  SetAsksBeforeDiscarding(false);
  setModal(false);
  setWindowModality(Qt::NonModal);
  if (context_.books != nullptr) {
    source_.newPriceLabel = [books = context_.books](std::string_view code) {
      return books->NewPrices().Label(code);
    };
  }
  // BuildMenu must run first: it creates the window's vertical layout, which BuildPages casts and
  // fills.
  BuildMenu();
  BuildPages();
  resize(760, 640);
}

TSourceMask::~TSourceMask() = default;

void TSourceMask::BuildMenu() {
  auto* menu = new QMenuBar(this);
  auto add = [this, menu](const char* name, const char* hint) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(name);
    SetHint(action, hint);
    return action;
  };
  QAction* quit = add("Beenden", "&Beenden#&Fine");
  connect(quit, &QAction::triggered, this, &TSourceMask::reject);
  connect(add("Auffrischen", "Daten auffrischen#Attualizzare i dati"), &QAction::triggered, this,
          &TSourceMask::Refresh);
  connect(add("AlleZeigen", "Alle zeigen#Mostra tutti"), &QAction::triggered, this,
          &TSourceMask::ShowAll);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->setMenuBar(menu);
}

void TSourceMask::BuildPages() {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabQuelle");
  tabs_->setExpanding(false);
  pages_ = new QStackedWidget(this);

  // Makes the list for `tab` and records it in lists_ at the tab's index. Its drag tag encodes the
  // tab in estimate mode; RebuildTabs later replaces that tag for the books-or-lists list. Double
  // clicks and expansions go to Activate and ExpandedRow with the tab or list captured.
  auto makeList = [this](TSourceTab tab, const char* name, const char* hint,
                         std::vector<int> widths, int firstNumber) {
    auto* list = new TTreeList(this);
    list->setObjectName(name);
    list->SetColumns(ColumnsOf(hint, std::move(widths), firstNumber));
    list->SetRowLines(2);
    list->SetMultiSelect(true);
    list->SetDragSource(true, SourceDragTag(DragSourceOf(tab, TSourceMode::kEstimate)));
    lists_[static_cast<size_t>(tab)] = list;
    connect(list, &TTreeList::NodeActivated, this,
            [this, tab](TTreeNode* row) { Activate(tab, row); });
    connect(list, &TTreeList::Expanded, this,
            [this, list](TTreeNode* row) { ExpandedRow(list, row); });
    return list;
  };
  // ChooseTab uses one index for pages_, lists_ and the top tabs, so pages must be added in tab
  // order: the three catalogue lists first, then the variants page, the books page, the new-prices
  // list and the safety page.
  for (auto [tab, name] : {std::pair{kSourceTabStandard, "ListStnd"},
                           std::pair{kSourceTabProjectTexts, "ListText"},
                           std::pair{kSourceTabSpecial, "ListSp"}}) {
    pages_->addWidget(makeList(tab, name, kCatalogueColumns, {170, 400, 50, 90}, 3));
  }
  // These four lists are only created here. They are placed inside their pages below, so they must
  // exist before the page builders read them through List.
  makeList(kSourceTabVariants, "ListMassen", kEstimateColumns,
           {std::begin(kEstimateColumnWidths), std::end(kEstimateColumnWidths)}, kColQuantity);
  makeList(kSourceTabBooksOrLists, "ListBuch", accounting::kBookColumns,
           {40, 70, 110, 300, 50, 70, 80, 90}, accounting::kBookColQuantity);
  makeList(kSourceTabNewPrices, "ListNP", kNumberedColumns, {40, 110, 400, 50, 90}, 4);
  makeList(kSourceTabSafety, "ListSic", kNumberedColumns, {40, 110, 400, 50, 90}, 4);
  pages_->addWidget(BuildVariantsPage());
  pages_->addWidget(BuildBooksPage());
  pages_->addWidget(List(kSourceTabNewPrices));
  pages_->addWidget(BuildSafetyPage());
  for (TSourceTab tab : {kSourceTabVariants, kSourceTabBooksOrLists}) {
    TTreeList* list = List(tab);
    connect(list, &TTreeList::ContextMenuRequested, this,
            [this, tab](TTreeNode* row, const QPoint& where) { ListContextMenu(tab, row, where); });
  }

  legend_ = BuildLegendPanel(this);
  layout->addWidget(tabs_);
  layout->addWidget(pages_, 1);
  layout->addWidget(legend_);
  layout->addWidget(StatusPanels());
  connect(tabs_, &QTabBar::currentChanged, this, &TSourceMask::ChooseTab);
}

// The copy-calculations box and the insert label live in variantOptions_, which Open shows only
// for modes with ShowsVariantOptions. DragOf reads both controls when a drag starts.
QWidget* TSourceMask::BuildVariantsPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* fields = new QHBoxLayout;
  fields->setContentsMargins(4, 2, 4, 2);
  labelFilter_ = AddLabelledEdit(page, fields, "EditKuerzel", "Kürzel#Sigla", 120);
  variantOptions_ = new QWidget(page);
  auto* options = new QHBoxLayout(variantOptions_);
  options->setContentsMargins(12, 0, 0, 0);
  copyCalculations_ = new QCheckBox(variantOptions_);
  copyCalculations_->setObjectName("CheckBerechnungen");
  SetHint(copyCalculations_, "Berechnungen kopieren#copiare calcoli");
  options->addWidget(copyCalculations_);
  labelLine_ = AddLabelledEdit(variantOptions_, options, "EditEinfuegenKuerzel",
                               "Einfügen mit Kürzel#Inserire con sigla", 80);
  fields->addWidget(variantOptions_);
  fields->addStretch(1);
  column->addLayout(fields);
  column->addWidget(List(kSourceTabVariants), 1);
  variantBar_ = MakeBar(page, "TabVarianten");
  column->addWidget(variantBar_);
  connect(labelFilter_, &QLineEdit::editingFinished, this, &TSourceMask::ApplyLabelFilter);
  // Index -1 comes from emptying the bar. A change while another top tab is current fills nothing;
  // FillList fills the list with the bar's current variant once the variants tab is chosen.
  connect(variantBar_, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0 && tabs_->currentIndex() == kSourceTabVariants) {
      FillVariants(variantBar_->tabData(index).toInt());
    }
  });
  return page;
}

QWidget* TSourceMask::BuildBooksPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(List(kSourceTabBooksOrLists), 1);
  listBar_ = MakeBar(page, "TabListen");
  bookBar_ = MakeBar(page, "TabMassbuecher");
  column->addWidget(listBar_);
  column->addWidget(bookBar_);
  // In book mode the bar's number is a measurement book. In the other modes it is a statement, and
  // FillDaywork rebuilds the list bar for that statement's lists.
  connect(bookBar_, &QTabBar::currentChanged, this, [this](int index) {
    if (index < 0 || tabs_->currentIndex() != kSourceTabBooksOrLists) return;
    const int book = bookBar_->tabData(index).toInt();
    mode_ == TSourceMode::kBook ? FillBook(book) : FillDaywork(book);
  });
  connect(listBar_, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0 && tabs_->currentIndex() == kSourceTabBooksOrLists) {
      FillDayworkList(listBar_->tabData(index).toInt());
    }
  });
  return page;
}

QWidget* TSourceMask::BuildSafetyPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(List(kSourceTabSafety), 1);
  safetyBar_ = MakeBar(page, "TabSicherheit");
  column->addWidget(safetyBar_);
  // Any change refills the safety list, whichever tab was chosen, because FillSafety takes no
  // variant.
  connect(safetyBar_, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0 && tabs_->currentIndex() == kSourceTabSafety) FillSafety();
  });
  return page;
}

void TSourceMask::Open(TSourceMode mode, QWidget* opener) {
  mode_ = mode;
  opener_ = opener;
  // A modal editor blocks every window but its own children: the window
  // goes with the editor that opens it.
  if (opener != nullptr && parentWidget() != opener) {
    hide();
    // setParent keeps the current window flags, so the dialog stays its own window, now owned by
    // the opener. Reparenting leaves it hidden, so the positioning below runs again.
    setParent(opener, windowFlags());
  }
  Relabel();
  // The same mode again keeps the lists and tabs as they were.
  const bool keep = loaded_[kSourceTabStandard] && lastMode_ == mode;
  // loaded_[kSourceTabStandard] is set only once the standard tab has been filled, and Refresh and
  // Reset clear it. After either of them, the same mode also rebuilds everything.
  if (!keep) {
    lastMode_ = mode;
    variantOptions_->setVisible(ShowsVariantOptions(mode));
    // The shown numbers are reset because the fill functions skip a number that is already shown.
    shownVariant_ = -1;
    shownBook_ = 0;
    shownList_ = 0;
    RebuildTabs();
    FillVariantBars();
    {
      // Signals are blocked so selecting the variants tab does not call ChooseTab; the page is
      // switched and the first fill is done by hand below.
      const QSignalBlocker block(tabs_);
      tabs_->setCurrentIndex(kSourceTabVariants);
    }
    pages_->setCurrentIndex(kSourceTabVariants);
    FillVariants(0);
    // Only non-estimate modes fill the book bar, and they do it on the next event-loop pass, after
    // the window has been shown.
    if (mode != TSourceMode::kEstimate) QTimer::singleShot(0, this, &TSourceMask::FillBookBar);
  }
  if (opener != nullptr && !isVisible()) {
    // Beside the opener, on the side with more room.
    const QRect frame = opener->frameGeometry();
    const QRect screen = opener->screen() ? opener->screen()->availableGeometry() : QRect();
    const int right = screen.right() - frame.right();
    // The window goes to the right when it fits there, or when the right has at least as much room
    // as the left. Example: screen 0–1919, opener 1000–1799, width 760. The right room of 120 is
    // less than 760 and less than the left's 1000, so x = 1000 − 760 = 240.
    const int x = right >= width() || right >= frame.left() - screen.left()
                      ? frame.right() + 1
                      : frame.left() - width();
    // Kept on the screen, over the opener when there is no room beside it.
    move(std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - width())),
         frame.top());
  }
  show();
  RefreshBars();
  raise();
}

void TSourceMask::RefreshBars() {
  // A tab bar changed while hidden does not tell the layout its new height.
  for (QTabBar* bar : {tabs_, variantBar_, bookBar_, listBar_, safetyBar_}) bar->updateGeometry();
}

void TSourceMask::CloseFor(QWidget* opener) {
  if (opener_ != opener) return;
  closeAllowed_ = true;
  hide();
}

// Clearing lastMode_ and loaded_ makes the next Open rebuild tabs and bars whatever its mode. The
// tab bars themselves are left as they are until then.
void TSourceMask::Reset() {
  for (TTreeList* list : lists_) list->Rows().Clear();
  loaded_.fill(false);
  shownVariant_ = -1;
  shownBook_ = 0;
  shownList_ = 0;
  lastMode_.reset();
}

// A shownVariant_ of -1 (none shown) is reported as variant 0. The copy option counts only when
// the box is both checked and visible, so a checked box hidden in a mode without options gives
// false. The insert label is likewise empty in such modes.
std::optional<TSourceDrag> TSourceMask::DragOf(int tag) const {
  const std::optional<TDragSource> source = DragSourceOfTag(tag);
  if (!source) return std::nullopt;
  // A drag holds the mouse until it drops: the options read now are those
  // of its start.
  return RecordDrag(*source, std::max(shownVariant_, 0), shownBook_, shownList_,
                    copyCalculations_->isChecked() && copyCalculations_->isVisibleTo(this),
                    ShowsVariantOptions(mode_) ? labelLine_->text().toStdString() : std::string());
}

bool TSourceMask::Owns(const TTreeList* list) const {
  return list != nullptr && std::find(lists_.begin(), lists_.end(), list) != lists_.end();
}

// The project code is asked afresh on every call and is empty without a provider. The caption is
// set as a German#Italian hint before TranslateForm runs, and tab texts follow from tab index and
// mode.
void TSourceMask::Relabel() {
  const std::string code = context_.projectCode ? context_.projectCode() : std::string();
  const TextPair caption = SourceCaption(code);
  SetHint(this, QString::fromStdString(caption.german + "#" + caption.italian));
  TranslateForm(this, CurrentUiLanguage());
  for (int i = 0; i < tabs_->count(); ++i) {
    tabs_->setTabText(i, UiPair(TabCaption(static_cast<TSourceTab>(i), mode_)));
  }
  SetBarTexts(variantBar_, VariantTabCaption);
  SetBarTexts(safetyBar_, VariantTabCaption);
  SetBarTexts(bookBar_, BookTabCaption);
  SetBarTexts(listBar_, ListTabCaption);
  RelabelLegend(legend_);
}

// Every bar's signals stay blocked while it is emptied, so removals trigger neither ChooseTab nor
// the fill lambdas. Only the top tabs are refilled here; the others are refilled by
// FillVariantBars, FillBookBar and FillDaywork.
void TSourceMask::RebuildTabs() {
  const QSignalBlocker block(tabs_);
  for (QTabBar* bar : {tabs_, variantBar_, bookBar_, listBar_, safetyBar_}) {
    const QSignalBlocker blockBar(bar);
    while (bar->count() > 0) bar->removeTab(0);
  }
  for (TSourceTab tab : TabsOf(mode_)) tabs_->addTab(UiPair(TabCaption(tab, mode_)));
  // The books-or-lists list: its columns and drag tag follow the mode.
  TTreeList* list = List(kSourceTabBooksOrLists);
  const bool daywork = mode_ == TSourceMode::kDaywork;
  const bool rental = mode_ == TSourceMode::kRental;
  // Daywork and rental share the regm quantity column but differ in columns and first widths;
  // every other mode shows measurement-book columns. The drag tag is re-derived for the mode so
  // DragOf maps it back to the right source, and rows are cleared because they fit the old
  // columns.
  if (daywork || rental) {
    std::vector<int> widths = daywork ? std::vector<int>{180, 245, 50, 70, 80, 90}
                                      : std::vector<int>{110, 315, 50, 70, 80, 90};
    list->SetColumns(ColumnsOf(daywork ? accounting::kDayworkColumns : accounting::kRentalColumns,
                               std::move(widths), accounting::kRegmColQuantity));
  } else {
    list->SetColumns(ColumnsOf(accounting::kBookColumns, {40, 70, 110, 300, 50, 70, 80, 90},
                               accounting::kBookColQuantity));
  }
  list->SetDragSource(true, SourceDragTag(DragSourceOf(kSourceTabBooksOrLists, mode_)));
  list->Rows().Clear();
  list->Translate(CurrentUiLanguage());
  listBar_->setVisible(daywork || rental);
}

// The highest variant comes from the context's provider, else from positions slot 0 when it is
// open, else 0. It is clamped to 0..24 before OfferedVariants turns it into tabs. Both bars get
// the same tabs, each with its variant as tab data, and the blockers keep the selection of index 0
// from filling a list.
void TSourceMask::FillVariantBars() {
  const int highest = context_.highestVariant   ? context_.highestVariant()
                      : context_.massen.IsOpen(0) ? context_.massen.HighestVariant(0)
                                                  : 0;
  for (QTabBar* bar : {variantBar_, safetyBar_}) {
    const QSignalBlocker block(bar);
    for (int variant : OfferedVariants(std::clamp(highest, 0, 24))) {
      const int index = bar->addTab(UiPair(VariantTabCaption(variant)));
      bar->setTabData(index, variant);
    }
    bar->setCurrentIndex(0);
  }
}

// Book numbers run from 1 to slot 0's book count and are stored as tab data. shownBook_ and
// shownList_ go back to 0 so the refill below is not skipped as already shown. With no books open,
// the bar stays empty.
void TSourceMask::FillBookBar() {
  const QSignalBlocker block(bookBar_);
  while (bookBar_->count() > 0) bookBar_->removeTab(0);
  const int books = context_.books != nullptr ? context_.books->BookCount(0) : 0;
  for (int book = 1; book <= books; ++book) {
    const int index = bookBar_->addTab(UiPair(BookTabCaption(book)));
    bookBar_->setTabData(index, book);
  }
  if (books > 0) bookBar_->setCurrentIndex(0);
  bookBar_->updateGeometry();
  shownBook_ = 0;
  shownList_ = 0;
  if (tabs_->currentIndex() == kSourceTabBooksOrLists) FillList(kSourceTabBooksOrLists);
}

// -1 arrives when the bar is emptied. The page and the list share the tab's index.
void TSourceMask::ChooseTab(int tab) {
  if (tab < 0) return;
  pages_->setCurrentIndex(tab);
  FillList(static_cast<TSourceTab>(tab));
  if (TTreeList* list = List(static_cast<TSourceTab>(tab)); isVisible()) list->setFocus();
}

// Only the three archive lists are marked stale: the new-prices list stays loaded until Reset, and
// the variants list keeps its shown variant. The current tab is refilled at once only when it is
// an archive.
void TSourceMask::Refresh() {
  loaded_[kSourceTabStandard] = false;
  loaded_[kSourceTabProjectTexts] = false;
  loaded_[kSourceTabSpecial] = false;
  if (mode_ != TSourceMode::kEstimate) FillBookBar();
  const int tab = tabs_->currentIndex();
  if (tab >= kSourceTabStandard && tab <= kSourceTabSpecial) FillList(static_cast<TSourceTab>(tab));
}

// Whole-tree expansion works only for the variants, project-texts and special lists; any other
// current tab, the standard archive included, only beeps.
void TSourceMask::ShowAll() {
  const int tab = tabs_->currentIndex();
  if (tab != kSourceTabVariants && tab != kSourceTabProjectTexts && tab != kSourceTabSpecial) {
    return interaction_.Beep();
  }
  List(static_cast<TSourceTab>(tab))->ExpandAll();
}

void TSourceMask::reject() {
  closeAllowed_ = true;
  TMaskDialog::reject();
}

void TSourceMask::closeEvent(QCloseEvent* event) {
  // The close box works once the window was closed by "Beenden" or its
  // opener; before, it is refused.
  if (!closeAllowed_) {
    event->ignore();
    return;
  }
  TMaskDialog::closeEvent(event);
}

void TSourceMask::changeEvent(QEvent* event) {
  TMaskDialog::changeEvent(event);
  // Minimising the window minimises the whole program.
  if (event->type() == QEvent::WindowStateChange && isMinimized()) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window != this && window->isVisible()) window->showMinimized();
    }
  }
}

}  // namespace valmor::estimate
