// Quantity formulas: a million typical calculation lines evaluated by
// EvaluateFormula, compared in the same run with muparser parsing and
// evaluating the same expressions (written with "." as decimal point).
// Every list, sum and report re-evaluates every measurement text, so this is
// the program's hottest path. The counter allocs_per_line shows that
// evaluation does not touch the heap. The conversions of codes and the
// formatting of numbers that every row of a list goes through are measured
// here as well.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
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

// Codes of a list of 50,000 positions in the default structure, in storage
// form as the tables hold them (every tenth with a suffix letter).
std::vector<std::string> StoredCodes() {
  std::vector<std::string> codes;
  char buffer[16];
  for (int i = 0; i < 50000; ++i) {
    std::snprintf(buffer, sizeof buffer, "%02d%02d%02d%02d%c", 1 + i / 10000, 1 + i / 1000 % 10,
                  1 + i / 100 % 10, 1 + i % 100, i % 10 == 0 ? 'a' : ' ');
    codes.emplace_back(buffer);
  }
  return codes;
}

// What a list does per position: the storage and display forms, the keys of
// the headings above it and the code without its suffix letter.
void BM_CodeConversions(benchmark::State& state) {
  valmor::SetKeyFormat(valmor::kDefaultKeyFormat);
  const auto codes = StoredCodes();
  long allocationsBefore = 0;
  size_t length = 0;
  for (auto _ : state) {
    allocationsBefore = allocations.load();
    for (const auto& code : codes) {
      length += valmor::CodeToStorage(code).size();
      length += valmor::CodeToDisplay(code).size();
      for (int depth = 1; depth < 4; ++depth) {
        length += valmor::TruncateCode(code, depth, valmor::CodeForm::kStorage).size();
      }
      length += valmor::CodeWithoutSuffix(code, valmor::CodeForm::kStorage).size();
    }
    benchmark::DoNotOptimize(length);
  }
  state.counters["allocs_per_code"] =
      static_cast<double>(allocations.load() - allocationsBefore) / codes.size();
  state.SetItemsProcessed(state.iterations() * codes.size());
}

// Dotted codes as users type them and references name them.
void BM_DottedCodeToStorage(benchmark::State& state) {
  valmor::SetKeyFormat(valmor::kDefaultKeyFormat);
  auto codes = StoredCodes();
  for (auto& code : codes) code = valmor::CodeToDisplay(code);
  size_t length = 0;
  for (auto _ : state) {
    for (const auto& code : codes) length += valmor::CodeToStorage(code).size();
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * codes.size());
}

// The three numbers of a position row: quantity, price and total.
void BM_FormatNumbers(benchmark::State& state) {
  const auto& lines = TypicalLines().ours;
  std::vector<double> quantities;
  for (size_t i = 0; i < 50000; ++i) {
    quantities.push_back(valmor::EvaluateFormula(lines[i], "", nullptr).value);
  }
  const bool euro = state.range(0) != 0;
  size_t length = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < quantities.size(); ++i) {
      const double price = 1000.0 + static_cast<double>(i % 977) * 13.37;
      length += valmor::FormatQuantity(quantities[i]).size();
      length += valmor::FormatAmount(false, euro, price).size();
      length += valmor::FormatAmount(false, euro, price * quantities[i]).size();
    }
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * quantities.size());
}

BENCHMARK(BM_CodeConversions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DottedCodeToStorage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormatNumbers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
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
