// Fuzzes the XML of a workbook's parts. Inflated parts are out of reach of
// a fuzzer working on the compressed bytes of a whole file, so here the
// input is the text of the parts, separated by NUL bytes, in this order:
// sheet, shared strings, styles, workbook, the workbook's relationships.
// Missing parts get a usable default; the parts are stored uncompressed in
// a zip file and read as a workbook.
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sheet/xlsx_reader.h"

namespace {

const char* const kNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::filesystem::path File() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("fuzz_xlsx_parts_" + std::to_string(::getpid()) + ".xlsx");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> pieces(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      pieces.emplace_back();
    } else {
      pieces.back() += static_cast<char>(data[i]);
    }
  }
  pieces.resize(5);
  const std::string ns = kNs;
  if (pieces[3].empty()) {
    pieces[3] = "<workbook xmlns:r=\"" + ns +
                "\"><sheets><sheet name=\"A\" r:id=\"rId1\"/></sheets></workbook>";
  }
  if (pieces[4].empty()) {
    pieces[4] = "<Relationships><Relationship Id=\"rId1\" Type=\"" + ns +
                "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
                ns +
                "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" +
                ns + "/styles\" Target=\"styles.xml\"/></Relationships>";
  }
  const char* const names[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml",
                               "xl/workbook.xml", "xl/_rels/workbook.xml.rels"};
  int error = 0;
  zip_t* archive = zip_open(File().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return 0;
  for (int i = 0; i < 5; ++i) {
    zip_source_t* source = zip_source_buffer(archive, pieces[i].data(), pieces[i].size(), 0);
    zip_int64_t index = source ? zip_file_add(archive, names[i], source, ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return 0;
    }
    zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    return 0;
  }
  valmor::sheet::ReadLimits limits;
  limits.cells = 1u << 20;
  limits.textBytes = 64u << 20;
  const auto result = valmor::sheet::ReadXlsx(File(), limits);
  if (!result.workbook) return 0;
  size_t seen = 0;
  for (int i = 0; i < result.workbook->SheetCount(); ++i) {
    const auto& sheet = result.workbook->SheetAt(i);
    for (int row = 0; row < sheet.RowCount(); ++row) {
      if (const auto* format = sheet.FindRow(row))
        for (const auto& cell : format->cells) {
          seen += cell.text.size() + cell.Runs().size();
          (void)result.workbook->StyleOf(cell.style);
        }
    }
    seen += sheet.Merges().size();
  }
  return seen == static_cast<size_t>(-1);
}
