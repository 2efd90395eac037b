/*
 * Writes a progress text into a field, repaints it at once, and runs pending non-input events at
 * most about every 20 ms.
 */
#include "platform/widgets/print_progress.h"

#include <QApplication>

namespace valmor {

void TPrintProgress::Show(QLineEdit* field, const QString& text) {
  field->setText(text);
  field->repaint();
  // On the first call the timer is not yet started, so events run and the timer starts. After
  // that, a step 5 ms later only repaints, and one 25 ms later runs events again.
  if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= 20) {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceEvents_.restart();
  }
}

}  // namespace valmor
