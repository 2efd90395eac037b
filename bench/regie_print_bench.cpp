// A progress statement with 200 lists (100 daywork and 100 rental lists) of
// 100 entries each, every entry with 30 dated quantities: reading the
// records of both tables with the engine (and, for comparison, through the
// daywork store as the printout reads them), against writing the printout
// of every list of the statement as Rich Text in one document (`valmor-cli
// print lists` without --kind, without conversion), in one run on the same
// data.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/codepage/code_pages.h"
#include "platform/dbase/table.h"
#include "platform/interaction/console_interaction.h"
#include "reports/regie_printout.h"
#include "store/main_db.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"
#include "store/text_db.h"

#include "support/bench_data.h"

namespace {

namespace fs = std::filesystem;
using namespace valmor;

constexpr int kLists = 100;  // of each kind
constexpr int kEntries = 100;
constexpr int kDates = 30;

std::string Code(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%02d.%02d", 1 + i / 50, 1 + i / 10 % 5, 1,
                1 + i % 10);
  return text;
}

// Generated once into a template folder and copied for each run. Bump the
// version when the data below changes.
constexpr const char* kTemplateName = "valmor_regie_print_bench_data_v1";

struct Project {
  fs::path dir =
      fs::temp_directory_path() / ("valmor_regie_print_bench_" + std::to_string(getpid()));
  std::ostringstream sink;
  ConsoleInteraction ui{sink, sink};
  store::TMainDB mainDb;
  store::TTextDB texts{mainDb, ui};
  store::TRegieDB lists{mainDb.Engine()};

  Project() {
    SetKeyFormat("4M0SN2SN2SN2SN2");
    bench::CopyBenchData(kTemplateName, dir, [this](const fs::path& building) { Fill(building); });
    texts.Open(dir / "d" / "std", store::TextKind::kStandard);
    // As the command line opens the project: for reading.
    mainDb.Engine().Options().readOnly = true;
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) lists.Open(dir, true, slot);
  }
  // Writes the tables of the data set into `building`.
  void Fill(const fs::path& building) {
    fs::create_directories(building / "d");
    texts.Create(building / "d" / "std", true, store::TextKind::kStandard, "4M0SN2SN2SN2SN2", true);
    texts.Open(building / "d" / "std", store::TextKind::kStandard);
    for (int i = 0; i < kEntries; ++i) {
      store::TText text;
      text.code = Code(i);
      text.fullGerman = text.longGerman = text.shortGerman = "Facharbeiter";
      text.fullItalian = text.longItalian = text.shortItalian = "Operaio specializzato";
      text.unitGerman = text.unitItalian = "h";
      text.price = 38.5;
      text.euro = true;
      texts.Write(store::TextKind::kStandard, text);
    }
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
      lists.Create(building, true, slot);
      lists.Open(building, true, slot);
      for (int list = 1; list <= kLists; ++list) {
        for (int e = 0; e < kEntries; ++e) {
          store::TRegie entry;
          entry.statement = 1;
          entry.list = list;
          entry.code = CodeToStorage(Code(e));
          if (store::TRegieDB::IsDaywork(slot)) entry.name = "Arbeiter " + std::to_string(1000 + e);
          entry.price = 38.5;
          entry.euro = true;
          for (int d = 0; d < kDates; ++d) {
            entry.pairs.push_back({DateToEngine({2024, 4, 1 + d}), 1 + (e + d) % 8});
            entry.quantity += entry.pairs.back().quantity;
          }
          lists.Write(entry, slot);
        }
        lists.ComputeTotal(1, list, slot);
      }
      lists.Close(slot);
    }
    texts.CloseAll();
  }
  ~Project() {
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) lists.Close(slot);
    texts.CloseAll();
    fs::remove_all(dir);
  }
};

Project& Shared() {
  static Project project;
  return project;
}

