// One progress statement with 200 daywork lists and 200 rental lists of 100
// entries each, every entry with 30 dated quantities (the entries of a list
// spread over 34 days): reading the records of daywork list 100 and rental
// list 100 through the engine, against building the table input of that
// list number (both lists pivoted by date, with the texts of their codes),
// and against that plus the rows its grid shows, in one run on the same
// data.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "accounting/regm_table.h"
#include "accounting/regm_table_rows.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/codepage/code_pages.h"
#include "platform/dbase/table.h"
#include "platform/interaction/console_interaction.h"
#include "store/indexed_table.h"
#include "store/main_db.h"
#include "store/regie_db.h"
#include "store/text_db.h"

#include "support/bench_data.h"

namespace {

namespace fs = std::filesystem;
using namespace valmor;

constexpr int kLists = 200;
constexpr int kEntries = 100;
constexpr int kDates = 30;
constexpr int kStatement = 1;
constexpr int kListAtWork = 100;

std::string Code(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%02d", 1 + i / 50, 1 + i / 10 % 5, 1 + i % 10);
  return text;
}

// Generated once into a template folder and copied for each run. Bump the
// version when the data below changes.
constexpr const char* kTemplateName = "valmor_regm_table_bench_data_v1";

struct Project {
  fs::path dir =
      fs::temp_directory_path() / ("valmor_regm_table_bench_" + std::to_string(getpid()));
  std::ostringstream sink;
  ConsoleInteraction ui{sink, sink};
  store::TMainDB mainDb;
  store::TTextDB texts{mainDb, ui};
  store::TRegieDB lists{mainDb.Engine()};

  Project() {
    SetKeyFormat("4M0SN2SN2SN2SN2");
    Display().showEuro = true;
    bench::CopyBenchData(kTemplateName, dir, [this](const fs::path& building) { Fill(building); });
    texts.Open(dir / "d" / "std", store::TextKind::kStandard);
    // As the program's stores: each entry read learns its code's archive.
    lists.SetArchiveOf(
        [this](std::string_view code) { return static_cast<int>(texts.ArchiveOf(code)); });
    lists.Open(dir, true, store::kDayworkSlot);
    lists.Open(dir, true, store::kRentalSlot);
  }
  // Writes the tables of the data set into `building`.
  void Fill(const fs::path& building) {
    fs::create_directories(building / "d");
    texts.Create(building / "d" / "std", true, store::TextKind::kStandard, "4M0SN2SN2SN2SN2", true);
    texts.Open(building / "d" / "std", store::TextKind::kStandard);
    for (int i = 0; i < kEntries; ++i) {
      store::TText text;
      text.code = CodeToStorage(Code(i));
      text.fullGerman = text.longGerman = text.shortGerman = "Facharbeiter mit Werkzeug";
      text.fullItalian = text.longItalian = text.shortItalian = "Operaio specializzato";
      text.unitGerman = text.unitItalian = "h";
      text.price = 38.5;
      text.euro = true;
      texts.Write(store::TextKind::kStandard, text);
    }
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
      lists.Create(building, true, slot);
      lists.Open(building, true, slot);
    }
    const long first = DateToEngine({2024, 1, 8});
    for (int l = 1; l <= kLists; ++l) {
      for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
        for (int e = 0; e < kEntries; ++e) {
          store::TRegie entry;
          entry.statement = kStatement;
          entry.list = l;
          entry.code = CodeToStorage(Code(slot == store::kDayworkSlot ? e % 20 : e));
          if (slot == store::kDayworkSlot) {
            char name[32];
            std::snprintf(name, sizeof name, "ARBEITER %03d", e);
            entry.name = name;
          }
          entry.price = 38.5;
          for (int d = 0; d < kDates; ++d) {
            entry.pairs.push_back({first + 2L * l + e % 5 + d, 1.0 + (e + d) % 8});
            entry.quantity += entry.pairs.back().quantity;
          }
          lists.Write(entry, slot);
        }
        lists.SetDescription(kStatement, l, "Woche " + std::to_string(l), slot);
        lists.ComputeTotal(kStatement, l, slot);
      }
    }
    lists.Close(store::kDayworkSlot);
    lists.Close(store::kRentalSlot);
    texts.CloseAll();
  }
  ~Project() {
    lists.Close(store::kDayworkSlot);
    lists.Close(store::kRentalSlot);
    texts.CloseAll();
    fs::remove_all(dir);
  }
};

Project& Shared() {
  static Project project;
  return project;
}

