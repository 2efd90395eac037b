// The measurement-book editor's frame and list page: the book's entries,
// newest first, coloured by the archive of their texts, with the book's
// total in the footer, and the commands on the list.
#include "accounting/ui/work_msbu_mask.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

#include "accounting/book_list.h"
#include "accounting/ui/book_columns.h"
#include "accounting/entry_numbering.h"
#include "accounting/entry_page.h"
#include "estimate/ui/calculation_view.h"
#include "estimate/ui/source_mask.h"
#include "estimate/ui/work_mask_parts.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "platform/widgets/tree_list.h"
#include "texts/ui/suche_t_mask.h"

namespace valmor::accounting {
namespace {

// The list page is the first page added to pages_; OnEntryPage treats any other index as the entry
// page.
constexpr int kListPage = 0;
constexpr int kDetailsHeight = 220;

// Builds the colour key of the list; each label keeps its bilingual text in a "legend" property
// that Translate turns into the label text.
QWidget* BuildLegend(QWidget* parent) {
  auto* legend = new QWidget(parent);
  legend->setObjectName("PanelLegende");
  auto* layout = new QHBoxLayout(legend);
  layout->setContentsMargins(6, 2, 6, 2);
  const std::pair<const char*, const char*> items[] = {
      {"Standardtexte#Testi standard", "black"},
      {"Projekttexte#Testi progetto", "blue"},
      {"Sonderpositionen#Testi speciali", "green"}};
  for (const auto& [hint, colour] : items) {
    // Kept apart from the hints, so that the legend shows no label colon.
    auto* label = new QLabel(legend);
    label->setProperty("legend", QString::fromUtf8(hint));
    label->setStyleSheet(QString("color: %1").arg(colour));
    layout->addWidget(label);
  }
  layout->addStretch(1);
  return legend;
}

}  // namespace

// The book context is built from context_'s members after context_ has been moved in; it starts on
// book 1 until EditBook names another.
TWorkMsbuMask::TWorkMsbuMask(TWorkMsbuContext context, QWidget* parent)
    : QDialog(parent),
      context_(std::move(context)),
      interaction_(this),
      book_{context_.books, context_.massen, context_.texts, interaction_, 1} {
  setObjectName("WorkMsbuMask");
  const estimate::EditorFrame frame = estimate::BuildEditorFrame(this);
  menuBar_ = frame.menuBar;
  pages_ = frame.pages;
  status_ = frame.status;
  interaction_.SetStatusPanels(status_);
  // The list page is built before the entry page so that their indices match kListPage and
  // kEntryPage; the menus and source drops come after the widgets they refer to.
  BuildListPage();
  BuildEntryPage();
  BuildMenus();
  BuildDetailsEditing();
  ConnectSourceDrops();
}

TWorkMsbuMask::~TWorkMsbuMask() = default;

void TWorkMsbuMask::BuildListPage() {
  auto* page = new QWidget(pages_);
  page->setObjectName("MainPageMsbu");
  auto* layout = new QVBoxLayout(page);
  tab_ = new QTabBar(page);
  tab_->setObjectName("TabMsbu");
  tab_->addTab(QString());
  layout->addWidget(tab_);
  list_ = new TTreeList(page);
  list_->setObjectName("ListMsbu");
  list_->SetColumns(BookColumns());
  // Each row shows two lines of text, and several rows can be selected for copying, pasting and
  // deleting.
  list_->SetRowLines(2);
  list_->SetMultiSelect(true);
  // The caption follows the dialogue language through the book's logic.
  list_->SetFooter(kBookColPrice,
                   TFooterCell{"", [](const TTreeRows&) { return BookFooterCaption(); }});
  SetTotalFooter();
  layout->addWidget(list_, 1);

  details_ = new QWidget(page);
  details_->setObjectName("PanelDetails");
  details_->setFixedHeight(kDetailsHeight);
  auto* detailsLayout = new QHBoxLayout(details_);
  detailsUnit_ = new QLabel(details_);
  detailsUnit_->setMinimumWidth(200);
  detailsUnit_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  detailsLayout->addWidget(detailsUnit_);
  detailsLines_ = new estimate::TCalculationView(details_);
  detailsLines_->SetQuantityFooter(true);
  detailsLayout->addWidget(detailsLines_, 1);
  details_->hide();
  layout->addWidget(details_);
  layout->addWidget(BuildLegend(page));

  connect(list_, &TTreeList::NodeActivated, this, [this](TTreeNode*) { OpenFocusedEntry(); });
  connect(list_, &TTreeList::InsertPressed, this, &TWorkMsbuMask::AppendEntry);
  connect(list_, &TTreeList::DeletePressed, this, &TWorkMsbuMask::DeleteSelected);
  connect(list_, &TTreeList::ContextMenuRequested, this, &TWorkMsbuMask::ListContextMenu);
  connect(list_, &TTreeList::FocusedNodeChanged, this, &TWorkMsbuMask::FocusedRowChanged);
  connect(list_, &TTreeList::HeaderClicked, this, &TWorkMsbuMask::HeaderClicked);
  pages_->addWidget(page);
}

// Shows the editor on a given book with an empty list, translates it, and fills the list 500 ms
// later.
void TWorkMsbuMask::EditBook(int book) {
  book_.book = book;
  list_->Rows().Clear();
  bookTotal_ = 0;
  ShowPage(kListPage);
  if (!isVisible()) show();
  Translate();
  // The list is loaded once the window shows.
  QTimer::singleShot(500, this, &TWorkMsbuMask::FillList);
}

// Refills the rows from the book, keeping the focused entry if it still exists; the rows arrive in
// number order, so the sort flag is reset.
void TWorkMsbuMask::FillList() {
  const int focused = FocusedNumber();
  bookTotal_ = FillBookRows(book_, list_->Rows());
  sortedByNumber_ = true;
  SetTotalFooter();
  FocusEntryRow(focused > 0 ? focused : -1);
}

// The footer computes its text when drawn, so later changes of bookTotal_ or of the display
// currency show without setting the footer again.
void TWorkMsbuMask::SetTotalFooter() {
  // The book's total as its logic summed it, in the display currency.
  list_->SetFooter(kBookColTotal, TFooterCell{"", [this](const TTreeRows&) {
                                                const bool euro = Display().showEuro;
                                                return FormatAmount(euro, euro, bookTotal_);
                                              }});
}

// Gives 0 when no row has the focus; callers treat 0 or less as no entry.
int TWorkMsbuMask::FocusedNumber() const {
  const TTreeNode* node = list_->FocusedNode();
  return node ? std::atoi(node->Hidden(kBookHiddenEntryNumber).c_str()) : 0;
}

// Focuses the row of the given entry; a number of 0 or less, or one not in the list, focuses the
// first top-level row, and an empty list is left alone.
void TWorkMsbuMask::FocusEntryRow(int number) {
  TTreeRows& rows = list_->Rows();
  if (rows.TopCount() == 0) return;
  TTreeNode* node = number > 0 ? rows.FindByHidden(kBookHiddenEntryNumber, std::to_string(number))
                               : nullptr;
  list_->SetFocusedNode(node ? node : rows.Top(0));
}

// The details panel follows the focused row only while it is visible; an entry that cannot be
// opened clears the panel.
void TWorkMsbuMask::FocusedRowChanged() {
  if (!details_->isVisible()) return;
  const TTreeNode* node = list_->FocusedNode();
  const auto page = node ? OpenEntry(book_, FocusedNumber()) : std::nullopt;
  if (!page) {
    detailsUnit_->clear();
    detailsLines_->Clear();
    return;
  }
  ShowDetailsFigures(page->unit, page->prices);
  detailsLines_->SetLines(page->lines);
}

// Deletes the selected entries after the book's logic agrees; with nothing selected it only beeps.
void TWorkMsbuMask::DeleteSelected() {
  std::vector<int> numbers;
  for (const TTreeNode* node : list_->SelectedNodes()) {
    numbers.push_back(std::atoi(node->Hidden(kBookHiddenEntryNumber).c_str()));
  }
  if (numbers.empty()) {
    interaction_.Beep();
    return;
  }
  if (DeleteEntries(book_, numbers)) FillList();
}

// Switches page and shows only the menu items of that page: an item marked "entryPage" shows on
// the entry page, "detailsEditing" items stay hidden here, and "detailsOnly" items need the
// details panel visible.
void TWorkMsbuMask::ShowPage(int page) {
  pages_->setCurrentIndex(page);
  // Each page has its own menu; the list page's "Berechnungen" works on the
  // details panel and shows with it.
  for (QAction* action : menuBar_->actions()) {
    const bool entryItem = action->property("entryPage").toBool();
    const bool shown = entryItem == (page != kListPage) &&
                       !action->property("detailsEditing").toBool() &&
                       (!action->property("detailsOnly").toBool() || details_->isVisible());
    action->setVisible(shown);
  }
  if (page == kListPage) list_->setFocus();
}

bool TWorkMsbuMask::OnEntryPage() const { return pages_->currentIndex() != kListPage; }

// Escape first leaves details editing, then the entry page, and only on the list page closes the
// dialog.
void TWorkMsbuMask::reject() {
  if (detailsEditing_) {
    LeaveDetails();
    return;
  }
  if (OnEntryPage()) {
    LeaveEntryPage();
    return;
  }
  QDialog::reject();
}

// Fields are registered on every show and unregistered in hideEvent, so each showing starts with a
// fresh registration.
void TWorkMsbuMask::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FieldRegistry::Instance().RegisterForm(this, status_);
  for (TEntryField* field : findChildren<TEntryField*>()) {
    FieldRegistry::Instance().RegisterField(this, field);
  }
}

