#pragma once
// The positions of a walk through a variant, each read in the walk's own
// step, handed in order to a visitor on the calling thread. Read ahead, the
// walk through the positions table and each position's quantity (the
// largest part of reading it) go on on a thread of their own while the
// calling thread deals with the positions before; the positions table then
// belongs to that thread until the walk ends, so the visitor must not touch
// it (printed formulas, which evaluate their references in it, need the
// walk on the calling thread).
#include <functional>
#include <optional>
#include <string>

#include "reports/rtf_output.h"
#include "store/massen_db.h"

namespace valmor::cost_estimate {

struct TWalkedRead;
// Work on the positions of one step alone, done on the thread that reads
// them (see TPositionsWalk::prepare).
using TPreparePositions = std::function<void(TWalkedRead& read)>;

// What a walk visits: every step of TMassenDB::WalkStart(`flags`,
// `variant`, `variantB`, `fromKey`, `slot`) / WalkNext while `within` its
// code, with the position as ReadWalked(step, slot, `mode`, `withLines`)
// gives it.
struct TPositionsWalk {
  store::TMassenDB& massen;
  int slot = 0;
  int variant = 0;
  std::string fromKey;
  store::MassenRead mode = store::MassenRead::kFiltered;
  bool withLines = false;
  std::function<bool(const std::string& storageKey)> within;
  // kWalkVariantA, with kWalkVariantB for a comparison with `variantB` and
  // kWalkBasePrices for the codes of the base price list.
  int flags = store::kWalkVariantA;
  int variantB = 0;
  // When set, called for every step as soon as it is read, on the thread
  // that reads (the other thread when read ahead): what the visitor would
  // make of the positions alone (their printed lines) is then made there.
  // It must touch nothing the calling thread uses.
  TPreparePositions prepare = {};
};

// The positions of one step.
struct TWalkedRead {
  // Of variant a; of the base price list for a code held only there; empty
  // when neither holds it or it cannot be read.
  std::optional<store::TMassen> first;
  // Of variant b (a walk with kWalkVariantB), empty when it lacks the code.
  std::optional<store::TMassen> second;
  bool fromBasePriceList = false;
  // What TPositionsWalk::prepare made of the positions; absent without it.
  std::optional<RtfOutput> prepared;
};

// The visitor may move the positions out of `read`: each is visited once.
using TPositionVisit = std::function<void(const store::MassenWalkStep& step, TWalkedRead& read)>;

// Visits the walk's positions in order on the calling thread; with `ahead`
// they are read on another thread meanwhile. Nothing the reading does asks
// the user anything.
void VisitPositions(const TPositionsWalk& walk, bool ahead, const TPositionVisit& visit);

}  // namespace valmor::cost_estimate
