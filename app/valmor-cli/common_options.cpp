/*
 * Takes the options every valmor-cli command shares out of its arguments, makes --lang the
 * language of messages and texts, and writes usage errors in one fixed form. Commands call
 * TakeCommonOptions before reading their own arguments, so the language is settled before they
 * report anything. ResolveWorkingFolders then finds the program folder, reads its settings on an
 * in-memory copy, resolves the working folders as start-up does and lays the folder options over
 * them. The remaining helpers word shared usage errors and the variant number, and explain where
 * standard texts were looked for when a project does not open.
 */
#include "common_options.h"

#include <filesystem>
#include <iostream>

#include "command.h"
#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/profile/profile_file.h"
#include "program_folder.h"
#include "shell/settings.h"
#include "store/massen_record.h"

namespace valmor::cli {

namespace {

// Written in both languages, because a rejected --lang leaves no language to choose.
const TextPair kBadLanguage{"--lang verlangt de oder it", "--lang richiede de o it"};

TextPair NeedsValue(const std::string& option) {
  return {option + " verlangt einen Wert", option + " richiede un valore"};
}

}  // namespace

// Two passes: the first reads only --lang, the last one given winning; the second drops --lang
// with its value, takes the folder options and keeps every other word in order.
bool TakeCommonOptions(std::vector<std::string>& args, CommonOptions& options, std::string& error) {
  // The language first, so that every later message is in it; a rejected
  // language leaves it open, so that message is written in both.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--lang") continue;
    // The value is consumed with ++i; a --lang at the end has no value and is refused like a wrong
    // one.
    const std::string* value = i + 1 < args.size() ? &args[++i] : nullptr;
    if (value == nullptr || (*value != "de" && *value != "it")) {
      // The comma expression stores the message and returns false in one statement.
      return error = kBadLanguage.german + " / " + kBadLanguage.italian, false;
    }
    options.language = *value == "it" ? Language::Italian : Language::German;
  }
  // Both languages are set even without --lang, to the German default.
  Languages().uiLanguage = options.language;
  Languages().textLanguage = options.language;

  struct Folder {
    const char* option;
    std::string* value;
  };
  const Folder folders[] = {{"--program-dir", &options.programDir},
                            {"--texts", &options.texts},
                            {"--projects", &options.projects},
                            {"--models", &options.models}};
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Already checked in the first pass, so a value is known to follow and is skipped with it.
    if (args[i] == "--lang") {
      ++i;
      continue;
    }
    bool taken = false;
    for (const Folder& folder : folders) {
      if (args[i] != folder.option) continue;
      // An empty value or a following option is a value left out.
      if (i + 1 == args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
        return error = UiText(NeedsValue(folder.option)), false;
      }
      *folder.value = args[++i];
      taken = true;
      break;
    }
    // Words that match no common option, other "--" options included, stay for the command to
    // judge.
    if (!taken) rest.push_back(args[i]);
  }
  args = std::move(rest);
  return true;
}

bool TakeCommonOptions(std::vector<std::string>& args, CommonOptions& options, const char* command,
                       std::string_view usage) {
  std::string error;
  if (TakeCommonOptions(args, options, error)) return true;
  // The kUsage returned here is dropped; the caller returns kUsage when this gives false.
  ReportUsage(command, error, usage);
  return false;
}

int ReportUsage(const char* command, const std::string& reason, std::string_view usage) {
  std::cerr << "valmor-cli " << command << ": " << reason << "\n"
            << UiText("Aufruf", "Uso") << ": valmor-cli " << usage << "\n"
            << UiText("Gemeinsame Optionen", "Opzioni comuni")
            << ": --lang de|it, --program-dir DIR, --texts DIR, --projects DIR, --models DIR\n";
  return kUsage;
}

std::string UnexpectedArgument(const std::string& argument) {
  return UiText("Unerwartetes Argument '", "Argomento inatteso '") + argument + "'";
}

std::string MissingProjectFolder() {
  return UiText("Projektverzeichnis fehlt", "Manca la cartella del progetto");
}

std::optional<int> VariantNumber(const std::string& value) {
  // At most two digits, so stoi cannot overflow; "07" gives 7, "-1" fails the digit check, "123"
  // the length check, and anything above store::kMaxVariant the range check.
  if (value.empty() || value.size() > 2 ||
      value.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(value) > store::kMaxVariant) {
    return std::nullopt;
  }
  return std::stoi(value);
}

std::string VariantRangeError() {
  return UiText("--variant verlangt eine Zahl von 0 bis 25",
                "--variant richiede un numero da 0 a 25");
}

std::optional<CliFolders> ResolveWorkingFolders(const CommonOptions& options, UserSettings& user,
                                                TextPair& error) {
  namespace fs = std::filesystem;
  // Without --program-dir, the settings are those beside the valmor-cli executable.
  fs::path programFolder = ExecutableFolder();
  if (!options.programDir.empty()) {
    if (!files::FolderExists(options.programDir)) {
      error = {"Das Programmverzeichnis existiert nicht: " + options.programDir,
               "La cartella del programma non esiste: " + options.programDir};
      return std::nullopt;
    }
    programFolder = files::ResolveExisting(fs::absolute(options.programDir).lexically_normal());
  }
  const auto env = shell::CurrentEnvironment(programFolder);
  const fs::path settingsFile = shell::SettingsFilePath(programFolder);
  // The file's bytes are parsed into a new ProfileFile, so start-up code reading and adjusting
  // settings changes only this copy.
  auto ini = ProfileFile::FromText(ProfileFile(settingsFile).ToBytes());
  CliFolders result;
  result.start = shell::ReadStartupSettings(env, ini, user);
  // Uses the fixed-folder setting ReadStartupSettings just read, so the two calls must keep this
  // order.
  result.folders = shell::ResolveStartupFolders(env, ini, result.start.ui.fixedFolders, user);
  // The copy has no file behind it; the folders name the file it came from.
  result.start.settingsFile = settingsFile;
  result.folders.settingsFile = settingsFile.string();
  // A folder given is taken in the case it has on disk, like the stored ones.
  const auto folder = [](const std::string& given) {
    return files::WithTrailingSeparator(
        files::ResolveExisting(fs::absolute(given).lexically_normal()).string());
  };
  // Each folder option overrides only its own folder; those not given keep the resolved value.
  if (!options.texts.empty()) result.folders.textsFolder = folder(options.texts);
  if (!options.projects.empty()) result.folders.projectsFolder = folder(options.projects);
  if (!options.models.empty()) result.folders.modelsFolder = folder(options.models);
  return result;
}

std::string TextsFolderHint(const shell::WorkingFolders& folders,
                            const std::string& standardTexts) {
  namespace fs = std::filesystem;
  // With texts folder "/w/t/" and standard texts "std", the hint appears only if "/w/t/d/std.dbf"
  // is missing; no standard-text name gives no hint either.
  if (standardTexts.empty() ||
      files::FileExists(fs::path(folders.textsFolder) / "d" / (standardTexts + ".dbf"))) {
    return "";
  }
  return UiText("Preislisten gesucht in " + folders.textsFolder + " (nach " + folders.settingsFile +
                    "); andere mit --program-dir DIR oder --texts DIR",
                "Elenchi prezzi cercati in " + folders.textsFolder + " (secondo " +
                    folders.settingsFile + "); altri con --program-dir DIR o --texts DIR") +
         "\n";
}

}  // namespace valmor::cli
