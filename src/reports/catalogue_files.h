#pragma once
// What a catalogue list reads besides the archive: the title-page values of
// the project's description file and the page layout "RtfTxt" (the
// project's own, else the default of "valmor.ini"); and the name its title
// gives the archive.
#include <filesystem>
#include <string>

#include "reports/catalogue_report.h"

namespace valmor {

struct TCatalogueFiles {
  ProjectHeading heading;
  LayoutSettings layout{CatalogueLayoutFamily()};
};

// `projectFolder` empty: no project is open; the title page has no project
// values and the layout comes from the program settings.
TCatalogueFiles LoadCatalogueFiles(const std::string& projectFolder,
                                   const std::filesystem::path& programSettings);

// The name after the title: the archive's file name up to its first "." for
// standard texts and special positions (as the description file names
// them); for project texts the project code of the description file in the
// table's folder, or that folder's name when it has none.
std::string CatalogueArchiveName(CatalogueKind kind, const std::filesystem::path& table);

}  // namespace valmor
