/*
 * Tests the RTF writers for estimate items, formula lines, quantity and sum lines and table cells.
 * Each check writes into a fresh RtfOutput and compares its bytes whole with the expected markup.
 * Cases kept in tables run in a loop. The three styles below are shared by the item and formula
 * tests.
 */
#include "reports/rtf_items.h"

#include <gtest/gtest.h>

#include "reports/rtf_table.h"

namespace valmor {
namespace {

// Each style's two strings appear in the output as "\pard\plain\s1F1 ": the first straight after
// "\plain", the second after it, its trailing space included.
const ParagraphStyle kText{"\\s1", "F1 "};
const ParagraphStyle kFormula{"\\s2", "F2 "};
const ParagraphStyle kDescription{"\\s3", "F3 "};

TEST(RtfItems, ItemTextLinesAlignAtTheTextColumn) {
  struct Case {
    ItemText item;
    const char* bytes;
  };
  // "\r\n", a lone "\r" and "\n" each end a line. The code is printed on the first line only, and
  // later lines start with a tab. A trailing break leaves one empty last line. With the first flag
  // set, a line starts with a tab and a number column, which stays empty when the number is -1: 7
  // gives "\tab 7\tab 01", and -1 gives "\tab \tab 9\{".
  const Case cases[] = {
      {{"A\r\nB", "01.02", -1, false, false, false},
       "\\pard\\plain\\s1F1 01.02\\tab A\\par \r\n\\pard\\plain\\s1F1 \\tab B"},
      {{"", "01", 7, true, true, true},
       "\\pard\\plain\\s1F1 \\keep\\keepn \\b \\tab 7\\tab 01\\tab  "},
      {{"a\rb\r\n", "01", -1, false, false, false},
       "\\pard\\plain\\s1F1 01\\tab a\\par \r\n\\pard\\plain\\s1F1 \\tab b\\par \r\n"
       "\\pard\\plain\\s1F1 \\tab "},
      // kept: every line stays whole and with the next, not only the last
      {{"x\ny", "9{", -1, true, true, false},
       "\\pard\\plain\\s1F1 \\keep\\keepn \\tab \\tab 9\\{\\tab x\\par \r\n"
       "\\pard\\plain\\s1F1 \\keep\\keepn \\tab \\tab \\tab y"},
  };
  for (const auto& c : cases) {
    RtfOutput out;
    WriteItemText(out, kText, c.item);
    EXPECT_EQ(out.Bytes(), c.bytes) << c.item.text;
  }
  // A heading keeps with its first item, the empty line after it included;
  // a position's quantity line follows directly.
  const struct {
    ItemText item;
    const char* bytes;
  } paragraphs[] = {
      {{"T", "1", -1, false, false, false}, "\\pard\\plain\\s1F1 1\\tab T\\par \r\n\\par \r\n"},
      {{"T", "1", -1, false, true, true},
       "\\pard\\plain\\s1F1 \\keep\\keepn \\b 1\\tab T\\par \r\n\\par \r\n"},
      {{"T", "1", -1, false, true, false, true},
       "\\pard\\plain\\s1F1 \\keep\\keepn 1\\tab T\\par \r\n"},
  };
  // A paragraph is followed by an empty "\par" line unless its seventh field is set. That field is
  // the quantity-line case, which ends after its single "\par".
  for (const auto& p : paragraphs) {
    RtfOutput paragraph;
    WriteItemParagraph(paragraph, kText, p.item);
    EXPECT_EQ(paragraph.Bytes(), p.bytes);
  }
}

TEST(RtfItems, FormulaLinesPrintTheirValues) {
  RtfOutput out;
  // "=" and "?" lines are printed without their sign, "?" in brackets, with the value in
  // comma-decimal form: 2*(3+4) gives 14,00. "=1/0" gets no value. Any other line is a description
  // in the second style, trimmed of its outer spaces and converted to Windows-1252, so "ü" becomes
  // \xFC.
  WriteFormulaLines(out, kFormula, kDescription, {"=2*(3+4)", "?2*3", " Wand Süd ", "=1/0", "!A"},
                    40, true);
  // Kept: every line, descriptions included, stays with the next one.
  EXPECT_EQ(out.Bytes(),
            "\\pard\\plain\\s2F2 \\keep\\keepn 2*(3+4)\\tab \\tab \\tab 14,00\\par\r\n"
            "\\pard\\plain\\s2F2 \\keep\\keepn [2*3]\\tab \\tab \\tab 6,00\\par\r\n"
            "\\pard\\plain\\s3F3 \\keep\\keepn Wand S\xFC"
            "d\\par\r\n"
            "\\pard\\plain\\s2F2 \\keep\\keepn 1/0\\tab \\tab \\tab \\par\r\n"
            "\\pard\\plain\\s3F3 \\keep\\keepn !A\\par\r\n");
}

TEST(RtfItems, LongFormulasBreakOnceAtAnOperator) {
  struct Case {
    const char* line;
    int limit;
    const char* bytes;
  };
  // "," and "." both read as the decimal point: 12.5*4.5 + 100*2 = 256,25. The part after the
  // break goes onto a new tab-indented line that also carries the value.
  const Case cases[] = {
      // the last operator within 10 characters is "+" at 9: it ends and begins
      {"=12.5*4,5+100*2", 10,
       "\\pard\\plain\\s2F2 12.5*4,5+\\par\r\n\\tab +100*2\\tab \\tab 256,25\\par\r\n"},
      // no operator: cut before the limit
      {"=123456789012", 6,
       "\\pard\\plain\\s2F2 12345\\par\r\n\\tab 6789012\\tab \\tab 123.456.789.012,00\\par\r\n"},
  };
  for (const auto& c : cases) {
    RtfOutput out;
    WriteFormulaLines(out, kFormula, kDescription, {c.line}, c.limit, false);
    EXPECT_EQ(out.Bytes(), c.bytes) << c.line;
  }
}

TEST(RtfItems, QuantityAndSumLines) {
  const ParagraphStyle q{"\\s4", "Q "};
  RtfOutput out;
  // Each currency with its own decimals: lire have none.
  const CurrencyAmounts lire{"Lire", 24203, 2390424, 0};
  const CurrencyAmounts euro{"Euro", 12.5, 1234.567};
  WriteQuantityLine(out, q, false, "zu", "m²", 98.76, lire, &euro);
  EXPECT_EQ(out.Bytes(),
            "\\pard\\plain\\s4Q \\keepn \\tab 98,76\\tab m\xB2\\tab zu Lire\\tab 24.203\\tab \\tab "
            "2.390.424\\tab Lire\\par\r\n"
            "\\pard\\plain\\s4Q \\tab \\tab \\tab zu Euro\\tab 12,50\\tab \\tab "
            "1.234,57\\tab Euro\\par\r\n\\par \r\n");

  RtfOutput sum;
  // With both amounts zero, no figures are printed, only the double and single underlines and the
  // currency name.
  WriteSumLine(sum, q, 2, false, "SUMME HAUPTKATEGORIE 01", {"Euro", 0, 0}, nullptr, true);
  EXPECT_EQ(sum.Bytes(),
            "\\pard\\plain\\s4Q \\keepn \\tab \\tab {\\uldb\\tab \\tab }\\par\r\n"
            "\\pard\\plain\\s4Q \\sb240 \\tab SUMME HAUPTKATEGORIE 01\\tab {\\ul\\tab }\\tab "
            "Euro\\par\r\n\\par\r\n");
}

TEST(RtfTable, CellEdgesRunFromTheRowStart) {
  RtfOutput out;
  int edge = 5680;
  // A negative width is a length added to the edge. The 1590 twips added match 28 mm at the 56.8
  // twips per millimetre that MmToTwips(20) == 1136 gives, so 5680 + 1590 = 7270.
  DefineCell(out, true, {10, 0, 0, 0}, 20, -28, true, edge);
  EXPECT_EQ(edge, 7270);
  EXPECT_EQ(out.Bytes(),
            "\\clvertalb\r\n\\clbrdrt\\brdrs\\brdrw10\r\n\\clcbpat8\\clshdng20\r\n\\cellx7270\r\n"
            "\\pard\r\n");
  // A positive value sets the edge absolutely, so 9000 replaces 7270.
  DefineCell(out, false, {}, 0, 9000, false, edge);
  EXPECT_EQ(edge, 9000);

  RtfOutput row;
  BeginTableRow(row, 'l', {0, 10});
  // 60 and 120 become "\sb60" and "\sa120", and 'r' becomes "\qr". The format list has one entry,
  // so only the first cell is wrapped with "\b".
  WriteTableRow(row, 60, 120, {"a", "b"}, {"\\b"}, "", 'r');
  EXPECT_EQ(row.Bytes(),
            "\\trowd \\trql\\trgaph70\\trleft-70\r\n\\trbrdrb\\brdrs\\brdrw10\r\n"
            "\\qr\\sb60\\sa120\\nowidctlpar\\widctlpar\\intbl\\adjustright\r\n"
            "{{\\b a\\cell \r\n}b\\cell \r\n}\\pard\r\n"
            "\\nowidctlpar\\widctlpar\\intbl\\adjustright\\row\r\n");
}

}  // namespace
}  // namespace valmor
