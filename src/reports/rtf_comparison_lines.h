#pragma once
// The paragraphs of a comparison of two variants: per position the lines of
// the first and the second variant and their difference, and per level the
// sums of both variants with their difference.
#include <string>

#include "foundation/bilingual.h"
#include "reports/rtf_items.h"

namespace valmor {

// The words that label the compared values.
struct ComparisonWords {
  std::string first;       // the first ("original") variant
  std::string second;      // the second ("new") variant
  std::string difference;  // second minus first
  std::string absent;      // a variant without (an amount for) the position
  std::string price;       // before the price's currency
};

// The words of a document in `language`; bilingual documents join both
// languages, the document language first.
ComparisonWords MakeComparisonWords(Language language, bool bilingual);

// One variant's side of a position: quantity, price and amount in the
// printed currency. An amount of 0 prints the absent word instead.
struct ComparedSide {
  double quantity = 0;
  double price = 0;
  double amount = 0;
};

// What every comparison paragraph shares: the styles of the quantity lines
// and of the totals, the words, and the printed currency with its decimals.
struct ComparisonStyle {
  ParagraphStyle quantity;  // "\s4" with the quantity format
  ParagraphStyle total;     // "\s7" with the comparison total format
  const ComparisonWords* words = nullptr;
  std::string currency;
  int decimals = 2;
};

// The first variant's line, the second's and their difference (second minus
// first), then an empty line; each line stays on the page of the next.
void WriteComparisonLines(RtfOutput& out, const ComparisonStyle& style, const std::string& unit,
                          const ComparedSide& first, const ComparedSide& second);

// WriteComparisonLines for every position of a document: what does not
// change from position to position (openers, words, currency, the lines of
// an absent side) is made once, and each position writes only its figures
// and unit between.
class ComparisonLineWriter {
 public:
  explicit ComparisonLineWriter(const ComparisonStyle& style);
  void Write(RtfOutput& out, const std::string& unit, const ComparedSide& first,
             const ComparedSide& second) const;

 private:
  // The pieces of one side's line.
  struct Side {
    RtfOutput absent;  // the whole line of a side without amount
    RtfOutput head;    // opener and word, up to the quantity
  };
  void WriteSide(RtfOutput& out, const Side& pieces, const std::string& unit,
                 const ComparedSide& side) const;

  int decimals_;
  Side first_, second_;
  RtfOutput price_;       // after the unit, up to the price
  RtfOutput tail_;        // after an amount: currency and paragraph end
  RtfOutput difference_;  // opener and word of the difference, up to its amount
};

// A level sum of both variants: a single (`doubleRule` false) or double
// rule, the label (a "\n" continues it on a new line), then the first, the
// second and the difference; `closingPar` ends with an empty paragraph.
void WriteComparisonSum(RtfOutput& out, const ComparisonStyle& style, bool doubleRule,
                        const std::string& label, double first, double second, bool closingPar);

}  // namespace valmor
