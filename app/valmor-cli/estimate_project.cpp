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
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--lang" && hasValue) {
      const std::string& lang = args[++i];
      if (lang != "de" && lang != "it") return error = "--lang needs de or it", false;
      out.language = lang == "it" ? Language::Italian : Language::German;
    } else if (arg == "--variant" && hasValue) {
      const std::string& value = args[++i];
      if (value.empty() || value.size() > 2 ||
          value.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(value) > store::kMaxVariant) {
        return error = "--variant needs a number from 0 to 25", false;
      }
      out.variant = std::stoi(value);
    } else if (arg == "--texts" && hasValue) {
      out.texts = args[++i];
    } else if (arg == "--projects" && hasValue) {
      out.projects = args[++i];
    } else if (arg == "--models" && hasValue) {
      ++i;
    } else if (out.folder.empty() && !arg.starts_with("--")) {
      out.folder = arg;
    } else {
      return error = "unexpected argument '" + arg + "'", false;
    }
  }
  if (out.folder.empty()) return error = "missing project folder", false;
  if (out.variant < 0) return error = "missing --variant", false;
  return true;
}

int OpenFromArgs(const std::vector<std::string>& args, const char* command, const char* usage,
                 EstimateArgs& parsed, EstimateProject& project) {
  std::string error;
  if (!ParseEstimateArgs(args, parsed, error)) {
    std::cerr << "valmor-cli " << command << ": " << error << "\nUsage: valmor-cli " << usage
              << "\n";
    return kUsage;
  }
  if (!project.Open(parsed)) {
    std::cerr << "valmor-cli " << command << ": " << UiText(shell::OpeningFailedMessage()) << "\n";
    return kFailure;
  }
  return -1;
}

EstimateProject::EstimateProject()
    : ui_(std::cout, std::cerr), storeSet_(ui_), stores_(storeSet_) {}

EstimateProject::~EstimateProject() {
  if (session_) shell::CloseProject(*session_);
}

bool EstimateProject::Open(const EstimateArgs& args) {
  Languages().uiLanguage = args.language;
  Languages().textLanguage = args.language;
  // The working folders as the program finds them, on a copy of the settings.
  const auto env = shell::CurrentEnvironment(ExecutableFolder());
  const auto settingsFile = shell::SettingsFilePath(ExecutableFolder());
  auto ini = ProfileFile::FromText(ProfileFile(settingsFile).ToBytes());
  user_ = std::make_unique<UserSettings>();
  const auto start = shell::ReadStartupSettings(env, ini, *user_);
  title_ = start.ui.titleLanguage;
  state_.folders = shell::ResolveStartupFolders(env, ini, start.ui.fixedFolders, *user_);
  // The copy has no path: the reports take their default layouts from the file.
  state_.folders.settingsFile = settingsFile.string();
  if (!args.texts.empty()) state_.folders.textsFolder = files::WithTrailingSeparator(args.texts);
  if (!args.projects.empty()) {
    state_.folders.projectsFolder = files::WithTrailingSeparator(args.projects);
  }
  session_ = std::make_unique<shell::ProjectSession>(
      shell::ProjectSession{state_, record_, stores_, ui_, files::HomeFolder(), {}, true});
  const std::string chosen = std::filesystem::absolute(files::WithoutTrailingSeparator(args.folder))
                                 .lexically_normal()
                                 .string();
  if (!shell::OpenProject(*session_, chosen)) {
    session_.reset();
    return false;
  }
  Display().showEuro = record_.euro;
  shell::EstimateStores& estimate = storeSet_.Estimate();
  source_ = std::make_unique<estimate::TListSource>(
      estimate::TListSource{estimate.massen, estimate.texts, ui_, 0, shell::NewPriceLabels(storeSet_)});
  return true;
}

}  // namespace valmor::cli
