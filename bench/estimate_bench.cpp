// A variant of 50,000 positions with measurement texts (every tenth with a
// reference to another position) and the catalogue texts of every code:
// reading the positions table's records with the engine, against filling
// the estimate list (the editor and `valmor-cli positions`) and the sums
// (`valmor-cli totals`), and writing the variant's cost estimate as Rich
// Text (`valmor-cli print cost-estimate` without conversion) and its
// quantity calculation (`valmor-cli print quantities`), in one run on
// the same data. Last, saving one position's calculation from the editor,
// which also finds the positions whose quantity refers to it. A second data
// set adds a variant 1 of 50,000 positions (a tenth of them changed, a tenth
// only in one of the two variants) for the comparison of the two variants
// (`valmor-cli print comparison`), against the sums of both.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/list_columns.h"
#include "estimate/list_source.h"
#include "estimate/position_editing.h"
#include "estimate/position_list.h"
#include "estimate/position_search.h"
#include "estimate/reference_dependents.h"
#include "estimate/safety_costs.h"
#include "estimate/variant_sums.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/codepage/code_pages.h"
#include "platform/dbase/table.h"
#include "platform/interaction/console_interaction.h"
#include "platform/rows/tree_rows.h"
#include "reports/cost_estimate_report.h"
#include "reports/price_list_report.h"
#include "reports/quantity_calculation_report.h"
#include "reports/variant_comparison_report.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/text_db.h"

#include "support/bench_data.h"

namespace {

namespace fs = std::filesystem;
using namespace valmor;

std::string Code(int chapter, int sub, int title, int position) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%02d.%02d", chapter, sub, title, position);
  return text;
}

// The generated tables do not change between runs: they are written once
// into a template folder (writing 50,000 positions one by one takes minutes,
// each write saving the index whole) and copied for each run. Bump the
// version when the data below changes.
constexpr const char* kTemplateName = "valmor_estimate_bench_data_v1";
constexpr const char* kComparedTemplateName = "valmor_estimate_bench_compared_v1";

struct Project {
  // One folder per run, so that runs side by side do not share files.
  fs::path dir;
  std::ostringstream sink;
  ConsoleInteraction ui{sink, sink};
  store::TMainDB mainDb;
  store::TTextDB texts{mainDb, ui};
  store::TMassenDB massen{mainDb, texts, ui};
  estimate::TListSource source{massen, texts, ui};

  // `compared`: with the second variant.
  explicit Project(bool compared = false)
      : dir(fs::temp_directory_path() / ("valmor_estimate_bench_" + std::string(compared ? "c" : "") +
                                         std::to_string(getpid()))) {
    SetKeyFormat("4M0SN2SN2SN2SN2");
    Display().showEuro = true;
    if (compared) {
      // The first data set with the second variant written into it.
      bench::CopyBenchData(kComparedTemplateName, dir, [this](const fs::path& building) {
        bench::CopyBenchData(kTemplateName, building,
                             [this](const fs::path& first) { Fill(first); });
        texts.Open(building / "d" / "std", store::TextKind::kStandard);
        massen.Open(building, 0, true);
        FillSecondVariant();
        massen.Close(0);
        texts.CloseAll();
      });
    } else {
      bench::CopyBenchData(kTemplateName, dir, [this](const fs::path& building) { Fill(building); });
    }
    texts.Open(dir / "d" / "std", store::TextKind::kStandard);
    massen.Open(dir, 0, true);
  }
  // Writes the tables into `target` through the store, as the program does,
  // and marks the folder complete last, so that an interrupted run is redone.
  // Writes the tables of the data set into `building`.
  void Fill(const fs::path& building) {
    fs::create_directories(building / "d");
    texts.Create(building / "d" / "std", true, store::TextKind::kStandard, "4M0SN2SN2SN2SN2", true);
    texts.Open(building / "d" / "std", store::TextKind::kStandard);
    massen.Create(building / "massen", true);
    massen.Open(building, 0, true);
    // 20 chapters x 10 sub-chapters x 25 titles x 10 positions.
    for (int c = 1; c <= 20; ++c)
      for (int s = 1; s <= 10; ++s)
        for (int t = 1; t <= 25; ++t) {
          AddText(Code(c, s, t, 0), "Titel", 0);
          for (int p = 1; p <= 10; ++p) {
            const std::string code = Code(c, s, t, p);
            AddText(code, "Position mit einem Text über zwei Zeilen\r\nzweite Zeile", 12.5);
            store::TMassen position;
            position.code = code;
            position.price = 12.5;
            position.euro = true;
            position.archiveKind = store::TextKind::kStandard;
            position.lines = {"Erdgeschoss", "=2*(3,10+4,25)*2,80", "=3,14*0,6^2*4", "?12"};
            if (p == 10) position.lines.push_back("=[" + Code(c, s, t, 1) + "]*2");
            massen.Write(position);
          }
        }
    massen.Close(0);
    texts.CloseAll();
  }
  // Variant 1: every position but the fifth of each title, the third with
  // another quantity, and an eleventh that variant 0 does not have.
  void FillSecondVariant() {
    massen.NewVariant(1);
    for (int c = 1; c <= 20; ++c)
      for (int s = 1; s <= 10; ++s)
        for (int t = 1; t <= 25; ++t)
          for (int p = 1; p <= 11; ++p) {
            if (p == 5) continue;
            const std::string code = Code(c, s, t, p);
            if (p == 11) AddText(code, "Neue Position", 20);
            store::TMassen position;
            position.code = code;
            position.variant = 1;
            position.price = p == 11 ? 20 : 12.5;
            position.euro = true;
            position.archiveKind = store::TextKind::kStandard;
            position.lines = {"Erdgeschoss", "=2*(3,10+4,25)*2,80", "=3,14*0,6^2*4",
                              p == 3 ? "?15" : "?12"};
            massen.Write(position);
          }
  }
  ~Project() {
    massen.Close(0);
    texts.CloseAll();
    fs::remove_all(dir);
  }
  void AddText(const std::string& code, const std::string& german, double price) {
    store::TText text;
    text.code = code;
    text.fullGerman = text.longGerman = german;
    text.shortGerman = german.substr(0, german.find('\r'));
    text.fullItalian = text.longItalian = text.shortItalian = "Voce";
    text.unitGerman = text.unitItalian = "m³";
    text.price = price;
    text.euro = true;
    texts.Write(store::TextKind::kStandard, text);
  }
};

