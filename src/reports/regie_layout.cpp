/*
 * Turns the "RtfRegie" settings into the RTF paragraph formats of the daywork and rental lists,
 * and writes the lists' two heading rows. RegieLayoutFamily supplies the keys and font defaults
 * the settings are loaded with. BuildRegieLayout sizes the seven columns, derives every tab stop
 * from the column edges, and fills the shared document layout, style sheet and prologue.
 * WriteRegieHeadingRows takes its cell widths from the columns of that layout.
 */
#include "reports/regie_layout.h"

#include <algorithm>
#include <vector>

#include "reports/accounting_columns.h"
#include "reports/layout_fonts.h"
#include "reports/rtf_prologue.h"
#include "reports/rtf_table.h"
#include "reports/rtf_text.h"

namespace valmor {
namespace {

// Prefix of the entry, line, sum and closing formats; the title-page and header formats begin with
// \lang1024 alone.
constexpr const char* kBase = "\\lang1024\\nowidctlpar\\widctlpar";

}  // namespace

const LayoutFamily& RegieLayoutFamily() {
  // Built once on the first call and shared; each font key pairs a name key and a size key with a
  // default face, a point size and a German/Italian label.
  static const LayoutFamily family = [] {
    LayoutFamily f;
    f.windowName = "TRtfStRegieMask";
    f.numbers = PageMarginKeys();
    f.fonts = {
        FontKey("headerfn", "headerfs", "Arial", 10, {"Kopfzeile", "Intestazione"}),
        FontKey("titelfn", "titelfs", "Arial", 14, {"Titel", "Titolo"}),
        FontKey("titelvarfn", "titelvarfs", "Arial", 10, {"Dokumenttitel", "Titolo documento"}),
        FontKey("testofn", "testofs", "Arial", 9, {"Text", "Testo"}),
        FontKey("formulefn", "formulefs", "Arial", 9, {"Formeln", "Formule"}),
        FontKey("impresafn", "impresafs", "Arial", 10, {"Baufirma", "Impresa"}),
        FontKey("doctypefn", "doctypefs", "Arial", 10, {"Dokumentart", "Tipo documento"}),
        FontKey("burofn", "burofs", "Arial", 10, {"Büro", "Ufficio"}),
        FontKey("footerfn", "footerfs", "Arial", 10, {"Fußzeile", "Piè di pagina"}),
    };
    return f;
  }();
  return family;
}

RegieLayout BuildRegieLayout(const LayoutSettings& s, const FontMetrics& metrics) {
  auto n = [&s](const char* key) { return s.Number(key); };
  auto T = [](int mm) { return std::to_string(MmToTwips(mm)); };
  RegieLayout r;
  DocumentLayout& d = r.document;
  // Printable width in mm on a 210 mm page: margins of 20 and 15 give 175, so the right tabs of
  // the header and footer sit at 174.
  const int A = 210 - n("pgleft") - n("pgright");
  d.horizontalOffset = 0;
  d.printableWidth = A;

  const AccountingFonts font(s, d);
  using enum AccountingFonts::Font;

  const std::vector<int> widths = AccountingColumnWidths(AccountingTable::kRegieList, s, metrics, A);
  int* c = r.columns;
  std::copy(widths.begin(), widths.end(), c);
  int edge[7];
  // edge[i] is the right edge of column i, measured from the left margin. Widths
  // {10,20,20,25,30,30,40} give edges {10,30,50,75,105,135,175}. Right tabs sit 1 below an edge,
  // so figures end just short of the next column.
  for (int i = 0, at = 0; i < 7; ++i) edge[i] = at += c[i];

  // The entry: the number right-aligned in the first column, name and
  // description from the second, the article of a daywork entry over the
  // quantity; wrapped lines of a long description keep to the second column.
  r.entry = std::string(kBase) + "\\li" + T(c[0]) + "\\fi-" + T(c[0]) + "\\ri0" +
            RightTabAt(c[0] - 1) + TabAt(c[0]) + TabAt(edge[2]) + "\\keepn\\ql" + font(kText);
  // A dated line: weekday, date, quantity, unit price, partial amount; the
  // entry's total in the last column.
  r.line = std::string(kBase) + "\\li0\\ri0" + TabAt(edge[0]) + TabAt(edge[1]) +
           RightTabAt(edge[3] - 1) + RightTabAt(edge[4] - 1) + RightTabAt(edge[5] - 1) +
           RightTabAt(edge[6] - 1) + "\\ql" + font(kFormula);
  // Total and contract-rate lines: the label starts after the number column, and the amounts end
  // at the partial and total columns.
  r.sum = std::string(kBase) + "\\li0\\ri0" + TabAt(edge[0]) + RightTabAt(edge[5] - 1) +
          RightTabAt(edge[6] - 1) + "\\keepn\\ql" + font(kText);
  r.closing = std::string(kBase) + "\\li0\\ri0" + TabAt(c[0]) + "\\ql" + font(kOffice);
  r.contractor = "\\lang1024\\li0\\ri0" + TabAt(30) + font(kContractor);
  r.contract = r.contractor;
  r.documentTitle = "\\lang1024\\li0\\ri0" + TabAt(30) + font(kTitleVar);
  r.headingRow = "\\lang1024\\li0\\ri0\\ql" + font(kHeader);

  ParagraphFormats& p = d.formats;
  p.header = "\\lang1024\\li0\\ri0" + TabAt(80) + RightTabAt(A - 1) + font(kHeader);
  // \tqc makes the middle stop centred, giving footer and office lines a left, a centre and a
  // right part.
  p.footer = "\\lang1024\\li0\\ri0\\tqc" + TabAt(A / 2) + RightTabAt(A - 1) + font(kFooter);
  p.office = "\\lang1024\\li0\\ri0\\tqc" + TabAt(A / 2) + RightTabAt(A - 1) + font(kOffice);
  p.title = "\\lang1024\\li" + T(30) + "\\ri" + T(30) + "\\qc" + font(kTitle);
  p.documentType = "\\lang1024\\li" + T(30) + "\\ri" + T(30) + "\\qc" + font(kDocType);
  p.itemText = r.entry;
  p.formula = r.line;
  p.sum = r.sum;

  // The printout selects lines with \s1, entries with \s2 and sums with \s3, so this list must
  // stay in that order.
  d.styleSheet = BuildStyleSheet({r.line, r.entry, r.sum}, {"FORMELN", "TEXT", "SUMME"});
  d.margins = {n("pgleft"), n("pgright"), n("pgtop"), n("pgbottom")};
  d.frame = {n("pgtop"), n("pgbottom"), s.borderTitlePage, s.borderFollowingPages};
  d.prologue = BuildPrologue(d.fonts.markup, d.styleSheet, d.margins, false);
  return r;
}

void WriteRegieHeadingRows(RtfOutput& out, const RegieLayout& layout, bool daywork,
                           Language language) {
  const int* c = layout.columns;
  out.Line("\\pard\\plain " + layout.headingRow);
  // First row: the number's empty cell, the name over unit and date, the
  // article over the rest (for rentals over everything after the number).
  std::vector<int> widths{c[0]};
  std::vector<std::string> cells{""};
  if (daywork) {
    widths.push_back(c[1] + c[2]);
    cells.push_back(RtfEscape(PickText("Name", "Nome", language)));
  }
  int rest = 0;
  // For daywork, columns 1 and 2 are already under the name, so the article spans columns 3 to 6;
  // for rentals it spans 1 to 6. With the widths above, the first-row cells are {10,40,125} or
  // {10,165}.
  for (int i = daywork ? 3 : 1; i < 7; ++i) rest += c[i];
  widths.push_back(rest);
  cells.push_back(RtfEscape(PickText("Kode-Nr. Artikel", "Codice articolo", language)));
  BeginTableRow(out, 'l');
  int edge = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    DefineCell(out, true, {}, 0, -widths[i], i + 1 == widths.size(), edge);
  }
  WriteTableRow(out, 0, 0, cells, std::vector<std::string>(cells.size()), "", 'l');

  static const char* const kGerman[] = {"Nr.",        "Maßeinh.",  "Datum",      "Menge",
                                        "Einh.Preis", "Teilsumme", "Gesamtsumme"};
  static const char* const kItalian[] = {
      "Prog", "Unità misura", "Data", "Quantità", "Prezzo unitario", "Imp. parz.", "Imp. tot."};
  cells.clear();
  for (int i = 0; i < 7; ++i)
    cells.push_back(RtfEscape(PickText(kGerman[i], kItalian[i], language)));
  BeginTableRow(out, 'l');
  edge = 0;
  CellBorders rule;
  // Only the second row is ruled beneath; the first row's cells get empty borders.
  rule.bottom = 10;
  for (int i = 0; i < 7; ++i) DefineCell(out, true, rule, 0, -c[i], i == 6, edge);
  // The number and the four figure columns are right-aligned to match their figures; unit and date
  // stay left.
  WriteTableRow(out, 0, 60, cells, {"\\qr", "", "", "\\qr", "\\qr", "\\qr", "\\qr"}, "", 'l');
}

}  // namespace valmor
