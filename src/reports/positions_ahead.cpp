#include "reports/positions_ahead.h"

#include <utility>
#include <vector>

#include "foundation/batch_channel.h"
#include "foundation/producer_thread.h"

namespace valmor::cost_estimate {

namespace {

// Positions per batch: the channel costs nothing, and the calling thread
// starts writing at once.
constexpr size_t kBatchPositions = 512;

struct TReadStep {
  store::MassenWalkStep step;
  TWalkedRead read;
};
using TReadBatch = std::vector<TReadStep>;

// Walks and reads the positions, handing each to `take` until it returns
// false. `ahead`: on a thread of its own, which leaves the text archives to
// the calling thread (the positions of the base price list then carry no
// archive kind; those of the walk's variants never do).
template <typename Take>
void WalkAndRead(const TPositionsWalk& walk, bool ahead, Take take) {
  walk.massen.WalkStart(walk.flags, walk.variant, walk.variantB, walk.fromKey, walk.slot);
  while (auto step = walk.massen.WalkNext(walk.slot)) {
    if (!walk.within(step->code)) return;
    TWalkedRead read;
    if (step->variants & store::kWalkVariantA) {
      read.first = walk.massen.ReadWalked(*step, walk.slot, walk.mode, walk.withLines);
    } else if (step->variants & store::kWalkBasePrices) {
      read.first =
          walk.massen.Read(step->code, store::kBasePriceList, walk.slot, walk.mode, !ahead);
      read.fromBasePriceList = true;
    }
    if (step->variants & store::kWalkVariantB) {
      read.second = walk.massen.ReadWalkedSecond(*step, walk.slot, walk.mode, walk.withLines);
    }
    if (walk.prepare) walk.prepare(read);
    if (!take(std::move(*step), std::move(read))) return;
  }
}

void ReadAhead(const TPositionsWalk& walk, TBatchChannel<TReadBatch>& out) {
  TReadBatch batch;
  batch.reserve(kBatchPositions);
  bool refused = false;
  WalkAndRead(walk, true, [&](store::MassenWalkStep step, TWalkedRead read) {
    batch.push_back({std::move(step), std::move(read)});
    if (batch.size() < kBatchPositions) return true;
    refused = !out.Send(std::move(batch));
    batch = {};
    batch.reserve(kBatchPositions);
    return !refused;
  });
  if (!refused && !batch.empty()) out.Send(std::move(batch));
}

}  // namespace

void VisitPositions(const TPositionsWalk& walk, bool ahead, const TPositionVisit& visit) {
  if (!ahead) {
    WalkAndRead(walk, false, [&visit](const store::MassenWalkStep& step, TWalkedRead read) {
      visit(step, read);
      return true;
    });
    return;
  }
  TBatchChannel<TReadBatch> read;
  TProducerThread<TReadBatch> reader(
      read, [&walk](TBatchChannel<TReadBatch>& out) { ReadAhead(walk, out); });
  while (std::optional<TReadBatch> batch = read.Receive()) {
    for (TReadStep& item : *batch) visit(item.step, item.read);
  }
  reader.Join();
}

}  // namespace valmor::cost_estimate
