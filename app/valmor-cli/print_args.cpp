/*
 * Pulls named options out of an argument vector, erasing what each step consumes, so the next step
 * and the final check for unexpected arguments see only what is left. OpenStatementProject runs
 * these in a fixed order (common options, --statement, the printout's own options through the
 * callback, then the single folder argument) and opens the project only when all of them passed.
 */
#include "print_args.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "command.h"
#include "estimate_project.h"
#include "shell/project_opening.h"

namespace valmor::cli {

// Only the first --statement is taken; "07" gives 7, while "3x" or "26" give -1 after being
// removed, and a --statement at the end without a value gives -1 and stays in args.
int TakeStatement(std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--statement") continue;
    if (i + 1 >= args.size()) return -1;
    const std::string value = args[i + 1];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    return value.empty() || *end != '\0' || n < 1 || n > 25 ? -1 : static_cast<int>(n);
  }
  return 0;
}

bool TakeValue(std::vector<std::string>& args, const char* name, std::string& value,
               bool& missing) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != name) continue;
    missing = i + 1 >= args.size();
    value = missing ? std::string() : args[i + 1];
    // min keeps the erase inside the vector when the name is the last argument, so it is removed
    // even without a value.
    args.erase(args.begin() + static_cast<long>(i),
               args.begin() + static_cast<long>(std::min(i + 2, args.size())));
    return true;
  }
  return false;
}

bool TakeFlag(std::vector<std::string>& args, const char* name) {
  // Only the first occurrence is removed; a repeated flag stays in args.
  const auto found = std::find(args.begin(), args.end(), name);
  if (found == args.end()) return false;
  args.erase(found);
  return true;
}

int ReportUnwritten() {
  std::cerr << "valmor-cli print: "
            << UiText("Das Dokument konnte nicht geschrieben werden",
                      "Non è stato possibile scrivere il documento")
            << "\n";
  return kFailure;
}

int OpenStatementProject(const std::vector<std::string>& args, const char* usage,
                         const TakeOwnOptions& takeOwn, EstimateProject& project,
                         EstimateArgs& parsed, int& statement) {
  std::vector<std::string> own = args;
  std::string error;
  if (!TakeCommonOptions(own, parsed.options, error)) return ReportUsage("print", error, usage);
  parsed.language = parsed.options.language;
  statement = TakeStatement(own);
  if (!takeOwn(own, error)) return ReportUsage("print", error, usage);
  if (statement <= 0) {
    return ReportUsage("print",
                       statement < 0 ? UiText("--statement verlangt eine Zahl von 1 bis 25",
                                              "--statement richiede un numero da 1 a 25")
                                     : UiText("--statement fehlt", "Manca --statement"),
                       usage);
  }
  // Exactly one argument not starting with "--" may remain; a second one, or any option still
  // left, is reported as unexpected.
  for (const std::string& arg : own) {
    if (parsed.folder.empty() && !arg.starts_with("--")) {
      parsed.folder = arg;
    } else {
      return ReportUsage("print", UnexpectedArgument(arg), usage);
    }
  }
  if (parsed.folder.empty()) return ReportUsage("print", MissingProjectFolder(), usage);
  if (!project.Open(parsed)) {
    std::cerr << "valmor-cli print: " << UiText(shell::OpeningFailedMessage()) << "\n";
    return kFailure;
  }
  // -1 tells the caller to go on with the opened project.
  return -1;
}

}  // namespace valmor::cli
