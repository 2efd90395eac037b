#pragma once
// Builds small zip containers for the reader tests: a minimal workbook
// whose parts a test replaces or breaks.
#include <zip.h>

#include <filesystem>
#include <map>
#include <string>

namespace valmor::sheet::testing {

using Parts = std::map<std::string, std::string>;

// Writes `parts` as a zip file at `path`; false on failure.
inline bool WriteZip(const std::filesystem::path& path, const Parts& parts) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  for (const auto& [name, content] : parts) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
  }
  return zip_close(archive) == 0;
}

// A one-sheet workbook ("Blatt") whose sheet part is `sheetXml` (the
// content of <worksheet>) and whose shared strings are `strings` (the
// content of <sst>).
inline Parts MinimalWorkbook(const std::string& sheetData, const std::string& strings = "") {
  const std::string ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  Parts parts;
  parts["_rels/.rels"] =
      "<?xml version=\"1.0\"?><Relationships "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" +
      ns + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
  parts["xl/workbook.xml"] =
      "<?xml version=\"1.0\"?><workbook xmlns:r=\"" + ns +
      "\"><sheets>"
      "<sheet name=\"Blatt\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  parts["xl/_rels/workbook.xml.rels"] =
      "<?xml version=\"1.0\"?><Relationships "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" +
      ns +
      "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"" +
      ns +
      "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
      "</Relationships>";
  parts["xl/worksheets/sheet1.xml"] =
      "<?xml version=\"1.0\"?><worksheet>" + sheetData + "</worksheet>";
  parts["xl/sharedStrings.xml"] = "<?xml version=\"1.0\"?><sst>" + strings + "</sst>";
  return parts;
}

}  // namespace valmor::sheet::testing
