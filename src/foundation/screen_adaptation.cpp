/*
 * Works out where a window goes and how big it is from the screen width. Below 1600 pixels, or
 * with the adaptation off, a window keeps its size and may be centred or given a fixed height;
 * otherwise both width and height grow by half. GrownFormSize separately widens a window so it
 * holds its controls.
 */
#include "foundation/screen_adaptation.h"

#include <algorithm>

namespace valmor {

namespace {
constexpr int kWideScreen = 1600;
constexpr int kWideScreenMaxWidth = 1595;
}  // namespace

int EnlargedByHalf(int n) { return n + n / 2; }

bool EnlargesForWideScreen(int screenWidth, bool adaptationOff) {
  return screenWidth >= kWideScreen && !adaptationOff;
}

FormPlacement AdaptedFormPlacement(const FormPlacement& form, int screenWidth, bool adaptationOff,
                                   bool centre, int height800, int heightWide) {
  FormPlacement result = form;
  if (!EnlargesForWideScreen(screenWidth, adaptationOff)) {
    if (centre) result.left = std::max(0, (screenWidth - form.width) / 2);
    if (height800 > 0 && screenWidth == 800) result.height = height800;
    if (heightWide > 0 && screenWidth >= 1024) result.height = heightWide;
    return result;
  }
  int width = EnlargedByHalf(form.width);
  // Example: a width of 1100 grows to 1650, which passes 1600, so 1595 is used.
  if (width > kWideScreen) width = kWideScreenMaxWidth;
  // With a width of 1595 the window moves to (1600 - 1595) / 2 = 2.
  if (form.left + width > kWideScreen) result.left = std::max((kWideScreen - width) / 2, 1);
  result.width = width;
  result.height = EnlargedByHalf(form.height);
  if (heightWide > 0) result.height = heightWide + 100;
  return result;
}

FormSize GrownFormSize(const FormSize& current, int rightEdge, int bottomEdge) {
  return {std::max(current.width, rightEdge + 40), std::max(current.height, bottomEdge + 20)};
}

}  // namespace valmor
