/*
 * Runs a modal picker for one measurement-book entry. Prepare sizes the tab bar to the project's
 * book count and fills the list for the requested book, a tab change refills it, and Save records
 * the focused row's book and entry number before accepting. loaded_ remembers which book the list
 * holds, so reopening on the same book skips the refill, and fills_ counts refills. preparing_
 * mutes the tab-change handler while Prepare rearranges the tabs. A click in a quantity cell opens
 * that entry's calculation lines.
 */
#include "accounting/ui/pick_measurement.h"

#include <QMenuBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstdlib>

#include "accounting/book_list.h"
#include "accounting/entry_page.h"
#include "accounting/ui/book_columns.h"
#include "estimate/ui/calculation_view.h"
#include "foundation/bilingual.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "platform/widgets/tree_list.h"
#include "platform/widgets/tree_list_model.h"

namespace valmor::accounting {

// book_ is built from context_'s stores and interaction_, which the declaration order initialises
// first.
TPickMsbuMask::TPickMsbuMask(TPickMsbuContext context, QWidget* parent)
    : TMaskDialog(parent),
      context_(std::move(context)),
      interaction_(this, StatusPanels()),
      book_{context_.books, context_.massen, context_.texts, interaction_, 1},
      tabs_(new QTabBar(this)),
      list_(new TTreeList(this)) {
  setObjectName("TPickMsbuMask");
  SetAsksBeforeDiscarding(false);
  tabs_->setObjectName("TabMsbu");
  tabs_->setExpanding(false);
  list_->setObjectName("ListMsbu");
  list_->SetColumns(BookColumns());
  list_->SetRowLines(2);

  auto* menu = new QMenuBar(this);
  QAction* accept = menu->addAction(QString());
  SetHint(accept, "&Annehmen#&Accettare");
  connect(accept, &QAction::triggered, this, &TPickMsbuMask::Save);
  QAction* back = menu->addAction(QString());
  SetHint(back, "&Zurück#&Indietro");
  connect(back, &QAction::triggered, this, &TPickMsbuMask::reject);
  QAction* refresh = menu->addAction(QString());
  SetHint(refresh, "Aktualisieren#Ricaricare dati");
  connect(refresh, &QAction::triggered, this, &TPickMsbuMask::Refresh);

  // Activating a node accepts it just as "&Annehmen" does.
  connect(list_, &TTreeList::NodeActivated, this, [this] { Save(); });
  connect(tabs_, &QTabBar::currentChanged, this, &TPickMsbuMask::TabChosen);
  // Only clicks in the quantity column open a calculation.
  connect(list_->View(), &QTreeView::clicked, this, [this](const QModelIndex& index) {
    if (index.column() == kBookColQuantity) ShowCalculation(list_->Model()->NodeOf(index));
  });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addWidget(tabs_);
  layout->addWidget(list_, 1);
  layout->addWidget(StatusPanels());
  resize(1000, 600);
}

TPickMsbuMask::~TPickMsbuMask() = default;

void TPickMsbuMask::Prepare(int book) {
  preparing_ = true;
  // Cleared so Result() never carries the pick of an earlier run.
  result_.reset();
  SetHint(this, QString::fromStdString("Suche in Projekt " + context_.projectCode +
                                       "#Ricerca in progetto " + context_.projectCode));
  // The tab bar is trimmed or extended to exactly BookCount(0) tabs and every tab is relabelled;
  // going from 3 books to 2, for example, drops the last tab.
  const int books = context_.books.BookCount(0);
  while (tabs_->count() > books) tabs_->removeTab(tabs_->count() - 1);
  while (tabs_->count() < books) tabs_->addTab(QString());
  for (int k = 0; k < tabs_->count(); ++k) {
    tabs_->setTabText(k, UiPair("Maßbuch %1", "Libretto %1").arg(k + 1));
  }
  // An out-of-range book falls back to book 1; with no books at all, index 0 is still requested.
  if (book < 1 || book > books) book = 1;
  tabs_->setCurrentIndex(book - 1);
  // TabChosen ignored the setCurrentIndex above, so the fill happens explicitly below.
  preparing_ = false;
  // The list already holds this book: it stays as it is, focus included.
  if (loaded_ != book) Fill(book);
  TranslateForm(this, CurrentUiLanguage());
  list_->setFocus();
}

void TPickMsbuMask::TabChosen(int index) {
  if (preparing_ || index < 0) return;
  // Tab indices are zero-based and books one-based: tab 0 is book 1.
  if (loaded_ != index + 1) Fill(index + 1);
}

void TPickMsbuMask::Fill(int book) {
  ++fills_;
  // FillBookRows reads the book from book_, so it is set first.
  book_.book = book;
  loaded_ = book;
  FillBookRows(book_, list_->Rows());
  // The first top row gets the focus so Save has a node to take.
  if (list_->Rows().TopCount() > 0) list_->SetFocusedNode(list_->Rows().Top(0));
}

void TPickMsbuMask::Refresh() {
  const int book = tabs_->currentIndex() + 1;
  // With no tabs the current index is -1, giving book 0, and nothing is filled.
  if (book >= 1) Fill(book);
}

void TPickMsbuMask::Save() {
  const TTreeNode* node = list_->FocusedNode();
  // With nothing focused a warning appears and the dialog stays open.
  if (node == nullptr) {
    interaction_.ShowWarning(
        UiText("Keine Messung gewählt", "Non è stata selezionata nessuna registrazione"));
    return;
  }
  // The entry number comes from the row's hidden text; atoi yields 0 for text that is not a
  // number.
  result_ = PickedMeasurement{loaded_, std::atoi(node->Hidden(kBookHiddenEntryNumber).c_str())};
  accept();
}

void TPickMsbuMask::ShowCalculation(const TTreeNode* row) {
  if (row == nullptr) return;
  // book_ is pointed back at the listed book before OpenEntry reads it.
  book_.book = loaded_;
  const auto page = OpenEntry(book_, std::atoi(row->Hidden(kBookHiddenEntryNumber).c_str()));
  if (!page) return;
  // A viewer given through SetCalculationViewer replaces the calculation window.
  if (viewer_) {
    viewer_(page->lines);
  } else {
    estimate::ShowCalculationWindow(this, page->lines);
  }
}

void TPickMsbuMask::SetCalculationViewer(
    std::function<void(const std::vector<estimate::TViewedLine>&)> viewer) {
  viewer_ = std::move(viewer);
}

std::optional<PickedMeasurement> TPickMsbuMask::Pick(int book) {
  Prepare(book);
  // result_ is returned only when the dialog was accepted.
  return exec() == QDialog::Accepted ? result_ : std::nullopt;
}

std::optional<PickedMeasurement> PickMeasurement(TPickMsbuMask& mask, int book) {
  return mask.Pick(book);
}

}  // namespace valmor::accounting
