#pragma once
// Deleting a whole variant of the open project: the positions store removes
// it and moves the later variants down by one (the base price list keeps its
// number), and the per-variant percentage settings of the description file
// follow: each later variant's settings move down with it, and the section
// of the former last variant is cleared but for its technical-expenses
// amount, Inarcassa rate, creation date and rounding zeros.
#include <filesystem>
#include <string>

#include "tools/tool_stores.h"

namespace valmor {
class Interaction;
class ProfileFile;
}  // namespace valmor

namespace valmor::store {
class TMassenDB;
}

namespace valmor::tools {

// "Ursprünglich" / "Originale" for 0, else "Variante n".
std::string VariantTabCaption(int variant);

// The settings move for the deletion of `variant` out of the variants
// 0 ... nextVariant - 1; false when the file could not be written.
bool MovePercentagesDown(ProfileFile& description, int variant, int nextVariant);

// Asks for confirmation, deletes the variant from the positions of slot 0
// (open in `projectFolder`) and moves the settings. A failure at any step
// leaves every file as it was; on success says so.
ToolOutcome DeleteVariant(int variant, int nextVariant, const std::filesystem::path& projectFolder,
                          store::TMassenDB& massen, Interaction& ui);

}  // namespace valmor::tools
