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

// The window program with a project open, ended by SIGTERM: the project is
// closed as through the menu, so its catalogue's count and its marker are
// back to what they were.
TEST(Termination, TheWindowProgramEndedBySigtermClosesTheProject) {
  const fs::path built = fs::path(VALMOR_CLI).parent_path() / "valmor";
  if (!fs::exists(built)) GTEST_SKIP() << "the window program is not built: " << built;
  TempFolder t;
  const fs::path program = t.MakeFolder("prog");
  std::error_code ec;
  fs::create_hard_link(built, program / "valmor", ec);
  if (ec) fs::copy_file(built, program / "valmor");
  const std::string init = std::string(VALMOR_CLI) + " workspace init --program-dir " +
                           program.string() + " --home " + (t.Path() / "home").string() +
                           " >/dev/null";
  ASSERT_EQ(std::system(init.c_str()), 0);
  const fs::path workspace = t.Path() / "home/valmor32";
  const fs::path texts = workspace / "txt";
  const std::string project = (workspace / "proj/beispiel").string();

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("HOME", (t.Path() / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (t.Path() / "cfg").c_str(), 1);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    const std::string exe = (program / "valmor").string();
    ::execl(exe.c_str(), exe.c_str(), project.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const bool opened =
      WaitFor([&] { return IsOpen(project) && Count(texts, "STND_MUSTER") == 1; }, 60);
  ::kill(pid, SIGTERM);
  int status = 0;
  const bool ended = WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 30);
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(opened) << "the project did not open";
  ASSERT_TRUE(ended) << "the program did not end on SIGTERM";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
  EXPECT_EQ(Count(texts, "STND_MUSTER"), 0);
  EXPECT_FALSE(IsOpen(project));
  EXPECT_FALSE(ProfileFile(DescriptionPath(project)).HasKey("flag", kMarkerOwnerKey));
}

}  // namespace
}  // namespace valmor::shell
