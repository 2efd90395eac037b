#pragma once
// Draws and edits the cells of a tree list: cell colours from the rows
// (including the text colour of selected rows), memo cells over several
// lines, and in-place editors that hand the typed text to the list instead
// of writing it into the rows themselves, so that the list's owner can
// check it first.
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace valmor {

class TTreeListDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit TTreeListDelegate(QObject* parent = nullptr);

  // Text lines per row (1 or more); every row has the same height.
  void SetRowLines(int lines) { rowLines_ = lines < 1 ? 1 : lines; }
  int RowLines() const { return rowLines_; }
  // Escape in a single-line editor goes on to the window instead of
  // reverting the cell (whose own Escape command then takes the edit).
  void SetEscapePassesOn(bool passes) { escapePassesOn_ = passes; }
  // The next editor opened on `index` starts with `text` instead of the
  // cell's value (used to reopen a refused edit with what was typed).
  void SetPendingText(const QModelIndex& index, const QString& text);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 signals:
  // An editor on `index` was closed with `text` to be stored.
  void TextCommitted(const QModelIndex& index, const QString& text) const;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
  bool eventFilter(QObject* editor, QEvent* event) override;

 private:
  bool IsMemo(const QModelIndex& index) const;

  int rowLines_ = 1;
  bool escapePassesOn_ = false;
  mutable QPersistentModelIndex pendingIndex_;
  mutable QString pendingText_;
};

}  // namespace valmor
