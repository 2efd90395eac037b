// Writes the program's own models of the comparison workbooks
// ("vergleich.xlsx", "perizia.xlsx") into the folder given; the build runs
// it so that they lie beside the program in "data/templates".
#include <filesystem>
#include <iostream>

#include "interchange/comparison_models.h"
#include "platform/sheet/xlsx_writer.h"

int main(int argc, char** argv) {
  using namespace valmor;
  if (argc != 2) {
    std::cerr << "usage: make-models FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (auto kind : {interchange::ComparisonKind::kVariants, interchange::ComparisonKind::kMeasured}) {
    const auto path = folder / interchange::ComparisonModelName(kind);
    const auto written = sheet::WriteXlsx(interchange::BuildComparisonModel(kind), path);
    if (!written.ok) {
      std::cerr << written.error.german << "\n";
      return 1;
    }
  }
  return 0;
}
