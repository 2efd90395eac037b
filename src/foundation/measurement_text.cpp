#include "foundation/measurement_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "foundation/rounding.h"

namespace valmor {

namespace {

std::string_view TrimLine(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// Bytes of the UTF-8 character that starts with `lead`; a stray
// continuation or invalid byte counts as a character of its own.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// s without trailing blanks. Stored lines are padded with blanks to their
// full length, so the padding is passed over eight bytes at a time.
std::string_view WithoutTrailingBlanks(std::string_view s) {
  constexpr uint64_t kEightBlanks = 0x2020202020202020;
  while (s.size() >= 8) {
    uint64_t word;
    std::memcpy(&word, s.data() + s.size() - 8, 8);
    if (word != kEightBlanks) break;
    s.remove_suffix(8);
  }
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Whether every byte of s is below 0x80, eight at a time.
bool IsAscii(std::string_view s) {
  uint64_t bits = 0;
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    bits |= word;
  }
  for (; i < s.size(); ++i) bits |= static_cast<unsigned char>(s[i]);
  return (bits & 0x8080808080808080) == 0;
}

// The first `count` characters of UTF-8 text, never splitting a character,
// without trailing blanks.
std::string_view CutLine(std::string_view s, size_t count) {
  // Every character takes at least one byte: a line of at most `count`
  // bytes is not cut, and neither is the ASCII start of a longer one counted.
  if (s.size() <= count) return WithoutTrailingBlanks(s);
  if (IsAscii(s.substr(0, count))) return WithoutTrailingBlanks(s.substr(0, count));
  size_t i = 0;
  for (size_t characters = 0; characters < count && i < s.size(); ++characters) {
    const size_t length = SequenceLength(static_cast<unsigned char>(s[i]));
    size_t taken = 1;
    while (taken < length && i + taken < s.size() &&
           (static_cast<unsigned char>(s[i + taken]) & 0xC0) == 0x80) {
      ++taken;
    }
    i += taken;
  }
  return WithoutTrailingBlanks(s.substr(0, i));
}

// Walks the lines of a text under the filter and hands every line that
// joins the list to `take(sourceLine, line)`. Returns whether the filter
// selected some line.
template <typename Take>
bool ReadLines(std::string_view text, const LabelFilter& filter, bool keepLabelLines,
               bool ignoreFilter, Take&& take) {
  const bool filtering = !ignoreFilter && filter.mode() != LabelFilter::Mode::kOff;
  const bool unlabelledOnly = filter.mode() == LabelFilter::Mode::kUnlabelledOnly;
  bool selected = unlabelledOnly;
  bool anySelected = !filtering || unlabelledOnly;
  std::string_view outerLabel;
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t feed = text.find('\n');
    const std::string_view raw = text.substr(0, feed);
    text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    ++lineNumber;
    const std::string_view line = TrimLine(raw);
    const bool isLabel = !line.empty() && line.front() == '!';
    if (!filtering) {
      if (isLabel && !keepLabelLines && !ignoreFilter) continue;
    } else if (isLabel && unlabelledOnly) {
      if (lineNumber == 1) anySelected = false;
      break;
    } else {
      bool dropLabel = false;
      if (isLabel) {
        const auto decision = filter.Decide(line, selected, outerLabel);
        selected = decision.selected;
        dropLabel = !(decision.selected && decision.show) && !keepLabelLines;
      }
      if (selected) anySelected = true;
      if (dropLabel || !selected) continue;
    }
    take(lineNumber, line);
  }
  return anySelected;
}

}  // namespace

MeasurementLineKind ClassifyMeasurementLine(std::string_view line) {
  if (line.empty()) return MeasurementLineKind::kText;
  switch (line.front()) {
    case '=':
      return MeasurementLineKind::kCalculation;
    case '?':
      return MeasurementLineKind::kAuxiliary;
    case '!':
      return MeasurementLineKind::kLabel;
    default:
      return MeasurementLineKind::kText;
  }
}

MeasuredQuantity ReadMeasurementLines(std::string_view text, const LabelFilter& filter,
                                      QuantityResolver* resolver, bool keepLabelLines,
                                      bool ignoreFilter, std::string_view ownCode,
                                      MeasurementLineSink& sink) {
  MeasuredQuantity measured;
  double sum = 0;
  measured.selected = ReadLines(
      text, filter, keepLabelLines, ignoreFilter, [&](int sourceLine, std::string_view line) {
        const std::string_view cut = CutLine(line, kMeasurementLineLength);
        const MeasurementLineKind kind = ClassifyMeasurementLine(cut);
        FormulaResult result;
        if (kind == MeasurementLineKind::kCalculation ||
            kind == MeasurementLineKind::kAuxiliary) {
          result = EvaluateFormula(cut.substr(1), ownCode, resolver);
        }
        if (kind == MeasurementLineKind::kCalculation && result.ok()) sum += result.value;
        sink.Take(sourceLine, kind, line.empty() ? std::string_view(" ") : cut, result);
      });
  measured.quantity = Round2(sum);
  return measured;
}

MeasurementText QuantityFromText(std::string_view text, const LabelFilter& filter,
                                 QuantityResolver* resolver, bool keepLabelLines, bool ignoreFilter,
                                 std::string_view ownCode) {
  struct ListSink final : MeasurementLineSink {
    std::vector<MeasurementLine>* lines;
    void Take(int sourceLine, MeasurementLineKind kind, std::string_view text,
              const FormulaResult& result) override {
      lines->push_back({sourceLine, kind, std::string(text), result});
    }
  };
  MeasurementText result;
  size_t lineCount = 1;
  for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
    ++lineCount;
  result.lines.reserve(lineCount);
  ListSink sink;
  sink.lines = &result.lines;
  const MeasuredQuantity measured =
      ReadMeasurementLines(text, filter, resolver, keepLabelLines, ignoreFilter, ownCode, sink);
  result.quantity = measured.quantity;
  result.selected = measured.selected;
  return result;
}

double TextQuantity(std::string_view text, const LabelFilter& filter, QuantityResolver* resolver,
                    bool ignoreFilter, std::string_view ownCode) {
  double sum = 0;
  ReadLines(text, filter, false, ignoreFilter, [&](int, std::string_view line) {
    // Cutting keeps the first character, so the kind is known before the cut.
    if (ClassifyMeasurementLine(line) != MeasurementLineKind::kCalculation) return;
    const std::string_view cut = CutLine(line, kMeasurementLineLength);
    const FormulaResult value = EvaluateFormula(cut.substr(1), ownCode, resolver);
    if (value.ok()) sum += value.value;
  });
  return Round2(sum);
}

bool TextMatchesLabelFilter(std::string_view text, const LabelFilter& filter) {
  return ReadLines(text, filter, false, false, [](int, std::string_view) {});
}

}  // namespace valmor
