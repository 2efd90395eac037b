#include "platform/widgets/message_boxes.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "qt_test_app.h"

namespace valmor {
namespace {

// Real question boxes, answered from the keyboard: Enter gives the default
// answer; Escape answers No only where No keeps the work.
TEST(MessageBoxes, EnterGivesTheDefaultAndEscapeNeverDiscardsWork) {
  testing::TestApp();
  struct Case {
    QuestionDefault byDefault;
    bool escapeFirst;
    bool answer;
  };
  const Case cases[] = {
      {QuestionDefault::kNo, false, false},
      {QuestionDefault::kNo, true, false},  // Escape is No
      {QuestionDefault::kYes, false, true},
      {QuestionDefault::kYes, true, true},  // Escape does nothing; Enter then saves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byDefault) * 2 + c.escapeFirst);
    int ticks = 0;
    QTimer keys;
    keys.setInterval(20);
    QObject::connect(&keys, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      ++ticks;
      if (ticks == 1 && c.escapeFirst) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else if (ticks == (c.escapeFirst ? 3 : 1)) {
        QTest::keyClick(box, Qt::Key_Return);
      }
    });
    keys.start();
    EXPECT_EQ(Confirm(nullptr, "Änderungen speichern?", false, c.byDefault), c.answer);
    EXPECT_EQ(LastQuestionDefault(), c.byDefault);
  }
}

}  // namespace
}  // namespace valmor
