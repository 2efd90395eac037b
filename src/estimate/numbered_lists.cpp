/*
 * Reads and edits the two numbered lists, safety costs in the positions store and new prices in
 * the measurement books, through one entry shape. Entries gathers the entries of either list with
 * their codes in trimmed storage form, and every edit compares codes in that form. New-price
 * operations do nothing or fail when no measurement books are attached. FollowCode carries entries
 * over when a position's code changes, asking once per list.
 */
#include "estimate/numbered_lists.h"

#include "estimate/list_columns.h"
#include "estimate/position_editing.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"

namespace valmor::estimate {
namespace {

// Storage form without the trailing blanks the lists may keep.
std::string ListCode(std::string_view code) {
  // Trailing blanks are dropped so that a padded list code and a typed one compare equal, e.g. "A1
  // " and "A1".
  std::string storage = CodeToStorage(code);
  while (!storage.empty() && storage.back() == ' ') storage.pop_back();
  return storage;
}

}  // namespace

std::vector<TNumberedEntry> TNumberedLists::Entries(TNumberedKind kind) const {
  std::vector<TNumberedEntry> entries;
  if (kind == TNumberedKind::kSafety) {
    for (const store::SafetyEntry& entry : massen.SafetyEntries()) {
      entries.push_back({entry.number, ListCode(entry.code), entry.amount});
    }
  } else if (msbu != nullptr) {
    store::TNewPrices& prices = msbu->NewPrices();
    for (int i = 0; i < prices.Count(); ++i) {
      // Entries that Entry reports as empty are skipped, so fewer entries than Count() may result.
      if (auto entry = prices.Entry(i)) {
        entries.push_back({entry->number, ListCode(entry->code), entry->price});
      }
    }
  }
  return entries;
}

void TNumberedLists::FillRows(TNumberedKind kind, TTreeRows& rows) const {
  TTreeRowsUpdate update(rows);
  rows.Clear();
  const bool german = Languages().textLanguage == Language::German;
  for (const TNumberedEntry& entry : Entries(kind)) {
    TTreeNode* row = rows.Add();
    row->SetKind(kKindPosition);
    row->SetValue(0, std::to_string(entry.number));
    row->SetValue(1, CodeToDisplay(entry.code));
    // A code with no readable text still gets a row, with its text and unit left blank; the text
    // language picks German or Italian.
    if (auto text = texts.Read(entry.code, texts.ArchiveOf(entry.code))) {
      row->SetValue(2, german ? text->fullGerman : text->fullItalian);
      row->SetValue(3, german ? text->unitGerman : text->unitItalian);
    }
    row->SetValue(4, FormatShownAmount(euro, entry.price));
    row->SetHidden(kHiddenStorageCode, entry.code);
  }
}

bool TNumberedLists::Renumber(TNumberedKind kind, std::string_view code, int number) const {
  const std::string wanted = ListCode(code);
  std::optional<TNumberedEntry> own;
  // Fails when another entry already holds the number or when the code is not listed; the entry's
  // own current number may be given again. With no measurement books the new-price list is empty,
  // so the new-price call below is not reached.
  for (const TNumberedEntry& entry : Entries(kind)) {
    if (entry.code == wanted) {
      own = entry;
    } else if (entry.number == number) {
      return false;
    }
  }
  if (!own) return false;
  if (kind == TNumberedKind::kSafety) {
    massen.SafetySet(number, wanted, own->price);
    return true;
  }
  return msbu->NewPrices().Set(number, wanted, own->price);
}

std::optional<double> TNumberedLists::Reprice(TNumberedKind kind, std::string_view code,
                                              std::string_view typed) const {
  // The typed amount is in the shown currency and is converted to the project currency before it
  // is stored; the converted price is returned.
  const auto shown = ReadTypedAmount(typed);
  if (!shown) return std::nullopt;
  const std::string wanted = ListCode(code);
  const double price = ToCurrency(Display().showEuro, euro, *shown);
  // Returns empty for an unreadable amount, an unlisted code or a refused Set.
  for (const TNumberedEntry& entry : Entries(kind)) {
    if (entry.code != wanted) continue;
    if (kind == TNumberedKind::kSafety) {
      massen.SafetySet(entry.number, wanted, price);
    } else if (!msbu->NewPrices().Set(entry.number, wanted, price)) {
      return std::nullopt;
    }
    return price;
  }
  return std::nullopt;
}

int TNumberedLists::AddNewPrices(const std::vector<std::string>& codes) const {
  if (msbu == nullptr) return 0;
  store::TNewPrices& newPrices = msbu->NewPrices();
  int added = 0;
  bool warned = false;
  for (const std::string& given : codes) {
    const std::string code = ListCode(given);
    if (code.empty()) continue;
    // A code already among the new prices is skipped, with a single warning for the whole call
    // however many duplicates there are.
    if (newPrices.IndexOf(code) >= 0) {
      if (!warned) {
        ui.ShowWarning(UiText("Die Position ist schon in den Neuen Preisen vorhanden!",
                              "La voce è già presente tra i Nuovi Prezzi!"));
        warned = true;
      }
      continue;
    }
    double price = 0;
    // The price is taken from the archive text, converted from its own currency into the
    // project's, or is 0 when the text cannot be read.
    if (const auto text = texts.Read(code, texts.ArchiveOf(code))) {
      price = ToCurrency(text->euro, euro, text->price);
    }
    newPrices.Add(code, price);
    ++added;
  }
  return added;
}

int TNumberedLists::AddSafety(const std::vector<std::pair<std::string, double>>& entries) const {
  int added = 0;
  bool reported = false;
  for (const auto& [given, price] : entries) {
    const std::string code = ListCode(given);
    if (code.empty()) continue;
    if (massen.SafetyFind(code) >= 0) {
      // A single duplicate is an error that ends the call; among several entries, duplicates are
      // reported once and the others are still added.
      if (entries.size() == 1) {
        ui.ShowError(UiText("Position schon vorhanden", "Voce già presente"));
        return added;
      }
      if (!reported) {
        ui.ShowError(
            UiText("Eine oder mehrere Positionen schon vorhanden; die anderen werden eingefügt.",
                   "Una o più voci sono già presenti. Le altre vengono inserite."));
        reported = true;
      }
      continue;
    }
    massen.SafetyAdd(code, price);
    ++added;
  }
  return added;
}

bool TNumberedLists::Remove(TNumberedKind kind, std::string_view code, int highestVariant) const {
  if (kind == TNumberedKind::kSafety) return massen.SafetyRemove(code);
  if (msbu == nullptr) return false;
  // The new-price removal is given a check of whether the position exists in a given variant, and
  // the highest variant to look at.
  return msbu->RemoveNewPrice(
      code, [&](int variant) { return massen.Exists(code, variant); }, highestVariant, ui);
}

std::vector<TNumberedKind> TNumberedLists::FollowCode(std::string_view oldCode,
                                                      std::string_view newCode) const {
  std::vector<TNumberedKind> changed;
  const std::string from = ListCode(oldCode);
  const std::string to = ListCode(newCode);
  // Nothing changes for an empty code or an unchanged one.
  if (from.empty() || to.empty() || from == to) return changed;
  // Each list follows on its own: the old code must be listed and the new one not yet, the user
  // must agree, and the recode must succeed.
  if (massen.SafetyFind(from) >= 0 && massen.SafetyFind(to) < 0 &&
      ui.Confirm(UiText(FollowSafetyQuestion()), true) && massen.SafetyRecode(from, to)) {
    changed.push_back(TNumberedKind::kSafety);
  }
  // Without measurement books only the safety list can follow.
  if (msbu == nullptr) return changed;
  store::TNewPrices& prices = msbu->NewPrices();
  const int index = prices.IndexOf(from);
  if (index < 0 || prices.IndexOf(to) >= 0) return changed;
  if (!ui.Confirm(UiText(FollowNewPriceQuestion()), true) || !prices.Recode(from, to)) {
    return changed;
  }
  changed.push_back(TNumberedKind::kNewPrices);
  return changed;
}

// The texts for the questions and messages shown around the numbered lists, German first, then
// Italian.
TextPair FollowSafetyQuestion() {
  return {
      "Der alte Kode ist in den Sicherheitskosten eingetragen. Soll der Eintrag auf den "
      "neuen Kode übertragen werden?",
      "Il codice vecchio è registrato nelle spese di sicurezza. Deve essere trasferito al "
      "codice nuovo?"};
}

TextPair FollowNewPriceQuestion() {
  return {
      "Der alte Kode ist in den Neuen Preisen eingetragen. Soll der Eintrag auf den neuen "
      "Kode übertragen werden?",
      "Il codice vecchio è registrato nei Nuovi Prezzi. Deve essere trasferito al codice "
      "nuovo?"};
}

TextPair UnusedSafetyMessage() {
  return {"Diese Sicherheitskosten werden in der laufenden Variante nicht verwendet.",
          "Queste spese di sicurezza non vengono usati nella variante corrente."};
}

TextPair UnusedSafetyQuestion() {
  return {
      "Diese Sicherheitskosten werden in der laufenden Variante nicht verwendet. Sie können "
      "den Text bearbeiten. Wollen Sie dies?",
      "Queste spese di sicurezza non vengono usati nella variante corrente. Lei può "
      "modificare il testo. Vuole continuare?"};
}

}  // namespace valmor::estimate
