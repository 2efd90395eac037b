// Speed of the catalogue editor's list load and of the word search on a
// catalogue of 30,000 entries (new layout, Prov. BZ codes, two to six text
// lines per language), against one full read of the same table: every field
// and memo of every record read with the engine's ordinary getters and the
// text decoded. Results go into docs/performance.md.
#include <benchmark/benchmark.h>

#include "platform/rows/tree_rows.h"
#include "store/text_db.h"
#include "support/catalogue_archive.h"
#include "texts/catalogue_tree.h"
#include "texts/word_search.h"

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

// The same read with views of fields and memos instead of copies (the word
// search reads memos this way).
void BM_FullReadZeroCopy(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadWholeTable(true));
}
BENCHMARK(BM_FullReadZeroCopy)->Unit(benchmark::kMillisecond);

// Every entry read once through the store, in code order, as whole texts
// (code, units, both languages split into short and long texts).
void BM_StoreRead(benchmark::State& state) {
  auto& texts = Shared().texts;
  for (auto _ : state) {
    size_t bytes = 0;
    for (auto text = texts.ReadAfter("", TextKind::kStandard); text;
         text = texts.ReadAfter(text->code, TextKind::kStandard)) {
      bytes += text->fullGerman.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_StoreRead)->Unit(benchmark::kMillisecond);

void Search(benchmark::State& state, const char* words, int maxResults,
            valmor::texts::SearchMode mode = valmor::texts::SearchMode::kAnyWord,
            valmor::Language language = valmor::Language::German) {
  auto& texts = Shared().texts;
  valmor::texts::WordSearchRequest request{words, mode, language};
  request.maxResults = maxResults;
  size_t hits = 0;
  for (auto _ : state) {
    hits = valmor::texts::RunWordSearch(texts, TextKind::kStandard, request).hits.size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = static_cast<double>(hits);
}

// The window's default maximum of 100: a common word answers at once.
void BM_SearchCommonWord(benchmark::State& state) { Search(state, "schalung", 100); }
BENCHMARK(BM_SearchCommonWord)->Unit(benchmark::kMillisecond);

// A rare word: the whole catalogue is read and tested.
void BM_SearchRareWord(benchmark::State& state) { Search(state, "sonderanfertigung", 400); }
BENCHMARK(BM_SearchRareWord)->Unit(benchmark::kMillisecond);

// Two words that must both occur, one of them with an umlaut (lowered in
// the table's code page).
void BM_SearchAllWords(benchmark::State& state) {
  Search(state, "MÖRTEL beton", 400, valmor::texts::SearchMode::kAllWords);
}
BENCHMARK(BM_SearchAllWords)->Unit(benchmark::kMillisecond);

// The Italian texts, which the compound stores after the German ones.
void BM_SearchItalian(benchmark::State& state) {
  Search(state, "su misura", 400, valmor::texts::SearchMode::kExactPhrase,
         valmor::Language::Italian);
}
BENCHMARK(BM_SearchItalian)->Unit(benchmark::kMillisecond);

// Opening the editor: the lazily filled tree of the standard texts.
void BM_LazyTree(benchmark::State& state) {
  auto& texts = Shared().texts;
  for (auto _ : state) {
    valmor::TTreeRows rows;
    valmor::texts::BuildLazyCatalogueTree(rows, texts, TextKind::kStandard);
    benchmark::DoNotOptimize(rows.NodeCount());
  }
}
BENCHMARK(BM_LazyTree)->Unit(benchmark::kMillisecond);

// For comparison: the whole tree, as special positions are built.
void BM_WholeTree(benchmark::State& state) {
  auto& texts = Shared().texts;
  for (auto _ : state) {
    valmor::TTreeRows rows;
    valmor::texts::BuildCatalogueTree(rows, texts, TextKind::kStandard);
    benchmark::DoNotOptimize(rows.NodeCount());
  }
}
BENCHMARK(BM_WholeTree)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
