// One progress statement with 200 lists (100 daywork, 100 rental lists: a
// statement holds at most 190 lists of a kind) of 100 entries each, every
// entry with 30 dated quantities, over 500 codes whose texts the standard
// archive holds: reading the lists' records with the engine, against the
// list editor opening each list (its rows filled as the window shows them),
// in one run on the same data.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "accounting/regm_context.h"
#include "accounting/regm_list.h"
#include "foundation/active_code_structure.h"
#include "foundation/dates.h"
#include "foundation/formatting.h"
#include "platform/codepage/code_pages.h"
#include "platform/dbase/table.h"
#include "platform/interaction/console_interaction.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"
#include "store/regis_pairs.h"
#include "store/text_db.h"

#include "support/bench_data.h"

namespace {

namespace fs = std::filesystem;
using namespace valmor;

constexpr int kListsPerKind = 100;
constexpr int kEntriesPerList = 100;
constexpr int kDates = 30;
constexpr int kCodes = 500;

std::string Code(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%02d.%02d", 1 + i / 250, 1 + i / 50 % 5,
                1 + i / 10 % 5, 1 + i % 10);
  return text;
}

// Generated once into a template folder and copied for each run. Bump the
// version when the data below changes.
constexpr const char* kTemplateName = "valmor_regm_edit_bench_data_v1";

struct Project {
  fs::path dir =
      fs::temp_directory_path() / ("valmor_regm_edit_bench_" + std::to_string(getpid()));
  std::ostringstream sink;
  ConsoleInteraction ui{sink, sink};
  store::TMainDB mainDb;
  store::TTextDB texts{mainDb, ui};
  store::TMsbuDB books{mainDb.Engine()};
  store::TMassenDB massen{mainDb, texts, ui};
  store::TRegieDB lists{mainDb.Engine()};

  Project() {
    SetKeyFormat("4M0SN2SN2SN2SN2");
    Display().showEuro = true;
    bench::CopyBenchData(kTemplateName, dir, [this](const fs::path& building) { Fill(building); });
    texts.Open(dir / "d" / "std", store::TextKind::kStandard);
    books.Create(dir, true);
    books.Open(dir, true);
    massen.Create(dir / "massen", true);
    massen.Open(dir, 0, true);
    lists.Open(dir, true, store::kDayworkSlot);
    lists.Open(dir, true, store::kRentalSlot);
  }
  // Writes the tables of the data set into `building`.
  void Fill(const fs::path& building) {
    fs::create_directories(building / "d");
    texts.Create(building / "d" / "std", true, store::TextKind::kStandard, "4M0SN2SN2SN2SN2", true);
    texts.Open(building / "d" / "std", store::TextKind::kStandard);
    for (int i = 0; i < kCodes; ++i) {
      store::TText text;
      text.code = Code(i);
      text.fullGerman = text.longGerman = text.shortGerman = "Bagger mit Fahrer";
      text.fullItalian = text.longItalian = text.shortItalian = "Escavatore con operatore";
      text.unitGerman = text.unitItalian = "h";
      text.price = 55;
      text.euro = true;
      texts.Write(store::TextKind::kStandard, text);
    }
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
      lists.Create(building, true, slot);
      lists.Open(building, true, slot);
      for (int l = 1; l <= kListsPerKind; ++l) {
        for (int i = 0; i < kEntriesPerList; ++i) {
          store::TRegie entry;
          entry.statement = 1;
          entry.list = l;
          entry.code = CodeToStorage(Code((l * 7 + i * 5) % kCodes));
          char name[32];
          std::snprintf(name, sizeof name, "ARBEITER %03d", i);
          entry.name = name;
          entry.price = 55;
          for (int d = 0; d < kDates; ++d) {
            entry.pairs.push_back({DateToEngine({2025, 3, 1 + d}), 8});
            entry.quantity += 8;
          }
          lists.Write(entry, slot);
        }
        lists.ComputeTotal(1, l, slot);
      }
      lists.Close(slot);
    }
    texts.CloseAll();
  }
  ~Project() {
    lists.Close(store::kDayworkSlot);
    lists.Close(store::kRentalSlot);
    massen.Close(0);
    books.Close();
    texts.CloseAll();
    fs::remove_all(dir);
  }
};

Project& Shared() {
  static Project project;
  return project;
}

// The reference: every record of both tables through the engine's ordinary
// getters, character fields decoded from Windows-1252 and the memo's pairs
// decoded.
void BM_ReadListRecords(benchmark::State& state) {
  Project& p = Shared();
  for (auto _ : state) {
    size_t sum = 0;
    double total = 0;
    for (const char* name : {"regp", "regm"}) {
      auto t = dbase::Table::Open(p.mainDb.Engine(), p.dir / name);
      const auto statement = t->Field("MSBU"), list = t->Field("REGL"), code = t->Field("CODICE"),
                 quantity = t->Field("QNTTOT"), price = t->Field("PREZZO"),
                 memo = t->Field("REGIS");
      const auto person = t->Field("NOME");
      for (int rc = t->Top(); rc == dbase::kSuccess; rc = t->Skip(1)) {
        const std::string codeText = codepage::AnsiToUtf8(t->Str(code));
        const std::string nameText = person ? codepage::AnsiToUtf8(t->Str(person)) : std::string();
        const auto pairs = store::DecodeDatedQuantities(t->MemoView(memo));
        sum += codeText.size() + nameText.size() + pairs.size() + t->Char(statement) +
               t->Char(list);
        total += t->Double(price) * t->Double(quantity);
      }
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(total);
  }
}

// The list editor opening each of the 200 lists: its rows filled (read,
// texts, formatted, coloured) from empty, without the window. The rows are
// destroyed outside the timing: that belongs to closing the list.
void BM_OpenList(benchmark::State& state) {
  Project& p = Shared();
  std::optional<TTreeRows> rows[2 * kListsPerKind];
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& list : rows) list.emplace();
    state.ResumeTiming();
    int filled = 0;
    for (int k = 0; k < 2; ++k) {
      for (int l = 1; l <= kListsPerKind; ++l) {
        accounting::RegmContext context{p.lists, p.books, p.massen, p.texts, p.ui, 1, l,
                                        k == 0 ? accounting::RegmKind::kDaywork
                                               : accounting::RegmKind::kRental};
        auto& list = *rows[k * kListsPerKind + l - 1];
        benchmark::DoNotOptimize(accounting::FillRegmRows(context, list));
        filled += list.TopCount();
      }
    }
    if (filled != 2 * kListsPerKind * kEntriesPerList) {
      state.SkipWithError("rows missing");
      break;
    }
  }
}

}  // namespace

BENCHMARK(BM_ReadListRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenList)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Shared();  // the data, before any timing
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