// The reference: every record of both tables through the engine's ordinary
// getters, character fields and the memo decoded from CP850.
void BM_ReadListRecords(benchmark::State& state) {
  Project& p = Shared();
  for (auto _ : state) {
    size_t sum = 0;
    double total = 0;
    for (const char* name : {"regp", "regm"}) {
      auto t = dbase::Table::Open(p.mainDb.Engine(), p.dir / name);
      const auto statement = t->Field("MSBU"), list = t->Field("REGL"), code = t->Field("CODICE"),
                 price = t->Field("PREZZO"), euro = t->Field("ISEURO"),
                 quantity = t->Field("QNTTOT"), memo = t->Field("REGIS");
      const auto person = t->Field("NOME");
      for (int rc = t->Top(); rc == dbase::kSuccess; rc = t->Skip(1)) {
        const std::string codeText = codepage::OemToUtf8(t->Str(code));
        const std::string nameText = person ? codepage::OemToUtf8(t->Str(person)) : std::string();
        const std::string memoText = codepage::OemToUtf8(t->MemoStr(memo));
        sum += codeText.size() + nameText.size() + memoText.size() + t->Char(statement) +
               t->Char(list) + t->Char(euro);
        total += t->Double(price) * t->Double(quantity);
      }
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(total);
  }
}

// The same records as the printout reads them: every list's entries
// through the daywork store, dated quantities decoded.
void BM_ReadListEntries(benchmark::State& state) {
  Project& p = Shared();
  for (auto _ : state) {
    std::size_t pairs = 0;
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
      for (int list = 1; list <= kLists; ++list) {
        for (const store::TRegie& entry : p.lists.Entries(1, list, slot)) {
          pairs += entry.pairs.size();
        }
      }
    }
    if (pairs != 2u * kLists * kEntries * kDates) {
      state.SkipWithError("pairs missing");
      break;
    }
  }
}

// Takes the document chunk by chunk and keeps its length: the printout's
// own work, without where the document goes.
class CountingSink : public RtfSink {
 public:
  bool Take(std::string_view bytes) override {
    bytes_ += bytes.size();
    benchmark::DoNotOptimize(bytes.data());
    return true;
  }
  std::size_t bytes_ = 0;
};

// Writes the document into a file as it comes.
class FileSink : public RtfSink {
 public:
  explicit FileSink(const fs::path& path) : file_(std::fopen(path.c_str(), "wb")) {}
  ~FileSink() override {
    if (file_ != nullptr) std::fclose(file_);
  }
  bool Take(std::string_view bytes) override {
    return file_ != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  }

 private:
  std::FILE* file_;
};

std::vector<TRegiePrintOptions> EveryList() {
  std::vector<TRegiePrintOptions> chosen;
  for (int kind : {kDayworkKind, kRentalKind}) {
    for (int list = 1; list <= kLists; ++list) {
      TRegiePrintOptions o;
      o.kind = kind;
      o.statement = 1;
      o.list = list;
      chosen.push_back(o);
    }
  }
  return chosen;
}

TRegiePrintSource Source(Project& p) {
  static const ApproximateFontMetrics metrics;
  return {p.lists, p.texts, {},       {}, LayoutSettings(RegieLayoutFamily()),
          metrics, TitleLanguage::Bilingual, {}, {}};
}

// `valmor-cli print lists` on the statement: every list of both kinds in
// one document, handed on in chunks as it is written.
void BM_PrintLists(benchmark::State& state) {
  Project& p = Shared();
  const std::vector<TRegiePrintOptions> chosen = EveryList();
  for (auto _ : state) {
    TRegiePrintSource source = Source(p);
    CountingSink sink;
    const TRegiePrintResult result = BuildRegiePrintouts(chosen, source, sink);
    if (result.printed != 2 * kLists * kEntries) {
      state.SkipWithError("entries missing");
      break;
    }
    state.counters["bytes"] = static_cast<double>(sink.bytes_);
  }
}

// The same document whole in memory (as the dialog keeps it), and streamed
// into a file: what holding the document, or writing it, adds.
void BM_PrintListsInMemory(benchmark::State& state) {
  Project& p = Shared();
  const std::vector<TRegiePrintOptions> chosen = EveryList();
  for (auto _ : state) {
    TRegiePrintSource source = Source(p);
    const TRegiePrintResult result = BuildRegiePrintouts(chosen, source);
    if (result.printed != 2 * kLists * kEntries) {
      state.SkipWithError("entries missing");
      break;
    }
    benchmark::DoNotOptimize(result.document.Bytes().data());
  }
}

void BM_PrintListsToFile(benchmark::State& state) {
  Project& p = Shared();
  const std::vector<TRegiePrintOptions> chosen = EveryList();
  for (auto _ : state) {
    TRegiePrintSource source = Source(p);
    FileSink sink(p.dir / "lists.rtf");
    const TRegiePrintResult result = BuildRegiePrintouts(chosen, source, sink);
    if (result.printed != 2 * kLists * kEntries || !result.complete) {
      state.SkipWithError("entries missing");
      break;
    }
  }
}

}  // namespace

BENCHMARK(BM_ReadListRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadListEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintListsInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintListsToFile)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Shared();  // the data, before any timing
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
