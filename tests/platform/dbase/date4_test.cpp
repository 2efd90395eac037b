/*
 * Checks that YYYYMMDD text converts to day numbers and back, and that blank, short, non-digit or
 * impossible dates read as 0.
 */
#include "platform/dbase/date4.h"

#include <gtest/gtest.h>

namespace valmor::dbase {
namespace {

TEST(Date4, DayNumbersBothWays) {
  struct Case { const char* text; long day; };
  const Case cases[] = {{"20040305", 2453070}, {"20000229", 2451604}, {"19991231", 2451544},
                        {"19000101", 2415021}};
  for (const auto& c : cases) {
    EXPECT_EQ(Date4Long(c.text), c.day) << c.text;
    EXPECT_EQ(Date4Text(c.day), c.text);
  }
}

TEST(Date4, NoDateAndInvalidText) {
  EXPECT_EQ(Date4Text(0), "        ");
  // 20040230 and 19000229 are well formed but do not exist: 1900 is divisible by 100 and not by
  // 400, so it is no leap year.
  for (const char* bad : {"        ", "2004030", "20040230", "2004x305", "20041301", "19000229"})
    EXPECT_EQ(Date4Long(bad), 0) << bad;
}

}  // namespace
}  // namespace valmor::dbase
