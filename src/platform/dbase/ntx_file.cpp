/*
 * Converts Clipper .ntx index files between their on-disk B-tree pages and the flat, sorted entry
 * string that NtxContents describes. ParseNtx checks the header and each page it reaches, then
 * walks the tree in key order with an explicit stack and emits each key followed by its big-endian
 * record number. NtxBytes goes the other way: it packs sorted entries into leaf pages, sends one
 * separator entry between neighbouring pages up a level, and repeats until a single page remains
 * as the root, then fills the header page. Both sides use the same page layout: a count, a table
 * of max items + 1 offsets, then the items.
 */
#include "platform/dbase/ntx_file.h"

#include <cstring>
#include <vector>

namespace valmor::dbase {

namespace {
uint32_t Le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// p[3] is widened before the shift by 24, so a high byte of 0x80 or more never shifts into the
// sign bit of int.
uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(char* p, uint32_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Reads a zero-padded text field, stopping at the first zero byte or after `max` bytes, so a field
// filled to its end with no terminator still gives `max` characters.
std::string CString(const unsigned char* p, size_t max) {
  size_t n = 0;
  while (n < max && p[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(p), n);
}

// One item as read from a page; `key` points into the bytes of `file`, so the item is usable only
// while those bytes are.
struct PageItem {
  uint32_t left;
  uint32_t record;
  const unsigned char* key;
};
}  // namespace

// A page holds a 2-byte count plus, for each of max + 1 items, a 2-byte offset slot and the item
// itself, so (max + 1)(itemSize + 2) + 2 must fit 1024. For key size 10: item size 18, 1022 / 20 =
// 51, minus 1 gives 50, already even. For key size 8: 1022 / 18 = 56, minus 1 gives 55, rounded
// down to 54.
uint32_t NtxMaxItems(uint32_t keySize) {
  const uint32_t itemSize = keySize + 8;
  uint32_t maxItems = (kNtxPageSize - 2) / (itemSize + 2) - 1;
  return (maxItems / 2) * 2;
}

std::optional<NtxContents> ParseNtx(std::string_view file, std::string& error) {
  const auto* base = reinterpret_cast<const unsigned char*>(file.data());
  if (file.size() < kNtxPageSize) {
    error = "index file is shorter than its header";
    return std::nullopt;
  }
  NtxContents out;
  NtxHeader& h = out.header;
  h.signature = static_cast<uint16_t>(Le16(base));
  h.version = static_cast<uint16_t>(Le16(base + 2));
  h.rootOffset = Le32(base + 4);
  // The item size is read only to cross-check it against the key size; the header struct does not
  // keep it.
  const uint32_t itemSize = Le16(base + 12);
  h.keySize = Le16(base + 14);
  h.keyDecimals = Le16(base + 16);
  h.maxItems = Le16(base + 18);
  h.halfPage = Le16(base + 20);
  h.expression = CString(base + 22, 256);
  h.unique = base[278] != 0;
  h.filter = CString(base + 282, 256);
  h.tagName = CString(base + 538, 11);
  if (h.signature != 6 && h.signature != 7 && h.signature != 3) {
    error = "not a Clipper index (signature " + std::to_string(h.signature) + ")";
    return std::nullopt;
  }
  if (h.keySize == 0 || h.keySize > kNtxMaxKeySize || itemSize != h.keySize + 8) {
    error = "index header: key size " + std::to_string(h.keySize) + " and item size " +
            std::to_string(itemSize) + " do not agree";
    return std::nullopt;
  }
  // The same bound NtxMaxItems keeps: max + 1 items and their offset slots must fit one page, so
  // the page reads below cannot overrun.
  if (h.maxItems < 2 || 2 + 2 * (h.maxItems + 1) + (h.maxItems + 1) * itemSize > kNtxPageSize) {
    error = "index header: " + std::to_string(h.maxItems) + " items do not fit a page";
    return std::nullopt;
  }
  if (h.expression.empty()) {
    error = "index header holds no key expression";
    return std::nullopt;
  }
  // A trailing partial page is not counted, so an offset into it fails validPage.
  const uint64_t pageCount = file.size() / kNtxPageSize;
  // A page reference must be a non-zero multiple of 1024 naming a whole page inside the file;
  // offset 0 is the header and doubles as "no child".
  auto validPage = [&](uint32_t offset) {
    return offset != 0 && offset % kNtxPageSize == 0 && offset / kNtxPageSize < pageCount;
  };
  if (!validPage(h.rootOffset)) {
    error = "index root page offset " + std::to_string(h.rootOffset) + " lies outside the file";
    return std::nullopt;
  }

  // Reads page `offset` into items; false on a malformed page.
  auto readPage = [&](uint32_t offset, std::vector<PageItem>& items) -> bool {
    const unsigned char* page = base + offset;
    // n counts real entries; the page still has n + 1 items, the last carrying only the rightmost
    // child.
    const uint32_t n = Le16(page);
    if (n > h.maxItems) {
      error = "index page at " + std::to_string(offset) + " holds " + std::to_string(n) +
              " items, more than " + std::to_string(h.maxItems);
      return false;
    }
    items.clear();
    for (uint32_t i = 0; i <= n; ++i) {
      const uint32_t at = Le16(page + 2 + 2 * i);
      // Each item must start after the table of n + 1 offset slots and end inside the page, so the
      // reads at `at`, `at + 4` and the key stay within these 1024 bytes.
      if (at < 2 + 2 * (n + 1) || at + itemSize > kNtxPageSize) {
        error = "index page at " + std::to_string(offset) + ": item offset out of the page";
        return false;
      }
      items.push_back({Le32(page + at), Le32(page + at + 4), page + at + 8});
    }
    // Item 0 decides whether the page is a leaf; every item must agree, and an inner page needs a
    // valid child in each item, item n included.
    const bool inner = items[0].left != 0;
    for (uint32_t i = 0; i <= n; ++i) {
      if (inner != (items[i].left != 0) || (inner && !validPage(items[i].left))) {
        error = "index page at " + std::to_string(offset) + ": bad child page pointer";
        return false;
      }
      // The rightmost item carries no entry, so only items before n need a record number.
      if (i < n && items[i].record == 0) {
        error = "index page at " + std::to_string(offset) + ": item without record number";
        return false;
      }
    }
    return true;
  };

  // A page entered a second time, whether through a loop or through two parents, is rejected, so
  // at most pageCount pages are read and the walk always ends.
  std::vector<bool> visited(pageCount, false);
  struct Frame {
    std::vector<PageItem> items;
    uint32_t pos = 0;         // item being visited
    bool descended = false;   // its left child has been walked
  };
  std::vector<Frame> stack;
  auto enter = [&](uint32_t offset) -> bool {
    const uint64_t page = offset / kNtxPageSize;
    if (visited[page]) {
      error = "index pages point in a loop (page at " + std::to_string(offset) + ")";
      return false;
    }
    visited[page] = true;
    Frame f;
    if (!readPage(offset, f.items)) return false;
    stack.push_back(std::move(f));
    return true;
  };
  // Entries take the NtxContents form: the key as stored, then the record number big-endian, e.g.
  // record 258 becomes 00 00 01 02.
  auto appendEntry = [&](const PageItem& item) {
    out.entries.append(reinterpret_cast<const char*>(item.key), h.keySize);
    const char rec[4] = {static_cast<char>(item.record >> 24), static_cast<char>(item.record >> 16),
                         static_cast<char>(item.record >> 8), static_cast<char>(item.record)};
    out.entries.append(rec, 4);
    ++out.count;
  };
  if (!enter(h.rootOffset)) return std::nullopt;
  while (!stack.empty()) {
    Frame& f = stack.back();
    // readPage always pushes n + 1 items, so this cannot wrap.
    const uint32_t n = static_cast<uint32_t>(f.items.size()) - 1;
    if (f.pos > n) {
      stack.pop_back();
      continue;
    }
    // In-order walk: each item yields its left subtree first, then its own entry. `descended`
    // keeps the child from being entered again once the frame is back on top.
    if (!f.descended && f.items[f.pos].left != 0) {
      f.descended = true;
      const uint32_t child = f.items[f.pos].left;
      if (!enter(child)) return std::nullopt;  // `f` may dangle from here on
      continue;
    }
    // Item n yields no entry, and stepping past it pops the frame on the next turn; a leaf with n
    // = 2 appends items 0 and 1, passes item 2, then pops.
    if (f.pos < n) appendEntry(f.items[f.pos]);
    ++f.pos;
    f.descended = false;
  }
  return out;
}

// Builds the file from scratch. header.rootOffset, maxItems and halfPage are not used; they are
// recomputed. `sortedEntries` must hold `count` entries of key size + 4 bytes, in order.
std::string NtxBytes(const NtxHeader& header, std::string_view sortedEntries, size_t count) {
  const uint32_t keySize = header.keySize;
  const uint32_t itemSize = keySize + 8;
  const uint32_t maxItems = NtxMaxItems(keySize);
  const size_t entrySize = keySize + 4;
  // Every page lays out all max + 1 item slots at fixed places right after the offset table,
  // whatever its count.
  const uint32_t itemsStart = 2 + 2 * (maxItems + 1);

  std::string file(kNtxPageSize, '\0');
  // Appends one zeroed page and returns its offset. `entries` are indices into sortedEntries;
  // `children` is empty for a leaf and otherwise has one element more than `entries`.
  auto newPage = [&](const std::vector<size_t>& entries, const std::vector<uint32_t>& children) {
    const uint32_t offset = static_cast<uint32_t>(file.size());
    file.resize(file.size() + kNtxPageSize, '\0');
    char* page = file.data() + offset;
    Put16(page, static_cast<uint32_t>(entries.size()));
    for (uint32_t i = 0; i <= maxItems; ++i) Put16(page + 2 + 2 * i, itemsStart + i * itemSize);
    for (size_t i = 0; i <= entries.size(); ++i) {
      char* item = page + itemsStart + i * itemSize;
      // The last item (i == entries.size()) gets only its child pointer; its record and key stay
      // zero.
      Put32(item, children.empty() ? 0 : children[i]);
      if (i < entries.size()) {
        const auto* e = reinterpret_cast<const unsigned char*>(sortedEntries.data()) +
                        entries[i] * entrySize;
        // The entry's big-endian record number is turned back into the page's little-endian field.
        const uint32_t record = (static_cast<uint32_t>(e[keySize]) << 24) |
                                (e[keySize + 1] << 16) | (e[keySize + 2] << 8) | e[keySize + 3];
        Put32(item + 4, record);
        std::memcpy(item + 8, e, keySize);
      }
    }
    return offset;
  };

  // Bottom-up: a level is a run of entries with one child more than entries
  // (none in the leaf level). It is cut into as few pages as hold it, the
  // entries spread evenly, one entry between two pages going up a level.
  std::vector<size_t> level(count);
  for (size_t i = 0; i < count; ++i) level[i] = i;
  std::vector<uint32_t> children;
  uint32_t root = 0;
  for (;;) {
    const size_t e = level.size();
    // p pages keep e - (p - 1) entries, since p - 1 go up as separators, and each holds at most
    // max, so e + 1 <= p(max + 1). For max 50 and 120 entries: 3 pages holding 40, 39 and 39, with
    // 2 separators going up.
    const size_t pages = (e + 1 + maxItems) / (maxItems + 1);  // ceil((e + 1) / (max + 1))
    const size_t inPages = e - (pages - 1);
    const size_t basePer = inPages / pages;
    const size_t extra = inPages % pages;
    std::vector<size_t> up;
    std::vector<uint32_t> upChildren;
    size_t pos = 0;
    size_t childPos = 0;
    for (size_t p = 0; p < pages; ++p) {
      // The first `extra` pages take one entry more, so page sizes differ by at most one.
      const size_t k = basePer + (p < extra ? 1 : 0);
      std::vector<size_t> entries(level.begin() + pos, level.begin() + pos + k);
      std::vector<uint32_t> pageChildren;
      if (!children.empty()) {
        // Each page takes k + 1 children in order, and a separator takes none, so a level of e
        // entries uses exactly e + 1 children.
        pageChildren.assign(children.begin() + childPos, children.begin() + childPos + k + 1);
        childPos += k + 1;
      }
      pos += k;
      upChildren.push_back(newPage(entries, pageChildren));
      // The entry after this page's run becomes the separator above; the page just written is its
      // left child.
      if (p + 1 < pages) up.push_back(level[pos++]);
    }
    // A level that fits one page is the root, and it is the last page written because leaves come
    // first. With no entries at all it is one empty leaf.
    if (pages == 1) {
      root = upChildren[0];
      break;
    }
    level = std::move(up);
    children = std::move(upChildren);
  }

  char* h = file.data();
  Put16(h, header.signature);
  Put16(h + 2, header.version);
  Put32(h + 4, root);
  // No free-page list: every page written is in use.
  Put32(h + 8, 0);
  Put16(h + 12, itemSize);
  Put16(h + 14, keySize);
  Put16(h + 16, header.keyDecimals);
  Put16(h + 18, maxItems);
  Put16(h + 20, maxItems / 2);
  // At most 255 and 10 bytes go into the 256- and 11-byte fields, so the zero-filled page keeps a
  // terminator after each text, where CString stops on read.
  std::memcpy(h + 22, header.expression.data(), std::min<size_t>(header.expression.size(), 255));
  h[278] = header.unique ? 1 : 0;
  std::memcpy(h + 282, header.filter.data(), std::min<size_t>(header.filter.size(), 255));
  std::memcpy(h + 538, header.tagName.data(), std::min<size_t>(header.tagName.size(), 10));
  return file;
}

}  // namespace valmor::dbase
