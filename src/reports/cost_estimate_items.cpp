/*
 * Prints the parts of a cost estimate into the RTF output of a shared Run: item texts, measurement
 * lines, quantity lines and sum lines. The Run carries the options, paragraph formats, column
 * widths, currencies and layout. Each printer returns at once in a summary-only run, and otherwise
 * branches on run.layout. The vertical layout builds its own table rows cell by cell; the other
 * layouts pass the values to shared paragraph and row writers. ReadItemTexts gathers a code's
 * texts from whichever store the run reads, and Run::First and Run::InEuro convert amounts for the
 * quantity and sum lines.
 */
#include "reports/cost_estimate_items.h"

#include "foundation/formatting.h"
#include "foundation/formula_evaluator.h"
#include "reports/rtf_items.h"
#include "reports/rtf_table.h"
#include "reports/rtf_text.h"

namespace valmor::cost_estimate {
namespace {

// Formats with the given number of decimals and escapes the result for RTF.
std::string Number(double x, int decimals) { return RtfEscape(FormatNumber(x, decimals)); }

// One text cell of the vertical table: a group, smaller for headings and
// short texts; a heading's first line stands alone (bold for categories).
std::string VerticalTextCell(const Item& item, const std::string& text) {
  std::string cell = "{";
  // Headings (non-positions) and short texts get font size 20 half-points, which is 10 pt.
  if (!item.position || item.shortText) cell += "\\fs20 ";
  const auto lines = SplitTextLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) cell += "\\par ";
    // Only the first line of a bold heading is bold; a position is never bold here, even with bold
    // set.
    if (i == 0 && !item.position && item.bold) {
      cell += "{\\b " + RtfEscape(lines[i]) + "}";
    } else {
      cell += RtfEscape(lines[i]);
    }
  }
  return cell + "}";
}

void PrintVerticalItem(Run& run, const Item& item) {
  const int half = run.columns.half;
  // One table row of three cells: the document-language text, a narrow code cell and the
  // other-language text.
  run.out.Line("\\pard\\plain" + run.document.formats.verticalTableText + "\\s9");
  BeginTableRow(run.out, 'l');
  run.out.Line("\\trpaddt171\\trpaddb171\\trpaddft3\\trpaddfb3");
  int edge = 0;
  DefineCell(run.out, false, {}, 0, -half, false, edge);
  DefineCell(run.out, false, {}, 0, -28, false, edge);
  DefineCell(run.out, false, {}, 0, -half, true, edge);
  // The keep flags are set only when the item must stay with what follows it.
  BeginCellParagraph(run.out, 0, 0, "", 'j', item.keep ? "\\keep\\keepn" : "");
  run.out.Line(VerticalTextCell(item, item.first) + "\\cell ");
  std::string middle = "{\\qc";
  if (!item.position && item.bold) middle += "\\b";
  middle += " ";
  // A numbered item shows its number between dashes above the code. For example, number 12 with
  // code "A.1" prints "- 12 -" and then "A.1" on the next line.
  if (item.number >= 0) {
    middle += "- " + std::to_string(item.number) + " -\\par " + RtfEscape(item.code);
  } else {
    middle += RtfEscape(item.code);
  }
  // The brace closes the group opened with "{\qc", so the centring and bold end with this cell.
  run.out.Line(middle + "\\cell }");
  run.out.Line(VerticalTextCell(item, item.second) + "\\cell ");
  EndTableRow(run.out);
  run.out.Line("\\pard ");
}

}  // namespace

std::optional<ItemTexts> ReadItemTexts(Run& run, const std::string& key, bool longText) {
  store::TextKind kind = store::TextKind::kNone;
  // A run that has a one-language store reads only from it; otherwise it reads from the main text
  // store. Read fills kind with the archive that held the text.
  auto text =
      run.oneLanguageTexts ? run.oneLanguageTexts->Read(key, kind) : run.texts.Read(key, kind);
  if (!text) return std::nullopt;
  ItemTexts out;
  // The entry is read for this item only: its texts move over.
  out.german = longText ? std::move(text->longGerman) : text->shortGerman;
  out.italian = longText ? std::move(text->longItalian) : text->shortItalian;
  out.shortGerman = std::move(text->shortGerman);
  out.shortItalian = std::move(text->shortItalian);
  out.unitGerman = std::move(text->unitGerman);
  out.unitItalian = std::move(text->unitItalian);
  out.special = kind == store::TextKind::kSpecial;
  out.kind = kind;
  // Only a text from the standard catalogue sets standardPrice; every other kind leaves it empty.
  if (kind == store::TextKind::kStandard) out.standardPrice = text->price;
  return out;
}

