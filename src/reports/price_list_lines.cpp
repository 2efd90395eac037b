/*
 * Prints the lines each walked position needs in the price list, the list of planned positions and
 * the bill, and also the category and safety sums. Lines picks the branch for a position. Safety
 * positions go to PricedLine and add to safetyTotal_. Other positions go by mode to PriceLines, to
 * PricedLine or QuantityOnly, or to BillLines. Each branch first tests Vertical and builds table
 * rows with BeginVerticalRow, DefineCells and WriteTableRow, ending each row with a paragraph
 * reset; the other layouts pass a struct of figures to the shared line writers. The held options
 * reference decides the mode and boxes, and the run decides language, layout and currencies.
 */
#include "reports/price_list_lines.h"

#include "estimate/position_quantities.h"
#include "foundation/amount_words.h"
#include "foundation/formatting.h"
#include "reports/cost_estimate_items.h"
#include "reports/rtf_price_lines.h"
#include "reports/rtf_table.h"
#include "reports/rtf_text.h"

namespace valmor::cost_estimate {
namespace {

// Formats with the given decimals and escapes the result for RTF, so every figure cell goes
// through the same conversion.
std::string Number(double x, int decimals) { return RtfEscape(FormatNumber(x, decimals)); }

bool Vertical(const Run& run) { return run.layout == BilingualLayout::kVertical; }

// Style 5 with the document's unit format, shared by the price-list and quantity-only lines
// outside the vertical table.
ParagraphStyle UnitStyle(const Run& run) { return {"\\s5", run.document.formats.unit}; }

// The opener of a row of the vertical table.
void BeginVerticalRow(Run& run) {
  // Resets paragraph and character formatting to the vertical table's text format before the row
  // is opened left-aligned.
  run.out.Line("\\pard\\plain" + run.document.formats.verticalTableText);
  BeginTableRow(run.out, 'l');
}

// Cells of the given widths (mm) with their borders.
void DefineCells(Run& run, std::initializer_list<std::pair<int, CellBorders>> cells) {
  // edge starts at 0 and is handed to every DefineCell call, and the counter i flags the last cell
  // once it reaches the list's size.
  int edge = 0;
  std::size_t i = 0;
  for (const auto& [width, borders] : cells) {
    DefineCell(run.out, false, borders, 0, -width, ++i == cells.size(), edge);
  }
}

// A border set with only top at 10, used above totals.
CellBorders Top() {
  CellBorders b;
  b.top = 10;
  return b;
}
// A border set with only bottom at 10, used under fields left blank to be filled in.
CellBorders Bottom() {
  CellBorders b;
  b.bottom = 10;
  return b;
}

// "unit total": the row below the formulas of a position in the vertical
// table, the total under a rule.
void VerticalFormulaTotal(Run& run, const std::string& unit, double total) {
  // Two half-column cells, with the unit in the second, then a 28 mm cell ruled above for the
  // total; 0 before and 120 after, right-aligned, kept with the next paragraph.
  const int c = run.columns.half;
  BeginVerticalRow(run);
  DefineCells(run, {{c, {}}, {c, {}}, {28, Top()}});
  WriteTableRow(run.out, 0, 120, {"", RtfEscape(unit), Number(total, 2)}, {}, "", 'r',
                "\\keep\\keepn");
  run.out.Line("\\pard ");
}

// The bilingual category sums of the price lists name both sums in full
// ("SUMME HAUPTKATEGORIE / SOMMA CATEGORIA PRINCIPALE "), where the walk
// gives the cost estimate's short pair; the display code stays.
std::string CategorySumLabel(const Run& run, const std::string& walkLabel) {
  // Monolingual documents keep the walk's label. Example: a German-first label "HAUPTKATEGORIE /
  // CATEGORIA PRINCIPALE 01 Erdarbeiten" starts with shortPair, so the result is "SUMME
  // HAUPTKATEGORIE / SOMMA CATEGORIA PRINCIPALE 01 Erdarbeiten". A label without that prefix
  // passes through unchanged.
  if (!run.Bilingual()) return walkLabel;
  const std::string shortPair =
      run.Pick("HAUPTKATEGORIE / CATEGORIA PRINCIPALE ", "CATEGORIA PRINCIPALE / HAUPTKATEGORIE ");
  if (walkLabel.rfind(shortPair, 0) != 0) return walkLabel;
  return run.Pick("SUMME HAUPTKATEGORIE / SOMMA CATEGORIA PRINCIPALE ",
                  "SOMMA CATEGORIA PRINCIPALE / SUMME HAUPTKATEGORIE ") +
         walkLabel.substr(shortPair.size());
}

}  // namespace

std::string PriceListLines::PriceWord(const Run& run) {
  // Only the horizontal layout gets both words, ordered by document language; every other layout
  // gets one word.
  if (run.layout == BilingualLayout::kHorizontal) return run.Pick("zu / a", "a / zu");
  return run.Pick("zu", "a");
}

std::string PriceListLines::PriceInWords(const Run& run, double price, int decimals) {
  // Any decimals above 0 only switches the cents on; the count itself is not passed to the word
  // functions.
  const bool cents = decimals > 0;
  const auto words = [&](Language language) {
    return language == Language::German ? AmountInGermanWords(cents, price)
                                        : AmountInItalianWords(cents, price);
  };
  // The other language's words only where they are printed.
  if (!run.Bilingual()) return words(run.language);
  return words(run.language) + "/" + words(run.Other());
}

void PriceListLines::Formulas(Run& run, const WalkedPosition& position,
                              const store::TMassen& data) {
  // Nothing prints with the formulas option off or with no formula lines. The resolver reads the
  // list's table in the option's variant and slot, so references resolve against the printed
  // variant.
  if (!run.options.formulas || data.lines.empty()) return;
  estimate::PositionQuantities resolver(run.source.list.massen, run.options.variant,
                                        run.source.list.slot);
  PrintFormulas(run, data.lines, position.key, &resolver);
}

void PriceListLines::Lines(Run& run, const WalkedPosition& position) {
  // A position that neither variant a nor the base price list holds prints no lines.
  if (!position.first) return;
  const store::TMassen& data = *position.first;
  Formulas(run, position, data);
  // Without texts the unit stays empty.
  std::string unit = position.texts ? PrintedUnit(run, *position.texts) : std::string();
  // A position counts as safety when the walk puts it in the safety section or its label starts
  // with "SIC".
  const bool safety = position.safetySection || position.label.rfind("SIC", 0) == 0;
  // Safety positions print their price and amount in every mode: in the
  // separate section always, among the others in the bill.
  if (position.safetySection || (safety && options_.mode == PriceListMode::kBill)) {
    // Only positions printed through this branch add to safetyTotal_, in project currency, before
    // conversion.
    safetyTotal_ += position.amounts.first;
    PricedLine(run, unit, data, position.amounts.first);
    return;
  }
  switch (options_.mode) {
    case PriceListMode::kPriceList:
      PriceLines(run, unit, data);
      break;
    case PriceListMode::kPlanned:
      // noUnit clears the unit only in planned mode and only after the safety branch, so safety
      // lines keep their unit.
      if (options_.noUnit) unit.clear();
      if (options_.price) {
        PricedLine(run, unit, data, position.amounts.first);
      } else {
        QuantityOnly(run, unit, data);
      }
      break;
    case PriceListMode::kBill:
      BillLines(run, unit, data);
      break;
  }
}

// The price list: the unit price in figures and in words, in lire and euro
// in the mode "Lire + Euro".
void PriceListLines::PriceLines(Run& run, const std::string& unit, const store::TMassen& data) {
  // The vertical table prints the price in euro alone: the price is converted once and both
  // languages' words are made from that one figure.
  if (Vertical(run)) {
    if (run.options.formulas) VerticalFormulaTotal(run, unit, data.quantity);
    const int c = run.columns.half;
    const double euro = run.InEuro(data.price);
    const bool germanLeft = run.language == Language::German;
    const std::string german = RtfEscape(AmountInGermanWords(true, euro));
    const std::string italian = RtfEscape(AmountInItalianWords(true, euro));
    const auto row = [&](int before, int after, std::vector<std::string> cells,
                         std::vector<std::string> words) {
      BeginVerticalRow(run);
      DefineCells(run, {{c, {}}, {28, {}}, {c, {}}});
      WriteTableRow(run.out, before, after, cells, words, "", 'l', "\\keep\\keepn");
      run.out.Line("\\pard ");
    };
    // Three rows of the cells half, 28 mm, half: first the unit right-aligned and the bold euro
    // figure, 60 before; then the German words, then the Italian words, 60 after.
    row(60, 0, {RtfEscape(unit), "", Number(euro, 2) + " Euro"}, {"\\qr", "", "\\b"});
    // Each language's words in the column of its texts.
    row(0, 0, {germanLeft ? german : "", "", germanLeft ? "" : german}, {});
    row(0, 60, {germanLeft ? "" : italian, "", germanLeft ? italian : ""}, {});
    run.out.Line("\\par ");
    return;
  }
  const ParagraphStyle style = UnitStyle(run);
  if (run.options.formulas) {
    // The total of the formulas stays with the price below it.
    WriteListPriceLine(run.out, style, {unit, data.quantity, 2, "", true, "", true, true});
  }
  const Currencies& cur = run.currencies;
  // A second currency name means a euro line follows, and the first line is told so.
  const bool euroFollows = !cur.second.empty();
  const double first = run.First(data.price);
  // The first line uses the project currency's decimals and its value in words; the euro line
  // always uses 2. data.price > 0 goes in both lines, so the flag follows the stored price, not
  // the converted one.
  WriteListPriceLine(run.out, style,
                     {unit, first, cur.decimals, cur.first, data.price > 0,
                      PriceInWords(run, first, cur.decimals), euroFollows});
  if (euroFollows) {
    const double euro = run.InEuro(data.price);
    WriteListPriceLine(
        run.out, style,
        {unit, euro, 2, cur.second, data.price > 0, PriceInWords(run, euro, 2), false});
  }
}

// The list of planned positions with the quantity only, or the unit alone.
void PriceListLines::QuantityOnly(Run& run, const std::string& unit, const store::TMassen& data) {
  // A double half-column cell and a 28 mm cell, ruled above when the formulas printed a total.
  // Without the quantity box the unit moves to the last cell and the first stays empty.
  if (Vertical(run)) {
    const int c = run.columns.half;
    BeginVerticalRow(run);
    const CellBorders last = run.options.formulas ? Top() : CellBorders{};
    DefineCells(run, {{2 * c, {}}, {28, last}});
    if (options_.quantity) {
      WriteTableRow(run.out, 0, 0, {RtfEscape(unit), Number(data.quantity, 2)}, {}, "", 'r',
                    "\\keep\\keepn");
    } else {
      WriteTableRow(run.out, 0, 0, {"", RtfEscape(unit)}, {}, "", 'r', "\\keep\\keepn");
    }
    run.out.Line("\\pard\\par ");
    return;
  }
  // Outside the table the figure shows only with the quantity box and a quantity above 0.
  const bool figure = options_.quantity && data.quantity > 0;
  WriteListPriceLine(run.out, UnitStyle(run), {unit, data.quantity, 2, "", figure, "", false});
}

// Quantity, price and amount: planned positions with price, and the safety
// positions.
void PriceListLines::PricedLine(Run& run, const std::string& unit, const store::TMassen& data,
                                double amount) {
  if (Vertical(run)) {
    // Quantity, price and amount go to PrintQuantityLine, and an empty paragraph closes the
    // position.
    PrintQuantityLine(run, unit, data.quantity, data.price, amount);
    run.out.Line("\\pard\\par ");
    return;
  }
  const ParagraphFormats& f = run.document.formats;
  const Currencies& cur = run.currencies;
  // The project currency keeps its own decimals. A second currency converts price and amount with
  // InEuro at 2 decimals and is passed by pointer; otherwise no second set is given.
  const CurrencyAmounts first{cur.first, run.First(data.price), run.First(amount), cur.decimals};
  if (cur.second.empty()) {
    WriteQuantityLine(run.out, {"\\s4", f.quantity}, false, PriceWord(run), unit, data.quantity,
                      first);
  } else {
    const CurrencyAmounts second{cur.second, run.InEuro(data.price), run.InEuro(amount), 2};
    WriteQuantityLine(run.out, {"\\s4", f.quantity}, false, PriceWord(run), unit, data.quantity,
                      first, &second);
  }
}

// The bill line: quantity and unit, blank fields for price and amount.
void PriceListLines::BillLines(Run& run, const std::string& unit, const store::TMassen& data) {
  // The total word comes only with wordsLine; bilingual documents get both words in
  // document-language order.
  const std::string totalWord = !options_.wordsLine ? std::string()
                                : run.Bilingual()   ? run.Pick("Gesamt / Totale", "Totale / Gesamt")
                                                    : run.Pick("Gesamt", "Totale");
  if (Vertical(run)) {
    const TableColumns& c = run.columns;
    BeginVerticalRow(run);
    // Six cells: unit, 22 mm quantity, price word, 24 mm blank ruled below for the price, 15 mm
    // currency, 28 mm blank ruled below for the amount.
    DefineCells(run, {{c.unitCell, {}},
                      {22, {}},
                      {c.priceWordCell, {}},
                      {24, Bottom()},
                      {15, {}},
                      {28, Bottom()}});
    WriteTableRow(run.out, 180, 60,
                  {RtfEscape(unit), Number(data.quantity, 2), "Zu/a Euro", "", "Euro", ""}, {}, "",
                  'r', "\\keep\\keepn");
    run.out.Line("\\pard ");
    if (!totalWord.empty()) {
      // The total row's blank field starts after half plus the price-word cell and ends at 2 *
      // half + 28, the right edge of the two-half tables. Example: half 70 and priceWordCell 30
      // give left 100 and a 68 mm field ending at 168.
      const int left = c.half + c.priceWordCell;
      BeginVerticalRow(run);
      DefineCells(run, {{left, {}}, {2 * c.half + 28 - left, Bottom()}});
      WriteTableRow(run.out, 120, 60, {RtfEscape(totalWord) + " Euro", ""}, {}, "", 'r',
                    "\\keep\\keepn");
      run.out.Line("\\pard ");
    }
    run.out.Line("\\par ");
    return;
  }
  const ParagraphFormats& f = run.document.formats;
  const Currencies& cur = run.currencies;
  const bool euroFollows = !cur.second.empty();
  // One bill line per currency; the first line announces the euro line when a second currency is
  // set.
  WriteBillLine(run.out, {"\\s4", f.quantity}, {"\\s6", f.sum},
                {data.quantity, unit, PriceWord(run), cur.first, totalWord, euroFollows});
  if (euroFollows) {
    WriteBillLine(run.out, {"\\s4", f.quantity}, {"\\s6", f.sum},
                  {data.quantity, unit, PriceWord(run), cur.second, totalWord, false});
  }
}

void PriceListLines::VerticalSum(Run& run, const std::string& label, double amount, bool blank) {
  // A sum of nothing is a field to fill in, as in the other layouts.
  blank = blank || amount == 0;
  BeginVerticalRow(run);
  DefineCells(run, {{run.columns.labelCell, {}},
                    {run.columns.currencyCell, {}},
                    {28, blank ? Bottom() : Top()}});
  WriteTableRow(run.out, blank ? 180 : 60, 60,
                {SumLabelMarkup(label), "Euro", blank ? "" : Number(run.InEuro(amount), 2)},
                {"\\b", "\\qr", "\\qr\\b"}, "", 'l');
  run.out.Line("\\pard\\par ");
}

void PriceListLines::Sum(Run& run, int level, const std::string& walkLabel, const Amounts& sums,
                         bool closingPar) {
  // Only level-1 sums print, and only in modes where PrintsCategorySums holds.
  if (level != 1 || !PrintsCategorySums(options_)) return;
  const std::string label = CategorySumLabel(run, walkLabel);
  // The bill leaves its sums blank for the bidder.
  const double amount = options_.mode == PriceListMode::kBill ? 0 : sums.first;
  if (Vertical(run)) {
    VerticalSum(run, label, amount, options_.mode == PriceListMode::kBill);
    return;
  }
  PrintSumLine(run, label, amount, closingPar);
}

void PriceListLines::SafetySum(Run& run, const Amounts& sums) {
  // A bilingual label adds the other language's text on a new line. The vertical row is passed as
  // filled, but VerticalSum still blanks a zero sum.
  if (!PrintsCategorySums(options_)) return;
  const char* german = "SUMME KOSTEN FÜR SICHERHEITSMASSNAHMEN ";
  const char* italian = "SOMMA COSTI PER LE MISURE DI SICUREZZA ";
  std::string label = run.Pick(german, italian);
  if (run.Bilingual()) label += "\n" + PickText(german, italian, run.Other());
  if (Vertical(run)) {
    VerticalSum(run, label, sums.first, false);
    return;
  }
  PrintSumLine(run, label, sums.first, false);
}

void PriceListLines::BlankTotal(Run& run, const std::string& label) {
  // The vertical table gets a blank sum row. Other layouts get a style-7 total line with zero
  // figures for each currency present.
  if (Vertical(run)) {
    VerticalSum(run, label, 0, true);
    return;
  }
  const Currencies& cur = run.currencies;
  const CurrencyAmounts first{cur.first, 0, 0, cur.decimals};
  const ParagraphStyle style{"\\s7", run.document.formats.total};
  if (cur.second.empty()) {
    WriteSumLine(run.out, style, 0, false, label, first, nullptr, true);
  } else {
    const CurrencyAmounts second{cur.second, 0, 0, 2};
    WriteSumLine(run.out, style, 0, false, label, first, &second, true);
  }
}

}  // namespace valmor::cost_estimate
