#include "reports/price_list_report.h"

#include <algorithm>

#include "estimate/percentages.h"
#include "foundation/active_code_structure.h"
#include "reports/cost_estimate_items.h"
#include "reports/estimate_report_head.h"
#include "reports/estimate_walk.h"
#include "reports/price_list_lines.h"
#include "reports/rtf_title_pages.h"

namespace valmor {
namespace {

using cost_estimate::Item;
using cost_estimate::Run;

// The structure whose categories 98 and 99 hold what is not part of the
// works (excluded works, acquisitions): left out unless asked for.
constexpr const char* kStructureWith9899 = "4M0SN2SN2SN2SN2";
constexpr const char* kEndOfCategory97 = "97999999Z";

bool LongForPositions(const TCostEstimateOptions& o) {
  return o.longText || o.longTextPositionsOnly;
}

// Both languages' texts of an item, the document language first.
void SetTexts(const Run& run, Item& item, const std::string& german, const std::string& italian) {
  const bool germanFirst = run.language == Language::German;
  item.first = germanFirst ? german : italian;
  item.second = germanFirst ? italian : german;
}

// A preamble or closing notes: a bold heading ("Vorbemerkung") and the text
// as one item without code; nothing when the document language's text is
// empty, unless a bilingual document has the other one.
void WriteNotes(Run& run, const TextPair& texts, const char* germanHead, const char* italianHead) {
  const std::string& first = PickText(texts, run.language);
  const std::string& second = PickText(texts, run.Other());
  if (first.empty() && !(run.Bilingual() && !second.empty())) return;
  Item heading;
  SetTexts(run, heading, germanHead, italianHead);
  heading.bold = true;
  heading.shortText = true;
  cost_estimate::PrintItem(run, heading);
  Item item;
  item.first = first;
  item.second = second;
  item.keep = false;
  cost_estimate::PrintItem(run, item);
}

// "auch Vorspann": the entries of the chapter ("00" or "50") of the standard
// catalogue, the special positions and the project texts together in code
// order, as items without quantity; special positions and project texts
// marked "*". With "nur geänderte Positionen" the standard catalogue's only.
void WritePreliminaryChapter(Run& run, const TPriceListOptions& options) {
  store::TTextDB& texts = run.source.list.texts;
  const std::string prefix = ChapterPrefix(options.chapter);
  struct Entry {
    std::string code;
    store::TextKind kind;
  };
  std::vector<Entry> entries;
  for (const store::TextKind kind :
       {store::TextKind::kStandard, store::TextKind::kSpecial, store::TextKind::kProject}) {
    if (options.onlyModified && kind != store::TextKind::kStandard) continue;
    if (!texts.IsOpen(kind)) continue;
    for (std::string code = texts.NextCodeWith("", prefix, "", kind);
         !code.empty() && code.rfind(prefix, 0) == 0;
         code = texts.NextCodeWith(code, prefix, "", kind)) {
      entries.push_back({code, kind});
    }
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.code < b.code; });
  const bool longText = LongForPositions(run.options);
  for (const Entry& entry : entries) {
    auto text = texts.Read(entry.code, entry.kind);
    if (!text) continue;
    Item item;
    if (longText) {
      SetTexts(run, item, text->longGerman, text->longItalian);
    } else {
      SetTexts(run, item, text->shortGerman, text->shortItalian);
    }
    item.code = (entry.kind == store::TextKind::kStandard ? "" : "*") + CodeToPrint(entry.code);
    item.shortText = !longText;
    item.keep = false;
    cost_estimate::PrintItem(run, item);
  }
}

// A label of the document language, in bilingual documents followed on a
// new line by the other language's.
std::string BothLabels(const Run& run, const std::string& german, const std::string& italian) {
  std::string label = run.Pick(german.c_str(), italian.c_str());
  if (run.Bilingual()) label += "\n" + PickText(german, italian, run.Other());
  return label;
}

}  // namespace

std::string PriceListEndKey(const TPriceListOptions& options) {
  if (!options.common.toCode.empty()) return cost_estimate::RangeKey(options.common.toCode);
  if (GetKeyFormat() == kStructureWith9899 && !options.categories9899) return kEndOfCategory97;
  return {};
}

