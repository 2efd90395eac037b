#pragma once
// The positions of a walk through a variant read ahead on a thread of their
// own: the walk through the positions table and each position's quantity
// (the largest part of reading it) go on while the calling thread writes
// out the positions before. The positions table is used by that thread only
// until the walk is done; the calling thread must not touch it meanwhile
// (printed formulas, which evaluate their references in it, need the walk
// on the calling thread).
#include <functional>
#include <optional>
#include <string>

#include "store/massen_db.h"

namespace valmor::cost_estimate {

// What a walk visits: every step of TMassenDB::WalkStart(kWalkVariantA,
// `variant`, 0, `fromKey`, `slot`) / WalkNext while `within` its code, with
// the position as ReadWalked(step, slot, `mode`, no lines) gives it.
struct TPositionsWalk {
  store::TMassenDB& massen;
  int slot = 0;
  int variant = 0;
  std::string fromKey;
  store::MassenRead mode = store::MassenRead::kFiltered;
  std::function<bool(const std::string& storageKey)> within;
};

using TPositionVisit =
    std::function<void(const store::MassenWalkStep& step, const std::optional<store::TMassen>&)>;

// Visits the walk's positions in order on the calling thread, read ahead on
// another one. Nothing the reading does asks the user anything.
void VisitPositionsAhead(const TPositionsWalk& walk, const TPositionVisit& visit);

}  // namespace valmor::cost_estimate
