/*
 * Gives the main-window tests a private scratch workspace and records every message instead of
 * showing it. The constructor builds folders under the system temp directory, points
 * XDG_CONFIG_HOME there and clears the language, display and field-registry state. The destructor
 * undoes all of this in reverse order. Tests call WriteConfiguredFolders before the window starts
 * so that its folder check passes, open the window through ShowMainWindow, and read back what was
 * reported through Texts. The `answer` field is the reply that every message gets.
 */
#pragma once
// A scratch program folder, per-user settings file and working folders for
// the main window's tests, with every message recorded instead of shown.
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/message_boxes.h"
#include "qt_test_app.h"
#include "shell/ui/valmor_mask.h"

namespace valmor::testing {

namespace fs = std::filesystem;

class ShellUiFixture : public QtFixture {
 protected:
  ShellUiFixture() {
    // The process id and the test name keep parallel test processes and successive tests in
    // separate folders; remove_all clears anything an interrupted earlier run left behind.
    root = fs::temp_directory_path() /
           ("valmor-shell-ui-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    fs::create_directories(root / "cfg");
    // The per-user settings folder of this test alone.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedConfigHome = old;
    ::setenv("XDG_CONFIG_HOME", (root / "xdg").c_str(), 1);
    // These settings are process-wide, so they are reset here to keep one test's language, display
    // or field choices from reaching the next.
    Languages() = LanguageState{};
    Display() = DisplayState{};
    FieldRegistry::Instance().Reset();
    // Every message is appended to `shown` in the order it was raised, and the reply is whatever
    // `answer` holds at that moment.
    SetMessageScript([this](MessageKind kind, const QString& text) {
      shown.emplace_back(kind, text);
      return answer;
    });
  }
  ~ShellUiFixture() override {
    // The script is dropped first because its lambda captures `this`, which is about to be
    // destroyed.
    SetMessageScript({});
    FieldRegistry::Instance().Reset();
    if (savedConfigHome)
      ::setenv("XDG_CONFIG_HOME", savedConfigHome->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(root);
  }

  static void Write(const fs::path& file, const std::string& text) {
    // Binary mode writes the "\r\n" line ends byte for byte.
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& file) {
    // Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Only builds the path under root/ws; the folder itself is not created.
  std::string Folder(const char* name) const { return (root / "ws" / name).string(); }

  // A workspace whose folders all exist, named by "valmor.ini".
  void WriteConfiguredFolders() {
    // text32 names the "txt" folder, whose subfolders d, i and sp are created here as well, so the
    // text folder holds its expected structure.
    for (const char* sub : {"proj", "txt/d", "txt/i", "txt/sp", "models", "work"}) {
      fs::create_directories(root / "ws" / sub);
    }
    Write(root / "bin" / "valmor.ini",
          "[path]\r\nprojekt32=" + Folder("proj") + "\r\ntext32=" + Folder("txt") +
              "\r\nmodel32=" + Folder("models") + "\r\ntemp32=" + Folder("work") +
              "\r\nprogramm32=" + (root / "bin").string() + "\r\n");
  }

  // The main window on this scratch workspace, shown, with the project
  // commands talking to `ui`.
  std::unique_ptr<TValmorMask> ShowMainWindow(Interaction& ui) const {
    // The settings file and the three folder strings are built from `root`, so nothing reaches the
    // real home directory; the folder strings end in "/".
    auto window = std::make_unique<TValmorMask>(TValmorMask::Environment{
        root / "bin", root / "cfg" / "valmor32.ini", (root / "home").string() + "/",
        (root / "tmp").string() + "/", (root / "docs").string() + "/"});
    // `ui` is stored by the window, so the caller must keep it alive for as long as the window
    // exists.
    window->SetProjectInteraction(ui);
    window->show();
    // Lets the queued start-up work run before the window is returned.
    QApplication::processEvents();
    return window;
  }

  // Keeps the order in which the messages were raised.
  std::vector<QString> Texts(MessageKind kind) const {
    std::vector<QString> texts;
    for (const auto& [k, text] : shown) {
      if (k == kind) texts.push_back(text);
    }
    return texts;
  }

  fs::path root;
  std::optional<std::string> savedConfigHome;
  std::vector<std::pair<MessageKind, QString>> shown;
  // False until a test sets it, so every question is answered no by default.
  bool answer = false;
};

}  // namespace valmor::testing
