// valmor-cli describe: the description record of a project folder as
// "section.key=value" lines, in the order of its "beschr.ini".
#include <iostream>

#include "command.h"
#include "common_options.h"
#include "foundation/bilingual.h"
#include "platform/files/local_paths.h"
#include "platform/profile/profile_file.h"
#include "shell/description_file.h"
#include "shell/project_folders.h"

namespace valmor::cli {
namespace {

// Usage line shown by ReportUsage and in the command list.
constexpr const char* kUsageText =
    "describe PROJECTDIR\n"
    "      the description record as section.key=value lines in file order";

int RunDescribe(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions options;
  if (!TakeCommonOptions(args, options, "describe", kUsageText)) return kUsage;
  if (args.size() != 1 || args[0].starts_with("--")) {
    return ReportUsage("describe",
                       args.empty() ? MissingProjectFolder() : UnexpectedArgument(args.back()),
                       kUsageText);
  }
  // The error below uses the language chosen in the common options.
  const Language language = options.language;
  // The trailing separator is removed before the folder is tested and read.
  const std::string folder = files::WithoutTrailingSeparator(args[0]);
  // Without a description file there is nothing to list, so the command fails without reading
  // anything.
  if (!shell::HasDescription(folder)) {
    std::cerr << "valmor-cli describe: "
              << PickText(
                     "Im Verzeichnis gibt es keine Projektbeschreibung (beschr.ini): ",
                     "Nella cartella non c'è la descrizione del progetto (beschr.ini): ", language)
              << folder << "\n";
    return kFailure;
  }
  // The record supplies the values, and the ProfileFile supplies the order of the keys as they
  // stand in the file.
  const auto record = shell::ReadProjectRecord(folder, files::HomeFolder());
  const ProfileFile file(shell::DescriptionPath(folder));
  // Whether the project is currently open is passed to DescribeRecord along with the file and the
  // record.
  for (const auto& key : shell::DescribeRecord(file, record, shell::IsOpen(folder))) {
    std::cout << key.section << "." << key.key << "=" << key.value << "\n";
  }
  return kOk;
}

const CliCommand kDescribe("describe", kUsageText, RunDescribe);

}  // namespace
}  // namespace valmor::cli
