/*
 * Keeps the counters that give the tender workbook its consecutive codes. Change moves the heading
 * counters, Position numbers the positions and their letters, and HeadingCode and BaseCode read
 * the counters back as storage codes.
 */
#include "interchange/bill_renumbering.h"

#include <algorithm>

#include "foundation/active_code_structure.h"

namespace valmor::interchange {

BillRenumbering::BillRenumbering(int levels)
    : levels_(std::max(levels, 1)), headings_(static_cast<size_t>(levels_ - 1), 0) {}

void BillRenumbering::Change(int level) {
  if (level < 1 || level >= levels_) return;
  ++headings_[static_cast<size_t>(level - 1)];
  // Every deeper counter restarts at 1.
  for (size_t d = static_cast<size_t>(level); d < headings_.size(); ++d) headings_[d] = 1;
  position_ = 0;
  lastBase_.clear();
}

// "c1.c2. ... .n" in entry form; the heading counters alone followed by a
// zero level when `withPosition` is false.
std::string BillRenumbering::Join(int positionNumber, bool withPosition) const {
  std::string code;
  for (int counter : headings_) code += std::to_string(counter) + ".";
  code += withPosition ? std::to_string(positionNumber) : "0";
  return code;
}

std::string BillRenumbering::HeadingCode(int level) const {
  // Join(0, false) ends in ".0", and the result is truncated to `level`.
  return TruncateCode(CodeToStorage(Join(0, false)), level, CodeForm::kStorage);
}

std::string BillRenumbering::Position(std::string_view base) {
  if (base.empty()) {
    ++position_;
    lastBase_.clear();
    return CodeToStorage(Join(position_, true));
  }
  if (base != lastBase_) {
    ++position_;
    letter_ = 'A';
    lastBase_ = base;
  } else if (letter_ < 'Z') {
    ++letter_;
  }
  return CodeToStorage(Join(position_, true) + std::string(1, letter_));
}

std::string BillRenumbering::BaseCode() const { return CodeToStorage(Join(position_, true)); }

}  // namespace valmor::interchange
