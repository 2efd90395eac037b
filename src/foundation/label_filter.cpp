/*
 * Turns the text a user types into a label filter and decides, line by line, what each label line
 * does to the selection. Set parses into a fresh LabelFilter and copies it over the current one
 * only when the whole text is valid. Decide is then called for each label line of one text in
 * order, and the caller keeps outerLabel between those calls.
 */
#include "foundation/label_filter.h"

namespace valmor {

namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

int LeadingMarks(std::string_view s) {
  int n = 0;
  while (n < static_cast<int>(s.size()) && s[n] == '!') ++n;
  return n;
}

}  // namespace

// Resetting first means every false return below leaves the filter off.
bool LabelFilter::Set(std::string_view filterText) {
  *this = LabelFilter();
  filterText = TrimBlanks(filterText);
  if (filterText.empty()) return true;
  if (filterText == "!") {
    mode_ = Mode::kUnlabelledOnly;
    return true;
  }
  LabelFilter parsed;
  if (filterText.front() == '-') {
    parsed.exclude_ = true;
    filterText.remove_prefix(1);
  }
  // Combined mode is chosen once for the whole text as soon as any part contains "+!".
  parsed.combined_ = filterText.find("+!") != std::string_view::npos;
  while (!filterText.empty()) {
    const size_t semicolon = filterText.find(';');
    const std::string_view part = TrimBlanks(filterText.substr(0, semicolon));
    filterText.remove_prefix(semicolon == std::string_view::npos ? filterText.size()
                                                                    : semicolon + 1);
    // Parts shorter than two characters, such as a lone "!" or the empty part between ";;", are
    // skipped rather than rejected.
    if (part.size() < 2) continue;
    if (part.front() != '!') return false;
    const int marks = LeadingMarks(part);
    // The first part fixes the depth; "!A;!!B" fails because 2 leading marks differ from 1.
    if (parsed.labelCount_ > 0 && marks != parsed.depth_) return false;
    if (parsed.labelCount_ == kMaxLabels) return false;
    parsed.depth_ = marks;
    parsed.labels_[parsed.labelCount_++] = std::string(part);
  }
  if (parsed.labelCount_ == 0) return false;
  parsed.mode_ = Mode::kLabelList;
  *this = std::move(parsed);
  return true;
}

bool LabelFilter::Lists(std::string_view label) const {
  for (int i = 0; i < labelCount_; ++i) {
    if (labels_[i] == label) return true;
  }
  return false;
}

bool LabelFilter::ListsCombined(std::string_view outerLabel, std::string_view label) const {
  for (int i = 0; i < labelCount_; ++i) {
    const std::string_view listed = labels_[i];
    // Outer "!!K" (3) and label "!A" (2) match only a listed part of exactly 6 characters,
    // "!!K+!A".
    if (listed.size() == outerLabel.size() + 1 + label.size() && listed.starts_with(outerLabel) &&
        listed[outerLabel.size()] == '+' && listed.ends_with(label)) {
      return true;
    }
  }
  return false;
}

LabelFilter::Decision LabelFilter::Decide(std::string_view label, bool selected,
                                          std::string_view& outerLabel) const {
  if (label == "!!") return {true, true};
  if (label == "!-") return {false, true};
  if (combined_) {
    // A label with at least two leading "!" becomes the outer label and turns the selection off;
    // labels inside it are then checked against the listed "outer+label" pairs.
    if (label.size() > 1 && label[1] == '!') {
      outerLabel = label;
      return {false, false};
    }
    return {ListsCombined(outerLabel, label), false};
  }
  const int marks = LeadingMarks(label);
  // A deeper label turns the selection off, and a shallower one keeps it; at the filter's depth,
  // exclude flips whether a listed label selects.
  if (marks > depth_) return {false, false};
  if (marks < depth_) return {selected, true};
  return {Lists(label) != exclude_, false};
}

bool SetLabelFilter(LabelFilter& filter, std::string_view filterText) {
  return filter.Set(filterText);
}

TextPair LabelFilterErrorMessage() {
  return {"Fehler in der K\xC3\xBCrzelangabe", "Errore nella specifica delle sigle"};
}

}  // namespace valmor
