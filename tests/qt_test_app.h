#pragma once
// One QApplication for a window test program (created on first use, kept
// until the program ends), and a way to give a window the keyboard focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

namespace valmor::testing {

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "valmor-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Base of fixtures that hold windows as members: the application exists
// before the members are built.
class QtFixture : public ::testing::Test {
 protected:
  QtFixture() { TestApp(); }
};

// Shows the window and makes it the active one, so focus changes work.
inline void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  QApplication::processEvents();
}

// Types as the keyboard does: each character goes to the widget that has
// the focus at that moment (`first` while none has).
inline void TypeKeys(QWidget* first, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QWidget* focused = QApplication::focusWidget();
    QApplication::sendEvent(focused != nullptr ? focused : first, &press);
  }
  QApplication::processEvents();
}

// Collects the warnings Qt prints while it lives.
class QtWarnings {
 public:
  QtWarnings() {
    Heard().clear();
    previous_ = qInstallMessageHandler(&Record);
  }
  ~QtWarnings() { qInstallMessageHandler(previous_); }
  QtWarnings(const QtWarnings&) = delete;
  QtWarnings& operator=(const QtWarnings&) = delete;
  // The warnings that mention `word` (the platform plugin has its own).
  std::vector<std::string> About(std::string_view word) const {
    std::vector<std::string> found;
    for (const std::string& text : Heard()) {
      if (text.find(word) != std::string::npos) found.push_back(text);
    }
    return found;
  }

 private:
  static std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
  }
  static void Record(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) Heard().push_back(text.toStdString());
  }
  QtMessageHandler previous_;
};

}  // namespace valmor::testing
