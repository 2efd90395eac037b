/*
 * Builds the estimate layout from layout settings in a fixed order: page geometry first, then the
 * font table, the paragraph formats that refer to its font numbers, the style sheet made of eleven
 * of those formats, and last the prologue that combines fonts, styles and margins. Format strings
 * are built with a small chaining builder that appends RTF control words with millimetre values
 * turned into twips. The file also gives the cell widths of the four table layouts and converts
 * formula character counts to millimetres.
 */
#include "reports/page_layout_build.h"

#include <cstdio>

namespace valmor {
namespace {

// The style names of the estimate-type documents, styles 1 to 11.
const std::vector<std::string>& EstimateStyleNames() {
  // Order and count (eleven) must match the formats passed to BuildStyleSheet below, since styles
  // 1 to 11 pair a format with a name by position.
  static const std::vector<std::string> names = {
      "TEXT",   "FORMELN",   "FORMELDESCR", "MENGEN",   "MASSEINHEIT", "SUMME",
      "GESAMT", "GESAMTVAR", "TEXTTAB",     "TEXTVTAB", "FORMVTAB"};
  return names;
}

// Builds a format string from control words with integer arguments.
class Format {
 public:
  Format& Word(const std::string& word) {
    text_ += word;
    return *this;
  }
  Format& Value(const std::string& word, int value) {
    text_ += word + std::to_string(value);
    return *this;
  }
  // A left tab stop at `mm`.
  Format& Tab(int mm) { return Value("\\tx", MmToTwips(mm)); }
  // A right-aligned tab stop at `mm`.
  Format& RightTab(int mm) { return Word("\\tqr").Tab(mm); }
  // A right-aligned tab stop at `mm` (numbers end there) and a left one
  // `gapMm` after it (the currency or unit that follows).
  Format& RightTabThenTab(int mm, int gapMm) { return RightTab(mm).Tab(mm + gapMm); }
  // The trailing blank ends the last control word, so text following the format is not read as
  // part of it.
  std::string End() const { return text_ + " "; }

