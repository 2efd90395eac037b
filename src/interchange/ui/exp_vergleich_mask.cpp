/*
 * Builds the export window that compares two variants, with one tab strip for each. Each show
 * refills both strips through the base class. Request turns the two chosen indices into a
 * ComparisonRequest and gives each variant a heading. SuggestedName uses the same clamped indices,
 * so the file name matches the variants that are compared.
 */
#include "interchange/ui/exp_vergleich_mask.h"

#include <algorithm>

#include "platform/widgets/language_bridge.h"

namespace valmor::interchange {

TExpVergleichMask::TExpVergleichMask(ComparisonMaskContext context, QWidget* parent)
    : TComparisonExportMask(ComparisonKind::kVariants, std::move(context), parent) {
  setObjectName("ExpVergleichMask");
  first_ = new QTabBar(this);
  first_->setObjectName("TabMassen1");
  second_ = new QTabBar(this);
  second_->setObjectName("TabMassen2");
  Body()->addWidget(first_);
  Body()->addWidget(second_);
  Finish("Vergleich zwischen Varianten#Compoarazione tra varianti");
}

void TExpVergleichMask::showEvent(QShowEvent* event) {
  // Both strips are filled from the same variant list, so the same index names the same variant in
  // either strip.
  FillVariantTabs(first_);
  FillVariantTabs(second_);
  TComparisonExportMask::showEvent(event);
  // Labelled now: no taller than its controls.
  resize(width(), sizeHint().height());
}

ComparisonRequest TExpVergleichMask::Request() const {
  ComparisonRequest request;
  request.kind = ComparisonKind::kVariants;
  // A strip with no tabs reports -1, which is clamped to variant 0 so the request never carries a
  // negative variant.
  request.first = std::max(0, first_->currentIndex());
  request.second = std::max(0, second_->currentIndex());
  // Each pair holds a variant index and a pointer into the request, so one loop body fills
  // firstHeading and secondHeading in the same way.
  for (auto [variant, heading] : {std::pair{request.first, &request.firstHeading},
                                  std::pair{request.second, &request.secondHeading}}) {
    // Without a variantNotes callback, both note strings are empty and the heading is built from
    // the variant number alone.
    const auto notes = context_.variantNotes ? context_.variantNotes(variant)
                                             : std::pair<std::string, std::string>{};
    *heading = VariantHeading(variant, notes.first, notes.second);
  }
  return request;
}

std::string TExpVergleichMask::SuggestedName() const {
  return SuggestedComparisonName(ComparisonKind::kVariants, CurrentUiLanguage(),
                                 std::max(0, first_->currentIndex()),
                                 std::max(0, second_->currentIndex()));
}

}  // namespace valmor::interchange
