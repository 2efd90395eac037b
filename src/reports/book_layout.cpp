/*
 * Builds the page layout of the measurement-book printout from saved settings. BookLayoutFamily
 * names the layout's window, its margin keys and its nine fonts, each with a default face and size
 * and German and Italian labels. BuildBookLayout takes the settings read under those keys and
 * sizes the five columns with AccountingColumnWidths. From those widths it derives the indents and
 * tab stops of each paragraph format. It then assembles the style sheet and the prologue that the
 * printout writes first.
 */
#include "reports/book_layout.h"

#include <algorithm>
#include <vector>

#include "reports/accounting_columns.h"
#include "reports/layout_fonts.h"
#include "reports/rtf_prologue.h"

namespace valmor {
namespace {

constexpr const char* kBase = "\\lang1024\\nowidctlpar\\widctlpar";

}  // namespace

const LayoutFamily& BookLayoutFamily() {
  // Built once, on first call, and shared by every caller after that.
  static const LayoutFamily family = [] {
    LayoutFamily f;
    f.windowName = "TRtfStMsbuMask";
    f.numbers = PageMarginKeys();
    f.fonts = {
        FontKey("headerfn", "headerfs", "Arial", 10, {"Kopfzeile", "Intestazione"}),
        FontKey("titelfn", "titelfs", "Arial", 14, {"Titel", "Titolo"}),
        FontKey("titelvarfn", "titelvarfs", "Arial", 10, {"Dokumenttitel", "Titolo documento"}),
        FontKey("testofn", "testofs", "Arial", 10, {"Text", "Testo"}),
        FontKey("formulefn", "formulefs", "Courier New", 10, {"Formeln", "Formule"}),
        FontKey("impresafn", "impresafs", "Arial", 10, {"Baufirma", "Impresa"}),
        FontKey("doctypefn", "doctypefs", "Arial", 10, {"Dokumentart", "Tipo documento"}),
        FontKey("burofn", "burofs", "Arial", 10, {"Büro", "Ufficio"}),
        FontKey("footerfn", "footerfs", "Arial", 10, {"Fußzeile", "Piè di pagina"}),
    };
    return f;
  }();
  return family;
}

BookLayout BuildBookLayout(const LayoutSettings& s, const FontMetrics& metrics, int codeChars) {
  auto n = [&s](const char* key) { return s.Number(key); };
  auto T = [](int mm) { return std::to_string(MmToTwips(mm)); };
  BookLayout b;
  DocumentLayout& d = b.document;
  // The printable width is a 210 mm page less both margins. For example, margins of 20 and 15 give
  // A = 175.
  const int A = 210 - n("pgleft") - n("pgright");
  d.horizontalOffset = 0;
  d.printableWidth = A;

  const AccountingFonts font(s, d);
  using enum AccountingFonts::Font;

  const std::vector<int> widths =
      AccountingColumnWidths(AccountingTable::kBook, s, metrics, A, codeChars);
  // The book plan has exactly five columns, which matches the five ints of b.columns.
  int* c = b.columns;
  std::copy(widths.begin(), widths.end(), c);
  // Example with A = 175, a 2 mm digit and codeChars 8: the columns are 12, 24, 20, 93 and 26.
  // That gives descStart 56, descEnd 149 and right 175.
  const int descStart = c[0] + c[1] + c[2];
  const int descEnd = descStart + c[3];
  const int right = descEnd + c[4];

  b.row = std::string(kBase) + "\\li0\\ri0\\ql" + font(kText);
  // Formula lines start at the description column. They right-align a figure 2 mm before its end,
  // 147 in the example, and right-align the result 1 mm before the right edge, 174.
  b.formula = std::string(kBase) + "\\li" + T(descStart) + "\\ri0" + RightTabAt(descEnd - 2) +
              TabAt(descEnd) + RightTabAt(right - 1) + "\\ql" + font(kFormula);
  // The right indent keeps the description text inside the description column. It is clamped at 0
  // so that it never goes negative.
  b.formulaDescription = std::string(kBase) + "\\li" + T(descStart) + "\\ri" +
                         T(std::max(0, A - descEnd)) + "\\ql" + font(kFormula);
  b.sum = std::string(kBase) + "\\li0\\ri0" + TabAt(descStart) + TabAt(descEnd) +
          RightTabAt(right - 1) + "\\ql" + font(kText);
  // The closing lines stay on one page.
  b.closing = std::string(kBase) + "\\li0\\ri0" + TabAt(c[0]) + "\\keepn\\ql" + font(kOffice);
  b.contractor = "\\lang1024\\li0\\ri0" + TabAt(30) + font(kContractor);
  b.contract = b.contractor;
  b.documentTitle = "\\lang1024\\li0\\ri0" + TabAt(30) + font(kTitleVar);
  b.headingRow = "\\lang1024\\li0\\ri0\\ql" + font(kHeader);
  // This is the number of formula-font characters that fit in the description column less 2 mm,
  // the space left of the 147 mm tab in the example.
  b.formulaCharLimit = CharsInWidth(metrics, s.Font("formulefn").name, s.Font("formulefn").points,
                                    MmToTwips(c[3] - 2));

  ParagraphFormats& p = d.formats;
  p.header = "\\lang1024\\li0\\ri0" + TabAt(80) + RightTabAt(A - 1) + font(kHeader);
  p.footer = "\\lang1024\\li0\\ri0\\tqc" + TabAt(A / 2) + RightTabAt(A - 1) + font(kFooter);
  p.office = "\\lang1024\\li0\\ri0\\tqc" + TabAt(A / 2) + RightTabAt(A - 1) + font(kOffice);
  p.title = "\\lang1024\\li" + T(30) + "\\ri" + T(30) + "\\qc" + font(kTitle);
  p.documentType = "\\lang1024\\li" + T(30) + "\\ri" + T(30) + "\\qc" + font(kDocType);
  p.itemText = b.row;
  p.formula = b.formula;
  p.formulaDescription = b.formulaDescription;
  p.sum = b.sum;

  d.formulaCharLimit = b.formulaCharLimit;
  // The style names pair up by position with the four formats before them.
  d.styleSheet = BuildStyleSheet({b.formula, b.formulaDescription, b.sum, b.row},
                                 {"FORMELN", "FORMELDESCR", "FORMELTOT", "TEXT"});
  d.margins = {n("pgleft"), n("pgright"), n("pgtop"), n("pgbottom")};
  d.frame = {n("pgtop"), n("pgbottom"), s.borderTitlePage, s.borderFollowingPages};
  // Built last, because it takes the style sheet and the margins set just above.
  d.prologue = BuildPrologue(d.fonts.markup, d.styleSheet, d.margins, false);
  return b;
}

}  // namespace valmor
