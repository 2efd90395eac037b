#pragma once
// How the lines of a book entry reach the quantities of the other entries of
// its book: "[n]" stands for the quantity of entry n, computed from its own
// lines (every line, the label filter ignored). An entry that does not
// exist counts 0.
#include <optional>

#include "foundation/quantity_resolver.h"

namespace valmor::store {
class TMsbuDB;
}

namespace valmor::accounting {

class BookEntryQuantities : public QuantityResolver {
 public:
  BookEntryQuantities(store::TMsbuDB& books, int book, int slot = 0)
      : books_(books), book_(book), slot_(slot) {}

  References Kind() const override { return References::kBookEntries; }
  std::optional<double> BookEntryQuantity(int entryNumber) override;

 private:
  store::TMsbuDB& books_;
  int book_;
  int slot_;
};

}  // namespace valmor::accounting
