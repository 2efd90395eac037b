// The main window's source project of imports: the project picker, the
// opening beside the open project, the check of its code structure and of
// its catalogues.
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "shell/project_opening.h"
#include "shell/ui/sel_proj_mask.h"
#include "shell/ui/valmor_mask.h"

namespace valmor {

// Returns the source project's archives, or nullopt when no session or project is open or the
// picker is cancelled (an empty folder). After a failed opening, or a code structure that differs
// from the open project's, the picker is shown again. On a mismatch the source is closed before
// the retry.
std::optional<estimate::ProjectArchives> TValmorMask::OpenImportSource(QWidget* parent) {
  if (!session_ || !state_.projectOpen) return std::nullopt;
  const estimate::ProjectArchives open{record_.projkode, GetKeyFormat(), record_.stndtext,
                                       record_.sp};
  for (;;) {
    const std::string folder =
        TSelProjMask::Choose(parent, BrowserPlaces(), state_.folders.projectsFolder);
    if (folder.empty()) return std::nullopt;
    shell::SourceProject source;
    if (!shell::OpenSourceProject(*session_, folder, source)) {
      projectUi_.ShowError(UiText(shell::OpeningFailedMessage()));
      continue;
    }
    const estimate::ProjectArchives other{source.projectCode, source.keyFormat,
                                          source.standardTexts, source.specialPositions};
    if (!estimate::SameCodeStructure(projectUi_, other, open)) {
      shell::CloseSourceProject(*session_);
      continue;
    }
    // Adoption is only asked about when WarnAboutArchives returns true. If the adoption fails, an
    // error is shown, but the source stays open and is still returned.
    if (estimate::WarnAboutArchives(projectUi_, other, open) &&
        projectUi_.Confirm(estimate::AdoptSpecialQuestion(other), true) &&
        !shell::AdoptSourceSpecialPositions(*session_, source)) {
      projectUi_.ShowError(UiText(shell::OpeningFailedMessage()));
    }
    return other;
  }
}

void TValmorMask::CloseImportSource() {
  // Without a session this does nothing.
  if (session_) shell::CloseSourceProject(*session_);
}

}  // namespace valmor
