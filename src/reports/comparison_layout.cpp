/*
 * Sets the widths of the register's comparison table and writes its rows. The widths are fixed
 * millimetres, except the description column, which is sized from the page margins. The ruled row
 * definition is built once from those widths and reused for every row. The heading is two rows:
 * three group cells spanning the eleven columns, then one heading per column. Each cell is in one
 * language, or in Italian above German for the bilingual table.
 */
#include "reports/comparison_layout.h"

#include <algorithm>

#include "reports/rtf_table.h"
#include "reports/rtf_text.h"
#include "reports/ruled_rows.h"

namespace valmor {
namespace {

// Widths indexed by ComparisonColumn. The description's 0 is replaced in BuildComparisonLayout.
constexpr int kFixed[kCmpColumnCount] = {12, 20, 0, 18, 18, 18, 18, 23, 23, 23, 23};
// With left and right margins of 20 each, the description gets 101 − 40 = 61. Margins totalling
// more than 81 are held at the 20 minimum.
constexpr int kDescriptionBase = 101;
constexpr int kMinDescription = 20;

// The number column and every quantity and amount column from kCmpEstimated on are right-aligned;
// the article and description columns stay left.
bool RightAligned(int c) { return c == kCmpNumber || c >= kCmpEstimated; }

}  // namespace

ComparisonLayout BuildComparisonLayout(const LayoutSettings& settings, const std::string& rowFormat,
                                       bool bilingual) {
  ComparisonLayout layout;
  layout.bilingual = bilingual;
  layout.row = rowFormat;
  std::copy(std::begin(kFixed), std::end(kFixed), layout.columns);
  const int margins = settings.Number("pgleft") + settings.Number("pgright");
  layout.columns[kCmpDescription] = std::max(kMinDescription, kDescriptionBase - margins);
  // Built once here and reused by every WriteComparisonRow call.
  layout.rowDefinition =
      RuledRowDefinition(std::vector<int>(std::begin(layout.columns), std::end(layout.columns)));
  return layout;
}

void WriteComparisonRow(RtfOutput& out, const ComparisonLayout& layout,
                        const std::vector<std::string>& cells, const std::string& size) {
  std::vector<std::string> texts(kCmpColumnCount);
  std::vector<bool> right(kCmpColumnCount);
  for (int c = 0; c < kCmpColumnCount; ++c) {
    // Missing cells stay empty and extra cells are ignored, so every row has exactly eleven cells.
    if (static_cast<std::size_t>(c) < cells.size()) texts[c] = cells[c];
    right[c] = RightAligned(c);
  }
  WriteRuledRow(out, layout.row, layout.rowDefinition, texts, right, size);
}

void WriteComparisonHeadings(RtfOutput& out, const ComparisonLayout& layout, Language language,
                             int statement, const CalendarDate& date) {
  const std::string n = std::to_string(statement);
  const std::string italianDate = FormatDate(Language::Italian, date);
  const std::string germanDate = FormatDate(Language::German, date);
  // Chooses by language first, then escapes the chosen text for RTF.
  auto pick = [&](const std::string& german, const std::string& italian) {
    return RtfEscape(PickText(german, italian, language));
  };
  std::vector<std::string> group;
  std::vector<std::string> head;
  if (layout.bilingual) {
    // Text with accented letters goes through RtfEscape. Literal strings holding "\par" are kept
    // raw so that the control word stays active.
    group = {"ARTICOLO POSITION", RtfEscape("QUANTITÀ MENGEN"), RtfEscape("IMPORTI BETRÄGE")};
    const std::vector<std::string> four = {"Stima originaria\\par Vorgesehene Menge",
                                           RtfEscape("SAL " + n + " al " + italianDate) + "\\par " +
                                               RtfEscape("BFS " + n + " al " + germanDate),
                                           "Differenza positiva\\par Positiver Unterschied",
                                           "Differenza negativa\\par Negativer Unterschied"};
    head = {"N.\\par Nr.", "Articoli di elenco\\par Artikel d. Verzeichn.",
            "Descrizione Articolo\\par Position"};
    // The four quantity headings repeat over the amount columns: 3 + 4 + 4 = 11 cells.
    head.insert(head.end(), four.begin(), four.end());
    head.insert(head.end(), four.begin(), four.end());
  } else {
    const std::string shown = FormatDate(language, date);
    group = {pick("POSITION", "ARTICOLO"), pick("MENGEN", "QUANTITÀ"), pick("BETRÄGE", "IMPORTI")};
    const std::string more = pick("Positiver Unterschied", "Differenza positiva");
    const std::string less = pick("Negativer Unterschied", "Differenza negativa");
    head = {pick("Nr.", "N."),
            pick("Artikel d. Verzeichn.", "Articoli di elenco"),
            pick("Position", "Descrizione Articolo"),
            pick("Vorges. Menge", "Stima originaria"),
            pick("BFS " + n + " am " + shown, "SAL " + n + " al " + shown),
            more,
            less,
            pick("Vorgesehene Menge", "Stima originaria"),
            pick("BFS " + n + " al " + shown, "SAL " + n + " al " + shown),
            more,
            less};
  }
  // The groups are columns 0–2, 3–6 and 7–10. Each group's width is the sum of its columns, so the
  // quantities group is 4 × 18 = 72 mm.
  const int bounds[] = {kCmpNumber, kCmpEstimated, kCmpEstimatedAmount, kCmpColumnCount};
  std::vector<int> widths;
  for (int g = 0; g + 1 < static_cast<int>(std::size(bounds)); ++g) {
    int width = 0;
    for (int c = bounds[g]; c < bounds[g + 1]; ++c) width += layout.columns[c];
    widths.push_back(width);
  }
  // The group row has its own three-cell definition, all left-aligned, at 8 pt (\fs counts
  // half-points). The column headings follow at 7 pt.
  WriteRuledRow(out, layout.row, RuledRowDefinition(widths), group,
                std::vector<bool>(widths.size(), false), "\\fs16");
  WriteComparisonRow(out, layout, head, "\\fs14");
}

}  // namespace valmor
