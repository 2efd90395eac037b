#pragma once
// The paragraphs the reports print per item: item texts, formula lines,
// quantity lines and sum lines. Every paragraph opens with "\pard\plain", a
// style tag ("\s1") and that style's format; texts, codes and units come from
// the project and are escaped here. Numbers are printed with the program's
// formatter (decimal comma, "." for thousands).
#include <string>
#include <string_view>
#include <vector>

#include "foundation/formula_evaluator.h"
#include "reports/rtf_output.h"

namespace valmor {

class QuantityResolver;

// The lines of a stored text, broken at CR LF, a lone CR or a lone LF.
std::vector<std::string> SplitTextLines(const std::string& text);
// The length of the first line of `text`: up to its first CR or LF.
std::size_t FirstLineLength(std::string_view text);
// `text` without leading and trailing blanks.
std::string TrimBlanks(std::string_view text);

// A paragraph style: its tag ("\s1") and its format from the page layout.
// An empty format means "no opener": the text continues the open paragraph.
// Both are views: the style is built where a paragraph is written.
struct ParagraphStyle {
  std::string_view tag;
  std::string_view format;
};

struct ItemText {
  std::string_view text;  // lines separated by CR LF (a lone CR or LF also breaks)
  std::string_view code;  // printed code or label
  int number = -1;        // running number, -1 for none
  bool numbering = false;
  // Every line stays whole and on the page of the next one: a position with
  // its formulas and quantity line, a heading with its first item.
  bool keep = false;
  bool bold = false;      // category headings
  bool followed = false;  // a quantity line follows directly: no empty line after the text
};

// The item text: first line "[tab][number]tab" code tab text, later lines at
// the text column. The last line stays open (no "\par").
void WriteItemText(RtfOutput& out, const ParagraphStyle& style, const ItemText& item);

// WriteItemText, then "\par", and an empty line unless a quantity line
// follows directly.
void WriteItemParagraph(RtfOutput& out, const ParagraphStyle& style, const ItemText& item);

// Both language texts side by side in a borderless one-row table: an optional
// number cell of `numberWidthMm`, then two cells of `halfWidthMm` each. With
// `keep` the row stays on the page of what follows.
void WriteItemRowHorizontal(RtfOutput& out, const ParagraphStyle& tableText,
                            const std::string& firstText, const std::string& secondText,
                            const std::string& code, int number, bool numbering, int numberWidthMm,
                            int halfWidthMm, bool keep = true);

// The measurement lines below an item: "=" lines print the formula and its
// value, "?" lines the formula in square brackets and its value, all other
// lines as descriptions. A formula longer than `maxChars` is broken once, at
// the last blank or operator within the limit. `resolver` (may be null)
// resolves references in formulas; `ownCode` is the item's code. With
// `keep` every line stays whole and on the page of the next one; of a
// calculation longer than 30 lines only the first and the last three, so
// that a calculation longer than a page breaks inside instead of being
// pushed onto pages of its own.
void WriteFormulaLines(RtfOutput& out, const ParagraphStyle& formula,
                       const ParagraphStyle& description, const std::vector<std::string>& lines,
                       int maxChars, bool keep, QuantityResolver* resolver = nullptr,
                       const std::string& ownCode = {});
// Calculations of up to this many lines are kept whole (with the item's text
// and quantity line about two thirds of a portrait page in the default
// layout); longer ones only at their first and last lines.
inline constexpr std::size_t kKeptFormulaLines = 30;
inline constexpr std::size_t kKeptEdgeLines = 3;

// The paragraph openers of formula and description lines, kept and not
// kept, made once for the many items of a document.
// They are held in the document's bytes, placed without a second look.
struct FormulaLineOpeners {
  FormulaLineOpeners(const ParagraphStyle& formula, const ParagraphStyle& description);
  RtfOutput formula, formulaKept, description, descriptionKept;
};
// The same with the lines' values computed already: results[i] is the
// evaluation of lines[i] (as the measurement text gives it, formula_evaluator.h).
void WriteFormulaLines(RtfOutput& out, const FormulaLineOpeners& openers,
                       const std::vector<std::string>& lines,
                       const std::vector<FormulaResult>& results, int maxChars, bool keep);

// FormatNumber(x, decimals) placed in the document, without a string for
// the usual amounts.
void WriteAmount(RtfOutput& out, double x, int decimals);

struct CurrencyAmounts {
  std::string currency;  // "Euro", "Lire"
  double price = 0;
  double amount = 0;
  int decimals = 2;  // of price and amount: 0 for lire
};

// quantity unit  word currency  price  amount currency; with `second`, a second
// line with the other currency's price and amount.
void WriteQuantityLine(RtfOutput& out, const ParagraphStyle& style, bool keep,
                       const std::string& priceWord, const std::string& unit, double quantity,
                       const CurrencyAmounts& first, const CurrencyAmounts* second = nullptr);

// A page break before what follows, as an empty paragraph of 1 point that
// starts a page ("\pagebb"); the next paragraph opens with "\pard". Unlike a
// "\page" after empty lines it leaves no blank page when the page before is
// full, and unlike a "\page" right after a table it is not lost.
void WritePageBreak(RtfOutput& out);

// The label of a sum line as markup: escaped, a line break ("\n") in it
// continues the label on a new line at the label's tab.
std::string SumLabelMarkup(const std::string& label);

// A sum: `ruleLevel` 1 draws a single and 2 a double rule above it (0 none);
// a zero amount prints a blank underlined field instead. `second` adds the
// amount in a second currency; `closingPar` ends with an empty paragraph.
void WriteSumLine(RtfOutput& out, const ParagraphStyle& style, int ruleLevel, bool keep,
                  const std::string& label, const CurrencyAmounts& first,
                  const CurrencyAmounts* second, bool closingPar);

}  // namespace valmor
