#pragma once
// Raw storage for many objects of one type, taken from chunks instead of one
// heap block each. A released slot is handed out again before a new one; the
// chunks live until the pool dies, ReleaseAll hands all of them out anew.
// The pool neither constructs nor destroys: its user places the objects in
// the slots and destroys them before it releases their slots.
//
// The chunks of a pool that dies are kept (up to kSpareBytes for each type)
// for the next pool of the same type: a list filled anew in fresh rows takes
// back memory it already used instead of new pages from the system.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace valmor {

template <typename T, std::size_t ChunkSlots = 128>
class TSlotPool {
 public:
  TSlotPool() = default;
  TSlotPool(const TSlotPool&) = delete;
  TSlotPool& operator=(const TSlotPool&) = delete;
  ~TSlotPool() {
    Spare& spare = Spares();
    std::lock_guard<std::mutex> lock(spare.lock);
    for (auto& chunk : chunks_) {
      if (spare.chunks.size() >= kSpareChunks) break;
      spare.chunks.push_back(std::move(chunk));
    }
  }

  // Room for one T.
  void* Allocate() {
    if (free_ != nullptr) {
      Slot* slot = free_;
      free_ = slot->next;
      return slot;
    }
    if (used_ == ChunkSlots) {
      if (nextChunk_ == chunks_.size()) chunks_.push_back(NewChunk());
      current_ = chunks_[nextChunk_++].get();
      used_ = 0;
    }
    return &current_[used_++];
  }

  // Gives back the room of one T, already destroyed.
  void Release(void* room) {
    Slot* slot = static_cast<Slot*>(room);
    slot->next = free_;
    free_ = slot;
  }

  // Gives back every slot at once; every T in them is already destroyed.
  void ReleaseAll() {
    free_ = nullptr;
    current_ = nullptr;
    nextChunk_ = 0;
    used_ = ChunkSlots;
  }

 private:
  union Slot {
    Slot* next;  // while released
    alignas(T) std::byte room[sizeof(T)];
  };

  using Chunk = std::unique_ptr<Slot[]>;
  static constexpr std::size_t kSpareBytes = std::size_t{48} << 20;
  static constexpr std::size_t kSpareChunks = kSpareBytes / (sizeof(Slot) * ChunkSlots);

  // Chunks of dead pools of this type, shared by all threads.
  struct Spare {
    std::mutex lock;
    std::vector<Chunk> chunks;
  };
  static Spare& Spares() {
    // Never destroyed: pools that die while the program ends still use it.
    static Spare* const spare = new Spare;
    return *spare;
  }

  static Chunk NewChunk() {
    Spare& spare = Spares();
    {
      std::lock_guard<std::mutex> lock(spare.lock);
      if (!spare.chunks.empty()) {
        Chunk chunk = std::move(spare.chunks.back());
        spare.chunks.pop_back();
        return chunk;
      }
    }
    return Chunk(new Slot[ChunkSlots]);
  }

  std::vector<Chunk> chunks_;
  Slot* free_ = nullptr;     // released slots, most recent first
  Slot* current_ = nullptr;  // the chunk slots are cut from
  std::size_t nextChunk_ = 0;
  std::size_t used_ = ChunkSlots;  // slots cut from current_
};

}  // namespace valmor
