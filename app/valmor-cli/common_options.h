#pragma once
// The options every valmor-cli command accepts, read in one place so that
// scripts can pass the same options to any command:
//   --lang de|it        language of messages (and of texts where a command
//                       shows texts)
//   --program-dir DIR   the program folder whose "valmor.ini" names the
//                       working folders (default: the folder of valmor-cli)
//   --texts DIR, --projects DIR, --models DIR
//                       override the folders "valmor.ini" names
// A command that needs no working folders ignores the folder options.
#include <optional>
#include <string>
#include <vector>

#include "foundation/bilingual.h"
#include "platform/profile/user_settings.h"
#include "shell/app_state.h"
#include "shell/startup.h"

namespace valmor::cli {

struct CommonOptions {
  Language language = Language::German;
  std::string programDir, texts, projects, models;
};

// Takes the common options out of `args`, leaving the command's own
// arguments in their order, and makes --lang the dialogue and the text
// language. On a usage error (an option without its value, --lang other than
// de or it) returns false with the reason in `error`, in the dialogue
// language (in both when --lang itself was rejected).
bool TakeCommonOptions(std::vector<std::string>& args, CommonOptions& options, std::string& error);

// TakeCommonOptions for a command: on a usage error writes
// "valmor-cli COMMAND: reason" and the usage to standard error and returns
// false.
bool TakeCommonOptions(std::vector<std::string>& args, CommonOptions& options, const char* command,
                       std::string_view usage);

// The message of a usage error: "valmor-cli COMMAND: reason", then the
// usage. Returns the exit status of a usage error.
int ReportUsage(const char* command, const std::string& reason, std::string_view usage);

// Reasons of usage errors shared by the commands, in the dialogue language.
std::string UnexpectedArgument(const std::string& argument);
std::string MissingProjectFolder();

// The value of --variant: a number from 0 (initial estimate) to 25 (base
// price list); empty for anything else, with VariantRangeError() to tell.
std::optional<int> VariantNumber(const std::string& value);
std::string VariantRangeError();

struct CliFolders {
  shell::StartupSettings start;
  shell::WorkingFolders folders;
};

// The working folders as the program resolves them at start-up, from the
// program folder's "valmor.ini" (read on a copy: nothing is written) and the
// per-user settings `user`, then with the folders the options give. Empty,
// with `error`, when --program-dir names no existing folder.
std::optional<CliFolders> ResolveWorkingFolders(const CommonOptions& options, UserSettings& user,
                                                TextPair& error);

// For a project that could not be opened: when its standard-text archive
// `standardTexts` is missing from the texts folder, where it was looked for
// (the folder, the settings file naming it) and the options that choose
// another folder; else "".
std::string TextsFolderHint(const shell::WorkingFolders& folders, const std::string& standardTexts);

}  // namespace valmor::cli
