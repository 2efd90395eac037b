#pragma once
// How a quantity formula reaches the quantities it refers to. A reference
// "[code]" names another position of the same variant of the same project
// table; a reference "[n]" in a measurement book names entry n of that book.
// The stores implement this interface for a table slot and a variant (or a
// book); the evaluator asks it for one quantity per reference.
//
// An implementation computes the referenced quantity from that position's or
// entry's measurement text with TextQuantity (measurement_text.h), passing
// itself on as the resolver and the referenced code or entry as the own code,
// under the label filter of its table. The evaluator keeps the chain of
// positions and entries being evaluated and refuses a reference back into
// it, so implementations need no guard of their own.
#include <optional>
#include <string_view>

namespace valmor {

class QuantityResolver {
 public:
  enum class References { kPositions, kBookEntries };

  virtual ~QuantityResolver() = default;

  // What a reference names for this resolver.
  virtual References Kind() const = 0;
  // kPositions: the quantity of the position whose code (storage form) is
  // given, 0 when the variant has no such position; empty when it cannot be
  // read (the reference then fails).
  virtual std::optional<double> PositionQuantity(std::string_view storageCode) {
    (void)storageCode;
    return std::nullopt;
  }
  // kBookEntries: the quantity of entry `entryNumber` of the book, 0 when the
  // book has no such entry; empty when it cannot be read.
  virtual std::optional<double> BookEntryQuantity(int entryNumber) {
    (void)entryNumber;
    return std::nullopt;
  }
};

}  // namespace valmor
