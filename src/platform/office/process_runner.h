#pragma once
// Running outside programs (the word processor, the print spooler) without a
// shell: arguments go to the program as they are, so no file or printer name
// can be read as a command.
#include <chrono>
#include <string>
#include <vector>

namespace valmor::office {

struct ProcessResult {
  bool started = false;   // the program could be run at all
  bool timedOut = false;  // stopped (with its children) at the time limit
  int exitCode = -1;      // the exit status when it ended by itself, else -1
  std::string output;     // standard output and error, at most 64 KiB

  bool Succeeded() const { return started && !timedOut && exitCode == 0; }
};

// Runs `argv` (argv[0] is looked up in PATH) and waits for it, at most
// `timeLimit`; a program still running then is stopped with its whole process
// group. Standard input is empty.
ProcessResult RunProcess(const std::vector<std::string>& argv, std::chrono::seconds timeLimit);

// Starts `argv` detached from the program (it keeps running after the program
// ends, and nobody waits for it). False when it could not be started.
bool StartDetached(const std::vector<std::string>& argv);

// The full path of `program` in PATH (or `program` itself when it contains a
// "/" and is executable), or "" when there is none.
std::string FindProgram(const std::string& program);

}  // namespace valmor::office
