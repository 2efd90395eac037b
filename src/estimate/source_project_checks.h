#pragma once
// What an import from another project checks once the source project is
// open: its code structure must be the open project's, and differing
// catalogues are pointed out before any position is copied.
#include <string>

#include "platform/interaction/interaction.h"

namespace valmor::estimate {

struct ProjectArchives {
  std::string code;              // "projkode"
  std::string keyFormat;         // the code structure
  std::string standardTexts;     // "stndtext"
  std::string specialPositions;  // "sp", empty when none
};

// False, after the warning "Das Projekt verwendet eine andere
// Kode-Struktur", when the structures differ.
bool SameCodeStructure(Interaction& ui, const ProjectArchives& source,
                       const ProjectArchives& open);

// Warns when the two projects use different standard texts, or both use
// special positions and different ones. True when the source uses special
// positions and the open project none: the caller may offer to adopt them
// (AdoptSpecialQuestion).
bool WarnAboutArchives(Interaction& ui, const ProjectArchives& source,
                       const ProjectArchives& open);
std::string AdoptSpecialQuestion(const ProjectArchives& source);

// "Importieren aus Projekt %s" / "Importare da progetto %s".
std::string ImportFromProjectCaption(const ProjectArchives& source);

}  // namespace valmor::estimate
