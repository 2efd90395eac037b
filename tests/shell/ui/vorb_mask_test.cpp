// The remark dialog: typing, switching tabs, saving and leaving.
#include "shell/ui/vorb_mask.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabBar>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/widgets/message_boxes.h"

namespace valmor {
namespace {

namespace fs = std::filesystem;

// Reads the file in binary mode so CR LF pairs reach the comparisons unchanged; a file that cannot
// be opened gives an empty string.
std::string Get(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class VorbMaskTest : public ::testing::Test {
 protected:
  // The QApplication is made once per process and never deleted, because the dialog's widgets need
  // one. argc and argv are static because QApplication keeps references to them for its whole
  // lifetime.
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
    // The folder is named after the running test so tests never share files, and it is cleared
    // first in case a failed earlier run left files behind.
    root_ = fs::temp_directory_path() /
            ("valmor_vorb_mask_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "p1");
    // The Italian file is stored with CR LF; the dialog shows it with LF only, as the first test
    // expects.
    std::ofstream(root_ / "p1" / "vorb_massen_it.txt", std::ios::binary) << "Riga 1\r\nRiga 2";
    // Message boxes are replaced by this script. It appends each question text followed by "|" to
    // questions_ and answers every box with answer_, so a test chooses the user's reply by setting
    // answer_ before the call.
    SetMessageScript([this](MessageKind kind, const QString& text) {
      questions_ += kind == MessageKind::kQuestion ? text.toStdString() + "|" : "";
      return answer_;
    });
  }
  void TearDown() override {
    // The script is cleared so no later test calls a lambda that holds this finished fixture.
    SetMessageScript({});
    fs::remove_all(root_);
  }

  fs::path root_;
  std::string questions_;
  bool answer_ = true;
};

TEST_F(VorbMaskTest, TypedTextsOfEveryTabAreSavedWithCrLf) {
  TVorbMask mask((root_ / "p1").string(), root_.string(), shell::RemarkGroup::Preliminary);
  // Tab 3 shows the vorb_massen pair and tab 0 the vorb_preis pair. Text typed on one tab is kept
  // after switching away, and Save writes it to that tab's files.
  mask.Tabs()->setCurrentIndex(3);
  EXPECT_EQ(mask.ItalianBox()->toPlainText(), "Riga 1\nRiga 2");
  mask.GermanBox()->setPlainText("Zeile 1\nZeile 2");
  mask.Tabs()->setCurrentIndex(0);
  mask.GermanBox()->setPlainText("Preis");
  // Save turns LF into CR LF in every edited text. The untouched Italian file keeps its bytes, and
  // saving asks no question.
  mask.Save();
  EXPECT_EQ(Get(root_ / "p1" / "vorb_massen_ge.txt"), "Zeile 1\r\nZeile 2");
  EXPECT_EQ(Get(root_ / "p1" / "vorb_massen_it.txt"), "Riga 1\r\nRiga 2");
  EXPECT_EQ(Get(root_ / "p1" / "vorb_preis_ge.txt"), "Preis");
  EXPECT_TRUE(questions_.empty());
}

TEST_F(VorbMaskTest, LeavingAsksOnlyAfterAChangeAndWritesNothing) {
  {
    TVorbMask untouched((root_ / "p1").string(), root_.string(), shell::RemarkGroup::Closing);
    untouched.Tabs()->setCurrentIndex(2);
    // Only switching tabs is not a change, so leaving asks nothing.
    untouched.reject();
    EXPECT_TRUE(questions_.empty());
  }
  TVorbMask mask((root_ / "p1").string(), root_.string(), shell::RemarkGroup::Closing);
  mask.ItalianBox()->setPlainText("Nota");
  answer_ = false;
  // With answer_ false the user refuses to discard, and the question text is recorded.
  mask.reject();
  EXPECT_NE(questions_.find("nderungen ignorieren?"), std::string::npos);
  answer_ = true;
  mask.reject();
  // After a yes the typed note is dropped, and no Closing file for it is written.
  EXPECT_FALSE(fs::exists(root_ / "p1" / "nachb_preis_it.txt"));
}

}  // namespace
}  // namespace valmor
