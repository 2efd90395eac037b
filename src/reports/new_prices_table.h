#pragma once
// The table of new prices in the new-prices minute: number, short texts in
// both languages, unit and unit price in euro, one row per new price of a
// chosen range of numbers.
#include <string>
#include <vector>

namespace valmor::store {
class TNewPrices;
class TTextDB;
}  // namespace valmor::store

namespace valmor {

struct NewPriceRow {
  int number = 0;
  std::string italian, german;  // short texts (UTF-8)
  std::string unitGerman;
  double priceEuro = 0;
};

// The rows of the list in its order. A code with a suffix letter is
// described by the short text of its code without the suffix, a blank and
// its own short text.
std::vector<NewPriceRow> ReadNewPriceRows(store::TNewPrices& prices, store::TTextDB& texts,
                                          bool storeInEuro);

// The first and last number of the list; {0, 0} for an empty list.
struct NewPriceRange {
  int first = 0, last = 0;
};
NewPriceRange RangeOfNewPrices(const std::vector<NewPriceRow>& rows);

// The table as markup: a heading row, then the rows in list order from the
// first numbered at least `from` up to the first numbered above `to` (not
// included); six empty rows when the list holds no new price at all (a
// range without entries gives the heading alone). Ends with "\pard ".
std::string NewPricesTableMarkup(const std::vector<NewPriceRow>& rows, int from, int to);

}  // namespace valmor
