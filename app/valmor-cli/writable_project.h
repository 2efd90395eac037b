#pragma once
// A project opened by a command that changes it, as the program opens it:
// its open marker asked about, set while it is open and cleared afterwards,
// and every table open for writing. Questions go to the command's
// ToolAnswers. A deletion asks before it changes anything, so
// without --yes (no answer, or --no) it can only stop at its question: the
// project is then opened for reading only and its marker left alone, and
// nothing at all is written.
#include <memory>
#include <string>

#include "common_options.h"
#include "question_answers.h"
#include "shell/app_state.h"
#include "shell/description.h"
#include "shell/project_opening.h"
#include "shell/store_project_stores.h"

namespace valmor::cli {

class WritableProject {
 public:
  explicit WritableProject(ToolAnswers& ui);
  ~WritableProject();  // closes the project
  // Opens `folder` in the working folders the options give; false after
  // the reason was written to standard error (naming `command`).
  bool Open(const std::string& folder, const CommonOptions& options, const char* command);
  const shell::AppState& State() const { return state_; }
  shell::StoreSet& Stores() { return storeSet_; }

 private:
  ToolAnswers& ui_;
  shell::StoreSet storeSet_;
  shell::StoreProjectStores stores_;
  shell::AppState state_;
  shell::Description record_;
  std::unique_ptr<shell::ProjectSession> session_;
};

}  // namespace valmor::cli
