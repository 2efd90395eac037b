/*
 * Loads every entry of a workbook zip into memory as name/bytes pairs in file order, then follows
 * the package relationships to find the workbook, its first sheet and its styles part, failing
 * with a German and Italian message when any of them is absent. Find looks parts up by name
 * without regard to case, and the relationship lookups resolve through it. SaveModelParts writes
 * the same list back, in the same order, into a new zip beside the target and renames it over the
 * target only after the archive has closed without error.
 */
#include "platform/sheet/model_parts.h"

#include <unistd.h>
#include <zip.h>

#include <cstring>
#include <pugixml.hpp>

#include "platform/sheet/zip_parts.h"

namespace valmor::sheet {
namespace {

// Inflated size caps for one entry and for all entries together (64 MiB and 256 MiB), passed to
// the zip reader; a part that cannot be read is reported through Damaged with its name.
constexpr std::size_t kPartLimit = 64u << 20;
constexpr std::size_t kTotalLimit = 256u << 20;

// `file` is either empty or already begins with a space and a quote, so the text reads "Die
// Vorlage ist …" or "Die Vorlage \"x.xlsx\" ist …".
SheetMessage Damaged(const std::string& file, const std::string& what) {
  return {"Die Vorlage" + file + " ist beschädigt (" + what + ")",
          "Il modello" + file + " è danneggiato (" + what + ")"};
}

// The relationship part of a part: "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
std::string RelsOf(const std::string& part) {
  // Example: "xl/workbook.xml" splits at its last slash into "xl/" and "workbook.xml"; a name
  // without a slash, including the empty package root "", gives "_rels/.rels".
  const size_t slash = part.rfind('/');
  if (slash == std::string::npos) return "_rels/" + part + ".rels";
  return part.substr(0, slash + 1) + "_rels/" + part.substr(slash + 1) + ".rels";
}

std::string_view LocalName(const char* name) {
  const char* colon = std::strchr(name, ':');
  return colon ? colon + 1 : name;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The target of the first relationship of `rels` whose type ends in
// `type` (and whose id is `id` when given), resolved from `from`.
std::string Related(ModelParts& parts, const std::string& from, std::string_view type,
                    std::string_view id = {}) {
  const std::string* rels = parts.Find(RelsOf(from));
  if (!rels) return {};
  pugi::xml_document doc;
  if (!doc.load_buffer(rels->data(), rels->size())) return {};
  for (pugi::xml_node r : doc.document_element().children()) {
    // Element names are compared without their namespace prefix, so prefixed and unprefixed
    // relationship parts both match.
    if (LocalName(r.name()) != "Relationship") continue;
    if (!EndsWith(r.attribute("Type").value(), type)) continue;
    if (!id.empty() && id != r.attribute("Id").value()) continue;
    // External targets are not parts of the package, so they are passed over rather than resolved.
    if (std::string_view(r.attribute("TargetMode").value()) == "External") continue;
    return ResolvePartName(from, r.attribute("Target").value());
  }
  return {};
}

// The relationship id of the workbook's first sheet.
std::string FirstSheetId(const std::string& workbookXml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(workbookXml.data(), workbookXml.size())) return {};
  for (pugi::xml_node sheets : doc.document_element().children()) {
    if (LocalName(sheets.name()) != "sheets") continue;
    for (pugi::xml_node sheet : sheets.children()) {
      if (LocalName(sheet.name()) != "sheet") continue;
      // The relationship id is the namespaced attribute whose local name is "id"; the unprefixed
      // sheetId attribute fails the colon test and is not taken.
      for (pugi::xml_attribute a : sheet.attributes()) {
        if (std::strchr(a.name(), ':') && LocalName(a.name()) == "id") return a.value();
      }
      // Only the first sheet element is examined; without such an attribute the result is empty
      // and loading reports the sheet as missing.
      return {};
    }
  }
  return {};
}

}  // namespace

std::string* ModelParts::Find(std::string_view name) {
  for (auto& [partName, bytes] : parts) {
    if (partName.size() != name.size()) continue;
    // The lengths already match, so a case-insensitive compare of that many bytes decides
    // equality.
    if (strncasecmp(partName.data(), name.data(), name.size()) == 0) return &bytes;
  }
  return nullptr;
}

bool LoadModelParts(std::string_view bytes, const std::string& fileName, ModelParts& parts,
                    SheetMessage& error) {
  const std::string file = fileName.empty() ? std::string() : " \"" + fileName + "\"";
  auto zip = ZipParts::OpenBytes(bytes);
  if (!zip) {
    error = {"Die Vorlage" + file + " ist keine Arbeitsmappe",
             "Il modello" + file + " non è una cartella di lavoro"};
    return false;
  }
  zip->SetLimits(kPartLimit, kTotalLimit);
  for (const std::string& name : zip->Names()) {
    if (name.empty() || name.back() == '/') continue;  // folder entries
    std::string content;
    if (zip->Read(name, content) != ZipParts::Status::Ok) {
      error = Damaged(file, name);
      return false;
    }
    parts.parts.emplace_back(name, std::move(content));
  }
  // The empty source name makes Related read the package root's "_rels/.rels", where the
  // officeDocument relationship names the workbook part.
  const std::string workbook = Related(parts, "", "/officeDocument");
  const std::string* workbookXml = workbook.empty() ? nullptr : parts.Find(workbook);
  if (!workbookXml) {
    error = Damaged(file, "workbook");
    return false;
  }
  const std::string sheetId = FirstSheetId(*workbookXml);
  // The worksheet is found by the first sheet's relationship id, not by its place in the rels
  // file, since the two orders need not agree.
  parts.sheetPart = sheetId.empty() ? std::string() : Related(parts, workbook, "/worksheet", sheetId);
  parts.stylesPart = Related(parts, workbook, "/styles");
  if (parts.sheetPart.empty() || !parts.Find(parts.sheetPart)) {
    error = Damaged(file, "sheet");
    return false;
  }
  if (parts.stylesPart.empty() || !parts.Find(parts.stylesPart)) {
    error = Damaged(file, "styles");
    return false;
  }
  return true;
}

bool SaveModelParts(const ModelParts& parts, const std::filesystem::path& path,
                    SheetMessage& error) {
  namespace fs = std::filesystem;
  const auto failed = [&] {
    error = {"Die Datei \"" + path.string() + "\" kann nicht geschrieben werden",
             "Impossibile scrivere il file \"" + path.string() + "\""};
    return false;
  };
  fs::path temp = path;
  // The process id in the temporary name keeps two processes that save to the same path from
  // writing into one temporary file.
  temp += ".part" + std::to_string(::getpid());
  int code = 0;
  zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) return failed();
  for (const auto& [name, bytes] : parts.parts) {
    // With the last argument 0 the source only borrows the part's bytes, which libzip reads during
    // zip_close, so `parts` must not change before that call.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(source);
      zip_discard(archive);
      std::error_code ec;
      fs::remove(temp, ec);
      return failed();
    }
  }
  // Entries are compressed and written only at this point; on failure the temporary file is
  // removed and the target is left as it was.
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    std::error_code ec;
    fs::remove(temp, ec);
    return failed();
  }
  std::error_code ec;
  // The target is touched only by this rename, once a complete archive exists under the temporary
  // name.
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return failed();
  }
  return true;
}

}  // namespace valmor::sheet
