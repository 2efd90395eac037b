/*
 * Writes the RTF paragraphs of an item and its parts: text lines, formula lines with their values,
 * quantity lines, sum lines, a two-text table row and a page break. Every writer opens a paragraph
 * with "\pard\plain" plus the style's tag and format, then appends escaped text and amounts
 * separated by tabs. Numbers go through WriteAmount, which writes the usual form directly and
 * falls back to an exact escaped form. Text breaks at CR LF, lone CR or lone LF, and
 * SplitTextLines and FirstLineLength agree on this rule. Formula lines either evaluate their
 * expression or take results computed earlier, and an expression longer than the limit is split
 * over two lines.
 */
#include "reports/rtf_items.h"

#include <cstring>

#include "foundation/formatting.h"
#include "foundation/formula_evaluator.h"
#include "reports/rtf_table.h"
#include "reports/rtf_text.h"

namespace valmor {
namespace {

// The opener as a string, for lines built whole before writing. WriteOpener writes the same three
// pieces straight into the output.
std::string Opener(const ParagraphStyle& style) {
  std::string opener = "\\pard\\plain";
  opener += style.tag;
  opener += style.format;
  return opener;
}

void WriteOpener(RtfOutput& out, const ParagraphStyle& style) {
  out.Fragment("\\pard\\plain");
  out.Fragment(style.tag);
  out.Fragment(style.format);
}

// A paragraph that stays whole and on the page of the next one.
constexpr const char* kKeepWithNext = "\\keep\\keepn ";

// Escaped number text, for the lines that WriteSumLine builds as strings.
std::string Amount(double x, int decimals) { return RtfEscape(FormatNumber(x, decimals)); }

}  // namespace

// Starts with one empty line, so an empty text yields {""}. Each break adds a line, so "a\r\nb\n"
// gives {"a", "b", ""}.
std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// Trims only spaces, not tabs. A text of spaces alone gives an empty string.
std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Finds the first CR, then looks for an LF only before it, so the result is the earlier of the
// two. For "ab\ncd\r" this returns 2; with no break it returns the whole length.
std::size_t FirstLineLength(std::string_view text) {
  if (text.empty()) return 0;
  const void* cr = std::memchr(text.data(), '\r', text.size());
  const std::size_t limit =
      cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text.data())
                    : text.size();
  const void* lf = std::memchr(text.data(), '\n', limit);
  return lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data())
                       : limit;
}

// The first line carries the bold mark, the number column and the code, while later lines put tabs
// in their place so the text stays in one column. The last line is left open for the caller to
// end. Each line gets its own opener only when the style has a format, so an empty style writes
// the lines into the current paragraph.
void WriteItemText(RtfOutput& out, const ParagraphStyle& style, const ItemText& item) {
  // The lines as SplitTextLines breaks them; an empty text is one blank line.
  std::string_view rest = item.text;
  for (bool first = true;; first = false) {
    const std::size_t cut = FirstLineLength(rest);
    const bool last = cut == rest.size();
    std::string_view line = rest.substr(0, cut);
    if (first && last && line.empty()) line = " ";
    if (!style.format.empty()) WriteOpener(out, style);
    if (item.keep) out.Fragment(kKeepWithNext);
    if (first) {
      if (item.bold) out.Fragment("\\b ");
      if (item.numbering) {
        out.Fragment("\\tab ");
        // A negative number writes no digits but keeps both tabs, so the columns still line up.
        if (item.number >= 0) out.Fragment(std::to_string(item.number));
        out.Fragment("\\tab ");
      }
      out.Text(item.code);
      out.Fragment("\\tab ");
    } else {
      if (item.numbering) out.Fragment("\\tab \\tab ");
      out.Fragment("\\tab ");
    }
    out.Text(line);
    if (last) return;
    out.Line("\\par ");
    // Consumes a CR LF pair as one break, as SplitTextLines does.
    const bool pair = rest[cut] == '\r' && cut + 1 < rest.size() && rest[cut + 1] == '\n';
    rest.remove_prefix(cut + (pair ? 2 : 1));
  }
}

// Ends the last line. An item that nothing follows also gets an empty paragraph after it.
void WriteItemParagraph(RtfOutput& out, const ParagraphStyle& style, const ItemText& item) {
  WriteItemText(out, style, item);
  out.Line("\\par ");
  if (!item.followed) out.Line("\\par ");
}

