#pragma once
// The parts of a model workbook held in memory while it is filled, with the
// names of its first sheet and its styles part, and the writing of the
// parts as a new file.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sheet/sheet_message.h"

namespace valmor::sheet {

struct ModelParts {
  std::vector<std::pair<std::string, std::string>> parts;  // name, bytes; in file order
  std::string sheetPart;   // "xl/worksheets/sheet1.xml"
  std::string stylesPart;  // "xl/styles.xml"
  std::string* Find(std::string_view name);
};

// False with the reason in `error` when the bytes are no workbook, a part
// is damaged or too large, or the first sheet or the styles part is missing.
bool LoadModelParts(std::string_view bytes, const std::string& fileName, ModelParts& parts,
                    SheetMessage& error);

// Writes the parts as a zip file at `path` (through a temporary file beside
// it); false with the reason in `error`.
bool SaveModelParts(const ModelParts& parts, const std::filesystem::path& path,
                    SheetMessage& error);

}  // namespace valmor::sheet
