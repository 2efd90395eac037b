#pragma once
// The site events of a project's accounting: the handover of the site, the
// interruptions and resumptions of the works and their completion, kept in
// section "buch" of "beschr.ini". The contract time runs from the handover;
// each interruption stops it and each resumption starts it again, moving the
// contract end date by the days that were left.
//
// Keys: "begdatum", "dauer", "enddatum", "ubgbortge"/"ubgbortit",
// "ubgbarbge"/"ubgbarbit", "ermge"/"ermit"; "nntbr" and "nwdrf" count the
// interruptions and resumptions; interruption k (from 1) is "ntbrDatum<k-1>"
// (date of its minute), "ntbrHeute<k-1>" (date the works stop),
// "ntbrgrndGE<k-1>"/"ntbrgrndIT<k-1>" (reason); resumption k is
// "wrdfDatum<k-1>" (minute), "wrdfHeute<k-1>" (date the works resume),
// "wrdfendDatum<k-1>" (new contract end); "frtgDatum" is the completion.
// Resumption k belongs to interruption k.
#include <optional>
#include <string>
#include <vector>

#include "foundation/bilingual.h"
#include "foundation/dates.h"
#include "platform/profile/profile_file.h"

namespace valmor::shell {
struct Description;
}

namespace valmor::accounting {

struct SiteHandover {
  CalendarDate date;     // begdatum
  int duration = 0;      // dauer, contract days
  CalendarDate endDate;  // enddatum
  std::string placeGe, placeIt, worksGe, worksIt, authorisationGe, authorisationIt;
  bool operator==(const SiteHandover&) const = default;
};

struct SiteInterruption {
  CalendarDate minuteDate;     // ntbrDatum
  CalendarDate suspendedFrom;  // ntbrHeute
  std::string reasonGe, reasonIt;
  int remainingDays = 0;  // computed, never stored
  bool operator==(const SiteInterruption&) const = default;
};

struct SiteResumption {
  CalendarDate minuteDate;  // wrdfDatum
  CalendarDate resumedOn;   // wrdfHeute
  CalendarDate newEndDate;  // wrdfendDatum
  bool operator==(const SiteResumption&) const = default;
};

struct SiteEvents {
  SiteHandover handover;
  std::vector<SiteInterruption> interruptions;  // 1 ... nntbr
  std::vector<SiteResumption> resumptions;      // 1 ... nwdrf
  CalendarDate completion;                      // frtgDatum
  int supplementaryDays = 0;  // additional days of the supplementary contracts
  bool operator==(const SiteEvents&) const = default;
};

// The additional working days of supplementary contracts 1 ... znum.
int SupplementaryDays(const shell::Description& record);

// `date` moved by `days` (no date stays none).
CalendarDate AddDays(const CalendarDate& date, long days);
// Whole days from `from` to `to`; 0 when either is no date.
long DaysBetween(const CalendarDate& from, const CalendarDate& to);

// Every event of the file, the remaining days of each interruption computed.
SiteEvents LoadSiteEvents(const ProfileFile& file, int supplementaryDays);

// Contract days left when interruption `i` stops the works (i = 0: the
// contract duration plus the supplementary days). Starting from those days,
// each interruption j takes off the days worked since the works last started
// (the handover for j = 1, resumption j - 1 after that). Only stored events
// are read: a missing date takes nothing off.
int RemainingDays(const SiteEvents& events, int i);
// The remaining days of interruption i were its suspension date
// `suspendedFrom` (while it is being typed).
int RemainingDaysIfSuspended(const SiteEvents& events, int i, const CalendarDate& suspendedFrom);

// The rows of the events list, in this order: the handover, each
// interruption followed by its resumption, one row for the next event to
// record (a new interruption, or the resumption of the open one), the
// completion.
enum class SiteRowKind { kHandover, kInterruption, kResumption, kCompletion };
struct SiteEventRow {
  SiteRowKind kind = SiteRowKind::kHandover;
  int number = 0;       // interruption or resumption number (from 1)
  bool isNew = false;   // a row for an event not yet recorded
  std::string caption;  // in the language asked for
  CalendarDate date;
  // "C", "U 1", "u 2", "W 1", "w 1", "F".
  std::string Code() const;
  bool operator==(const SiteEventRow&) const = default;
};
std::vector<SiteEventRow> SiteEventRows(const SiteEvents& events, Language language);

// Checks before a page is stored; an empty result means the page may be
// stored. The refusals name what is wrong in both languages.
std::optional<TextPair> CheckHandover(const SiteEvents& events, const SiteHandover& handover);
std::optional<TextPair> CheckInterruption(const SiteEvents& events, int i,
                                          const SiteInterruption& interruption);
std::optional<TextPair> CheckResumption(const SiteEvents& events, int i,
                                        const SiteResumption& resumption);
std::optional<TextPair> CheckCompletion(const SiteEvents& events, const CalendarDate& completion);

// Store one page into `events` and the file. Interruption i becomes the
// last interruption (the count becomes i), resumption i the last
// resumption. False when the file could not be written (`events` then
// holds the page all the same, as the window shows it).
bool StoreHandover(ProfileFile& file, SiteEvents& events, const SiteHandover& handover);
bool StoreInterruption(ProfileFile& file, SiteEvents& events, int i,
                       const SiteInterruption& interruption);
bool StoreResumption(ProfileFile& file, SiteEvents& events, int i,
                     const SiteResumption& resumption);
bool StoreCompletion(ProfileFile& file, SiteEvents& events, const CalendarDate& completion);

}  // namespace valmor::accounting
