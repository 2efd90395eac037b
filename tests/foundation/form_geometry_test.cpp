#include "foundation/form_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace valmor {
namespace {

TEST(GrowClientToFit, GrowsBeyondTheFarthestControlButNeverShrinks) {
  const std::vector<Rect> controls = {{10, 10, 300, 20}, {500, 400, 120, 25}};
  EXPECT_EQ(GrowClientToFit({400, 300}, controls), (Size{660, 445}));
  EXPECT_EQ(GrowClientToFit({900, 800}, controls), (Size{900, 800}));
  EXPECT_EQ(GrowClientToFit({10, 10}, {}), (Size{40, 20}));
}

TEST(AdaptFormToScreen, EnlargesOnWideScreensOnly) {
  struct Case {
    int screen;
    bool off;
    bool centre;
    int h800, hWide;
    Rect form;
    Rect expected;
    bool enlarge;
  };
  const Case cases[] = {
      // wide screen: enlarged by half, capped at 1595 and kept on screen
      {1600, false, true, 0, 0, {100, 50, 1200, 600}, {2, 50, 1595, 900}, true},
      {1600, false, true, 0, 0, {0, 0, 800, 500}, {0, 0, 1200, 750}, true},
      {1600, false, false, 0, 0, {0, 0, 736, 400}, {0, 0, 1104, 600}, true},
      {1600, false, false, 0, 0, {0, 0, 1100, 400}, {0, 0, 1595, 600}, true},
      {1600, false, false, 0, 0, {300, 0, 1100, 400}, {2, 0, 1595, 600}, true},
      {1920, false, true, 0, 500, {0, 0, 800, 400}, {0, 0, 1200, 600}, true},
      // narrow screens: design size, centred when asked, the given heights
      {1280, false, true, 0, 0, {0, 0, 736, 400}, {272, 0, 736, 400}, false},
      {1280, false, false, 0, 0, {7, 0, 736, 400}, {7, 0, 736, 400}, false},
      {800, false, true, 550, 700, {0, 0, 640, 400}, {80, 0, 640, 550}, false},
      {1024, false, false, 550, 700, {0, 0, 640, 400}, {0, 0, 640, 700}, false},
      {1600, true, true, 0, 0, {0, 0, 800, 400}, {400, 0, 800, 400}, false},
      // a form wider than the screen starts at the left edge
      {1024, false, true, 0, 0, {0, 0, 1200, 400}, {0, 0, 1200, 400}, false},
  };
  for (const auto& c : cases) {
    const auto r = AdaptFormToScreen({c.screen, c.off, c.centre, c.h800, c.hWide, c.form});
    EXPECT_EQ(r.form, c.expected) << c.screen << " " << c.form.width;
    EXPECT_EQ(r.enlargeControls, c.enlarge) << c.screen << " " << c.form.width;
  }
  // With a wide-screen height the enlarged form takes that height + 100.
  EXPECT_EQ(AdaptFormToScreen({1600, false, true, 0, 560, {0, 0, 800, 400}}).form.height, 660);
}

}  // namespace
}  // namespace valmor
