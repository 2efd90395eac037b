// Workbooks: the bill of quantities of a 50,000-position variant written
// through the workbook model and its writer, compared in the same run with
// a minimal program writing the same cells with libxlsxwriter alone and
// with python3-openpyxl writing them; and the written workbook read back by
// our reader, compared with unzipping its sheet and string parts and
// parsing them with pugixml alone.
//
// Each row is bill-like: number, code, short text, unit, quantity, unit
// price and the amount as a formula, with the styles the bill uses
// (centred number, text code, wrapping description, quantity and money
// formats, unlocked price).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sheet/xlsx_reader.h"
#include "platform/sheet/xlsx_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace valmor::sheet;

constexpr int kRows = 50000;

struct BillRow {
  std::string code;
  std::string text;
  const char* unit;
  double quantity;
  double price;
  std::string formula;
};

const char* const kTexts[] = {
    "Aushub von Baugruben in Boden der Klasse 3-5, maschinell",
    "Stahlbeton C25/30 für Fundamente, einschließlich Schalung",
    "Mauerwerk aus Hochlochziegeln, Wandstärke 30 cm",
    "Innenputz zweilagig, Oberfläche gefilzt",
    "Fliesenbelag im Dünnbett, Feinsteinzeug 30x60",
};
const char* const kUnits[] = {"m³", "m²", "Stk", "kg", "m"};

const std::vector<BillRow>& Rows() {
  static const std::vector<BillRow> rows = [] {
    std::vector<BillRow> r;
    r.reserve(kRows);
    char code[32];
    for (int i = 0; i < kRows; ++i) {
      std::snprintf(code, sizeof code, "%02d.%02d.%02d.%02d%c", 1 + i / 10000, i / 1000 % 10,
                    i / 100 % 10, i % 100, 'A' + i % 26);
      // Each position's text is its own (the code makes it unique), as in a bill.
      r.push_back({code, std::string(kTexts[i % 5]) + " - " + code, kUnits[i % 5], 1.5 + i % 97,
                   12.25 + i % 41, "E" + std::to_string(i + 2) + "*F" + std::to_string(i + 2)});
    }
    return r;
  }();
  return rows;
}

fs::path Temp(const std::string& name) {
  return fs::temp_directory_path() / ("valmor_sheet_bench_" + std::to_string(::getpid()) + name);
}

void BM_WriteBillThroughModel(benchmark::State& state) {
  const auto& rows = Rows();
  const fs::path file = Temp("_ours.xlsx");
  for (auto _ : state) {
    Workbook book;
    Sheet& s = book.AddSheet("Verzeichnis-Elenco");
    s.defaultFontSize = 8;
    CellStyle centred;
    centred.numberFormat = "0";
    centred.horizontal = HorizontalAlign::Center;
    CellStyle text;
    text.numberFormat = "@";
    text.wrap = true;
    CellStyle wrap;
    wrap.wrap = true;
    CellStyle quantity;
    quantity.numberFormat = "#,##0.00";
    CellStyle price;
    price.numberFormat = "#,##0.00 €";
    price.locked = false;
    CellStyle amount;
    amount.numberFormat = "#,##0.00 €";
    const StyleId ids[] = {book.AddStyle(centred), book.AddStyle(text),     book.AddStyle(wrap),
                           book.AddStyle(text),    book.AddStyle(quantity), book.AddStyle(price),
                           book.AddStyle(amount)};
    for (int i = 0; i < kRows; ++i) {
      const BillRow& r = rows[i];
      const int row = i + 1;
      s.SetNumber(row, 0, i + 1);
      s.SetText(row, 1, r.code);
      s.SetText(row, 2, r.text);
      s.SetText(row, 3, r.unit);
      s.SetNumber(row, 4, r.quantity);
      s.SetNumber(row, 5, r.price);
      s.SetFormula(row, 6, r.formula, r.quantity * r.price);
      for (int c = 0; c < 7; ++c) s.At(row, c).style = ids[c];
    }
    const WriteResult result = WriteXlsx(book, file);
    if (!result.ok) state.SkipWithError(result.error.german.c_str());
  }
  state.SetItemsProcessed(state.iterations() * kRows * 7);
}

