#pragma once
// TExpPeriziaMask ("Vergleich" / "Perizia"): the cost comparison workbook of
// a variant (lower strip TabMassen) against the quantities measured up to a
// measurement book (upper strip TabMsbu, "Maßbuch k" / "Libretto k"; no tabs
// for a project without books, whose measured columns are then 0). With
// "Neue Preise schon in Variante vohanden" unchecked (checked when the
// window is made) the new prices follow the variant's positions.
#include <QCheckBox>

#include "interchange/ui/comparison_export_mask.h"

namespace valmor::interchange {

class TExpPeriziaMask : public TComparisonExportMask {
  Q_OBJECT
 public:
  explicit TExpPeriziaMask(ComparisonMaskContext context, QWidget* parent = nullptr);
  QTabBar* BookTabs() const { return books_; }
  QTabBar* VariantTabs() const { return variants_; }
  QCheckBox* NewPricesInVariant() const { return newPrices_; }

 protected:
  void showEvent(QShowEvent* event) override;
  ComparisonRequest Request() const override;
  std::string SuggestedName() const override;

 private:
  int Book() const { return books_->count() > 0 ? books_->currentIndex() + 1 : 0; }

  QTabBar* books_;
  QTabBar* variants_;
  QCheckBox* newPrices_;
};

}  // namespace valmor::interchange
