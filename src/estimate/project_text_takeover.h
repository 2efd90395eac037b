#pragma once
// "Verwendete Standardtexte als Projekttexte übernehmen": the catalogue
// texts the positions of a variant use, copied from the standard texts or
// the special positions into the project texts, with the base texts of
// suffix codes and the headings above them when asked for. A code the
// project texts hold already is left alone, so every text is written once.
//
// The run is one unit: the project texts are backed up before the first
// write and put back byte for byte when it is interrupted or a write fails.
#include <string>
#include <vector>

#include "estimate/import_questions.h"
#include "estimate/position_import.h"

namespace valmor::estimate {

struct ProjectTextTakeover {
  int variant = 0;
  bool fromSpecial = true;      // "Texte aus Sonderpositionen übernehmen"
  bool fromStandard = true;     // "Texte aus Standardarchiv übernehmen"
  bool baseTexts = true;        // "Auch Muttertexte übernehmen"
  bool mainPositions = false;   // "Auch Hauptpositionen übernehmen (xx.xx.xx.00)": depth 3
  bool subcategories = false;   // "Auch Unterkategorien übernehmen (xx.xx.00.00)": depth 2
  bool categories = false;      // "Auch Kategorien übernehmen (xx.00.00.00)": depth 1
};

struct ProjectTextTakeoverResult {
  ImportOutcome outcome = ImportOutcome::kInvalid;
  std::vector<std::string> written;  // codes in the order they were written
};

ProjectTextTakeoverResult TakeOverProjectTexts(PositionImportStores stores,
                                               const ProjectTextTakeover& takeover,
                                               ImportQuestions& questions);

}  // namespace valmor::estimate
