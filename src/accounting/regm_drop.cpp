/*
 * Decides whether a daywork or rental list takes rows dragged onto it, and turns the rows it takes
 * into list entries without quantities. DropOnRegm runs RegmDropRefusal again, then builds an
 * entry page for each row with a name, storage code and price. It saves that page through
 * SaveRegmEntry, so the entry page's checks and the list's total refresh apply to every drop. It
 * returns the keys of the entries made, in order. An empty name, a taken name or a failed save
 * ends the loop with what was made so far.
 */
#include "accounting/regm_drop.h"

#include "accounting/regm_entry.h"
#include "estimate/position_text.h"
#include "foundation/active_code_structure.h"

namespace valmor::accounting {
namespace {

const TextPair kOnlyPositions{"Nur Posizionen", "Solo posizioni"};
const TextPair kSinglePositions{"Nur einzelne Posizionen", "Solo posizioni singole"};
const TextPair kNameThere{"Name schon vorhanden", "Nome già presente"};

bool AnyPosition(const std::vector<RegmDraggedRow>& rows) {
  for (const RegmDraggedRow& row : rows) {
    if (row.kind == 'P') return true;
  }
  return false;
}

// The entry of `key` in the source list, with its price in the currency of
// that list's table.
std::optional<RegmEntryPage> SourceEntry(const RegmContext& context, const RegmDropOrigin& origin,
                                         const std::string& key) {
  // Copies the context and points it at the source list's statement and number, so the entry is
  // read from that list in the same slot; its dated quantities are thrown away.
  RegmContext source = context;
  source.statement = origin.statement;
  source.list = origin.list;
  DatedQuantities ignored;
  return OpenRegmEntry(source, key, ignored);
}

// Saves with no dated quantities, as a dropped entry has none yet.
bool Save(RegmContext& context, RegmEntryPage& page) {
  const DatedQuantities none;
  return SaveRegmEntry(context, page, none);
}

}  // namespace

std::optional<TextPair> RegmDropRefusal(const RegmContext& context, RegmDropSource source,
                                        const std::vector<RegmDraggedRow>& rows) {
  if (rows.empty()) return kOnlyPositions;
  if (context.Daywork()) {
    // On a daywork list, several rows are accepted only from another daywork list, and rows from a
    // daywork list are always accepted.
    if (rows.size() > 1 && source != RegmDropSource::kDaywork) return kSinglePositions;
    if (source == RegmDropSource::kDaywork) return std::nullopt;
  }
  // New prices pass whatever their row kind; other sources need at least one 'P' row.
  if (source == RegmDropSource::kNewPrices) return std::nullopt;
  if (!AnyPosition(rows)) return kOnlyPositions;
  return std::nullopt;
}

std::vector<std::string> DropOnRegm(RegmContext& context, RegmDropSource source,
                                    const std::vector<RegmDraggedRow>& rows,
                                    const RegmDropOrigin& origin,
                                    const std::function<std::string()>& askName) {
  std::vector<std::string> made;
  if (RegmDropRefusal(context, source, rows)) return made;
  for (const RegmDraggedRow& row : rows) {
    // Rows that are not positions are skipped unless they come from new prices or a daywork list.
    if (row.kind != 'P' && source != RegmDropSource::kNewPrices &&
        source != RegmDropSource::kDaywork) {
      continue;
    }
    RegmEntryPage page;
    if (context.Daywork() && source == RegmDropSource::kDaywork) {
      const auto entry = SourceEntry(context, origin, row.key);
      if (!entry) continue;
      page.name = entry->name;
      page.storageCode = entry->storageCode;
      page.price = entry->price;
    } else {
      page.storageCode = CodeToStorage(row.code);
      if (page.storageCode.empty()) continue;
      // A rental list keys its entries by code, so a code already there is skipped quietly rather
      // than refused.
      if (!context.Daywork() &&
          context.lists.Exists(page.storageCode, context.statement, context.list, context.Slot())) {
        continue;  // the rental list has this code already
      }
      std::optional<double> price;
      // Only a rental row from another statement keeps its source price. From the same statement,
      // the price lookup prices it as it would a position.
      if (!context.Daywork() && source == RegmDropSource::kRental &&
          origin.statement != context.statement) {
        if (const auto entry = SourceEntry(context, origin, row.key.empty() ? page.storageCode
                                                                             : row.key)) {
          price = entry->price;
        }
      }
      if (!price) price = RegmEntryPrice(context, page.storageCode);
      if (!price) continue;
      page.price = *price;
      if (context.Daywork()) {
        page.name = askName ? askName() : std::string();
        // An empty name ends the whole drop, not just this row.
        if (page.name.empty()) return made;
      }
    }
    // A daywork list keys its entries by name, so a taken name shows an error and stops the drop.
    if (context.Daywork() &&
        context.lists.Exists(page.name, context.statement, context.list, context.Slot())) {
      context.ui.ShowError(UiText(kNameThere));
      return made;
    }
    const std::string key = context.Daywork() ? page.name : page.storageCode;
    if (!Save(context, page)) return made;
    made.push_back(key);
  }
  return made;
}

}  // namespace valmor::accounting
