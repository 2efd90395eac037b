/*
 * Checks that a TNotYetHint writes a text into status panel 0 while the pointer rests on a menu
 * entry or widget marked with MarkNotYet, and clears the panel otherwise. The text is a
 * German/Italian pair, and the language is taken from Languages().uiLanguage when each event
 * arrives. Mouse-move, enter, leave and hide events are built by hand and passed through
 * QApplication::sendEvent, so no window is ever shown.
 */
#include "platform/widgets/not_yet_hint.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include "foundation/bilingual.h"
#include "platform/widgets/status_panels.h"
#include "qt_test_app.h"

namespace valmor {
namespace {

// German comes first and Italian second: the tests expect the first text while uiLanguage is
// German and the second while it is Italian.
const TextPair kLater{"Kommt später", "Arriva più tardi"};

class NotYetHintTest : public testing::QtFixture {
 protected:
  // Resets the global language, because the menu test switches it to Italian and later tests would
  // otherwise start in Italian.
  void TearDown() override { Languages().uiLanguage = Language::German; }

  // Sends a move to the centre of the entry's rectangle, with both the local and the global
  // position set, so the filter sees what a real pointer would report there.
  void MoveOver(QMenu& menu, QAction* action) {
    const QPointF where = menu.actionGeometry(action).center();
    QMouseEvent move(QEvent::MouseMove, where, menu.mapToGlobal(where), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&menu, &move);
  }
  void Send(QObject* to, QEvent::Type type) {
    QEvent event(type);
    QApplication::sendEvent(to, &event);
  }

  // The panels the hint writes into; every check reads panel 0.
  TStatusPanels status;
};

TEST_F(NotYetHintTest, NamesTheMarkedMenuEntryUnderTheMouseInTheLanguageOfTheMoment) {
  QMenu menu;
  QAction* plain = menu.addAction("Jetzt");
  QAction* later = menu.addAction("Später");
  // Marking disables the entry (checked next), yet the hint must still name it.
  MarkNotYet(later);
  EXPECT_FALSE(later->isEnabled());
  TNotYetHint hint(&status, kLater, &menu);
  // The filter sits on the menu itself, and the entry is found from where each move lands.
  menu.installEventFilter(&hint);

  MoveOver(menu, later);
  EXPECT_EQ(status.PanelText(0), "Kommt später");
  // The language changes after the hint was built, and the next move shows Italian, so the text is
  // chosen per event.
  Languages().uiLanguage = Language::Italian;
  MoveOver(menu, later);
  EXPECT_EQ(status.PanelText(0), "Arriva più tardi");
  // An unmarked entry empties the panel.
  MoveOver(menu, plain);
  EXPECT_EQ(status.PanelText(0), "");
  MoveOver(menu, later);
  Send(&menu, QEvent::Hide);
  EXPECT_EQ(status.PanelText(0), "") << "a closed menu leaves no hint behind";
}

TEST_F(NotYetHintTest, NamesAMarkedWidgetWhileTheMouseIsOnIt) {
  QWidget window;
  auto* later = new QPushButton(&window);
  auto* plain = new QPushButton(&window);
  MarkNotYet(later);
  EXPECT_FALSE(later->isEnabled());
  TNotYetHint hint(&status, kLater, &window);
  // Both buttons carry the filter, because enter and leave events go to each widget itself.
  later->installEventFilter(&hint);
  plain->installEventFilter(&hint);

  Send(plain, QEvent::Enter);
  EXPECT_EQ(status.PanelText(0), "");
  Send(later, QEvent::Enter);
  EXPECT_EQ(status.PanelText(0), "Kommt später");
  Send(later, QEvent::Leave);
  EXPECT_EQ(status.PanelText(0), "");
}

}  // namespace
}  // namespace valmor
