// valmor-cli: the program's logic without windows, for batch work and scripts.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "command.h"
#include "shell/termination.h"

namespace valmor::cli {

namespace {
std::vector<CommandEntry>& Registry() {
  static std::vector<CommandEntry> commands;
  return commands;
}
}  // namespace

CliCommand::CliCommand(std::string name, std::string usage, CommandFn run) {
  Registry().push_back({std::move(name), std::move(usage), std::move(run)});
}

const std::vector<CommandEntry>& Commands() { return Registry(); }

}  // namespace valmor::cli

namespace {
void PrintHelp() {
  std::cout << "valmor-cli " VALMOR_VERSION
               " - estimates and site accounting without windows\n\n"
               "Usage: valmor-cli COMMAND [ARGUMENTS]\n\n"
               "Every command accepts the common options: --lang de|it (language of messages\n"
               "and texts), --program-dir DIR (the program folder whose valmor.ini names the\n"
               "working folders; default the folder of valmor-cli), --texts DIR, --projects DIR,\n"
               "--models DIR (override those folders; ignored by commands that need none).\n"
               "Exit status: 0 success, 1 reported failure, 2 usage error.\n\nCommands:\n";
  auto commands = valmor::cli::Commands();
  std::sort(commands.begin(), commands.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  // A usage text may name several forms of its command: each line that
  // begins one is indented like the first, continuation lines stay as given.
  for (const auto& c : commands) {
    std::string_view usage = c.usage;
    while (!usage.empty()) {
      const size_t end = usage.find('\n');
      const std::string_view line = usage.substr(0, end);
      std::cout << (line.starts_with(' ') ? "" : "  ") << line << "\n";
      usage = end == std::string_view::npos ? std::string_view() : usage.substr(end + 1);
    }
  }
  std::cout << "  --help | --version\n";
}
}  // namespace

int main(int argc, char** argv) {
  // Ended by the system, a command gives back the reader counts and open
  // markers it holds.
  valmor::shell::EndOnTerminationSignals();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp();
    return args.empty() ? valmor::cli::kUsage : valmor::cli::kOk;
  }
  if (args[0] == "--version") {
    std::cout << "valmor-cli " VALMOR_VERSION "\n";
    return valmor::cli::kOk;
  }
  for (const auto& c : valmor::cli::Commands()) {
    if (c.name == args[0]) {
      std::vector<std::string> rest(args.begin() + 1, args.end());
      return c.run(rest);
    }
  }
  std::cerr << "valmor-cli: unknown command '" << args[0] << "' (see --help)\n";
  return valmor::cli::kUsage;
}
