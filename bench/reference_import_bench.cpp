// Reading a 30,000-row reference price list (catalogue layout, .xlsx) into
// a standard texts archive, against writing the same 30,000 entries through
// the text store alone, in the same run. Each timed run starts from a fresh
// empty archive. BM_ImportAgainstStore reports the ratio of the two (the
// import may take at most three times the store's writes). Results go into
// docs/performance.md.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/active_code_structure.h"
#include "interchange/reference_import.h"
#include "platform/interaction/interaction.h"
#include "platform/sheet/xlsx_writer.h"
#include "store/main_db.h"
#include "store/text_db.h"

namespace {

namespace fs = std::filesystem;
using valmor::store::TextKind;

constexpr int kRows = 30000;
// The same structure goes to SetKeyFormat before any code is converted, and to the archive when it
// is created.
constexpr const char* kStructure = "4M0SN2SN2SN2SN2";

// Every message is dropped and every confirmation is answered false, so a run never waits for
// input. The using-declaration keeps the base class's other Confirm overloads visible next to the
// override.
class Quiet : public valmor::Interaction {
 public:
  void ShowError(const std::string&) override {}
  void ShowWarning(const std::string&) override {}
  void ShowInformation(const std::string&) override {}
  using Interaction::Confirm;
  bool Confirm(const std::string&, bool, DefaultAnswer) override { return false; }
  void Beep() override {}
  void SetStatusText(const std::string&) override {}
  void ProgressStart(const std::string&, int) override {}
  void ProgressStep(int) override {}
  void ProgressEnd() override {}
  void LetPendingMessagesRun() override {}
};

std::string Code(int i) {
  char code[32];
  std::snprintf(code, sizeof code, "%02d.%02d.%02d.%02d", 1 + i / 1000, 1 + i / 100 % 10,
                1 + i / 10 % 10, 1 + i % 10);
  return code;
}

// The list as a workbook file and the same entries as the store takes them.
struct Data {
  fs::path folder;
  fs::path workbook;
  std::vector<valmor::store::TText> entries;
};

// This is built once, before the timed loops, because every benchmark calls it first. Row 0 holds
// the headers, so entry i is on sheet row i + 1.
const Data& Shared() {
  static const Data data = [] {
    valmor::SetKeyFormat(kStructure);
    Data d;
    d.folder = fs::temp_directory_path() / ("valmor_reference_bench_" + std::to_string(getpid()));
    fs::create_directories(d.folder / "d");
    valmor::sheet::Workbook book;
    valmor::sheet::Sheet& sheet = book.AddSheet("Tabelle1");
    const char* headers[] = {"Kode/Codice",  "Bezeichnung", "Denominazione",
                             "Beschreibung", "Descrizione", "",
                             "U.M.",         "Euro"};
    for (int c = 0; c < 8; ++c) sheet.SetText(0, c, headers[c]);
    d.entries.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
      const std::string code = Code(i);
      // The expression is (i % 997) * 0.25 plus 10. Example: i = 1000 gives 1000 % 997 = 3, so the
      // price is 10.75.
      const double price = 10 + i % 997 * 0.25;
      const int r = i + 1;
      sheet.SetText(r, 0, code);
      sheet.SetText(r, 1, "Stahlbeton C25/30 für Fundamente");
      sheet.SetText(r, 2, "Calcestruzzo C25/30 per fondazioni");
      sheet.SetText(r, 3, "einschließlich Schalung und Bewehrung,\nin jeder Tiefe");
      sheet.SetText(r, 4, "compresi casseri e armatura,\na qualsiasi profondità");
      sheet.SetText(r, 5, "m³");
      sheet.SetText(r, 6, "m³");
      sheet.SetNumber(r, 7, price);
      valmor::store::TText text;
      // The store entry holds the same code in storage form, the same units and price, and the
      // description and extra lines joined with CRLF.
      text.code = valmor::CodeToStorage(code);
      text.unitGerman = text.unitItalian = "m³";
      text.fullGerman =
          "Stahlbeton C25/30 für Fundamente\r\neinschließlich Schalung und Bewehrung,\r\nin jeder "
          "Tiefe";
      text.fullItalian =
          "Calcestruzzo C25/30 per fondazioni\r\ncompresi casseri e armatura,\r\na qualsiasi "
          "profondità";
      text.headingGerman = text.headingItalian = true;
      text.price = price;
      text.recordNumber = text.italianRecordNumber = valmor::store::kFindOrAppend;
      d.entries.push_back(std::move(text));
    }
    d.workbook = d.folder / "richtpreise.xlsx";
    valmor::sheet::WriteXlsx(book, d.workbook);
    return d;
  }();
  return data;
}

