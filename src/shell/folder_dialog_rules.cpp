/*
 * Holds the working-folder dialog's rules without any UI. It derives the field texts, picks where
 * each folder picker opens, creates a texts folder's subfolders, and validates the four paths and
 * stores them in the path section. Existence checks go through FindExisting, so a folder is
 * matched case-insensitively and any existing spelling counts. ValidateAndSavePaths writes each
 * key as soon as its check passes.
 */
#include "shell/folder_dialog_rules.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "shell/settings.h"

namespace valmor::shell {

namespace {

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// An all-blank folder stays "" instead of passing through WithoutTrailingSeparator.
std::string FieldText(const std::string& folder) {
  const std::string trimmed = Trimmed(folder);
  return trimmed.empty() ? "" : files::WithoutTrailingSeparator(trimmed);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Falls back when the path names a file rather than a folder.
std::string ExistingOr(const std::string& folder, const std::string& fallback) {
  if (const auto found = files::FindExisting(folder); found && files::FolderExists(*found)) {
    return found->string();
  }
  return fallback;
}

// Beside a program folder ".../valmor/bin", the folder ".../valmor/<name>".
std::string BesideProgram(const std::string& programFolder, const char* name,
                          const std::string& homeFolder) {
  // Lowercasing and slash changes serve only the search; the prefix is cut from the original text.
  // "C:\Valmor\Bin" finds at 2 and gives "C:/valmor/proj" for "proj".
  std::string lower = Lower(programFolder);
  std::replace(lower.begin(), lower.end(), '\\', '/');
  const auto at = lower.find("/valmor/bin");
  if (at == std::string::npos) return homeFolder;
  return ExistingOr(programFolder.substr(0, at) + "/valmor/" + name, homeFolder);
}

bool FolderUsable(const std::string& folder) {
  const auto found = files::FindExisting(folder);
  // X_OK on a directory asks for search permission, so a folder that exists but cannot be entered
  // is not usable.
  return found && files::FolderExists(*found) && access(found->c_str(), X_OK) == 0;
}

}  // namespace

FolderDialogFields InitialFolderFields(const WorkingFolders& folders) {
  FolderDialogFields fields;
  fields.projects = FieldText(folders.projectsFolder);
  fields.texts = FieldText(folders.textsFolder);
  fields.models = FieldText(folders.modelsFolder);
  const std::string output = Trimmed(folders.outputDocument);
  const auto slash = output.find_last_of("\\/");
  // Output "C:\tmp\valmor.rtf" gives "C:\tmp"; a name with no separator gives an empty field.
  fields.work = slash == std::string::npos ? "" : FieldText(output.substr(0, slash + 1));
  return fields;
}

std::string PickerStartFolder(PickerKind kind, const std::string& field,
                              const WorkingFolders& folders, const std::string& homeFolder,
                              const std::string& tempFolder) {
  const std::string typed = files::LocalPath(Trimmed(field), homeFolder);
  switch (kind) {
    case PickerKind::Projects:
    case PickerKind::Texts: {
      const char* name = kind == PickerKind::Projects ? "proj" : "txt";
      const std::string start =
          typed.empty() ? BesideProgram(folders.programFolder, name, homeFolder) : typed;
      return ExistingOr(start, homeFolder);
    }
    case PickerKind::Work:
      return ExistingOr(typed.empty() ? tempFolder : typed, homeFolder);
    case PickerKind::Models:
      // Models fall back to the program-files folder rather than home.
      return ExistingOr(typed.empty() ? tempFolder : typed, folders.programFilesFolder);
  }
  // Reached only for a value outside the enum.
  return homeFolder;
}

std::optional<std::string> PrepareTextsFolder(const std::string& chosenFolder) {
  const std::string base = files::WithTrailingSeparator(chosenFolder);
  // The result of CreateFolder is ignored and FolderUsable decides. A failing "i" is returned
  // before "sp" is tried.
  for (const char* sub : {"i", "sp"}) {
    const std::string path = base + sub;
    if (!files::FolderExists(path)) files::CreateFolder(path);
    if (!FolderUsable(path)) return path;
  }
  return std::nullopt;
}

TextPair CreateFolderError(const std::string& path) {
  return {"Fehler beim Anlegen des Verzeichnisses " + path,
          "Errore nella creazione della cartella " + path};
}

SavePathsResult ValidateAndSavePaths(const FolderDialogFields& fields, ProfileFile& ini,
                                     const std::string& homeFolder) {
  const std::string projects = Trimmed(fields.projects);
  const std::string texts = Trimmed(fields.texts);
  const std::string models = Trimmed(fields.models);
  const std::string work = Trimmed(fields.work);
  // An empty field never exists; the text is converted to local form before the check, with `sub`
  // appended inside it.
  auto exists = [&](const std::string& f, const char* sub = nullptr) {
    if (f.empty()) return false;
    const std::string local = files::LocalPath(f, homeFolder);
    return files::FolderExists(sub ? files::WithTrailingSeparator(local) + sub : local);
  };
  auto warn = [](const char* german, const char* italian) {
    return SavePathsResult{false, TextPair{german, italian}};
  };

  if (projects.empty() || texts.empty()) {
    return warn("Alle Verzeichnissen einstellen!", "Impostare tutte le cartelle!");
  }
  if (!exists(projects)) {
    return warn("Projekt Verzeichnis existiert nicht. Nochmals einstellen!",
                "Cartella dei progetti non esiste. Impostare di nuovo!");
  }
  ini.WriteString(kPathSection, "projekt32", projects);
  if (!exists(texts) || !exists(texts, "d") || !exists(texts, "sp")) {
    return warn("Text Verzeichnis existiert nicht. Nochmals einstellen!",
                "Cartella dei prezzari non esiste. Impostare di nuovo!");
  }
  ini.WriteString(kPathSection, "text32", texts);
  // An empty models field fails here, since step 1 checks only projects and texts.
  if (!exists(models)) {
    return warn("Verzeichnis der Vorlagen existiert nicht. Nochmals einstellen!",
                "Cartella con i modelli non esiste. Impostare di nuovo!");
  }
  ini.WriteString(kPathSection, "model32", models);
  if (!exists(work)) {
    return warn("Arbeitsverzeichnis existiert nicht. Nochmals einstellen!",
                "Cartella di lavoro non esiste. Impostare di nuovo!");
  }
  ini.WriteString(kPathSection, "temp32", work);
  return {true, {}};
}

TextPair FoldersNotSetError() {
  return {"Arbeitsverzeichnisse sind nicht korrekt eingestellt",
          "Le cartelle di lavoro non sono impostate correttamente"};
}

TextPair ProgramEndsWarning() {
  return {"Das Programm wird beendet!", "Il programma viene chiuso!"};
}

}  // namespace valmor::shell
