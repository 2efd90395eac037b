#pragma once
// The application state: one instance, owned by the main window for the whole
// run. The main window and project opening set it; everybody else reads it.
// Folders are local paths; folders end in "/" except the project and
// accounting folders, which carry no trailing separator.
#include <string>

namespace valmor::shell {

struct WorkingFolders {
  std::string programFolder;        // folder of the program file
  std::string settingsFile;         // the "valmor.ini" in use
  std::string programFilesFolder;   // program data files ("neupreis.rtf", "*.rtf")
  std::string projectsFolder;       // one folder per project
  std::string textsFolder;          // catalogues in "d", "i", "sp"
  std::string modelsFolder;         // document templates
  std::string outputDocument;       // work folder + "valmor.rtf"
  std::string userDocumentsFolder;  // fixed-folders mode only
  bool operator==(const WorkingFolders&) const = default;
};

struct AppState {
  WorkingFolders folders;
  bool fixedFolders = false;
  // The decimal separator the system used at start-up (spreadsheet exports).
  std::string systemDecimalSeparator = ".";

  std::string projectFolder;     // open project, no trailing separator
  std::string accountingFolder;  // equal to projectFolder for own accounting
  bool projectOpen = false;
  int nextVariant = 0;        // variants 0 .. nextVariant-1 exist
  int sourceNextVariant = 0;  // the same for a source project opened read-only

  bool mayClose = false;
  bool wordUnavailable = false;
  bool officeUnavailable = false;
};

}  // namespace valmor::shell
