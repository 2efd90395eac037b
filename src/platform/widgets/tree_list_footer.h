#pragma once
// The footer row under a tree list: one cell under each column, aligned
// with the header's sections as they are resized, moved and scrolled.
// Computed cells are worked out again only after the rows changed.
#include <QString>
#include <QWidget>
#include <vector>

#include "foundation/bilingual.h"
#include "platform/widgets/tree_list_columns.h"

class QTreeView;

namespace valmor {

class TTreeListFooter : public QWidget {
  Q_OBJECT

 public:
  TTreeListFooter(QTreeView* view, const TTreeRows& rows, QWidget* parent);

  void SetCell(int column, TFooterCell cell);
  void ClearCells();
  bool HasCells() const;
  void SetLanguage(Language language);
  // The text of a column's cell as shown.
  QString Text(int column) const;
  // The rows changed: computed cells are stale.
  void Invalidate();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTreeView* view_;
  const TTreeRows& rows_;
  Language language_ = Language::German;
  std::vector<TFooterCell> cells_;
  mutable std::vector<QString> texts_;
  mutable bool stale_ = true;
};

}  // namespace valmor
