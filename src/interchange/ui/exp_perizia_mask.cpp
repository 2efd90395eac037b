/*
 * Builds the export window that compares one variant with the quantities measured up to a
 * measurement book. It stacks a book tab strip, a variant tab strip and a check box into the base
 * mask's body. Each time the window is shown, the book tabs are rebuilt from the open book store
 * and the variant tabs are refilled by the base class. The base class then collects the choices
 * through Request and gets a file name from SuggestedName. Book numbers start at 1, and 0 stands
 * for a project without book tabs.
 */
#include "interchange/ui/exp_perizia_mask.h"

#include <algorithm>

#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "store/msbu_db.h"

namespace valmor::interchange {

TExpPeriziaMask::TExpPeriziaMask(ComparisonMaskContext context, QWidget* parent)
    : TComparisonExportMask(ComparisonKind::kMeasured, std::move(context), parent) {
  setObjectName("ExpPeriziaMask");
  books_ = new QTabBar(this);
  books_->setObjectName("TabMsbu");
  variants_ = new QTabBar(this);
  variants_->setObjectName("TabMassen");
  newPrices_ = MakeHinted<QCheckBox>(
      this, "neuePreiseNichtSeparat",
      "Neue Preise schon in Variante vohanden#Prezzi Nuovi già compresi nella variante");
  // Checked means the new prices are not appended, because Request sends the inverse of this box
  // as appendNewPrices.
  newPrices_->setChecked(true);
  Body()->addWidget(books_);
  Body()->addWidget(variants_);
  Body()->addWidget(newPrices_);
  Finish("Vergleich#Perizia");
}

void TExpPeriziaMask::showEvent(QShowEvent* event) {
  {
    // The blocker keeps currentChanged from firing while the tabs are removed, re-added and reset
    // to the first one.
    const QSignalBlocker block(books_);
    while (books_->count() > 0) books_->removeTab(0);
    // No store, or a store that is not open, gives 0 tabs, so Book() returns 0.
    const int count =
        context_.books && context_.books->IsOpen(0) ? context_.books->BookCount() : 0;
    const std::string word = CurrentUiLanguage() == Language::German ? "Maßbuch " : "Libretto ";
    for (int k = 1; k <= count; ++k)
      books_->addTab(QString::fromStdString(word + std::to_string(k)));
    books_->setCurrentIndex(0);
  }
  FillVariantTabs(variants_);
  TComparisonExportMask::showEvent(event);
  // Labelled now: no taller than its controls.
  resize(width(), sizeHint().height());
}

ComparisonRequest TExpPeriziaMask::Request() const {
  ComparisonRequest request;
  request.kind = ComparisonKind::kMeasured;
  // A strip without tabs reports -1, which is clamped to variant 0.
  request.first = std::max(0, variants_->currentIndex());
  request.book = Book();
  request.appendNewPrices = !newPrices_->isChecked();
  return request;
}

std::string TExpPeriziaMask::SuggestedName() const {
  // The variant slot is fixed at 0 here, while the book number from Book() goes in the last
  // argument.
  return SuggestedComparisonName(ComparisonKind::kMeasured, CurrentUiLanguage(), 0, Book());
}

}  // namespace valmor::interchange
