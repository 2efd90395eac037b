#include "accounting/regm_table.h"

#include <algorithm>
#include <functional>
#include <map>

#include "accounting/regm_table_messages.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "foundation/rounding.h"
#include "store/accounting_messages.h"

namespace valmor::accounting {
namespace {

namespace msg = regm_table_messages;

const int kSlotOfKind[2] = {store::kDayworkSlot, store::kRentalSlot};

struct CodeShown {
  std::string position;  // display code, blank, short text
  std::string unit;
  store::TextKind archive = store::TextKind::kNone;
};

// Index of `day` among columns sorted newest first, or where it would go.
std::size_t ColumnPlace(const std::vector<long>& columns, long day) {
  return static_cast<std::size_t>(
      std::lower_bound(columns.begin(), columns.end(), day, std::greater<long>()) -
      columns.begin());
}

// The columns of the dates the entries use, newest first, and the column of
// each date. The dates of a table lie within a few months: one slot per day
// of their span finds a date's column at once; dates spread over centuries
// (a stray date) are sorted and searched instead.
class DayColumns {
 public:
  explicit DayColumns(const std::vector<store::TRegie> (&entries)[2]) {
    bool any = false;
    for (const auto& kindEntries : entries)
      for (const auto& entry : kindEntries)
        for (const auto& pair : entry.pairs) {
          first_ = any ? std::min(first_, pair.dayNumber) : pair.dayNumber;
          last_ = any ? std::max(last_, pair.dayNumber) : pair.dayNumber;
          any = true;
        }
    if (!any) return;
    spanned_ = last_ - first_ < kMaxSpan;
    if (spanned_) {
      slots_.assign(static_cast<std::size_t>(last_ - first_ + 1), -1);
      for (const auto& kindEntries : entries)
        for (const auto& entry : kindEntries)
          for (const auto& pair : entry.pairs) slots_[Slot(pair.dayNumber)] = 0;
      for (long day = last_; day >= first_; --day) {
        if (slots_[Slot(day)] < 0) continue;
        slots_[Slot(day)] = static_cast<int>(columns_.size());
        columns_.push_back(day);
      }
      return;
    }
    for (const auto& kindEntries : entries)
      for (const auto& entry : kindEntries)
        for (const auto& pair : entry.pairs) columns_.push_back(pair.dayNumber);
    std::sort(columns_.begin(), columns_.end(), std::greater<long>());
    columns_.erase(std::unique(columns_.begin(), columns_.end()), columns_.end());
  }
  const std::vector<long>& Columns() const { return columns_; }
  std::size_t ColumnOf(long day) const {
    return spanned_ ? static_cast<std::size_t>(slots_[Slot(day)]) : ColumnPlace(columns_, day);
  }

 private:
  static constexpr long kMaxSpan = 1L << 16;  // about 180 years
  std::size_t Slot(long day) const { return static_cast<std::size_t>(day - first_); }
  long first_ = 0;
  long last_ = 0;
  bool spanned_ = false;
  std::vector<int> slots_;
  std::vector<long> columns_;
};

}  // namespace

RegmTable::RegmTable(RegmTableContext& context) {
  // The entries as read, kept from table to table on the thread: their
  // dated quantities are only pivoted here, so their room is reused.
  thread_local std::vector<store::TRegie> entries[2];
  for (int kind : {kRegmDaywork, kRegmRental}) {
    // The archives come with the codes' texts below.
    context.lists.ReadEntries(context.statement, context.list, kSlotOfKind[kind], entries[kind],
                              store::TRegieDB::kPairs);
    description[kind] =
        context.lists.GetDescription(context.statement, context.list, kSlotOfKind[kind]);
  }
  // The dates of every pair, newest first, each once.
  const DayColumns days(entries);
  columns_ = days.Columns();

  // What the rows show of each code, read in ascending code order (one
  // walk along the archives). Each entry's code is looked up once, here:
  // the map's elements keep their places.
  std::map<std::string, CodeShown> shown;
  std::vector<const CodeShown*> shownOf[2];
  for (int kind : {kRegmDaywork, kRegmRental}) {
    shownOf[kind].reserve(entries[kind].size());
    for (const auto& entry : entries[kind])
      shownOf[kind].push_back(&shown.try_emplace(entry.code).first->second);
  }
  {
    store::TTextDB::ShownWalk walk(context.texts, Languages().textLanguage);
    store::TTextDB::ShownWalk::Texts texts;
    for (auto& [code, what] : shown) {
      std::string text;
      if (walk.ReadTexts(code, what.archive, texts)) {
        text = texts.shortText;
        what.unit = texts.unit;
      }
      // An entry without a code shows no digits for it.
      what.position = (code.empty() ? std::string() : CodeToDisplay(code)) + " " + text;
    }
  }
  rows_.reserve(entries[0].size() + entries[1].size());
  for (int kind : {kRegmDaywork, kRegmRental}) {
    for (std::size_t i = 0; i < entries[kind].size(); ++i) {
      store::TRegie& entry = entries[kind][i];
      const CodeShown& what = *shownOf[kind][i];
      RegmTableRow& row = rows_.emplace_back();
      row.kind = kind;
      if (kind == kRegmDaywork) {
        row.position.reserve(what.position.size() + 2 + entry.name.size());
        row.position.append(what.position).append("\r\n").append(entry.name);
      } else {
        row.position = what.position;
      }
      row.unit = what.unit;
      row.archive = what.archive;
      entry.archiveKind = static_cast<int>(row.archive);
      row.cells.assign(columns_.size(), 0.0);
      for (const auto& pair : entry.pairs)
        row.cells[days.ColumnOf(pair.dayNumber)] += pair.quantity;
      // The row keeps the entry without its pairs.
      std::vector<store::DatedQuantity> pairs = std::move(entry.pairs);
      entry.pairs.clear();
      row.entry = entry;
      entry.pairs = std::move(pairs);
    }
  }
}

std::string RegmTable::ColumnCaption(int column) const {
  return FormatDate(Language::Italian, DateFromEngine(columns_[static_cast<std::size_t>(column)]));
}

double RegmTable::Sum(int row) const {
  double sum = 0;
  for (double cell : rows_[static_cast<std::size_t>(row)].cells) sum += cell;
  return sum;
}

double RegmTable::Total(int row) const {
  const RegmTableRow& r = rows_[static_cast<std::size_t>(row)];
  return ToShownCurrency(r.entry.euro, r.entry.price * Sum(row));
}

double RegmTable::ColumnAmount(int column) const {
  double amount = 0;
  for (const RegmTableRow& row : rows_) {
    const double cell = row.cells[static_cast<std::size_t>(column)];
    if (cell != 0) amount += ToShownCurrency(row.entry.euro, row.entry.price * cell);
  }
  return amount;
}

void RegmTable::SetCell(int row, int column, double quantity) {
  rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)] = quantity;
}

