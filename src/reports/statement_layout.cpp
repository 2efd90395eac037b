/*
 * Builds the page, paragraph and column formats of the progress statement for one of its three
 * formats, and writes its rows and headings with them. BuildStatementLayout derives the plain
 * format's tab stops and every paragraph format from the column widths in mm. WriteStatementRow
 * lays out one row from those widths, either as a tab-separated paragraph or as a table row.
 * WriteStatementHeadings writes the two heading rows through it, and a column of width 0 is left
 * out everywhere.
 */
#include "reports/statement_layout.h"

#include <algorithm>

#include "reports/accounting_columns.h"
#include "reports/regie_layout.h"
#include "reports/layout_fonts.h"
#include "reports/rtf_prologue.h"
#include "reports/rtf_table.h"
#include "reports/rtf_text.h"

namespace valmor {
namespace {

constexpr const char* kBase = "\\lang1024\\nowidctlpar\\widctlpar";
constexpr int kA4Short = 210, kA4Long = 297;

// The number column and the columns from the quantity on (quantity, price, partial, total) hold
// figures and are right-aligned.
bool RightAligned(int c) { return c == kStmtNumber || c >= kStmtQuantity; }

}  // namespace

const LayoutFamily& StatementLayoutFamily() {
  // Built once on first call: the daywork layout family with only the window name changed.
  static const LayoutFamily family = [] {
    LayoutFamily f = RegieLayoutFamily();
    f.windowName = "TRtfStSalMask";
    return f;
  }();
  return family;
}

StatementLayout BuildStatementLayout(const LayoutSettings& s, const FontMetrics& metrics,
                                     StatementFormat format) {
  auto n = [&s](const char* key) { return s.Number(key); };
  StatementLayout r;
  r.format = format;
  const bool landscape = format == StatementFormat::kBilingual;
  DocumentLayout& d = r.document;
  // Only the bilingual table is landscape, and the body width A swaps the A4 sides. With margins
  // of 20 and 15 mm, portrait gives 175 mm and landscape 262 mm; the document's own formats keep
  // the portrait width.
  const int portrait = kA4Short - n("pgleft") - n("pgright");
  const int A = landscape ? kA4Long - n("pgleft") - n("pgright") : portrait;
  r.width = A;
  d.horizontalOffset = 0;
  d.printableWidth = portrait;

  const AccountingFonts font(s, d);
  using enum AccountingFonts::Font;

  const AccountingTable table = format == StatementFormat::kPlain ? AccountingTable::kStatementPlain
                                : landscape ? AccountingTable::kStatementBilingual
                                            : AccountingTable::kStatementVertical;
  const std::vector<int> widths = AccountingColumnWidths(table, s, metrics, A);
  int* c = r.columns;
  std::copy(widths.begin(), widths.end(), c);

  // Tab stops of the plain format: each column's start, amounts right-aligned
  // at their column's end.
  for (int i = 0, at = 0; i < kStmtColumnCount; ++i) {
    // An absent column gets no stop and does not move the position on.
    if (c[i] == 0) continue;
    const int end = at + c[i];
    const std::string stop = RightAligned(i) ? RightTabAt(end - 1) : TabAt(at);
    // The first column starts at the margin, so it needs no stop. With a 10 mm number column and a
    // 25 mm article column, the article gets a left stop at 10 and the description one at 35; a
    // right-aligned column gets its stop 1 mm before its end.
    if (i > 0) r.tabs += stop;
    // Captions skip the columns between description and total, so their tabs keep only the
    // article, description and total stops.
    if ((i > 0 && i <= kStmtDescription) || i == kStmtTotal) r.wideTabs += stop;
    at = end;
  }
  r.line = std::string(kBase) + "\\li0\\ri0\\ql" + font(kFormula);
  r.entry = std::string(kBase) + "\\li0\\ri0\\keepn\\ql" + font(kText);
  r.sum = std::string(kBase) + "\\li0\\ri0\\keepn\\ql" + font(kText);
  // The closing lines have two stops, at the end of the number column and at the middle of the
  // body, for the two signatures.
  r.closing = std::string(kBase) + "\\li0\\ri0" + TabAt(c[kStmtNumber]) + TabAt(A / 2) + "\\ql" +
              font(kOffice);
  r.contractor = "\\lang1024\\li0\\ri0" + TabAt(30) + font(kContractor);
  r.contract = r.contractor;
  r.documentTitle = "\\lang1024\\li0\\ri0" + TabAt(30) + font(kTitleVar);
  r.headingRow = "\\lang1024\\li0\\ri0\\ql" + font(kHeader);

  ParagraphFormats& p = d.formats;
  // Header, footer and office span the portrait width, with the centred stop at its middle and the
  // right stop 1 mm before its end.
  p.header = "\\lang1024\\li0\\ri0" + TabAt(80) + RightTabAt(portrait - 1) + font(kHeader);
  p.footer =
      "\\lang1024\\li0\\ri0\\tqc" + TabAt(portrait / 2) + RightTabAt(portrait - 1) + font(kFooter);
  p.office =
      "\\lang1024\\li0\\ri0\\tqc" + TabAt(portrait / 2) + RightTabAt(portrait - 1) + font(kOffice);
  p.title = "\\lang1024\\li" + std::to_string(MmToTwips(30)) + "\\ri" +
            std::to_string(MmToTwips(30)) + "\\qc" + font(kTitle);
  p.documentType = "\\lang1024\\li" + std::to_string(MmToTwips(30)) + "\\ri" +
                   std::to_string(MmToTwips(30)) + "\\qc" + font(kDocType);
  p.itemText = r.entry;
  p.formula = r.line;
  p.sum = r.sum;
  // The landscape pages of the bilingual body need header and footer stops over the wider body
  // width A instead.
  r.landscapeHeader = "\\lang1024\\li0\\ri0" + TabAt(80) + RightTabAt(A - 1) + font(kHeader);
  r.landscapeFooter =
      "\\lang1024\\li0\\ri0\\tqc" + TabAt(A / 2) + RightTabAt(A - 1) + font(kFooter);

  // Names pair with formats by position: the rows are FORMELN, the totals SUMME and the headings
  // TEXT.
  d.styleSheet = BuildStyleSheet({r.line, r.sum, r.entry}, {"FORMELN", "SUMME", "TEXT"});
  d.margins = {n("pgleft"), n("pgright"), n("pgtop"), n("pgbottom")};
  d.frame = {n("pgtop"), n("pgbottom"), s.borderTitlePage, s.borderFollowingPages};
  d.prologue = BuildPrologue(d.fonts.markup, d.styleSheet, d.margins, false);
  return r;
}

void WriteStatementRow(RtfOutput& out, const StatementLayout& layout, const std::string& format,
                       const std::vector<std::string>& cells, bool rule, bool wide) {
  // Missing trailing cells read as empty, so callers may pass fewer cells than there are columns.
  auto cell = [&](int i) {
    return static_cast<std::size_t>(i) < cells.size() ? cells[i] : std::string();
  };
  if (layout.format == StatementFormat::kPlain) {
    std::string text;
    bool first = true;
    for (int i = 0; i < kStmtColumnCount; ++i) {
      if (!layout.Has(static_cast<StatementColumn>(i))) continue;
      // A caption skips every column after the description up to the total, matching the wide tab
      // stops.
      if (wide && i > kStmtDescription && i < kStmtTotal) continue;
      if (!first) text += "\\tab ";
      first = false;
      text += cell(i);
    }
    out.Line("\\pard\\plain " + format + (wide ? layout.wideTabs : layout.tabs) +
             (rule ? "\\brdrb\\brdrs\\brdrw10 " : ""));
    out.Line(text + "\\par ");
    return;
  }
  out.Line("\\pard\\plain " + format);
  BeginTableRow(out, 'l');
  std::vector<int> shown;
  std::vector<int> widths;
  for (int i = 0; i < kStmtColumnCount; ++i) {
    if (!layout.Has(static_cast<StatementColumn>(i))) continue;
    // In a table, a caption merges the quantity and price widths into the last column shown before
    // them. A description of 80 mm with quantity 20 and price 25 makes a 125 mm cell, while
    // partial and total keep their own cells.
    if (wide && (i == kStmtQuantity || i == kStmtPrice)) {
      widths.back() += layout.columns[i];
      continue;
    }
    shown.push_back(i);
    widths.push_back(layout.columns[i]);
  }
  int edge = 0;
  CellBorders borders;
  if (rule) borders.bottom = 10;
  std::vector<std::string> texts, words;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    DefineCell(out, false, borders, 0, -widths[k], k + 1 == shown.size(), edge);
    texts.push_back(cell(shown[k]));
    words.push_back(RightAligned(shown[k]) ? "\\qr" : "");
  }
  WriteTableRow(out, 0, 0, texts, words, "", 'l');
}

