/*
 * Collects statement positions from the measurement books. CollectStatementPositions sets the
 * label filter, checks the book number and reads books 1 to n entry by entry. Collector merges
 * each admitted entry by accounting key, keeping both a this-book sum and an up-to sum, and at the
 * end sorts, rounds and fills the listed rows. Book n's work and safety totals are summed
 * alongside. Once the filter has been accepted, every return switches it off again.
 */
#include "accounting/statement_positions.h"

#include <algorithm>
#include <unordered_map>

#include "accounting/statement_amounts.h"
#include "foundation/active_code_structure.h"
#include "store/letter_keys.h"

namespace valmor::accounting {

namespace {

// One key's row while it is gathered; sortKey is filled only for rows that will be listed.
struct Gathered {
  StatementPosition row;
  bool inStatement = false;  // some entry of book n
  std::string sortKey;
};

class Collector {
 public:
  // The safety list is indexed by code with trailing blanks trimmed, so lookups ignore padding;
  // when two entries share a trimmed code, emplace keeps the first.
  Collector(PositionsSource& source, const PositionsRequest& request, bool storeEuro)
      : source_(source), request_(request), storeEuro_(storeEuro) {
    if (source.safety != nullptr) {
      for (const store::SafetyEntry& entry : *source.safety) {
        safety_.emplace(std::string(store::TrimRight(entry.code)), entry.number);
      }
    }
  }

  void Add(const store::TMsbu& entry, int book) {
    const bool current = book == request_.statement;
    const int safetyNumber = SafetyNumberOf(entry.code);
    const std::string key = StatementKey(entry.code, safetyNumber);
    // index_ maps a key to its slot in gathered_, and emplace returns the existing slot for a
    // known key, so a key's first entry fixes its code and archive kind.
    auto [it, added] = index_.emplace(key, gathered_.size());
    if (added) {
      Gathered g;
      g.row.key = key;
      g.row.code = entry.code;
      g.row.safetyNumber = safetyNumber;
      g.row.archiveKind = entry.archiveKind;
      gathered_.push_back(std::move(g));
    }
    Gathered& g = gathered_[it->second];
    const double amount = EntryAmount(storeEuro_, entry.price, entry.quantity);
    g.row.quantityUpTo += entry.quantity;
    g.row.amountUpTo += amount;
    // Overwritten by every entry, so the row carries the price of the last entry read.
    g.row.unitPrice = entry.price;
    if (current) {
      g.inStatement = true;
      g.row.quantityThis += entry.quantity;
      g.row.amountThis += amount;
    }
  }

  // Uses the same lookup as the key, so a code adds to the safety total exactly when its row is a
  // safety row.
  bool IsSafetyKey(std::string_view code) const { return SafetyNumberOf(code) > 0; }

  std::vector<StatementPosition> Rows() {
    std::vector<Gathered*> listed;
    for (Gathered& g : gathered_) {
      // Without summing, only keys with an entry in book n are listed; entries of earlier books
      // still fed their up-to sums.
      if (!request_.summing && !g.inStatement) continue;
      // Keys are padded to the table's key width before the byte-order sort, so rows follow the
      // accounting table's order.
      g.sortKey = store::PadKey(g.row.key, kStatementKeyWidth);
      listed.push_back(&g);
    }
    std::sort(listed.begin(), listed.end(),
              [](const Gathered* a, const Gathered* b) { return a->sortKey < b->sortKey; });
    std::vector<StatementPosition> rows;
    rows.reserve(listed.size());
    for (Gathered* g : listed) {
      StatementPosition& row = g->row;
      // Sums of cents: rounded once more so that no binary residue remains.
      row.amountThis = ShownAmount(storeEuro_, storeEuro_, row.amountThis);
      row.amountUpTo = ShownAmount(storeEuro_, storeEuro_, row.amountUpTo);
      // Example: quantity 2 in book 1 and 3 in book n lists 5 with summing and 3 without.
      row.quantity = request_.summing ? row.quantityUpTo : row.quantityThis;
      row.amount = request_.summing ? row.amountUpTo : row.amountThis;
      // Safety rows keep an empty category.
      if (!row.IsSafety()) row.category = TruncateCode(row.code, 1, CodeForm::kStorage);
      // Without a callback the row keeps newPriceNumber 0.
      if (source_.newPriceNumber) row.newPriceNumber = source_.newPriceNumber(row.code);
      // Each listed row is moved out of gathered_, so Rows is meant to be called once, after all
      // Add calls.
      rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  int SafetyNumberOf(std::string_view code) const {
    // With no safety list, every code is an ordinary position.
    if (safety_.empty()) return 0;
    const auto it = safety_.find(std::string(store::TrimRight(code)));
    return it == safety_.end() ? 0 : it->second;
  }

  PositionsSource& source_;
  const PositionsRequest& request_;
  bool storeEuro_;
  std::unordered_map<std::string, int> safety_;
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<Gathered> gathered_;
};

}  // namespace

std::string StatementKey(std::string_view code, int safetyNumber) {
  if (safetyNumber > 0) return "sic " + std::to_string(safetyNumber);
  return std::string(store::TrimRight(code));
}

StatementStatus CollectStatementPositions(PositionsSource& source, const PositionsRequest& request,
                                          StatementPositions& positions) {
  // Reset first, so every early return leaves empty positions.
  positions = {};
  store::TMsbuDB& books = source.books;
  // An invalid filter returns before any book is read.
  if (!books.SetLabelFilter(request.labelFilter, source.slot)) {
    return StatementStatus::kLabelFilterError;
  }
  const int n = request.statement;
  // A number outside 1 to BookCount returns kNoBook, switching the just-set filter off first.
  if (n < 1 || n > books.BookCount(source.slot)) {
    books.SetLabelFilter("", source.slot);
    return StatementStatus::kNoBook;
  }
  positions.storeEuro = books.Euro(source.slot);
  Collector collector(source, request, positions.storeEuro);
  // Earlier books are read without summing too, for the quantities up to
  // the statement.
  for (int book = 1; book <= n; ++book) {
    // Reads entry numbers 1 up to just below the end marker; returning true keeps the read going.
    books.ReadEntries(
        book, 1, store::kEndMarkerNumber - 1, false,
        [&](store::TMsbu& entry, const std::vector<FormulaResult>&, bool selected) {
          // Set before the selection check, so this is the date of book n's last entry whether or
          // not the filter admits it.
          if (book == n) positions.lastEntryDate = entry.date;
          if (!selected) return true;
          collector.Add(entry, book);
          if (book == n) {
            // Uses the same rounding as Collector::Add, so the stored work total equals the sum of
            // the rows' this-book amounts.
            const double amount = EntryAmount(positions.storeEuro, entry.price, entry.quantity);
            positions.workTotal += amount;
            if (collector.IsSafetyKey(entry.code)) positions.safetyTotal += amount;
          }
          return true;
        },
        source.slot);
  }
  positions.rows = collector.Rows();
  positions.workTotal = ShownAmount(positions.storeEuro, positions.storeEuro, positions.workTotal);
  positions.safetyTotal =
      ShownAmount(positions.storeEuro, positions.storeEuro, positions.safetyTotal);
  // Switched off again so later reads of the books see every entry.
  books.SetLabelFilter("", source.slot);
  return StatementStatus::kOk;
}

}  // namespace valmor::accounting
