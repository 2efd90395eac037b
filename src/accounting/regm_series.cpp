/*
 * Builds the series-input rows of the current list and saves one dated quantity per row.
 * SaveSeries works in two passes: it first parses every typed cell and stops at the first bad one.
 * After confirmation it reads each entry by its key, inserts the new pair, raises the stored
 * quantity and writes the entry back.
 */
#include "accounting/regm_series.h"

#include <optional>

#include "accounting/regm_messages.h"
#include "accounting/regm_quantities.h"
#include "accounting/regm_texts.h"

namespace valmor::accounting {

namespace msg = regm_messages;

std::vector<SeriesRow> SeriesRows(RegmContext& context) {
  std::vector<SeriesRow> rows;
  RegmCodeTexts texts(context);
  for (const store::TRegie& entry :
       context.lists.Entries(context.statement, context.list, context.Slot())) {
    const RegmCodeShown& shown = texts.Of(entry.code);
    rows.push_back({context.Daywork() ? entry.name : entry.code, entry.name, shown.displayCode,
                    shown.shortText, shown.unit, ""});
  }
  return rows;
}

bool SaveSeries(RegmContext& context, const std::vector<SeriesRow>& rows,
                const CalendarDate& date, bool saveZeros, std::string_view description,
                int* badRow) {
  // Every cell is read before the question, so that a typing error loses
  // nothing and writes nothing.
  std::vector<double> quantities;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::optional<double> quantity = ReadTypedQuantity(rows[i].quantity);
    if (!quantity) {
      if (badRow != nullptr) *badRow = static_cast<int>(i);
      context.ui.Beep();
      context.ui.ShowError(UiText(msg::kNoQuantity));
      return false;
    }
    quantities.push_back(*quantity);
  }
  if (!context.ui.Confirm(UiText(msg::kConfirmSave), false)) return false;
  const int slot = context.Slot();
  const long day = DateToEngine(date);
  bool ok = true;
  for (size_t i = 0; i < rows.size(); ++i) {
    // A zero cell, including an empty one since ReadTypedQuantity reads that as 0, is skipped
    // unless saveZeros.
    if (quantities[i] == 0 && !saveZeros) continue;
    store::TRegie entry;
    if (!context.lists.ReadEntry(rows[i].key, context.statement, context.list, entry, slot)) {
      ok = false;
      continue;
    }
    // The pair goes in date order among the entry's others.
    auto at = entry.pairs.begin();
    while (at != entry.pairs.end() && at->dayNumber <= day) ++at;
    entry.pairs.insert(at, {day, quantities[i]});
    entry.quantity += quantities[i];
    // Write is called before the && so a failure in one entry does not stop the others; ok only
    // records that something failed.
    ok = context.lists.Write(entry, slot) && ok;
  }
  ok = context.lists.SetDescription(context.statement, context.list, description, slot) && ok;
  context.lists.ComputeTotal(context.statement, context.list, slot);
  if (!ok) context.ui.ShowError(UiText(msg::kWriteFailed));
  return ok;
}

}  // namespace valmor::accounting
