#pragma once
// Opening and closing a project with all its stores, and the read-only
// source project of imports. The sequence reads the description, asks the
// questions of a moved folder and of a project open elsewhere, opens the
// archives, project texts, positions, measurement books and lists in this
// order. The open marker is checked and set in one locked step before any
// store opens (open_marker.h), and cleared again when the opening fails.
#include <functional>
#include <string>

#include "platform/interaction/interaction.h"
#include "shell/app_state.h"
#include "shell/description.h"
#include "shell/project_stores.h"

namespace valmor::shell {

struct ProjectSession {
  AppState& state;
  Description& record;
  ProjectStores& stores;
  Interaction& ui;
  std::string homeFolder;
  // Shows the description dialog on the record of `accountingFolder`; true
  // when it was saved. Used when the description names no standard texts
  // or an archive does not open. Without it those cases fail.
  std::function<bool()> editDescription;
  // For tools that only look at a project (the command-line listing): the
  // open marker is neither asked about nor set nor cleared.
  bool leaveMarker = false;
  // The folder whose open marker this session set; empty when none.
  std::string markerFolder = {};
};

// How many times a failed archive opening may send the user to the
// description dialog before the opening gives up.
inline constexpr int kMaxOpeningAttempts = 3;

// Opens the folder the user chose (with or without trailing separator).
// On failure every store opened is closed again, no open marker is set and
// the state stays "no project"; the caller reports "Fehler beim Öffnen des
// Projekts". A folder without "beschr.ini" fails without creating one.
bool OpenProject(ProjectSession& session, const std::string& chosenFolder);

// Clears the open marker (when `writeClosedState`), closes every store of
// the open project and returns to the no-project state. Harmless when no
// project is open.
void CloseProject(ProjectSession& session, bool writeClosedState = true);

// The source project of an import, opened read-only in the second slots;
// its open marker is neither asked about twice nor set.
struct SourceProject {
  std::string folder;
  std::string standardTexts, specialPositions, projectCode;
  bool euro = false, newLayout = false;
  std::string keyFormat;
  bool specialOpened = false;
};
bool OpenSourceProject(ProjectSession& session, const std::string& folder, SourceProject& source);
void CloseSourceProject(ProjectSession& session);
// Makes the source project's special positions the open project's: writes
// their name as "sp" of the description and opens them. False when either
// fails (the description is then as before).
bool AdoptSourceSpecialPositions(ProjectSession& session, const SourceProject& source);

// Messages of the opening, shared with the windows that report them.
TextPair OpeningFailedMessage();  // "Fehler beim Öffnen des Projekts"
TextPair NoDescriptionMessage();  // the folder holds no "beschr.ini"

}  // namespace valmor::shell
