#pragma once
// Sub-commands of valmor-cli register themselves with a static CliCommand
// object in their own source file, so that each command lives in one file and
// main.cpp only dispatches.
#include <functional>
#include <string>
#include <vector>

namespace valmor::cli {

// Exit statuses shared by every command.
inline constexpr int kOk = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsage = 2;

using CommandFn = std::function<int(const std::vector<std::string>& args)>;

struct CliCommand {
  // name: first word after "valmor-cli"; usage: one help line (may hold "\n").
  CliCommand(std::string name, std::string usage, CommandFn run);
};

struct CommandEntry {
  std::string name;
  std::string usage;
  CommandFn run;
};
const std::vector<CommandEntry>& Commands();

}  // namespace valmor::cli
