// A producer thread and its channel: batches arrive in order, what the
// producer throws reaches the consumer, and a consumer that leaves early
// neither hangs nor leaves the producer running.
#include "foundation/producer_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace valmor {
namespace {

using Batch = std::vector<int>;

TEST(ProducerThread, BatchesArriveInOrder) {
  TBatchChannel<Batch> channel;
  TProducerThread<Batch> producer(channel, [](TBatchChannel<Batch>& out) {
    for (int i = 0; i < 2000; ++i) out.Send(Batch{i, i + 1});
  });
  int expected = 0;
  while (auto batch = channel.Receive()) {
    ASSERT_EQ(*batch, (Batch{expected, expected + 1}));
    ++expected;
  }
  producer.Join();
  EXPECT_EQ(expected, 2000);
}

TEST(ProducerThread, WhatTheProducerThrowsComesOutOfJoin) {
  TBatchChannel<Batch> channel;
  TProducerThread<Batch> producer(channel, [](TBatchChannel<Batch>& out) {
    out.Send(Batch{1});
    throw std::runtime_error("unreadable");
  });
  int received = 0;
  while (auto batch = channel.Receive()) received += static_cast<int>(batch->size());
  EXPECT_EQ(received, 1);
  EXPECT_THROW(producer.Join(), std::runtime_error);
}

TEST(ProducerThread, AConsumerLeavingEarlyStopsTheProducer) {
  std::atomic<int> sent{0};
  std::atomic<bool> refused{false};
  {
    TBatchChannel<Batch> channel;
    TProducerThread<Batch> producer(channel, [&](TBatchChannel<Batch>& out) {
      for (;;) {
        if (!out.Send(Batch{sent++})) {
          refused = true;
          return;
        }
      }
    });
    ASSERT_TRUE(channel.Receive().has_value());
    // Leaves without Join, as an exception on the consumer's side would.
  }
  EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace valmor
