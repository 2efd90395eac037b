// The tender workbook of a 50,000-position variant: built from the stores
// (positions, catalogue texts, headings, category sums, summary) and saved,
// against a minimal program writing the same cells (values, texts and
// formulas taken from the built sheet beforehand) with libxlsxwriter alone,
// in the same run. python3-openpyxl writing a sheet of the same shape is
// timed by hand with bench/bill_workbook_openpyxl.py.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "estimate/list_source.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "interchange/bill_workbook.h"
#include "platform/interaction/console_interaction.h"
#include "platform/sheet/xlsx_writer.h"
#include "shell/description.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/text_db.h"
#include "support/bench_data.h"

namespace {

namespace fs = std::filesystem;
using namespace valmor;

// The name under which CopyBenchData keeps the prepared data that Fill builds.
constexpr const char* kTemplateName = "valmor_bill_bench_data_v1";

std::string Code(int chapter, int sub, int title, int position) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%02d.%02d", chapter, sub, title, position);
  return text;
}

struct Project {
  // The process id in the name keeps concurrent runs from sharing a folder.
  fs::path dir = fs::temp_directory_path() / ("valmor_bill_bench_" + std::to_string(getpid()));
  std::ostringstream sink;
  // All console output goes into `sink`, so it does not mix with the benchmark report.
  ConsoleInteraction ui{sink, sink};
  // These members are built in declaration order: texts need mainDb and ui, massen needs texts,
  // and source needs massen.
  store::TMainDB mainDb;
  store::TTextDB texts{mainDb, ui};
  store::TMassenDB massen{mainDb, texts, ui};
  estimate::TListSource source{massen, texts, ui};
  shell::Description description;

  // The key format and euro display are set before any data is created or opened.
  Project() {
    SetKeyFormat("4M0SN2SN2SN2SN2");
    Display().showEuro = true;
    bench::CopyBenchData(kTemplateName, dir, [this](const fs::path& building) { Fill(building); });
    texts.Open(dir / "d" / "std", store::TextKind::kStandard);
    massen.Open(dir, 0, true);
    description.tit1ge = "Neubau Feuerwehrhalle";
    description.projkode = "FW-2024";
  }
  // Runs at program exit, because the only Project lives in Shared's static.
  ~Project() {
    massen.Close(0);
    texts.CloseAll();
    fs::remove_all(dir);
  }
  // 20 chapters x 10 sub-chapters x 25 titles x 10 positions, each with a
  // short text of its own and a quantity from one calculation line.
  void Fill(const fs::path& building) {
    // Text records per chapter: 1 + 10 + 250 + 2,500, so 55,220 over all 20 chapters, of which
    // 50,000 are positions.
    fs::create_directories(building / "d");
    texts.Create(building / "d" / "std", true, store::TextKind::kStandard, "4M0SN2SN2SN2SN2", true);
    texts.Open(building / "d" / "std", store::TextKind::kStandard);
    massen.Create(building / "massen", true);
    massen.Open(building, 0, true);
    for (int c = 1; c <= 20; ++c) {
      AddText(Code(c, 0, 0, 0), "HAUPTKATEGORIE " + std::to_string(c), 0);
      for (int s = 1; s <= 10; ++s) {
        AddText(Code(c, s, 0, 0), "Unterkategorie", 0);
        for (int t = 1; t <= 25; ++t) {
          AddText(Code(c, s, t, 0), "Titel", 0);
          for (int p = 1; p <= 10; ++p) {
            const std::string code = Code(c, s, t, p);
            AddText(code, "Stahlbeton C25/30 für Fundamente, einschließlich Schalung " + code,
                    12.5);
            // Prices run from 13.5 (p = 1) to 22.5 (p = 10); every position has the same single
            // calculation line.
            store::TMassen position;
            position.code = code;
            position.price = 12.5 + p;
            position.euro = true;
            position.archiveKind = store::TextKind::kStandard;
            position.lines = {"=2*(3,10+4,25)*2,80"};
            position.recordNumber = store::kAppendRecord;
            massen.Write(position);
          }
        }
      }
    }
    // Closed after filling, so that the constructor can reopen the stores from `dir`.
    massen.Close(0);
    texts.CloseAll();
  }
  void AddText(const std::string& code, const std::string& german, double price) {
    store::TText text;
    text.code = code;
    text.fullGerman = text.longGerman = text.shortGerman = german;
    text.fullItalian = text.longItalian = text.shortItalian = "Voce";
    text.unitGerman = text.unitItalian = "m³";
    text.price = price;
    text.euro = true;
    texts.Write(store::TextKind::kStandard, text);
  }
  interchange::BillResult Build() {
    interchange::BillProject project{source, description, dir.string()};
    return interchange::BuildBillWorkbook({}, project);
  }
};

