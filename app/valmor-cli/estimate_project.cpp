/*
 * Parses the arguments of a listing or export command and opens its project through the program's
 * own opening path. ParseEstimateArgs first removes the common options, then takes exactly one
 * project folder and the --variant value. OpenFromArgs chains parsing and opening and returns -1
 * when the caller should go on. EstimateProject's constructor wires the console into the
 * forwarding interaction, that into the store set, and that into the project stores. Open sets the
 * languages, resolves the working folders, opens the session, and only then builds the list
 * source. Source() and Session() are usable only after Open has returned true.
 */
#include "estimate_project.h"

#include <filesystem>
#include <iostream>

#include "command.h"
#include "foundation/formatting.h"
#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "program_folder.h"
#include "shell/new_price_labels.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/store_set_estimate.h"
#include "store/massen_record.h"

namespace valmor::cli {

bool ParseEstimateArgs(const std::vector<std::string>& args, EstimateArgs& out,
                       std::string& error) {
  // This works on a copy, because TakeCommonOptions removes what it takes and the caller's vector
  // must stay unchanged.
  std::vector<std::string> own = args;
  if (!TakeCommonOptions(own, out.options, error)) return false;
  out.language = out.options.language;
  for (size_t i = 0; i < own.size(); ++i) {
    const std::string& arg = own[i];
    // A trailing "--variant" with no value fails this test and falls through to the
    // unexpected-argument branch, because it starts with "--".
    if (arg == "--variant" && i + 1 < own.size()) {
      const auto number = VariantNumber(own[++i]);
      if (!number) return error = VariantRangeError(), false;
      out.variant = *number;
    } else if (out.folder.empty() && !arg.starts_with("--")) {
      out.folder = arg;
    } else {
      return error = UnexpectedArgument(arg), false;
    }
  }
  if (out.folder.empty()) return error = MissingProjectFolder(), false;
  // The variant keeps its initial -1 when --variant was never given.
  if (out.variant < 0) return error = UiText("--variant fehlt", "Manca --variant"), false;
  return true;
}

int OpenFromArgs(const std::vector<std::string>& args, const char* command, const char* usage,
                 EstimateArgs& parsed, EstimateProject& project) {
  std::string error;
  if (!ParseEstimateArgs(args, parsed, error)) return ReportUsage(command, error, usage);
  if (!project.Open(parsed)) {
    std::cerr << "valmor-cli " << command << ": " << UiText(shell::OpeningFailedMessage()) << "\n";
    return kFailure;
  }
  // -1 cannot be an exit status, and callers treat any status >= 0 as final.
  return -1;
}

// The members are built in declaration order, and each one here takes the one built before it.
EstimateProject::EstimateProject(bool writable)
    : console_(std::cout, std::cerr), ui_(console_), storeSet_(ui_), stores_(storeSet_) {
  if (!writable) storeSet_.ReadOnly();
}

EstimateProject::~EstimateProject() {
  // session_ is set only while a project is open, since a failed open resets it.
  if (session_) shell::CloseProject(*session_);
}

bool EstimateProject::Open(const EstimateArgs& args) {
  // The languages are set first so that every message written below follows --lang.
  Languages().uiLanguage = args.language;
  Languages().textLanguage = args.language;
  user_ = std::make_unique<UserSettings>();
  TextPair error;
  const auto resolved = ResolveWorkingFolders(args.options, *user_, error);
  if (!resolved) {
    ui_.ShowError(UiText(error));
    return false;
  }
  title_ = resolved->start.ui.titleLanguage;
  state_.folders = resolved->folders;
  session_ = std::make_unique<shell::ProjectSession>(
      shell::ProjectSession{state_, record_, stores_, ui_, files::HomeFolder(), {}, true});
  // The path is made absolute, its trailing separator is dropped and it is normalised, so "proj/"
  // and "./proj" open the same folder.
  const std::string chosen = std::filesystem::absolute(files::WithoutTrailingSeparator(args.folder))
                                 .lexically_normal()
                                 .string();
  if (!shell::OpenProject(*session_, chosen)) {
    // The session is reset so that the destructor does not close a project that never opened.
    session_.reset();
    std::cerr << TextsFolderHint(state_.folders, record_.stndtext);
    return false;
  }
  // record_ is filled by OpenProject, so the currency can only be read after it.
  Display().showEuro = record_.euro;
  shell::EstimateStores& estimate = storeSet_.Estimate();
  source_ = std::make_unique<estimate::TListSource>(estimate::TListSource{
      estimate.massen, estimate.texts, ui_, 0, shell::NewPriceLabels(storeSet_)});
  return true;
}

}  // namespace valmor::cli
