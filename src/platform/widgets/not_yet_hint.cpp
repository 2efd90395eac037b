/*
 * Disables actions and widgets and marks them with a "notYet" property. TNotYetHint is an event
 * filter that explains marked items in status panel 0: on menus and menu bars it finds the action
 * under the mouse on every move, and on other watched widgets it reacts to Enter. Hide and Leave
 * always empty the panel.
 */
#include "platform/widgets/not_yet_hint.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>
#include <utility>

#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"

namespace valmor {

void MarkNotYet(QAction* action) {
  action->setEnabled(false);
  action->setProperty(kNotYetProperty, true);
}

void MarkNotYet(QWidget* widget) {
  widget->setEnabled(false);
  widget->setProperty(kNotYetProperty, true);
}

TNotYetHint::TNotYetHint(TStatusPanels* status, TextPair message, QObject* parent)
    : QObject(parent), status_(status), message_(std::move(message)) {}

void TNotYetHint::Show(bool notYet) {
  // The text is resolved on each call, so a language switch takes effect at the next hover.
  status_->SetPanelText(0, notYet ? UiPair(message_) : QString());
}

bool TNotYetHint::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove: {
      // The position is in the watched menu's own coordinates, which is what actionAt expects.
      const QPoint where = static_cast<QMouseEvent*>(event)->position().toPoint();
      const QAction* action = nullptr;
      if (auto* menu = qobject_cast<QMenu*>(watched)) {
        action = menu->actionAt(where);
      } else if (auto* bar = qobject_cast<QMenuBar*>(watched)) {
        action = bar->actionAt(where);
      } else {
        // Mouse moves over objects that are neither menus nor menu bars change nothing.
        break;
      }
      // Moving onto an unmarked entry, or onto a gap where actionAt returns null, empties the
      // panel again.
      Show(action != nullptr && action->property(kNotYetProperty).toBool());
      break;
    }
    case QEvent::Enter:
      if (watched->property(kNotYetProperty).toBool()) Show(true);
      break;
    case QEvent::Hide:
    case QEvent::Leave:
      Show(false);
      break;
    default:
      break;
  }
  // The filter never consumes an event, so menus and widgets still receive all of them.
  return false;
}

}  // namespace valmor
