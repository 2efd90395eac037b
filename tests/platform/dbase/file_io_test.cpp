// Replacing files through temporary files: several writers at once and what
// a killed writer leaves behind.
#include "platform/dbase/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <set>

#include "platform/dbase/table_test_util.h"
#include "platform/dbase/temp_name.h"

namespace valmor::dbase {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Collects the bare file names in a folder, so a test can assert that no temporary file is left
// beside the target.
std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

TEST(ReplaceFile, TwoProcessesReplacingOneFileBothSucceedEveryTime) {
  TempDir dir;
  const auto path = dir / "index.ntx";
  // The two contents differ in length, so a torn or mixed replacement would show up as a wrong
  // size or wrong bytes at the end.
  const std::string contents[2] = {std::string(300000, 'a'), std::string(200000, 'b')};
  pid_t children[2] = {};
  for (int p = 0; p < 2; ++p) {
    children[p] = ::fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      int failures = 0;
      std::string error;
      // Each child counts its failed replacements and returns them as its exit status, capped at
      // 100 so the count fits an exit code.
      for (int i = 0; i < 200; ++i)
        if (!ReplaceFile(path, contents[p], error)) ++failures;
      ::_exit(failures > 100 ? 100 : failures);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed replacements";
  }
  const std::string now = ReadBytes(path);
  // Either writer may win the last replacement, but the file must hold one whole content, never a
  // mix of both.
  EXPECT_TRUE(now == contents[0] || now == contents[1]) << now.size() << " bytes";
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"index.ntx"});
}

TEST(ReplaceFile, LeftoversOfWritersThatAreGoneAreRemoved) {
  TempDir dir;
  const auto path = dir / "massen.ntx";
  WriteBytes(path, "old");
  // This child exits at once, so its process id names a writer on this host that is no longer
  // running.
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string host = TempHostName();
  const std::string deadHere = "massen.ntx." + host + "." + std::to_string(gone) + ".0badf00d.tmp~";
  // The parent process is still running, so a temporary name carrying its id belongs to a live
  // writer and must be kept.
  const std::string liveHere =
      "massen.ntx." + host + "." + std::to_string(::getppid()) + ".12345678.tmp~";
  const std::string elsewhere = "massen.ntx.otherhost.1.abcdef01.tmp~";
  const std::string oldElsewhere = "massen.ntx.otherhost.2.abcdef02.tmp~";
  const std::string oldFixed = "massen.ntx.tmp~";
  const std::string other = "regp.ntx." + host + "." + std::to_string(gone) + ".0badf00d.tmp~";
  const std::string user = "massen.ntx.backup";
  for (const auto& name : {deadHere, liveHere, elsewhere, oldElsewhere, oldFixed, other, user})
    WriteBytes(dir / name, "partial");
  // Only oldElsewhere, oldFixed and user are aged by two days. Per the expected set, the
  // other-host leftover is removed only when old, and the old fixed name is removed too.
  const time_t twoDaysAgo = std::time(nullptr) - 2 * 24 * 3600;
  const struct utimbuf old { twoDaysAgo, twoDaysAgo };
  for (const auto& name : {oldElsewhere, oldFixed, user}) ::utime((dir / name).c_str(), &old);

  std::string error;
  ASSERT_TRUE(ReplaceFile(path, "new", error)) << error;
  EXPECT_EQ(ReadBytes(path), "new");
  // deadHere goes because its writer on this host is gone. other stays although its writer is
  // gone, because it belongs to regp.ntx. user stays although old, because it is no temporary
  // name.
  EXPECT_EQ(Names(dir.Path()),
            (std::set<std::string>{"massen.ntx", liveHere, elsewhere, other, user}));
}

TEST(ReplaceFile, TemporaryNamesAreRecognisedOnlyForTheirFile) {
  const std::string host = TempHostName();
  // The host is one dot-separated field of the name, so a dot in it would shift the pid field.
  EXPECT_EQ(host.find('.'), std::string::npos);
  const auto parts = ParseTempName("a.ntx", "a.ntx." + host + ".4711.00ff00ff.tmp~");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->host, host);
  EXPECT_EQ(parts->pid, 4711);
  // Rejected in turn: the old fixed name, a missing .tmp~ suffix, another file's prefix, a
  // non-digit pid, a five-digit hex part, an empty host, and a missing host field.
  for (const char* name : {"a.ntx.tmp~", "a.ntx.h.4711.00ff00ff", "ab.ntx.h.4711.00ff00ff.tmp~",
                           "a.ntx.h.47x1.00ff00ff.tmp~", "a.ntx.h.4711.00ff0.tmp~",
                           "a.ntx..4711.00ff00ff.tmp~", "a.ntx.4711.00ff00ff.tmp~"})
    EXPECT_FALSE(ParseTempName("a.ntx", name)) << name;
}

}  // namespace
}  // namespace valmor::dbase
