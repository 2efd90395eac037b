#pragma once
// Consecutive codes for the tender workbook ("Kode fortlaufend berechnen"):
// one counter per heading level and one for the positions under the
// deepest heading. A heading that changes at level d counts on at d and
// starts every deeper counter at 1; positions count from 1 under their
// heading. Positions sharing a base code (codes with a suffix letter) share
// one number and take the letters A, B, C ... in their order.
//
// Codes are made in the active code structure (storage form).
#include <string>
#include <string_view>
#include <vector>

namespace valmor::interchange {

class BillRenumbering {
 public:
  // `levels`: the levels of the code structure (positions are the last).
  explicit BillRenumbering(int levels);

  // A change of the headings at `level` (1 = main category); levels outside
  // 1 .. levels - 1 change nothing.
  void Change(int level);
  // The new code of the current heading at `level`.
  std::string HeadingCode(int level) const;
  // The new code of the next position. `base`: the stored code of its base
  // (without suffix letter), empty for a position without suffix letter.
  std::string Position(std::string_view base);
  // The new base code of the position numbered last (without letter).
  std::string BaseCode() const;

 private:
  std::string Join(int positionNumber, bool withPosition) const;

  int levels_;
  std::vector<int> headings_;  // index d - 1 for level d
  int position_ = 0;
  char letter_ = 'A';
  std::string lastBase_;
};

}  // namespace valmor::interchange
