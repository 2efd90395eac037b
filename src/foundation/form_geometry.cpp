/*
 * Computes form geometry as plain numbers: GrowClientToFit widens a client area to cover its
 * controls, and AdaptFormToScreen keeps a form's size below 1600 pixels or, from 1600 on, enlarges
 * it by half with EnlargeByHalf.
 */
#include "foundation/form_geometry.h"

#include <algorithm>

namespace valmor {

namespace {
constexpr int kWideScreen = 1600;
constexpr int kMaxWideFormWidth = 1595;
constexpr int kExtraWideHeight = 100;
}  // namespace

Size GrowClientToFit(Size client, std::span<const Rect> countedControls) {
  int right = 0;
  int bottom = 0;
  for (const auto& r : countedControls) {
    right = std::max(right, r.left + r.width);
    bottom = std::max(bottom, r.top + r.height);
  }
  // With no counted controls, right and bottom stay 0, so the result is at least 40 by 20.
  return {std::max(client.width, right + 40), std::max(client.height, bottom + 20)};
}

int EnlargeByHalf(int n) { return n + n / 2; }

ScreenAdaptation AdaptFormToScreen(const ScreenAdaptationRequest& request) {
  ScreenAdaptation result;
  Rect form = request.form;
  const int w = request.screenWidth;
  if (w < kWideScreen || request.noWideScreenAdaptation) {
    // A form wider than the screen is put at the left edge rather than
    // beyond it, so its title bar stays reachable.
    if (request.centre) form.left = std::max((w - form.width) / 2, 0);
    // This height applies only at exactly 800 pixels; screens from 801 to 1023 keep the design
    // height.
    if (request.heightFor800 > 0 && w == 800) form.height = request.heightFor800;
    if (request.heightForWide > 0 && w >= 1024) form.height = request.heightForWide;
    result.form = form;
    return result;
  }
  int width = EnlargeByHalf(form.width);
  // A 1100-pixel form becomes 1650, which is over 1600, so it is capped at 1595.
  if (width > kWideScreen) width = kMaxWideFormWidth;
  if (form.left + width > kWideScreen) form.left = std::max((kWideScreen - width) / 2, 1);
  form.width = width;
  form.height = EnlargeByHalf(form.height);
  if (request.heightForWide > 0) form.height = request.heightForWide + kExtraWideHeight;
  result.form = form;
  result.enlargeControls = true;
  return result;
}

}  // namespace valmor
