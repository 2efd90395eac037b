#include "store/indexed_table.h"

#include <algorithm>
#include <cctype>

#include "platform/files/file_ops.h"
#include "store/table_damage.h"

namespace valmor::store {

namespace fs = std::filesystem;

fs::path IndexFiles::Ntx() const { return fs::path(base.string() + ".ntx"); }
fs::path IndexFiles::Cgp() const { return fs::path(base.string() + ".cgp"); }
fs::path IndexFiles::Flt() const { return fs::path(base.string() + ".flt"); }

IndexFiles IndexFilesOf(const fs::path& folder, const std::string& tagName) {
  std::string lower = tagName;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return IndexFiles{folder / lower};
}

namespace {

// The expression in upper case without blanks, as engines may space it.
std::string Normalized(const std::string& expression) {
  std::string out;
  for (char c : expression)
    if (c != ' ') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// An index file that checks out against its table still has to hold the
// order the store asks for.
bool HoldsOrder(const dbase::Tag& tag, const dbase::TagSpec& order) {
  return Normalized(tag.Expression()) == Normalized(order.expression) &&
         tag.ExcludesDeleted() == !order.filter.empty();
}

// A table whose header disagrees with its file is neither indexed nor used:
// an index built over it would hide the damage from every later check.
bool RefuseDamaged(dbase::Table& table, std::string& error) {
  if (table.Damage().empty()) return false;
  error = TableDamageText(table);
  table.Owner().SetError(error);
  table.Owner().SetDamage(error);
  return true;
}

}  // namespace

dbase::Tag* RebuildTag(dbase::Table& table, const fs::path& folder, const dbase::TagSpec& order,
                       std::string& error) {
  if (RefuseDamaged(table, error)) return nullptr;
  if (table.ReadOnly()) {
    error = table.Path().string() + " is open for reading only";
    return nullptr;
  }
  const IndexFiles files = IndexFilesOf(folder, order.name);
  if (dbase::Tag* open = table.FindTag(order.name)) table.CloseTag(open);
  // The marker goes first: should the build fail half-way, the next opening
  // still knows that the index cannot be trusted.
  files::DeleteFileIfExists(files::ResolveExisting(files.Flt()));
  if (!table.CreateIndex(files.base, {order}) || !table.Flush()) {
    error = table.Error();
    return nullptr;
  }
  dbase::Tag* tag = table.FindTag(order.name);
  if (tag == nullptr) {
    error = "index " + order.name + " was not built";
    return nullptr;
  }
  if (!files::CopyFileReplacing(files::ResolveExisting(files.Cgp()),
                                files::ResolveExisting(files.Flt()))) {
    error = "cannot write " + files.Flt().string();
    return nullptr;
  }
  return tag;
}

dbase::Tag* OpenOrRebuildTag(dbase::Table& table, const fs::path& folder,
                             const dbase::TagSpec& order, std::string& error) {
  if (RefuseDamaged(table, error)) return nullptr;
  const IndexFiles files = IndexFilesOf(folder, order.name);
  if (files::FileExists(files.Flt())) {
    if (dbase::Tag* tag = table.OpenTag(files.base)) {
      if (HoldsOrder(*tag, order)) return tag;
      table.CloseTag(tag);
    }
  }
  // A table opened for reading only leaves its index files as they are.
  if (table.ReadOnly()) {
    dbase::Tag* tag = table.BuildTag(order);
    if (tag == nullptr) error = table.Error();
    return tag;
  }
  return RebuildTag(table, folder, order, error);
}

bool InvalidateIndex(const fs::path& folder, const std::string& tagName) {
  return files::DeleteFileIfExists(files::ResolveExisting(IndexFilesOf(folder, tagName).Flt()));
}

}  // namespace valmor::store