void WriteStatementHeadings(RtfOutput& out, const StatementLayout& layout, Language language,
                            bool euro) {
  const bool both = layout.format == StatementFormat::kBilingual;
  auto pick = [&](const char* german, const char* italian) {
    if (both) return RtfEscape(std::string(italian) + " / " + german);
    return RtfEscape(PickText(german, italian, language));
  };
  std::vector<std::string> first(kStmtColumnCount), second(kStmtColumnCount);
  // The first heading row has only the amount caption over the partial column; the second row
  // names the columns and draws a rule under them.
  first[kStmtPartial] = both ? std::string("IMPORTO - BETRAG") : pick("BETRAG", "IMPORTO");
  second[kStmtNumber] = pick("Nr.", "N.");
  const bool plain = layout.format == StatementFormat::kPlain;
  // Without a table a heading does not wrap: the short words.
  second[kStmtArticle] = plain
                             ? pick("Artikel", "Articolo")
                             : pick("Artikel der Preisverzeichn.", "Articoli di elenco dei prezzi");
  if (both) {
    second[kStmtDescription] = RtfEscape("Descrizione");
    second[kStmtDescriptionGerman] = RtfEscape("Beschreibung");
  } else {
    second[kStmtDescription] = pick("Beschreibung", "Descrizione");
  }
  second[kStmtQuantity] = pick("Menge", "Quantità");
  // Escaping happens inside pick, so the "\line" appended after it stays markup.
  second[kStmtPrice] =
      plain ? pick("Preis", "Prezzo") + " " + (euro ? "Euro" : "Lire")
            : pick("Einheitspreis", "Prezzo unit.") + "\\line " + (euro ? "Euro" : "Lire");
  second[kStmtPartial] = pick("Teilbetrag", "parziale");
  second[kStmtTotal] = pick("Gesamtbetrag", "totale");
  WriteStatementRow(out, layout, layout.headingRow, first);
  WriteStatementRow(out, layout, layout.headingRow, second, true);
}

}  // namespace valmor
