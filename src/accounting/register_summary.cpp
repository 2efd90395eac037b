#include "accounting/register_summary.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "accounting/statement_amounts.h"
#include "store/letter_keys.h"

namespace valmor::accounting {

namespace {

struct Row {
  std::string sortKey;
  std::string key;
  std::string code;
  int safetyNumber = 0;
  int statement = 0;
  int number = 0;  // running number; -j for daywork list j, -j - 100 for rental list j
  int archiveKind = 0;
  double quantity = 0, price = 0, amount = 0;
  CalendarDate date;
};

}  // namespace

SummaryResult ComputeRegisterSummary(StatementSource& source, const SummaryOptions& options) {
  SummaryResult result;
  store::TMsbuDB& books = source.books;
  const int slot = source.bookSlot;
  const int n = options.statement;
  if (n < 1 || n > books.BookCount(slot)) {
    result.status = StatementStatus::kNoBook;
    return result;
  }
  books.SetLabelFilter("", slot);
  const bool euro = books.Euro(slot);
  result.storeEuro = euro;
  std::unordered_map<std::string, int> safety;
  if (source.safety != nullptr) {
    for (const store::SafetyEntry& entry : *source.safety) {
      safety.emplace(std::string(store::TrimRight(entry.code)), entry.number);
    }
  }
  auto add = [&](std::vector<Row>& rows, std::string_view code, Row row) {
    row.code = std::string(store::TrimRight(code));
    const auto it = safety.find(row.code);
    row.safetyNumber = it == safety.end() ? 0 : it->second;
    row.key = StatementKey(row.code, row.safetyNumber);
    row.sortKey = store::PadKey(row.key, kStatementKeyWidth);
    rows.push_back(std::move(row));
  };

  std::vector<Row> rows;
  std::vector<CalendarDate> lastDates(n + 1);
  int number = 0;
  for (int book = 1; book <= n; ++book) {
    books.ReadEntries(
        book, 1, store::kEndMarkerNumber - 1, false,
        [&](store::TMsbu& entry, const std::vector<FormulaResult>&, bool) {
          lastDates[book] = entry.date;
          Row row;
          row.statement = book;
          row.number = ++number;
          row.archiveKind = entry.archiveKind;
          row.quantity = entry.quantity;
          row.price = entry.price;
          row.amount = EntryAmount(euro, entry.price, entry.quantity);
          row.date = entry.date;
          add(rows, entry.code, std::move(row));
          return true;
        },
        slot);
  }
  result.lastDate = lastDates[n];
  if (options.withLists && source.lists != nullptr) {
    store::TRegieDB& lists = *source.lists;
    for (const auto& [listSlot, offset] :
         {std::pair{source.dayworkSlot, 0}, std::pair{source.rentalSlot, 100}}) {
      if (!lists.IsOpen(listSlot)) continue;
      const bool listsEuro = lists.Euro(listSlot);
      for (int statement = 1; statement <= n; ++statement) {
        const int count = lists.ListCount(statement, listSlot);
        for (int list = 1; list <= count; ++list) {
          for (const store::TRegie& entry : lists.Entries(statement, list, listSlot)) {
            Row row;
            row.statement = statement;
            row.number = -list - offset;
            row.archiveKind = entry.archiveKind;
            row.quantity = entry.quantity;
            row.price = ShownAmount(listsEuro, euro, entry.price);
            row.amount =
                ShownAmount(listsEuro, euro, EntryAmount(listsEuro, entry.price, entry.quantity));
            add(rows, entry.code, std::move(row));
          }
        }
      }
    }
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return std::tie(a.sortKey, a.statement, a.number) < std::tie(b.sortKey, b.statement, b.number);
  });

  SummaryPosition* current = nullptr;
  int statement = 1;
  double quantity = 0, amount = 0;
  // Statement lines for statements statement .. upTo.
  auto close = [&](int upTo) {
    for (; statement <= upTo; ++statement) {
      SummaryLine line;
      line.kind = SummaryLineKind::kStatement;
      line.statement = statement;
      line.date = lastDates[statement];
      line.quantity = quantity;
      line.amount = ShownAmount(euro, euro, amount);
      current->lines.push_back(line);
    }
  };
  for (const Row& row : rows) {
    if (current == nullptr || current->key != row.key) {
      if (current != nullptr) close(n);
      SummaryPosition position;
      position.key = row.key;
      position.code = row.code;
      position.safetyNumber = row.safetyNumber;
      position.archiveKind = row.archiveKind;
      position.price = row.price;
      if (source.newPriceNumber) position.newPriceNumber = source.newPriceNumber(row.code);
      result.positions.push_back(std::move(position));
      current = &result.positions.back();
      statement = 1;
      quantity = amount = 0;
    }
    if (row.statement > statement) close(row.statement - 1);
    SummaryLine line;
    line.kind = row.number > 0      ? SummaryLineKind::kEntry
                : row.number > -100 ? SummaryLineKind::kDaywork
                                    : SummaryLineKind::kRental;
    line.statement = row.statement;
    line.number = row.number > 0 ? row.number : row.number > -100 ? -row.number : -row.number - 100;
    line.date = row.date;
    line.quantity = row.quantity;
    line.amount = row.amount;
    current->lines.push_back(line);
    quantity += row.quantity;
    amount += row.amount;
  }
  if (current != nullptr) close(n);
  return result;
}

}  // namespace valmor::accounting
