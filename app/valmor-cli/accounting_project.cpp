/*
 * Parses the shared PROJECTDIR [option N] arguments of the accounting commands, finds the folder
 * that really holds a requested table and prepares a read-only database engine for the stores.
 * FindAccountingProject reads "beschr.ini" for the currency flag and the key format. When the
 * given folder lacks the table, it also reads the accounting folder named there. On success it
 * leaves the project's code structure active as a side effect, so a command calls it before
 * formatting any code. ConfigureStoreEngine is applied before a store opens its tables, and
 * OpenFailure is asked only after an open has failed.
 */
#include "accounting_project.h"

#include <cstdlib>

#include "common_options.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/code_messages.h"
#include "foundation/key_format.h"
#include "platform/dbase/engine.h"
#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/profile/profile_file.h"

namespace valmor::cli {

namespace fs = std::filesystem;

namespace {

// A table counts as present when NAME.dbf exists in the folder; no index or other file is looked
// at.
bool HoldsTable(const fs::path& folder, const std::string& table) {
  return files::FileExists(folder / (table + ".dbf"));
}

}  // namespace

std::optional<AccountingArguments> ParseAccountingArguments(const std::vector<std::string>& args,
                                                            const std::string& option,
                                                            std::string& error) {
  // Works on a copy because TakeCommonOptions removes the options it recognises from the vector it
  // is given.
  std::vector<std::string> own = args;
  CommonOptions common;
  if (!TakeCommonOptions(own, common, error)) return std::nullopt;
  AccountingArguments parsed;
  for (size_t i = 0; i < own.size(); ++i) {
    // The option takes a value only when another word follows it. An option given as the last word
    // falls to the branches below: it starts with "--", so it is reported as an unexpected
    // argument.
    if (own[i] == option && i + 1 < own.size()) {
      // atoi gives 0 for text such as "x", which the range check rejects, while "3x" reads as 3.
      // Given twice, the later number replaces the earlier one.
      parsed.number = std::atoi(own[++i].c_str());
      if (parsed.number < 1 || parsed.number > 25) {
        error = UiText(option + " verlangt eine Zahl von 1 bis 25",
                       option + " richiede un numero da 1 a 25");
        return std::nullopt;
      }
    } else if (parsed.folder.empty() && !own[i].starts_with("--")) {
      parsed.folder = own[i];
    } else {
      error = UnexpectedArgument(own[i]);
      return std::nullopt;
    }
  }
  if (parsed.folder.empty()) {
    error = MissingProjectFolder();
    return std::nullopt;
  }
  return parsed;
}

std::string OpenFailure(dbase::Engine& engine) {
  // A damaged table the store refused is the more precise reason, so it is preferred over the
  // engine's general last error.
  std::string damage = engine.TakeDamage();
  return damage.empty() ? engine.LastError() : damage;
}

void ConfigureStoreEngine(dbase::Engine& engine) {
  engine.Options().autoOpen = false;
  engine.Options().messageForFailedOpen = false;
  engine.Options().messageForMissingField = false;
  engine.Options().readOnly = true;
}

std::optional<AccountingProject> FindAccountingProject(const fs::path& projectDir,
                                                       const std::string& table,
                                                       std::string& error) {
  if (!files::FolderExists(projectDir)) {
    error = UiText("Das Projektverzeichnis existiert nicht: ",
                   "La cartella del progetto non esiste: ") +
            projectDir.string();
    return std::nullopt;
  }
  const fs::path dir = files::ResolveExisting(projectDir);
  AccountingProject project;
  project.folder = dir;
  const auto ini = files::FindExisting(dir / "beschr.ini");
  // The default applies when there is no description or it has no "keyfmt" entry.
  std::string keyFormat(kDefaultKeyFormat);
  if (ini) {
    const ProfileFile description(*ini);
    // A missing "euro" entry counts as euro; any stored value other than "1" means lire.
    project.euro = description.ReadString("buch", "euro", "1") == "1";
    keyFormat = description.ReadString("buch", "keyfmt", kDefaultKeyFormat);
    // The stored accounting folder is consulted only when the given folder lacks the table;
    // otherwise "buchname" is ignored.
    if (!HoldsTable(dir, table)) {
      const std::string stored = description.ReadString("buch", "buchname");
      if (!stored.empty()) {
        const std::string local = files::LocalPath(stored, files::HomeFolder());
        // A name with a folder part is used as the local path. A bare name such as "buch1" is
        // taken as a sibling of the project, dir.parent_path()/buch1.
        fs::path named = files::HasFolderPart(stored) ? fs::path(local) : dir.parent_path() / local;
        // If that folder is not found, project.folder stays at the given folder, and the check
        // below reports the table as missing there.
        if (const auto found = files::FindExisting(named)) project.folder = *found;
      }
    }
  }
  // Checked again because the fallback may have found nothing, or a folder that does not hold the
  // table either.
  if (!HoldsTable(project.folder, table)) {
    error = UiText("Keine Tabelle \"" + table + "\" in ", "Nessuna tabella \"" + table + "\" in ") +
            project.folder.string();
    return std::nullopt;
  }
  // A blank "keyfmt" falls back to the default, while a malformed one makes the whole lookup fail.
  if (keyFormat.empty()) {
    SetKeyFormat(kDefaultKeyFormat);
  } else if (!SetKeyFormat(keyFormat)) {
    error = UiText(InvalidStructureMessage(keyFormat));
    return std::nullopt;
  }
  return project;
}

}  // namespace valmor::cli
