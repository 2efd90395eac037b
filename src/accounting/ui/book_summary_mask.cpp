/*
 * Shows the book's summary in a tree list. The constructor lays out the recalculate, expand and
 * close buttons above the list, translates the form and fills it once. Recalculate sets the
 * columns anew and lets BuildBookSummary fill the rows from the context.
 */
#include "accounting/ui/book_summary_mask.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounting/book_summary.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/translate_form.h"
#include "platform/widgets/tree_list.h"

namespace valmor::accounting {
namespace {

// The code, text and unit columns are fixed. Every further column up to BookSummaryColumnCount is
// an amount captioned with the shown currency; a count of 5, for example, adds two amount columns.
std::vector<TTreeColumn> SummaryColumns() {
  std::vector<TTreeColumn> columns = {
      {"Kode#Codice", 150}, {"Text#Testo", 360}, {"Maß.#Unità", 50}};
  const std::string money = Display().showEuro ? "Euro#Euro" : "Lit.#Lit.";
  columns.resize(BookSummaryColumnCount(), TTreeColumn{money, 100, TColumnKind::Number});
  return columns;
}

}  // namespace

TBookSummaryMask::TBookSummaryMask(BookContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName("SummenMsbuMask");
  SetHint(this, "Zusammenfassung#Sommario");
  resize(1000, 600);
  auto* layout = new QVBoxLayout(this);
  auto* controls = new QHBoxLayout;
  auto* recalculate = new QPushButton(this);
  recalculate->setObjectName("NeuBerechnen");
  SetHint(recalculate, "&Neu berechnen#&Ricalcolare");
  auto* expand = new QPushButton(this);
  expand->setObjectName("AlleZeigen");
  SetHint(expand, "&Alle zeigen#&Mostra tutti");
  auto* close = new QPushButton(this);
  SetHint(close, "&Beenden#&Fine");
  for (QPushButton* button : {recalculate, expand, close}) {
    // With auto-default off, Enter in the list does not press whichever button last had focus.
    button->setAutoDefault(false);
    controls->addWidget(button);
  }
  controls->addStretch(1);
  layout->addLayout(controls);
  list_ = new TTreeList(this);
  list_->setObjectName("ListSommario");
  layout->addWidget(list_, 1);
  connect(recalculate, &QPushButton::clicked, this, &TBookSummaryMask::Recalculate);
  connect(expand, &QPushButton::clicked, list_, &TTreeList::ExpandAll);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Runs after every hinted child exists, so each caption and hint gets the current language.
  TranslateForm(this, CurrentUiLanguage());
  Recalculate();
}

void TBookSummaryMask::Recalculate() {
  // Columns are set on each run, so the currency caption follows the current display setting.
  list_->SetColumns(SummaryColumns());
  BuildBookSummary(context_, list_->Rows());
}

}  // namespace valmor::accounting
