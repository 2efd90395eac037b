/*
 * Builds the quantity calculation as an RTF document in memory: title page, preamble, each
 * position of the code range with its measurement lines and total, optionally a separate safety
 * section, closing notes and closing block. BuildQuantityCalculation prepares a Run and hands a
 * QuantityLines to an EstimateWalk, which calls Lines for each position. The run stops early with
 * a status when the label filter, the range or a measurement text fails. In the paragraph layout,
 * the lines are written through Preparer when the walk reads a position and appended later; the
 * vertical table evaluates them again. The free functions below supply titles, file names, unit
 * text and status messages.
 */
#include "reports/quantity_calculation_report.h"

#include <algorithm>

#include "estimate/percentages.h"
#include "estimate/position_quantities.h"
#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "reports/cost_estimate_items.h"
#include "reports/estimate_walk.h"
#include "reports/rtf_items.h"
#include "reports/rtf_measured_quantity.h"
#include "reports/rtf_table.h"
#include "reports/rtf_text.h"
#include "reports/rtf_title_pages.h"

namespace valmor {
namespace {

using cost_estimate::Run;

// The lines below each position: its measurement lines and its total.
class QuantityLines : public cost_estimate::WalkReport {
 public:
  // word_ is initialised before totals_, which receives it, because members are built in
  // declaration order and word_ is declared first.
  explicit QuantityLines(const Run& run)
      : openers_({"\\s2", run.document.formats.formula},
                 {"\\s3", run.document.formats.formulaDescription}),
        word_(QuantityTotalWord(run.Bilingual(), run.language)),
        totals_({"\\s5", run.document.formats.unit}, word_) {}

  void Lines(Run& run, const cost_estimate::WalkedPosition& walked) override {
    // A position without measurement data gets neither lines nor a total.
    if (!walked.first) return;
    const store::TMassen& position = *walked.first;
    if (run.layout == BilingualLayout::kVertical) {
      // The vertical table evaluates the formulas again, with references resolved against the
      // positions table for the run's variant and slot.
      estimate::PositionQuantities resolver(run.source.list.massen, run.options.variant,
                                            run.source.list.slot);
      cost_estimate::PrintFormulas(run, position.lines, walked.key, &resolver);
    } else if (walked.prepared) {
      run.out.Append(*walked.prepared);
    } else {
      WriteLines(run.out, position, run.document.formulaCharLimit);
    }
    std::string unit;
    // Without texts, the total is printed with an empty unit.
    if (walked.texts) {
      unit = QuantityUnit(run.Bilingual(), run.language, walked.texts->unitGerman,
                          walked.texts->unitItalian);
    }
    if (run.layout == BilingualLayout::kVertical) {
      PrintTotalRow(run, word_, unit, position.quantity);
    } else {
      totals_.Write(run.out, unit, position.quantity);
    }
  }
  // The measurement lines of the position read, made where it is read
  // (WalkOptions::prepare): they depend on the position alone.
  cost_estimate::TPreparePositions Preparer(const Run& run) const {
    // The limit is copied here, so the callback holds only this and an int, not the Run.
    const int charLimit = run.document.formulaCharLimit;
    // The lambda captures this, so the QuantityLines must outlive every call the walk makes to it.
    return [this, charLimit](cost_estimate::TWalkedRead& read) {
      if (!read.first) return;
      read.prepared.emplace();
      // The space is reserved before writing, so the buffer is not moved as the lines are
      // appended.
      read.prepared->Reserve(LinesRoom(read.first->lines));
      WriteLines(*read.prepared, *read.first, charLimit);
    };
  }
  // The quantity calculation prints no sums.
  void Sum(Run&, int, const std::string&, const cost_estimate::Amounts&, bool) override {}
  // Safety sums are not printed either, whatever the safety layout.
  void SafetySum(Run&, const cost_estimate::Amounts&) override {}

 private:
  // The lines with the values they were read with: nothing here reads the
  // positions table, which the walk may be reading ahead.
  void WriteLines(RtfOutput& out, const store::TMassen& position, int charLimit) const {
    WriteFormulaLines(out, openers_, position.lines, position.lineResults, charLimit, true);
  }

  // About the bytes of the lines, so that they are not moved as they grow:
  // opener, text, value and paragraph end of each.
  std::size_t LinesRoom(const std::vector<std::string>& lines) const {
    std::size_t room = 0;
    // Each line may start with either opener, so the larger one is counted. For example, three
    // 20-byte lines with a 10-byte opener reserve 3 × (10 + 20 + 48) = 234 bytes.
    const std::size_t opener =
        std::max(openers_.formulaKept.Bytes().size(), openers_.descriptionKept.Bytes().size());
    for (const std::string& line : lines) room += opener + line.size() + 48;
    return room;
  }