// One table row: a number cell when numbering is on, then two half-width cells holding firstText
// and secondText. `edge` accumulates across the DefineCell calls.
void WriteItemRowHorizontal(RtfOutput& out, const ParagraphStyle& tableText,
                            const std::string& firstText, const std::string& secondText,
                            const std::string& code, int number, bool numbering, int numberWidthMm,
                            int halfWidthMm, bool keep) {
  BeginTableRow(out, 'l');
  int edge = 0;
  if (numbering) DefineCell(out, false, {}, 0, -numberWidthMm, false, edge);
  DefineCell(out, false, {}, 0, -halfWidthMm, false, edge);
  DefineCell(out, false, {}, 0, -halfWidthMm, true, edge);
  out.Fragment(Opener(tableText));
  // Keeping is a property of the cells' paragraph: word processors keep a
  // table row with what follows only when that paragraph says so.
  BeginCellParagraph(out, 0, 0, "", 'l', keep ? "\\keep\\keepn" : "");
  if (numbering) {
    // Only a positive number is printed; the cell is right-aligned and closed inside its own
    // group.
    out.Line("{\\plard\\li0\\ri0\\qr " + (number > 0 ? std::to_string(number) : std::string()) +
             "\\cell ");
    out.Fragment("}");
  }
  for (const auto* text : {&firstText, &secondText}) {
    // The empty style means no opener per line, so both texts' lines stay inside the cell's
    // paragraph. Each text gets the same code.
    WriteItemText(out, {}, {*text, code, -1, false, keep, false, true});
    out.Line("\\par\\cell ");
  }
  EndTableRow(out);
}

namespace {

// The same trim as TrimBlanks, returned as a view into `text` without copying.
std::string_view TrimmedView(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The usual end of a formula line, "\tab \tab \tab " with the value and
// the paragraph end, in one piece; false (nothing written) for a value
// that does not take the usual form.
bool WriteTabsValueAndEnd(RtfOutput& out, double value) {
  constexpr std::string_view kTabs = "\\tab \\tab \\tab ";
  constexpr std::string_view kEnd = "\\par\r\n";
  char number[kNumberBufferSize];
  // An empty result means the value has no usual form, and the caller then writes tabs and value
  // separately.
  const std::string_view usual = FormatNumberInBuffer(value, 2, number);
  if (usual.empty()) return false;
  char piece[kTabs.size() + kNumberBufferSize + kEnd.size()];
  std::size_t size = kTabs.copy(piece, kTabs.size());
  size += usual.copy(piece + size, usual.size());
  size += kEnd.copy(piece + size, kEnd.size());
  // Digits, "." "," and "-" are their own markup.
  out.Fragment(std::string_view(piece, size));
  return true;
}

// WriteFormulaLines with the value of line i (its expression given) from
// `valueOf`, each paragraph opened by `openers`. Written piece by piece,
// without building each paragraph first.
template <class ValueOf>
void WriteFormulaLinesWith(RtfOutput& out, const FormulaLineOpeners& openers,
                           const std::vector<std::string>& lines, int maxChars, bool keep,
                           const ValueOf& valueOf) {
  // A run of kept lines longer than a page cannot be kept: word processors
  // then push it, and the items before it, onto pages of their own. So the
  // lines of a long calculation stay together only at its start (with the
  // item text) and at its end (with the quantity line) and may break between.
  const auto kept = [&](std::size_t i) {
    return keep && (lines.size() <= kKeptFormulaLines || i < kKeptEdgeLines ||
                    i + kKeptEdgeLines >= lines.size());
  };
  // Reused for every cut line to avoid allocating anew each time.
  std::string printed, rest;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const bool keepLine = kept(i);
    // A line starting with "=" is a formula and one starting with "?" is a formula shown in
    // brackets. Any other line, an empty one included, prints trimmed as a description.
    const char kind = line.empty() ? ' ' : line[0];
    if (kind != '=' && kind != '?') {
      out.Append(keepLine ? openers.descriptionKept : openers.description);
      out.Text(TrimmedView(line));
      out.Line("\\par");
      continue;
    }
    const std::string_view expression = TrimmedView(std::string_view(line).substr(1));
    const FormulaResult result = valueOf(i, expression);
    // A maxChars of zero or less turns cutting off.
    const std::size_t m = maxChars > 0 ? static_cast<std::size_t>(maxChars) : 0;
    // The brackets of a "?" line count toward the limit.
    const std::size_t length = expression.size() + (kind == '?' ? 2 : 0);
    out.Append(keepLine ? openers.formulaKept : openers.formula);
    if (m == 0 || length <= m) {
      // The usual line, written as it stands.
      if (kind == '?') out.Fragment("[");
      out.Text(expression);
      if (kind == '?') out.Fragment("]");
      // On success the whole tail, paragraph end included, is already written, so `continue` skips
      // the WriteAmount below. Otherwise only the tabs are written here.
      if (result.ok() && WriteTabsValueAndEnd(out, result.value)) continue;
      out.Fragment("\\tab \\tab \\tab ");
    } else {
      // Too long: cut after the last blank or operator within the limit.
      if (kind == '?') {
        printed.assign(1, '[');
        printed += expression;
        printed += ']';
      } else {
        printed.assign(expression);
      }
      std::size_t cut = std::string::npos;
      // Scans back from the limit for a blank or operator. With m 10 and "12.5*3+4.25*2", the "+"
      // at index 6 gives cut 7, so "12.5*3+" is printed and "+4.25*2" continues.
      for (std::size_t p = m; p >= 1; --p) {
        const char c = printed[p - 1];
        if (c == ' ' || c == '*' || c == '+' || c == '-' || c == '/') {
          cut = p;
          break;
        }
      }
      if (cut != std::string::npos) {
        rest = printed.substr(cut - 1, 100);  // the operator ends one part and begins the next
        printed.resize(cut);
      } else {
        // With no break character, the hard cut leaves m-1 characters and the continuation starts
        // with the character at m-1.
        rest = printed.substr(m - 1, 100);
        printed.resize(m - 1);
      }
      out.Text(printed);
      out.Line("\\par");
      // The continuation line also puts three tabs before the value: one before the rest and two
      // after it.
      out.Fragment("\\tab ");
      out.Text(rest);
      out.Fragment("\\tab \\tab ");
    }
    // A formula that cannot be evaluated prints no value rather than a false one.
    if (result.ok()) WriteAmount(out, result.value, 2);
    out.Line("\\par");
  }
}

}  // namespace

