// Speed of the table engine against the physical limits on the same data:
// 200,000 records of CODICE C 20, VARIANTE C 1, PREIS N 12.2, FORMULE M with
// the key CODICE+VARIANTE. Results go into docs/performance.md.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/dbase/table.h"

namespace {

namespace db = valmor::dbase;
namespace fs = std::filesystem;

// Both the table and the probe list hold this many entries, so every probe indexes a record that
// exists.
constexpr int kRecords = 200000;
constexpr int kAppends = 20000;
// Tag name, key expression and filter: the index keys on the 20-character code followed by the
// 1-character variant, and leaves out records marked deleted.
const db::TagSpec kTag = {"BENCHK", "CODICE+VARIANTE", ".NOT. DELETED()"};

// Filled once by Prepare before any benchmark runs and then only read.
struct Data {
  fs::path dir;
  // Each key is built the way the index expression forms it, so the same strings can be sorted,
  // mapped and sought.
  std::vector<std::string> keys;  // of every record, in record order
  std::vector<int> probes;        // random record indexes for lookups
};

Data& Shared() {
  static Data data;
  return data;
}

// Gives a 12-character code of the form NN.NN.NN.NNN, each part taken from a fresh random draw;
// equal codes can occur.
std::string Code(std::mt19937& rng) {
  char code[24];
  std::snprintf(code, sizeof code, "%02u.%02u.%02u.%03u", static_cast<unsigned>(rng() % 60),
                static_cast<unsigned>(rng() % 30), static_cast<unsigned>(rng() % 20),
                static_cast<unsigned>(rng() % 500));
  return code;
}

// Draws from `rng` in a fixed order (code, variant, line count, memo numbers, price), so a given
// seed always yields the same records. The price is 0.00 to 99999.99, inside the N 12.2 field.
void AddRecord(db::Table& t, std::mt19937& rng, std::string* keyOut) {
  const std::string code = Code(rng);
  const char variant = static_cast<char>('A' + rng() % 26);
  std::string memo;
  const int lines = 1 + static_cast<int>(rng() % 8);
  for (int l = 0; l < lines; ++l) {
    memo += '=';
    memo += std::to_string(rng() % 1000);
    memo += "*2.5 Laenge Raum\n";
  }
  // A new record is started and blanked before its fields are assigned, and it is only stored by
  // Append.
  t.AppendStart();
  t.Blank();
  t.Assign(t.Field("CODICE"), code);
  t.AssignChar(t.Field("VARIANTE"), variant);
  t.AssignDouble(t.Field("PREIS"), (rng() % 10000000) / 100.0);
  t.MemoAssign(t.Field("FORMULE"), memo);
  t.Append();
  // The code is padded with spaces to the field width of 20 and the variant is appended, giving
  // the 21-character key: 12 characters plus 8 spaces plus the variant letter.
  if (keyOut != nullptr) *keyOut = code + std::string(20 - code.size(), ' ') + variant;
}

// One engine for the whole run. The options are set on every call, before the engine is handed
// out.
db::Engine& BenchEngine() {
  static db::Engine engine;
  engine.Options().autoOpen = false;
  engine.Options().createOverwrites = true;
  return engine;
}

// Starts from an empty folder, appends all records with seed 42 and builds the index only after
// the last append. The probes are drawn afterwards from the same generator, so they too are the
// same on every run.
void Prepare() {
  Data& d = Shared();
  d.dir = fs::temp_directory_path() / "valmor_dbase_bench";
  fs::remove_all(d.dir);
  fs::create_directories(d.dir);
  auto t = db::Table::Create(BenchEngine(), d.dir / "bench",
                             {{"CODICE", 'C', 20, 0},
                              {"VARIANTE", 'C', 1, 0},
                              {"PREIS", 'N', 12, 2},
                              {"FORMULE", 'M', 10, 0}});
  std::mt19937 rng(42);
  d.keys.resize(kRecords);
  for (int i = 0; i < kRecords; ++i) AddRecord(*t, rng, &d.keys[i]);
  t->CreateIndex(d.dir / "benchk", {kTag});
  t->Close();
  d.probes.resize(kRecords);
  // Probes are 0-based positions in `keys`; where a record number is needed the code adds 1.
  for (int& p : d.probes) p = static_cast<int>(rng() % kRecords);
}

// Reads a whole file in one call, with its size taken from seeking to the end.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::string s;
  in.seekg(0, std::ios::end);
  s.resize(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(s.data(), static_cast<std::streamsize>(s.size()));
  return s;
}

// The floor for any read: just the bytes of the table and memo files, with no parsing.
void BM_ReadFileBytes(benchmark::State& state) {
  for (auto _ : state) {
    std::string dbf = ReadFile(Shared().dir / "bench.dbf");
    std::string dbt = ReadFile(Shared().dir / "bench.dbt");
    benchmark::DoNotOptimize(dbf.data());
    benchmark::DoNotOptimize(dbt.data());
  }
}

// The table is opened inside the loop, so each iteration also pays for the open.
void BM_FullScan(benchmark::State& state) {
  for (auto _ : state) {
    auto t = db::Table::Open(BenchEngine(), Shared().dir / "bench");
    const auto code = t->Field("CODICE"), variant = t->Field("VARIANTE"),
               price = t->Field("PREIS"), memo = t->Field("FORMULE");
    size_t sum = 0;
    double total = 0;
    for (int rc = t->Top(); rc == db::kSuccess; rc = t->Skip(1)) {
      sum += static_cast<unsigned char>(t->StrView(code)[0]) + t->Char(variant);
      total += t->Double(price);
      const std::string_view text = t->MemoView(memo);
      // The empty check keeps back() from being called on a record whose memo is empty.
      sum += text.size() + (text.empty() ? 0 : static_cast<unsigned char>(text.back()));
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(total);
  }
}

// Copying the keys is kept out of the time; only the sort is measured, as a bound for building the
// index.
void BM_SortKeys(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> keys = Shared().keys;
    state.ResumeTiming();
    std::sort(keys.begin(), keys.end());
    benchmark::DoNotOptimize(keys.data());
  }
}

// The table is opened once, and each iteration rebuilds the same index file over it.
void BM_BuildIndex(benchmark::State& state) {
  auto t = db::Table::Open(BenchEngine(), Shared().dir / "bench");
  for (auto _ : state) {
    if (!t->CreateIndex(Shared().dir / "benchk", {kTag})) state.SkipWithError("build failed");
  }
}

// The map is built outside the timed loop and maps each key to its 1-based record number;
// lower_bound on a key that is present never returns end.
void BM_MapLookups(benchmark::State& state) {
  std::multimap<std::string, int> map;
  for (int i = 0; i < kRecords; ++i) map.emplace(Shared().keys[i], i + 1);
  for (auto _ : state) {
    long sum = 0;
    for (int p : Shared().probes) sum += map.lower_bound(Shared().keys[p])->second;
    benchmark::DoNotOptimize(sum);
  }
}

// A key that is not found marks the benchmark as failed, but the loop still runs to its end.
void BM_Seeks(benchmark::State& state) {
  auto t = db::Table::Open(BenchEngine(), Shared().dir / "bench");
  t->TagSelect(t->OpenTag(Shared().dir / "benchk"));
  for (auto _ : state) {
    long sum = 0;
    for (int p : Shared().probes) {
      if (t->Seek(Shared().keys[p]) != db::kSuccess) state.SkipWithError("key not found");
      sum += t->RecNo();
    }
    benchmark::DoNotOptimize(sum);
  }
}

// The generator is seeded once, outside the loop, so each iteration appends different records.
// Restoring fresh copies of the three files is not timed, so every run appends to the original
// 200,000 records with the index kept up to date.
void BM_Append20000WithIndex(benchmark::State& state) {
  std::mt19937 rng(9);
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path copy = Shared().dir / "append";
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const char* f : {"bench.dbf", "bench.dbt", "benchk.ntx"})
      fs::copy_file(Shared().dir / f, copy / f);
    state.ResumeTiming();
    auto t = db::Table::Open(BenchEngine(), copy / "bench");
    t->TagSelect(t->OpenTag(copy / "benchk"));
    for (int i = 0; i < kAppends; ++i) AddRecord(*t, rng, nullptr);
    t->Close();
  }
}

