#pragma once
// What the description dialog does to its copy of the description record:
// the supplementary-contract tabs, the archive choosers and their structure
// check, the titles the accounting page starts from, the check before
// saving, and reopening the archives the dialog changed.
#include <optional>
#include <string>
#include <vector>

#include "foundation/bilingual.h"
#include "shell/description.h"
#include "shell/project_opening.h"
#include "shell/project_stores.h"

namespace valmor::shell {

// --- supplementary contracts
// "1" ... znum, then "Neuer Zusatzvertrag" while fewer than five exist.
std::vector<std::string> ContractTabCaptions(int znum, Language language);
// Choosing tab `tab` (0-based): the new-contract tab raises znum by one.
// Returns the contract slot (0-based) to show.
int ChooseContractTab(Description& copy, int tab);

// --- archive choosers
enum class ArchiveChooser { StandardTexts, SpecialPositions };
// The archive names the chooser offers: the "*.cgp" files of the texts
// folder's "d" or "sp" folder, each up to its first ".", without the
// archive the copy names for that role (compared ignoring case) and without
// backup copies ("<name>_bck").
std::vector<std::string> ArchiveCandidates(const std::string& textsFolder, ArchiveChooser chooser,
                                           const Description& copy);
// Opens the archive as a probe to learn its code structure, and closes it
// again; "" when it does not open.
std::string ProbeArchiveStructure(ProjectStores& stores, const std::string& textsFolder,
                                  ArchiveChooser chooser, const std::string& name);
// Takes the chosen archive into the copy when its structure fits: standard
// texts set the structure of a copy that has none, and must match it
// otherwise; special positions must always match. On a change of name the
// role's archive-changed flag is set. An archive that did not open (empty
// structure) is refused with TextsOpeningFailedMessage.
struct ArchiveChoiceResult {
  bool accepted = false;
  bool changed = false;  // the copy now names another archive
  std::optional<TextPair> refusal;
};
ArchiveChoiceResult ApplyArchiveChoice(Description& copy, ArchiveChooser chooser,
                                       const std::string& name, const std::string& structure);

// --- pages
// When the four accounting titles are all empty, they take the project
// page's titles (German from "tit1ge"/"tit2ge", Italian from
// "tit1it"/"tit2it"). True when they were filled.
bool FillAccountingTitles(Description& copy);

// --- saving and leaving
// The refusal of "Speichern" when no standard-text archive is named.
std::optional<TextPair> SaveRefusal(const Description& copy);
// Writes the description and the accounting data into the folder's file.
bool SaveDescriptionRecord(const std::string& folder, const Description& record);
// The question of "Beenden" when the copy names no standard-text archive.
TextPair LeaveWithoutStandardTextsQuestion();
TextPair DiscardChangesQuestion();

// --- after the dialog
// Closes and reopens the archives whose changed flag the record carries:
// both standard-text slots (the Italian one for the old layout), and the
// special positions. False when one did not open again; the caller reports
// TextsOpeningFailedMessage.
bool ReopenChangedArchives(ProjectSession& session);
TextPair TextsOpeningFailedMessage();

}  // namespace valmor::shell
