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
  std::optional<store::TMassen> position;
};
using TReadBatch = std::vector<TReadStep>;

void ReadAhead(const TPositionsWalk& walk, TBatchChannel<TReadBatch>& out) {
  TReadBatch batch;
  batch.reserve(kBatchPositions);
  walk.massen.WalkStart(store::kWalkVariantA, walk.variant, 0, walk.fromKey, walk.slot);
  while (auto step = walk.massen.WalkNext(walk.slot)) {
    if (!walk.within(step->code)) break;
    auto position = walk.massen.ReadWalked(*step, walk.slot, walk.mode, false);
    batch.push_back({std::move(*step), std::move(position)});
    if (batch.size() == kBatchPositions) {
      if (!out.Send(std::move(batch))) return;
      batch = {};
      batch.reserve(kBatchPositions);
    }
  }
  if (!batch.empty()) out.Send(std::move(batch));
}

}  // namespace

void VisitPositionsAhead(const TPositionsWalk& walk, const TPositionVisit& visit) {
  TBatchChannel<TReadBatch> read;
  TProducerThread<TReadBatch> reader(read,
                                     [&walk](TBatchChannel<TReadBatch>& out) { ReadAhead(walk, out); });
  while (std::optional<TReadBatch> batch = read.Receive()) {
    for (const TReadStep& item : *batch) visit(item.step, item.position);
  }
  reader.Join();
}

}  // namespace valmor::cost_estimate