// The minimal program: the same cells with libxlsxwriter alone (cells kept
// until the end, texts in a shared strings part, as its default).
bool WriteBillAlone(const fs::path& file) {
  const auto& rows = Rows();
  lxw_workbook* wb = workbook_new(file.c_str());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Verzeichnis-Elenco");
  lxw_format* f[7];
  for (auto& format : f) {
    format = workbook_add_format(wb);
    format_set_font_name(format, "Arial");
    format_set_font_size(format, 8);
  }
  format_set_num_format(f[0], "0");
  format_set_align(f[0], LXW_ALIGN_CENTER);
  format_set_num_format(f[1], "@");
  format_set_text_wrap(f[1]);
  format_set_text_wrap(f[2]);
  format_set_num_format(f[3], "@");
  format_set_text_wrap(f[3]);
  format_set_num_format(f[4], "#,##0.00");
  format_set_num_format(f[5], "#,##0.00 €");
  format_set_unlocked(f[5]);
  format_set_num_format(f[6], "#,##0.00 €");
  for (int i = 0; i < kRows; ++i) {
    const BillRow& r = rows[i];
    const lxw_row_t row = i + 1;
    worksheet_write_number(ws, row, 0, i + 1, f[0]);
    worksheet_write_string(ws, row, 1, r.code.c_str(), f[1]);
    worksheet_write_string(ws, row, 2, r.text.c_str(), f[2]);
    worksheet_write_string(ws, row, 3, r.unit, f[3]);
    worksheet_write_number(ws, row, 4, r.quantity, f[4]);
    worksheet_write_number(ws, row, 5, r.price, f[5]);
    worksheet_write_formula_num(ws, row, 6, r.formula.c_str(), f[6], r.quantity * r.price);
  }
  return workbook_close(wb) == LXW_NO_ERROR;
}

void BM_WriteBillLibxlsxwriterAlone(benchmark::State& state) {
  const fs::path file = Temp("_alone.xlsx");
  for (auto _ : state) {
    if (!WriteBillAlone(file)) state.SkipWithError("libxlsxwriter failed");
  }
  state.SetItemsProcessed(state.iterations() * kRows * 7);
}

// python3-openpyxl writing the same cells; the script times its own work
// (without starting the interpreter), so the figure is openpyxl's alone.
// The time is its processor time, comparable with the CPU column of the
// others on a machine shared with other work; wall_ms shows its wall time.
void BM_WriteBillOpenpyxl(benchmark::State& state) {
  if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0) {
    state.SkipWithError("python3-openpyxl is not installed");
    return;
  }
  const fs::path script = Temp("_openpyxl.py");
  std::ofstream(script) << R"PY(
import sys, time, openpyxl
from openpyxl.styles import Alignment, Font, Protection
start = time.perf_counter()
cpu = time.process_time()
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Verzeichnis-Elenco'
font = Font(name='Arial', size=8)
texts = ['Aushub von Baugruben in Boden der Klasse 3-5, maschinell',
         'Stahlbeton C25/30 für Fundamente, einschließlich Schalung',
         'Mauerwerk aus Hochlochziegeln, Wandstärke 30 cm',
         'Innenputz zweilagig, Oberfläche gefilzt',
         'Fliesenbelag im Dünnbett, Feinsteinzeug 30x60']
units = ['m³', 'm²', 'Stk', 'kg', 'm']
centre = Alignment(horizontal='center')
wrap = Alignment(wrap_text=True)
unlocked = Protection(locked=False)
for i in range(50000):
    row = i + 2
    code = '%02d.%02d.%02d.%02d%c' % (1 + i // 10000, i // 1000 % 10, i // 100 % 10, i % 100, chr(65 + i % 26))
    cells = [ws.cell(row, 1, i + 1), ws.cell(row, 2, code), ws.cell(row, 3, texts[i % 5] + ' - ' + code),
             ws.cell(row, 4, units[i % 5]), ws.cell(row, 5, 1.5 + i % 97), ws.cell(row, 6, 12.25 + i % 41),
             ws.cell(row, 7, '=E%d*F%d' % (row, row))]
    for c in cells: c.font = font
    cells[0].number_format = '0'; cells[0].alignment = centre
    cells[1].number_format = '@'; cells[1].alignment = wrap
    cells[2].alignment = wrap
    cells[3].number_format = '@'; cells[3].alignment = wrap
    cells[4].number_format = '#,##0.00'
    cells[5].number_format = '#,##0.00 €'; cells[5].protection = unlocked
    cells[6].number_format = '#,##0.00 €'
wb.save(sys.argv[1])
print(time.process_time() - cpu, time.perf_counter() - start)
)PY";
  const std::string command =
      "/usr/bin/python3 " + script.string() + " " + Temp("_openpyxl.xlsx").string();
  for (auto _ : state) {
    FILE* pipe = ::popen(command.c_str(), "r");
    double seconds = -1;
    double wall = -1;
    if (!pipe || std::fscanf(pipe, "%lf %lf", &seconds, &wall) != 2) seconds = -1;
    if (pipe) ::pclose(pipe);
    if (seconds < 0) {
      state.SkipWithError("openpyxl failed");
      break;
    }
    state.SetIterationTime(seconds);
    state.counters["wall_ms"] = wall * 1000;
  }
  state.SetItemsProcessed(state.iterations() * kRows * 7);
}

