#pragma once
// What the accounting commands (books, lists) need of a project folder: the
// folder that holds its accounting tables, its code structure and its
// currency flag, read from "beschr.ini".
#include <filesystem>
#include <optional>
#include <string>

namespace valmor::cli {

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
