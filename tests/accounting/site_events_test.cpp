// Site events: the list rows, the remaining contract days across
// interruptions, the end date moved by resumptions, refused orders of dates
// and what a stored page leaves in "beschr.ini".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/site_events.h"
#include "shell/description_values.h"
#include "support/temp_folder.h"

namespace valmor::accounting {
namespace {

// D takes day and month first with 2024 as the default, whereas a CalendarDate is braced as year,
// month, day.
CalendarDate D(int day, int month, int year = 2024) { return {year, month, day}; }

// File builds an in-memory profile whose [buch] section holds the given CRLF-separated keys.
ProfileFile File(const std::string& buch) { return ProfileFile::FromText("[buch]\r\n" + buch); }

// Codes keeps only the German row codes. In the expected lists upper case marks an event the
// counts report as stored, lower case the one event that could be entered next, with C first and F
// last.
std::vector<std::string> Codes(const SiteEvents& events) {
  std::vector<std::string> codes;
  for (const SiteEventRow& row : SiteEventRows(events, Language::German)) {
    codes.push_back(row.Code());
  }
  return codes;
}

// Handover 1 March 2024, 100 days; interruption 1 from 11 March, resumed
// 1 April; interruption 2 from 11 April.
constexpr const char* kTwoInterruptions =
    "begdatum=01032024\r\ndauer=100\r\nnntbr=2\r\nnwdrf=1\r\n"
    "ntbrDatum0=11032024\r\nntbrHeute0=11032024\r\n"
    "wrdfDatum0=01042024\r\nwrdfHeute0=01042024\r\nwrdfendDatum0=30062024\r\n"
    "ntbrDatum1=12042024\r\nntbrHeute1=11042024\r\n";

// Each case checks how the row codes follow nntbr and nwdrf, reading no event beyond what the
// counts report.
TEST(SiteEvents, RowsFollowTheStoredCounts) {
  struct Case {
    const char* buch;
    std::vector<std::string> codes;
  } cases[] = {
      {"", {"C", "u 1", "F"}},
      {"begdatum=01032024\r\nnntbr=1\r\nntbrHeute0=11032024\r\n", {"C", "U 1", "w 1", "F"}},
      {"begdatum=01032024\r\nnntbr=1\r\nnwdrf=1\r\nntbrHeute0=11032024\r\n"
       "wrdfHeute0=01042024\r\n",
       {"C", "U 1", "W 1", "u 2", "F"}},
      {kTwoInterruptions, {"C", "U 1", "W 1", "U 2", "w 2", "F"}},
      // Counts left apart by re-saving an earlier event: nothing beyond them is read.
      {"nntbr=1\r\nnwdrf=3\r\n", {"C", "U 1", "W 1", "u 2", "F"}},
      {"nntbr=3\r\nnwdrf=1\r\n", {"C", "U 1", "W 1", "U 2", "U 3", "w 2", "F"}},
      {"nntbr=-4\r\nnwdrf=x\r\n", {"C", "u 1", "F"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Codes(LoadSiteEvents(File(c.buch), 0)), c.codes) << c.buch;
  }
  // A damaged count is cut instead of walking millions of keys.
  const SiteEvents huge = LoadSiteEvents(File("nntbr=2000000000\r\nnwdrf=2000000000\r\n"), 0);
  // A count of 2,000,000,000 is capped at 999 entries.
  EXPECT_EQ(huge.interruptions.size(), 999u);
  EXPECT_EQ(huge.resumptions.size(), 999u);
  // Row 3 is interruption 2 and shows 11 April, the date of ntbrHeute1 rather than the 12 April of
  // ntbrDatum1. Row 4 is the open resumption 2, which has no date.
  const auto rows = SiteEventRows(LoadSiteEvents(File(kTwoInterruptions), 0), Language::Italian);
  EXPECT_EQ(rows[0].caption, "Consegna");
  EXPECT_EQ(rows[0].date, D(1, 3));
  EXPECT_EQ(rows[3].caption, "Interruzione");
  EXPECT_EQ(rows[3].date, D(11, 4));
  EXPECT_EQ(rows[4].caption, "Ripresa");
  EXPECT_TRUE(rows[4].date.IsNone());
  EXPECT_EQ(rows[5].caption, "Ultimazione");
}

// The contract gives 100 days. From 1 March to 11 March ten are used, leaving 90; from the 1 April
// resumption to 11 April ten more, leaving 80. Twenty supplementary days raise both values by 20,
// to 110 and 100, and an interruption number beyond those stored gives the last value.
TEST(SiteEvents, RemainingDaysAcrossInterruptions) {
  struct Case {
    const char* name;
    int supplementary;
    int interruption;
    int remaining;
  } cases[] = {
      {"the contract time", 0, 0, 100},
      {"ten days worked before the first", 0, 1, 90},
      {"ten more after the resumption", 0, 2, 80},
      {"supplementary days at every interruption", 20, 1, 110},
      {"supplementary days, second", 20, 2, 100},
      {"nothing beyond the stored events", 0, 5, 80},
  };
  for (const Case& c : cases) {
    const SiteEvents events = LoadSiteEvents(File(kTwoInterruptions), c.supplementary);
    EXPECT_EQ(RemainingDays(events, c.interruption), c.remaining) << c.name;
  }
  const SiteEvents events = LoadSiteEvents(File(kTwoInterruptions), 20);
  EXPECT_EQ(events.interruptions[0].remainingDays, 110);
  EXPECT_EQ(events.interruptions[1].remainingDays, 100);
  // While the first suspension date is typed, the supplementary days count.
  EXPECT_EQ(RemainingDaysIfSuspended(events, 1, D(21, 3)), 100);
  EXPECT_EQ(RemainingDaysIfSuspended(events, 3, D(1, 5)), 100);  // no resumption 2 yet
}

// 1 March plus 100 days is 9 June. The 90 days left at the 11 March interruption, counted from the
// 1 April resumption, end on 30 June. Each Check returns no refusal, each Store succeeds, and
// reloading the file equals the in-memory events, so the Store calls update both.
TEST(SiteEvents, EndDatesFromTheHandoverAndTheResumption) {
  ProfileFile file = File("");
  SiteEvents events = LoadSiteEvents(file, 0);
  SiteHandover handover;
  handover.date = D(1, 3);
  handover.duration = 100;
  handover.endDate = AddDays(handover.date, handover.duration);
  EXPECT_EQ(handover.endDate, D(9, 6));
  ASSERT_FALSE(CheckHandover(events, handover));
  ASSERT_TRUE(StoreHandover(file, events, handover));

  SiteInterruption in{D(11, 3), D(11, 3), "Regen", "Pioggia"};
  ASSERT_FALSE(CheckInterruption(events, 1, in));
  ASSERT_TRUE(StoreInterruption(file, events, 1, in));
  EXPECT_EQ(events.interruptions[0].remainingDays, 90);

  const int remaining = RemainingDays(events, 1);
  SiteResumption re{D(1, 4), D(1, 4), AddDays(D(1, 4), remaining)};
  EXPECT_EQ(re.newEndDate, D(30, 6));
  ASSERT_FALSE(CheckResumption(events, 1, re));
  ASSERT_TRUE(StoreResumption(file, events, 1, re));
  EXPECT_EQ(LoadSiteEvents(file, 0), events);
}

// A refusal is a returned value, and an accepted order returns none. An interruption may fall on
// the day of the previous resumption, and completion may fall on the day of the last interruption
// or be cleared.
TEST(SiteEvents, BadOrdersOfDatesAreRefused) {
  const SiteEvents events = LoadSiteEvents(File(kTwoInterruptions), 0);
  const SiteEvents empty = LoadSiteEvents(File(""), 0);
  SiteHandover late = events.handover;
  late.date = D(12, 3);
  EXPECT_TRUE(CheckHandover(events, late)) << "handover after the first interruption";
  EXPECT_TRUE(CheckHandover(events, SiteHandover{})) << "handover without date";
  SiteHandover negative = events.handover;
  negative.duration = -1;
  EXPECT_TRUE(CheckHandover(events, negative));

  // Refused: no handover; a suspension date before the handover; interruption 1 after its 1 April
  // resumption; interruption 2 before resumption 1; interruption 3 while interruption 2 is open;
  // no suspension date.
  EXPECT_TRUE(CheckInterruption(empty, 1, {D(1, 3), D(1, 3)})) << "no handover yet";
  EXPECT_TRUE(CheckInterruption(events, 1, {D(1, 3), D(29, 2)})) << "before the handover";
  EXPECT_TRUE(CheckInterruption(events, 1, {D(2, 4), D(2, 4)})) << "after its resumption";
  EXPECT_TRUE(CheckInterruption(events, 2, {D(31, 3), D(31, 3)})) << "before resumption 1";
  EXPECT_TRUE(CheckInterruption(events, 3, {D(1, 5), D(1, 5)})) << "interruption 2 still open";
  EXPECT_TRUE(CheckInterruption(events, 1, {D(1, 3), {}})) << "no suspension date";
  EXPECT_FALSE(CheckInterruption(events, 2, {D(1, 4), D(1, 4)})) << "on the resumption day";

  // Resumption 2 on 10 April comes before interruption 2 on 11 April; there is no interruption 3;
  // an empty resumption date is refused.
  EXPECT_TRUE(CheckResumption(events, 2, {D(10, 4), D(10, 4)})) << "before its interruption";
  EXPECT_TRUE(CheckResumption(events, 3, {D(1, 5), D(1, 5)})) << "no interruption 3";
  EXPECT_TRUE(CheckResumption(events, 2, {D(1, 5), {}})) << "no resumption date";
  EXPECT_FALSE(CheckResumption(events, 2, {D(1, 5), D(1, 5)}));

  EXPECT_TRUE(CheckCompletion(events, D(10, 4))) << "before the last interruption";
  EXPECT_FALSE(CheckCompletion(events, D(11, 4)));
  EXPECT_FALSE(CheckCompletion(events, {})) << "clearing it";
  // Every refusal is told in both languages.
  const auto refusal = CheckResumption(events, 2, {D(10, 4), D(10, 4)});
  EXPECT_FALSE(refusal->german.empty());
  EXPECT_FALSE(refusal->italian.empty());
}

// The file holds keys outside the events, [buch] artikel and the [anw] section, as well as an
// ntbrDatum2 beyond the count of 2.
TEST(SiteEvents, StoringKeepsTheKeysAndTheirForms) {
  valmor::testing::TempFolder folder;
  const auto path = folder.Write("beschr.ini",
                                 "[buch]\r\nartikel=12\r\n" + std::string(kTwoInterruptions) +
                                     "ntbrDatum2=01052024\r\n[anw]\r\nbetrag1=5.000\r\n");
  ProfileFile file(path);
  SiteEvents events = LoadSiteEvents(file, 0);
  // Saving interruption 1 makes it the last one.
  SiteInterruption first = events.interruptions[0];
  first.reasonGe = "Frost";
  // Storing interruption 1 cuts nntbr to 1 while resumption 1 keeps nwdrf at 1. The German reason
  // is written under ntbrgrndGE0, and dates keep their DDMMYYYY form.
  ASSERT_TRUE(StoreInterruption(file, events, 1, first));
  ASSERT_TRUE(StoreCompletion(file, events, D(30, 9)));

  ProfileFile reread(path);
  EXPECT_EQ(reread.ReadString("buch", "nntbr"), "1");
  EXPECT_EQ(reread.ReadString("buch", "nwdrf"), "1");
  EXPECT_EQ(reread.ReadString("buch", "ntbrgrndGE0"), "Frost");
  EXPECT_EQ(reread.ReadString("buch", "ntbrHeute0"), "11032024");
  EXPECT_EQ(reread.ReadString("buch", "frtgDatum"), "30092024");
  EXPECT_EQ(reread.ReadString("buch", "artikel"), "12");
  // Keys that no event uses keep their text unchanged, including the "5.000".
  EXPECT_EQ(reread.ReadString("anw", "betrag1"), "5.000");
  EXPECT_EQ(LoadSiteEvents(reread, 0), events);

  ASSERT_TRUE(StoreCompletion(file, events, {}));
  // Clearing the completion writes an empty value instead of removing the key, so the "x" default
  // is not returned.
  EXPECT_EQ(ProfileFile(path).ReadString("buch", "frtgDatum", "x"), "");
}

}  // namespace
}  // namespace valmor::accounting
