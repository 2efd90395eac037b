// A lire project of 50,000 positions (five variants of 10,000 codes), 2,000
// project texts, 10 measurement books of 5,000 entries and daywork and
// rental lists converted to euro, against copying the same files, in one run
// on the same data. The conversion moves the files into the "_lire" folder
// (copy, then delete) and writes every table anew; the counter "ratio" of
// the third benchmark is conversion time over copy time, measured in the
// same iteration ("ratio_synced" against copies brought to the disk).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/active_code_structure.h"
#include "platform/interaction/console_interaction.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"
#include "store/text_db.h"
#include "tools/project_euro_conversion.h"

#include "support/bench_data.h"

namespace {

namespace fs = std::filesystem;
using namespace valmor;

constexpr int kVariants = 5;
constexpr int kCodes = 10000;  // per variant: 50,000 positions
constexpr int kTexts = 2000;
constexpr int kBooks = 10;
constexpr int kEntries = 5000;  // per book
constexpr int kLists = 5;       // per kind and statement
// With statements 1 to kBooks, lists 1 to kLists and this many entries per list, each of the two
// slots gets 10 × 5 × 10 = 500 entries.
constexpr int kListEntries = 10;

constexpr const char* kTemplateName = "valmor_euro_conversion_bench_data_v1";

std::string Code(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%02d.%02d", 1 + i / 1000, 1 + i / 100 % 10,
                1 + i / 10 % 10, 1 + i % 10);
  return text;
}

// Members are built in declaration order, and each store takes references to those above it, so
// this order must stay; both console streams write into sink, so no interaction output reaches the
// terminal.
struct Stores {
  std::ostringstream sink;
  ConsoleInteraction ui{sink, sink};
  store::TMainDB mainDb;
  store::TTextDB texts{mainDb, ui};
  store::TMassenDB massen{mainDb, texts, ui};
  store::TMsbuDB books{mainDb.Engine()};
  store::TRegieDB lists{mainDb.Engine()};
  tools::ToolStores tools{mainDb.Engine(), texts, massen, books, lists};
};

// The lire project's tables, in the new layout with ISEURO "F".
void Fill(const fs::path& folder) {
  // Fill uses its own Stores, and every table is closed before it returns.
  Stores s;
  s.massen.Create(folder / "massen", true);
  s.massen.Open(folder, 0, false);
  // Every variant repeats the same kCodes codes, so each code appears once per variant.
  for (int v = 0; v < kVariants; ++v) {
    for (int i = 0; i < kCodes; ++i) {
      store::TMassen position;
      position.code = Code(i);
      position.variant = v;
      position.price = 19362.7 + i;
      position.lines = {"Erdgeschoss", "=2*(3,10+4,25)*2,80"};
      s.massen.Write(position);
    }
  }
  s.massen.NewVariant(kVariants - 1);
  s.massen.Close(0);

  s.texts.Create(folder / "text", true, store::TextKind::kProject, "4M0SN2SN2SN2SN2", false);
  s.texts.Open(folder / "text", store::TextKind::kProject);
  for (int i = 0; i < kTexts; ++i) {
    store::TText text;
    text.code = Code(i);
    text.fullGerman = "Aushub für Fundamente " + std::to_string(i);
    text.fullItalian = "Scavo per fondazioni " + std::to_string(i);
    text.unitGerman = text.unitItalian = "m3";
    text.price = 38725.4 + i;
    s.texts.Write(store::TextKind::kProject, text);
  }
  s.texts.Close(store::TextKind::kProject);

  s.books.Create(folder, true);
  s.books.Open(folder, false);
  // Books and entry numbers start at 1; n stays below kCodes, so n % kCodes is just n and the
  // codes run from Code(1) to Code(5000).
  for (int b = 1; b <= kBooks; ++b) {
    for (int n = 1; n <= kEntries; ++n) {
      store::TMsbu entry;
      entry.book = b;
      entry.number = n;
      entry.code = CodeToStorage(Code(n % kCodes));
      entry.price = 23900;
      // The month is the book number, 1 to 10, and the day 1 + n % 28 stays in 1..28, so every
      // date is valid.
      entry.date = {2001, b, 1 + n % 28};
      entry.lines = {"Erdgeschoss", "=2*(3,10+4,25)*2,80"};
      s.books.Write(entry, s.ui, false);
    }
    s.books.LastEntry(b);
  }
  // The book table is synced before it is closed.
  s.books.Sync();
  s.books.Close();

  for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
    s.lists.Create(folder, true, slot);
    s.lists.Open(folder, false, slot);
    for (int st = 1; st <= kBooks; ++st) {
      for (int list = 1; list <= kLists; ++list) {
        for (int e = 0; e < kListEntries; ++e) {
          store::TRegie entry;
          entry.statement = st;
          entry.list = list;
          entry.code = CodeToStorage(Code(e));
          // Only daywork entries get a name; rental entries leave it unset.
          if (store::TRegieDB::IsDaywork(slot)) entry.name = "Arbeiter " + std::to_string(100 + e);
          entry.price = 48000;
          // One pair of date and 8 per entry, matching the quantity of 8 set below.
          entry.pairs = {{DateToEngine({2001, st, 1 + e}), 8}};
          entry.quantity = 8;
          s.lists.Write(entry, slot);
        }
        // The total is computed once per list, after all of its entries are written.
        s.lists.ComputeTotal(st, list, slot);
      }
    }
    s.lists.Close(slot);
  }
  // Binary mode keeps the "\r\n" line endings exactly as written.
  std::ofstream(folder / "beschr.ini", std::ios::binary)
      << "[buch]\r\neuro=0\r\nnewfmt=1\r\nvsumme=1936270000.000\r\n"
         "[sal]\r\ntot1=193627000.000\r\ntotreg1=1936270.000\r\n";
}

