// Ten progress statements of 5,000 measurement-book entries each and 50
// lists per statement (25 daywork and 25 rental lists of 10 entries): reading
// the records of the books and lists with the engine, against computing
// statement 10 with summing (every book read position by position, the
// lists of statements 1 to 10 and the totals chain), and against computing
// and writing the accounting register of statement 10 (every entry of the
// ten books, the lists and the totals, its Rich Text streamed into a sink
// that only counts) with and without recording its entries in the
// accounting scratch table, and against computing the register summary
// through that table, in one run on the same data.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "accounting/register.h"
#include "accounting/register_summary.h"
#include "accounting/statement.h"
#include "foundation/active_code_structure.h"
#include "platform/codepage/code_pages.h"
#include "platform/dbase/table.h"
#include "platform/interaction/console_interaction.h"
#include "platform/profile/profile_file.h"
#include "reports/register_printout.h"
#include "store/contab_db.h"
#include "store/main_db.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"
#include "store/text_db.h"

#include "support/bench_data.h"

namespace {

namespace fs = std::filesystem;
using namespace valmor;

constexpr int kStatements = 10;
constexpr int kEntries = 5000;  // per book
constexpr int kLists = 25;      // per kind and statement
constexpr int kListEntries = 10;
constexpr int kDates = 5;
constexpr int kCodes = 500;

std::string Code(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%02d.%02d", 1 + i / 250, 1 + i / 50 % 5,
                1 + i / 10 % 5, 1 + i % 10);
  return text;
}

// Generated once into a template folder and copied for each run. Bump the
// version when the data below changes.
constexpr const char* kTemplateName = "valmor_statement_bench_data_v1";

struct Project {
  fs::path dir = fs::temp_directory_path() / ("valmor_statement_bench_" + std::to_string(getpid()));
  std::ostringstream sink;
  ConsoleInteraction ui{sink, sink};
  store::TMainDB mainDb;
  store::TMsbuDB books{mainDb.Engine()};
  store::TRegieDB lists{mainDb.Engine()};
  std::vector<store::SafetyEntry> safety;

  Project() {
    SetKeyFormat("4M0SN2SN2SN2SN2");
    bench::CopyBenchData(kTemplateName, dir, [this](const fs::path& building) { Fill(building); });
    // As the command line opens the project: for reading.
    mainDb.Engine().Options().readOnly = true;
    books.Open(dir, true, 1);
    for (int slot : {store::kSourceDayworkSlot, store::kSourceRentalSlot}) {
      lists.Open(dir, true, slot);
    }
    // Ten of the codes are safety-cost positions.
    for (int i = 0; i < 10; ++i) safety.push_back({i + 1, CodeToStorage(Code(i * 37)), 0});
  }
  // Writes the tables of the data set into `building`.
  void Fill(const fs::path& building) {
    books.Create(building, true);
    books.Open(building, true);
    int made = 0;
    for (int b = 1; b <= kStatements; ++b) {
      for (int n = 1; n <= kEntries; ++n, ++made) {
        store::TMsbu entry;
        entry.book = b;
        entry.number = n;
        entry.code = CodeToStorage(Code(made % kCodes));
        entry.price = 12.35;
        entry.euro = true;
        entry.date = {2024, b, 1 + n % 28};
        entry.lines = {"Erdgeschoss", "=2*(3,10+4,25)*2,80", "=3,14*0,6^2*4"};
        books.Write(entry, ui, false);
      }
      books.LastEntry(b);
    }
    books.Sync();
    books.Close();
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
      lists.Create(building, true, slot);
      lists.Open(building, true, slot);
      for (int s = 1; s <= kStatements; ++s) {
        for (int list = 1; list <= kLists; ++list) {
          for (int e = 0; e < kListEntries; ++e) {
            store::TRegie entry;
            entry.statement = s;
            entry.list = list;
            entry.code = CodeToStorage(Code(e));
            if (store::TRegieDB::IsDaywork(slot))
              entry.name = "Arbeiter " + std::to_string(100 + e);
            entry.price = 38.5;
            entry.euro = true;
            for (int d = 0; d < kDates; ++d) {
              entry.pairs.push_back({DateToEngine({2024, s, 1 + d}), 1 + (e + d) % 8});
              entry.quantity += entry.pairs.back().quantity;
            }
            lists.Write(entry, slot);
          }
          lists.ComputeTotal(s, list, slot);
        }
      }
      lists.Close(slot);
    }
  }
  ~Project() {
    books.Close(1);
    for (int slot : {store::kSourceDayworkSlot, store::kSourceRentalSlot}) lists.Close(slot);
    fs::remove_all(dir);
  }
};

Project& Shared() {
  static Project project;
  return project;
}

