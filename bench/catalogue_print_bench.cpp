// Speed of the catalogue list of a 30,000-entry archive (the archive of the
// catalogue benchmark), against one full read of the same table; the list
// is to take at most twice the read. Results go into docs/performance.md.
#include <benchmark/benchmark.h>

#include "reports/catalogue_report.h"
#include "support/catalogue_archive.h"

namespace {

using valmor::bench::ReadWholeTable;
using valmor::bench::Shared;
using valmor::store::TextKind;

// The reference: one full read of the table, with the engine's getters.
void BM_FullRead(benchmark::State& state) {
  Shared();  // made (or copied) before the timing
  for (auto _ : state) benchmark::DoNotOptimize(ReadWholeTable(false));
}
BENCHMARK(BM_FullRead)->Unit(benchmark::kMillisecond);

// The whole archive as the list prints it, the document handed on as it is
// written (as to a file).
void PrintCatalogue(benchmark::State& state, bool longText, bool bilingual) {
  auto& texts = Shared().texts;
  const valmor::ApproximateFontMetrics metrics;
  valmor::TCatalogueOptions options;
  options.longText = longText;
  options.bilingual = bilingual;
  size_t bytes = 0;
  for (auto _ : state) {
    valmor::bench::CountingSink sink;
    valmor::TCatalogueSource source{texts,
                                    TextKind::kStandard,
                                    valmor::CatalogueKind::kStandard,
                                    "bench",
                                    {},
                                    valmor::LayoutSettings(valmor::CatalogueLayoutFamily()),
                                    metrics,
                                    valmor::TitleLanguage::Bilingual,
                                    {},
                                    &sink};
    valmor::BuildCatalogue(options, source);
    bytes = sink.size;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// Short texts in one language.
void BM_CatalogueShort(benchmark::State& state) { PrintCatalogue(state, false, false); }
BENCHMARK(BM_CatalogueShort)->Unit(benchmark::kMillisecond);

// Long texts in both languages: the most the list writes.
void BM_CatalogueLongBilingual(benchmark::State& state) { PrintCatalogue(state, true, true); }
BENCHMARK(BM_CatalogueLongBilingual)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
