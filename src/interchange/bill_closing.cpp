/*
 * Writes the closing part of the tender sheet from totals.nextRow down. The net amount is a
 * formula that adds the list's sum rows and subtracts the safety total two rows lower; the summary
 * then refers back to those cells, so its boxes recalculate as the bidder fills in prices. Each
 * formula is written with a value computed here from the totals, shown until the sheet
 * recalculates. The signature lines and the notes follow at fixed offsets below the summary.
 */
#include "interchange/bill_closing.h"

#include <string>

#include "interchange/bill_texts.h"
#include "interchange/workbook_formats.h"

namespace valmor::interchange {
namespace {

using sheet::BorderLine;
using sheet::CellStyle;
using sheet::HorizontalAlign;
using sheet::StyleId;
using sheet::VerticalAlign;

// Centred and wrapped; the number format stays empty unless one is given.
CellStyle BoxStyle(const char* numberFormat = "") {
  CellStyle style;
  style.numberFormat = numberFormat;
  style.horizontal = HorizontalAlign::Center;
  style.vertical = VerticalAlign::Center;
  style.wrap = true;
  return style;
}

// The net amount and the safety total, each with a double line below.
void TotalRows(BillSheet& out, const BillTotals& totals, int n, const std::string& netFormula,
               double net) {
  // Both total rows are styled across A:G first, so the double line runs under the whole row and
  // not only under the cells that get text.
  for (int row : {n, n + 2}) {
    for (int column = kColA; column <= kColG; ++column) {
      CellStyle style = out.ColumnStyle(column);
      style.bottom = BorderLine::Double;
      if (column == kColC) style.wrap = false;
      out.SetStyle(row, column, out.Style(style));
    }
  }
  CellStyle text = out.ColumnStyle(kColC);
  text.wrap = false;
  text.bottom = BorderLine::Double;
  CellStyle money = out.ColumnStyle(kColG);
  money.bottom = BorderLine::Double;
  out.Text(n, kColC,
           out.Pick("BETRAG DER ARBEITEN OHNE SICHERHEITSKOSTEN",
                    "IMPORTO DEI LAVORI AL NETTO DEGLI ONERI DI SICUREZZA"),
           out.Style(text));
  out.Formula(n, kColG, netFormula, net, out.Style(money));
  out.Text(n + 2, kColC,
           out.Pick("GESAMTBETRAG DER SICHERHEITSKOSTEN", "TOTALE DEGLI ONERI DI SICUREZZA"),
           out.Style(text));
  // A plain number, which the net formula subtracts.
  out.Number(n + 2, kColG, totals.safety, out.Style(money));
}

// One line of the summary: its text in B:D, an empty box in E:F and the
// amount box in G, each over `rows` rows from `row`.
void SummaryLine(BillSheet& out, int row, int rows, const char* german, const char* italian) {
  const StyleId text = out.Style(BoxStyle());
  out.Text(row, kColB, out.Pick(german, italian), text);
  out.Box(row, row + rows - 1, kColB, kColD, text);
  out.Box(row, row + rows - 1, kColE, kColF, text);
}

void AmountBox(BillSheet& out, int row, int rows, StyleId style) {
  out.Box(row, row + rows - 1, kColG, kColG, style);
}

}  // namespace

void WriteBillClosing(BillSheet& out, const BillTotals& totals) {
  const int n = totals.nextRow;
  // E.g. n = 200 and sumRows {50, 120} give "-G202+G50+G120".
  std::string netFormula = "-" + Cell('G', n + 2);
  for (int row : totals.sumRows) netFormula += "+" + Cell('G', row);
  // Only the cached value; the formula decides what the sheet shows after recalculation.
  const double net = totals.sumsShown - totals.safety;
  TotalRows(out, totals, n, netFormula, net);

  const StyleId money = out.Style(BoxStyle(kMoneyFormat));
  CellStyle editable = BoxStyle(kMoneyFormat);
  // Unlocked so the bidder can change the amount on a protected sheet.
  editable.locked = false;

  CellStyle title = BoxStyle();
  title.font.bold = true;
  out.Text(n + 4, kColB, out.Pick("ZUSAMMENFASSUNG", "RIEPILOGO"), out.Style(title));
  out.Box(n + 4, n + 5, kColB, kColG, out.Style(title));

  const int m = n + 6;
  SummaryLine(out, m, 3, "Betrag der Arbeiten nach Aufmass", "Importo Lavori a MISURA");
  out.Formula(m, kColG, netFormula, net, money);
  AmountBox(out, m, 3, money);

  SummaryLine(out, m + 3, 3, "Betrag der Arbeiten Pauschal", "Importo Lavori a CORPO");
  // The lump-sum amount starts at 0, so the offered total below caches net.
  out.Number(m + 3, kColG, 0, out.Style(editable));
  AmountBox(out, m + 3, 3, out.Style(editable));

  const int o = m + 6;
  SummaryLine(out, o, 3,
              "Gesamtbetrag des Angebots für Arbeiten pauschal und/oder nach Aufmass ohne Kosten "
              "für Sicherheitsmassnahmen",
              "IMPORTO TOTALE OFFERTO PER LAVORI A CORPO e/o AD MISURA SENZA ONERI DI SICUREZZA");
  out.Formula(o, kColG, Cell('G', m) + "+" + Cell('G', m + 3), net, money);
  AmountBox(out, o, 3, money);

  // The discount: the tender sum, the offered total against it in figures
  // and a box for it in words.
  const int p = o + 3;
  const StyleId text = out.Style(BoxStyle());
  out.Text(p, kColB,
           out.Pick("Abschlag in Prozenten auf den Ausschreibungsbetrag ohne Kosten für "
                    "Sicherheitsmassnahmen",
                    "RIBASSO PERCENTUALE SUL PREZZO POSTO A BASE DI GARA AL NETTO DEGLI ONERI DI "
                    "SICUREZZA "),
           text);
  out.Box(p, p + 3, kColB, kColD, text);
  out.Text(p, kColE, out.Pick("Ausschreibungssumme", "IMPORTO D'APPALTO"), text);
  out.Box(p, p, kColE, kColF, text);
  // The tender sum is the reference the discount in the next row divides by.
  out.Number(p, kColG, totals.tender, money);
  AmountBox(out, p, 1, money);
  out.Text(p + 1, kColE, out.Pick("In Zahlen", "CIFRE"), text);
  out.Box(p + 1, p + 1, kColE, kColF, text);
  const StyleId percent = out.Style(BoxStyle(kPercentFormat));
  // Without a tender sum there is nothing to compare (and nothing to divide by).
  if (totals.tender != 0) {
    // E.g. an offered total of 90 000 against a tender of 100 000 gives -(1-0.9) = -0.1, shown as
    // -10%; an offer above the tender gives a positive value.
    out.Formula(p + 1, kColG, "-(1-(" + Cell('G', o) + "/" + Cell('G', p) + "))",
                0.0 - (1 - net / totals.tender), percent);
  }
  AmountBox(out, p + 1, 1, percent);
  sheet::ConditionalFormat red;
  red.range = {p, kColG, p, kColG};
  red.comparison = sheet::Comparison::Greater;
  red.value = 0;
  red.fontColor = 0xFF0000;
  red.bold = true;
  out.sheet.conditionalFormats.push_back(red);
  CellStyle words = BoxStyle();
  words.horizontal = HorizontalAlign::Left;
  words.vertical = VerticalAlign::Top;
  out.Text(p + 2, kColE, out.Pick("In Buchstaben", "LETTERE"), out.Style(words));
  out.Box(p + 2, p + 3, kColE, kColG, out.Style(words));

  SummaryLine(out, p + 4, 3, "Kosten für Sicherheitsmassnahmen", "COSTI PER LA SICUREZZA");
  // Refers to the safety total cell rather than copying it, so it follows any change there.
  out.Formula(p + 4, kColG, Cell('G', n + 2), totals.safety, money);
  AmountBox(out, p + 4, 3, money);

  SummaryLine(out, p + 7, 3,
              "Gesamtbetrag der Arbeiten einschliesslich der Kosten für Sicherheitsmassnahmen",
              "IMPORTO COMPLESSIVO DEI LAVORI CON LA SICUREZZA");
  // The safety total plus the offered total of row o.
  out.Formula(p + 7, kColG, Cell('G', n + 2) + "+" + Cell('G', o), totals.safety + net, money);
  AmountBox(out, p + 7, 3, money);

  // Signatures: the single company, the lead company, four members.
  CellStyle left;
  left.horizontal = HorizontalAlign::Left;
  const StyleId leftId = out.Style(left);
  // The last summary box ends at p + 9, so rows p + 10 to p + 13 stay empty.
  int r = p + 9 + 5;
  // Each signature takes two rows: its line, then the dotted line.
  auto Signature = [&](const TextPair& line) {
    out.MergedText(r++, kColA, kColG, out.Pick(line), leftId);
    out.MergedText(r++, kColA, kColG, SignatureDots(), leftId);
  };
  Signature(SingleCompanySignature());
  Signature(LeadCompanySignature());
  for (int member = 0; member < 4; ++member) Signature(MemberSignature());

  ++r;
  CellStyle nb = left;
  nb.font.bold = true;
  out.MergedText(r++, kColA, kColG, "N.B.:", out.Style(nb));
  CellStyle note = left;
  note.vertical = VerticalAlign::Top;
  note.wrap = true;
  const StyleId noteId = out.Style(note);
  // Each note's row height is fitted to its text over A:G, and one empty row follows it.
  for (const TextPair& pair : ClosingNotes()) {
    const std::string& text = out.Pick(pair);
    out.MergedText(r, kColA, kColG, text, noteId);
    out.FitRow(r, text, kWidthAtoG);
    r += 2;
  }
}

}  // namespace valmor::interchange