  FormulaLineOpeners openers_;
  std::string word_;  // "Gesamt", "Totale" or both
  MeasuredQuantityLines totals_;
  // The vertical table's total: total word, unit and quantity under a rule.
  static void PrintTotalRow(Run& run, const std::string& word, const std::string& unit,
                            double quantity) {
    // Builds a one-row table with three cells; only the last has a top border of 10. The word is
    // right-aligned, the unit centred and the quantity right-aligned with two decimals.
    run.out.Line("\\pard\\plain" + run.document.formats.verticalTableText);
    BeginTableRow(run.out, 'l');
    int edge = 0;
    DefineCell(run.out, false, {}, 0, -run.columns.labelCell, false, edge);
    DefineCell(run.out, false, {}, 0, -run.columns.currencyCell, false, edge);
    CellBorders top;
    top.top = 10;
    DefineCell(run.out, false, top, 0, -run.columns.code, true, edge);
    WriteTableRow(run.out, 60, 60,
                  {RtfEscape(word), RtfEscape(unit), RtfEscape(FormatNumber(quantity, 2))},
                  {"\\qr", "\\qc", "\\qr"}, "", 'l');
    run.out.Line("\\pard\\par ");
  }
};

// An empty entry stays an empty key instead of being converted. Anything else is turned into
// storage form, then into its key.
std::string StorageKey(const std::string& entered) {
  return entered.empty() ? std::string() : estimate::StorageKeyOf(CodeToStorage(entered));
}

// A remark (preamble, closing notes) as an item without code.
void PrintRemark(Run& run, const TextPair& remark) {
  const std::string& first = PickText(remark, run.language);
  const std::string& second = PickText(remark, run.Other());
  // Nothing is printed when the document language's text is empty, unless the document is
  // bilingual and has the other text. For example, an Italian-only document with only German text
  // prints nothing.
  if (first.empty() && !(run.Bilingual() && !second.empty())) return;
  cost_estimate::Item item;
  item.first = first;
  item.second = second;
  item.keep = false;
  cost_estimate::PrintItem(run, item);
}

// Writes the prologue, the title page and the preamble, and sets the currencies to Euro. It must
// run after the early failure checks and before walk.Positions.
void WriteHead(Run& run, const estimate::TPercentages& percentages) {
  const TCostEstimateOptions& o = run.options;
  run.out.Line(run.document.prologue);
  EstimateTitlePage page;
  page.documentLanguage = run.language;
  page.titleLanguage = run.source.titleLanguage;
  page.annexNumber = o.annexNumber;
  // Bilingual pages give both words, the document language first.
  page.pageWord =
      o.bilingual ? run.Pick("Seite/pagina", "Pagina/Seite") : run.Pick("Seite", "Pagina");
  // The variant's comment and notes appear on the title page only when variantComment is set.
  if (o.variantComment) {
    page.variantNote =
        VariantNote{percentages.commento, percentages.anmerkung, percentages.angelegt};
  }
  const TextPair title = QuantityCalculationTitle(o.variant);
  page.italianTitle = title.italian;
  page.germanTitle = title.german;
  page.footer = {o.printDate,
                 o.fileName,
                 o.withPath,
                 o.fileNameTitleOnly,
                 o.smallFont,
                 run.source.printedOn,
                 run.source.documentPath};
  page.frame = run.document.frame;
  WriteEstimateTitlePage(run.out, page, run.source.heading, run.document.formats);
  run.currencies = {"Euro", "", 2, true};
  PrintRemark(run, run.source.preamble);
}

}  // namespace

// An invalid label filter or an empty range returns before anything is written. An unreadable text
// is found only after the walk, when result.document already holds the output written so far.
TCostEstimateResult BuildQuantityCalculation(const TQuantityOptions& options,
                                             TCostEstimateSource& source) {
  TCostEstimateResult result;
  const TQuantityOptions effective = EffectiveQuantityOptions(options);
  Run run(effective.common, source, result.document);
  // The label filter is set on the measurement store before any walk or range check reads it.
  if (!source.list.massen.SetLabelFilter(source.list.slot, run.options.labelFilter)) {
    result.status = TCostEstimateStatus::kLabelFilterError;
    return result;
  }
  // Language, layout, first number, formats and columns are taken from the effective options
  // before the head and the walk use them.
  run.language = run.options.language;
  run.layout = run.options.layout;
  run.number = run.options.firstNumber;
  run.document = BuildEstimateLayout(source.layout, run.options.numbering, false, source.metrics);
  run.columns = SetTableColumns(source.layout, 1);
  // Only monolingual runs get the one-language view of the catalogue texts.
  if (!run.Bilingual()) run.oneLanguageTexts.emplace(source.list.texts, run.language);

  cost_estimate::WalkOptions walkOptions;
  walkOptions.sums = cost_estimate::WalkSums::kNone;
  // Without includeSafety, the safety positions are left out whatever separateSafety says.
  // EffectiveQuantityOptions has already cleared it in that case.
  walkOptions.safety = !effective.includeSafety     ? cost_estimate::WalkSafety::kLeftOut
                       : run.options.separateSafety ? cost_estimate::WalkSafety::kSeparate
                                                    : cost_estimate::WalkSafety::kInline;
  walkOptions.readLines = true;
  walkOptions.allLines = effective.allLabels;
  walkOptions.dropLabelLines = true;
  // The vertical table evaluates its lines again (with the references
  // read from the positions table); the paragraphs take the values read.
  walkOptions.linesReadAhead = run.layout != BilingualLayout::kVertical;
  // Every item ends with its empty line: the safety section needs none more.
  walkOptions.parAfterLastSum = true;
  QuantityLines lines(run);
  // The preparer is installed only with read-ahead, matching Lines, which uses prepared text only
  // outside the vertical layout.
  if (walkOptions.linesReadAhead) walkOptions.prepare = lines.Preparer(run);
  cost_estimate::EstimateWalk walk(run, lines, walkOptions);

  const cost_estimate::CodeRange range{StorageKey(run.options.fromCode),
                                       StorageKey(run.options.toCode)};
  // This is checked before reserving and writing, so a range without positions leaves the document
  // empty.
  if (!walk.AnyPosition(range)) {
    result.status = TCostEstimateStatus::kNoPosition;
    return result;
  }
  // Room for the document, so that it is not moved as it grows: with its
  // measurement lines an item takes about a kilobyte (twice that in both
  // languages); room reserved and not used costs nothing.
  const std::size_t perPosition = run.options.bilingual ? 4096 : 2048;
  // For example, 500 records in a bilingual run reserve 65536 + 500 × 4096 = 2,113,536 bytes.
  result.document.Reserve((std::size_t{64} << 10) +
                          source.list.massen.RecordCount(source.list.slot) * perPosition);
  const estimate::TPercentages percentages =
      estimate::LoadPercentages(source.description, run.options.variant);

  WriteHead(run, percentages);
  walk.Positions(range);
  // Only the separate safety layout gets its own section, filtered by skipQuantityZero.
  if (walkOptions.safety == cost_estimate::WalkSafety::kSeparate) {
    walk.SafetySection(run.options.skipQuantityZero);
  }
  // This is checked only after all positions and the safety section have been walked.
  // result.unreadable then carries everything run collected.
  if (!run.unreadable.empty()) {
    result.status = TCostEstimateStatus::kUnreadableText;
    result.unreadable = run.unreadable;
    return result;
  }
  PrintRemark(run, source.closingNotes);
  WriteClosingBlock(run.out, run.language, run.document.formats.footer, source.heading);
  run.out.Line("\\par }");
  return result;
}

TCostEstimateFiles LoadQuantityCalculationFiles(const std::string& projectFolder,
                                                const std::filesystem::path& programSettings,
                                                Interaction& ui) {
  constexpr int kPreamble = 3;      // "vorb_massen"
  constexpr int kClosingNotes = 8;  // "nachb_massen"
  // The page layout is read from section "RtfMss", and the preamble and closing notes are read by
  // their indexes.
  return LoadEstimateReportFiles(projectFolder, programSettings, ui,
                                 {kQuantityLayoutSection, kPreamble, kClosingNotes, true});
}

TextPair QuantityCalculationTitle(int variant) {
  // Only variant 0 gets the plain title; every other number gets the variant title.
  if (variant == 0) return {"MASSENBERECHNUNG", "COMPUTO METRICO"};
  return {"VARIANTE MASSENBERECHNUNG", "COMPUTO METRICO DI VARIANTE"};
}

std::string QuantityCalculationFileName(int variant) {
  // For example, variant 2 gives "var2.rtf", whatever the language.
  return "var" + std::to_string(variant) + ".rtf";
}

std::string QuantityTotalWord(bool bilingual, Language language) {
  // A bilingual run gives both words, the document language first.
  if (!bilingual) return PickText("Gesamt", "Totale", language);
  return PickText("Gesamt / Totale", "Totale / Gesamt", language);
}

std::string QuantityUnit(bool bilingual, Language language, const std::string& unitGerman,
                         const std::string& unitItalian) {
  const std::string& first = language == Language::German ? unitGerman : unitItalian;
  const std::string& second = language == Language::German ? unitItalian : unitGerman;
  // For example, a bilingual Italian run with "m2" and "mq" gives "mq / m2". Equal units such as
  // "kg" appear once.
  if (!bilingual || first == second) return first;
  return first + " / " + second;
}

std::string QuantityCalculationStatusMessage(TCostEstimateStatus status, Language language) {
  // Only unreadable text has wording of its own here. Every other status takes the cost estimate's
  // message.
  if (status == TCostEstimateStatus::kUnreadableText) {
    return PickText(
        "Ein Messtext kann nicht gelesen werden; die Massenberechnung wäre "
        "unvollständig.",
        "Un testo di misura non può essere letto; il computo metrico sarebbe "
        "incompleto.",
        language);
  }
  return CostEstimateStatusMessage(status, language);
}

}  // namespace valmor
