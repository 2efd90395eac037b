#pragma once
// The safety-cost list of a project ("sicherheit"): positions that carry
// safety costs, each with a running number (printed "SIC n"), a code in
// storage form and an amount.
//
// File forms:
//   current   first line "##", then one entry a line: n "#" code ";" amount,
//             the amount with two decimals and a decimal comma;
//   unnumbered first line "##", lines code ";" amount: numbered 1, 2, ...;
//   old       sections per variant ("#v" starts variant v, variant 0 before
//             the first), lines code ";" amount ["?" quantity]; converted
//             by the positions store (massen_db.h).
// Lines end with CR LF or LF; the file is Windows-1252.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace valmor::store {

struct SafetyEntry {
  int number = 0;
  std::string code;  // storage form as stored (leading blanks kept)
  double amount = 0;
  bool operator==(const SafetyEntry&) const = default;
};

// One line of a section of the old form.
struct OldSafetyLine {
  std::string code;
  double amount = 0;
  std::optional<double> quantity;
};
struct OldSafetySection {
  int variant = 0;
  std::vector<OldSafetyLine> lines;
};

struct ParsedSafetyList {
  enum class Form { kEmpty, kCurrent, kOld };
  Form form = Form::kEmpty;
  std::vector<SafetyEntry> entries;        // kCurrent
  std::vector<OldSafetySection> sections;  // kOld
};

// Reads the bytes of a "sicherheit" file. Never fails: unreadable lines are
// skipped, unreadable numbers read as 0.
ParsedSafetyList ParseSafetyList(std::string_view bytes);

// The bytes of the current form ("" for an empty list).
std::string FormatSafetyList(const std::vector<SafetyEntry>& entries);

// A stored amount: digits with "," or "." as decimal separator; 0 when
// unreadable.
double ParseSafetyAmount(std::string_view text);

}  // namespace valmor::store