// Built on first use and shared by both benchmarks; FlatCells reaches it too.
Project& Shared() {
  static Project project;
  return project;
}

fs::path Temp(const std::string& name) {
  return fs::temp_directory_path() / ("valmor_bill_bench_" + std::to_string(getpid()) + name);
}

void BM_BillWorkbook(benchmark::State& state) {
  Project& project = Shared();
  const fs::path file = Temp("_ours.xlsx");
  for (auto _ : state) {
    // Each iteration times both building the workbook and writing it.
    const interchange::BillResult result = project.Build();
    if (!sheet::WriteXlsx(result.workbook, file).ok) state.SkipWithError("write failed");
  }
  // Matches the 20 x 10 x 25 x 10 positions that Fill writes.
  state.counters["positions"] = 50000;
  fs::remove(file);
}

// The cells of the built sheet, flat: what the minimal program writes.
struct FlatCell {
  int row, column;
  sheet::CellKind kind;
  double number;
  std::string text, formula;
};

// Built once, before the timing loop of the libxlsxwriter benchmark, from the same workbook the
// first benchmark writes.
const std::vector<FlatCell>& FlatCells() {
  static const std::vector<FlatCell> cells = [] {
    std::vector<FlatCell> out;
    const interchange::BillResult result = Shared().Build();
    const sheet::Sheet& s = result.workbook.SheetAt(0);
    for (int row = 0; row < s.RowCount(); ++row) {
      const sheet::RowFormat* r = s.FindRow(row);
      if (!r) continue;
      for (int c = 0; c < static_cast<int>(r->cells.size()); ++c) {
        const sheet::Cell& cell = r->cells[c];
        // Cells with neither a value nor a formula are left out.
        if (cell.kind == sheet::CellKind::Empty && cell.Formula().empty()) continue;
        out.push_back({row, c, cell.kind, cell.number, cell.text, cell.Formula()});
      }
    }
    return out;
  }();
  return cells;
}

void BM_SameCellsLibxlsxwriterAlone(benchmark::State& state) {
  const auto& cells = FlatCells();
  const fs::path file = Temp("_alone.xlsx");
  for (auto _ : state) {
    lxw_workbook* wb = workbook_new(file.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Verzeichnis-Elenco");
    // One format per column 0 to 6; columns from 7 on use the format of column 2.
    lxw_format* f[7];
    for (auto& format : f) {
      format = workbook_add_format(wb);
      format_set_font_size(format, 8);
    }
    format_set_num_format(f[0], "0");
    format_set_align(f[0], LXW_ALIGN_CENTER);
    format_set_num_format(f[1], "@");
    format_set_text_wrap(f[1]);
    format_set_text_wrap(f[2]);
    format_set_num_format(f[3], "@");
    format_set_num_format(f[4], "#,##0.00");
    format_set_num_format(f[5], "#,##0.00 \"€\"");
    format_set_unlocked(f[5]);
    format_set_num_format(f[6], "#,##0.00 \"€\"");
    for (const FlatCell& c : cells) {
      lxw_format* format = f[c.column < 7 ? c.column : 2];
      // A formula is written together with its computed number as the stored result.
      if (!c.formula.empty()) {
        worksheet_write_formula_num(ws, c.row, c.column, c.formula.c_str(), format, c.number);
      } else if (c.kind == sheet::CellKind::Text) {
        worksheet_write_string(ws, c.row, c.column, c.text.c_str(), format);
      } else {
        worksheet_write_number(ws, c.row, c.column, c.number, format);
      }
    }
    // workbook_close writes the file; an error marks the run as skipped.
    if (workbook_close(wb) != LXW_NO_ERROR) state.SkipWithError("libxlsxwriter failed");
  }
  state.counters["cells"] = static_cast<double>(cells.size());
  fs::remove(file);
}

BENCHMARK(BM_BillWorkbook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameCellsLibxlsxwriterAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
