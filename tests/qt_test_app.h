#pragma once
// One QApplication for a window test program (created on first use, kept
// until the program ends), and a way to give a window the keyboard focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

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

}  // namespace valmor::testing
