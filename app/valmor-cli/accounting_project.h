#pragma once
// What the accounting commands (books, lists) need of a project folder: the
// folder that holds its accounting tables, its code structure and its
// currency flag, read from "beschr.ini".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace valmor::dbase {
class Engine;
}

namespace valmor::cli {

// The arguments PROJECTDIR [<option> N] and the common options of an
// accounting command; N from 1 to 25. An empty result is a usage error, told
// in `error`.
struct AccountingArguments {
  std::string folder;
  int number = 0;  // 0 when the option is not given
};
std::optional<AccountingArguments> ParseAccountingArguments(const std::vector<std::string>& args,
                                                            const std::string& option,
                                                            std::string& error);

// An engine that opens tables for reading as the stores do: tags opened by
// the store, no messages for missing fields or files, and nothing written
// (indexes that cannot be used are built in memory).
void ConfigureStoreEngine(dbase::Engine& engine);
// Why a store did not open: the damaged table it refused, else the engine's
// last failure.
std::string OpenFailure(dbase::Engine& engine);

struct AccountingProject {
  std::filesystem::path folder;  // the folder holding `table`
  bool euro = true;              // the description's "euro" flag
};

// The folder given, when it holds `table` (".dbf"); else the accounting
// folder its description names ("buch" / "buchname", relative to the
// folder's parent when it has no folder part). Makes the project's code
// structure ("keyfmt", default "4M0SN2SN2SN2SN2") the active one. Empty, with
// `error` set, when no folder holds the table.
std::optional<AccountingProject> FindAccountingProject(const std::filesystem::path& projectDir,
                                                       const std::string& table,
                                                       std::string& error);

}  // namespace valmor::cli
