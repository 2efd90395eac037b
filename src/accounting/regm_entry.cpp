/*
 * Implements the entry page of daywork and rental lists on top of the list store. Daywork entries
 * are keyed by name and rental entries by storage code. Each check beeps and shows its message in
 * the status bar through Refuse, returns a failure, and leaves the page's fields as they were.
 * SaveRegmEntry repeats the name and code checks, refuses a key held by another record, writes the
 * entry with its quantity pairs and their total, then recomputes the list's total record, so the
 * total follows each save.
 */
#include "accounting/regm_entry.h"

#include "accounting/entry_price.h"
#include "accounting/regm_messages.h"
#include "accounting/regm_texts.h"
#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"

namespace valmor::accounting {
namespace {

namespace msg = regm_messages;

void Refuse(RegmContext& context, const TextPair& message) {
  context.ui.Beep();
  context.ui.SetStatusText(UiText(message));
}

// Strips only spaces; other whitespace stays part of a name or code.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The description and total records of a list are keyed "00DESCR" and
// "00TOTALE" (daywork) and "DESCR" and "TOTALE" (rental).
constexpr std::string_view kLastOwnName = "00TOTALE";

// Matches the rental list's own record keys after trimming. CheckRegmCode applies it to codes on
// both kinds of list, while SaveRegmEntry applies it to rental codes only.
bool IsOwnRecordCode(std::string_view storageCode) {
  const std::string_view code = Trimmed(storageCode);
  return code == "DESCR" || code == "TOTALE";
}

}  // namespace

std::optional<RegmEntryPage> OpenRegmEntry(RegmContext& context, std::string_view key,
                                           DatedQuantities& quantities) {
  store::TRegie entry;
  // Looks up the key in the context's statement, list and slot. A missing entry gives an empty
  // result and leaves `quantities` untouched.
  if (!context.lists.ReadEntry(key, context.statement, context.list, entry, context.Slot()))
    return std::nullopt;
  RegmEntryPage page;
  page.name = entry.name;
  page.storageCode = entry.code;
  const RegmCodeShown shown = RegmCodeTextsOf(context, entry.code);
  page.unit = RegmDialogueUnit(context, entry.code);
  page.text = shown.text;
  page.price = entry.price;
  // A stored record number makes the page count as not new, so a later save rewrites this record
  // instead of appending.
  page.recordNumber = entry.recordNumber;
  quantities.Load(entry.pairs);
  return page;
}

std::optional<double> RegmEntryPrice(RegmContext& context, std::string_view storageCode) {
  // Prices through the book stores, but in the currency of the list's table, not the books'.
  BookContext book = context.Book();
  return ProjectOrArchivePrice(book, storageCode, context.Euro());
}

bool IsUsableDayworkName(std::string_view name) {
  name = Trimmed(name);
  // Names compare as the table's index does, byte by byte; every name
  // from "00TOTALE" down would sit among or before the list's own records.
  return !name.empty() && name > kLastOwnName;
}

bool CheckRegmName(RegmContext& context, std::string_view name, bool isNew) {
  if (Trimmed(name).empty()) {
    Refuse(context, msg::kNameMissing);
    return false;
  }
  // An entry already stored keeps its name, whatever it is.
  if (!isNew) return true;
  if (!IsUsableDayworkName(name)) {
    Refuse(context, msg::kNameReserved);
    return false;
  }
  // Exists is given the trimmed name, the form SaveRegmEntry stores.
  if (context.lists.Exists(Trimmed(name), context.statement, context.list,
                                    context.Slot())) {
    Refuse(context, msg::kNameTaken);
    return false;
  }
  return true;
}

RegmCodeCheck CheckRegmCode(RegmContext& context, std::string_view typedCode, bool isNew) {
  RegmCodeCheck check;
  if (Trimmed(typedCode).empty()) {
    Refuse(context, msg::kCodeMissing);
    return check;
  }
  // Validity is judged on the typed form; the reserved and taken checks use its storage form.
  if (!IsValidCode(typedCode)) {
    Refuse(context, msg::kCodeNotCorrect);
    return check;
  }
  const std::string storageCode = estimate::StorageKeyOf(typedCode);
  if (IsOwnRecordCode(storageCode)) {
    Refuse(context, msg::kCodeReserved);
    return check;
  }
  // Only new rental entries are checked here; a daywork list may hold one code under several
  // names.
  if (isNew && !context.Daywork() &&
      context.lists.Exists(storageCode, context.statement, context.list, context.Slot())) {
    Refuse(context, msg::kCodeTaken);
    return check;
  }
  // A code with no price, or whose archive price the user declines, is refused.
  const auto price = RegmEntryPrice(context, storageCode);
  if (!price) {
    Refuse(context, msg::kCodeNotFound);
    return check;
  }
  check.ok = true;
  check.storageCode = storageCode;
  check.price = *price;
  return check;
}

bool SaveRegmEntry(RegmContext& context, RegmEntryPage& page, const DatedQuantities& quantities) {
  const int slot = context.Slot();
  if (context.Daywork()) {
    // Trimmed before the check, so the stored name has no edge spaces.
    page.name = std::string(Trimmed(page.name));
    if (!CheckRegmName(context, page.name, page.IsNew())) return false;
  }
  if (page.storageCode.empty()) {
    Refuse(context, msg::kCodeMissing);
    return false;
  }
  if (!context.Daywork() && IsOwnRecordCode(page.storageCode)) {
    Refuse(context, msg::kCodeReserved);
    return false;
  }
  store::TRegie entry;
  // A stored entry is read back first, so fields the page does not set keep their stored values.
  if (!page.IsNew() && !context.lists.ReadEntryAt(page.recordNumber, entry, slot)) {
    Refuse(context, msg::kWriteFailed);
    return false;
  }
  // A second entry of a key would hide behind the first in every seek.
  const std::string& key = context.Daywork() ? page.name : page.storageCode;
  store::TRegie holder;
  // A hit on the page's own record is the entry being rewritten, and it passes.
  if (context.lists.ReadEntry(key, context.statement, context.list, holder, slot) &&
      holder.recordNumber != page.recordNumber) {
    Refuse(context, context.Daywork() ? msg::kNameTaken : msg::kCodeTaken);
    return false;
  }
  entry.statement = context.statement;
  entry.list = context.list;
  entry.code = page.storageCode;
  // A rental entry keeps whatever name its record already had.
  if (context.Daywork()) entry.name = page.name;
  entry.price = page.price;
  entry.pairs = quantities.Pairs();
  entry.quantity = quantities.Total();
  entry.recordNumber = page.recordNumber;
  if (!context.lists.Write(entry, slot)) {
    Refuse(context, msg::kWriteFailed);
    return false;
  }
  // Taking the record number back makes the page count as stored after its first save.
  page.recordNumber = entry.recordNumber;
  // Run after every successful write, so the list's total record includes this entry's quantities.
  context.lists.ComputeTotal(context.statement, context.list, slot);
  return true;
}

}  // namespace valmor::accounting
