/*
 * Turns SIGTERM, SIGINT and SIGHUP into one byte written to a pipe, so the signal handler only
 * writes. A detached thread reads that byte, releases the open markers and reader counts this
 * process holds, and then ends the process with the same signal. EndOnTerminationSignals sets this
 * up once per process.
 */
#include "shell/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

#include "shell/open_marker.h"
#include "store/reader_counts.h"

namespace valmor::shell {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Shared by the setup and the handler; while it is -1, the handler writes nothing.
int writeEnd = -1;

// Only async-signal-safe calls here.
extern "C" void OnTerminationSignal(int signal) {
  // errno is restored because write may change it in the middle of the interrupted code.
  const int saved = errno;
  // Signal numbers are passed through the pipe as a single byte.
  const unsigned char number = static_cast<unsigned char>(signal);
  if (writeEnd >= 0) [[maybe_unused]]
    auto written = ::write(writeEnd, &number, 1);
  errno = saved;
}

}  // namespace

int TerminationSignalPipe() {
  // The static initializer runs once and is thread-safe; a failed pipe is cached as -1, so later
  // calls do not try again.
  static const int readEnd = [] {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);  // a full pipe drops the byte, never blocks
    writeEnd = ends[1];
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by these signals resume elsewhere in the process.
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
    return ends[0];
  }();
  return readEnd;
}

int TakeTerminationSignal(int pipeReadEnd) {
  unsigned char number = 0;
  while (true) {
    // Blocks until a byte arrives; EINTR is retried, and end of file or any other error gives 0.
    const ssize_t got = ::read(pipeReadEnd, &number, 1);
    if (got == 1) return number;
    if (got < 0 && errno == EINTR) continue;
    return 0;
  }
}

void ReleaseWhatThisProcessHolds() {
  ReleaseHeldOpenMarkers();
  store::ReleaseHeldReaderCounts();
}

void EndOnTerminationSignals() {
  static std::once_flag started;
  std::call_once(started, [] {
    const int readEnd = TerminationSignalPipe();
    if (readEnd < 0) return;
    // The thread handles only the first signal that arrives.
    std::thread([readEnd] {
      const int signal = TakeTerminationSignal(readEnd);
      if (signal == 0) return;
      // Restoring the default action and raising the signal again ends the process by that signal;
      // _exit is reached only if raise returns, for example with 128 + 15 = 143 for SIGTERM.
      ReleaseWhatThisProcessHolds();
      ::signal(signal, SIG_DFL);
      ::raise(signal);
      ::_exit(128 + signal);
    }).detach();
  });
}

}  // namespace valmor::shell
