/*
 * Implements OrderedIndex as a vector of sorted byte pages of whole entries compared with memcmp.
 * LowerBound picks a page by its last entry, then the slot inside it. Insert and Erase use it to
 * keep the global order, splitting a page past 512 entries and dropping a page that empties. Every
 * change calls Touch, so Version shows when a saved Pos may be stale.
 */
#include "platform/dbase/ordered_index.h"

#include <atomic>
#include <cstring>

namespace valmor::dbase {

namespace {
constexpr size_t kPageEntries = 256;
constexpr size_t kMaxPageEntries = 2 * kPageEntries;
}  // namespace

void OrderedIndex::Touch() {
  // One counter for all indexes, so that a version never repeats even for
  // an index rebuilt at the address of another.
  static std::atomic<std::uint64_t> counter{0};
  version_ = ++counter;
}

void OrderedIndex::Assign(std::string_view sortedEntries, size_t count) {
  Touch();
  pages_.clear();
  size_ = count;
  // Pages of 256 entries, the last taking the rest; a count of zero leaves no pages.
  for (size_t i = 0; i < count; i += kPageEntries) {
    const size_t n = std::min(kPageEntries, count - i);
    pages_.emplace_back(sortedEntries.substr(i * entrySize_, n * entrySize_));
  }
}

OrderedIndex::Pos OrderedIndex::Last() const {
  if (pages_.empty()) return End();
  // Pages are never empty, so the last page always has a last entry.
  return {pages_.size() - 1, PageCount(pages_.size() - 1) - 1};
}

OrderedIndex::Pos OrderedIndex::LowerBound(const char* probe) const {
  // First page whose last entry is not less than the probe.
  size_t lo = 0, hi = pages_.size();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    const char* last = pages_[mid].data() + pages_[mid].size() - entrySize_;
    if (std::memcmp(last, probe, entrySize_) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  // Every entry is less than the probe.
  if (lo == pages_.size()) return End();
  const char* data = pages_[lo].data();
  size_t a = 0, b = PageCount(lo);
  while (a < b) {
    const size_t mid = (a + b) / 2;
    if (std::memcmp(data + mid * entrySize_, probe, entrySize_) < 0)
      a = mid + 1;
    else
      b = mid;
  }
  // `a` stays below the page's count, because this page's last entry is not less than the probe.
  return {lo, a};
}

bool OrderedIndex::Advance(Pos& p, long steps) const {
  while (steps > 0) {
    if (IsEnd(p)) return false;
    const size_t room = PageCount(p.page) - p.index;  // >= 1
    if (static_cast<size_t>(steps) < room) {
      p.index += static_cast<size_t>(steps);
      return true;
    }
    // Reaching the next page's first entry uses all of `room`. At index 250 of a 256-entry page,
    // 10 steps become 6 to the next page and 4 within it.
    steps -= static_cast<long>(room);
    ++p.page;
    p.index = 0;
    if (IsEnd(p)) return false;
  }
  while (steps < 0) {
    if (IsEnd(p)) {
      if (pages_.empty()) return false;
      p = Last();
      ++steps;
      continue;
    }
    if (static_cast<size_t>(-steps) <= p.index) {
      p.index -= static_cast<size_t>(-steps);
      return true;
    }
    // Reaching the previous page's last entry costs index + 1 steps. From (1, 2), 5 steps back
    // leave 2 to take from (0, 255), ending at (0, 253).
    steps += static_cast<long>(p.index) + 1;
    if (p.page == 0) {
      p = Begin();
      return false;
    }
    --p.page;
    p.index = PageCount(p.page) - 1;
  }
  return !IsEnd(p);
}

void OrderedIndex::Insert(const char* entry) {
  Touch();
  if (pages_.empty()) {
    pages_.emplace_back(entry, entrySize_);
    ++size_;
    return;
  }
  Pos p = LowerBound(entry);
  // An entry above every other goes at the end of the last page.
  if (IsEnd(p)) p = {pages_.size() - 1, PageCount(pages_.size() - 1)};
  std::string& page = pages_[p.page];
  page.insert(p.index * entrySize_, entry, entrySize_);
  ++size_;
  // At 513 entries the page keeps the lower 256, and the upper 257 move to a new page right after
  // it, so the order across pages holds.
  if (PageCount(p.page) > kMaxPageEntries) {
    std::string upper = page.substr(kPageEntries * entrySize_);
    page.resize(kPageEntries * entrySize_);
    pages_.insert(pages_.begin() + static_cast<long>(p.page) + 1, std::move(upper));
  }
}

bool OrderedIndex::Erase(const char* entry) {
  const Pos p = LowerBound(entry);
  // Only one copy goes when equal entries exist, and the version stays unchanged when nothing is
  // removed.
  if (IsEnd(p) || std::memcmp(Entry(p), entry, entrySize_) != 0) return false;
  Touch();
  std::string& page = pages_[p.page];
  page.erase(p.index * entrySize_, entrySize_);
  --size_;
  // Dropping an emptied page keeps the rule that Last and LowerBound rely on when they read a
  // page's last entry.
  if (page.empty()) pages_.erase(pages_.begin() + static_cast<long>(p.page));
  return true;
}

std::string OrderedIndex::Flat() const {
  std::string out;
  out.reserve(size_ * entrySize_);
  for (const auto& page : pages_) out += page;
  return out;
}

}  // namespace valmor::dbase
