/*
 * Adapts a main window to its screen. AdaptFormToScreen gathers the window's frame, the screen
 * width and the language setting into a request and hands the arithmetic to the foundation
 * overload. When the answer asks for enlarged controls, EnlargeHandPlacedControls first stretches
 * the controls no layout manages and the columns of every tree view under the form. Only then is
 * the window itself moved and resized.
 */
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QTreeView>

#include "foundation/bilingual.h"
#include "foundation/form_geometry.h"
#include "platform/widgets/translate_form.h"

namespace valmor {

namespace {

// Controls whose width grows with the window on wide screens.
bool WidensOnWideScreen(const QWidget* widget) {
  // The plain QFrame is matched by its exact meta-object. Listed subclasses such as QLabel match
  // through their own cast, and any other QFrame subclass keeps its width.
  return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
         qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
         qobject_cast<const QComboBox*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
         qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
         widget->metaObject() == &QFrame::staticMetaObject;
}

}  // namespace

// Only controls placed by hand move; a layout places the others itself.
void EnlargeHandPlacedControls(QWidget* form) {
  for (QWidget* widget : form->findChildren<QWidget*>()) {
    QWidget* parent = widget->parentWidget();
    // Top-level windows are skipped, and so are children of a widget with a layout, because that
    // layout would set their geometry anyway.
    if (parent == nullptr || parent->layout() != nullptr || widget->isWindow()) continue;
    const QRect geometry = widget->geometry();
    const int width =
        WidensOnWideScreen(widget) ? EnlargeByHalf(geometry.width()) : geometry.width();
    // Only x and width go through EnlargeByHalf, and width only for the kinds above. y and height
    // stay, so the vertical arrangement is unchanged.
    widget->setGeometry(EnlargeByHalf(geometry.x()), geometry.y(), width, geometry.height());
  }
  for (QTreeView* tree : form->findChildren<QTreeView*>()) {
    QHeaderView* header = tree->header();
    for (int column = 0; column < header->count(); ++column) {
      // Each header section of every tree view gets the same EnlargeByHalf, so the columns widen
      // along with the control.
      header->resizeSection(column, EnlargeByHalf(header->sectionSize(column)));
    }
  }
}

void AdaptFormToScreen(QWidget* form, bool centre, int height800, int heightWide) {
  QScreen* screen = form->screen();
  // Without a screen the form is left as it is.
  if (screen == nullptr) return;
  const QRect frame = form->geometry();
  ScreenAdaptationRequest request;
  request.screenWidth = screen->geometry().width();
  request.noWideScreenAdaptation = Languages().noWideScreenAdaptation;
  request.centre = centre;
  request.heightFor800 = height800;
  request.heightForWide = heightWide;
  request.form = {frame.x(), frame.y(), frame.width(), frame.height()};
  const ScreenAdaptation adapted = AdaptFormToScreen(request);
  // Child controls are stretched from their current geometry before the form itself is moved and
  // resized.
  if (adapted.enlargeControls) EnlargeHandPlacedControls(form);
  form->move(adapted.form.left, adapted.form.top);
  form->resize(adapted.form.width, adapted.form.height);
}

}  // namespace valmor
