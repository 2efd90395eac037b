#pragma once
// Screen adaptation of the program's dialogs. The main window adapts itself
// when it is created (AdaptFormToScreen); every dialog of the program is
// adapted by the same rule when it is first shown: on a screen 1600 pixels
// wide or more (unless the 1600-pixel adaptation is switched off) it is
// enlarged by half, at most 1595 pixels wide, its hand-placed controls and
// list columns with it; on narrower screens it keeps its size. The
// toolkit's own dialogs (messages, file, colour, font, print dialogs) keep
// theirs.
#include <QApplication>
#include <QWidget>
#include <functional>

namespace valmor {

// Adapts `dialog` for a screen `screenWidth` pixels wide. The height stays
// within the screen's available height; the position is left to the
// dialog (which centres itself over its parent) unless it was placed by
// hand, in which case it is kept on the screen.
void AdaptDialogToScreen(QWidget* dialog, int screenWidth);

// The width of the screen a window appears on (tests put in another).
using ScreenWidthOf = std::function<int(const QWidget* window)>;

// Adapts every dialog of the program once, when it is first shown. Without
// `widthOf` the width of the dialog's own screen counts. Returns the event
// filter doing it (owned by `app`; deleting it ends the adaptation).
QObject* AdaptEveryDialogToScreen(QApplication& app, ScreenWidthOf widthOf = {});

}  // namespace valmor
