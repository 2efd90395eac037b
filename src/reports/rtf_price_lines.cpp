/*
 * Writes the paragraphs under a list or bill item. Each paragraph opens with "\pard\plain", the
 * style tag and its format. "\keepn" binds the first paragraph to a second one when that one
 * follows, and ties the lines to what follows when `keep` is set.
 */
#include "reports/rtf_price_lines.h"

namespace valmor {
namespace {

void Open(RtfOutput& out, const ParagraphStyle& style) {
  out.Fragment("\\pard\\plain");
  out.Fragment(style.tag);
  out.Fragment(style.format);
}

}  // namespace

// Example: `keep` false and `words` empty writes the unit paragraph, then a bare "\par " as the
// empty line in the same format. `keep` true with `emptyLine` writes a new kept opener instead.
void WriteListPriceLine(RtfOutput& out, const ParagraphStyle& style, const ListPriceLine& line) {
  const bool wordsFollow = !line.words.empty();
  Open(out, style);
  if (wordsFollow || line.keep) out.Fragment("\\keepn ");
  out.Fragment("\\tab \\tab \\tab ");
  out.Text(line.unit);
  if (line.figure) {
    out.Fragment("\\tab ");
    WriteAmount(out, line.price, line.decimals);
    out.Fragment("\\tab ");
    out.Text(line.currency);
  }
  out.Line("\\par");
  // The words line carries "\keepn" only with `keep`. The unit line above already holds it to this
  // line.
  if (wordsFollow) {
    Open(out, style);
    if (line.keep) out.Fragment("\\keepn ");
    out.Fragment("\\tab ");
    out.Text(line.words);
    out.Line("\\par");
  }
  // Without `keep`, the empty line continues the last paragraph's format and needs no opener. A
  // kept empty line needs its own "\keepn" opener, so it reopens the style.
  if (!line.keep) {
    out.Line("\\par ");
  } else if (line.emptyLine) {
    Open(out, style);
    out.Line("\\keepn \\par ");
  }
}

// Quantity line with 240 twips of space before it. Price and amount are left as underlined tab
// fields. The optional total line follows in `totalStyle`.
void WriteBillLine(RtfOutput& out, const ParagraphStyle& style, const ParagraphStyle& totalStyle,
                   const BillLine& line) {
  const bool totalFollows = !line.totalWord.empty();
  Open(out, style);
  out.Fragment("\\sb240 ");
  if (totalFollows || line.keep) out.Fragment("\\keepn ");
  out.Fragment("\\tab ");
  WriteAmount(out, line.quantity, 2);
  out.Fragment("\\tab ");
  out.Text(line.unit);
  out.Fragment("\\tab ");
  out.Text(line.priceWord);
  out.Fragment("  {\\ul\\tab }\\tab {\\ul\\tab }\\tab ");
  out.Text(line.currency);
  out.Line("\\par");
  if (totalFollows) {
    Open(out, totalStyle);
    if (line.keep) out.Fragment("\\keepn ");
    out.Fragment("\\tab (");
    out.Text(line.totalWord);
    out.Fragment(" ");
    out.Text(line.currency);
    out.Line("  {\\ul\\tab } )\\par");
  }
  if (!line.keep) out.Line("\\par ");
}

}  // namespace valmor