 private:
  std::string text_;
};

// Start of every body format; header, footer, office, title and document type start with \lang1024
// alone.
constexpr const char* kBase = "\\lang1024\\nowidctlpar\\widctlpar";

}  // namespace

DocumentLayout BuildEstimateLayout(const LayoutSettings& s, bool numbering, bool landscape,
                                   const FontMetrics& metrics) {
  auto n = [&s](const char* key) { return s.Number(key); };
  auto T = [](int mm) { return MmToTwips(mm); };
  DocumentLayout layout;
  // L shifts the text of the landscape two-column layout right by 80 mm.
  const int L = landscape ? 80 : 0;
  // Printable width in mm, e.g. portrait with default margins 210 - 20 - 20 = 170, landscape 297 -
  // 40 = 257.
  const int A = (landscape ? 297 : 210) - n("pgleft") - n("pgright");
  const int N = numbering ? n("nummarg") : 0;
  const int Q = landscape ? 60 : 0;
  layout.horizontalOffset = L;
  layout.printableWidth = A;

  // The order of these keys is the order of the names given to BuildFontTable and of the enum
  // below, so an enum value indexes both layout.fonts.numbers and fontKeys; \fs takes half-points,
  // so 10 points give \fs20.
  const char* fontKeys[] = {"headerfn", "titelfn",   "testofn", "formulefn", "qntfn",
                            "totalefn", "doctypefn", "burofn",  "footerfn"};
  std::vector<std::string> names;
  for (const char* key : fontKeys) names.push_back(s.Font(key).name);
  layout.fonts = BuildFontTable(names);
  auto fontWords = [&](int index, Format& f) {
    f.Value("\\f", layout.fonts.numbers[index]).Value("\\fs", 2 * s.Font(fontKeys[index]).points);
  };
  enum { kHeader, kTitle, kText, kFormula, kQuantity, kTotal, kDocType, kOffice, kFooter };
  auto withFont = [&](Format f, int index) {
    fontWords(index, f);
    return f.End();
  };

  ParagraphFormats& p = layout.formats;
  const int textLeft = n("testoleft"), codeLeft = n("kodeleft");
  // Hanging indent: the first line starts at L + codeLeft, since li + fi = L + textLeft + N -
  // (textLeft + N - codeLeft). With defaults in portrait li is 38 mm, the number ends at a right
  // tab at 13 mm and the next text starts at 15 mm.
  if (numbering) {
    p.itemText = withFont(Format()
                              .Word(kBase)
                              .Value("\\li", T(L + textLeft + N))
                              .Value("\\ri", T(n("testoright")))
                              .Value("\\fi", -T(textLeft + N - codeLeft))
                              .RightTabThenTab(L + N - 2, 2)
                              .Word("\\qj"),
                          kText);
  } else {
    p.itemText = withFont(Format()
                              .Word(kBase)
                              .Value("\\li", T(L + textLeft))
                              .Value("\\ri", T(n("testoright")))
                              .Value("\\fi", -T(textLeft - codeLeft))
                              .Word("\\qj"),
                          kText);
  }
  const int formulaLeft = n("formuleleft"), formulaRight = n("formuleright");
  // With portrait defaults and numbering: right tab at 110 mm, left tab at 112 mm, and a right tab
  // at 140 mm for the formula's value.
  p.formula = withFont(Format()
                           .Word(kBase)
                           .Value("\\li", T(L + formulaLeft + N))
                           .Word("\\ri0")
                           .RightTabThenTab(A - formulaRight, 2)
                           .RightTab(A - n("formuleimp"))
                           .Word("\\ql"),
                       kFormula);
  p.formulaDescription = withFont(Format()
                                      .Word(kBase)
                                      .Value("\\li", T(L + formulaLeft + N))
                                      .Value("\\ri", T(formulaRight))
                                      .Word("\\ql"),
                                  kFormula);
  const int qnt = n("qntqnt"), price = n("qntprezzo"), amountRight = n("qnttotale");
  // Portrait defaults with numbering give a right tab at 65 mm (quantity), left at 67, left at 85
  // (price word), right at 120 and left at 124 (price), right at 150 and left at 152 (amount).
  p.quantity = withFont(Format()
                            .Word(kBase)
                            .Word("\\li0\\ri0")
                            .RightTabThenTab(Q + qnt + N, 2)
                            .Tab(L + n("qntzu") + N)
                            .RightTabThenTab(L + price, 4)
                            .RightTabThenTab(A - amountRight, 2)
                            .Word("\\ql"),
                        kQuantity);
  p.unit = withFont(Format()
                        .Word(kBase)
                        .Word("\\li0\\ri0")
                        .Tab(L + textLeft + N)
                        .RightTab(L + price - 30)
                        .RightTab(L + price)
                        .RightTabThenTab(A - amountRight, 2)
                        .Word("\\ql"),
                    kQuantity);
  p.sum = withFont(
      Format().Word(kBase).Word("\\li0\\ri0").Tab(L + qnt).RightTab(A - amountRight).Word("\\ql"),
      kQuantity);
  const int totalLabel = n("totaledescr"), totalAmount = n("totaleimporto");
  // Defaults give a right tab at 105 mm with a left one 6 mm after it for the label, and the
  // amount ending at 150 mm.
  p.total = withFont(Format()
                         .Word(kBase)
                         .Word("\\li0\\ri0")
                         .RightTabThenTab(A - totalLabel, 6)
                         .RightTabThenTab(A - totalAmount, 2)
                         .Word("\\ql"),
                     kTotal);
  p.comparisonTotal = withFont(Format()
                                   .Word(kBase)
                                   .Word("\\li0\\ri0")
                                   .Tab(L + formulaLeft + N)
                                   .RightTabThenTab(A - totalLabel, 6)
                                   .RightTabThenTab(A - totalAmount, 2)
                                   .Word("\\ql"),
                               kTotal);
  // Table cells carry their own 5 mm inner margin; the layout offset and number margin are not
  // added, and with defaults the first line starts at 5 mm and following lines at 28 mm.
  p.tableText = withFont(Format()
                             .Word(kBase)
                             .Value("\\li", T(textLeft - codeLeft + 5))
                             .Value("\\ri", T(5))
                             .Value("\\fi", -T(textLeft - codeLeft))
                             .Word("\\qj"),
                         kText);
  p.verticalTableText = withFont(Format().Word(kBase).Word("\\li0\\ri0"), kText);
  p.verticalTableFormula = withFont(Format().Word(kBase).Word("\\li0\\ri0"), kFormula);
  // Left tab at 80 mm and a right tab 1 mm inside the printable width (169 mm in portrait).
  p.header = withFont(Format().Word("\\lang1024\\li0\\ri0").Tab(80).RightTab(A - 1), kHeader);
  auto centredRight = [&](int font) {
    // Centre tab at half the printable width (85 mm in portrait) with a right tab at its end.
    return withFont(Format().Word("\\lang1024\\li0\\ri0\\tqc").Tab(A / 2).RightTab(A - 1), font);
  };
  p.footer = centredRight(kFooter);
  p.office = centredRight(kOffice);
  auto centredBlock = [&](int font) {
    return withFont(
        Format().Word("\\lang1024").Value("\\li", T(30)).Value("\\ri", T(30)).Word("\\qc"), font);
  };
  p.title = centredBlock(kTitle);
  p.documentType = centredBlock(kDocType);

  // Uses the number margin whether or not the report numbers its items: (170 - 15) / 2 gives 77
  // with integer division.
  layout.halfWidth = (A - n("nummarg")) / 2;
  const FontChoice formulaFont = s.Font("formulefn");
  // Width left for a formula line in twips: with portrait defaults and numbering 170 - 60 - 23 -
  // 15 = 72 mm, measured in the formula font.
  layout.formulaCharLimit = CharsInWidth(metrics, formulaFont.name, formulaFont.points,
                                         T(A - formulaRight - formulaLeft - N));
  layout.styleSheet = BuildStyleSheet(
      {p.itemText, p.formula, p.formulaDescription, p.quantity, p.unit, p.sum, p.total,
       p.comparisonTotal, p.tableText, p.verticalTableText, p.verticalTableFormula},
      EstimateStyleNames());
  layout.margins = {n("pgleft"), n("pgright"), n("pgtop"), n("pgbottom")};
  layout.frame = {n("pgtop"), n("pgbottom"), s.borderTitlePage, s.borderFollowingPages};
  // Needs the font table, style sheet and margins built above.
  layout.prologue =
      BuildPrologue(layout.fonts.markup, layout.styleSheet, layout.margins, landscape);
  return layout;
}

// The width is taken from portrait A4 only. With 20 mm margins W is 170: type 0 gives half 57,
// unit 35, price word 46, label 127, formula 114; types 1 to 3 give half 71. An unknown type
// leaves every cell 0 but the 28 mm code.
TableColumns SetTableColumns(const LayoutSettings& s, int layoutType) {
  const int margins = s.Number("pgleft") + s.Number("pgright");
  const int W = 210 - margins;
  TableColumns c;
  switch (layoutType) {
    case 0: {
      const int h = (W - 56) / 2;
      c.half = h;
      c.unitCell = h - 22;
      c.priceWordCell = h - 11;
      c.currencyCell = 15;
      c.labelCell = 167 - margins;
      c.formulaCell = 2 * h;
      break;
    }
    case 1:
      c.half = (W - 28) / 2;
      c.formulaCell = W - 28;
      c.currencyCell = 30;
      c.labelCell = W - 58;
      break;
    case 2:
      c.half = (W - 28) / 2;
      c.unitCell = c.half - 22;
      c.currencyCell = 20;
      c.priceWordCell = c.half - 39;
      c.extraCell = c.half - 56;
      c.labelCell = 162 - margins;
      c.formulaCell = 2 * c.half;
      break;
    case 3:
      c.half = (W - 28) / 2;
      c.currencyCell = c.half - 22;
      c.priceWordCell = 28;
      c.extraCell = c.half - 56;
      c.labelCell = W - c.half - 6;
      break;
    default:
      break;
  }
  return c;
}

// A per-character width times the count, which only fits fixed-pitch fonts such as the default
// Courier New.
int FormulaCharsToMm(const LayoutSettings& settings, const FontMetrics& metrics, int count) {
  const FontChoice font = settings.Font("formulefn");
  return count * CharWidthMm(metrics, font.name, font.points);
}

}  // namespace valmor