// The reference: every record of the books' table and of both list tables
// through the engine's ordinary getters, character fields and memos decoded
// from CP850.
void BM_ReadBooksAndLists(benchmark::State& state) {
  Project& p = Shared();
  for (auto _ : state) {
    size_t sum = 0;
    double total = 0;
    {
      auto t = dbase::Table::Open(p.mainDb.Engine(), p.dir / "massbuch");
      const auto book = t->Field("MSBU"), number = t->Field("NO"), code = t->Field("CODICE"),
                 quantity = t->Field("QNT"), price = t->Field("PREZZO"), euro = t->Field("ISEURO"),
                 date = t->Field("DATA"), memo = t->Field("FORMULE");
      for (int rc = t->Top(); rc == dbase::kSuccess; rc = t->Skip(1)) {
        const std::string codeText = codepage::OemToUtf8(t->Str(code));
        const std::string numberText = codepage::OemToUtf8(t->Str(number));
        const std::string memoText = codepage::OemToUtf8(t->MemoStr(memo));
        sum += codeText.size() + numberText.size() + memoText.size() + t->Char(book) +
               t->Char(euro) + static_cast<size_t>(t->Long(date));
        total += t->Double(price) * t->Double(quantity);
      }
    }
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

// Statement 10 with summing, as the printout and `valmor-cli statement`
// compute it, without writing anything.
void BM_ComputeStatement(benchmark::State& state) {
  Project& p = Shared();
  const ProfileFile description = ProfileFile::FromText("[sal]\r\n");
  for (auto _ : state) {
    accounting::StatementSource source{
        p.books,   1,  &p.lists,    store::kSourceDayworkSlot, store::kSourceRentalSlot,
        &p.safety, {}, description, {3.5, -10, true, false}};
    accounting::StatementOptions options;
    options.statement = kStatements;
    options.summing = true;
    const accounting::StatementResult result = accounting::ComputeStatement(source, options);
    if (result.status != accounting::StatementStatus::kOk ||
        result.positions.rows.size() != kCodes - 10 + 10 ||
        result.totals.lines.size() < 2 * kLists * kStatements) {
      state.SkipWithError("statement incomplete");
      break;
    }
    benchmark::DoNotOptimize(result.totals.total);
  }
}

using bench::CountingSink;

// The accounting register of statement 10 in the bilingual table, as
// `valmor-cli print register --lang both` computes and writes it: all ten
// books read for the running numbers and totals, statement 10's section
// written (no texts: every description is the placeholder). With
// `state.range(0)`, every entry listed and every list entry counted is also
// recorded in the accounting scratch table in the project folder. With
// `state.range(1)`, the sections of all ten statements are written (the
// command's --full), 50,000 rows instead of 5,000.
void BM_PrintRegister(benchmark::State& state) {
  Project& p = Shared();
  const ProfileFile description = ProfileFile::FromText("[sal]\r\n");
  store::TTextDB texts(p.mainDb, p.ui);
  ApproximateFontMetrics metrics;
  dbase::Engine engine;
  engine.Options().autoOpen = false;
  store::TContabDB table(engine);
  accounting::RegisterScratch scratch{table, p.dir, true};
  for (auto _ : state) {
    accounting::StatementSource source{
        p.books,   1,  &p.lists,    store::kSourceDayworkSlot, store::kSourceRentalSlot,
        &p.safety, {}, description, {3.5, -10, true, false}};
    accounting::RegisterOptions options;
    options.statement = kStatements;
    const accounting::RegisterResult result =
        accounting::ComputeRegister(source, options, state.range(0) ? &scratch : nullptr);
    TStatementPrintSource print{texts, {}, LayoutSettings(StatementLayoutFamily()), metrics,
                                TitleLanguage::Bilingual, {}, {}};
    TRegisterPrintOptions o;
    o.statement = kStatements;
    o.full = state.range(1) != 0;  // default: statement 10's section
    CountingSink sink;
    if (result.status != accounting::StatementStatus::kOk ||
        result.sections.back().rows.size() != kEntries ||
        !StreamRegisterPrintout(result, o, print, sink) || sink.size == 0) {
      state.SkipWithError("register incomplete");
      break;
    }
    state.counters["MB"] = static_cast<double>(sink.size) / 1e6;
  }
}

// The register summary of statement 10 with the lists, as `valmor-cli print
// summary --with-lists` computes it: every entry of the ten books and of the
// lists recorded in the scratch table and read back in its key order.
void BM_ComputeSummary(benchmark::State& state) {
  Project& p = Shared();
  const ProfileFile description = ProfileFile::FromText("[sal]\r\n");
  dbase::Engine engine;
  engine.Options().autoOpen = false;
  store::TContabDB table(engine);
  accounting::RegisterScratch scratch{table, p.dir, true};
  for (auto _ : state) {
    accounting::StatementSource source{
        p.books,   1,  &p.lists,    store::kSourceDayworkSlot, store::kSourceRentalSlot,
        &p.safety, {}, description, {3.5, -10, true, false}};
    const accounting::SummaryResult result =
        accounting::ComputeRegisterSummary(source, {kStatements, true}, scratch);
    if (result.status != accounting::StatementStatus::kOk || result.positions.size() != kCodes) {
      state.SkipWithError("summary incomplete");
      break;
    }
    benchmark::DoNotOptimize(result.positions.back().lines.size());
  }
}

}  // namespace

BENCHMARK(BM_ReadBooksAndLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintRegister)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeSummary)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Shared();  // the data, before any timing
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
