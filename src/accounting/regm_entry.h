#pragma once
// The entry page of a daywork or rental list: an entry as the page opens
// it, the checks of its name and code fields, the price lookup, and saving
// it with its dated quantities. Refusals beep and show their message in the
// status bar; the page keeps what was typed.
#include <optional>
#include <string>
#include <string_view>

#include "accounting/regm_context.h"
#include "accounting/regm_quantities.h"

namespace valmor::accounting {

struct RegmEntryPage {
  std::string name;         // daywork lists only
  std::string storageCode;  // empty until a code was accepted
  std::string unit;         // dialogue language
  std::string text;         // heading text, line break, position text
  double price = 0;         // in the currency of the list's table
  long recordNumber = store::kAppendRecord;
  bool IsNew() const { return recordNumber == store::kAppendRecord; }
};

// The entry of the list with `key` (name or code); its dated quantities go
// into `quantities`. Empty when the list has no such entry.
std::optional<RegmEntryPage> OpenRegmEntry(RegmContext& context, std::string_view key,
                                           DatedQuantities& quantities);

// The price a list entry of a code gets, in the table's currency: the
// position of variant 0, else (after the question, not asked for a new
// price) the archive's price; empty when declined or nowhere.
std::optional<double> RegmEntryPrice(RegmContext& context, std::string_view storageCode);

// Whether `name` may name a daywork entry at all: not empty, not one of the
// list's own records ("00DESCR", "00TOTALE") and not sorting before them.
bool IsUsableDayworkName(std::string_view name);
// The daywork name field left: false (beep, status message) for an empty
// name or, for a new entry, an unusable one or one the list already has.
bool CheckRegmName(RegmContext& context, std::string_view name, bool isNew);

struct RegmCodeCheck {
  bool ok = false;
  std::string storageCode;
  double price = 0;  // table currency
};
// The code field left: the code must be valid, not one of the list's own
// records, have a price, and for a new rental entry not be in the list yet.
RegmCodeCheck CheckRegmCode(RegmContext& context, std::string_view typedCode, bool isNew);

// Saves the page's entry with the quantities (ascending dates, their sum as
// the total) and refreshes the list's total record. False, with the reason
// shown, when a check fails or the store refuses.
bool SaveRegmEntry(RegmContext& context, RegmEntryPage& page, const DatedQuantities& quantities);

}  // namespace valmor::accounting
