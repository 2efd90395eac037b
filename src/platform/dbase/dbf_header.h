#pragma once
// The header of a dBASE III table (".dbf"): a 32-byte prefix, one 32-byte
// descriptor per field and the terminator 0x0D; then the records, each a
// deleted mark (' ' or '*') followed by the fields' bytes; then 0x1A.
//
// Prefix: byte 0 version (0x03, or 0x83 when a ".dbt" memo file belongs to
// the table), bytes 1-3 date of the last update (year - 1900, month, day),
// bytes 4-7 record count, bytes 8-9 header length, bytes 10-11 record length
// (all little-endian). Descriptor: name (11 bytes, zero-padded), type, four
// unused bytes, length, decimals. A character field longer than 255 keeps
// the high byte of its length in the decimals byte.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace valmor::dbase {

inline constexpr unsigned char kVersionPlain = 0x03;
inline constexpr unsigned char kVersionWithMemo = 0x83;
inline constexpr unsigned char kEndOfFile = 0x1A;

struct FieldDef {
  std::string name;  // upper case
  char type = 'C';   // C, N, F, D, L or M
  int length = 0;
  int decimals = 0;
  int offset = 0;  // of the field's first byte within the record (the mark is byte 0)
};

struct DbfLayout {
  unsigned char version = kVersionPlain;
  uint32_t headerRecordCount = 0;  // as the header states it
  uint32_t headerLength = 0;
  uint32_t recordLength = 0;
  std::vector<FieldDef> fields;
  bool HasMemo() const;
};

// Reads and checks the header at the start of `bytes` (at least the header
// must be there; the records need not be). On failure returns nothing and
// sets `error`.
std::optional<DbfLayout> ParseDbfHeader(std::string_view bytes, std::string& error);

// Checks the field list of a table to be created and gives its layout; on
// failure returns nothing and sets `error`. Names are upper-cased.
std::optional<DbfLayout> LayoutForFields(const std::vector<FieldDef>& fields, std::string& error);

// The header bytes for `layout` with `recordCount` records, dated today.
std::string DbfHeaderBytes(const DbfLayout& layout, uint32_t recordCount);

// The eight bytes 1..7 stamp: date of today and the record count.
void PutUpdateStamp(unsigned char out[7], uint32_t recordCount);

// Number of whole records the file really holds after the header.
uint32_t PhysicalRecordCount(const DbfLayout& layout, uint64_t fileSize);

}  // namespace valmor::dbase
