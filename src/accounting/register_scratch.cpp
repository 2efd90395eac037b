/*
 * Provides the helpers behind the register's scratch table. They decode its row numbers into
 * entry, daywork and rental rows, map codes to safety-list numbers and keys, and append rows. Each
 * append reports whether it succeeded, so callers can stop recording after the first failure.
 */
#include "accounting/register_scratch.h"

#include "accounting/statement_positions.h"
#include "store/letter_keys.h"

namespace valmor::accounting {

ScratchRowKind RowKindOf(int rowNumber) {
  // Positive numbers are book entries; negative numbers above -kRentalRowOffset are daywork lists,
  // and the rest are rental lists.
  if (rowNumber > 0) return ScratchRowKind::kEntry;
  return rowNumber > -kRentalRowOffset ? ScratchRowKind::kDaywork : ScratchRowKind::kRental;
}

int RowNumberShown(int rowNumber) {
  switch (RowKindOf(rowNumber)) {
    case ScratchRowKind::kEntry:
      return rowNumber;
    case ScratchRowKind::kDaywork:
      return -rowNumber;
    case ScratchRowKind::kRental:
      // Removes the offset: a rental row stored as -(kRentalRowOffset + 3) shows as 3.
      return -rowNumber - kRentalRowOffset;
  }
  return rowNumber;
}

SafetyKeys::SafetyKeys(const std::vector<store::SafetyEntry>* safety) {
  // Without a safety list the map stays empty and NumberOf returns 0 for every code.
  if (safety == nullptr) return;
  for (const store::SafetyEntry& entry : *safety) {
    numbers_.emplace(std::string(store::TrimRight(entry.code)), entry.number);
  }
}

int SafetyKeys::NumberOf(std::string_view code) const {
  if (numbers_.empty()) return 0;
  const auto it = numbers_.find(std::string(store::TrimRight(code)));
  return it == numbers_.end() ? 0 : it->second;
}

std::string SafetyKeys::KeyOf(std::string_view code) const {
  return StatementKey(store::TrimRight(code), NumberOf(code));
}

bool StartScratch(RegisterScratch& scratch) {
  return scratch.table.Create(scratch.folder, scratch.projectEuro);
}

bool RecordScratchRow(RegisterScratch& scratch, int rowNumber, const std::string& key,
                      int statement, double quantity, double price, const CalendarDate& date) {
  store::TContab row;
  row.row = rowNumber;
  row.key = key;
  row.statement = statement;
  row.quantity = quantity;
  row.price = price;
  row.date = date;
  return scratch.table.AppendRow(row);
}

bool RecordListEntries(RegisterScratch& scratch, const std::vector<store::TRegie>& entries,
                       const SafetyKeys& keys, int statement, int list, bool rental) {
  const int number = ListRowNumber(list, rental);
  for (const store::TRegie& entry : entries) {
    // Every entry of one list shares the list's row number and carries no date; the first failed
    // append ends the list.
    if (!RecordScratchRow(scratch, number, keys.KeyOf(entry.code), statement, entry.quantity,
                          entry.price, {})) {
      return false;
    }
  }
  return true;
}

}  // namespace valmor::accounting
