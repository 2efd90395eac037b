/*
 * Serializes a read result to a flat byte string and back: the tag 'X' with the German and Italian
 * error texts, or a run of 'S' sheets each followed by its non-empty 'C' cells, closed by 'E'.
 * Numbers are stored in the machine's own byte order with no header, so encoding and decoding must
 * happen on the same kind of machine. Decoding returns nullopt for a truncated field, an unknown
 * tag, a cell before any sheet or an out-of-range position.
 */
#include "platform/sheet/value_stream.h"

#include <cstdint>
#include <cstring>

namespace valmor::sheet {

namespace {

void PutNumber(std::string& out, std::uint32_t value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}
// A text is its 32-bit byte length followed by the raw bytes, with no terminator.
void PutText(std::string& out, std::string_view text) {
  PutNumber(out, static_cast<std::uint32_t>(text.size()));
  out.append(text);
}

class Source {
 public:
  explicit Source(std::string_view bytes) : bytes_(bytes) {}
  // Each read fails without consuming anything when too few bytes remain, so a truncated stream
  // ends decoding instead of reading past its end.
  bool Byte(char& value) {
    if (bytes_.empty()) return false;
    value = bytes_.front();
    bytes_.remove_prefix(1);
    return true;
  }
  template <typename T>
  bool Plain(T& value) {
    if (bytes_.size() < sizeof value) return false;
    std::memcpy(&value, bytes_.data(), sizeof value);
    bytes_.remove_prefix(sizeof value);
    return true;
  }
  bool Text(std::string& text) {
    std::uint32_t size = 0;
    // The declared length is checked against the bytes left before anything is copied.
    if (!Plain(size) || bytes_.size() < size) return false;
    text.assign(bytes_.data(), size);
    bytes_.remove_prefix(size);
    return true;
  }

 private:
  std::string_view bytes_;
};

}  // namespace

std::string EncodeValues(const ReadResult& result) {
  std::string out;
  if (!result.workbook) {
    out += 'X';
    PutText(out, result.error.german);
    PutText(out, result.error.italian);
    return out;
  }
  for (int i = 0; i < result.workbook->SheetCount(); ++i) {
    const Sheet& sheet = result.workbook->SheetAt(i);
    out += 'S';
    PutText(out, sheet.Name());
    for (int row = 0; row < sheet.RowCount(); ++row) {
      const RowFormat* format = sheet.FindRow(row);
      if (!format) continue;
      // Rows with no stored row are skipped, and only columns within that row's cell vector are
      // visited.
      for (int column = 0; column < static_cast<int>(format->cells.size()); ++column) {
        const Cell& cell = format->cells[column];
        if (cell.kind == CellKind::Empty) continue;
        out += 'C';
        PutNumber(out, static_cast<std::uint32_t>(row));
        PutNumber(out, static_cast<std::uint32_t>(column));
        // A cell record is the tag, row, column, a one-byte kind, the raw double and the text, in
        // this order, which DecodeValues reads back field by field.
        out += static_cast<char>(cell.kind);
        out.append(reinterpret_cast<const char*>(&cell.number), sizeof cell.number);
        PutText(out, cell.text);
      }
    }
  }
  out += 'E';
  return out;
}

std::optional<ReadResult> DecodeValues(std::string_view bytes) {
  Source in(bytes);
  ReadResult result;
  char tag = 0;
  if (!in.Byte(tag)) return std::nullopt;
  if (tag == 'X') {
    if (!in.Text(result.error.german) || !in.Text(result.error.italian)) return std::nullopt;
    return result;
  }
  Workbook book;
  Sheet* sheet = nullptr;
  for (;;) {
    if (tag == 'E') break;
    if (tag == 'S') {
      std::string name;
      if (!in.Text(name)) return std::nullopt;
      sheet = &book.AddSheet(std::move(name));
    } else if (tag == 'C' && sheet) {
      std::uint32_t row = 0, column = 0;
      char kind = 0;
      double number = 0;
      std::string text;
      // Positions past kMaxRows or kMaxColumns and kinds above CellKind::Error are rejected before
      // At is called.
      if (!in.Plain(row) || !in.Plain(column) || !in.Byte(kind) || !in.Plain(number) ||
          !in.Text(text) || row >= static_cast<std::uint32_t>(kMaxRows) ||
          column >= static_cast<std::uint32_t>(kMaxColumns) ||
          kind > static_cast<char>(CellKind::Error)) {
        return std::nullopt;
      }
      Cell& cell = sheet->At(static_cast<int>(row), static_cast<int>(column));
      cell.kind = static_cast<CellKind>(kind);
      cell.number = number;
      cell.text = std::move(text);
    } else {
      return std::nullopt;
    }
    // Every record, the last included, must be followed by another tag, so a stream that ends
    // without 'E' is rejected.
    if (!in.Byte(tag)) return std::nullopt;
  }
  result.workbook = std::move(book);
  return result;
}

}  // namespace valmor::sheet
