/*
 * Builds the RTF document that compares two variants. BuildVariantComparison checks the request
 * and sets up a Run with the comparison's effective options. It loads both variants' percentages
 * and walks the positions in the code range through an EstimateWalk, with ComparisonLines as the
 * hook that writes each position's two sides and the level and safety sums. WriteHead writes the
 * prologue and title page before the walk and sets the currencies; WriteClosingPart adds the
 * summary in one or both languages after it. Failures return early with a status whose text comes
 * from VariantComparisonStatusMessage.
 */
#include "reports/variant_comparison_report.h"

#include "estimate/percentages.h"
#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"
#include "reports/cost_estimate_items.h"
#include "reports/cost_estimate_summary.h"
#include "reports/estimate_report_head.h"
#include "reports/estimate_walk.h"
#include "reports/rtf_comparison_lines.h"
#include "reports/rtf_items.h"
#include "reports/rtf_title_pages.h"
#include "reports/variant_comparison_summary.h"

namespace valmor {
namespace {

using cost_estimate::Amounts;
using cost_estimate::Run;
using cost_estimate::WalkedPosition;

// Below each position the lines of both variants and their difference; the
// level sums of both.
class ComparisonLines : public cost_estimate::WalkReport {
 public:
  // The words are fixed once from the run's language and bilingual flag; Style reads formats and
  // currencies afresh on each call.
  explicit ComparisonLines(const Run& run)
      : words_(MakeComparisonWords(run.language, run.Bilingual())) {}

  void Lines(Run& run, const WalkedPosition& position) override {
    // With summaryOnly the walk still visits every position, but no line is written.
    if (run.options.summaryOnly) return;
    // A variant without the position gets a default ComparedSide. Otherwise its price and amount
    // are both passed through run.First, so the two sides are printed alike.
    const auto side = [&](const std::optional<store::TMassen>& held, double amount) {
      if (!held) return ComparedSide{};
      return ComparedSide{held->quantity, run.First(held->price), run.First(amount)};
    };
    // Positions without texts print an empty unit.
    const std::string unit =
        position.texts ? cost_estimate::PrintedUnit(run, *position.texts) : std::string();
    // Made at the first position: the currency is set with the title page.
    if (!writer_) writer_.emplace(Style(run));
    writer_->Write(run.out, unit, side(position.first, position.amounts.first),
                   side(position.second, position.amounts.second));
  }
  // Passing level == 1 selects the top-level sum style; closingPar is forwarded as the walk
  // decides it.
  void Sum(Run& run, int level, const std::string& label, const Amounts& sums,
           bool closingPar) override {
    if (run.options.summaryOnly) return;
    WriteComparisonSum(run.out, Style(run), level == 1, label, run.First(sums.first),
                       run.First(sums.second), closingPar);
  }
  void SafetySum(Run& run, const Amounts& sums) override {
    if (run.options.summaryOnly) return;
    // The label is in the run's language first; in bilingual runs the other language follows on a
    // second line.
    const char* german = "SUMME KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN ";
    const char* italian = "SOMMA COSTI PER LE MISURE DI SICUREZZA ";
    std::string label = run.Pick(german, italian);
    if (run.Bilingual()) label += "\n" + PickText(german, italian, run.Other());
    // The safety total always uses the top-level flag and a closing paragraph.
    WriteComparisonSum(run.out, Style(run), true, label, run.First(sums.first),
                       run.First(sums.second), true);
  }

 private:
  ComparisonStyle Style(const Run& run) const {
    const ParagraphFormats& f = run.document.formats;
    // The style holds a pointer to words_, so it, and the writer that keeps it, must not outlive
    // this object.
    return {{"\\s4", f.quantity}, {"\\s7", f.comparisonTotal}, &words_,
            run.currencies.first, run.currencies.decimals};
  }

