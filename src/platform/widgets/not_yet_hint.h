#pragma once
// Entries and buttons whose work comes with later parts of the program are
// shown, disabled, and explained in the status bar when the mouse rests on
// them. Disabled menu entries report no hover of their own, so the hint
// watches the mouse moves of menus and menu bars and looks up the entry
// under the mouse; on a watched widget it reacts to the mouse entering.
#include <QObject>

#include "foundation/bilingual.h"

class QAction;
class QWidget;

namespace valmor {

class TStatusPanels;

// Property name that marks an action or widget as coming later.
inline constexpr const char* kNotYetProperty = "notYet";

// Disables an action or widget and marks it as coming later.
void MarkNotYet(QAction* action);
void MarkNotYet(QWidget* widget);

// Event filter: install it on menus, menu bars and marked widgets. It shows
// `message` (in the dialogue language of the moment) in the first status
// panel while the mouse is on a marked entry or widget, and empties the panel
// otherwise, when the mouse leaves and when the watched object hides.
class TNotYetHint : public QObject {
 public:
  TNotYetHint(TStatusPanels* status, TextPair message, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show(bool notYet);

  TStatusPanels* status_;
  TextPair message_;
};

}  // namespace valmor
