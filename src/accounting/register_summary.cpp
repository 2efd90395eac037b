#include "accounting/register_summary.h"

#include <algorithm>
#include <unordered_map>

#include "accounting/register_scratch.h"
#include "accounting/statement_amounts.h"
#include "store/letter_keys.h"

namespace valmor::accounting {

namespace {

// A row of the scratch table as the summary lays it out.
struct Row {
  std::string key;
  int statement = 0;
  int number = 0;  // running number; -j for daywork list j, -j - 100 for rental list j
  double quantity = 0, price = 0, amount = 0;
  CalendarDate date;
};

// What a key stands for, noted as its rows are recorded: the table keeps
// only the key.
struct KeyOrigin {
  std::string code;  // the position's code (a safety key's listed code)
  int safetyNumber = 0;
  int archiveKind = 0;
};

}  // namespace

SummaryResult ComputeRegisterSummary(StatementSource& source, const SummaryOptions& options,
                                     RegisterScratch& scratch) {
  SummaryResult result;
  store::TMsbuDB& books = source.books;
  const int slot = source.bookSlot;
  const int n = options.statement;
  if (n < 1 || n > books.BookCount(slot)) {
    result.status = StatementStatus::kNoBook;
    return result;
  }
  if (!StartScratch(scratch)) {
    result.status = StatementStatus::kScratchTableError;
    return result;
  }
  books.SetLabelFilter("", slot);
  const bool euro = books.Euro(slot);
  result.storeEuro = euro;
  const SafetyKeys safety(source.safety);
  std::unordered_map<std::string, KeyOrigin> origins;
  bool recorded = true;
  auto note = [&](std::string_view storedCode, int archiveKind) {
    const std::string code(store::TrimRight(storedCode));
    const int safetyNumber = safety.NumberOf(code);
    std::string key = StatementKey(code, safetyNumber);
    origins.try_emplace(key, KeyOrigin{code, safetyNumber, archiveKind});
    return key;
  };

  // Every entry of books 1 .. n, then the entries of the lists.
  std::vector<CalendarDate> lastDates(n + 1);
  int number = 0;
  for (int book = 1; book <= n && recorded; ++book) {
    books.ReadEntries(
        book, 1, store::kEndMarkerNumber - 1, false,
        [&](store::TMsbu& entry, const std::vector<FormulaResult>&, bool) {
          lastDates[book] = entry.date;
          recorded = RecordScratchRow(scratch, ++number, note(entry.code, entry.archiveKind), book,
                                      entry.quantity, entry.price, entry.date);
          return recorded;
        },
        slot);
  }
  result.lastDate = lastDates[n];
  bool listsEuro[2] = {euro, euro};  // daywork, rental
  if (options.withLists && source.lists != nullptr) {
    store::TRegieDB& lists = *source.lists;
    for (const bool rental : {false, true}) {
      const int listSlot = rental ? source.rentalSlot : source.dayworkSlot;
      if (!lists.IsOpen(listSlot)) continue;
      listsEuro[rental] = lists.Euro(listSlot);
      for (int statement = 1; statement <= n && recorded; ++statement) {
        const int count = lists.ListCount(statement, listSlot);
        for (int list = 1; list <= count && recorded; ++list) {
          const std::vector<store::TRegie> entries = lists.Entries(statement, list, listSlot);
          for (const store::TRegie& entry : entries) note(entry.code, entry.archiveKind);
          recorded = RecordListEntries(scratch, entries, safety, statement, list, rental);
        }
      }
    }
  }
  SummaryResult failed;
  failed.status = StatementStatus::kScratchTableError;
  if (!recorded || !scratch.table.WriteRows()) {
    scratch.table.Close();
    return failed;
  }

  // Back in the table's order: key, statement, then row number. The table
  // orders the numbers as text, which puts list rows among the entries
  // ("   -1" after "    9"); within one key and statement they are taken
  // in the order of their values (lists before entries), rows of equal
  // number in the order recorded.
  std::vector<Row> rows;
  std::vector<Row> group;
  auto flush = [&] {
    std::stable_sort(group.begin(), group.end(),
                     [](const Row& a, const Row& b) { return a.number < b.number; });
    for (Row& row : group) rows.push_back(std::move(row));
    group.clear();
  };
  store::TContab read;
  for (bool more = scratch.table.ReadRow(true, false, read); more;
       more = scratch.table.ReadRow(false, false, read)) {
    Row row;
    row.key = read.key;
    row.statement = read.statement;
    row.number = read.row;
    row.quantity = read.quantity;
    row.date = read.date;
    if (RowKindOf(row.number) == ScratchRowKind::kEntry) {
      row.price = read.price;
      row.amount = EntryAmount(euro, read.price, read.quantity);
    } else {
      // A list's price and amount in its table's currency, shown in the books'.
      const bool own = listsEuro[RowKindOf(row.number) == ScratchRowKind::kRental];
      row.price = ShownAmount(own, euro, read.price);
      row.amount = ShownAmount(own, euro, EntryAmount(own, read.price, read.quantity));
    }
    if (!group.empty() &&
        (group.front().key != row.key || group.front().statement != row.statement)) {
      flush();
    }
    group.push_back(std::move(row));
  }
  flush();
  if (!scratch.table.Close()) return failed;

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
      const KeyOrigin& origin = origins[row.key];
      SummaryPosition position;
      position.key = row.key;
      position.code = origin.code;
      position.safetyNumber = origin.safetyNumber;
      position.archiveKind = origin.archiveKind;
      position.price = row.price;
      if (source.newPriceNumber) position.newPriceNumber = source.newPriceNumber(origin.code);
      result.positions.push_back(std::move(position));
      current = &result.positions.back();
      statement = 1;
      quantity = amount = 0;
    }
    if (row.statement > statement) close(row.statement - 1);
    SummaryLine line;
    switch (RowKindOf(row.number)) {
      case ScratchRowKind::kEntry:
        line.kind = SummaryLineKind::kEntry;
        break;
      case ScratchRowKind::kDaywork:
        line.kind = SummaryLineKind::kDaywork;
        break;
      case ScratchRowKind::kRental:
        line.kind = SummaryLineKind::kRental;
        break;
    }
    line.statement = row.statement;
    line.number = RowNumberShown(row.number);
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
