#include "platform/widgets/tree_list_view.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>

#include "platform/widgets/tree_list_model.h"

namespace valmor {

TTreeListView::TTreeListView(QWidget* parent) : QTreeView(parent) {
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setExpandsOnDoubleClick(false);
  setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::CopyAction);
  setDragEnabled(false);
  setAcceptDrops(false);
}

QModelIndexList TTreeListView::SelectedRowIndexes() const {
  QModelIndexList rows;
  if (selectionModel() == nullptr) return rows;
  rows = selectionModel()->selectedRows(0);
  // List order: compare the chains of sibling positions from the top.
  auto path = [](QModelIndex index) {
    std::vector<int> chain;
    for (; index.isValid(); index = index.parent()) chain.push_back(index.row());
    std::reverse(chain.begin(), chain.end());
    return chain;
  };
  std::sort(rows.begin(), rows.end(),
            [&](const QModelIndex& a, const QModelIndex& b) { return path(a) < path(b); });
  return rows;
}

void TTreeListView::SetTypingColumn(int column) {
  typingColumn_ = column;
  const EditTriggers usual = SelectedClicked | EditKeyPressed;
  setEditTriggers(column >= 0 ? usual | AnyKeyPressed : usual);
}

bool TTreeListView::edit(const QModelIndex& hit, EditTrigger trigger, QEvent* event) {
  QModelIndex index = hit;
  if (typingColumn_ >= 0 && index.isValid() &&
      (trigger == SelectedClicked || trigger == AllEditTriggers || trigger == AnyKeyPressed)) {
    index = index.siblingAtColumn(typingColumn_);
  }
  // A click on a selected cell only arms a timer here, which comes back
  // with AllEditTriggers; the owner is asked once, when the editor opens.
  const bool opens =
      trigger == AllEditTriggers || (trigger != SelectedClicked && (trigger & editTriggers()) != 0);
  if (opens && state() != EditingState && index.isValid() && (index.flags() & Qt::ItemIsEditable)) {
    bool allowed = true;
    emit EditAsked(index, &allowed);
    if (!allowed) return false;
  }
  return QTreeView::edit(index, trigger, event);
}

// A printable character typed on a row while no editor is open.
bool TTreeListView::OpenTyping(QKeyEvent* event) {
  if (typingColumn_ < 0 || state() == EditingState) return false;
  const QString text = event->text();
  const bool modified =
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (modified || text.isEmpty() || !text.front().isPrint()) return false;
  QModelIndex row = currentIndex();
  if (!row.isValid() && model() != nullptr && model()->rowCount() > 0) row = model()->index(0, 0);
  if (!row.isValid()) return false;
  const QModelIndex cell = row.siblingAtColumn(typingColumn_);
  // The editor's cell becomes the current one, so that the list finds it
  // when the edit is taken; the selection stays on the row.
  selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
  // The character is handed on to the new editor.
  return edit(cell, AnyKeyPressed, event);
}

void TTreeListView::keyPressEvent(QKeyEvent* event) {
  if (state() == EditingState) {
    // The delegate leaves Enter in a single-line editor to the view, so
    // that the list's owner sees it (see TTreeListDelegate::eventFilter).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      emit EditorReturnPressed();
      return;
    }
    QTreeView::keyPressEvent(event);
    return;
  }
  if (OpenTyping(event)) return;
  const int key = event->key();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (currentIndex().isValid()) emit ActivatedByUser(currentIndex());
      return;
    case Qt::Key_Insert:
      emit InsertPressed();
      return;
    case Qt::Key_Delete:
      emit DeletePressed();
      return;
    default:
      break;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F35 && key != Qt::Key_F2) {
    emit OtherKeyPressed(key, event->modifiers());
    return;
  }
  QTreeView::keyPressEvent(event);
}

void TTreeListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeView::mouseDoubleClickEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && state() != EditingState) emit ActivatedByUser(index);
}

void TTreeListView::startDrag(Qt::DropActions) {
  auto* rowsModel = qobject_cast<TTreeListModel*>(model());
  if (rowsModel == nullptr) return;
  TDraggedRows dragged;
  dragged.sourceTag = dragTag_;
  for (const QModelIndex& index : SelectedRowIndexes()) {
    dragged.rows.push_back(DraggedRowOf(*rowsModel->NodeOf(index)));
  }
  if (dragged.rows.empty()) return;
  auto* mime = new QMimeData;
  mime->setData(kTreeRowsMimeType, EncodeDraggedRows(dragged));
  auto* drag = new QDrag(this);
  drag->setMimeData(mime);
  drag->exec(Qt::CopyAction, Qt::CopyAction);
}

std::optional<TDraggedRows> TTreeListView::Acceptable(QDropEvent* event) {
  // A list never takes its own rows: moving rows within a list is not a
  // drop the owners handle.
  if (event->source() == this || !event->mimeData()->hasFormat(kTreeRowsMimeType)) {
    return std::nullopt;
  }
  std::optional<TDraggedRows> rows = DecodeDraggedRows(event->mimeData()->data(kTreeRowsMimeType));
  if (!rows) return std::nullopt;
  bool accepted = true;
  emit DropAsked(*rows, indexAt(event->position().toPoint()), event->source(), &accepted);
  if (!accepted) return std::nullopt;
  return rows;
}

void TTreeListView::TakeOrRefuse(QDropEvent* event) {
  if (Acceptable(event)) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void TTreeListView::dragEnterEvent(QDragEnterEvent* event) { TakeOrRefuse(event); }

void TTreeListView::dragMoveEvent(QDragMoveEvent* event) {
  QTreeView::dragMoveEvent(event);  // scrolls near the edges
  TakeOrRefuse(event);
}

void TTreeListView::dropEvent(QDropEvent* event) {
  std::optional<TDraggedRows> rows = Acceptable(event);
  if (!rows) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  emit Dropped(*rows, indexAt(event->position().toPoint()), event->source());
}

}  // namespace valmor