struct Bench {
  // The process id in the folder name keeps runs that share the temporary directory apart.
  fs::path root = fs::temp_directory_path() / ("valmor_euro_bench_" + std::to_string(getpid()));
  fs::path lire = root / "template";
  fs::path project = root / "Projekt";
  fs::path copy = root / "Kopie";

  Bench() {
    // The key format is set before the template is filled and before any conversion runs.
    SetKeyFormat("4M0SN2SN2SN2SN2");
    fs::create_directories(root);
    bench::CopyBenchData(kTemplateName, lire, Fill);
    // The "complete" file is removed from the template folder so that Reset does not copy it into
    // the project.
    fs::remove(lire / "complete");
  }
  ~Bench() { fs::remove_all(root); }

  // A fresh lire project, and no "_lire" folder beside it.
  void Reset() {
    fs::remove_all(project);
    // The conversion's result from an earlier iteration is removed, so every conversion starts
    // from the same state.
    fs::remove_all(root / "Projekt_lire");
    fs::remove_all(copy);
    fs::copy(lire, project, fs::copy_options::recursive);
  }
  // The reference: every file of the project copied into another folder.
  void CopyFiles() {
    fs::create_directories(copy);
    // The iteration is not recursive and copy_file takes only regular files, so the project is
    // expected to hold files only, with no subfolders.
    for (const auto& entry : fs::directory_iterator(project)) {
      fs::copy_file(entry.path(), copy / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
  // The same, each copy brought to the disk (as the conversion's tables are
  // when they are closed).
  void CopyFilesSynced() {
    CopyFiles();
    for (const auto& entry : fs::directory_iterator(copy)) {
      // A read-only descriptor is opened for fsync; if open fails the file is skipped, and the
      // result of fsync is not checked.
      const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
      }
    }
  }
  bool Convert() {
    // Each conversion gets new stores, so no table opened by an earlier run stays open.
    Stores s;
    // Any outcome other than kDone counts as a failure.
    return tools::ConvertProjectToEuro(project, s.tools, s.ui).outcome == tools::ToolOutcome::kDone;
  }
};

Bench& Shared() {
  // The static is built on the first benchmark that runs and shared by all four, so the template
  // is made once; its destructor removes root at program exit.
  static Bench bench;
  return bench;
}

void BM_CopyProjectFiles(benchmark::State& state) {
  Bench& b = Shared();
  for (auto _ : state) {
    // Reset stays outside the measured time, so only the copy is timed.
    state.PauseTiming();
    b.Reset();
    state.ResumeTiming();
    b.CopyFiles();
  }
}

void BM_CopyProjectFilesSynced(benchmark::State& state) {
  Bench& b = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    b.Reset();
    state.ResumeTiming();
    b.CopyFilesSynced();
  }
}

void BM_ConvertProject(benchmark::State& state) {
  Bench& b = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    b.Reset();
    state.ResumeTiming();
    if (!b.Convert()) {
      // After SkipWithError, break leaves the loop so no further iteration runs.
      state.SkipWithError("conversion failed");
      break;
    }
  }
}

// Both in every iteration, on the same fresh copy of the data.
void BM_ConversionOverCopy(benchmark::State& state) {
  Bench& b = Shared();
  double copySeconds = 0;
  double syncedSeconds = 0;
  double convertSeconds = 0;
  for (auto _ : state) {
    // The timing is not paused here; the three steps are timed by hand with steady_clock, so Reset
    // is left out of the counters.
    b.Reset();
    auto start = std::chrono::steady_clock::now();
    b.CopyFiles();
    copySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The first copy is removed so that the synced copy writes new files rather than overwriting
    // them.
    fs::remove_all(b.copy);
    start = std::chrono::steady_clock::now();
    b.CopyFilesSynced();
    syncedSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The conversion runs last because it moves the project's files away, and both copies need
    // them.
    start = std::chrono::steady_clock::now();
    if (!b.Convert()) {
      state.SkipWithError("conversion failed");
      break;
    }
    convertSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Counters are mean milliseconds per iteration, for example 3 iterations totalling 0.6 s of
  // copying give copy_ms 200.
  state.counters["copy_ms"] = 1000 * copySeconds / state.iterations();
  state.counters["convert_ms"] = 1000 * convertSeconds / state.iterations();
  state.counters["synced_copy_ms"] = 1000 * syncedSeconds / state.iterations();
  // A zero copy time gives a ratio of 0 rather than a division by zero.
  state.counters["ratio"] = copySeconds > 0 ? convertSeconds / copySeconds : 0;
  state.counters["ratio_synced"] = syncedSeconds > 0 ? convertSeconds / syncedSeconds : 0;
}

// The iteration counts are fixed, because each iteration needs a fresh copy of the project.
BENCHMARK(BM_CopyProjectFiles)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CopyProjectFilesSynced)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ConvertProject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConversionOverCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
