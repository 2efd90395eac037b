/*
 * Runs outside programs with fork and execv after resolving the program through PATH, never
 * through a shell. RunProcess gives the child its own process group and merges its standard output
 * and error into one pipe. It then polls that pipe and checks for the child's end until a
 * deadline, after which the whole group is killed. StartDetached instead forks twice, so the
 * program runs in its own session with no parent waiting for it.
 */
#include "platform/office/process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace valmor::office {
namespace {

// Output beyond 64 KiB is still read from the pipe but dropped, so the child is not left blocked
// on a full pipe.
constexpr std::size_t kMaxOutput = 64 * 1024;

// The pointers point into argv's strings, so argv must outlive their use by execv; the list ends
// with the null pointer execv requires.
std::vector<char*> ArgumentPointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  for (const auto& a : argv) pointers.push_back(const_cast<char*>(a.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// In the child: empty standard input, output to `outFd` (or nowhere).
void RedirectChildStreams(int outFd) {
  // /dev/null serves as the empty standard input and, when outFd is negative, as the sink for both
  // output streams.
  const int devNull = open("/dev/null", O_RDWR);
  if (devNull >= 0) dup2(devNull, STDIN_FILENO);
  const int target = outFd >= 0 ? outFd : devNull;
  if (target >= 0) {
    dup2(target, STDOUT_FILENO);
    dup2(target, STDERR_FILENO);
  }
}

}  // namespace

std::string FindProgram(const std::string& program) {
  namespace fs = std::filesystem;
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) {
    return access(program.c_str(), X_OK) == 0 && fs::is_regular_file(program) ? program : "";
  }
  const char* path = std::getenv("PATH");
  // With PATH unset, this fixed list of folders is searched.
  std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  // Splits at colons; start passing the end of the string ends the loop. E.g. "/usr/bin::/bin"
  // tries "/usr/bin", skips the empty entry, then tries "/bin".
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string folder = folders.substr(start, end - start);
    if (!folder.empty()) {
      const std::string candidate = folder + "/" + program;
      std::error_code ec;
      if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
    }
    start = end + 1;
  }
  return {};
}

ProcessResult RunProcess(const std::vector<std::string>& argv, std::chrono::seconds timeLimit) {
  ProcessResult result;
  if (argv.empty()) return result;
  const std::string program = FindProgram(argv[0]);
  if (program.empty()) return result;

  int fds[2];
  // O_CLOEXEC keeps both pipe ends from passing into the executed program; the copies made by dup2
  // in the child do not carry that flag, so its output still reaches the pipe.
  if (pipe2(fds, O_CLOEXEC) != 0) return result;
  auto pointers = ArgumentPointers(argv);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return result;
  }
  if (pid == 0) {
    setpgid(0, 0);  // own process group: a time-out stops the children too
    RedirectChildStreams(fds[1]);
    execv(program.c_str(), pointers.data());
    // 127 is the exit status seen when execv fails.
    _exit(127);
  }
  // The parent sets the group too, so the group exists before any kill(-pid), whichever process
  // runs first.
  setpgid(pid, pid);
  // Closing the parent's write end lets read return 0 once the child and its descendants have
  // closed theirs.
  close(fds[1]);
  result.started = true;

  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  bool pipeOpen = true;
  int status = 0;
  bool ended = false;
  while (!ended) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // On time-out, SIGKILL to the negative pid reaches the whole group, the blocking waitpid reaps
    // the child, and exitCode stays -1.
    if (left.count() <= 0) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      result.timedOut = true;
      break;
    }
    if (pipeOpen) {
      pollfd p{fds[0], POLLIN, 0};
      // Each poll waits at most 100 ms, or the time left, so the deadline and the child's end are
      // checked at least that often.
      const int waitMs = static_cast<int>(std::min<long long>(left.count(), 100));
      if (poll(&p, 1, waitMs) > 0) {
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
          if (result.output.size() < kMaxOutput) {
            result.output.append(buffer,
                                 std::min<std::size_t>(n, kMaxOutput - result.output.size()));
          }
        } else if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
          pipeOpen = false;
        }
      }
    } else {
      // Once the pipe is closed, the loop only sleeps 50 ms between checks for the child's end.
      usleep(50 * 1000);
    }
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) ended = true;
  }
  close(fds[0]);
  if (ended) {
    // Helpers the program left behind in its group must not outlive it.
    kill(-pid, SIGKILL);
    // A child ended by a signal gets -1, like one that timed out.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return result;
}

bool StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  const std::string program = FindProgram(argv[0]);
  if (program.empty()) return false;
  auto pointers = ArgumentPointers(argv);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // The intermediate child starts the program in a new session and ends at
    // once, so the program is adopted by init and never becomes a zombie here.
    if (fork() == 0) {
      setsid();
      RedirectChildStreams(-1);
      execv(program.c_str(), pointers.data());
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  // The result reflects only whether the intermediate child exited with 0.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace valmor::office