Project& Shared() {
  static Project project;
  return project;
}

Project& SharedCompared() {
  static Project project(true);
  return project;
}

// The reference: what an application does to read every record of the
// positions table with the engine. Each field through its ordinary getter:
// character fields copied and decoded from the table's code page (CP850) to
// UTF-8, numbers as numbers, the memo read and decoded.
void BM_ReadPositionsTable(benchmark::State& state) {
  Project& p = Shared();
  for (auto _ : state) {
    auto t = dbase::Table::Open(p.mainDb.Engine(), p.dir / "massen");
    const auto code = t->Field("CODICE"), variant = t->Field("VARIANTE"), price = t->Field("PREIS"),
               euro = t->Field("ISEURO"), quantity = t->Field("QNTTOT"),
               shortText = t->Field("CFORMULA"), memo = t->Field("FORMULE");
    size_t sum = 0;
    double total = 0;
    for (int rc = t->Top(); rc == dbase::kSuccess; rc = t->Skip(1)) {
      const std::string codeText = codepage::OemToUtf8(t->Str(code));
      const std::string variantText = codepage::OemToUtf8(t->Str(variant));
      const std::string lines = codepage::OemToUtf8(t->Str(shortText));
      const std::string memoText = codepage::OemToUtf8(t->MemoStr(memo));
      sum += codeText.size() + variantText.size() + lines.size() + memoText.size() + t->Char(euro);
      total += t->Double(price) * t->Double(quantity);
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(total);
  }
}

// For comparison: the same walk over zero-copy byte views, nothing decoded
// (the floor of the engine, not what an application reads).
void BM_ReadPositionsTableViews(benchmark::State& state) {
  Project& p = Shared();
  for (auto _ : state) {
    auto t = dbase::Table::Open(p.mainDb.Engine(), p.dir / "massen");
    const auto code = t->Field("CODICE"), variant = t->Field("VARIANTE"), price = t->Field("PREIS"),
               quantity = t->Field("QNTTOT"), shortText = t->Field("CFORMULA"),
               memo = t->Field("FORMULE");
    size_t sum = 0;
    double total = 0;
    for (int rc = t->Top(); rc == dbase::kSuccess; rc = t->Skip(1)) {
      sum += t->StrView(code).size() + t->Char(variant) + t->StrView(shortText).size();
      total += t->Double(price) * t->Double(quantity);
      sum += t->MemoView(memo).size();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(total);
  }
}

// Processor time of the whole process (every thread), in milliseconds.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Reports the processor time of all threads per iteration as "cpu_ms".
class ProcessCpu {
 public:
  explicit ProcessCpu(benchmark::State& state) : state_(state), start_(ProcessCpuMs()) {}
  ~ProcessCpu() {
    if (state_.iterations() > 0) {
      state_.counters["cpu_ms"] =
          (ProcessCpuMs() - start_ - paused_) / static_cast<double>(state_.iterations());
    }
  }
  // Leaves out what happens between Pause and Resume.
  void Pause() {
    state_.PauseTiming();
    pauseStart_ = ProcessCpuMs();
  }
  void Resume() {
    paused_ += ProcessCpuMs() - pauseStart_;
    state_.ResumeTiming();
  }

 private:
  benchmark::State& state_;
  double start_;
  double paused_ = 0;
  double pauseStart_ = 0;
};

using ListBuilder = bool (*)(TTreeRows&, int, estimate::TListSource&, std::string_view);

// Opening the list with `build`: the rows are made into an empty tree.
// Closing it again (the rows destroyed) is not part of opening and is left
// out of the time; BM_ClosePositionList measures it on its own.
void MeasureOpening(benchmark::State& state, ListBuilder build) {
  Project& p = Shared();
  ProcessCpu cpu(state);
  for (auto _ : state) {
    auto rows = std::make_unique<TTreeRows>();
    build(*rows, 0, p.source, {});
    benchmark::DoNotOptimize(rows->NodeCount());
    cpu.Pause();
    rows.reset();
    cpu.Resume();
  }
}

void BM_BuildPositionList(benchmark::State& state) {
  MeasureOpening(state, estimate::BuildPositionList);
}

// The same list on one thread, as on a machine with one processor.
void BM_BuildPositionListOneThread(benchmark::State& state) {
  MeasureOpening(state, estimate::BuildPositionListOneThread);
}

// Closing the list: its rows destroyed.
void BM_ClosePositionList(benchmark::State& state) {
  Project& p = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    auto rows = std::make_unique<TTreeRows>();
    estimate::BuildPositionList(*rows, 0, p.source);
    state.ResumeTiming();
    rows.reset();
  }
}

// The position search shown with a copy of the editor's list: the rows
// copied one by one (a fresh copy each time).
void BM_CopyPositionList(benchmark::State& state) {
  Project& p = Shared();
  TTreeRows shown;
  estimate::BuildPositionList(shown, 0, p.source);
  for (auto _ : state) {
    TTreeRows copy;
    estimate::CopyRows(shown, copy);
    benchmark::DoNotOptimize(copy.NodeCount());
    state.PauseTiming();
    copy.Clear();
    state.ResumeTiming();
  }
}

// What the search checks before it keeps a copy: the fingerprint of the
// editor's list.
void BM_PositionListFingerprint(benchmark::State& state) {
  Project& p = Shared();
  TTreeRows shown;
  estimate::BuildPositionList(shown, 0, p.source);
  for (auto _ : state) benchmark::DoNotOptimize(estimate::RowsFingerprint(shown));
}

// `valmor-cli positions` without the process start: the lines of the list.
void BM_PositionsCommand(benchmark::State& state) {
  Project& p = Shared();
  ProcessCpu cpu(state);
  for (auto _ : state) {
    std::string out;
    estimate::PositionListTextOf(out, 0, p.source);
    benchmark::DoNotOptimize(out.data());
  }
}

// `valmor-cli totals` without the process start.
void BM_TotalsCommand(benchmark::State& state) {
  Project& p = Shared();
  for (auto _ : state) {
    TTreeRows sums;
    estimate::BuildVariantSums(sums, 0, p.source, true);
    const auto summary = estimate::SummaryRows(sums, estimate::SafetyCosts(p.massen, 0));
    benchmark::DoNotOptimize(summary.data());
  }
}

// What the estimate reports of the benchmark's variant are built from: no
// description, the default page layout.
TCostEstimateSource ReportSource(Project& p) {
  static const ProfileFile description = ProfileFile::FromText("");
  static const ApproximateFontMetrics metrics;
  return TCostEstimateSource{p.source,
                             description,
                             {},
                             LayoutSettings(EstimateLayoutFamily()),
                             metrics,
                             true,
                             TitleLanguage::Bilingual,
                             {},
                             {},
                             {},
                             {},
                             {}};
}

// The cost estimate of the benchmark's variant with `options`.
TCostEstimateResult CostEstimate(Project& p, const TCostEstimateOptions& options) {
  TCostEstimateSource source = ReportSource(p);
  return BuildCostEstimate(options, source);
}

// `valmor-cli print cost-estimate` without the process start and without
// writing the file: the whole document in memory, default options.
void BM_CostEstimate(benchmark::State& state) {
  Project& p = Shared();
  for (auto _ : state) {
    const TCostEstimateResult result = CostEstimate(p, {});
    benchmark::DoNotOptimize(result.document.Bytes().data());
    state.counters["bytes"] = static_cast<double>(result.document.Bytes().size());
  }
}

// `valmor-cli print price-list|planned|bill` likewise: the document of
// mode `state.range(0)` (0 price list, 1 planned positions with quantity
// and price, 2 bill of quantities) with the mode's defaults otherwise.
void BM_PriceList(benchmark::State& state) {
  Project& p = Shared();
  const auto mode = static_cast<PriceListMode>(state.range(0));
  TPriceListOptions options = DefaultPriceListOptions(mode, TitleLanguage::Bilingual);
  options.quantity = options.price = true;
  for (auto _ : state) {
    TCostEstimateSource source = ReportSource(p);
    const TCostEstimateResult result = BuildPriceList(options, source);
    benchmark::DoNotOptimize(result.document.Bytes().data());
    state.counters["bytes"] = static_cast<double>(result.document.Bytes().size());
  }
}

// `valmor-cli print quantities` without the process start and without
// writing the file: the quantity calculation of the benchmark's variant,
// every position with its measurement lines evaluated and its total.
void BM_QuantityCalculation(benchmark::State& state) {
  Project& p = Shared();
  ProcessCpu cpu(state);
  for (auto _ : state) {
    TCostEstimateSource source = ReportSource(p);
    const TCostEstimateResult result = BuildQuantityCalculation({}, source);
    benchmark::DoNotOptimize(result.document.Bytes().data());
    state.counters["bytes"] = static_cast<double>(result.document.Bytes().size());
  }
}

// `valmor-cli totals` of both variants of the compared data set: the sums
// the comparison sets side by side.
void BM_TotalsBothVariants(benchmark::State& state) {
  Project& p = SharedCompared();
  ProcessCpu cpu(state);
  for (auto _ : state) {
    for (int variant : {0, 1}) {
      TTreeRows sums;
      estimate::BuildVariantSums(sums, variant, p.source, true);
      const auto summary =
          estimate::SummaryRows(sums, estimate::SafetyCosts(p.massen, variant));
      benchmark::DoNotOptimize(summary.data());
    }
  }
}

// `valmor-cli totals` of variant 0 of the compared data set.
void BM_TotalsFirstVariant(benchmark::State& state) {
  Project& p = SharedCompared();
  ProcessCpu cpu(state);
  for (auto _ : state) {
    TTreeRows sums;
    estimate::BuildVariantSums(sums, 0, p.source, true);
    const auto summary = estimate::SummaryRows(sums, estimate::SafetyCosts(p.massen, 0));
    benchmark::DoNotOptimize(summary.data());
  }
}

// `valmor-cli print comparison --variant 0 --with 1` without the process
// start and without writing the file: the whole document in memory,
// default options.
void BM_Comparison(benchmark::State& state) {
  Project& p = SharedCompared();
  ProcessCpu cpu(state);
  TVariantComparisonOptions options;
  options.secondVariant = 1;
  for (auto _ : state) {
    TCostEstimateSource source = ReportSource(p);
    const TVariantComparisonResult result = BuildVariantComparison(options, source);
    if (result.status != TVariantComparisonStatus::kOk) state.SkipWithError("not built");
    benchmark::DoNotOptimize(result.document.Bytes().data());
    state.counters["bytes"] = static_cast<double>(result.document.Bytes().size());
  }
}

// The positions depending on a changed one: the walk over the variant's
// measurement texts that a save makes (every text read for a "[", those
// with one decoded and their references taken), then the chain from the
// changed position. 01.01.01.01 is referred to by 01.01.01.10.
void BM_ReferenceDependents(benchmark::State& state) {
  Project& p = Shared();
  const std::string changed = Code(1, 1, 1, 1);
  for (auto _ : state) {
    const auto referring = estimate::ReferringPositions(0, p.source);
    const auto dependents = estimate::DependentCodes({changed}, referring);
    benchmark::DoNotOptimize(dependents.data());
    state.counters["referring"] = static_cast<double>(referring.size());
    state.counters["dependents"] = static_cast<double>(dependents.size());
  }
}

// Saving one position's calculation in the editor with the list open: its
// lines evaluated, the position written, its row and the rows referring to
// it refreshed. The lines are those the position was made with, so every
// save writes the same record.
void BM_SaveCalculation(benchmark::State& state) {
  Project& p = Shared();
  TTreeRows rows;
  estimate::BuildPositionList(rows, 0, p.source);
  const estimate::TCalculationSave save{
      Code(1, 1, 1, 1),
      0,
      12.5,
      true,
      {"Erdgeschoss", "=2*(3,10+4,25)*2,80", "=3,14*0,6^2*4", "?12"}};
  for (auto _ : state) {
    const estimate::TSaveResult result = estimate::SaveCalculation(save, p.source, rows);
    if (!result.saved) state.SkipWithError("not saved");
    benchmark::DoNotOptimize(result.row);
  }
}

// With VALMOR_BENCH_DUMP_RTF=FILE the run first writes the cost estimate of
// the benchmark's variant to FILE (default options) and to FILE.<name> for
// further option sets (bilingual tables, formulas, long texts, numbering),
// so that a change can be checked to leave the documents byte for byte as
// they were.
void DumpCostEstimates(const std::string& file) {
  Project& p = Shared();
  struct Variant {
    const char* name;
    TCostEstimateOptions options;
  };
  std::vector<Variant> variants(8);
  variants[0].name = "";
  variants[1].name = ".both";
  variants[1].options.bilingual = true;
  variants[2].name = ".tables";
  variants[2].options.bilingual = true;
  variants[2].options.layout = BilingualLayout::kHorizontal;
  variants[3].name = ".vertical";
  variants[3].options.bilingual = true;
  variants[3].options.layout = BilingualLayout::kVertical;
  variants[3].options.formulas = true;
  variants[4].name = ".formulas";
  variants[4].options.formulas = true;
  variants[4].options.numbering = true;
  variants[5].name = ".italian-long";
  variants[5].options.language = Language::Italian;
  variants[5].options.longText = true;
  variants[5].options.formulas = true;
  variants[6].name = ".renumbered";
  variants[6].options.renumber = true;
  variants[6].options.sumLevel = SumLevel::kMainPosition;
  variants[6].options.currency = CurrencyMode::kLireAndEuro;
  variants[7].name = ".tables-formulas";
  variants[7].options.bilingual = true;
  variants[7].options.layout = BilingualLayout::kHorizontal;
  variants[7].options.formulas = true;
  variants[7].options.longTextPositionsOnly = true;
  for (const Variant& v : variants) {
    const TCostEstimateResult result = CostEstimate(p, v.options);
    std::FILE* f = std::fopen((file + v.name).c_str(), "wb");
    if (f == nullptr) continue;
    std::fwrite(result.document.Bytes().data(), 1, result.document.Bytes().size(), f);
    std::fclose(f);
  }
}

// Writes `document` to `file`; nothing when it cannot be opened.
void WriteDocument(const std::string& file, const RtfOutput& document) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(document.Bytes().data(), 1, document.Bytes().size(), f);
  std::fclose(f);
}

