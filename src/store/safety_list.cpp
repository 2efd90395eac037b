/*
 * Reads and writes the safety list text, whose lines each hold a code and an amount separated by
 * ";". ParseSafetyList chooses the current form when the first line, trimmed, is "##"; entries
 * then take their number from before a "#" if the second line has one, or otherwise a running
 * count. Any other text is read in the old form, where a line starting with "#" opens a numbered
 * section and other lines add code;amount?quantity to the latest section. FormatSafetyList writes
 * only the numbered current form, with CRLF line ends.
 */
#include "store/safety_list.h"

#include <cstdio>
#include <cstdlib>

#include "store/text_bytes.h"

namespace valmor::store {

namespace {

// Each line loses a trailing CR. A final newline adds no empty line, since the loop ends once
// nothing follows it, and empty input gives no lines.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// Only the leading digits are read. The value is capped at 1000000 as soon as it passes it, so
// "2500000" gives 1000000 and the int never overflows.
int ParseNumber(std::string_view text) {
  text = TrimText(text);
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > 1000000) return 1000000;
  }
  return value;
}

// code ";" amount: the code as stored (trailing blanks dropped).
bool ParseCodeAndAmount(std::string_view text, std::string& code, std::string_view& rest) {
  const size_t semicolon = text.find(';');
  if (semicolon == std::string_view::npos) return false;
  code = std::string(TrimTextRight(text.substr(0, semicolon)));
  rest = text.substr(semicolon + 1);
  // A line whose code is blank is refused and skipped by both forms.
  return !TrimText(code).empty();
}

}  // namespace

// Both comma and point become a decimal point, so "12,50" reads as 12.5. Reading stops at the
// first other character, and text with no number reads as 0.
double ParseSafetyAmount(std::string_view text) {
  text = TrimText(text);
  std::string number;
  for (const char c : text) {
    if ((c >= '0' && c <= '9') || c == '-' || c == '+') {
      number += c;
    } else if (c == ',' || c == '.') {
      number += '.';
    } else {
      break;
    }
    if (number.size() > 40) break;
  }
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  return end == number.c_str() ? 0 : value;
}

ParsedSafetyList ParseSafetyList(std::string_view bytes) {
  ParsedSafetyList parsed;
  const std::vector<std::string_view> lines = SplitLines(bytes);
  bool anyContent = false;
  // Text made only of blank lines returns the default result with no entries.
  for (std::string_view line : lines) anyContent = anyContent || !TrimText(line).empty();
  if (!anyContent) return parsed;

  if (TrimText(lines.front()) == "##") {
    parsed.form = ParsedSafetyList::Form::kCurrent;
    // The second line alone decides this. In the numbered form, any later line without "#" is
    // dropped.
    const bool numbered = lines.size() > 1 && lines[1].find('#') != std::string_view::npos;
    int running = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
      std::string_view line = lines[i];
      if (TrimText(line).empty()) continue;
      SafetyEntry entry;
      if (numbered) {
        const size_t hash = line.find('#');
        if (hash == std::string_view::npos) continue;
        entry.number = ParseNumber(line.substr(0, hash));
        line.remove_prefix(hash + 1);
      } else {
        entry.number = ++running;
      }
      std::string_view amount;
      if (!ParseCodeAndAmount(line, entry.code, amount)) continue;
      entry.amount = ParseSafetyAmount(amount);
      parsed.entries.push_back(std::move(entry));
    }
    return parsed;
  }

  parsed.form = ParsedSafetyList::Form::kOld;
  // Lines before the first "#" line go into this section numbered 0.
  parsed.sections.push_back({0, {}});
  for (std::string_view line : lines) {
    if (TrimText(line).empty()) continue;
    if (line.front() == '#') {
      parsed.sections.push_back({ParseNumber(line.substr(1)), {}});
      continue;
    }
    OldSafetyLine entry;
    std::string_view rest;
    if (!ParseCodeAndAmount(line, entry.code, rest)) continue;
    const size_t question = rest.find('?');
    entry.amount = ParseSafetyAmount(rest.substr(0, question));
    if (question != std::string_view::npos)
      entry.quantity = ParseSafetyAmount(rest.substr(question + 1));
    parsed.sections.back().lines.push_back(std::move(entry));
  }
  return parsed;
}

std::string FormatSafetyList(const std::vector<SafetyEntry>& entries) {
  // An empty list writes no "##" header, so it reads back as empty rather than as the current
  // form.
  if (entries.empty()) return "";
  std::string bytes = "##\r\n";
  for (const SafetyEntry& entry : entries) {
    char amount[64];
    // 3.5 is written as "3,50", which ParseSafetyAmount reads back as 3.5.
    std::snprintf(amount, sizeof amount, "%.2f", entry.amount);
    std::string text = amount;
    for (char& c : text) {
      if (c == '.') c = ',';
    }
    bytes += std::to_string(entry.number) + "#" + entry.code + ";" + text + "\r\n";
  }
  return bytes;
}

}  // namespace valmor::store
