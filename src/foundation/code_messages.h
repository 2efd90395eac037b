#pragma once
// Messages about codes and code structures that editors, imports and the
// project description show.
#include <string_view>

#include "foundation/bilingual.h"

namespace valmor {

// A code typed in an editor is not valid under the active structure.
TextPair CodeNotCorrectMessage();
// A code read during an import is not valid; names the code.
TextPair ImportedCodeInvalidMessage(std::string_view code);
// Importing from a project whose code structure differs.
TextPair ProjectStructureDiffersMessage();
// Opening standard texts / special positions of another code structure.
TextPair TextsStructureDiffersMessage();
TextPair SpecialTextsStructureDiffersMessage();
// Choosing an archive of another structure in the project description.
TextPair ArchiveStructureDiffersMessage();
// A project or file names a code structure that is not one (a damaged or
// hand-edited descriptor); names it, with every byte that is not printable
// ASCII shown as "?".
TextPair InvalidStructureMessage(std::string_view descriptor);

}  // namespace valmor