  ComparisonWords words_;
  // This stays empty until the first position; the style captured then is used for every later
  // line.
  std::optional<ComparisonLineWriter> writer_;
};

// Must run before the walk: it writes the prologue and title page and then sets run.currencies,
// which the lines and sums read.
void WriteHead(Run& run, int second, const estimate::TPercentages& first,
               const estimate::TPercentages& other) {
  const TCostEstimateOptions& o = run.options;
  run.out.Line(run.document.prologue);
  EstimateTitlePage page = cost_estimate::RunTitlePage(run, false);
  // Only the first variant's note depends on variantComment; the second variant's note always goes
  // into the comparison block.
  if (o.variantComment) {
    page.variantNote = VariantNote{first.commento, first.anmerkung, first.angelegt};
  }
  page.comparison = ComparedVariants{o.variant, second,
                                     VariantNote{other.commento, other.anmerkung, other.angelegt}};
  page.italianTitle = "STIMA DEI LAVORI COMPARATIVA";
  page.germanTitle = "VERGLEICHENDE KOSTENBERECHNUNG";
  WriteEstimateTitlePage(run.out, page, run.source.heading, run.document.formats);
  cost_estimate::SetCurrencies(run);
}

void WriteClosingPart(Run& run, const cost_estimate::ComparedFrameworks& frameworks) {
  // Read once, so both languages' summaries use the currency chosen in SetCurrencies.
  const bool euro = run.currencies.firstIsEuro;
  const auto summary = [&](Language language) {
    cost_estimate::WriteComparisonSummary(run, language, euro, frameworks);
    WriteClosingBlock(run.out, language, run.document.formats.footer, run.source.heading);
  };
  // With summaryOnly no position lines come before the summary, so no break is written.
  if (!run.options.summaryOnly) WritePageBreak(run.out);
  summary(run.language);
  // In bilingual output the other language's summary follows on its own page.
  if (run.options.bilingual) {
    WritePageBreak(run.out);
    summary(run.Other());
  }
}

}  // namespace

TVariantComparisonResult BuildVariantComparison(const TVariantComparisonOptions& options,
                                                TCostEstimateSource& source) {
  TVariantComparisonResult result;
  // Checked first, so a variant compared with itself is refused before anything is touched, the
  // label filter included.
  if (options.estimate.variant == options.secondVariant) {
    result.status = TVariantComparisonStatus::kSameVariant;
    return result;
  }
  // The run writes into result.document, so every later return carries whatever has been written
  // by then.
  Run run(ComparisonEffectiveOptions(options.estimate), source, result.document);
  // The filter stays set on the slot even when a later step fails.
  if (!source.list.massen.SetLabelFilter(source.list.slot, run.options.labelFilter)) {
    result.status = TVariantComparisonStatus::kLabelFilterError;
    return result;
  }
  run.language = run.options.language;
  run.layout = BilingualLayout::kNoTable;
  run.number = run.options.firstNumber;

  cost_estimate::ComparedFrameworks frameworks;
  frameworks.first = estimate::LoadPercentages(source.description, run.options.variant);
  frameworks.second = estimate::LoadPercentages(source.description, options.secondVariant);
  // Refused when either variant has a percentage and either has an amount. For example, first 5 %
  // with no amount and second an amount of 1000 with 0 % gives 5 != 0 and 1000 != 0, so
  // kMixedTechnicalCosts.
  if (frameworks.first.techSpesen + frameworks.second.techSpesen != 0 &&
      frameworks.first.techSpesenBetrag + frameworks.second.techSpesenBetrag != 0) {
    result.status = TVariantComparisonStatus::kMixedTechnicalCosts;
    return result;
  }

  cost_estimate::WalkOptions walkOptions;
  walkOptions.sums = cost_estimate::WalkSums::kByLevel;
  walkOptions.safety = run.options.separateSafety ? cost_estimate::WalkSafety::kSeparate
                                                  : cost_estimate::WalkSafety::kInline;
  walkOptions.secondVariant = options.secondVariant;
  walkOptions.parAfterLastSum = true;
  const cost_estimate::CodeRange range{cost_estimate::RangeKey(run.options.fromCode),
                                       cost_estimate::RangeKey(run.options.toCode)};
  // The layout is built before ComparisonLines and the walk exist, since Style reads
  // run.document.formats.
  run.document = BuildEstimateLayout(source.layout, run.options.numbering, false, source.metrics);
  run.columns = SetTableColumns(source.layout, 0);
  // One-language documents print one language's texts and summary.
  if (!run.Bilingual()) run.oneLanguageTexts.emplace(source.list.texts, run.language);
  ComparisonLines lines(run);
  cost_estimate::EstimateWalk walk(run, lines, walkOptions);
  // Checked before anything is written, so an empty range produces no head.
  if (!walk.AnyPosition(range)) {
    result.status = TVariantComparisonStatus::kNoPosition;
    return result;
  }
  // Three quantity lines per position; the records counted hold both
  // variants (about 440 bytes a record in one language).
  const std::size_t perPosition = run.options.bilingual ? 896 : 512;
  result.document.Reserve((std::size_t{64} << 10) +
                          source.list.massen.RecordCount(source.list.slot) * perPosition);

  WriteHead(run, options.secondVariant, frameworks.first, frameworks.second);
  walk.Positions(range);
  if (run.options.separateSafety) walk.SafetySection(false);
  // An unreadable text stops the build after the walk. No summary or closing brace is written, and
  // the caller gets the reason instead.
  if (!run.unreadable.empty()) {
    result.status = TVariantComparisonStatus::kUnreadableText;
    result.unreadable = run.unreadable;
    return result;
  }
  // Taken after the walk and before the summary, which uses these amounts.
  frameworks.firstSafetyPositions = cost_estimate::SafetyPositionsAmount(run, run.options.variant);
  frameworks.secondSafetyPositions =
      cost_estimate::SafetyPositionsAmount(run, options.secondVariant);
  WriteClosingPart(run, frameworks);
  // Closes the document's outermost RTF group.
  run.out.Line("\\par }");
  return result;
}

std::string VariantComparisonFileName(int first, int second, Language dialogLanguage) {
  return PickText("vergl_kosten", "stima_compar", dialogLanguage) + std::to_string(first) + "-" +
         std::to_string(second) + ".rtf";
}

std::string VariantComparisonStatusMessage(TVariantComparisonStatus status, Language language) {
  switch (status) {
    case TVariantComparisonStatus::kSameVariant:
      return PickText("Die beiden Varianen müssen verschieden sein!",
                      "Le due varianti devono essere diverse tra loro!", language);
    case TVariantComparisonStatus::kMixedTechnicalCosts:
      return PickText("Die technischen Spesen der beiden Varianten sind einmal in Prozent und "
                      "einmal als Betrag beschrieben",
                      "Le spese tecniche delle due varianti sono espresse una volta in percentuale "
                      "e una come importo",
                      language);
    case TVariantComparisonStatus::kLabelFilterError:
      // Failures shared with the cost estimate reuse its messages, so both reports word them
      // alike.
      return CostEstimateStatusMessage(TCostEstimateStatus::kLabelFilterError, language);
    case TVariantComparisonStatus::kNoPosition:
      return CostEstimateStatusMessage(TCostEstimateStatus::kNoPosition, language);
    case TVariantComparisonStatus::kUnreadableText:
      return PickText("Ein Messtext kann nicht gelesen werden; der Vergleich wäre unvollständig.",
                      "Un testo di misura non può essere letto; il confronto sarebbe incompleto.",
                      language);
    case TVariantComparisonStatus::kOk:
      break;
  }
  // kOk falls through to an empty message.
  return {};
}

}  // namespace valmor
