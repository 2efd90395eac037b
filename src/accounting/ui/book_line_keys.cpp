/*
 * Filters key presses on the line editor's list view before the editor sees them. Outside copy
 * mode, Shift+Enter on editable lines is turned into Shift+Down. In copy mode, editing is refused,
 * the Page keys, Insert and Delete are swallowed, and Shift is stripped from Up and Down.
 */
#include "accounting/ui/book_line_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTreeView>

#include "estimate/ui/line_editor.h"
#include "platform/widgets/tree_list.h"

namespace valmor::accounting {

TBookLineKeys::TBookLineKeys(estimate::TLineEditor* lines, QObject* parent)
    : QObject(parent), lines_(lines) {
  // Filters installed later see the events first.
  lines_->List()->View()->installEventFilter(this);
  // In copy mode the lines are only selected, never typed into.
  connect(lines_->List(), &TTreeList::EditStarting, this, [this](TTreeNode*, int, bool* allowed) {
    // Refusing here keeps every cell closed while copy mode lasts, whatever started the edit.
    if (lines_->CopyMode()) *allowed = false;
  });
}

bool TBookLineKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool shift = key->modifiers() & Qt::ShiftModifier;
  // The new press goes to the same widget and passes through this filter again. It is no Enter, or
  // has no Shift in copy mode, so it is let through once and not resent. Returning true drops the
  // original press.
  const auto resend = [watched](int code, Qt::KeyboardModifiers modifiers) {
    QKeyEvent again(QEvent::KeyPress, code, modifiers);
    QCoreApplication::sendEvent(watched, &again);
    return true;
  };
  if (!lines_->CopyMode()) {
    if (!lines_->Editable()) return false;
    if (shift && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      return resend(Qt::Key_Down, Qt::ShiftModifier);
    }
    return false;
  }
  switch (key->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
      // Swallowed: these keys would page, insert or delete lines.
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      return shift ? resend(key->key(), key->modifiers() & ~Qt::ShiftModifier) : false;
    default:
      return false;
  }
}

}  // namespace valmor::accounting
