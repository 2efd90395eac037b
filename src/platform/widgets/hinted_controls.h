#pragma once
// Controls as the windows' forms make them: on their parent, with their
// object name and their bilingual hint (which TranslateForm turns into their
// text).
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"

namespace valmor {

// A control of type `Control`, named and hinted.
template <class Control>
Control* MakeHinted(QWidget* parent, const char* name, const char* hint) {
  auto* control = new Control(parent);
  control->setObjectName(name);
  SetHint(control, hint);
  return control;
}

// A label that shows a hint.
inline QLabel* MakeHintLabel(QWidget* parent, const char* hint) {
  auto* label = new QLabel(parent);
  SetHint(label, hint);
  return label;
}

// An entry field of at most `length` characters, named and hinted.
inline TEntryField* MakeHintedField(QWidget* parent, const char* name, const char* hint,
                                    int length) {
  TEntryField* field = MakeHinted<TEntryField>(parent, name, hint);
  field->setMaxLength(length);
  return field;
}

// A menu entry, named and hinted, labelled in the dialogue language at once,
// with its shortcut when `key` is not empty.
inline QAction* AddHintedAction(QMenu* menu, const char* name, const char* hint,
                                const QKeySequence& key = {}) {
  auto* action = menu->addAction(HintPart(QString::fromUtf8(hint), CurrentUiLanguage()));
  action->setObjectName(name);
  SetHint(action, hint);
  if (!key.isEmpty()) action->setShortcut(key);
  return action;
}

}  // namespace valmor
