#pragma once
// The font and background colour of the lists and memos that show
// catalogue texts, applied when a window is relabelled. Set by the main
// window from the user-interface settings (the base font size and the wide
// screen switch are part of the language state).
#include <QColor>
#include <QFont>

namespace valmor {

struct FormLook {
  int fontSize = 8;       // 8, or 10 for large type
  QFont textFont;         // list font of text displays
  QColor textColor;       // its colour; invalid: the system's window text
  QColor textBackground;  // invalid: the system's window background
};

const FormLook& CurrentFormLook();
void SetCurrentFormLook(const FormLook& look);

}  // namespace valmor
