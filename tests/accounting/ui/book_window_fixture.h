#pragma once
// Window tests on a book project. BookWindowTest records the program's
// messages and answers its questions with `answer_` after `onQuestion_` has
// run. BookEditorTest adds the measurement-book editor, shown and active, on
// book 1 with two entries of 01.02.03.04 at 10,00 (quantities 6 and 1,
// 70,00 in all).
#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/book_fixture.h"
#include "accounting/book_list.h"
#include "accounting/ui/work_msbu_mask.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/tree_list.h"
#include "qt_test_app.h"

namespace valmor::accounting {

class BookWindowTest : public BookTest {
 protected:
  void SetUp() override {
    ::valmor::testing::TestApp();
    BookTest::SetUp();
    FieldRegistry::Instance().Reset();
    SetMessageScript([this](MessageKind kind, const QString& text) {
      messages_.push_back(text.toStdString());
      if (kind == MessageKind::kQuestion) defaults_.push_back(LastQuestionDefault());
      if (kind == MessageKind::kQuestion && onQuestion_) onQuestion_();
      return kind == MessageKind::kQuestion ? answer_ : true;
    });
  }
  void TearDown() override {
    SetMessageScript({});
    BookTest::TearDown();
  }

  std::vector<std::string> messages_;
  std::vector<QuestionDefault> defaults_;
  std::function<void()> onQuestion_;
  bool answer_ = true;
};

class BookEditorTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    Display().showEuro = true;
    Languages().textLanguage = Language::German;
    Text("01020304", 10);
    Position("01020304", 10);
    Entry(1, "01020304", {"=2*3"});  // 60,00
    Entry(2, "01020304", {"=1"});    // 10,00
    TWorkMsbuContext context{books_, massen_, texts_, "MUSTER"};
    Prepare(context);
    mask_ = std::make_unique<TWorkMsbuMask>(std::move(context));
    ::valmor::testing::ShowActive(*mask_);
    mask_->EditBook(1);
    mask_->FillList();
  }
  void TearDown() override {
    mask_.reset();
    BookWindowTest::TearDown();
  }
  // Completes the editor's context before the editor is made.
  virtual void Prepare(TWorkMsbuContext&) {}

  QString Footer() const { return mask_->BookList()->FooterText(kBookColTotal); }
  // The key, pressed on the widget with the focus.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QApplication::processEvents();
  }

  std::unique_ptr<TWorkMsbuMask> mask_;
  BookContext book_{books_, massen_, texts_, ui_, 1};
};

}  // namespace valmor::accounting
