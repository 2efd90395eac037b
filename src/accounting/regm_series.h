#pragma once
// The series input of a list: every entry with an editable quantity, saved
// as one dated pair per entry for the chosen day.
#include <string>
#include <string_view>
#include <vector>

#include "accounting/regm_context.h"
#include "foundation/dates.h"

namespace valmor::accounting {

struct SeriesRow {
  std::string key;  // name (daywork) or code (rental), as stored
  std::string name;
  std::string displayCode;
  std::string text;  // short text, text language
  std::string unit;
  std::string quantity;  // the cell as typed
};

// One row per entry of the list, in key order, with empty quantities.
std::vector<SeriesRow> SeriesRows(RegmContext& context);

// After "Wollen Sie speichern?" (default No): appends (date, quantity) to
// every entry whose quantity is not 0, or to every entry when `saveZeros`,
// adds the quantity to the entry's total, writes it, then stores the
// description and the list's total. A quantity that is no number refuses
// the whole save (its row's index in `badRow`) before anything is written.
// False when declined or refused.
bool SaveSeries(RegmContext& context, const std::vector<SeriesRow>& rows,
                const CalendarDate& date, bool saveZeros, std::string_view description,
                int* badRow = nullptr);

}  // namespace valmor::accounting
