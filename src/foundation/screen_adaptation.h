#pragma once
// Geometry of the windows on the user's screen: how a window grows to hold
// its relabelled controls, and how it is centred on ordinary screens or
// enlarged by half on screens 1600 pixels wide.

namespace valmor {

struct FormPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// n enlarged by half, with integer division: n + n / 2.
int EnlargedByHalf(int n);

// True when windows are enlarged: a screen at least 1600 pixels wide and
// the adaptation not switched off by the user.
bool EnlargesForWideScreen(int screenWidth, bool adaptationOff);

// Where a window goes when it is created. On ordinary screens it keeps its
// size; with `centre` it is centred horizontally (never left of the screen
// edge); `height800` (> 0) applies on screens exactly 800 pixels wide and
// `heightWide` (> 0) on screens from 1024 pixels. On wide screens width and
// height are enlarged by half, the width capped at 1595 when it would
// exceed 1600, the window moved left when it would reach past 1600 pixels,
// and a positive `heightWide` gives the height heightWide + 100.
FormPlacement AdaptedFormPlacement(const FormPlacement& form, int screenWidth, bool adaptationOff,
                                   bool centre, int height800, int heightWide);

// The size of a window after relabelling: it grows to 40 pixels beyond the
// rightmost and 20 pixels below the lowest control, and never shrinks.
struct FormSize {
  int width = 0;
  int height = 0;
};
FormSize GrownFormSize(const FormSize& current, int rightEdge, int bottomEdge);

}  // namespace valmor
