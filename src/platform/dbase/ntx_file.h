#pragma once
// Clipper index files (".ntx"): 1024-byte pages, page 0 the header.
//
// Header (little-endian): 0 signature (6), 2 version (update counter),
// 4 offset of the root page, 8 offset of the first free page (0: none),
// 12 item size (key size + 8), 14 key size, 16 key decimals, 18 maximum
// items per page, 20 half page, 22 key expression (256 bytes, zero-padded),
// 278 unique flag, 282 filter expression (256 bytes), 538 tag name (11 bytes).
//
// Page: 0 item count n, 2 the offsets (from the page start) of max items + 1
// items; each item is the offset of its left child page (0 in leaves), the
// record number and the key. Item n carries only the rightmost child. Keys
// of inner pages are entries too: in key order a page yields, for each item
// i < n, the entries of its left child and then its own entry, and finally
// the entries of the child of item n.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace valmor::dbase {

inline constexpr uint32_t kNtxPageSize = 1024;
inline constexpr int kNtxMaxKeySize = 250;

struct NtxHeader {
  uint16_t signature = 6;
  uint16_t version = 0;
  uint32_t rootOffset = 0;
  uint32_t keySize = 0;
  uint32_t keyDecimals = 0;
  uint32_t maxItems = 0;
  uint32_t halfPage = 0;
  bool unique = false;
  std::string expression;
  std::string filter;
  std::string tagName;
};

// Entries are stored flat: each is the key followed by the record number as
// four big-endian bytes, so that comparing two entries bytewise orders them
// by key and then by record number.
struct NtxContents {
  NtxHeader header;
  std::string entries;  // in the order the tree holds them
  size_t count = 0;
};

// The page capacity for a key size, as Clipper computes it (an even number).
uint32_t NtxMaxItems(uint32_t keySize);

// Reads a whole index file. Checks the header, every page's counts and item
// offsets and child offsets; walks the tree with a bound on the pages it
// visits, so that pages pointing in a loop are an error, never a hang.
std::optional<NtxContents> ParseNtx(std::string_view file, std::string& error);

// The bytes of an index file holding `count` entries, given flat and sorted
// as above, in a balanced tree.
std::string NtxBytes(const NtxHeader& header, std::string_view sortedEntries, size_t count);

}  // namespace valmor::dbase