// The workbooks the reading benchmarks read: argument 0 is our writer's
// bill (texts in the cells), 1 the minimal program's (texts in a shared
// strings part, as most spreadsheet programs write them).
const fs::path& BillFile(int which) {
  static const fs::path ours = Temp("_read.xlsx");
  static const fs::path shared = Temp("_read_shared.xlsx");
  return which == 0 ? ours : shared;
}

void WriteBillFilesOnce() {
  static bool written = false;
  if (written) return;
  WriteBillAlone(BillFile(1));
  Workbook book;
  Sheet& s = book.AddSheet("Verzeichnis-Elenco");
  CellStyle money;
  money.numberFormat = "#,##0.00 €";
  const StyleId moneyId = book.AddStyle(money);
  const auto& rows = Rows();
  for (int i = 0; i < kRows; ++i) {
    const BillRow& r = rows[i];
    s.SetNumber(i + 1, 0, i + 1);
    s.SetText(i + 1, 1, r.code);
    s.SetText(i + 1, 2, r.text);
    s.SetText(i + 1, 3, r.unit);
    s.SetNumber(i + 1, 4, r.quantity);
    s.SetNumber(i + 1, 5, r.price);
    s.SetStyle(i + 1, 5, moneyId);
    s.SetFormula(i + 1, 6, r.formula, r.quantity * r.price);
    s.SetStyle(i + 1, 6, moneyId);
  }
  written = WriteXlsx(book, BillFile(0)).ok;
}

void BM_ReadBill(benchmark::State& state) {
  WriteBillFilesOnce();
  const fs::path& file = BillFile(static_cast<int>(state.range(0)));
  size_t cells = 0;
  for (auto _ : state) {
    const ReadResult result = ReadXlsx(file);
    if (!result.workbook) {
      state.SkipWithError(result.error.german.c_str());
      break;
    }
    cells = static_cast<size_t>(result.workbook->SheetAt(0).RowCount());
    benchmark::DoNotOptimize(cells);
  }
  state.SetItemsProcessed(state.iterations() * kRows * 7);
}

std::string Inflate(zip_t* archive, const char* name) {
  std::string out;
  zip_file_t* file = zip_fopen(archive, name, 0);
  if (!file) return out;
  char buffer[65536];
  for (zip_int64_t n; (n = zip_fread(file, buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  zip_fclose(file);
  return out;
}

void BM_ReadBillUnzipAndParseAlone(benchmark::State& state) {
  WriteBillFilesOnce();
  const fs::path& file = BillFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    const std::string sheet = Inflate(archive, "xl/worksheets/sheet1.xml");
    const std::string strings = Inflate(archive, "xl/sharedStrings.xml");
    zip_discard(archive);
    pugi::xml_document sheetDoc;
    pugi::xml_document stringsDoc;
    // The writer stores texts in the cells; a shared strings part is
    // parsed when there is one.
    const bool ok = sheetDoc.load_buffer(sheet.data(), sheet.size()) &&
                    (strings.empty() || stringsDoc.load_buffer(strings.data(), strings.size()));
    if (!ok) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(sheetDoc.first_child());
  }
  state.SetItemsProcessed(state.iterations() * kRows * 7);
}

BENCHMARK(BM_WriteBillThroughModel)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WriteBillLibxlsxwriterAlone)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WriteBillOpenpyxl)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ReadBill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ReadBillUnzipAndParseAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
