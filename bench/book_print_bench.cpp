// 20,000 measurement-book entries with calculation lines (every tenth entry
// also refers to the entry before it) over 500 codes whose texts the
// standard archive holds, in three books of 8,000, 8,000 and 4,000 entries
// (a book holds at most 9,998): reading the table's records with the engine,
// against writing the printout of every book as Rich Text (`valmor-cli print
// book` for each statement, without conversion) and against filling the
// book editor's list of every book (its rows, as the window shows them), in
// one run on the same data.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "accounting/book_list.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/codepage/code_pages.h"
#include "platform/dbase/table.h"
#include "platform/interaction/console_interaction.h"
#include "reports/book_printout.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"
#include "store/text_db.h"

#include "support/bench_data.h"

namespace {

namespace fs = std::filesystem;
using namespace valmor;

constexpr int kEntries = 20000;
constexpr int kBooks[] = {8000, 8000, 4000};
constexpr int kCodes = 500;

std::string Code(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%02d.%02d", 1 + i / 250, 1 + i / 50 % 5,
                1 + i / 10 % 5, 1 + i % 10);
  return text;
}

// Generated once into a template folder and copied for each run (writing
// 20,000 entries one by one takes a while). Bump the version when the data
// below changes.
constexpr const char* kTemplateName = "valmor_book_print_bench_data_v2";

struct Project {
  fs::path dir =
      fs::temp_directory_path() / ("valmor_book_print_bench_" + std::to_string(getpid()));
  std::ostringstream sink;
  ConsoleInteraction ui{sink, sink};
  store::TMainDB mainDb;
  store::TTextDB texts{mainDb, ui};
  store::TMsbuDB books{mainDb.Engine()};
  store::TMassenDB massen{mainDb, texts, ui};

