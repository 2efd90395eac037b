/*
 * Tests TEntryField inside a TMaskDialog: the cyan focus colour, hints in the first status panel,
 * moving with Enter and Shift+Enter, rule checks that hold focus, reformatting on leaving a field,
 * and the question on quitting. The fixture resets the shared FieldRegistry and builds three
 * fields under a German interface. It sends every message box to a recording script instead of a
 * real box.
 */
#include "platform/widgets/entry_field.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <vector>

#include "foundation/bilingual.h"

#include "platform/widgets/field_registry.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "qt_test_app.h"

namespace valmor {
namespace {

// sendEvent delivers the key at once. processEvents then lets queued focus changes land before the
// test checks which field has focus.
void PressEnter(QWidget* target, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, modifiers);
  QApplication::sendEvent(target, &press);
  QApplication::processEvents();
}

// A dialog with three fields: a required one, one that must hold four
// characters, and a numeric one with two decimals.
class EntryFieldTest : public testing::QtFixture {
 protected:
  void SetUp() override {
    FieldRegistry::Instance().Reset();
    Languages().uiLanguage = Language::German;
    auto* layout = new QVBoxLayout(&dialog);
    for (auto* field : {&required, &fourChars, &amount}) {
      *field = new TEntryField(&dialog);
      layout->addWidget(*field);
    }
    layout->addWidget(dialog.StatusPanels());
    // A hint holds the German and the Italian text split at '#'. The panel shows the part for the
    // current interface language.
    SetHint(required, "Bezeichnung#Descrizione");
    SetHint(fourChars, "Jahr#Anno");
    // Rules: required is the only field that must hold a value, fourChars needs 4 characters, and
    // amount takes 2 decimals.
    required->SetRules({"", true, 0, -1});
    fourChars->SetRules({"", false, 4, -1});
    amount->SetRules({"0", false, 0, 2});
    // Each message is recorded with its kind, and the box returns the current answer, so a test
    // picks Yes or No by setting answer first.
    SetMessageScript([this](MessageKind kind, const QString& text) {
      shown.emplace_back(kind, text);
      return answer;
    });
    testing::ShowActive(dialog);
  }
  void TearDown() override {
    // The script captures this, so it is cleared before the fixture goes away.
    SetMessageScript({});
    FieldRegistry::Instance().Reset();
  }
  QString Panel(int i) { return dialog.StatusPanels()->PanelText(i); }

  TMaskDialog dialog;
  TEntryField* required = nullptr;
  TEntryField* fourChars = nullptr;
  TEntryField* amount = nullptr;
  std::vector<std::pair<MessageKind, QString>> shown;
  bool answer = false;
};

TEST_F(EntryFieldTest, FocusedFieldIsCyanAndShowsItsHintInTheDialogueLanguage) {
  required->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(required->hasFocus());
  EXPECT_EQ(required->palette().color(QPalette::Base), QColor(Qt::cyan));
  EXPECT_EQ(Panel(0), "Bezeichnung");

  // The language is switched while the field still has focus, and the next hint already appears in
  // Italian.
  Languages().uiLanguage = Language::Italian;
  required->setText("x");
  PressEnter(required);
  EXPECT_TRUE(fourChars->hasFocus());
  EXPECT_EQ(Panel(0), "Anno");
  EXPECT_NE(required->palette().color(QPalette::Base), QColor(Qt::cyan));
}

TEST_F(EntryFieldTest, EnterMovesForwardAndShiftEnterBackWrappingAround) {
  required->setText("x");
  fourChars->setText("2004");
  amount->setFocus();
  QApplication::processEvents();
  PressEnter(amount);
  EXPECT_TRUE(required->hasFocus()) << "Enter on the last field wraps to the first";
  PressEnter(required, Qt::ShiftModifier);
  EXPECT_TRUE(amount->hasFocus());
  PressEnter(amount, Qt::ShiftModifier);
  EXPECT_TRUE(fourChars->hasFocus());
}

TEST_F(EntryFieldTest, EnterStaysOnAFieldThatBreaksItsRulesAndReportsIt) {
  required->setFocus();
  QApplication::processEvents();
  // Spaces alone count as empty for the required field. The message appears in Italian even with
  // the German interface.
  required->setText("   ");
  PressEnter(required);
  EXPECT_TRUE(required->hasFocus());
  EXPECT_EQ(Panel(0), "Un valore deve essere inserito");

  required->setText("x");
  PressEnter(required);
  // The spaces are trimmed first, leaving "12", and two characters break the four-character rule.
  fourChars->setText(" 12 ");
  PressEnter(fourChars);
  EXPECT_TRUE(fourChars->hasFocus());
  EXPECT_EQ(fourChars->text(), "12");
  EXPECT_EQ(Panel(0), "Il campo deve essere riempito");
}

TEST_F(EntryFieldTest, LeavingReformatsAndAProblemStaysVisibleOverTheNextHint) {
  amount->setFocus();
  QApplication::processEvents();
  // On leaving, "1234,5" becomes "1.234,50": the comma is the decimal mark, a dot groups thousands
  // and the number is padded to two decimals.
  amount->setText("1234,5");
  required->setFocus();  // clicking elsewhere leaves the field too
  QApplication::processEvents();
  EXPECT_EQ(amount->text(), "1.234,50");
  EXPECT_EQ(Panel(0), "Bezeichnung");

  amount->setFocus();
  QApplication::processEvents();
  // Leaving the empty required field raised the message, and it stays in the panel instead of the
  // hint of amount.
  EXPECT_EQ(Panel(0), "Un valore deve essere inserito")
      << "the empty required field's message is not overwritten by the next hint";
  EXPECT_TRUE(required->text().isEmpty());
}

TEST_F(EntryFieldTest, QuittingAsksOnlyAfterSomethingWasTyped) {
  dialog.reject();
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(dialog.isVisible());

  testing::ShowActive(dialog);
  // setText does not emit textEdited, so the signal is emitted by hand to mark the dialog as
  // changed.
  emit required->textEdited("a");  // as when the user types
  answer = false;
  dialog.reject();
  // The first reject, with nothing typed, closed the dialog without a question.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, MessageKind::kQuestion);
  EXPECT_EQ(shown[0].second, QString::fromUtf8("Änderungen ignorieren?"));
  EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog open";

  Languages().uiLanguage = Language::Italian;
  answer = true;
  dialog.reject();
  EXPECT_EQ(shown.back().second, "Ignorare le modifiche?");
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(EntryFieldTest, F12RunsSave) {
  QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &f12);
  // F12 accepts the dialog even though the required field is still empty.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace valmor