// With VALMOR_BENCH_DUMP_RTF=FILE the run also writes the quantity
// calculation (FILE.quantities<name>) and the comparison of the two variants
// of the compared data set (FILE.comparison<name>) with several option sets.
void DumpQuantitiesAndComparisons(const std::string& file) {
  Project& p = Shared();
  struct QuantityVariant {
    const char* name;
    TQuantityOptions options;
  };
  std::vector<QuantityVariant> quantities(7);
  quantities[0].name = "";
  quantities[1].name = ".italian";
  quantities[1].options.common.language = Language::Italian;
  quantities[2].name = ".both";
  quantities[2].options.common.bilingual = true;
  quantities[3].name = ".vertical";
  quantities[3].options.common.bilingual = true;
  quantities[3].options.layout = QuantityLayout::kVertical;
  quantities[4].name = ".italian-both-long";
  quantities[4].options.common.language = Language::Italian;
  quantities[4].options.common.bilingual = true;
  quantities[4].options.common.longText = true;
  quantities[4].options.common.numbering = true;
  quantities[5].name = ".safety-labels";
  quantities[5].options.includeSafety = true;
  quantities[5].options.common.separateSafety = true;
  quantities[5].options.allLabels = true;
  quantities[5].options.common.renumber = true;
  quantities[6].name = ".range";
  quantities[6].options.common.fromCode = Code(3, 2, 1, 1);
  quantities[6].options.common.toCode = Code(5, 1, 1, 1);
  quantities[6].options.common.skipQuantityZero = true;
  for (const QuantityVariant& v : quantities) {
    TCostEstimateSource source = ReportSource(p);
    WriteDocument(file + ".quantities" + v.name,
                  BuildQuantityCalculation(v.options, source).document);
  }

  Project& compared = SharedCompared();
  struct ComparisonVariant {
    const char* name;
    TVariantComparisonOptions options;
  };
  std::vector<ComparisonVariant> comparisons(5);
  for (ComparisonVariant& v : comparisons) v.options.secondVariant = 1;
  comparisons[0].name = "";
  comparisons[1].name = ".italian";
  comparisons[1].options.estimate.language = Language::Italian;
  comparisons[2].name = ".both";
  comparisons[2].options.estimate.bilingual = true;
  comparisons[2].options.estimate.numbering = true;
  comparisons[3].name = ".italian-both-long";
  comparisons[3].options.estimate.language = Language::Italian;
  comparisons[3].options.estimate.bilingual = true;
  comparisons[3].options.estimate.longText = true;
  comparisons[3].options.estimate.sumLevel = SumLevel::kMainPosition;
  comparisons[4].name = ".swapped";
  comparisons[4].options.estimate.variant = 1;
  comparisons[4].options.secondVariant = 0;
  comparisons[4].options.estimate.deductSafetyPercent = true;
  for (const ComparisonVariant& v : comparisons) {
    TCostEstimateSource source = ReportSource(compared);
    WriteDocument(file + ".comparison" + v.name,
                  BuildVariantComparison(v.options, source).document);
  }
}

