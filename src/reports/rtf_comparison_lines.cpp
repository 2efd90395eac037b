/*
 * Writes the paragraphs that compare two variants of a position, and the level sums of both
 * variants. WriteComparisonLines builds each line from the style on every call.
 * ComparisonLineWriter builds the unchanging pieces once in its constructor and then appends them
 * around each position's figures, in the same order of pieces. Both depend on
 * ComparisonStyle::words pointing to words from MakeComparisonWords. WriteComparisonSum adds a
 * rule, the label and the three totals.
 */
#include "reports/rtf_comparison_lines.h"

#include <utility>

#include "reports/rtf_text.h"

namespace valmor {
namespace {

// A paragraph opener: "\pard\plain" resets paragraph and character formatting before the style's
// tag and format are applied.
void Open(RtfOutput& out, const ParagraphStyle& style) {
  out.Fragment("\\pard\\plain");
  out.Fragment(style.tag);
  out.Fragment(style.format);
}

// word, tabs, amount and currency: the right-hand part of a total line.
void AmountTail(RtfOutput& out, const ComparisonStyle& style, double amount) {
  WriteAmount(out, amount, style.decimals);
  out.Fragment("\\tab ");
  out.Text(style.currency);
  out.Line("\\par");
}

// Chooses the line by the amount alone. With an amount of 0, the total style prints the absent
// word, so a side that has a quantity but no amount still reads as absent. The quantity is always
// printed with 2 decimals, while the price and the amount use the style's decimals.
void SideLine(RtfOutput& out, const ComparisonStyle& style, const std::string& word,
              const std::string& unit, const ComparedSide& side) {
  if (side.amount == 0) {
    Open(out, style.total);
    // "\keepn" keeps each side's line with the next, so both sides and the difference stay on one
    // page.
    out.Line("\\keepn ");
    out.Text(word);
    out.Fragment("\\tab ");
    out.Text(style.words->absent);
    out.Fragment("\\tab \\tab \\tab ");
    AmountTail(out, style, 0);
    return;
  }
  Open(out, style.quantity);
  out.Line("\\keepn ");
  out.Text(word);
  out.Fragment("\\tab ");
  WriteAmount(out, side.quantity, 2);
  out.Fragment("\\tab ");
  out.Text(unit);
  out.Fragment("\\tab ");
  out.Text(style.words->price);
  out.Fragment(" ");
  out.Text(style.currency);
  out.Fragment("\\tab ");
  WriteAmount(out, side.price, style.decimals);
  out.Fragment("\\tab \\tab ");
  AmountTail(out, style, side.amount);
}

}  // namespace

// A single-language document gets one word per label. A bilingual one joins both languages with
// "/", the chosen language first. Only the difference word stays in the chosen language, and the
// price word is "a" in both bilingual cases.
ComparisonWords MakeComparisonWords(Language language, bool bilingual) {
  const bool german = language == Language::German;
  if (!bilingual) {
    if (german) return {"ursprünglich", "lt.Variante", "Unterschied", "nicht vorgesehen", "zu"};
    return {"originale", "nuovo", "variazione", "non previsto", "a"};
  }
  if (german) {
    return {"urspr./orig.", "neu/nuovo", "Unterschied", "nicht vorgesehen/non previsto", "a"};
  }
  return {"orig./urspr.", "nuovo/neu", "variazione", "non previsto/nicht vorgesehen", "a"};
}

void WriteComparisonLines(RtfOutput& out, const ComparisonStyle& style, const std::string& unit,
                          const ComparedSide& first, const ComparedSide& second) {
  SideLine(out, style, style.words->first, unit, first);
  SideLine(out, style, style.words->second, unit, second);
  Open(out, style.total);
  out.Text(style.words->difference);
  out.Fragment(" \\tab \\tab \\tab \\tab ");
  // The difference is second minus first. First 100 and second 150 give 50; an absent first side
  // (0) with a second of 80 gives 80.
  AmountTail(out, style, second.amount - first.amount);
  // The extra empty paragraph separates one position from the next.
  out.Line("\\par ");
}

ComparisonLineWriter::ComparisonLineWriter(const ComparisonStyle& style)
    : decimals_(style.decimals) {
  const ComparedSide none;
  // Binds each Side to its word, so both sides are built by the same steps.
  for (auto [pieces, word] :
       {std::pair{&first_, &style.words->first}, std::pair{&second_, &style.words->second}}) {
    // A default ComparedSide has amount 0, so SideLine takes its absent branch and the empty unit
    // is never printed.
    SideLine(pieces->absent, style, *word, {}, none);
    Open(pieces->head, style.quantity);
    pieces->head.Line("\\keepn ");
    pieces->head.Text(*word);
    pieces->head.Fragment("\\tab ");
  }
  price_.Fragment("\\tab ");
  price_.Text(style.words->price);
  price_.Fragment(" ");
  price_.Text(style.currency);
  price_.Fragment("\\tab ");
  // tail_ ends both the side lines and the difference line.
  tail_.Fragment("\\tab ");
  tail_.Text(style.currency);
  tail_.Line("\\par");
  Open(difference_, style.total);
  difference_.Text(style.words->difference);
  difference_.Fragment(" \\tab \\tab \\tab \\tab ");
}

void ComparisonLineWriter::WriteSide(RtfOutput& out, const Side& pieces, const std::string& unit,
                                     const ComparedSide& side) const {
  // Same rule as SideLine: a zero amount appends the prebuilt absent line whole.
  if (side.amount == 0) {
    out.Append(pieces.absent);
    return;
  }
  out.Append(pieces.head);
  WriteAmount(out, side.quantity, 2);
  out.Fragment("\\tab ");
  out.Text(unit);
  out.Append(price_);
  WriteAmount(out, side.price, decimals_);
  out.Fragment("\\tab \\tab ");
  WriteAmount(out, side.amount, decimals_);
  out.Append(tail_);
}

void ComparisonLineWriter::Write(RtfOutput& out, const std::string& unit, const ComparedSide& first,
                                 const ComparedSide& second) const {
  WriteSide(out, first_, unit, first);
  WriteSide(out, second_, unit, second);
  out.Append(difference_);
  WriteAmount(out, second.amount - first.amount, decimals_);
  out.Append(tail_);
  out.Line("\\par ");
}

// The rows after the label open no paragraph of their own: each continues in the total style set
// by the last opener. Every row carries "\keepn", so the whole sum stays on the page of what
// follows it.
void WriteComparisonSum(RtfOutput& out, const ComparisonStyle& style, bool doubleRule,
                        const std::string& label, double first, double second, bool closingPar) {
  Open(out, style.total);
  // Two tabs, then a group underlined (single or double) over two more tabs, drawing a rule under
  // the amount column.
  out.Line(std::string("\\keepn \\tab \\tab {") + (doubleRule ? "\\uldb" : "\\ul") +
           "\\tab \\tab }\\par");
  Open(out, style.total);
  out.Line("\\keepn ");
  out.Line("\\tab " + SumLabelMarkup(label) + "\\par");
  const auto row = [&](const std::string& word, double amount, bool keep) {
    if (keep) out.Line("\\keepn ");
    out.Text(word);
    out.Fragment("\\tab \\tab \\tab ");
    AmountTail(out, style, amount);
  };
  row(style.words->first, first, true);
  row(style.words->second, second, true);
  row(style.words->difference, second - first, true);
  if (closingPar) out.Line("\\par");
}

}  // namespace valmor
