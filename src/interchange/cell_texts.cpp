/*
 * Text helpers for workbook cells, working on UTF-8 bytes: a cut by characters, two line-end
 * cleanups, a cut at the cell's byte limit, and row-number substitution in formula patterns.
 */
#include "interchange/cell_texts.h"

namespace valmor::interchange {
namespace {

// Bytes of the form 10xxxxxx continue a character, so no cut may land on them.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string FirstCharacters(std::string_view text, size_t characters) {
  size_t end = 0;
  // Each round takes one lead byte plus its continuation bytes: for "äb" (C3 A4 62) and 1
  // character, end stops at 2.
  for (size_t count = 0; end < text.size() && count < characters; ++count) {
    ++end;
    while (end < text.size() && IsContinuationByte(text[end])) ++end;
  }
  return std::string(text.substr(0, end));
}

std::string WithoutCarriageReturns(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

std::string CrLfToLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::string FitInCell(std::string text) {
  if (text.size() <= kCellTextLimit) return text;
  size_t end = kCellTextLimit;
  while (end > 0 && IsContinuationByte(text[end])) --end;
  text.resize(end);
  return text;
}

std::string FormulaForRow(std::string_view pattern, int row) {
  const std::string number = std::to_string(row);
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd') {
      out += number;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace valmor::interchange
