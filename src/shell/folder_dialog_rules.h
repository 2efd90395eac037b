#pragma once
// The rules of the folder dialog ("Arbeitsverzeichnisse einstellen"): what
// its fields show, where each folder picker starts, what choosing a texts
// folder prepares, and the five validation steps of saving.
#include <optional>
#include <string>

#include "foundation/bilingual.h"
#include "platform/profile/profile_file.h"
#include "shell/app_state.h"

namespace valmor::shell {

// The four editable fields (the program folder is shown read-only).
struct FolderDialogFields {
  std::string projects;
  std::string texts;
  std::string work;  // folder of the output document
  std::string models;
  bool operator==(const FolderDialogFields&) const = default;
};

// Fields as the dialog opens: each folder without its trailing separator, the
// work folder as the output document's path without "/valmor.rtf"; a blank
// folder (first run) shows as an empty field.
FolderDialogFields InitialFolderFields(const WorkingFolders& folders);

enum class PickerKind { Projects, Texts, Work, Models };

// The folder a picker opens on (a local path). Projects/texts: the field, or
// when empty the "valmor/proj" ("valmor/txt") beside a program folder that
// ends in "valmor/bin" when it exists, else the home folder; a start folder
// that does not exist becomes the home folder. Work: the field, else the
// temporary folder; home when missing. Models: the field, else the temporary
// folder; the program-files folder when missing.
std::string PickerStartFolder(PickerKind kind, const std::string& field,
                              const WorkingFolders& folders, const std::string& homeFolder,
                              const std::string& tempFolder);

// After a texts folder is chosen: creates its subfolders "i" and "sp" when
// missing (one level each, "d" is not created). Returns the path of the
// subfolder that could not be created, or nullopt when both are there; the
// field keeps its old text on failure.
std::optional<std::string> PrepareTextsFolder(const std::string& chosenFolder);
// "Fehler beim Anlegen des Verzeichnisses " / "Errore nella creazione della
// cartella " followed by the path.
TextPair CreateFolderError(const std::string& path);

struct SavePathsResult {
  bool saved = false;
  TextPair warning;  // empty when saved
};

// Saving: five steps in order, each writing its key to section "path" before
// the next runs, so a failed step leaves the earlier keys written:
// 1 projects and texts fields filled; 2 projects folder exists -> "projekt32";
// 3 texts folder exists with "d" and "sp" -> "text32"; 4 models folder exists
// -> "model32"; 5 work folder exists -> "temp32". Stops at the first failing
// step with its warning. Field texts are trimmed and stored as typed; stored
// and local forms ("c:\...") are both accepted.
SavePathsResult ValidateAndSavePaths(const FolderDialogFields& fields, ProfileFile& valmorIni,
                                     const std::string& homeFolder);

// "Arbeitsverzeichnisse sind nicht korrekt eingestellt" / ...: the start-up
// error before the folder dialog opens.
TextPair FoldersNotSetError();
// "Das Programm wird beendet!" / "Il programma viene chiuso!": the first-run
// dialog was abandoned.
TextPair ProgramEndsWarning();

}  // namespace valmor::shell
