#pragma once
// The entries of one tag in memory, in order: fixed-size entries (key, then
// the record number as four big-endian bytes) compared bytewise, so equal
// keys come in record-number order. Kept as a list of sorted pages of at most
// a few hundred entries, so inserts and removals move little memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace valmor::dbase {

class OrderedIndex {
 public:
  struct Pos {
    size_t page = 0;
    size_t index = 0;
  };

  explicit OrderedIndex(size_t entrySize = 4) : entrySize_(entrySize) {}

  // Replaces the contents with `count` sorted entries given flat.
  void Assign(std::string_view sortedEntries, size_t count);
  size_t Size() const { return size_; }
  size_t EntrySize() const { return entrySize_; }

  Pos Begin() const { return {0, 0}; }
  Pos End() const { return {pages_.size(), 0}; }
  bool IsEnd(Pos p) const { return p.page >= pages_.size(); }
  Pos Last() const;  // End() when empty
  // The first entry not less than `probe` (entrySize bytes).
  Pos LowerBound(const char* probe) const;
  const char* Entry(Pos p) const { return pages_[p.page].data() + p.index * entrySize_; }
  // Moves `steps` entries (either way). False when it leaves the entries:
  // then `p` is End() (forward) or Begin() (backward).
  bool Advance(Pos& p, long steps) const;

  void Insert(const char* entry);
  bool Erase(const char* entry);  // false when absent

  // All entries flat, in order.
  std::string Flat() const;

  // Changes with every Assign, Insert and Erase, and differs between any two
  // indexes: a position taken at one version is valid while it is unchanged.
  std::uint64_t Version() const { return version_; }

 private:
  size_t PageCount(size_t page) const { return pages_[page].size() / entrySize_; }

  void Touch();

  size_t entrySize_;
  size_t size_ = 0;
  std::uint64_t version_ = 0;
  std::vector<std::string> pages_;  // never empty pages
};

}  // namespace valmor::dbase
