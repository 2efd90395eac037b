#pragma once
// The geometry rules of re-labelling and screen adaptation, as pure functions
// over numbers: the window toolkit measures the form and its controls, calls
// these, and applies the result.
#include <span>

namespace valmor {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// After re-labelling, a form grows so that every counted control fits with
// 40 pixels to its right and 20 below (right/bottom edges start at 0). Forms
// only grow, never shrink.
Size GrowClientToFit(Size client, std::span<const Rect> countedControls);

// n enlarged by half: n + n/2 (integer division).
int EnlargeByHalf(int n);

struct ScreenAdaptationRequest {
  int screenWidth = 0;
  bool noWideScreenAdaptation = false;
  bool centre = false;
  int heightFor800 = 0;   // form height on 800-pixel screens; 0 keeps it
  int heightForWide = 0;  // form height on wide screens; 0 keeps it
  Rect form;              // the form's design geometry
};

struct ScreenAdaptation {
  Rect form;  // new form geometry
  // Edits lose automatic sizing in both cases.
  // When true, every control gets left := EnlargeByHalf(left) (top and height
  // stay); labels, buttons, check boxes, unaligned panels, group boxes, edits,
  // combo boxes, memos, radio groups and tree lists also get the enlarged
  // width, and every tree-list column its enlarged width.
  bool enlargeControls = false;
};

// Positions and sizes a form for the screen. Below 1600 pixels (or with the
// adaptation off) the form keeps its size, is centred when asked for (never
// left of the screen's edge) and takes the 800-pixel or wide-screen height
// when given; from 1600 pixels on it is enlarged by half, at most 1595 pixels
// wide, and kept on the screen.
ScreenAdaptation AdaptFormToScreen(const ScreenAdaptationRequest& request);

}  // namespace valmor
