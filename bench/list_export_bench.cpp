// The list export of a 50,000-row estimate list: the workbook model built
// from the list in the generic layout (text cut, figures parsed, total as a
// formula) and in the STR layout, and the generic workbook written to a
// file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "interchange/list_workbook.h"
#include "platform/sheet/xlsx_writer.h"

namespace {

using namespace valmor::interchange;

// Every benchmark in this file uses this number of rows. The first call to List() happens inside
// the timed loop of whichever benchmark runs first, so that iteration also pays for building the
// rows.
constexpr int kRows = 50000;

// The list is built once, in a function-local static, and every benchmark shares it. Only
// BuildListWorkbook's work differs between runs.
const ExportedList& List() {
  static const ExportedList list = [] {
    ExportedList l;
    l.columns = {{"Kode", 170, false}, {"Text", 400, false}, {"Maß.", 50, false},
                 {"Menge", 90, true},  {"Preis", 100, true}, {"Gesamt", 110, true}};
    l.rows.reserve(kRows);
    char code[32];
    for (int i = 0; i < kRows; ++i) {
      std::snprintf(code, sizeof code, "%02d.%02d.%02d.%02d", 1 + i / 10000, i / 1000 % 10,
                    i / 100 % 10, i % 100);
      // Every tenth row, from row 0 on, is a "T" heading with empty unit and figures. The other
      // rows are "P" rows with decimal-comma figures and a two-line text joined by CRLF.
      const bool heading = i % 10 == 0;
      l.rows.push_back(
          {heading ? "T" : "P",
           {code, "Stahlbeton C25/30 für Fundamente,\r\neinschließlich Schalung und Bewehrung",
            heading ? "" : "m³", heading ? "" : "1.234,50", heading ? "" : "145,00",
            heading ? "" : "179.002,50"}});
    }
    return l;
  }();
  return list;
}

// The text column is cut to 40 characters, and column 6 gets a formula from the pattern. D and E
// are the fourth and fifth columns, Menge and Preis.
ListExportOptions Generic() {
  ListExportOptions options;
  options.textColumn = 2;
  options.textLength = 40;
  options.formulaColumn = 6;
  options.formulaPattern = "=D%d*E%d";
  options.useFormula = true;
  return options;
}

void BM_BuildGenericList(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildListWorkbook(List(), Generic()));
}
BENCHMARK(BM_BuildGenericList)->Unit(benchmark::kMillisecond);

// Only the layout is set here; every other option keeps its default.
void BM_BuildStrList(benchmark::State& state) {
  ListExportOptions options;
  options.layout = ListLayout::kStr;
  for (auto _ : state) benchmark::DoNotOptimize(BuildListWorkbook(List(), options));
}
BENCHMARK(BM_BuildStrList)->Unit(benchmark::kMillisecond);

void BM_BuildAndWriteGenericList(benchmark::State& state) {
  // The process id in the name keeps concurrent runs from writing the same file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("valmor_list_bench_" + std::to_string(::getpid()) + ".xlsx");
  for (auto _ : state) {
    // A failed write stops the benchmark with an error instead of timing failures. In both cases
    // the file is removed after the loop.
    if (!valmor::sheet::WriteXlsx(BuildListWorkbook(List(), Generic()), file).ok) {
      state.SkipWithError("the workbook could not be written");
      break;
    }
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_BuildAndWriteGenericList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
