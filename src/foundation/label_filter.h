#pragma once
// The label filter ("Kürzel" / "sigle") of a project table: which groups of
// measurement lines count. Label lines ("!A", "!!KELLER") divide a text into
// groups; the filter is set from a text the user types:
//   ""            off: every line counts;
//   "!"           unlabelled only: only the lines before the first label;
//   "!A;!B"       the groups of the listed labels (all with the same number
//                 of leading "!", the filter's depth);
//   "-!A;!B"      every group except the listed ones;
//   "!!K+!A;..."  combined: group !A inside the outer group !!K.
// The lines "!!" and "!-" select and deselect in every mode.
#include <array>
#include <string>
#include <string_view>

#include "foundation/bilingual.h"

namespace valmor {

class LabelFilter {
 public:
  enum class Mode { kOff, kUnlabelledOnly, kLabelList };
  static constexpr int kMaxLabels = 10;

  // What a label line does to the selection while a text is read.
  struct Decision {
    bool selected;  // the selection state after the label
    bool show;      // the label line itself is shown when also selected
  };

  // Sets the filter from the text the user typed. False when it is invalid: a part
  // not beginning with "!", parts of different depths, more than kMaxLabels
  // labels, or no label at all; the filter is then off.
  bool Set(std::string_view filterText);

  Mode mode() const { return mode_; }
  bool exclude() const { return exclude_; }
  bool combined() const { return combined_; }
  int depth() const { return depth_; }
  int labelCount() const { return labelCount_; }
  std::string_view label(int i) const { return labels_[i]; }
  bool Lists(std::string_view label) const;

  // The decision for label line `label` in label-list mode. `outerLabel`
  // belongs to the reading of one text (empty at its start); combined mode
  // keeps the last outer label ("!!K") in it.
  Decision Decide(std::string_view label, bool selected, std::string_view& outerLabel) const;

 private:
  bool ListsCombined(std::string_view outerLabel, std::string_view label) const;

  Mode mode_ = Mode::kOff;
  bool exclude_ = false;
  bool combined_ = false;
  int depth_ = 0;
  int labelCount_ = 0;
  std::array<std::string, kMaxLabels> labels_;
};

// SetLabelFilter: filter.Set(filterText).
bool SetLabelFilter(LabelFilter& filter, std::string_view filterText);

// Shown when SetLabelFilter fails; the operation is then not started.
TextPair LabelFilterErrorMessage();

}  // namespace valmor
