#include "accounting_project.h"

#include <cstdlib>

#include "foundation/active_code_structure.h"
#include "platform/dbase/engine.h"
#include "foundation/key_format.h"
#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/profile/profile_file.h"

namespace valmor::cli {

namespace fs = std::filesystem;

namespace {

bool HoldsTable(const fs::path& folder, const std::string& table) {
  return files::FileExists(folder / (table + ".dbf"));
}

}  // namespace

std::optional<AccountingArguments> ParseAccountingArguments(const std::vector<std::string>& args,
                                                            const std::string& option,
                                                            std::string& error) {
  AccountingArguments parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == option && hasValue) {
      parsed.number = std::atoi(args[++i].c_str());
      if (parsed.number < 1 || parsed.number > 25) {
        error = option + " needs a number from 1 to 25";
        return std::nullopt;
      }
    } else if (args[i] == "--lang" && hasValue) {
      ++i;
    } else if (parsed.folder.empty() && args[i].rfind("--", 0) != 0) {
      parsed.folder = args[i];
    } else {
      error = "unexpected argument '" + args[i] + "'";
      return std::nullopt;
    }
  }
  if (parsed.folder.empty()) {
    error = "no project folder given";
    return std::nullopt;
  }
  return parsed;
}

void ConfigureStoreEngine(dbase::Engine& engine) {
  engine.Options().autoOpen = false;
  engine.Options().messageForFailedOpen = false;
  engine.Options().messageForMissingField = false;
}

std::optional<AccountingProject> FindAccountingProject(const fs::path& projectDir,
                                                       const std::string& table,
                                                       std::string& error) {
  if (!files::FolderExists(projectDir)) {
    error = "no such folder: " + projectDir.string();
    return std::nullopt;
  }
  const fs::path dir = files::ResolveExisting(projectDir);
  AccountingProject project;
  project.folder = dir;
  const auto ini = files::FindExisting(dir / "beschr.ini");
  std::string keyFormat(kDefaultKeyFormat);
  if (ini) {
    const ProfileFile description(*ini);
    project.euro = description.ReadString("buch", "euro", "1") == "1";
    keyFormat = description.ReadString("buch", "keyfmt", kDefaultKeyFormat);
    if (!HoldsTable(dir, table)) {
      const std::string stored = description.ReadString("buch", "buchname");
      if (!stored.empty()) {
        const std::string local = files::LocalPath(stored, files::HomeFolder());
        fs::path named = files::HasFolderPart(stored) ? fs::path(local)
                                                      : dir.parent_path() / local;
        if (const auto found = files::FindExisting(named)) project.folder = *found;
      }
    }
  }
  if (!HoldsTable(project.folder, table)) {
    error = "no table \"" + table + "\" in " + project.folder.string();
    return std::nullopt;
  }
  if (keyFormat.empty() || !SetKeyFormat(keyFormat)) SetKeyFormat(kDefaultKeyFormat);
  return project;
}

}  // namespace valmor::cli
