/*
 * Installs an application-wide event filter that adapts each QDialog window, other than the
 * toolkit's own, the first time it is shown. A dynamic property marks the dialog so that later
 * shows pass untouched. AdaptDialogToScreen can also be called directly. It builds a request with
 * no centring and no preset heights. When the dialog is enlarged, it widens hand-placed controls,
 * caps the height to the screen's available area, and moves the dialog only if a position had been
 * given explicitly.
 */
#include "platform/widgets/dialog_screen_adaptation.h"

#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <algorithm>

#include "foundation/bilingual.h"
#include "foundation/form_geometry.h"
#include "platform/widgets/translate_form.h"

namespace valmor {

namespace {

// This property is set once a dialog is adapted, so hiding and showing the dialog again does not
// enlarge it a second time.
constexpr const char* kAdaptedProperty = "valmorScreenAdapted";

// The toolkit's own dialogs are laid out by the toolkit and keep their size.
bool IsToolkitDialog(const QObject* dialog) {
  for (const char* name : {"QMessageBox", "QFileDialog", "QColorDialog", "QFontDialog",
                           "QInputDialog", "QProgressDialog", "QErrorMessage", "QPrintDialog",
                           "QPageSetupDialog", "QPrintPreviewDialog", "QWizard"}) {
    // inherits() also matches subclasses, so a program's own subclass of a message box or wizard
    // keeps its size as well.
    if (dialog->inherits(name)) return true;
  }
  return false;
}

class DialogScreenAdapter : public QObject {
 public:
  DialogScreenAdapter(QObject* parent, ScreenWidthOf widthOf)
      : QObject(parent), widthOf_(std::move(widthOf)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The filter never consumes an event. Every path returns false, so the dialog still receives
    // its Show.
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog == nullptr || !dialog->isWindow() || IsToolkitDialog(dialog) ||
        dialog->property(kAdaptedProperty).toBool()) {
      return false;
    }
    // The mark is set before adapting, so the resize below cannot lead to a second adaptation.
    dialog->setProperty(kAdaptedProperty, true);
    // A supplied widthOf takes precedence. Otherwise the dialog's own screen width is used, and 0
    // when there is no screen.
    const int width = widthOf_           ? widthOf_(dialog)
                      : dialog->screen() ? dialog->screen()->geometry().width()
                                         : 0;
    AdaptDialogToScreen(dialog, width);
    return false;
  }

 private:
  ScreenWidthOf widthOf_;
};

}  // namespace

void AdaptDialogToScreen(QWidget* dialog, int screenWidth) {
  const QRect frame = dialog->geometry();
  ScreenAdaptationRequest request;
  request.screenWidth = screenWidth;
  request.noWideScreenAdaptation = Languages().noWideScreenAdaptation;
  request.form = {frame.x(), frame.y(), frame.width(), frame.height()};
  const ScreenAdaptation adapted = AdaptFormToScreen(request);
  if (!adapted.enlargeControls) return;  // narrower screens: the dialog keeps its size
  EnlargeHandPlacedControls(dialog);
  int height = adapted.form.height;
  if (QScreen* screen = dialog->screen()) {
    // For example, an adapted height of 1200 on a screen whose available height is 1040 gives
    // 1040.
    height = std::min(height, screen->availableGeometry().height());
  }
  dialog->resize(adapted.form.width, height);
  // Qt sets WA_Moved once a position was given explicitly. Without it, the toolkit's own placement
  // of the dialog is left alone.
  if (dialog->testAttribute(Qt::WA_Moved)) dialog->move(adapted.form.left, adapted.form.top);
}

QObject* AdaptEveryDialogToScreen(QApplication& app, ScreenWidthOf widthOf) {
  // The filter is parented to app, so it is deleted together with the application. Deleting it
  // earlier also takes it out of app's filters.
  auto* adapter = new DialogScreenAdapter(&app, std::move(widthOf));
  app.installEventFilter(adapter);
  return adapter;
}

}  // namespace valmor
