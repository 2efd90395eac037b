#pragma once
// Converting one lire catalogue of standard texts (folder "d" of the texts
// folder) or special positions ("sp") into a euro catalogue in the new
// layout. Its files are first moved aside to the same name followed by
// "_lire" (for an old-layout standard catalogue also those of its Italian
// table in "i"), then the text store copies the catalogue from those files
// under its own name. A failure at any step puts every file back as it was.
#include <array>
#include <filesystem>
#include <string>

#include "store/text_record.h"
#include "tools/tool_stores.h"

namespace valmor {
class Interaction;
}

namespace valmor::tools {

// The extensions of a catalogue's files that are moved aside.
inline constexpr std::array<const char*, 5> kCatalogueExtensions = {".dbf", ".dbt", ".ntx",
                                                                    ".cgp", ".flt"};

// "d" for standard texts, "sp" for special positions.
std::string CatalogueSubfolder(store::TextKind kind);

// Converts the catalogue `name` (without folder and extension) of `kind`
// (kStandard or kSpecial) in `textsFolder`. Refuses a catalogue another
// reader has open, one already in euro and one whose "_lire" copy exists.
ToolOutcome ConvertCatalogueToEuro(const std::filesystem::path& textsFolder,
                                   const std::string& name, store::TextKind kind,
                                   ToolStores& stores, Interaction& ui);

}  // namespace valmor::tools
