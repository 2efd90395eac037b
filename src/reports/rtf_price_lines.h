#pragma once
// The lines below the items of price lists and bills of quantities: the
// unit price of a list line (unit, price and the price in words) and the
// quantity of a bill line, whose price and amount stay blank underlined
// fields for the bidder to fill in.
#include <string>

#include "reports/rtf_items.h"

namespace valmor {

// "unit  price currency" and, when `words` is given, a second paragraph
// with the words. `figure` false leaves out price and currency (a price of
// 0, or a unit line alone). With `keep` the lines stay on the page of what
// follows; an empty line closes them unless they are kept, or `emptyLine`
// asks for one all the same (then kept too).
struct ListPriceLine {
  std::string unit;
  double price = 0;
  int decimals = 2;
  std::string currency;
  bool figure = true;
  std::string words;
  bool keep = false;
  bool emptyLine = false;
};
void WriteListPriceLine(RtfOutput& out, const ParagraphStyle& style, const ListPriceLine& line);

// "quantity unit  word currency ____ ____ currency" and, with
// `totalWord` ("Gesamt"), a second paragraph in `totalStyle` for the amount
// in words: "(Gesamt currency ____ )". With `keep` the lines stay on the
// page of what follows and no empty line closes them.
struct BillLine {
  double quantity = 0;
  std::string unit;
  std::string priceWord;  // "zu", "a", "zu / a"
  std::string currency;
  std::string totalWord;  // empty: no line for the amount in words
  bool keep = false;
};
void WriteBillLine(RtfOutput& out, const ParagraphStyle& style, const ParagraphStyle& totalStyle,
                   const BillLine& line);

}  // namespace valmor
