/*
 * Writes the part of an annex sheet below the list: a summary block placed relative to the
 * safety-costs row in AnnexTotals, then the date and the declaration paragraphs, then the
 * signature lines. WriteAnnexClosing fixes this order because each block's position comes from the
 * block above it. Figures are written as formulas over column G together with values computed
 * here, so the sheet shows totals before it is recalculated. BillSheet calls take the row as
 * given, while the book and sheet calls for borders and rich text take row - 1.
 */
#include "interchange/annex_closing.h"

#include <cstdio>

#include "interchange/annex_layout.h"
#include "interchange/annex_texts.h"

namespace valmor::interchange {
namespace {

using sheet::CellStyle;
using sheet::HorizontalAlign;
using sheet::VerticalAlign;

constexpr double kSummaryHeight = 45;
constexpr double kSignatureHeight = 25;

std::string G(int row) { return Cell('G', row); }

// A summary row: C:F merged and bold, G the figure, both filled and framed.
void SummaryRow(BillSheet& out, int row, const std::string& text, const std::string& formula,
                double shown, const char* format = nullptr) {
  CellStyle label = AnnexColumnStyle(kColC);
  label.font.bold = true;
  label.horizontal = HorizontalAlign::Left;
  label.fill = kAnnexFill;
  out.MergedText(row, kColC, kColF, text, out.Style(label));
  CellStyle figure = AnnexColumnStyle(kColG);
  figure.vertical = VerticalAlign::Center;
  figure.fill = kAnnexFill;
  if (format != nullptr) figure.numberFormat = format;
  // An empty formula writes the plain value instead, as for the tender amount and the lump-sum
  // line.
  if (formula.empty()) {
    out.Number(row, kColG, shown, out.Style(figure));
  } else {
    out.Formula(row, kColG, formula, shown, out.Style(figure));
  }
  // C:F and G are framed separately, so a line runs between the label and the figure.
  out.book.BorderAround(out.sheet, {row - 1, kColC, row - 1, kColF}, sheet::BorderLine::Thin);
  out.book.BorderAround(out.sheet, {row - 1, kColG, row - 1, kColG}, sheet::BorderLine::Thin);
  out.Height(row, kSummaryHeight);
}

void WriteSummary(BillSheet& out, const AnnexTotals& t) {
  // Example: with the safety row at 50, the title is in row 53, the figures in rows 55 to 61, the
  // date in row 64, the declarations in rows 66 to 73 and the signatures in rows 75, 77 and 79.
  const int head = t.safetyRow + 3;
  CellStyle title = AnnexColumnStyle(kColC);
  title.font.bold = true;
  title.horizontal = HorizontalAlign::Center;
  title.vertical = VerticalAlign::Center;
  title.fill = kAnnexFill;
  out.MergedText(head, kColC, kColG, out.Pick("\nZUSAMMENFASSUNG\n", "\nRIEPILOGO\n"),
                 out.Style(title));
  out.book.BorderAround(out.sheet, {head - 1, kColC, head - 1, kColG}, sheet::BorderLine::Thin);
  out.Height(head, kSummaryHeight);

  const int r1 = AnnexSummaryRow(t.safetyRow);
  const double offered = t.worksShown;
  SummaryRow(out, r1,
             out.Pick("\nBetrag der Arbeiten NACH AUFMASS\n", "\nImporto lavori a MISURA\n"),
             "G" + std::to_string(t.worksRow), t.worksShown);
  // The lump-sum line is always written as 0 here, but the offered total and the grand total still
  // add it in by formula.
  SummaryRow(out, r1 + 1,
             out.Pick("\nBetrag der Arbeiten PAUSCHAL\n", "\nImporto lavori a CORPO\n"), "", 0);
  SummaryRow(out, r1 + 2,
             out.Pick("\nGESAMTBETRAG des Angebots für pauschal und/oder nach Aufmaß OHNE KOSTEN "
                      "FÜR SICHERHEITSMASSNAHMEN\n",
                      "\nIMPORTO TOTALE offerto per lavori a corpo e/o a misura SENZA ONERI DI "
                      "SICUREZZA\n"),
             G(r1) + "+" + G(r1 + 1), offered);
  SummaryRow(out, r1 + 3,
             out.Pick("\nAusschreibungssumme ohne Kosten für Sicherheitsmaßnahmen\n",
                      "\nImporto a base d'asta senza oneri di sicurezza\n"),
             "", t.tender);
  // A zero tender gives 0 instead of a division by zero, as the IF in the formula does. Example:
  // 90000 offered against 100000 gives 0.1, shown as 10.00 %.
  const double discount = t.tender == 0 ? 0 : 1 - offered / t.tender;
  SummaryRow(out, r1 + 4, out.Pick("\nAbschlag in %\n", "\nRibasso d'asta in %\n"),
             "IF(" + G(r1 + 3) + "=0,0,(1-" + G(r1 + 2) + "/" + G(r1 + 3) + "))", discount,
             kAnnexPercentFormat);
  SummaryRow(out, r1 + 5, out.Pick("\nKosten für Sicherheitsmaßnahmen\n", "\nOneri di sicurezza\n"),
             G(t.safetyRow), t.safetyShown);
  SummaryRow(out, r1 + 6,
             out.Pick("\nGESAMTBETRAG DER ARBEITEN EINSCHLIESSLICH DER KOSTEN FÜR "
                      "SICHERHEITSMASSNAHMEN\n",
                      "\nIMPORTO COMPLESSIVO DEI LAVORI CON GLI ONERI Di SICUREZZA\n"),
             G(r1) + "+" + G(r1 + 1) + "+" + G(r1 + 5), offered + t.safetyShown);
}

// Returns the last row of the declarations' block.
int WriteDeclarations(BillSheet& out, int dateRow) {
  CellStyle date = AnnexColumnStyle(kColC);
  date.font.bold = true;
  out.Text(dateRow, kColC, out.Pick("Datum", "Data:"), out.Style(date));
  int row = dateRow + 2;
  for (const AnnexParagraph& paragraph : AnnexDeclarations()) {
    CellStyle style = AnnexColumnStyle(kColC);
    style.wrap = true;
    style.vertical = VerticalAlign::Top;
    style.font.bold = paragraph.bold;
    out.MergedText(row, kColC, kColF, out.Pick(paragraph.text), out.Style(style));
    out.book.BorderAround(out.sheet, {row - 1, kColC, row - 1, kColF}, sheet::BorderLine::Thin);
    if (paragraph.height > 0) out.Height(row, paragraph.height);
    ++row;
  }
  // After the loop, row is one past the last paragraph, so one is taken off.
  return row - 1;
}

void WriteSignatures(BillSheet& out, int firstRow) {
  CellStyle line = AnnexColumnStyle(kColC);
  line.vertical = VerticalAlign::Center;
  const sheet::StyleId lineStyle = out.Style(line);
  CellStyle field = AnnexColumnStyle(kColG);
  // Unlocked so that the signature cell can still be filled in when FinishSheet protects the
  // sheet.
  field.locked = false;
  const sheet::StyleId fieldStyle = out.Style(field);
  int row = firstRow;
  for (const AnnexSignature& signature : AnnexSignatures()) {
    const std::string& text = out.Pick(signature.text);
    const std::string& word = out.Pick(signature.boldWord);
    out.MergedText(row, kColC, kColF, text, lineStyle);
    // Only the first occurrence of the word is set in bold; if the word does not occur, the line
    // stays plain.
    const size_t at = text.find(word);
    if (at != std::string::npos) {
      sheet::Font plain;
      sheet::Font bold;
      bold.bold = true;
      std::vector<sheet::TextRun> runs;
      if (at > 0) runs.push_back({text.substr(0, at), plain});
      runs.push_back({word, bold});
      if (at + word.size() < text.size()) runs.push_back({text.substr(at + word.size()), plain});
      out.sheet.SetRichText(row - 1, kColC, std::move(runs));
    }
    out.SetStyle(row, kColG, fieldStyle);
    out.Height(row, kSignatureHeight);
    // Signature lines are two rows apart, which leaves an empty row between them.
    row += 2;
  }
}

}  // namespace

void WriteAnnexClosing(BillSheet& out, const AnnexTotals& totals) {
  WriteSummary(out, totals);
  // The date goes three rows below the last summary figure, which is in row R1 + 6.
  const int blockEnd = WriteDeclarations(out, AnnexSummaryRow(totals.safetyRow) + 9);
  WriteSignatures(out, blockEnd + 2);
}

}  // namespace valmor::interchange