// A fresh empty archive, open in `texts`.
void FreshArchive(valmor::store::TTextDB& texts, const Data& data) {
  // CloseAll comes first, so the previous run's files are no longer open when every file in "d" is
  // deleted. Then the standard archive is created and opened empty.
  texts.CloseAll();
  for (const auto& item : fs::directory_iterator(data.folder / "d")) fs::remove(item.path());
  texts.SetTextsFolder(data.folder);
  texts.Create(data.folder / "d" / "std", true, TextKind::kStandard, kStructure, true);
  texts.Open(data.folder / "d" / "std", TextKind::kStandard);
}

// Only the write loop is timed, not the reset. Each entry is copied by value, so the shared
// entries stay unchanged whatever Write does with its argument.
double StoreWrites(valmor::store::TTextDB& texts, const Data& data) {
  FreshArchive(texts, data);
  const auto start = std::chrono::steady_clock::now();
  int written = 0;
  for (valmor::store::TText text : data.entries) written += texts.Write(TextKind::kStandard, text);
  benchmark::DoNotOptimize(written);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The timing covers reading the .xlsx file and the import together. The fresh archive is made
// before the clock starts.
double Import(valmor::store::TTextDB& texts, const Data& data, Quiet& quiet) {
  FreshArchive(texts, data);
  const auto start = std::chrono::steady_clock::now();
  const auto read = valmor::interchange::ReadReferenceWorkbook(data.workbook);
  const auto result = valmor::interchange::ImportReferencePrices(
      *read.workbook, valmor::interchange::ReferenceMode::kFull, texts, quiet);
  benchmark::DoNotOptimize(result.written);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Declaration order matters here. texts takes mainDb and quiet in its initializer, so both must be
// constructed before it.
struct Stores {
  valmor::store::TMainDB mainDb;
  Quiet quiet;
  valmor::store::TTextDB texts{mainDb, quiet};
};

void BM_StoreWritesAlone(benchmark::State& state) {
  const Data& data = Shared();
  Stores stores;
  for (auto _ : state) state.SetIterationTime(StoreWrites(stores.texts, data));
}
// With manual time, only the seconds passed to SetIterationTime are reported, so archive resets
// and setup are not counted. Each benchmark runs exactly once.
BENCHMARK(BM_StoreWritesAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReferenceImport(benchmark::State& state) {
  const Data& data = Shared();
  Stores stores;
  for (auto _ : state) state.SetIterationTime(Import(stores.texts, data, stores.quiet));
}
BENCHMARK(BM_ReferenceImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Both in one iteration, reporting import time / store time.
void BM_ImportAgainstStore(benchmark::State& state) {
  const Data& data = Shared();
  Stores stores;
  double store = 0, import = 0;
  for (auto _ : state) {
    // The store run goes first and the import second, and each starts from its own fresh archive.
    // Example: 0.3 s of writes and 0.9 s of import give a ratio of 3.0, the allowed limit.
    store += StoreWrites(stores.texts, data);
    import += Import(stores.texts, data, stores.quiet);
    state.SetIterationTime(import);
  }
  state.counters["ratio"] = import / store;
}
BENCHMARK(BM_ImportAgainstStore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
