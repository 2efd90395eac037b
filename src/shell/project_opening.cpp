/*
 * Opens and closes a project in a fixed sequence over the shared ProjectSession. OpenProject
 * checks for a description and resolves the accounting and project folders, relinking them when
 * the folder was moved. It then reads the description, claims the open marker and opens the text
 * archives, retrying through the description dialog a bounded number of times. After that it opens
 * the project texts, positions, books and lists, and only then sets the project-open state. Every
 * failure goes through Fail, which releases the marker and closes the stores. The source project
 * of an import uses slot 1, the source list slots and the source archive roles, so it can stay
 * open beside the project.
 */
#include "shell/project_opening.h"

#include <filesystem>

#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/code_messages.h"
#include "foundation/formatting.h"
#include "platform/files/local_paths.h"
#include "platform/profile/profile_file.h"
#include "shell/description_file.h"
#include "shell/description_values.h"
#include "shell/open_marker.h"
#include "shell/project_folders.h"

namespace valmor::shell {
namespace {

namespace fs = std::filesystem;

const TextPair kMovedQuestion{
    "Das Verzeichnis des Projekts ist geändert worden. Wollen Sie den neuen Namen verwenden?",
    "Il nome della directory del progetto è stato cambiato. Vuole usare questo nuovo nome?"};
const TextPair kOpenElsewhereQuestion{
    "Das Projekt ist schon von einem anderen Benutzer geöffnet. Wollen Sie das Projekt trotzdem "
    "öffnen? Dies sollte nur bei einem durch Fehler blockierten Projekt gemacht werden!",
    "Il progetto è già aperto per un altro utente. Vuole aprire il progetto lo stesso? Ciò "
    "dovrebbe essere fatto solo per progetto bloccato dopo un error!"};
const TextPair kSourceOpenElsewhereQuestion{
    "Das Projekt ist schon von einem anderen Benutzer geöffnet. Wollen Sie das Projekt trotzdem "
    "öffnen? Dies sollte vermieden werden!",
    "Il progetto è già aperto per un altro utente. Vuole aprire il progetto lo stesso? Ciò è "
    "sconsigliato!"};
// Host and process id of the marker's owner are built into the question, the host in quotes.
std::string OwnerGoneQuestion(const MarkerOwner& owner) {
  const std::string host = "\"" + owner.host + "\"", pid = std::to_string(owner.pid);
  return UiText(
      "Das Projekt ist als geöffnet markiert, aber das Programm, das es geöffnet hat (Rechner " +
          host + ", Prozess " + pid +
          "), läuft nicht mehr. Wollen Sie die Markierung löschen und das Projekt öffnen?",
      "Il progetto risulta aperto, ma il programma che lo ha aperto (computer " + host +
          ", processo " + pid +
          ") non è più in esecuzione. Vuole cancellare il contrassegno e aprire il progetto?");
}
const TextPair kNoStandardTexts{"Es wurden keine Standardtexte angegeben!",
                                "Non sono stati specificati testi standard"};
const TextPair kChangeSettingsQuestion{"Wollen Sie die Einstellungen ändern?",
                                       "Vuole modificare le impostazioni?"};

std::string StandardTextsFailed(const std::string& name) {
  return UiText("Die Standardtexte \"" + name + "\" konnten nicht geöffnet werden.",
                "Errore nell'apertura dei testi standard \"" + name + "\".");
}
std::string SpecialPositionsFailed(const std::string& name) {
  return UiText("Die Sonderpositionen \"" + name + "\" konnten nicht geöffnet werden.",
                "Errore nell'apertura dei testi speciali \"" + name + "\".");
}

// Builds the table path without extension: a texts folder "/t", subfolder "d" and name "std" give
// "/t/d/std".
fs::path ArchiveTable(const AppState& state, const char* subfolder, const std::string& name) {
  return fs::path(state.folders.textsFolder) / subfolder / name;
}

// Only the archives of step 6, so that a retry reopens them from scratch while the project-texts
// archive is left alone.
void CloseArchives(ProjectStores& stores) {
  stores.CloseArchive(ArchiveRole::Standard);
  stores.CloseArchive(ArchiveRole::StandardItalian);
  stores.CloseArchive(ArchiveRole::Special);
}

// Closes slot 0 and the two project list slots; the source project's slots stay as they are.
void CloseStores(ProjectStores& stores) {
  CloseArchives(stores);
  stores.CloseArchive(ArchiveRole::ProjectTexts);
  stores.ClosePositions(0);
  stores.CloseBooks(0);
  stores.CloseLists(kDayworkSlot);
  stores.CloseLists(kRentalSlot);
}

// Retry means the user saved the description dialog and the archives should be opened again.
enum class ArchiveOutcome { Opened, Retry, Failed };

// Step 6: the standard texts (and their Italian table in the old layout)
// and the special positions. A failure that the user may mend in the
// description dialog asks whether to; archives opened here are closed again
// before any retry.
// A store that refused a damaged table left its words with the engine: they
// go with the failure, so the user learns which table to repair.
std::string WithDamage(ProjectSession& s, const std::string& error) {
  const std::string damage = s.stores.TakeDamage();
  // Damage words follow the error on a line of their own.
  return damage.empty() ? error : error + "\n" + damage;
}

// Order: the key format, the standard texts, their Italian table when the layout needs it, then
// the special positions.
ArchiveOutcome OpenArchives(ProjectSession& s) {
  // Shows the error, closes the archives of this step, then asks; only a saved description dialog
  // leads to Retry, and a missing dialog callback fails.
  auto offerSettings = [&](const std::string& error) {
    s.ui.ShowError(WithDamage(s, error));
    CloseArchives(s.stores);
    if (!s.ui.Confirm(UiText(kChangeSettingsQuestion), true)) return ArchiveOutcome::Failed;
    if (!s.editDescription || !s.editDescription()) return ArchiveOutcome::Failed;
    return ArchiveOutcome::Retry;
  };
  // An empty key format clears any format left by an earlier project.
  if (s.record.keyfmt.empty()) {
    ClearKeyFormat();
  } else if (!SetKeyFormat(s.record.keyfmt)) {
    return offerSettings(UiText(InvalidStructureMessage(s.record.keyfmt)));
  }
  const std::string layout =
      s.stores.OpenArchive(ArchiveRole::Standard, ArchiveTable(s.state, "d", s.record.stndtext));
  if (layout.empty()) return offerSettings(StandardTextsFailed(s.record.stndtext));
  // A layout starting with 'O' also needs the Italian table from "i"; if that fails, the opening
  // fails without offering the dialog.
  if (layout.front() == 'O' &&
      s.stores
          .OpenArchive(ArchiveRole::StandardItalian, ArchiveTable(s.state, "i", s.record.stndtext))
          .empty()) {
    CloseArchives(s.stores);
    return ArchiveOutcome::Failed;
  }
  // Special positions are optional: an empty "sp" opens nothing.
  if (!s.record.sp.empty() &&
      s.stores.OpenArchive(ArchiveRole::Special, ArchiveTable(s.state, "sp", s.record.sp))
          .empty()) {
    return offerSettings(SpecialPositionsFailed(s.record.sp));
  }
  return ArchiveOutcome::Opened;
}

// Step 3: the open marker, checked and set in one step before any store
// opens. A marker of another program is taken over only when the user says
// so; the default answer leaves it and does not open the project.
bool TakeOpenMarker(ProjectSession& s, const std::string& folder) {
  const MarkerClaim claim = ClaimOpenMarker(folder);
  switch (claim.outcome) {
    case MarkerClaim::Outcome::Claimed:
      s.markerFolder = folder;
      return true;
    case MarkerClaim::Outcome::Failed:
      return true;  // a folder the marker cannot be written to opens as before
    case MarkerClaim::Outcome::OwnerGone:
      if (!s.ui.Confirm(OwnerGoneQuestion(claim.owner), true)) return false;
      break;
    case MarkerClaim::Outcome::OpenElsewhere:
      if (!s.ui.Confirm(UiText(kOpenElsewhereQuestion), true)) return false;
      break;
  }
  // When the takeover fails the project still opens, but markerFolder stays empty, so closing
  // releases nothing.
  if (TakeOverOpenMarker(folder)) s.markerFolder = folder;
  return true;
}

void ReleaseMarker(ProjectSession& s) {
  // Only a marker this session set is released; clearing the folder afterwards makes a second call
  // do nothing.
  if (!s.markerFolder.empty()) ReleaseOpenMarker(s.markerFolder);
  s.markerFolder.clear();
}

// Reports damage not yet shown, releases the marker, closes every project store and resets the
// folders and open flag. It always returns false, so callers can write "return Fail(s)".
bool Fail(ProjectSession& s) {
  if (const std::string damage = s.stores.TakeDamage(); !damage.empty()) s.ui.ShowError(damage);
  ReleaseMarker(s);
  CloseStores(s.stores);
  s.state.projectOpen = false;
  s.state.projectFolder.clear();
  s.state.accountingFolder.clear();
  return false;
}

}  // namespace

TextPair OpeningFailedMessage() {
  return {"Fehler beim Öffnen des Projekts", "Errore durante l'apertura del progetto"};
}

TextPair NoDescriptionMessage() {
  return {"Im Verzeichnis gibt es keine Projektbeschreibung (beschr.ini): ",
          "Nella cartella non c'è la descrizione del progetto (beschr.ini): "};
}

bool OpenProject(ProjectSession& s, const std::string& chosenFolder) {
  const std::string chosen = files::WithoutTrailingSeparator(chosenFolder);
  // Discards damage words left by earlier work.
  s.stores.TakeDamage();  // only what this opening meets is reported
  // A folder that is no project stays as it is: nothing is written there.
  if (!HasDescription(chosen)) {
    s.ui.ShowError(UiText(NoDescriptionMessage()) + chosen);
    return Fail(s);
  }

  // Step 1-2: the folders, and a folder moved or renamed outside the program.
  Description record = s.record;
  ReadAccountingData(chosen, record);
  ProjectFolders folders = FoldersFromRecord(record, chosen, s.homeFolder);
  // The comparison ignores case. Example: a "buchname" that resolves to "/p/acc" while the user
  // chose "/p/x" counts as a moved folder and triggers the question.
  if (!files::EqualsIgnoreCase(folders.accounting, chosen)) {
    if (!s.ui.Confirm(UiText(kMovedQuestion), true)) return Fail(s);
    // The project counts as its own accounting folder when "projname" and "buchname" name the same
    // folder, in any case.
    const bool ownAccounting = files::EqualsIgnoreCase(record.projname, record.buchname);
    const std::string& projects = s.state.folders.projectsFolder;
    SetAccountingLink(chosen, projects);
    folders.accounting = chosen;
    // The project folder follows the chosen folder only when it is the accounting folder itself or
    // no separate project exists; otherwise it stays as stored.
    if (ownAccounting || !record.haproj) {
      if (record.haproj) SetProjectLink(chosen, projects);
      folders.project = chosen;
    }
    // Read again so that the record reflects the links just set.
    ReadAccountingData(chosen, record);
  }
  if (!HasDescription(folders.project)) {
    s.ui.ShowError(UiText(NoDescriptionMessage()) + folders.project);
    return Fail(s);
  }
  // The state takes the folders only after the project folder proved to hold a description.
  s.state.projectFolder = folders.project;
  s.state.accountingFolder = folders.accounting;

  // Step 3: the description, and a project another workstation has open.
  ReadDescription(folders.project, record);
  s.record = record;
  // With leaveMarker set the marker is neither checked nor set, and markerFolder stays empty.
  if (!s.leaveMarker && !TakeOpenMarker(s, folders.project)) return Fail(s);

  // Steps 5-6, with a bounded number of rounds through the description dialog.
  bool archivesOpen = false;
  // At most kMaxOpeningAttempts rounds. If each of the three rounds ends in Retry or an edited
  // description, archivesOpen stays false and the opening fails below.
  for (int attempt = 1; attempt <= kMaxOpeningAttempts && !archivesOpen; ++attempt) {
    // A description without standard texts uses up a round on the dialog instead of opening
    // anything.
    if (s.record.stndtext.empty()) {
      s.ui.ShowError(UiText(kNoStandardTexts));
      if (!s.ui.Confirm(UiText(kChangeSettingsQuestion), true)) return Fail(s);
      if (!s.editDescription || !s.editDescription()) return Fail(s);
      continue;
    }
    switch (OpenArchives(s)) {
      case ArchiveOutcome::Opened:
        archivesOpen = true;
        break;
      case ArchiveOutcome::Retry:
        break;
      case ArchiveOutcome::Failed:
        return Fail(s);
    }
  }
  if (!archivesOpen) return Fail(s);

  // Step 7: project texts, positions, measurement books, lists.
  const fs::path project(folders.project), accounting(folders.accounting);
  const bool euro = s.record.euro;
  // Project texts and positions come from the project folder, books and lists from the accounting
  // folder; the first store that fails stops the chain, and Fail closes whatever did open.
  if (s.stores.OpenArchive(ArchiveRole::ProjectTexts, project / "text").empty() ||
      !s.stores.OpenPositions(project, 0, euro) || !s.stores.OpenBooks(accounting, 0, euro) ||
      !s.stores.OpenLists(accounting, kDayworkSlot, euro) ||
      !s.stores.OpenLists(accounting, kRentalSlot, euro)) {
    return Fail(s);
  }
  // Codes an archive holds twice hide all but one of their texts from
  // every list: they are reported, and their repair offered.
  for (const ArchiveRole role :
       {ArchiveRole::Standard, ArchiveRole::Special, ArchiveRole::ProjectTexts}) {
    // Returns false only when an archive is left closed after a failed repair.
    if (!s.stores.CheckArchive(role)) return Fail(s);
  }

  // Step 9: the project-open state (the marker was set at step 3).
  s.state.projectOpen = true;
  // The next variant number is one past the highest in slot 0: a highest of 4 gives 5.
  s.state.nextVariant = s.stores.HighestVariant(0) + 1;
  Display().showEuro = true;
  const std::string& structure = s.record.keyfmt;
  // Only these exact structures set the text language; any other structure leaves it as it was.
  if (structure == "5  SA1sN2sN2sN4sN3" || structure == "4  SN3SN2SN2SN2") {
    Languages().textLanguage = Language::Italian;
  } else if (structure == "3M0SN2sN2sN2") {
    Languages().textLanguage = Language::German;
  }
  return true;
}

// With `writeClosedState` false the marker stays on disk, and the session only forgets its folder.
void CloseProject(ProjectSession& s, bool writeClosedState) {
  if (writeClosedState) {
    ReleaseMarker(s);
  } else {
    s.markerFolder.clear();
  }
  CloseStores(s.stores);
  s.state.projectOpen = false;
  s.state.projectFolder.clear();
  s.state.accountingFolder.clear();
}

// Opens an import's source project read-only beside the open project. The marker is only asked
// about, never set. The description's "fix" and "buch" values fill `source`, with defaults for
// missing "buch" keys.
bool OpenSourceProject(ProjectSession& s, const std::string& folder, SourceProject& source) {
  // Resets `source` first, so values from an earlier source never survive a failure.
  source = {};
  source.folder = files::WithoutTrailingSeparator(folder);
  if (!HasDescription(source.folder)) {
    s.ui.ShowError(UiText(NoDescriptionMessage()) + source.folder);
    return false;
  }
  if (IsOpen(source.folder) && !s.ui.Confirm(UiText(kSourceOpenElsewhereQuestion), true)) {
    return false;
  }
  const ProfileFile file(DescriptionPath(source.folder));
  source.standardTexts = file.ReadString("fix", "stndtext");
  source.specialPositions = file.ReadString("fix", "sp");
  source.projectCode = file.ReadString("fix", "projkode");
  source.euro = FlagFromStored(file.ReadString("buch", "euro", "0"));
  source.newLayout = FlagFromStored(file.ReadString("buch", "newfmt", "0"));
  source.keyFormat = file.ReadString("buch", "keyfmt", kDefaultKeyFormat);
  if (source.standardTexts.empty()) {
    s.ui.ShowError(UiText(kNoStandardTexts));
    return false;
  }
  // Special positions are opened separately only when they differ, in any case, from the open
  // project's. Their failure does not stop the opening: it only leaves specialOpened false.
  if (!source.specialPositions.empty() &&
      !files::EqualsIgnoreCase(source.specialPositions, s.record.sp)) {
    source.specialOpened = !s.stores
                                .OpenArchive(ArchiveRole::SourceSpecial,
                                             ArchiveTable(s.state, "sp", source.specialPositions))
                                .empty();
  }
  const fs::path p(source.folder);
  // The same chain as step 7, but in slot 1 and the source list slots, with everything from the
  // source folder.
  if (s.stores.OpenArchive(ArchiveRole::SourceProjectTexts, p / "text").empty() ||
      !s.stores.OpenPositions(p, 1, source.euro) || !s.stores.OpenBooks(p, 1, source.euro) ||
      !s.stores.OpenLists(p, kSourceDayworkSlot, source.euro) ||
      !s.stores.OpenLists(p, kSourceRentalSlot, source.euro)) {
    if (const std::string damage = s.stores.TakeDamage(); !damage.empty()) s.ui.ShowError(damage);
    // Closes every source slot, including the ones that did open.
    CloseSourceProject(s);
    return false;
  }
  // Counted in slot 1 and kept apart from the open project's nextVariant.
  s.state.sourceNextVariant = s.stores.HighestVariant(1) + 1;
  return true;
}

// Touches only source roles and slots, so the open project stays open.
void CloseSourceProject(ProjectSession& s) {
  s.stores.CloseArchive(ArchiveRole::SourceSpecial);
  s.stores.CloseArchive(ArchiveRole::SourceProjectTexts);
  s.stores.ClosePositions(1);
  s.stores.CloseBooks(1);
  s.stores.CloseLists(kSourceDayworkSlot);
  s.stores.CloseLists(kSourceRentalSlot);
}

// Opens the archive before writing the description; when the write fails the archive is closed
// again, and s.record.sp changes only on success.
bool AdoptSourceSpecialPositions(ProjectSession& s, const SourceProject& source) {
  if (source.specialPositions.empty()) return false;
  if (s.stores.OpenArchive(ArchiveRole::Special, ArchiveTable(s.state, "sp", source.specialPositions))
          .empty()) {
    return false;
  }
  ProfileFile file(DescriptionPath(s.state.projectFolder));
  if (!file.WriteString("fix", "sp", source.specialPositions)) {
    s.stores.CloseArchive(ArchiveRole::Special);
    return false;
  }
  s.record.sp = source.specialPositions;
  return true;
}

}  // namespace valmor::shell
