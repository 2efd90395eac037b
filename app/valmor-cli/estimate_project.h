#pragma once
// The project a positions or totals listing reads: opened like the program
// opens it (working folders, archives, positions, measurement books), but
// without touching its open marker, with the list source on its stores.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common_options.h"
#include "estimate/list_source.h"
#include "platform/interaction/console_interaction.h"
#include "platform/interaction/forwarding_interaction.h"
#include "platform/profile/user_settings.h"
#include "shell/project_opening.h"
#include "shell/store_project_stores.h"

namespace valmor::cli {

struct EstimateArgs {
  std::string folder;
  int variant = -1;
  Language language = Language::German;  // the --lang of `options`
  CommonOptions options;
};

// Parses PROJECTDIR --variant N and the common options; on a usage error
// returns false with the reason (in the dialogue language) in `error`.
bool ParseEstimateArgs(const std::vector<std::string>& args, EstimateArgs& out, std::string& error);

class EstimateProject;
// Parses the arguments and opens the project for `command`; returns -1 when
// the project is open, else the exit status after the message was written.
int OpenFromArgs(const std::vector<std::string>& args, const char* command, const char* usage,
                 EstimateArgs& parsed, EstimateProject& project);

class EstimateProject {
 public:
  // `writable`: the command changes the project's positions; otherwise no
  // file of the project or its archives is written.
  explicit EstimateProject(bool writable = false);
  ~EstimateProject();
  // Opens the project in the working folders the options give and sets the
  // shown currency; false after the reason was written to standard error.
  bool Open(const EstimateArgs& args);
  estimate::TListSource& Source() { return *source_; }
  const shell::Description& Record() const { return record_; }
  const shell::AppState& State() const { return state_; }
  Interaction& Ui() { return ui_; }
  // Questions of the logic are answered through this one when set (the
  // --yes/--no of a command); otherwise by the console's fixed answer.
  // `ui` passes what it does not answer itself on to Console().
  void SetUi(Interaction& ui) { ui_.SetTarget(ui); }
  Interaction& Console() { return console_; }
  // The per-user settings as the program reads them (report option sets).
  UserSettings& User() { return *user_; }
  TitleLanguage Title() const { return title_; }
  // The open project's stores (the measurement books' printout reads them).
  shell::StoreSet& Stores() { return storeSet_; }
  // The session of the open project (to open a source project beside it).
  shell::ProjectSession& Session() { return *session_; }

 private:
  ConsoleInteraction console_;
  ForwardingInteraction ui_;
  shell::StoreSet storeSet_;
  shell::StoreProjectStores stores_;
  shell::AppState state_;
  shell::Description record_;
  std::unique_ptr<UserSettings> user_;
  TitleLanguage title_ = TitleLanguage::Bilingual;
  std::unique_ptr<shell::ProjectSession> session_;
  std::unique_ptr<estimate::TListSource> source_;
};

}  // namespace valmor::cli
