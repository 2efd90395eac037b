/*
 * Reads what a catalogue list needs besides its archive: the title-page heading and the "RtfTxt"
 * page layout, taken from the project's description file and the program settings. It also derives
 * the name printed after the list's title, either from the table's file name or from the project
 * code.
 */
#include "reports/catalogue_files.h"

#include "shell/description_file.h"

namespace valmor {

TCatalogueFiles LoadCatalogueFiles(const std::string& projectFolder,
                                   const std::filesystem::path& programSettings) {
  TCatalogueFiles files;
  const ProfileFile description =
      projectFolder.empty() ? ProfileFile::FromText("")
                            : ProfileFile(shell::DescriptionPath(projectFolder));
  files.heading = ReadProjectHeading(description);
  files.layout = LoadLayout(CatalogueLayoutFamily(), description, ProfileFile(programSettings),
                            kCatalogueLayoutSection)
                     .settings;
  return files;
}

std::string CatalogueArchiveName(CatalogueKind kind, const std::filesystem::path& table) {
  if (kind != CatalogueKind::kProject) {
    const std::string name = table.filename().string();
    // Cuts at the first dot, so "std.base.dat" gives "std". A name without a dot is kept whole,
    // because find returns npos.
    return name.substr(0, name.find('.'));
  }
  const std::filesystem::path folder = table.parent_path();
  const ProfileFile description(shell::DescriptionPath(folder.string()));
  std::string code = ReadProjectHeading(description).projectCode;
  return code.empty() ? folder.filename().string() : code;
}

}  // namespace valmor