std::string PrintedUnit(const Run& run, const ItemTexts& texts) {
  const std::string& first =
      run.language == Language::German ? texts.unitGerman : texts.unitItalian;
  const std::string& second =
      run.language == Language::German ? texts.unitItalian : texts.unitGerman;
  // Both units print only in bilingual documents and only when they differ, document language
  // first. A German run with "m" and "ml" prints "m/ml"; equal units print once.
  if (run.Bilingual() && first != second) return first + "/" + second;
  return first;
}

void PrintItem(Run& run, const Item& item) {
  if (run.options.summaryOnly) return;
  const ParagraphFormats& f = run.document.formats;
  switch (run.layout) {
    case BilingualLayout::kNoTable: {
      std::string joined;
      std::string_view text = item.first;
      // joined is declared outside this statement so that the string_view text points at a string
      // that lives until WriteItemParagraph returns.
      if (run.Bilingual()) text = joined = item.first + "\r\n" + item.second;
      // Only positions with a running number get one printed; headings pass -1.
      const bool numbered = item.position && item.number >= 0;
      WriteItemParagraph(run.out, {"\\s1", f.itemText},
                         {text, item.code, numbered ? item.number : -1, run.options.numbering,
                          item.keep, item.bold, item.position});
      break;
    }
    case BilingualLayout::kHorizontal:
      // Horizontal rows pass the number of every position, even -1, and take the number margin
      // from the layout's "nummarg" value.
      WriteItemRowHorizontal(run.out, {"\\s8", f.tableText}, item.first, item.second, item.code,
                             item.position ? item.number : -1, run.options.numbering,
                             run.source.layout.Number("nummarg"), run.document.halfWidth,
                             item.keep);
      break;
    case BilingualLayout::kVertical:
      PrintVerticalItem(run, item);
      break;
  }
}

void PrintFormulas(Run& run, const std::vector<std::string>& lines, const std::string& ownCode,
                   QuantityResolver* resolver) {
  // Nothing prints in a summary-only run, when formulas are switched off, or for a position
  // without lines.
  if (run.options.summaryOnly || !run.options.formulas || lines.empty()) return;
  const ParagraphFormats& f = run.document.formats;
  if (run.layout != BilingualLayout::kVertical) {
    WriteFormulaLines(run.out, {"\\s2", f.formula}, {"\\s3", f.formulaDescription}, lines,
                      run.document.formulaCharLimit, true, resolver, ownCode);
    return;
  }
  // A calculation longer than kKeptFormulaLines is written in three rows:
  // its first and last lines stay with the item and the quantity, the rows
  // between break where the page ends (a kept row that does not fit would
  // leave the item alone on its page).
  const std::size_t count = lines.size();
  // Let E be kKeptEdgeLines. A calculation of at most kKeptFormulaLines lines gives breaks {0,
  // count, count, count}, so only the first row prints. A longer one gives {0, E, count - E,
  // count}: a head row, a middle row and a tail row.
  const bool whole = count <= kKeptFormulaLines;
  const std::size_t breaks[] = {0, whole ? count : kKeptEdgeLines,
                                whole ? count : count - kKeptEdgeLines, count};
  for (int part = 0; part < 3; ++part) {
    // A part with no lines is skipped, so a short calculation writes one row instead of three.
    if (breaks[part] == breaks[part + 1]) continue;
    std::string left, right;
    for (std::size_t i = breaks[part]; i < breaks[part + 1]; ++i) {
      const std::string& line = lines[i];
      const char kind = line.empty() ? ' ' : line[0];
      std::string printed = TrimBlanks(line);
      std::string value;
      // A line starting with '=' or '?' carries an expression after that character. Only its first
      // 66 characters are evaluated, and the value goes to the right cell with two decimals; a
      // failed evaluation leaves the right cell empty. The '?' form prints the expression in
      // brackets. Any other line prints trimmed, with no value.
      if (kind == '=' || kind == '?') {
        const std::string expression = TrimBlanks(line.substr(1));
        const auto result =
            EvaluateFormula(std::string_view(expression).substr(0, 66), ownCode, resolver);
        if (result.ok()) value = Number(result.value, 2);
        printed = kind == '?' ? "[" + expression + "]" : expression;
      }
      // Each further line starts a new paragraph in both cells, so every value stays level with
      // its line.
      if (i > breaks[part]) {
        left += "\\par ";
        right += "\\par ";
      }
      left += RtfEscape(printed);
      right += value;
    }
    run.out.Line("\\pard\\plain" + f.verticalTableFormula + "\\s10");
    BeginTableRow(run.out, 'l');
    int edge = 0;
    DefineCell(run.out, false, {}, 0, -run.columns.formulaCell, false, edge);
    DefineCell(run.out, false, {}, 0, -28, true, edge);
    WriteTableRow(run.out, 0, 0, {left, right}, {"", "\\qr"}, "", 'l',
                  part == 1 ? "" : "\\keep\\keepn");
    run.out.Line("\\pard ");
  }
}

