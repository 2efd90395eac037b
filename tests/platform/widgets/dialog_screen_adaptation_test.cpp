/*
 * Tests AdaptEveryDialogToScreen, which is installed on the test application and asks a callback
 * for the screen width of each dialog as the dialog is shown. On a wide screen a dialog grows by
 * half, once, and the width is capped. The fixture clears the language state around each test, and
 * the destructor removes the adapter again.
 */
#include "platform/widgets/dialog_screen_adaptation.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include "foundation/bilingual.h"
#include "platform/widgets/mask_dialog.h"
#include "qt_test_app.h"

namespace valmor {
namespace {

// The adaptation of every dialog, on a screen whose width the test sets.
class DialogScreenAdaptationTest : public testing::QtFixture {
 protected:
  DialogScreenAdaptationTest() {
    Languages() = LanguageState{};
    // The callback reads screenWidth_ each time it is called, so a test switches screens just by
    // setting that field.
    adapter_ = AdaptEveryDialogToScreen(testing::TestApp(),
                                        [this](const QWidget*) { return screenWidth_; });
  }
  ~DialogScreenAdaptationTest() override {
    // The message-box test deletes the adapter itself and sets the pointer to null, and deleting
    // null does nothing.
    delete adapter_;
    Languages() = LanguageState{};
  }

  // Shows `dialog` designed `width` x `height` and returns its size then.
  static QSize Shown(QDialog& dialog, int width, int height) {
    // The size is set before show because the adaptation happens while the dialog is shown. The
    // size is read back before hiding.
    dialog.resize(width, height);
    dialog.show();
    const QSize size = dialog.size();
    dialog.hide();
    return size;
  }

  int screenWidth_ = 1600;
  QObject* adapter_ = nullptr;
};

TEST_F(DialogScreenAdaptationTest, EveryDialogGrowsByHalfOnAWideScreenOnce) {
  struct Case {
    const char* name;
    int screen;
    bool off;
    QSize design;
    QSize shown;
  };
  // At 1600 pixels, 736 x 300 grows by half to 1104 x 450. At 1920, 1100 x 1.5 = 1650 is capped at
  // 1595, while the height still grows from 200 to 300.
  const Case cases[] = {
      {"1600 pixels", 1600, false, {736, 300}, {1104, 450}},
      {"capped at 1595", 1920, false, {1100, 200}, {1595, 300}},
      {"1280 pixels keep the size", 1280, false, {736, 300}, {736, 300}},
      {"adaptation switched off", 1600, true, {736, 300}, {736, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screenWidth_ = c.screen;
    Languages().noWideScreenAdaptation = c.off;
    // A new dialog each time, so no earlier enlargement carries over.
    TMaskDialog mask;
    EXPECT_EQ(Shown(mask, c.design.width(), c.design.height()), c.shown);
    // A dialog that is a plain dialog of the toolkit's class adapts too.
    QDialog plain;
    EXPECT_EQ(Shown(plain, c.design.width(), c.design.height()), c.shown);
  }
  // Shown again, a dialog is not enlarged a second time.
  screenWidth_ = 1600;
  Languages().noWideScreenAdaptation = false;
  TMaskDialog mask;
  EXPECT_EQ(Shown(mask, 736, 300), QSize(1104, 450));
  // Showing the same dialog again at its enlarged size leaves it unchanged.
  EXPECT_EQ(Shown(mask, 1104, 450), QSize(1104, 450));
}

TEST_F(DialogScreenAdaptationTest, HandPlacedControlsMoveAndWidenAndMessagesKeepTheirSize) {
  TMaskDialog dialog;
  auto* label = new QLabel("Kode", &dialog);
  label->setGeometry(100, 10, 200, 20);
  Shown(dialog, 600, 200);
  // Only the horizontal values scale: x goes from 100 to 150 and the width from 200 to 300, while
  // y and the height stay as they were.
  EXPECT_EQ(label->geometry(), QRect(150, 10, 300, 20));

  QMessageBox box(QMessageBox::Information, "t", "text");
  box.show();
  const QSize own = box.size();
  box.hide();
  QMessageBox second(QMessageBox::Information, "t", "text");
  // The second box is shown with no adapter installed, so it gives the toolkit's own size for
  // comparison.
  delete adapter_;
  adapter_ = nullptr;
  second.show();
  EXPECT_EQ(own, second.size()) << "the toolkit's message box is left as it lays itself out";
  second.hide();
}

}  // namespace
}  // namespace valmor
