/*
 * Hashes a cell style by seeding from its font name and number format strings, then folding every
 * other field in, packed as small integers, with a multiply-then-xor step.
 */
#include "platform/sheet/cell_style.h"

#include <functional>

namespace valmor::sheet {

std::size_t CellStyleHash::operator()(const CellStyle& s) const {
  std::size_t h =
      std::hash<std::string>()(s.font.name) ^ (std::hash<std::string>()(s.numberFormat) << 1);
  auto mix = [&h](std::uint64_t v) { h = h * 1099511628211ull ^ v; };
  // Sizes are hashed in quarter points: 10.5 becomes 42, so sizes a quarter point apart hash
  // differently.
  mix(static_cast<std::uint64_t>(s.font.size * 4));
  mix(s.font.bold | s.font.italic << 1 | s.font.underline << 2 | s.wrap << 3 | s.locked << 4);
  mix(s.font.color);
  mix(static_cast<std::uint64_t>(s.horizontal) | static_cast<std::uint64_t>(s.vertical) << 4);
  mix(static_cast<std::uint64_t>(s.left) | static_cast<std::uint64_t>(s.top) << 4 |
      static_cast<std::uint64_t>(s.bottom) << 8 | static_cast<std::uint64_t>(s.right) << 12);
  mix(s.fill);
  return h;
}

}  // namespace valmor::sheet
