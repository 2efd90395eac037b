// valmor-cli describe: the description record of a project folder as
// "section.key=value" lines, in the order of its "beschr.ini".
#include <iostream>

#include "command.h"
#include "foundation/bilingual.h"
#include "platform/files/local_paths.h"
#include "platform/profile/profile_file.h"
#include "shell/description_file.h"
#include "shell/project_folders.h"

namespace valmor::cli {
namespace {

int RunDescribe(const std::vector<std::string>& args) {
  std::string folder;
  Language language = Language::German;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--lang" && i + 1 < args.size()) {
      const std::string& lang = args[++i];
      if (lang != "de" && lang != "it") {
        std::cerr << "valmor-cli describe: --lang takes de or it\n";
        return kUsage;
      }
      language = lang == "it" ? Language::Italian : Language::German;
    } else if (folder.empty() && !args[i].starts_with("--")) {
      folder = args[i];
    } else {
      std::cerr << "valmor-cli describe: unexpected argument '" << args[i] << "'\n"
                << "usage: valmor-cli describe PROJECTDIR [--lang de|it]\n";
      return kUsage;
    }
  }
  if (folder.empty()) {
    std::cerr << "usage: valmor-cli describe PROJECTDIR [--lang de|it]\n";
    return kUsage;
  }
  folder = files::WithoutTrailingSeparator(folder);
  if (!shell::HasDescription(folder)) {
    std::cerr << "valmor-cli describe: "
              << PickText("Im Verzeichnis gibt es keine Projektbeschreibung (beschr.ini): ",
                          "Nella cartella non c'è la descrizione del progetto (beschr.ini): ",
                          language)
              << folder << "\n";
    return kFailure;
  }
  const auto record = shell::ReadProjectRecord(folder, files::HomeFolder());
  const ProfileFile file(shell::DescriptionPath(folder));
  for (const auto& key : shell::DescribeRecord(file, record, shell::IsOpen(folder))) {
    std::cout << key.section << "." << key.key << "=" << key.value << "\n";
  }
  return kOk;
}

const CliCommand kDescribe("describe",
                           "describe PROJECTDIR [--lang de|it]\n"
                           "      the description record as section.key=value lines in file order",
                           RunDescribe);

}  // namespace
}  // namespace valmor::cli
