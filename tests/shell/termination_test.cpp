#include "shell/termination.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/profile/profile_file.h"
#include "shell/description_file.h"
#include "shell/open_marker.h"
#include "store/reader_counts.h"
#include "support/temp_folder.h"

namespace valmor::shell {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

int Count(const fs::path& texts, const char* key) { return store::ReaderCounts(texts).Get(key); }

// Waits up to `seconds` for `done`.
template <typename Check>
bool WaitFor(Check done, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

// A command-line run holding a count and a marker is ended by each signal:
// it gives both back and ends as the signal ends a process.
TEST(Termination, ACommandEndedBySignalGivesBackCountsAndMarker) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempFolder t;
    const fs::path texts = t.MakeFolder("txt");
    t.Write("txt/valmortxt.ini", "[locks]\r\nSTND_MUSTER=1\r\n");  // another program reads it
    t.Write("proj/P/beschr.ini", "[fix]\r\nstndtext=muster\r\n");
    const std::string project = (t.Path() / "proj/P").string();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      EndOnTerminationSignals();
      store::ReaderCounts(texts).Change("STND_MUSTER", +1);
      ClaimOpenMarker(project);
      [[maybe_unused]] auto w = ::write(ready[1], "x", 1);
      for (;;) ::pause();  // a long command
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(Count(texts, "STND_MUSTER"), 2);
    EXPECT_TRUE(IsOpen(project));
    ::kill(pid, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(Count(texts, "STND_MUSTER"), 1);
    EXPECT_FALSE(IsOpen(project));
  }
}

// The window program in a workspace of its own, started on its sample
// project ("valmor PROJECTDIR").
struct WindowProgram {
  TempFolder t;
  fs::path texts;
  std::string project;
  pid_t pid = -1;

  bool Prepare() {
    const fs::path built = fs::path(VALMOR_CLI).parent_path() / "valmor";
    if (!fs::exists(built)) return false;
    const fs::path program = t.MakeFolder("prog");
    std::error_code ec;
    fs::create_hard_link(built, program / "valmor", ec);
    if (ec) fs::copy_file(built, program / "valmor");
    const std::string init = std::string(VALMOR_CLI) + " workspace init --program-dir " +
                             program.string() + " --home " + (t.Path() / "home").string() +
                             " >/dev/null";
    if (std::system(init.c_str()) != 0) return false;
    texts = t.Path() / "home/valmor32/txt";
    project = (t.Path() / "home/valmor32/proj/beispiel").string();
    return true;
  }
  void Start() {
    pid = ::fork();
    if (pid != 0) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("HOME", (t.Path() / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (t.Path() / "cfg").c_str(), 1);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    const std::string exe = (t.Path() / "prog/valmor").string();
    ::execl(exe.c_str(), exe.c_str(), project.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Sends SIGTERM; true when the program ended within 30 s (its status in
  // `status`), else it is killed.
  bool Terminate(int& status) {
    ::kill(pid, SIGTERM);
    const bool ended = WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 30);
    if (!ended) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    return ended;
  }
};

// With a project open, SIGTERM closes the project as the menu's "Beenden"
// does, so its catalogue's count and its marker are back to what they were.
TEST(Termination, TheWindowProgramEndedBySigtermClosesTheProject) {
  WindowProgram w;
  if (!w.Prepare()) GTEST_SKIP() << "the window program is not built";
  w.Start();
  const bool opened =
      WaitFor([&] { return IsOpen(w.project) && Count(w.texts, "STND_MUSTER") == 1; }, 60);
  int status = 0;
  const bool ended = w.Terminate(status);
  ASSERT_TRUE(opened) << "the project did not open";
  ASSERT_TRUE(ended) << "the program did not end on SIGTERM";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
  EXPECT_EQ(Count(w.texts, "STND_MUSTER"), 0);
  EXPECT_FALSE(IsOpen(w.project));
  EXPECT_FALSE(ProfileFile(DescriptionPath(w.project)).HasKey("flag", kMarkerOwnerKey));
}

// SIGTERM while the program asks about a marker a gone program left: the
// question closes with its default answer, which keeps the marker, and the
// program still ends in order.
TEST(Termination, SigtermDuringTheQuestionKeepsTheMarker) {
  WindowProgram w;
  if (!w.Prepare()) GTEST_SKIP() << "the window program is not built";
  const MarkerOwner gone{ThisProgram().host, 4194305};  // above any Linux process id
  ProfileFile description(DescriptionPath(w.project));
  description.WriteString("flag", "isopen", "1");
  description.WriteString("flag", kMarkerOwnerKey, OwnerToStored(gone));
  w.Start();
  std::this_thread::sleep_for(std::chrono::seconds(3));  // the question is up
  int status = 0;
  ASSERT_TRUE(w.Terminate(status)) << "the program did not end on SIGTERM";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
  EXPECT_TRUE(IsOpen(w.project));
  EXPECT_EQ(ProfileFile(DescriptionPath(w.project)).ReadString("flag", kMarkerOwnerKey),
            OwnerToStored(gone));
  EXPECT_EQ(Count(w.texts, "STND_MUSTER"), 0);
}

}  // namespace
}  // namespace valmor::shell