TCostEstimateResult BuildPriceList(const TPriceListOptions& requested,
                                   TCostEstimateSource& source) {
  TCostEstimateResult result;
  const TPriceListOptions options = EffectivePriceListOptions(requested);
  Run run(options.common, source, result.document);
  if (!source.list.massen.SetLabelFilter(source.list.slot, run.options.labelFilter)) {
    result.status = TCostEstimateStatus::kLabelFilterError;
    return result;
  }
  const cost_estimate::CodeRange range{cost_estimate::RangeKey(run.options.fromCode),
                                       PriceListEndKey(options)};
  cost_estimate::PriceListLines lines(options);
  cost_estimate::WalkOptions walking;
  walking.sums = PrintsCategorySums(options) ? cost_estimate::WalkSums::kCategories
                                             : cost_estimate::WalkSums::kNone;
  walking.safety = run.options.separateSafety ? cost_estimate::WalkSafety::kSeparate
                                              : cost_estimate::WalkSafety::kInline;
  walking.basePriceList = options.basePriceList;
  walking.onlyModified = options.onlyModified;
  walking.readLines = run.options.formulas;
  walking.parBeforePageBreak =
      run.options.bilingual && run.options.layout == BilingualLayout::kVertical;
  walking.parAfterLastSum = true;
  walking.missingText = "(----)";
  cost_estimate::EstimateWalk walk(run, lines, walking);
  if (!walk.AnyPosition(range)) {
    result.status = TCostEstimateStatus::kNoPosition;
    return result;
  }
  // As the cost estimate, a little more for the price list's words.
  const estimate::TPercentages percentages = cost_estimate::PrepareRun(
      run, 2, options.mode == PriceListMode::kPriceList ? 512 : 384);

  const PriceListModeInfo& mode = ModeInfo(options.mode);
  std::string italianTitle = mode.title.italian;
  std::string germanTitle = mode.title.german;
  if (options.mode == PriceListMode::kBill && !LongForPositions(run.options)) {
    italianTitle += " - (TESTO BREVE)";
    germanTitle += " - (KURZTEXT)";
  }
  cost_estimate::WriteReportTitlePage(run, percentages, italianTitle, germanTitle);
  cost_estimate::SetCurrencies(run);
  if (options.preliminary) WritePreliminaryChapter(run, options);
  WriteNotes(run, source.preamble, "Vorbemerkung", "Preambolo");

  walk.Positions(range);
  if (!run.unreadable.empty()) {
    result.status = TCostEstimateStatus::kUnreadableText;
    result.unreadable = run.unreadable;
    return result;
  }
  const bool bill = options.mode == PriceListMode::kBill;
  // The bill ends with blank lines for the bidder: the works without the
  // safety costs, the safety sum, the offer's total.
  if (bill) {
    lines.BlankTotal(run, BothLabels(run,
                                     "BETRAG DER ARBEITEN ABZÜGLICH\n"
                                     "KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN ",
                                     "IMPORTO LAVORI AL NETTO DEI\n"
                                     "COSTI PER LE MISURE DI SICUREZZA "));
  }
  if (run.options.separateSafety) {
    walk.SafetySection(!options.withZeroQuantity);
  } else if (bill) {
    lines.SafetySum(run, {lines.SafetyTotal(), 0});
  }
  if (bill) {
    lines.BlankTotal(run, run.Bilingual()
                              ? run.Pick("GESAMTBETRAG ANGEBOT / IMPORTO COMPLESSIVO "
                                         "OFFERTA ",
                                         "IMPORTO COMPLESSIVO OFFERTA / GESAMTBETRAG "
                                         "ANGEBOT ")
                              : run.Pick("GESAMTBETRAG ANGEBOT ", "IMPORTO COMPLESSIVO OFFERTA "));
  }
  WriteNotes(run, source.closingNotes, "Nachbemerkung", "Note conclusive");
  WriteClosingBlock(run.out, run.language, run.document.formats.footer, run.source.heading);
  run.out.Line("\\par }");
  return result;
}

std::string PriceListFileName(PriceListMode mode, int variant, Language dialogLanguage) {
  return PickText(ModeInfo(mode).fileStem, dialogLanguage) + std::to_string(variant) + ".rtf";
}

}  // namespace valmor
