// Speed of the catalogue editor's list load and of the word search on a
// catalogue of 30,000 entries (new layout, Prov. BZ codes, two to six text
// lines per language), against one full read of the same table: every field
// and memo of every record read with the engine's ordinary getters and the
// text decoded. Results go into docs/performance.md.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "foundation/active_code_structure.h"
#include "platform/dbase/table.h"
#include "platform/interaction/scripted_interaction.h"
#include "platform/rows/tree_rows.h"
#include "store/main_db.h"
#include "store/text_bytes.h"
#include "store/text_db.h"
#include "texts/catalogue_tree.h"
#include "texts/word_search.h"

namespace {

namespace fs = std::filesystem;
using valmor::store::TextKind;

constexpr int kEntries = 30000;

const char* const kWords[] = {"Beton",  "Stahl", "Schalung", "Mauerwerk", "Putz", "Estrich",
                              "Aushub", "Rohr",  "Kabel",    "Fliesen",   "Dach", "Fenster"};

struct Catalogue {
  valmor::store::TMainDB mainDb;
  valmor::ScriptedInteraction quiet;
  valmor::store::TTextDB texts{mainDb, quiet};
  fs::path table;

  Catalogue() {
    valmor::SetKeyFormat(valmor::kDefaultKeyFormat);
    const fs::path dir = fs::temp_directory_path() / "valmor_catalogue_bench";
    fs::remove_all(dir);
    fs::create_directories(dir / "d");
    table = dir / "d" / "bench";
    texts.Create(table, true, TextKind::kStandard, valmor::kDefaultKeyFormat, true);
    texts.Open(table, TextKind::kStandard);
    std::mt19937 rng(7);
    int written = 0;
    for (int a = 1; written < kEntries; ++a) {
      for (int b = 1; b <= 30 && written < kEntries; ++b) {
        for (int c = 1; c <= 10 && written < kEntries; ++c) {
          for (int d = 1; d <= 10 && written < kEntries; ++d, ++written) {
            char code[16];
            std::snprintf(code, sizeof code, "%02d%02d%02d%02d", a, b, c, d);
            valmor::store::TText text;
            text.code = code;
            const int lines = 2 + static_cast<int>(rng() % 5);
            for (int l = 0; l < lines; ++l) {
              text.fullGerman += std::string(l ? "\r\n" : "") + kWords[rng() % 12] +
                                 " nach Angabe der Bauleitung, Lieferung und Einbau " +
                                 std::to_string(rng() % 1000);
              text.fullItalian += std::string(l ? "\r\n" : "") +
                                  "fornitura e posa in opera secondo indicazioni " +
                                  std::to_string(rng() % 1000);
            }
            // One entry in a thousand holds the rare words.
            if (written % 1000 == 999) {
              text.fullGerman += " Sonderanfertigung, Mörtel";
              text.fullItalian += " su misura";
            }
            text.unitGerman = "m²";
            text.unitItalian = "mq";
            text.price = 10 + rng() % 5000 / 100.0;
            text.euro = true;
            texts.Write(TextKind::kStandard, text);
          }
        }
      }
    }
  }
};

Catalogue& Shared() {
  static Catalogue catalogue;
  return catalogue;
}

// Reads every record of the catalogue's table, every field and memo, in
// record order through a table handle of its own, and decodes the text;
// `zeroCopy` reads the character fields and the memo as views instead of
// copies.
size_t ReadWholeTable(bool zeroCopy) {
  Catalogue& catalogue = Shared();
  static std::unique_ptr<valmor::dbase::Table> table =
      valmor::dbase::Table::Open(catalogue.mainDb.Engine(), catalogue.table);
  valmor::dbase::Table& t = *table;
  const auto codice = t.Field("CODICE");
  const auto conc = t.Field("CONC");
  const auto prezzo = t.Field("PREZZO");
  const auto iseuro = t.Field("ISEURO");
  const auto ctesto = t.Field("CTESTO");
  const auto testo = t.Field("TESTO");
  size_t bytes = 0;
  for (uint32_t record = 1; record <= t.RecCount(); ++record) {
    t.Go(record);
    double price = t.Double(prezzo);
    bytes += static_cast<size_t>(price > 0) + (t.Char(conc) == 'T') + (t.Char(iseuro) == 'T');
    valmor::store::DecodedText text;
    if (zeroCopy) {
      bytes += t.StrView(codice).size();
      text = valmor::store::DecodeNewLayoutText(t.StrView(ctesto), t.MemoView(testo));
    } else {
      bytes += t.Str(codice).size();
      text = valmor::store::DecodeNewLayoutText(t.Str(ctesto), t.MemoStr(testo));
    }
    bytes += text.fullGerman.size() + text.fullItalian.size() + text.unitGerman.size() +
             text.unitItalian.size();
  }
  return bytes;
}

// The reference: one full read of the table, with the engine's getters.
void BM_FullRead(benchmark::State& state) {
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