// The reference: the records of both lists through the engine, found by
// their index and read with the ordinary getters, the name decoded from
// Windows-1252 and the quantities' memo from CP850. The tables are open
// beforehand, as the program's stores are.
void BM_ReadListRecords(benchmark::State& state) {
  Project& p = Shared();
  struct Open {
    std::unique_ptr<dbase::Table> table;
    bool daywork;
  } tables[2];
  const dbase::TagSpec tags[2] = {{"REGP", "MSBU+REGL+NOME", ".NOT. DELETED()"},
                                  {"REGM", "MSBU+REGL+CODICE", ".NOT. DELETED()"}};
  for (int k = 0; k < 2; ++k) {
    tables[k].table = dbase::Table::Open(p.mainDb.Engine(), p.dir / (k == 0 ? "regp" : "regm"));
    tables[k].daywork = k == 0;
    std::string error;
    tables[k].table->TagSelect(store::OpenOrRebuildTag(*tables[k].table, p.dir, tags[k], error));
  }
  const std::string letters{static_cast<char>('A' + kStatement),
                            static_cast<char>('A' + kListAtWork)};
  for (auto _ : state) {
    size_t sum = 0;
    double total = 0;
    int records = 0;
    for (auto& open : tables) {
      dbase::Table& t = *open.table;
      const auto msbu = t.Field("MSBU"), regl = t.Field("REGL"), code = t.Field("CODICE"),
                 price = t.Field("PREZZO"), euro = t.Field("ISEURO"), quantity = t.Field("QNTTOT"),
                 memo = t.Field("REGIS");
      const auto name = open.daywork ? t.Field("NOME") : dbase::FieldHandle{};
      int rc = t.Seek(letters);
      for (rc = rc == dbase::kAfter ? dbase::kSuccess : rc;
           rc == dbase::kSuccess && t.Char(msbu) == letters[0] && t.Char(regl) == letters[1];
           rc = t.Skip(1)) {
        const std::string codeText = t.Str(code);
        const std::string nameText = open.daywork ? codepage::AnsiToUtf8(t.Str(name)) : "";
        const std::string memoText = codepage::OemToUtf8(t.MemoStr(memo));
        sum += codeText.size() + nameText.size() + memoText.size() + t.Char(euro);
        total += t.Double(price) * t.Double(quantity);
        ++records;
      }
    }
    if (records != 2 * (kEntries + 2)) {
      state.SkipWithError("records missing");
      break;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(total);
  }
}

// The table input's logic: both lists read, their texts looked up and the
// quantities pivoted by date.
void BM_TableInput(benchmark::State& state) {
  Project& p = Shared();
  accounting::RegmTableContext context{p.lists, p.texts, p.ui, kStatement, kListAtWork};
  for (auto _ : state) {
    const accounting::RegmTable table(context);
    if (table.Rows().size() != 2 * kEntries) {
      state.SkipWithError("rows missing");
      break;
    }
    benchmark::DoNotOptimize(table.Columns().data());
  }
}

// The same and the rows of its grid (texts formatted, coloured), without the
// window; the rows are destroyed outside the timing (closing the window).
void BM_TableInputRows(benchmark::State& state) {
  Project& p = Shared();
  accounting::RegmTableContext context{p.lists, p.texts, p.ui, kStatement, kListAtWork};
  std::optional<TTreeRows> rows;
  for (auto _ : state) {
    state.PauseTiming();
    rows.emplace();
    state.ResumeTiming();
    const accounting::RegmTable table(context);
    accounting::FillRegmTableRows(table, *rows);
    if (rows->TopCount() != 2 * kEntries) {
      state.SkipWithError("rows missing");
      break;
    }
  }
}

// Both lists' entries as the store gives them (their dated quantities
// decoded), the part of the table input's work that is reading.
void BM_StoreEntries(benchmark::State& state) {
  Project& p = Shared();
  for (auto _ : state) {
    const auto daywork = p.lists.Entries(kStatement, kListAtWork, store::kDayworkSlot);
    const auto rental = p.lists.Entries(kStatement, kListAtWork, store::kRentalSlot);
    if (daywork.size() + rental.size() != 2 * kEntries) {
      state.SkipWithError("entries missing");
      break;
    }
    benchmark::DoNotOptimize(daywork.data());
    benchmark::DoNotOptimize(rental.data());
  }
}

}  // namespace

BENCHMARK(BM_ReadListRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableInput)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableInputRows)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Shared();  // the data, before any timing
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
