#pragma once
// TExpVergleichMask ("Vergleich zwischen Varianten"): the variant comparison
// workbook. The upper strip (TabMassen1) chooses the first variant, the
// lower (TabMassen2) the second; both are refilled and show their first tab
// each time the window is shown.
#include "interchange/ui/comparison_export_mask.h"

namespace valmor::interchange {

class TExpVergleichMask : public TComparisonExportMask {
  Q_OBJECT
 public:
  explicit TExpVergleichMask(ComparisonMaskContext context, QWidget* parent = nullptr);
  QTabBar* FirstTabs() const { return first_; }
  QTabBar* SecondTabs() const { return second_; }

 protected:
  void showEvent(QShowEvent* event) override;
  ComparisonRequest Request() const override;
  std::string SuggestedName() const override;

 private:
  QTabBar* first_;
  QTabBar* second_;
};

}  // namespace valmor::interchange
