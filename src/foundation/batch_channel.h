#pragma once
// A one-way channel of batches between two threads: one sends batches in
// order, the other receives them in the same order. Batches, not single
// items, so that the lock is taken once per hundred items or so.
//
// Send never waits. Receive waits until a batch is there or the channel is
// closed; after Close it still hands out what was sent before, then reports
// the end. Cancel drops what is waiting and ends the channel at once, for a
// receiver that no longer wants anything.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace valmor {

template <typename Batch>
class TBatchChannel {
 public:
  // False when the channel was cancelled: the batch is dropped and the
  // sender should stop.
  bool Send(Batch batch) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (cancelled_) return false;
      batches_.push_back(std::move(batch));
      // A receiver at work finds the batch itself; waking costs a call
      // into the system.
      if (waiting_ == 0) return true;
    }
    ready_.notify_one();
    return true;
  }

  // The next batch, or nothing once the channel is closed and empty (or
  // cancelled).
  std::optional<Batch> Receive() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++waiting_;
    ready_.wait(lock, [this] { return !batches_.empty() || closed_; });
    --waiting_;
    if (batches_.empty()) return std::nullopt;
    Batch batch = std::move(batches_.front());
    batches_.pop_front();
    return batch;
  }

  // The sender is done.
  void Close() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closed_ = true;
    }
    ready_.notify_all();
  }

  // The receiver is done: waiting batches are dropped, later sends refused.
  void Cancel() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cancelled_ = closed_ = true;
      batches_.clear();
    }
    ready_.notify_all();
  }


 private:
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Batch> batches_;
  int waiting_ = 0;  // receivers inside Receive
  bool closed_ = false;
  bool cancelled_ = false;
};

}  // namespace valmor
