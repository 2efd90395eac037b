#pragma once
// Controls as the windows' forms make them: on their parent, with their
// object name and their bilingual hint (which TranslateForm turns into their
// text).
#include <QLabel>
#include <QWidget>

#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"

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

}  // namespace valmor
