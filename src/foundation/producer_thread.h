#pragma once
// A thread that fills a TBatchChannel while the thread that made it takes
// the batches out: the producer's function runs on the new thread, the
// channel is closed when it returns, and what it throws is kept for Join.
// However the consumer leaves (an exception of its own included), the
// destructor cancels the channel and waits for the producer, so the channel
// and whatever the producer uses outlive it.
#include <exception>
#include <thread>
#include <utility>

#include "foundation/batch_channel.h"

namespace valmor {

template <typename Batch>
class TProducerThread {
 public:
  // Starts `produce(channel)` on a thread of its own.
  template <typename Produce>
  TProducerThread(TBatchChannel<Batch>& channel, Produce produce)
      : channel_(channel), thread_([this, produce = std::move(produce)]() mutable {
          try {
            produce(channel_);
          } catch (...) {
            failure_ = std::current_exception();
          }
          channel_.Close();
        }) {}
  TProducerThread(const TProducerThread&) = delete;
  TProducerThread& operator=(const TProducerThread&) = delete;
  ~TProducerThread() {
    if (!thread_.joinable()) return;
    channel_.Cancel();
    thread_.join();
  }

  // Waits for the producer (after the consumer took the last batch) and
  // throws again what it threw.
  void Join() {
    thread_.join();
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  TBatchChannel<Batch>& channel_;
  std::exception_ptr failure_;
  std::thread thread_;  // last: it starts once the members above are there
};

}  // namespace valmor
