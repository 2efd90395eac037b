#pragma once
// Converting a whole lire project into a euro project in the new layout.
// The project's files are first moved into the sibling folder whose name is
// the project folder's followed by "_lire" (the description file stays in
// the project as well), then the stores copy each table from there back
// into the project with euro prices, the scratch table is made anew and the
// description file is marked as euro with its amounts converted.
//
// Unlike a conversion that goes on past a failed table, a failure at any
// step puts every file back: the project folder, and the "_lire" folder
// (which disappears when the conversion created it), are byte for byte as
// they were, so that no half-converted project is ever left behind.
#include <array>
#include <filesystem>
#include <string>

#include "tools/tool_stores.h"

namespace valmor {
class Interaction;
}

namespace valmor::tools {

// The files the conversion moves, in this order; the first stays in the
// project folder as well.
inline constexpr std::array<const char*, 44> kProjectFiles = {
    "beschr.ini",   "massen.dbf",   "massen.dbt",   "massen.ntx",  "massen.cgp",
    "massen.flt",   "massenn.ntx",  "massenn.cgp",  "massenn.flt", "text.dbf",
    "text.dbt",     "text.ntx",     "text.cgp",     "text.flt",    "massbuch.dbf",
    "massbuch.dbt", "msbuk1.ntx",   "msbuk1.cgp",   "msbuk1.flt",  "msbuk2.ntx",
    "msbuk2.cgp",   "msbuk2.flt",   "contab.dbf",   "contabk1.ntx", "contabk1.cgp",
    "contab1.flt",  "contabk2.ntx", "contabk2.cgp", "contab2.flt", "regp.dbf",
    "regp.dbt",     "regp.ntx",     "regp.cgp",     "regp.flt",    "regm.dbf",
    "regm.dbt",     "regm.ntx",     "regm.cgp",     "regm.flt",    "sal.tot",
    "anweisng.fix", "anweisng.tot", "beschr",       "beschrbu"};

// The folder the unconverted files go to: "/proj/Schule" gives
// "/proj/Schule_lire" (a trailing separator of the project folder is
// ignored).
std::filesystem::path LireFolderOf(const std::filesystem::path& projectFolder);

struct ProjectConversion {
  ToolOutcome outcome = ToolOutcome::kStopped;
  std::filesystem::path lireFolder;  // where the unconverted files are
};

// Converts the project in `projectFolder`, which must not be open. Asks
// before converting a project whose texts are already in euro and before
// using a "_lire" folder that exists; shows its progress, its errors and,
// at the end, where the original project went.
ProjectConversion ConvertProjectToEuro(const std::filesystem::path& projectFolder,
                                       ToolStores& stores, Interaction& ui);

}  // namespace valmor::tools
