#pragma once
// Rows dragged from the source window onto a daywork or rental list become
// entries without quantities. A rental list takes every dragged position
// (new prices always) whose code it does not hold yet; a daywork list takes
// one position at a time under a name the user gives, or whole entries of
// another daywork list with their names.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounting/regm_context.h"
#include "foundation/bilingual.h"

namespace valmor::accounting {

// Where the rows come from, as far as a list tells them apart.
enum class RegmDropSource { kPositions, kDaywork, kRental, kNewPrices };

struct RegmDraggedRow {
  char kind = 'P';
  std::string code;  // any entry form
  std::string key;   // rows of a daywork or rental list: the entry's key
};

// Why the list refuses the rows: "Nur Posizionen" / "Solo posizioni"
// (nothing to take) or, on a daywork list, "Nur einzelne Posizionen" /
// "Solo posizioni singole" (several rows but from a daywork list);
// nothing when it takes them.
std::optional<TextPair> RegmDropRefusal(const RegmContext& context, RegmDropSource source,
                                        const std::vector<RegmDraggedRow>& rows);

// The list the rows come from: its statement and number (daywork or rental
// lists only).
struct RegmDropOrigin {
  int statement = 0;
  int list = 0;
};

// Makes the entries; returns their keys. Rental: the price of the same code
// in the source list when it is one of another statement, else the price
// lookup (RegmEntryPrice). Daywork: from a daywork list the name, code and
// price of the source entry; otherwise `askName` names the entry ("":
// the drop ends) and the price lookup prices it. A name the list holds
// already gives "Name schon vorhanden" (error) and ends the drop.
std::vector<std::string> DropOnRegm(RegmContext& context, RegmDropSource source,
                                    const std::vector<RegmDraggedRow>& rows,
                                    const RegmDropOrigin& origin,
                                    const std::function<std::string()>& askName);

}  // namespace valmor::accounting
