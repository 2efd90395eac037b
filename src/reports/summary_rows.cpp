/*
 * Builds the table rows of the estimate summaries in one language and currency, and sums a
 * variant's summary entries into its cost inputs. SummaryRows writes every row through Row, which
 * defines each cell from its SummaryCell and then writes the contents and alignments to the Run's
 * output; the amount, label, percentage and category rows are fixed cell patterns built on it.
 * ComputeSummaryFigures classifies each entry with RoleOf, adds the entry's amount for the chosen
 * variant to works, chapter 98, chapter 99 or the safety total, and passes those inputs with the
 * percentages to ComputeCostSummary.
 */
#include "reports/summary_rows.h"

#include <algorithm>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "reports/cost_estimate_items.h"
#include "reports/rtf_items.h"
#include "reports/rtf_prologue.h"
#include "reports/rtf_table.h"
#include "reports/rtf_text.h"

namespace valmor::cost_estimate {
namespace {

// The percentage of a percentage row stands after a tab, with its "%",
// "von"/"su" and currency, right-aligned at the end of the label cell: the
// rows line up in any font, and a label too long to share its line keeps
// its line and puts the percentage on the next.
constexpr int kPercentCellMm = 81;
// Three millimetres short of the cell, so the right tab stop lies inside the cell's margins and
// the percentage ends within the cell.
constexpr int kPercentTabMm = 78;  // the cell less its margins

// Categories 98 and 99 by the number of their first level.
bool IsCategory(const SummaryEntry& entry, const char* number) {
  // Leading spaces and zeros and trailing spaces are stripped from the first level before
  // comparing, so " 098 " matches "98". A level made only of spaces and zeros becomes empty and
  // matches nothing.
  const auto levels = SplitCode(entry.key);
  if (levels.empty()) return false;
  std::string first = levels[0];
  first.erase(0, first.find_first_not_of(" 0"));
  while (!first.empty() && first.back() == ' ') first.pop_back();
  return first == number;
}

}  // namespace

SummaryRows::SummaryRows(Run& run, Language language, bool euro)
    : run_(run), language_(language), euro_(euro) {
  // Euro amounts always use "Euro"; lire use "Lire" or "lire" depending on the language.
  currency_ = euro ? "Euro" : PickText("Lire", "lire", language);
}

std::string SummaryRows::T(const char* german, const char* italian) const {
  return PickText(german, italian, language_);
}

std::string SummaryRows::Amount(double x) const {
  return RtfEscape(FormatAmount(run_.source.projectEuro, euro_, x));
}

// After escaping, every space in the percentage part becomes \~, a non-breaking space, so "percent
// % von Euro" can only wrap as a whole; the label keeps its normal spaces.
std::string SummaryRows::PercentText(const std::string& label, double percent,
                                     const std::string& extra) const {
  const std::string name = extra.empty() ? label : label + " " + extra;
  // The percentage part does not break: it moves to the next line whole.
  std::string part;
  for (char c : RtfEscape(FormatNumber(percent, 2) + " % " + T("von", "su") + " " + currency_)) {
    part += c == ' ' ? std::string("\\~") : std::string(1, c);
  }
  return RtfEscape(name) + "\\tab " + part;
}

// Each cell with `border` set gets a top border of width 10. The last cell is flagged to
// DefineCell, and `edge` starts at zero for the row. Right-aligned cells get \qr; the others get
// no alignment word.
void SummaryRows::Row(const std::vector<SummaryCell>& cells, int spaceBefore,
                      const std::string& paragraphWords) {
  BeginTableRow(run_.out, 'l');
  int edge = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    CellBorders borders;
    if (cells[i].border) borders.top = 10;
    DefineCell(run_.out, cells[i].bottom, borders, 0, -cells[i].width, i + 1 == cells.size(),
               edge);
  }
  std::vector<std::string> contents, words;
  for (const SummaryCell& cell : cells) {
    contents.push_back(cell.content);
    words.push_back(cell.right ? "\\qr" : "");
  }
  WriteTableRow(run_.out, spaceBefore, 60, contents, words, "", 'l', paragraphWords);
}

void SummaryRows::AmountRow(const std::string& label, double amount, bool border,
                            int spaceBefore) {
  // 6 + 114 + 33 + 12 = 165 mm, the same total as a percentage row, so the currency cells end at
  // the same edge.
  Row({{6, ""},
       {114, RtfEscape(label)},
       {33, Amount(amount), true, border},
       {12, RtfEscape(currency_), false, border}},
      spaceBefore);
}

void SummaryRows::LabelRow(const std::string& label, int spaceBefore) {
  LabelMarkupRow(RtfEscape(label), spaceBefore);
}

void SummaryRows::LabelMarkupRow(const std::string& markup, int spaceBefore) {
  Row({{6, ""}, {114, markup}, {33, ""}, {12, ""}}, spaceBefore);
}

