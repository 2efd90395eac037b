// Positions read ahead on another thread must reach the writer exactly as
// the walk on the calling thread reads them, and stop where the range ends.
#include "reports/positions_ahead.h"

#include <cstdio>

#include "estimate/estimate_fixture.h"

namespace valmor::cost_estimate {
namespace {

using estimate::EstimateTest;

// Code, record number and quantity of every visited position, or "-" for
// one that could not be read.
std::vector<std::string> Visits(const std::vector<std::pair<store::MassenWalkStep,
                                                            std::optional<store::TMassen>>>& all) {
  std::vector<std::string> visits;
  for (const auto& [step, position] : all) {
    visits.push_back(step.code + " " + std::to_string(step.recordA) + " " +
                     (position ? position->code + " " + FormatQuantity(position->quantity) : "-"));
  }
  return visits;
}

TEST_F(EstimateTest, PositionsReadAheadArriveAsTheWalkReadsThem) {
  char code[32];
  for (int i = 0; i < 1500; ++i) {  // several batches
    std::snprintf(code, sizeof code, "%02d.01.%02d.%02d", 1 + i / 250, 1 + (i / 10) % 25,
                  1 + i % 10);
    std::vector<std::string> lines{"=2*" + std::to_string(i % 13)};
    if (i % 10 == 9) lines.push_back("=[01.01.01.01]");
    Put(code, 1, lines);
  }
  for (const std::string& toKey : {std::string(), std::string("04010101")}) {
    SCOPED_TRACE(toKey);
    const auto within = [&toKey](const std::string& key) { return toKey.empty() || key <= toKey; };
    std::vector<std::pair<store::MassenWalkStep, std::optional<store::TMassen>>> walked;
    massen_.WalkStart(store::kWalkVariantA, 0, 0, "02", 0);
    while (auto step = massen_.WalkNext(0)) {
      if (!within(step->code)) break;
      auto position = massen_.ReadWalked(*step, 0, store::MassenRead::kFiltered, false);
      walked.emplace_back(*step, std::move(position));
    }
    std::vector<std::pair<store::MassenWalkStep, std::optional<store::TMassen>>> ahead;
    VisitPositions({massen_, 0, 0, "02", store::MassenRead::kFiltered, false, within}, true,
                   [&ahead](const store::MassenWalkStep& step, const TWalkedRead& read) {
                     ahead.emplace_back(step, read.first);
                   });
    EXPECT_GE(walked.size(), toKey.empty() ? 1000u : 500u);
    EXPECT_EQ(Visits(ahead), Visits(walked));

    // What the walk prepares of each position arrives with it, read ahead
    // or not.
    for (const bool readAhead : {true, false}) {
      TPositionsWalk walk{massen_, 0, 0, "02", store::MassenRead::kFiltered, false, within};
      walk.prepare = [](TWalkedRead& read) {
        read.prepared.emplace();
        read.prepared->Fragment(read.first ? read.first->code : "-");
      };
      std::vector<std::string> prepared, codes;
      VisitPositions(walk, readAhead,
                     [&](const store::MassenWalkStep&, const TWalkedRead& read) {
                       prepared.push_back(read.prepared ? read.prepared->Bytes() : "none");
                       codes.push_back(read.first ? read.first->code : "-");
                     });
      EXPECT_EQ(prepared, codes) << readAhead;
      EXPECT_EQ(codes.size(), walked.size());
    }
  }
}

}  // namespace
}  // namespace valmor::cost_estimate