// Walks the table in key order through the selected tag rather than in record order.
void BM_WalkIndexOrder(benchmark::State& state) {
  auto t = db::Table::Open(BenchEngine(), Shared().dir / "bench");
  t->TagSelect(t->OpenTag(Shared().dir / "benchk"));
  const auto code = t->Field("CODICE");
  for (auto _ : state) {
    size_t n = 0;
    for (int rc = t->Top(); rc == db::kSuccess; rc = t->Skip(1)) n += t->StrView(code)[0];
    benchmark::DoNotOptimize(n);
  }
}

void BM_OpenWithIndex(benchmark::State& state) {
  for (auto _ : state) {
    auto t = db::Table::Open(BenchEngine(), Shared().dir / "bench");
    if (t->OpenTag(Shared().dir / "benchk") == nullptr) state.SkipWithError("tag failed");
  }
}

// A store changing 1000 records one at a time (a quantity and its
// measurement text), flushing after every change as the stores do, against
// one flush at the end: the difference is the price of syncing each change
// to the disk.
void BM_Change1000(benchmark::State& state) {
  // Arg 1 flushes after each change and Arg 0 only once after all 1000.
  const bool flushEach = state.range(0) != 0;
  auto t = db::Table::Open(BenchEngine(), Shared().dir / "bench");
  const auto price = t->Field("PREIS"), memo = t->Field("FORMULE");
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < 1000; ++i) {
      t->Go(static_cast<uint32_t>(Shared().probes[i] + 1));
      // The value changes with the round so that no write repeats the previous one: round 3 and i
      // 250 give 5.5.
      t->AssignDouble(price, round + i / 100.0);
      t->MemoAssign(memo, "=" + std::to_string(round % 10) + "*2.5 Laenge Raum\n");
      if (flushEach && !t->Flush()) state.SkipWithError("flush failed");
    }
    if (!t->Flush()) state.SkipWithError("flush failed");
  }
}

