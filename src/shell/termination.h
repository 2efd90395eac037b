#pragma once
// Ending the program in order when the system asks it to (SIGTERM, SIGINT,
// SIGHUP: a logout, a shutdown, a terminal closed, Ctrl+C). The signal
// handler only writes the signal's number into a pipe; the program reads it
// where it may do real work: the window program through its event loop,
// the command line in a thread of its own. Handlers are replaced by the
// default ones across exec, so programs started from here are unaffected.
namespace valmor::shell {

// Installs the handlers (once per process) and returns the pipe's read end,
// which becomes readable when a signal arrived; -1 when it cannot be made.
int TerminationSignalPipe();
// The number of a signal that arrived (reads one from the pipe; blocks
// until one comes).
int TakeTerminationSignal(int pipeReadEnd);

// What this process still holds in shared files: the reader counts it
// raised and the open markers it set. Released in order by the stores and
// the closing of a project; this is the last resort of a program that ends
// without that.
void ReleaseWhatThisProcessHolds();

// For a program without event loop (the command line): a thread waits for
// a signal, releases what this process holds and ends the process as the
// signal would have.
void EndOnTerminationSignals();

}  // namespace valmor::shell
