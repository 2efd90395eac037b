#pragma once
// The tree view inside a TTreeList: turns keys, double clicks, drags and
// drops into plain signals, which the list passes on in terms of rows.
#include <QTreeView>

#include "platform/widgets/tree_list_drag.h"

namespace valmor {

class TTreeListView : public QTreeView {
  Q_OBJECT

 public:
  explicit TTreeListView(QWidget* parent = nullptr);
  // Opens the editor of a cell as a user would, the owner asked first;
  // false when it did not open.
  bool OpenEditor(const QModelIndex& index) { return edit(index, AllEditTriggers, nullptr); }

  // Typing a character on a row opens the editor of `column` in that row
  // with the character (-1: typing searches the rows, the default). Clicks
  // on a selected row then edit that column too, whichever cell was hit.
  void SetTypingColumn(int column);
  int TypingColumn() const { return typingColumn_; }

  // Tag written into the rows this view drags.
  void SetDragTag(int tag) { dragTag_ = tag; }
  int DragTag() const { return dragTag_; }
  // Rows of the current selection, in list order.
  QModelIndexList SelectedRowIndexes() const;

 signals:
  void ActivatedByUser(const QModelIndex& index);  // Enter or double click
  // Enter in an open single-line editor: the editor is to be taken.
  void EditorReturnPressed();
  void InsertPressed();
  void DeletePressed();
  void OtherKeyPressed(int key, Qt::KeyboardModifiers modifiers);
  void EditAsked(const QModelIndex& index, bool* allowed);
  void DropAsked(const TDraggedRows& rows, const QModelIndex& target, QObject* source,
                 bool* accepted);
  void Dropped(const TDraggedRows& rows, const QModelIndex& target, QObject* source);

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The dragged rows of an event this view may take, else nothing.
  std::optional<TDraggedRows> Acceptable(QDropEvent* event);
  // Accepts a drag over the list as a copy when Acceptable, else ignores it.
  void TakeOrRefuse(QDropEvent* event);

  bool OpenTyping(QKeyEvent* event);

  int dragTag_ = 0;
  int typingColumn_ = -1;
};

}  // namespace valmor
