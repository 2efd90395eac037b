#pragma once
// The dated quantities of a daywork or rental entry as the memo field REGIS
// holds them: one group of 21 characters per pair, the engine day number of
// the date right-aligned in seven places, a blank, the quantity with a
// decimal point right-aligned in twelve places with two decimals, a blank
// ("%7d %12.2f "). Stored texts are outside input: reading never fails, it
// stops at the first blank or short group.
#include <string>
#include <string_view>
#include <vector>

namespace valmor::store {

struct DatedQuantity {
  long dayNumber = 0;  // engine day number; 0 for no date
  double quantity = 0;
  bool operator==(const DatedQuantity&) const = default;
};

inline constexpr size_t kRegisGroupLength = 21;

// The groups of `pairs`, without the blank the memo writer may append.
std::string EncodeDatedQuantities(const std::vector<DatedQuantity>& pairs);

// The pairs of a stored text: groups of 21 characters until a blank group or
// the end. A day number that is not a run of digits reads as 0, a quantity
// that is not a number as 0.
std::vector<DatedQuantity> DecodeDatedQuantities(std::string_view text);
// The same into `pairs`, replacing what it held (its room is kept).
void DecodeDatedQuantitiesInto(std::string_view text, std::vector<DatedQuantity>& pairs);

// The memo text as stored: `text` with one blank appended when its length is
// a multiple of 256 (so an empty text becomes a single blank). Older readers
// of these tables mis-handle such lengths.
std::string WithMemoPadding(std::string text);

// The period record of a list: "%7d%7d" of the first and the last day number.
std::string EncodePeriod(long firstDay, long lastDay);
// Both day numbers of a 14-character period text; false for any other text.
bool DecodePeriod(std::string_view text, long& firstDay, long& lastDay);

}  // namespace valmor::store
