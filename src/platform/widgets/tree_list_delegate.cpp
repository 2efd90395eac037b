#include "platform/widgets/tree_list_delegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/widgets/tree_list_model.h"

namespace valmor {

TTreeListDelegate::TTreeListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void TTreeListDelegate::SetPendingText(const QModelIndex& index, const QString& text) {
  pendingIndex_ = index;
  pendingText_ = text;
}

bool TTreeListDelegate::IsMemo(const QModelIndex& index) const {
  const auto* model = qobject_cast<const TTreeListModel*>(index.model());
  if (model == nullptr) return false;
  const auto& columns = model->Columns();
  const auto column = static_cast<size_t>(index.column());
  return column < columns.size() && columns[column].kind == TColumnKind::Memo;
}

QWidget* TTreeListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
  if (IsMemo(index)) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setFrameShape(QFrame::NoFrame);
    return memo;
  }
  auto* line = new QLineEdit(parent);
  line->setFrame(false);
  line->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
  return line;
}

void TTreeListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  QString text = index.data(Qt::EditRole).toString();
  if (pendingIndex_.isValid() && pendingIndex_ == index) {
    text = pendingText_;
    pendingIndex_ = QPersistentModelIndex();
  }
  if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
    memo->setPlainText(text.remove(QLatin1Char('\r')));
  } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(text);
  }
}

void TTreeListDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                     const QModelIndex& index) const {
  if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
    emit TextCommitted(index, memo->toPlainText());
  } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    emit TextCommitted(index, line->text());
  }
}

void TTreeListDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
  QStyledItemDelegate::updateEditorGeometry(editor, option, index);
  // A memo editor gets room for a few more lines than the row shows.
  if (qobject_cast<QPlainTextEdit*>(editor) != nullptr) {
    const int extra = option.fontMetrics.lineSpacing() * 3;
    editor->resize(editor->width(), option.rect.height() + extra);
  }
}

QSize TTreeListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.setHeight(option.fontMetrics.lineSpacing() * rowLines_ + 4);
  return size;
}

void TTreeListDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (IsMemo(index) && rowLines_ > 1) option->features |= QStyleOptionViewItem::WrapText;
  const QVariant selected = index.data(TTreeListModel::SelectedTextColorRole);
  if (selected.isValid()) {
    option->palette.setColor(QPalette::HighlightedText, selected.value<QColor>());
  }
}

}  // namespace valmor

namespace valmor {

// Enter in a single-line editor is not taken here: the toolkit's delegate
// would take the editor's text only after the key has reached the view,
// whose owner meanwhile takes it itself and moves on to another row, so that
// the delayed taking met an editor already gone. The view takes the editor
// on Enter instead (TTreeListView::EditorReturnPressed), once.
bool TTreeListDelegate::eventFilter(QObject* editor, QEvent* event) {
  if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(editor) != nullptr) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return false;
    if (key == Qt::Key_Escape && escapePassesOn_) return false;
  }
  return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace valmor