// Digits and separators need no escaping, so the usual form goes out directly; the exact fallback
// is escaped through Text.
void WriteAmount(RtfOutput& out, double x, int decimals) {
  char buffer[kNumberBufferSize];
  const std::string_view usual = FormatNumberInBuffer(x, decimals, buffer);
  // Digits, "." "," and "-" are their own markup.
  if (!usual.empty()) {
    out.Fragment(usual);
  } else {
    out.Text(FormatNumberExact(x, decimals));
  }
}

// Built once so that repeated WriteFormulaLines calls append ready openers: formula and
// description styles, each plain and with keep-with-next.
FormulaLineOpeners::FormulaLineOpeners(const ParagraphStyle& formulaStyle,
                                       const ParagraphStyle& descriptionStyle) {
  formula.Fragment(Opener(formulaStyle));
  formulaKept.Fragment(Opener(formulaStyle) + kKeepWithNext);
  description.Fragment(Opener(descriptionStyle));
  descriptionKept.Fragment(Opener(descriptionStyle) + kKeepWithNext);
}

void WriteFormulaLines(RtfOutput& out, const ParagraphStyle& formula,
                       const ParagraphStyle& description, const std::vector<std::string>& lines,
                       int maxChars, bool keep, QuantityResolver* resolver,
                       const std::string& ownCode) {
  WriteFormulaLinesWith(out, FormulaLineOpeners(formula, description), lines, maxChars, keep,
                        [&](std::size_t, std::string_view expression) {
                          // Only the first 66 characters of an expression are evaluated, against
                          // ownCode and the resolver.
                          return EvaluateFormula(expression.substr(0, 66), ownCode, resolver);
                        });
}

