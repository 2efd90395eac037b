#pragma once
// The position import of the estimate editor: the positions of a code range
// of another variant (of the open project, positions slot 0) or of a
// variant of the source project (slot 1) copied into a variant of the open
// project, each as a new position or appended to the position of the same
// code, with optional questions per position.
//
// The run is one unit: the positions and the project texts are backed up
// before the first write, and when the run is interrupted or a write fails
// every file of the target is put back byte for byte.
#include <string>
#include <string_view>

#include "estimate/import_questions.h"
#include "platform/interaction/interaction.h"

namespace valmor::store {
class TMassenDB;
class TTextDB;
}  // namespace valmor::store

namespace valmor::estimate {

struct PositionImport {
  int sourceSlot = 0;     // 0 another variant of the open project, 1 the source project
  int sourceVariant = 0;
  int targetVariant = 0;
  std::string fromCode;     // "Von Position", any entry form; empty: from the first
  std::string toCode;       // "Bis Position"; empty: to the last (suffix codes included)
  std::string sourceLabels; // "Kürzel Quelldaten"
  std::string targetLabel;  // "Kürzel Zieldaten", a label line beginning with "!"
  std::string title;        // "Titel vor Berechnungen"
  bool askCopy = false;     // ask before creating a new position
  bool askAdd = true;       // ask before appending to an existing one
  bool askNewProj = true;   // ask before copying a position with its project text
  bool withLabels = false;  // "Auch Kürzel übernehmen"
  bool noFormulas = false;  // "Berechnungen nicht kopieren"
};

enum class ImportOutcome {
  kCompleted,    // "Import beendet."
  kInvalid,      // refused before anything was written (message shown)
  kNothingFound, // no position in the range
  kInterrupted,  // called off; the target is as before
  kFailed,       // a write failed; the target is as before
};

struct PositionImportResult {
  ImportOutcome outcome = ImportOutcome::kInvalid;
  int copied = 0;    // new positions
  int appended = 0;  // positions extended
  int texts = 0;     // project texts and base texts taken over
  int skipped = 0;
};

struct PositionImportStores {
  store::TMassenDB& massen;
  store::TTextDB& texts;
  Interaction& ui;
};

PositionImportResult ImportPositions(PositionImportStores stores, const PositionImport& import,
                                     ImportQuestions& questions);

// Whether the storage code `code` lies at or below the upper bound `toKey`
// (a storage form): the bound's own suffix codes ("01.02.03.04" takes in
// "01.02.03.04A".."Z") belong to it.
bool WithinUpperBound(std::string_view code, std::string_view toKey);

// The text of a position for the progress panel, in the dialogue language:
// for a code with a suffix letter the base code's text, a line break, then
// its own. Looked up in the source project's texts first when `source`.
std::string ImportedPositionText(store::TTextDB& texts, std::string_view code, bool source);

}  // namespace valmor::estimate
