/*
 * Opens a text archive through TTextDB, with its kind chosen from where the table lies unless the
 * caller forces one, and makes the code structure the archive reports the active one.
 */
#include "catalogue_table.h"

#include <filesystem>

#include "foundation/active_code_structure.h"
#include "platform/files/local_paths.h"

namespace valmor::cli {

namespace fs = std::filesystem;
using store::TextKind;
using store::TextTable;

namespace {

// Which kind of archive a table is, by where it lies: "d" standard texts,
// the project's "text" project texts, anything else special positions.
TextKind KindOf(const fs::path& table) {
  // The name is tested first, so a "text.dbf" lying inside a "d" folder still counts as project
  // texts.
  if (files::EqualsIgnoreCase(table.stem().string(), "text")) return TextKind::kProject;
  if (files::EqualsIgnoreCase(table.parent_path().filename().string(), "d")) {
    return TextKind::kStandard;
  }
  return TextKind::kSpecial;
}

}  // namespace

TextKind OpenCatalogueTable(store::TTextDB& texts, const std::string& file, std::string& error,
                            TextKind chosen) {
  fs::path path(file);
  // Open takes the path without its extension, so ".dbf" is stripped whether it is written in
  // lower or upper case.
  if (path.extension() == ".dbf" || path.extension() == ".DBF") path.replace_extension();
  const TextKind kind = chosen != TextKind::kNone ? chosen : KindOf(path);
  const std::string opened = texts.Open(path, kind);
  if (opened.empty()) {
    error = file;
    return TextKind::kNone;
  }
  // Open's result holds a layout letter followed by the key descriptor. A descriptor that cannot
  // be set falls back to the default instead of failing.
  if (!SetKeyFormat(opened.substr(1))) SetKeyFormat(kDefaultKeyFormat);
  if (opened[0] == 'O' && kind == TextKind::kStandard) {
    // An old-layout standard archive keeps its Italian table in the sibling "i" folder:
    // texts/d/NAME pairs with texts/i/NAME.
    const fs::path italian = path.parent_path().parent_path() / "i" / path.filename();
    if (texts.Open(italian, kind, TextTable::kItalian).empty()) {
      error = italian.string();
      return TextKind::kNone;
    }
  }
  return kind;
}

}  // namespace valmor::cli