bool RegmTable::HasRows(int kind) const {
  return std::any_of(rows_.begin(), rows_.end(),
                     [kind](const RegmTableRow& row) { return row.kind == kind; });
}

int RegmTable::AddColumn(const CalendarDate& date, RegmCopy copy, Interaction& ui) {
  const long day = DateToEngine(date);
  if (day <= 0) return -1;
  if (!columns_.empty() && day <= columns_.front()) {
    if (std::binary_search(columns_.begin(), columns_.end(), day, std::greater<long>())) {
      ui.ShowError(UiText(msg::kColumnExists));
      return -1;
    }
    if (!ui.Confirm(UiText(msg::kEarlierDate), false)) return -1;
  }
  const bool hadColumns = !columns_.empty();
  const std::size_t place = ColumnPlace(columns_, day);
  columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(place), day);
  // The previously newest column is the first one, or the second when the
  // new one went in front of it.
  const std::size_t newest = place == 0 ? 1 : 0;
  for (RegmTableRow& row : rows_) {
    row.cells.insert(row.cells.begin() + static_cast<std::ptrdiff_t>(place), 0.0);
    const bool copies = copy == RegmCopy::kAll ||
                        (copy == RegmCopy::kDaywork && row.kind == kRegmDaywork) ||
                        (copy == RegmCopy::kRental && row.kind == kRegmRental);
    if (copies && hadColumns) row.cells[place] = row.cells[newest];
  }
  return static_cast<int>(place);
}

bool RegmTable::ClearColumn(int column, Interaction& ui) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return false;
  if (!ui.Confirm(UiText(msg::kClearColumn), false)) return false;
  for (RegmTableRow& row : rows_) row.cells[static_cast<std::size_t>(column)] = 0;
  return true;
}

bool RegmTable::Save(RegmTableContext& context) {
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    RegmTableRow& row = rows_[static_cast<std::size_t>(r)];
    store::TRegie entry = row.entry;
    // Ascending dates: the columns from the last (oldest) to the first.
    for (std::size_t c = columns_.size(); c-- > 0;)
      if (row.cells[c] != 0) entry.pairs.push_back({columns_[c], row.cells[c]});
    entry.quantity = Sum(r);
    if (!context.lists.Write(entry, kSlotOfKind[row.kind])) {
      context.ui.ShowError(UiText(store::messages::kWriteFailed));
      return false;
    }
    row.entry.recordNumber = entry.recordNumber;
    row.entry.quantity = entry.quantity;
  }
  for (int kind : {kRegmDaywork, kRegmRental}) {
    if (!HasRows(kind)) continue;
    const int slot = kSlotOfKind[kind];
    if (!context.lists.SetDescription(context.statement, context.list, description[kind], slot) ||
        !context.lists.ComputeTotal(context.statement, context.list, slot)) {
      context.ui.ShowError(UiText(store::messages::kWriteFailed));
      return false;
    }
  }
  return true;
}

bool AskLeaveTable(Interaction& ui) { return ui.Confirm(UiText(msg::kLeave), false); }

bool ReadCellQuantity(std::string_view typed, double& quantity) {
  std::size_t begin = typed.find_first_not_of(' ');
  if (begin == std::string_view::npos) {
    quantity = 0;
    return true;
  }
  const std::string_view text = typed.substr(begin, typed.find_last_not_of(' ') - begin + 1);
  std::size_t i = text.front() == '-' || text.front() == '+' ? 1 : 0;
  int digits = 0;
  int commas = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == ',') {
      ++commas;
    } else if (c != '.' || commas > 0) {
      return false;  // a thousands separator after the decimal comma too
    }
  }
  if (digits == 0 || commas > 1) return false;
  quantity = Round2(ParseAmount(text));
  return true;
}

}  // namespace valmor::accounting
