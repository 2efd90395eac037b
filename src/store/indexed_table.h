#pragma once
// Opening a table together with its one index order, the way every store
// does it: the index is trusted only while its marker file exists. The
// marker "<index>.flt" is a copy of the group file "<index>.cgp" made right
// after the index was built; deleting it (as re-indexing a project does)
// makes the next opening build the index anew. A tag file that is missing,
// damaged or does not match its table is rebuilt the same way, so a broken
// index never locks the user out of a project.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/dbase/engine.h"
#include "platform/dbase/table.h"

namespace valmor::store {

// The index files of one tag in `folder`: "<name>.ntx", "<name>.cgp" and the
// marker "<name>.flt", with <name> the tag name in lower case.
struct IndexFiles {
  std::filesystem::path base;  // folder / lower-case tag name, no extension
  std::filesystem::path Ntx() const;
  std::filesystem::path Cgp() const;
  std::filesystem::path Flt() const;
};
IndexFiles IndexFilesOf(const std::filesystem::path& folder, const std::string& tagName);

// Opens the tag `order` of the open `table` from `folder`, building it anew
// (and writing the marker) when the marker is missing or the tag file does
// not open; on a table opened for reading only such a tag is built in
// memory and nothing is written. Null when even the rebuild fails; `error`
// then says why. A damaged table (Table::Damage) is refused without touching
// its index: the words go to `error` and to the engine's LastError and
// damage note.
dbase::Tag* OpenOrRebuildTag(dbase::Table& table, const std::filesystem::path& folder,
                             const dbase::TagSpec& order, std::string& error);

// Builds the tag anew, whatever is on disk, and writes the marker.
dbase::Tag* RebuildTag(dbase::Table& table, const std::filesystem::path& folder,
                       const dbase::TagSpec& order, std::string& error);

// Removes the marker so that the next opening rebuilds the index.
bool InvalidateIndex(const std::filesystem::path& folder, const std::string& tagName);

}  // namespace valmor::store
