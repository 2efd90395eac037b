#pragma once
// Runs valmor-cli (the binary at VALMOR_CLI) with `args` through the shell;
// standard output and error together in *out. Returns the exit status.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace valmor::testing {

inline int RunCli(const std::string& args, std::string* out) {
  const std::string command = std::string(VALMOR_CLI) + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  const int status = ::pclose(pipe);
  *out = text;
  return WEXITSTATUS(status);
}

struct CliResult {
  int status = 0;
  std::string out;
};

// RunCli with HOME and XDG_CONFIG_HOME set to `root` + "home" and "config"
// (the child inherits them), so that a test's workspace stays in its folder.
inline CliResult RunCliAt(const std::string& root, const std::string& args) {
  ::setenv("HOME", (root + "home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
  CliResult result;
  result.status = RunCli(args, &result.out);
  return result;
}

// Makes `root` + "prog" and "home" and writes the sample workspace there
// through `workspace init`, as a user's first start does.
inline CliResult InitSampleWorkspace(const std::string& root) {
  std::filesystem::create_directories(root + "prog");
  std::filesystem::create_directories(root + "home");
  return RunCliAt(root, "workspace init --program-dir '" + root + "prog' --home '" + root + "home'");
}

}  // namespace valmor::testing
