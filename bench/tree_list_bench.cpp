// Speed of the tree list with an estimate of about 50,000 rows: 8 chapters,
// 8 sub-chapters each, 16 titles each, 48 positions per title (1,096
// headings and 49,152 positions, four levels). Runs on the offscreen
// platform; results go into docs/performance.md.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTreeView>
#include <cstdio>
#include <memory>
#include <string>

#include "foundation/formatting.h"
#include "platform/rows/tree_sums.h"
#include "platform/widgets/tree_list.h"

namespace {

using namespace valmor;

std::string Code(int a, int b, int c, int d) {
  char code[16];
  std::snprintf(code, sizeof code, "%02d.%02d.%02d.%02d", a, b, c, d);
  return code;
}

std::vector<TTreeColumn> Columns() {
  return {{"Kode#Codice", 100},
          {"Text#Testo", 320, TColumnKind::Memo},
          {"Maß.#Unità", 50},
          {"Menge#Quantità", 80, TColumnKind::Number},
          {"Preis#Prezzo", 80, TColumnKind::Number},
          {"Gesamt#Totale", 90, TColumnKind::Number}};
}

TTreeNode* Row(TTreeRows& rows, TTreeNode* parent, char kind, std::string code, int n) {
  TTreeNode* node = rows.Add(parent);
  node->SetKind(kind);
  if (kind == kKindHeading) {
    node->SetValues({code, "Überschrift " + code});
  } else {
    const double quantity = 1 + n % 97, price = 12.5 + n % 13;
    node->SetValues({code, "SIC 1\nMauerwerk aus Vollziegeln, Position " + code, "m2",
                     FormatQuantity(quantity), FormatNumber(price, 2),
                     FormatNumber(quantity * price, 2)});
  }
  node->SetHidden(0, code);
  return node;
}

// Fills the rows as the estimate list builder does: one pass in code order,
// the whole fill one bulk update.
void FillEstimate(TTreeRows& rows) {
  TTreeRowsUpdate bulk(rows);
  rows.Clear();
  int n = 0;
  for (int a = 1; a <= 8; ++a) {
    TTreeNode* chapter = Row(rows, nullptr, kKindHeading, Code(a, 0, 0, 0), n);
    for (int b = 1; b <= 8; ++b) {
      TTreeNode* sub = Row(rows, chapter, kKindHeading, Code(a, b, 0, 0), n);
      for (int c = 1; c <= 16; ++c) {
        TTreeNode* title = Row(rows, sub, kKindHeading, Code(a, b, c, 0), n);
        for (int d = 1; d <= 48; ++d) Row(rows, title, kKindPosition, Code(a, b, c, d), ++n);
      }
    }
  }
}

struct ShownList {
  TTreeList list;
  ShownList() {
    list.SetColumns(Columns());
    list.SetRowLines(2);
    list.SetMultiSelect(true);
    list.SetFooter(4, FooterCaption("Gesamt: #Totale:"));
    list.SetFooter(5, FooterSum(5, 2));
    list.resize(900, 700);
    list.show();
    QApplication::processEvents();
  }
  // Lays out and paints what the user would see now.
  void Paint() {
    list.View()->viewport()->repaint();
    list.repaint();
    QApplication::processEvents();
  }
};

void BM_BuildRows(benchmark::State& state) {
  TTreeRows rows;
  for (auto _ : state) FillEstimate(rows);
  state.counters["rows"] = static_cast<double>(rows.NodeCount());
}
BENCHMARK(BM_BuildRows)->Unit(benchmark::kMillisecond);

// The same rows filled into fresh rows and dropped again, as a list that is
// opened anew builds them: filling, then destroying every row.
void BM_BuildAndDropRows(benchmark::State& state) {
  for (auto _ : state) {
    TTreeRows rows;
    FillEstimate(rows);
    benchmark::DoNotOptimize(rows.NodeCount());
  }
}
BENCHMARK(BM_BuildAndDropRows)->Unit(benchmark::kMillisecond);

void BM_BuildAndShowInList(benchmark::State& state) {
  ShownList shown;
  for (auto _ : state) {
    FillEstimate(shown.list.Rows());
    shown.Paint();
  }
}
BENCHMARK(BM_BuildAndShowInList)->Unit(benchmark::kMillisecond);

void BM_ExpandAllAndPaint(benchmark::State& state) {
  ShownList shown;
  FillEstimate(shown.list.Rows());
  for (auto _ : state) {
    shown.list.ExpandAll();
    shown.Paint();
    state.PauseTiming();
    shown.list.CollapseAll();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExpandAllAndPaint)->Unit(benchmark::kMillisecond);

void BM_ScrollPageAndPaint(benchmark::State& state) {
  ShownList shown;
  FillEstimate(shown.list.Rows());
  shown.list.ExpandAll();
  shown.Paint();
  QScrollBar* bar = shown.list.View()->verticalScrollBar();
  int step = 0;
  for (auto _ : state) {
    bar->setValue((step++ * 997) % (bar->maximum() + 1));
    shown.Paint();
  }
}
BENCHMARK(BM_ScrollPageAndPaint)->Unit(benchmark::kMillisecond);

void BM_FooterSum(benchmark::State& state) {
  TTreeRows rows;
  FillEstimate(rows);
  for (auto _ : state) benchmark::DoNotOptimize(SumColumn(rows, 5));
}
BENCHMARK(BM_FooterSum)->Unit(benchmark::kMillisecond);

void BM_DepthFirstWalk(benchmark::State& state) {
  TTreeRows rows;
  FillEstimate(rows);
  for (auto _ : state) {
    size_t count = 0;
    for (const TTreeNode* node = rows.First(); node != nullptr; node = rows.Next(node)) ++count;
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_DepthFirstWalk)->Unit(benchmark::kMillisecond);

void BM_FindByHiddenValue(benchmark::State& state) {
  TTreeRows rows;
  FillEstimate(rows);
  for (auto _ : state) benchmark::DoNotOptimize(rows.FindByHidden(0, Code(8, 8, 16, 48)));
}
BENCHMARK(BM_FindByHiddenValue)->Unit(benchmark::kMillisecond);

// One position inserted into the shown, expanded list and removed again, as
// an editor does after saving: find or insert each level, then the row.
void BM_InsertOnePositionShown(benchmark::State& state) {
  ShownList shown;
  TTreeRows& rows = shown.list.Rows();
  FillEstimate(rows);
  shown.list.ExpandAll();
  for (auto _ : state) {
    TTreeNode* parent = nullptr;
    for (const std::string& key : {Code(5, 0, 0, 0), Code(5, 5, 0, 0), Code(5, 5, 9, 0)}) {
      parent = rows.FindOrInsertChild(parent, 0, key).node;
    }
    TFoundRow added = rows.FindOrInsertChild(parent, 0, "05.05.09.24a");
    added.node->SetKind(kKindPosition);
    added.node->SetValue(5, "1,00");
    shown.list.SetFocusedNode(added.node);
    benchmark::DoNotOptimize(shown.list.FooterText(5));
    rows.Remove(added.node);
  }
}
BENCHMARK(BM_InsertOnePositionShown)->Unit(benchmark::kMillisecond);

// The book editor's list: 8,000 entries (the largest book of the book
// benchmark) in eight columns, the code and text columns two lines high,
// filled as its fill makes them (one bulk update, each row filled in one
// step and its text coloured); with and without a shown list, so that the
// difference is the list's own share of opening the book.
std::vector<TTreeColumn> BookColumns() {
  return {{"Nr.#No.", 45},
          {"Datum#Date", 80},
          {"Kode#Codice", 130, TColumnKind::Memo},
          {"Text#Testo", 380, TColumnKind::Memo},
          {"Maß.#Unità", 50},
          {"Menge#Quantità", 90, TColumnKind::Number},
          {"Preis#Prezzo", 90, TColumnKind::Number},
          {"Gesamt#Totale", 100, TColumnKind::Number}};
}

// The texts of book entry `n`, written into a row just added.
void WriteBookRow(TTreeNode& row, int n) {
  char number[16];
  std::snprintf(number, sizeof number, "%5d", n);
  const std::string code = Code(1 + n / 250, 1 + n / 50 % 5, 1 + n / 10 % 5, 1 + n % 10);
  const double quantity = 1 + n % 97;
  const std::string q = FormatQuantity(quantity), total = FormatNumber(quantity * 12.5, 2);
  row.FillNew({{0, number},
               {1, "01.04.2024"},
               {2, code + "\r\n"},
               {3, "Erdarbeiten\r\nAushub in Erdreich aller Art"},
               {4, "m³"},
               {5, q},
               {6, "12,50"},
               {7, total}},
              {{0, code}, {1, "0"}, {2, number}}, 'P');
  row.SetColors(3, {Rgb(0, 0, 0), Rgb(255, 255, 255), kNoColor});
}

void FillBook(TTreeRows& rows) {
  TTreeRowsUpdate bulk(rows);
  rows.Clear();
  for (int n = 8000; n >= 1; --n) WriteBookRow(*rows.Add(), n);
}

// The same rows filled on demand, as the book editor fills them: each row
// keeps its entry's number, and its texts are written when the list reads
// them (the rows shown).
struct BookSource : TRowSource {
  void Fill(std::size_t key, TTreeNode& row) const override {
    WriteBookRow(row, static_cast<int>(key));
  }
};

void FillBookOnDemand(TTreeRows& rows) {
  TTreeRowsUpdate bulk(rows);
  rows.Clear();
  rows.SetRowSource(std::make_shared<BookSource>());
  for (int n = 8000; n >= 1; --n) rows.Add()->FillOnDemand(static_cast<std::size_t>(n), 'P');
}

void BM_BookRows(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto rows = std::make_unique<TTreeRows>();
    state.ResumeTiming();
    FillBook(*rows);
    state.PauseTiming();
    rows.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BookRows)->Unit(benchmark::kMillisecond);

// The rows filled by `fill` into a shown list, which then lays them out and
// paints its first page.
void BookRowsShown(benchmark::State& state, void (*fill)(TTreeRows&)) {
  TTreeList list;
  list.SetColumns(BookColumns());
  list.SetRowLines(2);
  list.SetMultiSelect(true);
  list.resize(1000, 480);
  list.show();
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    list.Rows().Clear();
    QApplication::processEvents();
    state.ResumeTiming();
    fill(list.Rows());
    // The view lays out the rows and paints them once, as when a window
    // opens on them (a forced repaint besides would paint them twice).
    QApplication::processEvents();
  }
}

void BM_BookRowsShown(benchmark::State& state) { BookRowsShown(state, FillBook); }
BENCHMARK(BM_BookRowsShown)->Unit(benchmark::kMillisecond);

void BM_BookRowsOnDemand(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto rows = std::make_unique<TTreeRows>();
    state.ResumeTiming();
    FillBookOnDemand(*rows);
    state.PauseTiming();
    rows.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BookRowsOnDemand)->Unit(benchmark::kMillisecond);

void BM_BookRowsOnDemandShown(benchmark::State& state) {
  BookRowsShown(state, FillBookOnDemand);
}
BENCHMARK(BM_BookRowsOnDemandShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
