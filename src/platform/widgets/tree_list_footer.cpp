/*
 * Paints a strip of cells under a QTreeView, each placed at its column's header section and
 * showing a fixed caption or a figure computed from the rows. SetCell, ClearCells, SetLanguage and
 * Invalidate mark the cached texts stale and schedule a repaint; Text recomputes every cell at
 * once on the first request after that. Header resizes and moves and horizontal scrolling trigger
 * repaints so the cells follow the columns. The rows are held by reference and must outlive the
 * footer.
 */
#include "platform/widgets/tree_list_footer.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTreeView>

namespace valmor {

TTreeListFooter::TTreeListFooter(QTreeView* view, const TTreeRows& rows, QWidget* parent)
    : QWidget(parent), view_(view), rows_(rows) {
  auto repaint = [this] { update(); };
  connect(view_->header(), &QHeaderView::sectionResized, this, repaint);
  connect(view_->header(), &QHeaderView::sectionMoved, this, repaint);
  // sectionViewportPosition already accounts for the scroll offset, so a repaint is all scrolling
  // needs.
  connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TTreeListFooter::SetCell(int column, TFooterCell cell) {
  if (column < 0) return;
  // Grows the list as needed: setting column 3 on an empty footer gives four cells, the first
  // three blank.
  if (cells_.size() <= static_cast<size_t>(column)) cells_.resize(static_cast<size_t>(column) + 1);
  cells_[static_cast<size_t>(column)] = std::move(cell);
  Invalidate();
}

void TTreeListFooter::ClearCells() {
  cells_.clear();
  Invalidate();
}

bool TTreeListFooter::HasCells() const {
  for (const TFooterCell& cell : cells_) {
    if (!cell.caption.empty() || cell.compute) return true;
  }
  return false;
}

void TTreeListFooter::SetLanguage(Language language) {
  language_ = language;
  Invalidate();
}

QString TTreeListFooter::Text(int column) const {
  if (stale_) {
    // All cells are recomputed together, so a footer with several sums walks the rows once per
    // computed cell.
    texts_.assign(cells_.size(), QString());
    for (size_t i = 0; i < cells_.size(); ++i) {
      const TFooterCell& cell = cells_[i];
      const std::string text =
          cell.compute ? cell.compute(rows_) : HintText(cell.caption, language_);
      texts_[i] = QString::fromStdString(text);
    }
    stale_ = false;
  }
  // Columns without a cell, or negative ones, show an empty text.
  return column >= 0 && static_cast<size_t>(column) < texts_.size()
             ? texts_[static_cast<size_t>(column)]
             : QString();
}

void TTreeListFooter::Invalidate() {
  stale_ = true;
  update();
}

QSize TTreeListFooter::sizeHint() const {
  return {view_->sizeHint().width(), fontMetrics().height() + 8};
}

void TTreeListFooter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  const QHeaderView* header = view_->header();
  const QAbstractItemModel* model = view_->model();
  // Cells start where the view's viewport starts (inside its frame).
  const int origin = view_->geometry().x() - x() + view_->viewport()->geometry().x();
  painter.setPen(palette().mid().color());
  for (int column = 0; column < header->count(); ++column) {
    if (header->isSectionHidden(column)) continue;
    const QRect cell(origin + header->sectionViewportPosition(column), 1,
                     header->sectionSize(column), height() - 2);
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
  }
  painter.setPen(palette().buttonText().color());
  // Texts are drawn in a second pass so that no cell border is drawn over them.
  for (int column = 0; column < header->count(); ++column) {
    if (header->isSectionHidden(column)) continue;
    const QString text = Text(column);
    if (text.isEmpty()) continue;
    const QRect cell(origin + header->sectionViewportPosition(column), 1,
                     header->sectionSize(column), height() - 2);
    // Each text follows its column header's horizontal alignment, always vertically centred.
    const auto align = model != nullptr
                           ? model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)
                                 .value<Qt::Alignment>()
                           : Qt::AlignLeft;
    const QRect inner = cell.adjusted(4, 0, -4, 0);
    painter.drawText(inner, (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                     fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
  }
}

}  // namespace valmor