void WriteFormulaLines(RtfOutput& out, const FormulaLineOpeners& openers,
                       const std::vector<std::string>& lines,
                       const std::vector<FormulaResult>& results, int maxChars, bool keep) {
  WriteFormulaLinesWith(
      out, openers, lines, maxChars, keep, [&](std::size_t i, std::string_view expression) {
        // Results are indexed by line position, description lines included. A line beyond the
        // results is evaluated without an own code or a resolver.
        return i < results.size() ? results[i]
                                  : EvaluateFormula(expression.substr(0, 66), {}, nullptr);
      });
}

// The quantity and unit, then price and amount in the first currency. With a second currency, a
// second paragraph prints its price and amount under the first.
void WriteQuantityLine(RtfOutput& out, const ParagraphStyle& style, bool keep,
                       const std::string& priceWord, const std::string& unit, double quantity,
                       const CurrencyAmounts& first, const CurrencyAmounts* second) {
  auto priceAndAmount = [&](const CurrencyAmounts& c) {
    out.Fragment("\\tab ");
    out.Text(priceWord);
    out.Fragment(" ");
    out.Text(c.currency);
    out.Fragment("\\tab ");
    WriteAmount(out, c.price, c.decimals);
    out.Fragment("\\tab \\tab ");
    WriteAmount(out, c.amount, c.decimals);
    out.Fragment("\\tab ");
    out.Text(c.currency);
    out.Line("\\par");
  };
  WriteOpener(out, style);
  // The first line is kept with the next whenever a second currency line follows, so the pair
  // never splits.
  if (second || keep) out.Fragment("\\keepn ");
  out.Fragment("\\tab ");
  WriteAmount(out, quantity, 2);
  out.Fragment("\\tab ");
  out.Text(unit);
  priceAndAmount(first);
  if (second) {
    WriteOpener(out, style);
    if (keep) out.Fragment("\\keepn ");
    out.Fragment("\\tab \\tab ");
    priceAndAmount(*second);
  }
  // Without keep, an empty paragraph closes the block; with keep, the next paragraph follows
  // directly.
  if (!keep) out.Line("\\par ");
}

// An empty paragraph at 1 point ("\fs2", in half-points) with a page break before it, so the break
// adds almost no height.
void WritePageBreak(RtfOutput& out) { out.Line("\\pard\\plain\\pagebb\\fs2\\par"); }

// Each "\n" becomes a line break plus a tab, and every piece is escaped. "Summe\nKapitel" becomes
// "Summe \line \tab Kapitel".
std::string SumLabelMarkup(const std::string& label) {
  std::string markup;
  std::size_t start = 0;
  for (std::size_t cut = label.find('\n'); cut != std::string::npos;
       start = cut + 1, cut = label.find('\n', start)) {
    markup += RtfEscape(label.substr(start, cut - start)) + " \\line \\tab ";
  }
  return markup + RtfEscape(label.substr(start));
}

void WriteSumLine(RtfOutput& out, const ParagraphStyle& style, int ruleLevel, bool keep,
                  const std::string& label, const CurrencyAmounts& first,
                  const CurrencyAmounts* second, bool closingPar) {
  // ruleLevel 1 draws a single rule and 2 a double one; any other value draws none.
  if (ruleLevel == 1 || ruleLevel == 2) {
    out.Line(Opener(style) + "\\keepn \\tab \\tab {" + (ruleLevel == 1 ? "\\ul" : "\\uldb") +
             "\\tab \\tab }\\par");
  }
  const std::string keepWord = (second || keep) ? "\\keepn " : "";
  auto amountLine = [&](const CurrencyAmounts& c, const std::string& lead) {
    // A zero amount prints an underlined blank field after 240 twips (12 points) of space, in
    // place of the figure.
    if (c.amount != 0) {
      return lead + "\\tab \\tab " + Amount(c.amount, c.decimals) + "\\tab " +
             RtfEscape(c.currency) + "\\par";
    }
    return "\\sb240 " + lead + "\\tab {\\ul\\tab }\\tab " + RtfEscape(c.currency) + "\\par";
  };
  out.Line(Opener(style) + keepWord + amountLine(first, "\\tab " + SumLabelMarkup(label)));
  // The second currency's line repeats no label, only a tab in its place.
  if (second) out.Line(Opener(style) + (keep ? "\\keepn " : "") + amountLine(*second, "\\tab "));
  if (closingPar) out.Line("\\par");
}

}  // namespace valmor