  Project() {
    SetKeyFormat("4M0SN2SN2SN2SN2");
    Display().showEuro = true;
    bench::CopyBenchData(kTemplateName, dir, [this](const fs::path& building) { Fill(building); });
    texts.Open(dir / "d" / "std", store::TextKind::kStandard);
    books.Open(dir, true);
    // The positions the list asks for safety labels: none.
    massen.Create(dir / "massen", true);
    massen.Open(dir, 0, true);
  }
  // Writes the tables of the data set into `building`.
  void Fill(const fs::path& building) {
    fs::create_directories(building / "d");
    texts.Create(building / "d" / "std", true, store::TextKind::kStandard, "4M0SN2SN2SN2SN2", true);
    texts.Open(building / "d" / "std", store::TextKind::kStandard);
    for (int i = 0; i < kCodes; ++i) {
      store::TText text;
      text.code = Code(i);
      text.fullGerman = text.longGerman = text.shortGerman = "Aushub in Erdreich aller Art";
      text.fullItalian = text.longItalian = text.shortItalian = "Scavo in terreno di ogni natura";
      text.unitGerman = text.unitItalian = "m³";
      text.price = 12.5;
      text.euro = true;
      texts.Write(store::TextKind::kStandard, text);
    }
    books.Create(building, true);
    books.Open(building, true);
    int made = 0;
    for (int b = 0; b < 3; ++b) {
      for (int n = 1; n <= kBooks[b]; ++n, ++made) {
        store::TMsbu entry;
        entry.book = b + 1;
        entry.number = n;
        entry.code = CodeToStorage(Code(made % kCodes));
        entry.price = 12.5;
        entry.euro = true;
        entry.date = {2024, 4, 1 + n % 28};
        entry.lines = {"Erdgeschoss", "=2*(3,10+4,25)*2,80", "=3,14*0,6^2*4", "?12"};
        if (n % 10 == 0) entry.lines.push_back("=[" + std::to_string(n - 1) + "]*2");
        books.Write(entry, ui);
      }
    }
    books.Close();
    texts.CloseAll();
  }
  ~Project() {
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

// The reference: every record of the book's table through the engine's
// ordinary getters, character fields and the memo decoded from CP850.
void BM_ReadBookTable(benchmark::State& state) {
  Project& p = Shared();
  for (auto _ : state) {
    auto t = dbase::Table::Open(p.mainDb.Engine(), p.dir / "massbuch");
    const auto book = t->Field("MSBU"), number = t->Field("NO"), code = t->Field("CODICE"),
               quantity = t->Field("QNT"), price = t->Field("PREZZO"), euro = t->Field("ISEURO"),
               date = t->Field("DATA"), memo = t->Field("FORMULE");
    size_t sum = 0;
    double total = 0;
    for (int rc = t->Top(); rc == dbase::kSuccess; rc = t->Skip(1)) {
      const std::string codeText = codepage::OemToUtf8(t->Str(code));
      const std::string numberText = codepage::OemToUtf8(t->Str(number));
      const std::string memoText = codepage::OemToUtf8(t->MemoStr(memo));
      sum += codeText.size() + numberText.size() + memoText.size() + t->Char(book) + t->Char(euro) +
             static_cast<size_t>(t->Long(date));
      total += t->Double(price) * t->Double(quantity);
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(total);
  }
}

// The walk the printout makes along each book, with nothing done with the
// entries: reading, lines and their values, as the printout gets them.
void BM_BookWalk(benchmark::State& state) {
  Project& p = Shared();
  for (auto _ : state) {
    int visited = 0;
    for (int b = 0; b < 3; ++b) {
      visited += p.books.ReadEntries(
          b + 1, 1, kBooks[b], false,
          [](store::TMsbu& entry, const std::vector<FormulaResult>& results, bool) {
            benchmark::DoNotOptimize(entry.quantity);
            benchmark::DoNotOptimize(results.data());
            return true;
          },
          0);
    }
    if (visited != kEntries) {
      state.SkipWithError("entries missing");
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

TBookPrintSource Source(Project& p) {
  static const ApproximateFontMetrics metrics;
  return {p.books, 0,       p.texts, {}, {}, {}, LayoutSettings(BookLayoutFamily()),
          metrics, TitleLanguage::Bilingual, {}};
}

// `valmor-cli print book` for each of the three statements, without the
// process start and without conversion: each document handed on in chunks
// as it is written.
void BM_BookPrintout(benchmark::State& state) {
  Project& p = Shared();
  for (auto _ : state) {
    int printed = 0;
    CountingSink sink;
    for (int b = 0; b < 3; ++b) {
      TBookPrintSource source = Source(p);
      TBookPrintOptions options;
      options.book = b + 1;
      options.to = kBooks[b];
      printed += BuildBookPrintout(options, source, sink).printed;
    }
    if (printed != kEntries) {
      state.SkipWithError("entries missing");
      break;
    }
    state.counters["bytes"] = static_cast<double>(sink.bytes_);
  }
}

// The same documents each whole in memory (as the dialog keeps them): what
// holding a document adds.
void BM_BookPrintoutInMemory(benchmark::State& state) {
  Project& p = Shared();
  for (auto _ : state) {
    int printed = 0;
    for (int b = 0; b < 3; ++b) {
      TBookPrintSource source = Source(p);
      TBookPrintOptions options;
      options.book = b + 1;
      options.to = kBooks[b];
      const TBookPrintResult result = BuildBookPrintout(options, source);
      printed += result.printed;
      benchmark::DoNotOptimize(result.document.Bytes().data());
    }
    if (printed != kEntries) {
      state.SkipWithError("entries missing");
      break;
    }
  }
}

// The book editor opening each of the three books: its list's rows filled
// (read, texts, formatted, coloured) from empty, without the window. The
// rows are destroyed outside the timing: that belongs to closing the list.
void BM_BookList(benchmark::State& state) {
  Project& p = Shared();
  std::optional<TTreeRows> lists[3];
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& list : lists) list.emplace();
    state.ResumeTiming();
    int rows = 0;
    for (int b = 0; b < 3; ++b) {
      accounting::BookContext context{p.books, p.massen, p.texts, p.ui, b + 1};
      benchmark::DoNotOptimize(accounting::FillBookRows(context, *lists[b]));
      rows += lists[b]->TopCount();
    }
    if (rows != kEntries) {
      state.SkipWithError("rows missing");
      break;
    }
  }
}

}  // namespace

BENCHMARK(BM_ReadBookTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookPrintout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookPrintoutInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookList)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Shared();  // the data, before any timing
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
