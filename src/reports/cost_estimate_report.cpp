/*
 * Builds the cost estimate RTF document. BuildCostEstimate settles the options, checks the label
 * filter and the code range, then fills one Run that every writer shares. It sets the language,
 * layout, first number, page layout and columns before writing, and WriteHead sets the currencies
 * before the positions and the closing part use them. The document holds the title page and
 * preamble, then the positions, then the summaries and closing blocks for each language and
 * currency. Each early stop returns a status, which CostEstimateStatusMessage turns into text.
 */
#include "reports/cost_estimate_report.h"

#include "estimate/percentages.h"
#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"
#include "foundation/label_filter.h"
#include "reports/cost_estimate_items.h"
#include "reports/cost_estimate_summary.h"
#include "reports/cost_estimate_walk.h"
#include "reports/estimate_title.h"
#include "reports/rtf_items.h"
#include "reports/rtf_title_pages.h"

namespace valmor {
namespace {

using cost_estimate::Run;

std::string StorageKey(const std::string& entered) {
  // An empty entry stays empty, which leaves that end of the range open.
  return entered.empty() ? std::string() : estimate::StorageKeyOf(CodeToStorage(entered));
}

void WriteHead(Run& run, const estimate::TPercentages& percentages) {
  const TCostEstimateOptions& o = run.options;
  // Only the horizontal layout prints in landscape.
  const bool landscape = run.layout == BilingualLayout::kHorizontal;
  run.out.Line(run.document.prologue);
  EstimateTitlePage page = cost_estimate::RunTitlePage(run, landscape);
  if (o.variantComment) {
    page.variantNote =
        VariantNote{percentages.commento, percentages.anmerkung, percentages.angelegt};
  }
  page.italianTitle = "STIMA DEI LAVORI";
  page.germanTitle = "KOSTENBERECHNUNG";
  WriteEstimateTitlePage(run.out, page, run.source.heading, run.document.formats);

  cost_estimate::Currencies& c = run.currencies;
  switch (o.currency) {
    case CurrencyMode::kLire:
      // Lire print without decimals and euro with two. firstIsEuro tells Run::First whether the
      // first currency is euro; in lire-and-euro mode lire come first and euro is the second
      // currency.
      c = {run.Pick("Lire", "lire"), "", 0, false};
      break;
    case CurrencyMode::kEuro:
      c = {"Euro", "", 2, true};
      break;
    case CurrencyMode::kLireAndEuro:
      c = {run.Pick("Lire", "lire"), "Euro", 0, false};
      break;
  }

  const TextPair& preamble = run.source.preamble;
  const std::string& first = PickText(preamble, run.language);
  const std::string& second = PickText(preamble, run.Other());
  // The preamble is left out when its document-language text is empty, unless a bilingual document
  // has text in the other language.
  if (first.empty() && !(o.bilingual && !second.empty())) return;
  cost_estimate::Item item;
  item.first = first;
  item.second = second;
  // The preamble is not kept on the page of what follows it.
  item.keep = false;
  cost_estimate::PrintItem(run, item);
}

// The closing notes in `language`, as a paragraph without code placed like
// the preamble: the item format has the number column when the document is
// numbered, so the text goes past it to the text column. The landscape
// document's item format stands in its right-hand column; there the notes
// take the format of the preamble's table text, from the left margin.
void WriteClosingNotes(Run& run, Language language) {
  const std::string text = PickText(run.source.closingNotes, language);
  if (text.empty()) return;
  if (run.layout == BilingualLayout::kHorizontal) {
    WriteItemParagraph(run.out, {"\\s8", run.document.formats.tableText},
                       {text, "", -1, false, false, false});
    return;
  }
  WriteItemParagraph(run.out, {"\\s1", run.document.formats.itemText},
                     {text, "", -1, run.options.numbering, false, false});
}

void WriteClosingPart(Run& run, const estimate::TPercentages& percentages) {
  // The safety positions' amount is computed once and passed to every summary.
  const double safety = cost_estimate::SafetyPositionsAmount(run);
  const auto summary = [&](Language language, bool euro, bool notes) {
    cost_estimate::WriteSummary(run, language, euro, percentages, safety);
    if (notes) WriteClosingNotes(run, language);
    WriteClosingBlock(run.out, language, run.document.formats.footer, run.source.heading);
  };
  const auto both = [&](bool euro, bool notes) {
    summary(run.language, euro, notes);
    // A bilingual document repeats the summary in the other language on a new page.
    if (run.options.bilingual) {
      WritePageBreak(run.out);
      summary(run.Other(), euro, notes);
    }
  };
  // A summary-only run gets no page break before the summaries.
  if (!run.options.summaryOnly) WritePageBreak(run.out);
  switch (run.options.currency) {
    case CurrencyMode::kLire:
      both(false, true);
      break;
    case CurrencyMode::kEuro:
      both(true, true);
      break;
    case CurrencyMode::kLireAndEuro:
      // The lire summaries carry no closing notes, so with both currencies each language's notes
      // print once, after its euro summary. A bilingual document then gets four summaries.
      both(false, false);
      WritePageBreak(run.out);
      both(true, true);
      break;
  }
}

}  // namespace

TCostEstimateResult BuildCostEstimate(const TCostEstimateOptions& options,
                                      TCostEstimateSource& source) {
  TCostEstimateResult result;
  Run run(EffectiveOptions(options), source, result.document);
  // A label filter that the store rejects stops the run before anything is written.
  if (!source.list.massen.SetLabelFilter(source.list.slot, run.options.labelFilter)) {
    result.status = TCostEstimateStatus::kLabelFilterError;
    return result;
  }
  const cost_estimate::CodeRange range{StorageKey(run.options.fromCode),
                                       StorageKey(run.options.toCode)};
  // When no position lies in the range, the run returns kNoPosition without writing anything.
  if (!cost_estimate::AnyPositionInRange(run, range)) {
    result.status = TCostEstimateStatus::kNoPosition;
    return result;
  }
  // A few hundred bytes per position (twice that in both languages): a long
  // document is written into its room instead of being moved as it grows.
  const std::size_t perPosition = run.options.bilingual ? 768 : 384;
  // Example: 1,000 records in both languages reserve 65,536 + 1,000 × 768 = 833,536 bytes.
  result.document.Reserve((std::size_t{64} << 10) +
                          source.list.massen.RecordCount(source.list.slot) * perPosition);
  run.language = run.options.language;
  run.layout = run.options.bilingual ? run.options.layout : BilingualLayout::kNoTable;
  run.number = run.options.firstNumber;
  run.document = BuildEstimateLayout(source.layout, run.options.numbering,
                                     run.layout == BilingualLayout::kHorizontal, source.metrics);
  run.columns = SetTableColumns(source.layout, 0);
  const estimate::TPercentages percentages =
      estimate::LoadPercentages(source.description, run.options.variant);

  WriteHead(run, percentages);
  cost_estimate::WritePositions(run, range);
  // An unreadable text ends the run without the closing part. What WritePositions collected goes
  // back to the caller along with the status.
  if (!run.unreadable.empty()) {
    result.status = TCostEstimateStatus::kUnreadableText;
    result.unreadable = run.unreadable;
    return result;
  }
  WriteClosingPart(run, percentages);
  // The final paragraph and closing brace end the document.
  run.out.Line("\\par }");
  return result;
}

std::string CostEstimateFileName(int variant, Language dialogLanguage) {
  // Variant 2 gives "kosten2.rtf" or "stima2.rtf", depending on the dialog language.
  return PickText("kosten", "stima", dialogLanguage) + std::to_string(variant) + ".rtf";
}

std::string CostEstimateStatusMessage(TCostEstimateStatus status, Language language) {
  switch (status) {
    case TCostEstimateStatus::kLabelFilterError:
      return PickText(LabelFilterErrorMessage(), language);
    case TCostEstimateStatus::kNoPosition:
      return PickText("Keine Position gefunden", "Nessuna voce trovata", language);
    case TCostEstimateStatus::kUnreadableText:
      return PickText("Ein Messtext kann nicht gelesen werden; der Kostenvoranschlag wäre "
                      "unvollständig.",
                      "Un testo di misura non può essere letto; la stima dei costi sarebbe "
                      "incompleta.",
                      language);
    case TCostEstimateStatus::kOk:
      break;
  }
  // kOk has no message and gives an empty string.
  return {};
}

}  // namespace valmor