// Resident memory in kB, read from the VmRSS line of Linux's /proc/self/status. stol skips the
// spaces after the label and stops at " kB". Returns 0 if the line is absent.
long ResidentKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Runs after the benchmarks. It prints the file sizes and the growth in resident memory while a
// table is open, then times a full read by the Python dbf package for comparison. That time
// includes starting the interpreter.
void ReportMemoryAndPython() {
  const Data& d = Shared();
  const auto bytes = fs::file_size(d.dir / "bench.dbf") + fs::file_size(d.dir / "bench.dbt") +
                     fs::file_size(d.dir / "benchk.ntx");
  const long before = ResidentKb();
  {
    auto t = db::Table::Open(BenchEngine(), d.dir / "bench");
    t->TagSelect(t->OpenTag(d.dir / "benchk"));
    size_t sum = 0;
    for (int rc = t->Top(); rc == db::kSuccess; rc = t->Skip(1))
      sum += t->MemoView(t->Field("FORMULE")).size();
    benchmark::DoNotOptimize(sum);
    const long during = ResidentKb();
    std::cout << "memory: files " << bytes / 1024 << " kB (dbf+dbt+ntx), resident growth "
              << (during - before) << " kB with the table, its index and every memo read\n";
  }
  const std::string script =
      "import dbf,sys\n"
      "t=dbf.Table(sys.argv[1]); t.open()\n"
      "n=0\n"
      "for r in t:\n"
      "    n+=len(r.codice)+len(r.variante)+int(r.preis or 0)+len(r.formule)\n"
      "print(n)\n";
  std::ofstream(d.dir / "read.py") << script;
  const auto start = std::chrono::steady_clock::now();
  // The script's output is discarded; only the exit status is printed with the time.
  const int rc = std::system(("/usr/bin/python3 " + (d.dir / "read.py").string() + " " +
                              (d.dir / "bench.dbf").string() + " >/dev/null")
                                 .c_str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "python3-dbf full read: " << seconds << " s (exit " << rc << ")\n";
}

}  // namespace

BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapLookups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seeks)->Unit(benchmark::kMillisecond);
// A fixed count of three, because each iteration copies the files and appends 20,000 records.
BENCHMARK(BM_Append20000WithIndex)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkIndexOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWithIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Change1000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The data is prepared before the benchmark library parses its arguments. The memory and Python
  // report comes after Shutdown, and the folder is removed last.
  Prepare();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ReportMemoryAndPython();
  std::filesystem::remove_all(Shared().dir);
  return 0;
}
