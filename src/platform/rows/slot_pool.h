#pragma once
// Raw storage for many objects of one type, taken from chunks instead of one
// heap block each. A released slot is handed out again before a new one; the
// chunks live until the pool dies, ReleaseAll hands all of them out anew.
// The pool neither constructs nor destroys: its user places the objects in
// the slots and destroys them before it releases their slots.
#include <cstddef>
#include <memory>
#include <vector>

namespace valmor {

template <typename T, std::size_t ChunkSlots = 128>
class TSlotPool {
 public:
  TSlotPool() = default;
  TSlotPool(const TSlotPool&) = delete;
  TSlotPool& operator=(const TSlotPool&) = delete;

  // Room for one T.
  void* Allocate() {
    if (free_ != nullptr) {
      Slot* slot = free_;
      free_ = slot->next;
      return slot;
    }
    if (used_ == ChunkSlots) {
      if (nextChunk_ == chunks_.size())
        chunks_.push_back(std::unique_ptr<Slot[]>(new Slot[ChunkSlots]));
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

  std::vector<std::unique_ptr<Slot[]>> chunks_;
  Slot* free_ = nullptr;     // released slots, most recent first
  Slot* current_ = nullptr;  // the chunk slots are cut from
  std::size_t nextChunk_ = 0;
  std::size_t used_ = ChunkSlots;  // slots cut from current_
};

}  // namespace valmor
