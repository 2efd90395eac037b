/*
 * Picks a row's text colours from its archive number: green and lime for special positions, blue
 * and yellow for project texts, black and white otherwise.
 */
#include "estimate/text_colours.h"

#include "store/text_db.h"

namespace valmor::estimate {

TCellColors ArchiveTextColours(int kind) {
  if (kind == static_cast<int>(store::TextKind::kSpecial)) {
    return {Rgb(0, 128, 0), Rgb(0, 255, 0), kNoColor};
  }
  if (kind == static_cast<int>(store::TextKind::kProject)) {
    return {Rgb(0, 0, 255), Rgb(255, 255, 0), kNoColor};
  }
  return {Rgb(0, 0, 0), Rgb(255, 255, 255), kNoColor};
}

}  // namespace valmor::estimate
