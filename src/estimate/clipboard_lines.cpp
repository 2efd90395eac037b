/*
 * Writes calculation lines as tab-separated text under a caption row, and reads such text back or
 * converts spreadsheet rows into lines. Reading first normalises line breaks and splits the text
 * into rows. The caption on the first row decides between taking the first cell of each row after
 * the blank row and building a formula from each row's numeric cells, with a message collected for
 * every cell that is left out.
 */
#include "estimate/clipboard_lines.h"

#include "estimate/calculation_lines.h"
#include "foundation/formatting.h"

namespace valmor::estimate {
namespace {

constexpr std::string_view kGermanCaptions = "Berechnungen\tMenge";
constexpr std::string_view kItalianCaptions = "Calcoli\tQuantità";

// Lines of the text, "\r\n" and "\r" taken as line breaks; a final line
// break ends the last line rather than starting an empty one.
std::vector<std::string> SplitLines(std::string_view text) {
  std::string normal;
  normal.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A lone "\r" and a "\r\n" pair both become one "\n"; e.g. "a\r\nb\rc" gives "a\nb\nc".
    if (text[i] == '\r') {
      normal += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      normal += text[i];
    }
  }
  std::vector<std::string> lines;
  size_t start = 0;
  // Text ending in a break yields no empty last line, and empty text yields no lines at all;
  // "a\n\nb" still gives three lines, the middle one empty.
  while (start < normal.size()) {
    const size_t end = normal.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(normal.substr(start));
      break;
    }
    lines.push_back(normal.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string_view> SplitCells(std::string_view row) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (;;) {
    const size_t end = row.find('\t', start);
    cells.push_back(
        TrimmedLine(row.substr(start, end == std::string_view::npos ? row.npos : end - start)));
    if (end == std::string_view::npos) return cells;
    start = end + 1;
  }
}

// A cell that parses to zero is not a factor, so "0" is handled like text.
bool IsFactor(std::string_view cell) { return !cell.empty() && ParseAmount(cell) != 0; }

std::string CutToTypedLength(std::string_view text) {
  // Cut on a character boundary of the UTF-8 text.
  if (text.size() <= kMaxTypedLineLength) return std::string(text);
  size_t end = kMaxTypedLineLength;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

std::string SpreadsheetRowLine(std::string_view row, Language language,
                               std::vector<std::string>& messages) {
  std::string line;
  std::string_view lastText;
  for (std::string_view cell : SplitCells(row)) {
    // Until the first factor, non-empty cells only replace lastText; once a factor has started the
    // line they are reported instead. E.g. the cells "Wall", "2", "3", "x" give "=2*3" and one
    // message for "x".
    if (line.empty()) {
      if (IsFactor(cell)) {
        line = "=" + std::string(cell);
      } else if (!cell.empty()) {
        lastText = cell;
      }
    } else if (IsFactor(cell)) {
      line += "*" + std::string(cell);
    } else if (!cell.empty()) {
      messages.push_back(WrongFactorMessage(cell, language));
    }
  }
  return line.empty() ? CutToTypedLength(lastText) : line;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string CalculationClipboardText(const std::vector<std::string>& lines, Language language) {
  std::string text(language == Language::German ? kGermanCaptions : kItalianCaptions);
  text += "\n\n";
  for (const std::string& line : lines) text += line + "\t\n";
  return text;
}

std::string WrongFactorMessage(std::string_view cell, Language language) {
  const std::string quoted = "\"" + std::string(cell) + "\"";
  return language == Language::German ? "Der Faktor " + quoted + " ist nicht korrekt"
                                      : "Il fattore " + quoted + " non è corretto";
}

PastedLines ParseCalculationClipboard(std::string_view text, Language language) {
  PastedLines pasted;
  const std::vector<std::string> rows = SplitLines(text);
  const bool ownFormat = !rows.empty() && (StartsWith(rows.front(), kGermanCaptions) ||
                                           StartsWith(rows.front(), kItalianCaptions));
  if (ownFormat) {
    size_t first = 1;
    while (first < rows.size() && !TrimmedLine(rows[first]).empty()) ++first;
    for (size_t i = first + 1; i < rows.size(); ++i) {
      const std::string& row = rows[i];
      pasted.lines.push_back(std::string(TrimmedLine(row.substr(0, row.find('\t')))));
    }
    return pasted;
  }
  for (const std::string& row : rows) {
    pasted.lines.push_back(SpreadsheetRowLine(row, language, pasted.messages));
  }
  return pasted;
}

}  // namespace valmor::estimate
