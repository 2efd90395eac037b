/*
 * Reads, builds and writes the header of a dBASE III table. ParseDbfHeader checks the 32-byte file
 * header and the 32-byte field descriptors up to the 0x0D terminator, and LayoutForFields builds
 * the same DbfLayout from definitions. Both pass each field through CheckField, reject duplicate
 * names and lay fields out consecutively from byte 1. DbfHeaderBytes turns a layout back into
 * header bytes.
 */
#include "platform/dbase/dbf_header.h"

#include <cctype>
#include <ctime>
#include <set>

namespace valmor::dbase {

namespace {
// The top byte in Le32 is widened before the shift so that a value of 0x80 or more is not shifted
// into an int's sign bit.
uint32_t Le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::string& s, size_t at, uint32_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

// Goes through unsigned char because std::toupper needs a value that fits unsigned char.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Checks one field's type, length and decimals; sets `error` on failure.
bool CheckField(const FieldDef& f, std::string& error) {
  const std::string what = "field '" + f.name + "': ";
  if (f.name.empty() || f.name.size() > 10) {
    error = what + "name must have 1 to 10 characters";
    return false;
  }
  for (char c : f.name) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
      error = what + "name holds a character other than letters, digits and '_'";
      return false;
    }
  }
  switch (f.type) {
    case 'C':
      if (f.length < 1 || f.length > 65535) {
        error = what + "character length must be 1 to 65535";
        return false;
      }
      return true;
    case 'N':
    case 'F':
      // The decimals must leave two places free: length 10 allows up to 8 decimals, and 0 decimals
      // fit any length.
      if (f.length < 1 || f.length > 20 || f.decimals < 0 ||
          (f.decimals > 0 && f.decimals > f.length - 2)) {
        error = what + "numeric length must be 1 to 20 with room for the decimals";
        return false;
      }
      return true;
    case 'D':
      if (f.length != 8) {
        error = what + "date fields have length 8";
        return false;
      }
      return true;
    case 'L':
      if (f.length != 1) {
        error = what + "logical fields have length 1";
        return false;
      }
      return true;
    case 'M':
      if (f.length != 10) {
        error = what + "memo fields have length 10";
        return false;
      }
      return true;
    default:
      error = what + "unsupported type '" + std::string(1, f.type) + "'";
      return false;
  }
}
}  // namespace

bool DbfLayout::HasMemo() const {
  for (const auto& f : fields)
    if (f.type == 'M') return true;
  return false;
}

std::optional<DbfLayout> ParseDbfHeader(std::string_view bytes, std::string& error) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 32) {
    error = "table header is truncated";
    return std::nullopt;
  }
  DbfLayout layout;
  layout.version = p[0];
  // Only the low three bits are tested, so a byte such as 0x83 passes too.
  if ((p[0] & 0x07) != 0x03) {
    error = "not a dBASE III table (version byte " + std::to_string(p[0]) + ")";
    return std::nullopt;
  }
  layout.headerRecordCount = Le32(p + 4);
  layout.headerLength = Le16(p + 8);
  layout.recordLength = Le16(p + 10);
  // 65 is the smallest header with one field: 32 bytes of file header, one descriptor and the
  // terminator.
  if (layout.headerLength < 65 || layout.headerLength > bytes.size()) {
    error = "table header length " + std::to_string(layout.headerLength) +
            " does not fit the file";
    return std::nullopt;
  }
  std::set<std::string> names;
  // Byte 0 of each record is the dBASE deletion flag, so the fields start at 1 and the final
  // offset must equal the record length.
  uint32_t offset = 1;
  size_t pos = 32;
  for (;;) {
    if (pos >= layout.headerLength) {
      error = "table header has no field terminator";
      return std::nullopt;
    }
    if (p[pos] == 0x0D) break;
    // The whole descriptor must lie inside the header, which keeps the reads at pos + 11, 16 and
    // 17 in bounds.
    if (pos + 32 > layout.headerLength) {
      error = "table header ends inside a field descriptor";
      return std::nullopt;
    }
    FieldDef f;
    // A name runs up to 11 bytes or the first zero; eleven non-zero bytes then fail CheckField's
    // 10-character limit.
    size_t n = 0;
    while (n < 11 && p[pos + n] != 0) ++n;
    f.name = Upper(std::string(reinterpret_cast<const char*>(p + pos), n));
    f.type = static_cast<char>(std::toupper(p[pos + 11]));
    f.length = p[pos + 16];
    f.decimals = p[pos + 17];
    if (f.type == 'C' && f.decimals != 0) {
      // Character fields keep the high byte of the length in the decimals byte: length 44 with
      // decimals 1 reads as 300.
      f.length += f.decimals * 256;
      f.decimals = 0;
    }
    std::string fieldError;
    if (!CheckField(f, fieldError)) {
      error = "table header: " + fieldError;
      return std::nullopt;
    }
    if (!names.insert(f.name).second) {
      error = "table header names field '" + f.name + "' twice";
      return std::nullopt;
    }
    f.offset = static_cast<int>(offset);
    offset += static_cast<uint32_t>(f.length);
    layout.fields.push_back(std::move(f));
    pos += 32;
  }
  if (layout.fields.empty()) {
    error = "table header has no fields";
    return std::nullopt;
  }
  if (offset != layout.recordLength) {
    error = "record length " + std::to_string(layout.recordLength) +
            " differs from the sum of the field lengths " + std::to_string(offset);
    return std::nullopt;
  }
  return layout;
}

