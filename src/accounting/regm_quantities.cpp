/*
 * Keeps the dated quantities of one list entry in date order and formats them for the entry page.
 * Load rebuilds the rows from stored pairs. Append, Modify and InsertRemembered all go through
 * Place, which inserts a row after every row of the same or an earlier day. Append also collects
 * the rows added since the last Load into remembered_, which survives the next Load so that
 * InsertRemembered can place them into another entry.
 */
#include "accounting/regm_quantities.h"

#include <algorithm>
#include <cstdio>

#include "foundation/formatting.h"

namespace valmor::accounting {
namespace {

long DayOf(const CalendarDate& date) { return DateToEngine(date); }

}  // namespace

std::string DatedRowDate(const CalendarDate& date) {
  if (date.IsNone()) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
  return text;
}

std::string DatedRowWeekday(const CalendarDate& date) { return UiDayName(date); }

std::string DatedRowQuantity(double quantity) { return FormatQuantity(quantity); }

std::string DatedRowKey(const CalendarDate& date) {
  if (date.IsNone()) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", date.year, date.month, date.day);
  return text;
}

std::string DatedRowLine(const DatedRow& row) {
  return DatedRowDate(row.date) + ";" + DatedRowWeekday(row.date) + ";" +
         DatedRowQuantity(row.quantity) + ";" + DatedRowKey(row.date);
}

CalendarDate NextDay(const CalendarDate& date) {
  const long day = DateToEngine(date);
  // Day numbers of 0 or below return the date unchanged instead of moving it.
  return day > 0 ? DateFromEngine(day + 1) : date;
}

std::optional<double> ReadTypedQuantity(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return 0.0;
  size_t i = (text.front() == '-' || text.front() == '+') ? 1 : 0;
  bool digit = false;
  bool comma = false;
  // The loop allows digits, any number of '.' before the first ',', and one ','; "-1.234,5" passes
  // on to ParseAmount, while "1,2,3" and "1,2.3" return nothing.
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == ',' && !comma) {
      comma = true;
    } else if (c != '.' || comma) {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  return ParseAmount(text);
}

void DatedQuantities::Load(const std::vector<store::DatedQuantity>& pairs) {
  rows_.clear();
  for (const auto& pair : pairs) Place({DateFromEngine(pair.dayNumber), pair.quantity});
  // Resetting pageAdded_ without clearing remembered_ keeps the previous page's rows until this
  // page's first Append.
  pageAdded_ = false;
}

size_t DatedQuantities::Place(const DatedRow& row) {
  const long day = DayOf(row.date);
  // The search stops at the first later day, so a second row for a day already holding one goes
  // after it.
  const auto at = std::find_if(rows_.begin(), rows_.end(),
                               [day](const DatedRow& other) { return DayOf(other.date) > day; });
  // The insertion may move the rows: their start is taken after it.
  const auto placed = rows_.insert(at, row);
  return static_cast<size_t>(placed - rows_.begin());
}

size_t DatedQuantities::Append(const DatedRow& row) {
  if (!pageAdded_) remembered_.clear();
  pageAdded_ = true;
  remembered_.push_back(row);
  return Place(row);
}

std::optional<size_t> DatedQuantities::Modify(size_t index, const DatedRow& row) {
  if (index >= rows_.size()) return std::nullopt;
  rows_.erase(rows_.begin() + static_cast<long>(index));
  return Place(row);
}

bool DatedQuantities::Remove(size_t index) {
  if (index >= rows_.size()) return false;
  rows_.erase(rows_.begin() + static_cast<long>(index));
  return true;
}

bool DatedQuantities::InsertRemembered() {
  if (remembered_.empty()) return false;
  // Place rather than Append, so these rows are not remembered again and pageAdded_ stays as it
  // was.
  for (const DatedRow& row : remembered_) Place(row);
  return true;
}

std::vector<std::string> DatedQuantities::RememberedLines() const {
  std::vector<std::string> lines;
  for (const DatedRow& row : remembered_) lines.push_back(DatedRowLine(row));
  return lines;
}

double DatedQuantities::Total() const {
  double total = 0;
  for (const DatedRow& row : rows_) total += row.quantity;
  return total;
}

std::vector<store::DatedQuantity> DatedQuantities::Pairs() const {
  std::vector<store::DatedQuantity> pairs;
  pairs.reserve(rows_.size());
  for (const DatedRow& row : rows_) pairs.push_back({DateToEngine(row.date), row.quantity});
  return pairs;
}

}  // namespace valmor::accounting