void PrintQuantityLine(Run& run, const std::string& unit, double quantity, double price,
                       double amount) {
  if (run.options.summaryOnly) return;
  const ParagraphFormats& f = run.document.formats;
  if (run.layout == BilingualLayout::kVertical) {
    const TableColumns& c = run.columns;
    run.out.Line("\\pard\\plain" + f.verticalTableText);
    BeginTableRow(run.out, 'l');
    int edge = 0;
    // Six cells: unit, quantity, the price word, price, the currency word and amount. Price and
    // amount are always converted to euro.
    const int widths[] = {c.unitCell, 22, c.priceWordCell, 24, 15, 28};
    for (int i = 0; i < 6; ++i) DefineCell(run.out, false, {}, 0, -widths[i], i == 5, edge);
    WriteTableRow(run.out, 60, 60,
                  {RtfEscape(unit), Number(quantity, 2), "Zu/a Euro", Number(run.InEuro(price), 2),
                   "Euro", Number(run.InEuro(amount), 2)},
                  {}, "", 'r');
    run.out.Line("\\pard ");
    return;
  }
  // In bilingual documents the price word is "a" alone; a one-language document picks it by
  // language.
  const std::string priceWord = run.Bilingual() ? "a" : run.Pick("zu", "a");
  const Currencies& cur = run.currencies;
  // The first currency uses the decimals WriteHead set: 0 for lire, 2 for euro. The euro amounts
  // are added only when a second currency name is set, which happens only in lire-and-euro mode.
  const CurrencyAmounts first{cur.first, run.First(price), run.First(amount), cur.decimals};
  if (cur.second.empty()) {
    WriteQuantityLine(run.out, {"\\s4", f.quantity}, false, priceWord, unit, quantity, first);
  } else {
    const CurrencyAmounts second{cur.second, run.InEuro(price), run.InEuro(amount), 2};
    WriteQuantityLine(run.out, {"\\s4", f.quantity}, false, priceWord, unit, quantity, first,
                      &second);
  }
}

void PrintSumLine(Run& run, const std::string& label, double amount, bool closingPar) {
  if (run.options.summaryOnly) return;
  const ParagraphFormats& f = run.document.formats;
  if (run.layout == BilingualLayout::kVertical) {
    run.out.Line("\\pard\\plain" + f.verticalTableText);
    BeginTableRow(run.out, 'l');
    int edge = 0;
    DefineCell(run.out, false, {}, 0, -run.columns.labelCell, false, edge);
    DefineCell(run.out, false, {}, 0, -15, false, edge);
    // Only the amount cell gets a top border, set to 10.
    CellBorders top;
    top.top = 10;
    DefineCell(run.out, false, top, 0, -28, true, edge);
    WriteTableRow(run.out, 60, 60, {SumLabelMarkup(label), "Euro", Number(run.InEuro(amount), 2)},
                  {"\\b", "\\qr", "\\qr\\b"}, "", 'l');
    run.out.Line("\\pard ");
    // closingPar adds an empty paragraph after the sum row.
    if (closingPar) run.out.Line("\\par");
    return;
  }
  const Currencies& cur = run.currencies;
  // A sum line has no unit price, so 0 is passed for it.
  const CurrencyAmounts first{cur.first, 0, run.First(amount), cur.decimals};
  if (cur.second.empty()) {
    WriteSumLine(run.out, {"\\s7", f.total}, 1, false, label, first, nullptr, closingPar);
  } else {
    const CurrencyAmounts second{cur.second, 0, run.InEuro(amount), 2};
    WriteSumLine(run.out, {"\\s7", f.total}, 1, false, label, first, &second, closingPar);
  }
}

double Run::First(double amount) const {
  // Converts the amount into the first currency, which is euro only when currencies.firstIsEuro is
  // set.
  return ToCurrency(source.projectEuro, currencies.firstIsEuro, amount);
}

// Always converts into euro, whatever the first currency is.
double Run::InEuro(double amount) const { return ToCurrency(source.projectEuro, true, amount); }

}  // namespace valmor::cost_estimate
