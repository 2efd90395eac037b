// Quantity formulas: a million typical calculation lines evaluated by
// EvaluateFormula, compared in the same run with muparser parsing and
// evaluating the same expressions (written with "." as decimal point).
// Every list, sum and report re-evaluates every measurement text, so this is
// the program's hottest path. The counter allocs_per_line shows that
// evaluation does not touch the heap.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "foundation/formula_evaluator.h"
#include "foundation/label_filter.h"
#include "foundation/measurement_text.h"

namespace {

std::atomic<long> allocations{0};

constexpr int kLines = 1000000;

// Shapes of lines as users write them: dimensions multiplied, deductions,
// areas of circles, percentages, parentheses.
const char* const kShapes[] = {
    "%d,25*3,40*0,30",     "(%d,5+3,2)*2*0,80", "4*2,35+%d,2^2",       "%d0,25-0,5*2",
    "3,14*0,6^2*%d",       "1%d0*16%%",         "2*(%d,10+4,25)*2,80", "%d,5*2,5-1,2*2,1",
    "(%d+2)*(3,5-1,25)/2", "%d*0,60*0,60*2,50", "12,40*%d,15",         "2*%d,5*3+2*4,2*3",
};

struct Lines {
  std::vector<std::string> ours;    // decimal comma, as users type it
  std::vector<std::string> dotted;  // the same with "." for muparser
};

const Lines& TypicalLines() {
  static const Lines lines = [] {
    Lines l;
    l.ours.reserve(kLines);
    l.dotted.reserve(kLines);
    char buffer[64];
    for (int i = 0; i < kLines; ++i) {
      const char* shape = kShapes[i % std::size(kShapes)];
      std::snprintf(buffer, sizeof buffer, shape, 1 + i % 9);
      l.ours.emplace_back(buffer);
      std::string dotted = buffer;
      std::replace(dotted.begin(), dotted.end(), ',', '.');
      // muparser reads "16%" as nothing it knows; write the percentage out.
      if (const auto p = dotted.find('%'); p != std::string::npos) dotted.replace(p, 1, "/100");
      l.dotted.push_back(dotted);
    }
    return l;
  }();
  return lines;
}

void BM_EvaluateFormula(benchmark::State& state) {
  const auto& lines = TypicalLines().ours;
  long allocationsBefore = 0;
  double sum = 0;
  for (auto _ : state) {
    allocationsBefore = allocations.load();
    for (const auto& line : lines) sum += valmor::EvaluateFormula(line, "", nullptr).value;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["allocs_per_line"] =
      static_cast<double>(allocations.load() - allocationsBefore) / kLines;
  state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_MuParserParseAndEvaluate(benchmark::State& state) {
  const auto& lines = TypicalLines().dotted;
  mu::Parser parser;
  double sum = 0;
  for (auto _ : state) {
    for (const auto& line : lines) {
      parser.SetExpr(line);
      sum += parser.Eval();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

// Whole measurement texts of five lines (three counted, a text line and an
// auxiliary line), read under a label filter as lists and sums read them.
void BM_TextQuantity(benchmark::State& state) {
  const auto& lines = TypicalLines().ours;
  std::vector<std::string> texts;
  for (size_t i = 0; i + 3 <= 30000; i += 3) {
    std::string text = "!A\n=";
    text.append(lines[i]).append("\nErdgeschoss\n=").append(lines[i + 1]);
    text.append("\n?").append(lines[i + 2]).append("\n=").append(lines[i + 2]);
    texts.push_back(std::move(text));
  }
  valmor::LabelFilter filter;
  filter.Set("!A");
  long allocationsBefore = 0;
  double sum = 0;
  for (auto _ : state) {
    allocationsBefore = allocations.load();
    for (const auto& text : texts) sum += valmor::TextQuantity(text, filter, nullptr, false);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["allocs_per_text"] =
      static_cast<double>(allocations.load() - allocationsBefore) / texts.size();
  state.SetItemsProcessed(state.iterations() * texts.size());
}

BENCHMARK(BM_EvaluateFormula)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MuParserParseAndEvaluate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextQuantity)->Unit(benchmark::kMicrosecond);

}  // namespace

// Counts every allocation of the program, so that the benchmarks can show
// how many the evaluation makes.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