void TWorkMsbuMask::hideEvent(QHideEvent* event) {
  // The source window opened from here closes with the editor.
  if (context_.sourceWindow != nullptr) context_.sourceWindow->CloseFor(this);
  // The rows are dropped on hiding; EditBook loads them again on the next opening.
  list_->Rows().Clear();
  details_->hide();
  {
    // The panel shows again only when asked for: its menu entry follows it.
    const QSignalBlocker block(detailsAction_);
    detailsAction_->setChecked(false);
  }
  FieldRegistry::Instance().UnregisterForm(this);
  QDialog::hideEvent(event);
}

void TWorkMsbuMask::Translate() {
  const Language language = CurrentUiLanguage();
  SetHint(this, QString::fromStdString("Bearbeiten Projekt " + context_.projectCode + "#" +
                                       "Editare progetto " + context_.projectCode));
  TranslateForm(this, language);
  for (QLabel* label : findChildren<QLabel*>()) {
    const QString legend = label->property("legend").toString();
    // Only labels built by BuildLegend carry the property; they get the part of their text for the
    // current language.
    if (!legend.isEmpty()) label->setText(HintPart(legend, language));
  }
  tab_->setTabText(0, UiPair("Massbuch ", "Libretto delle misura ") +
                          QString::number(book_.book));
  // The action offers switching the text language, so it names the other language: German text
  // shows "Italian", otherwise "German".
  if (language_ != nullptr) {
    language_->setText(Languages().textLanguage == Language::German
                           ? UiPair("&Italienisch", "&Italiano")
                           : UiPair("&Deutsch", "&Tedesco"));
  }
}

}  // namespace valmor::accounting
