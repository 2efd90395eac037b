/*
 * Opens a project for commands that may change it. When --yes was not given, the constructor makes
 * the store set read-only before anything is opened. Open resolves the working folders and builds
 * a ProjectSession over the object's own state, record and stores. It then opens the normalised
 * folder. The destructor closes only a session that opened.
 */
#include "writable_project.h"

#include <filesystem>
#include <iostream>

#include "foundation/bilingual.h"
#include "platform/files/local_paths.h"
#include "platform/profile/user_settings.h"

namespace valmor::cli {

WritableProject::WritableProject(ToolAnswers& ui)
    : ui_(ui), storeSet_(ui), stores_(storeSet_) {
  if (!ui.AnswersYes()) storeSet_.ReadOnly();
}

WritableProject::~WritableProject() {
  // `session_` is null when Open failed or was never called, so there is nothing to close.
  if (session_) shell::CloseProject(*session_);
}

bool WritableProject::Open(const std::string& folder, const CommonOptions& options,
                           const char* command) {
  UserSettings user;
  TextPair error;
  const auto resolved = ResolveWorkingFolders(options, user, error);
  if (!resolved) {
    std::cerr << "valmor-cli " << command << ": " << UiText(error) << "\n";
    return false;
  }
  state_.folders = resolved->folders;
  // The last argument is the same !AnswersYes() condition that made the stores read-only.
  session_ = std::make_unique<shell::ProjectSession>(
      shell::ProjectSession{state_, record_, stores_, ui_, files::HomeFolder(), {}, !ui_.AnswersYes()});
  // Makes the path absolute and normal, so "proj/" and "./proj" run from the same folder name one
  // path.
  const std::string chosen = std::filesystem::absolute(files::WithoutTrailingSeparator(folder))
                                 .lexically_normal()
                                 .string();
  if (!shell::OpenProject(*session_, chosen)) {
    // Reset so that the destructor does not close a project that never opened.
    session_.reset();
    // When a question went unanswered, ToolAnswers has already written it with its hint, so no
    // second message follows.
    if (!ui_.Unanswered()) {
      std::cerr << TextsFolderHint(state_.folders, record_.stndtext) << "valmor-cli " << command
                << ": " << UiText(shell::OpeningFailedMessage()) << "\n";
    }
    return false;
  }
  return true;
}

}  // namespace valmor::cli
