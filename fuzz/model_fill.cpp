// Fuzzes the filling of a model workbook: the bytes are opened as a model,
// a few cells get texts, formulas, borders and bold type, and the result is
// saved. Damaged models must be refused, never crash.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sheet/model_fill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace valmor::sheet;
  SheetMessage error;
  auto fill = ModelFill::OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!fill) return 0;
  fill->SetText(3, 2, "Text\n=A1");
  fill->SetNumber(3, 5, 2.5);
  fill->SetFormula(3, 7, "=SUM(H4:H6");
  fill->BorderAround(3, 2, BorderLine::Thin);
  fill->RangeBorderAround(CellRange{3, 0, 5, 15}, BorderLine::Medium);
  fill->SetBold(CellRange{0, 0, 6, 3});
  fill->SetRowHeight(3, 25);
  const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                    ("fuzz_model_fill_" + std::to_string(::getpid()) + ".xlsx");
  fill->Save(out);
  std::error_code ec;
  std::filesystem::remove(out, ec);
  return 0;
}
