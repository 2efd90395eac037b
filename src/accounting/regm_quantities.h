#pragma once
// The dated quantities of a daywork or rental entry as its page edits them:
// rows of (date, quantity) kept in date order (rows of one date in the order
// they came), their sum, and the rows added on the latest page that added
// any, which "Letzte Messungen einfügen" appends again to the next entry.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/dates.h"
#include "store/regis_pairs.h"

namespace valmor::accounting {

struct DatedRow {
  CalendarDate date;
  double quantity = 0;
  bool operator==(const DatedRow&) const = default;
};

// What a row shows: "dd/mm/yyyy", the weekday (dialogue language), the
// quantity ("%.2n") and the hidden sort key "yyyy/mm/dd".
std::string DatedRowDate(const CalendarDate& date);
std::string DatedRowWeekday(const CalendarDate& date);
std::string DatedRowQuantity(double quantity);
std::string DatedRowKey(const CalendarDate& date);
// The remembered form of a row: date;weekday;quantity;key.
std::string DatedRowLine(const DatedRow& row);

// The day after `date`.
CalendarDate NextDay(const CalendarDate& date);

// A typed quantity: blanks trimmed, "." thousands separators, "," decimal
// comma, an optional sign; an empty text is 0. Empty for anything else.
std::optional<double> ReadTypedQuantity(std::string_view text);

class DatedQuantities {
 public:
  // The rows of an entry as a page opens it; the page's first addition
  // starts the remembered rows afresh.
  void Load(const std::vector<store::DatedQuantity>& pairs);
  const std::vector<DatedRow>& Rows() const { return rows_; }
  // Adds a row in date order and remembers it; returns its index.
  size_t Append(const DatedRow& row);
  // Overwrites row `index` (kept in date order); returns its new index, or
  // nothing for an index out of range.
  std::optional<size_t> Modify(size_t index, const DatedRow& row);
  bool Remove(size_t index);
  // Appends the remembered rows (not remembered again); false when none.
  bool InsertRemembered();
  const std::vector<DatedRow>& Remembered() const { return remembered_; }
  std::vector<std::string> RememberedLines() const;

  double Total() const;
  // The pairs to store, in ascending date order.
  std::vector<store::DatedQuantity> Pairs() const;

 private:
  size_t Place(const DatedRow& row);

  std::vector<DatedRow> rows_;
  std::vector<DatedRow> remembered_;
  bool pageAdded_ = false;
};

}  // namespace valmor::accounting