// The added paragraph words set a right-aligned tab at kPercentTabMm, converted to twips, which is
// where PercentText's tab places the percentage.
void SummaryRows::PercentRow(const std::string& text, double base, double amount) {
  Row({{6, ""},
       {kPercentCellMm, text},
       {33, Amount(base), true},
       {33, Amount(amount), true},
       {12, RtfEscape(currency_)}},
      0, "\\tqr\\tx" + std::to_string(MmToTwips(kPercentTabMm)));
}

void SummaryRows::Heading(const std::string& title) {
  run_.out.Line("\\pard\\plain " + run_.document.formats.footer);
  run_.out.Line("\\par\\tab {\\b " + RtfEscape(title) + "}\\par\\par\\par ");
}

// The horizontal bilingual layout uses the plain heading; the other layouts use style 4 with the
// quantity format and only two paragraph ends.
void SummaryRows::SectionHeading(const std::string& title) {
  if (run_.layout == BilingualLayout::kHorizontal) {
    Heading(title);
  } else {
    run_.out.Line("\\pard\\plain\\s4" + run_.document.formats.quantity);
    run_.out.Line("{\\b " + RtfEscape(title) + "}\\par\\par");
  }
}

// The catalogue's short text wins. When it is missing or empty and a German fallback is given, the
// pair is used; otherwise the result is an empty string.
std::string SummaryRows::CategoryText(const std::string& key, const char* german,
                                      const char* italian) {
  const auto texts = ReadItemTexts(run_, key, false);
  std::string text;
  if (texts) text = language_ == Language::German ? texts->shortGerman : texts->shortItalian;
  if (text.empty() && german != nullptr) text = T(german, italian);
  return text;
}

// One code level, or two with subCategorySums, measured in formula characters, converted to
// millimetres, plus 3 mm.
int SummaryRows::CodeWidth() const {
  const int levels = run_.options.subCategorySums ? 2 : 1;
  return FormulaCharsToMm(run_.source.layout, run_.source.metrics, LevelsWidth(levels, true)) + 3;
}

void SummaryRows::CategoryRow(const std::string& printed, const std::string& text, double amount,
                              bool border, int spaceBefore) {
  CategoryCells(printed, RtfEscape(text), Amount(amount), border, spaceBefore);
}

void SummaryRows::CategoryCells(const std::string& printed, const std::string& textMarkup,
                                const std::string& amount, bool border, int spaceBefore) {
  // The text cell takes 107 mm less the code width, never less than 10 mm. The amount and currency
  // cells are bottom-aligned. They get their top border only when `border` is set and there is an
  // amount, and an empty amount also leaves the currency cell empty.
  const int code = CodeWidth();
  const bool withAmount = !amount.empty();
  Row({{10, ""},
       {code, RtfEscape(printed)},
       {std::max(107 - code, 10), textMarkup},
       {33, amount, true, border && withAmount, true},
       {12, withAmount ? RtfEscape(currency_) : std::string(), false, border && withAmount,
        true}},
      spaceBefore);
}

// Safety is checked first. With normal9899, categories 98 and 99 count as ordinary works.
SummaryRole RoleOf(const Run& run, const SummaryEntry& entry) {
  if (entry.safety) return SummaryRole::kSafety;
  if (run.options.normal9899) return SummaryRole::kWorks;
  if (IsCategory(entry, "98")) return SummaryRole::kChapter98;
  if (IsCategory(entry, "99")) return SummaryRole::kChapter99;
  return SummaryRole::kWorks;
}

SummaryFigures ComputeSummaryFigures(const Run& run, const estimate::TPercentages& percentages,
                                     double safetyPositions, bool second) {
  SummaryFigures f;
  estimate::TCostInputs& in = f.inputs;
  in.euro = run.source.projectEuro;
  in.separateSafety = run.options.separateSafety;
  in.deductSafetyPercent = run.options.deductSafetyPercent;
  in.surchargeToWorks = run.options.surchargeToWorks;
  double separateSafety = 0;
  // Safety entries are never added to works; their sum replaces the caller's safetyPositions only
  // when separateSafety is set.
  for (const SummaryEntry& entry : run.summary) {
    const double amount = AmountOf(entry, second);
    switch (RoleOf(run, entry)) {
      case SummaryRole::kSafety:
        separateSafety += amount;
        break;
      case SummaryRole::kChapter98:
        in.chapter98 += amount;
        break;
      case SummaryRole::kChapter99:
        in.chapter99 += amount;
        break;
      case SummaryRole::kWorks:
        in.works += amount;
        break;
    }
  }
  in.safetyPositions = run.options.separateSafety ? separateSafety : safetyPositions;
  f.summary = estimate::ComputeCostSummary(in, percentages);
  return f;
}

}  // namespace valmor::cost_estimate
