#pragma once
// TCalculationView: a calculation shown read-only, one row per line with
// the value of its formula beside it ("Berechnungen#Calcoli£Menge#Quantità"),
// optionally with the sum of the calculation lines in a footer. Its lines
// can be selected (Ctrl+A selects all) and copied (Ctrl+C, or the popup
// menu) in the clipboard format of calculations, ready to be pasted into
// another one; it changes nothing.
//
// The lines with their values come from CalculationViewLines or
// PositionCalculationView (estimate/calculation_view.h).
// ShowCalculationWindow shows one in a small window of its own.
#include <QWidget>
#include <vector>

#include "estimate/calculation_view.h"

class QAction;

namespace valmor {
class TTreeList;
}

namespace valmor::estimate {

class TCalculationView : public QWidget {
  Q_OBJECT

 public:
  explicit TCalculationView(QWidget* parent = nullptr, int lineWidth = 420, int valueWidth = 100);

  void SetLines(const std::vector<TViewedLine>& lines);
  void Clear();
  // The sum of the values beside the "=" lines, under the value column.
  void SetQuantityFooter(bool shown);
  QString Footer() const;

  void SelectAll();
  // The selected lines to the clipboard (all of them when none is selected).
  void Copy();

  TTreeList* List() const { return list_; }

 private:
  void ContextMenu(const QPoint& where);

  TTreeList* list_;
  QAction* selectAll_;
  QAction* copy_;
};

// A small modal window with the view of `lines`, closed with "Beenden" or
// Escape.
void ShowCalculationWindow(QWidget* parent, const std::vector<TViewedLine>& lines);

}  // namespace valmor::estimate
