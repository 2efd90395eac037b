#pragma once
// Relabelling a window in one language from the hints of its controls.
#include <QWidget>

#include "platform/widgets/language_bridge.h"

namespace valmor {

// Relabels the window and everything it holds from their hints (see
// hint.h), in ownership order:
// - the window's own hint gives its title;
// - a label: the hint's text followed by ":";
// - a button, check box or radio button: the hint's text;
// - a group box: the text with one blank on each side;
// - a radio group: the first "£" piece is the caption, further pieces
//   replace the items;
// - a tab page: its tab's text; a lone tab bar: one tab per "£" piece;
// - a list or table: the k-th "£" piece captions the k-th column (missing
//   pieces leave the other captions); text displays take the list font and
//   background colour; a tree list (TTreeList) also relabels its footer;
// - a menu or a menu action: the hint's text;
// - panels, edits, memos and lists take the base font size.
// The window then grows, never shrinks, so that its controls fit.
void TranslateForm(QWidget* form, Language language);

// Moves and sizes a window for the screen it is on (see
// AdaptedFormPlacement); on wide screens the controls placed by hand are
// moved and widened too. Called once, when a window is created.
void AdaptFormToScreen(QWidget* form, bool centre, int height800, int heightWide);

// The wide-screen part of it: the controls of `form` placed by hand move
// right and widen by half, and every tree list's columns widen by half.
void EnlargeHandPlacedControls(QWidget* form);

}  // namespace valmor