// With VALMOR_BENCH_DUMP=FILE the run first writes the positions lines and
// the sums lines (code, short text, amount, then the closing rows) of the
// benchmark's variant to FILE, so that a change can be checked to leave the
// results byte for byte as they were.
void DumpResults(const char* file) {
  Project& p = Shared();
  TTreeRows rows;
  estimate::BuildPositionListOneThread(rows, 0, p.source);
  std::string out = estimate::PositionListText(rows);
  // The list on three threads, as the tree and as the command's text, must
  // give the same lines.
  TTreeRows threaded;
  estimate::BuildPositionList(threaded, 0, p.source);
  if (estimate::PositionListText(threaded) != out) out += "THREADED TREE DIFFERS\n";
  std::string text;
  estimate::PositionListTextOf(text, 0, p.source);
  if (text != estimate::PositionListText(rows)) out += "THREADED TEXT DIFFERS\n";
  TTreeRows sums;
  estimate::BuildVariantSums(sums, 0, p.source, true);
  const bool euro = Display().showEuro;
  sums.ForEach([&](TTreeNode& row) {
    out += row.Value(estimate::kColCode) + '\t' + row.Hidden(estimate::kHiddenShortText) + '\t' +
           FormatAmount(euro, euro, estimate::RowAmount(row)) + '\n';
  });
  for (const auto& row : estimate::SummaryRows(sums, estimate::SafetyCosts(p.massen, 0)))
    out += row.code + '\t' + row.text + '\t' + FormatAmount(euro, euro, row.amount) + '\n';
  std::FILE* f = std::fopen(file, "wb");
  if (f == nullptr) return;
  std::fwrite(out.data(), 1, out.size(), f);
  std::fclose(f);
}

BENCHMARK(BM_ReadPositionsTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPositionsTableViews)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPositionList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPositionListOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosePositionList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPositionList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionListFingerprint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionsCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalsCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostEstimate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceList)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuantityCalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalsFirstVariant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalsBothVariants)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Comparison)->Unit(benchmark::kMillisecond);
// Last: saving writes the positions table (with what it held).
BENCHMARK(BM_ReferenceDependents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCalculation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The tables are made (or copied) before any measurement starts.
  Shared();
  SharedCompared();
  if (const char* file = std::getenv("VALMOR_BENCH_DUMP")) DumpResults(file);
  if (const char* file = std::getenv("VALMOR_BENCH_DUMP_RTF")) {
    DumpCostEstimates(file);
    DumpQuantitiesAndComparisons(file);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