std::optional<DbfLayout> LayoutForFields(const std::vector<FieldDef>& fields, std::string& error) {
  DbfLayout layout;
  std::set<std::string> names;
  uint32_t offset = 1;
  // Each definition is taken by value, so the normalised copy goes into the layout and the
  // caller's vector stays unchanged.
  for (FieldDef f : fields) {
    f.name = Upper(f.name);
    f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(f.type)));
    // Fixed-length types get their lengths forced, so callers may leave them unset.
    if (f.type == 'D') f.length = 8;
    if (f.type == 'L') f.length = 1;
    if (f.type == 'M') f.length = 10;
    if (f.type != 'N' && f.type != 'F') f.decimals = 0;
    if (!CheckField(f, error)) return std::nullopt;
    if (!names.insert(f.name).second) {
      error = "field '" + f.name + "' is named twice";
      return std::nullopt;
    }
    f.offset = static_cast<int>(offset);
    offset += static_cast<uint32_t>(f.length);
    layout.fields.push_back(std::move(f));
  }
  if (layout.fields.empty()) {
    error = "a table needs at least one field";
    return std::nullopt;
  }
  // The record length is stored in 16 bits.
  if (offset > 65535 || layout.fields.size() > 1000) {
    error = "records longer than 65535 bytes";
    return std::nullopt;
  }
  layout.recordLength = offset;
  // 32 bytes of file header, 32 per field and the terminator: two fields give 97.
  layout.headerLength = static_cast<uint32_t>(32 + 32 * layout.fields.size() + 1);
  layout.version = layout.HasMemo() ? kVersionWithMemo : kVersionPlain;
  return layout;
}

void PutUpdateStamp(unsigned char out[7], uint32_t recordCount) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // Header bytes 1..3 get the year minus 1900 (modulo 256), the month and the day; bytes 4..7 get
  // the record count, where ParseDbfHeader reads headerRecordCount.
  out[0] = static_cast<unsigned char>(tm.tm_year % 256);
  out[1] = static_cast<unsigned char>(tm.tm_mon + 1);
  out[2] = static_cast<unsigned char>(tm.tm_mday);
  Put32(out + 3, recordCount);
}

std::string DbfHeaderBytes(const DbfLayout& layout, uint32_t recordCount) {
  // Zero-filled, so unused descriptor bytes and the zero after each name need no writing.
  std::string h(layout.headerLength, '\0');
  h[0] = static_cast<char>(layout.version);
  unsigned char stamp[7];
  PutUpdateStamp(stamp, recordCount);
  for (int i = 0; i < 7; ++i) h[1 + i] = static_cast<char>(stamp[i]);
  Put16(h, 8, layout.headerLength);
  Put16(h, 10, layout.recordLength);
  size_t pos = 32;
  for (const auto& f : layout.fields) {
    for (size_t i = 0; i < f.name.size() && i < 10; ++i) h[pos + i] = f.name[i];
    h[pos + 11] = f.type;
    // The same low/high split that ParseDbfHeader joins again.
    if (f.type == 'C') {
      h[pos + 16] = static_cast<char>(f.length & 0xFF);
      h[pos + 17] = static_cast<char>((f.length >> 8) & 0xFF);
    } else {
      h[pos + 16] = static_cast<char>(f.length);
      h[pos + 17] = static_cast<char>(f.decimals);
    }
    pos += 32;
  }
  h[pos] = 0x0D;
  return h;
}

uint32_t PhysicalRecordCount(const DbfLayout& layout, uint64_t fileSize) {
  // A file no longer than its header has no records, a partial record at the end is not counted,
  // and counts above 32 bits are capped.
  if (fileSize <= layout.headerLength || layout.recordLength == 0) return 0;
  const uint64_t n = (fileSize - layout.headerLength) / layout.recordLength;
  return n > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(n);
}

}  // namespace valmor::dbase
