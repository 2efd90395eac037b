#pragma once
// The look every window takes when it is relabelled: the base font size of
// panels, edits, memos and lists, and the font and background colour of
// the lists and memos that show catalogue texts. Set by the main window
// from the user-interface settings.
#include <QColor>
#include <QFont>

namespace valmor {

struct FormLook {
  int fontSize = 8;       // 8, or 10 for large type
  QFont textFont;         // list font of text displays
  QColor textColor;       // its colour; invalid: the system's window text
  QColor textBackground;  // invalid: the system's window background
  bool wideScreenAdaptationOff = false;
};

const FormLook& CurrentFormLook();
void SetCurrentFormLook(const FormLook& look);

}  // namespace valmor
