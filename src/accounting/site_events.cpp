/*
 * Reads, checks and writes the site events of section "buch". LoadSiteEvents turns the keys into a
 * SiteEvents and then derives each interruption's remaining days. The Store functions change the
 * events in memory, recompute those days where the change feeds them, and then write the page's
 * keys. Remaining days form a chain: each interruption takes off the days from the last start (the
 * handover or the previous resumption) to its own suspension date. The Check functions run before
 * a page is stored, and SiteEventRows builds the list rows from the same structure.
 */
#include "accounting/site_events.h"

#include <algorithm>

#include "shell/description.h"
#include "shell/description_values.h"

namespace valmor::accounting {

namespace {

// Every key is read from and written to this one section.
constexpr const char* kBuch = "buch";

// Stored keys count from 0 while events count from 1, so interruption 1 is "ntbrDatum0" and
// interruption 3 is "ntbrDatum2".
std::string Indexed(const char* stem, int number) { return stem + std::to_string(number - 1); }

CalendarDate ReadDate(const ProfileFile& file, const std::string& key) {
  return shell::DateFromStored(file.ReadString(kBuch, key));
}

// Counts beyond what a hand-edited file could sensibly hold are cut, so a
// damaged count cannot make the reader walk millions of keys.
constexpr int kMostEvents = 999;

// Clamping to 0 ... 999 turns a negative count into no events and caps a huge one at 999 reads.
int ReadCount(const ProfileFile& file, const char* key) {
  return std::clamp(shell::CountFromStored(file.ReadString(kBuch, key, "0"), 0), 0, kMostEvents);
}

// Where the works last started before interruption i: the handover for the
// first, resumption i - 1 after that; no date when it is not stored.
CalendarDate WorksStarted(const SiteEvents& events, int i) {
  // Interruption 1, and any i below it, counts from the handover date.
  if (i <= 1) return events.handover.date;
  // Resumption i - 1 sits at index i - 2: interruption 3 reads resumptions[1]. A resumption not
  // yet stored yields an empty date, so DaysBetween gives 0 and nothing is taken off.
  const std::size_t resumption = static_cast<std::size_t>(i - 2);
  return resumption < events.resumptions.size() ? events.resumptions[resumption].resumedOn
                                                : CalendarDate{};
}

// Writes the pairs in order; false at the first that fails.
bool WriteAll(ProfileFile& file,
              std::initializer_list<std::pair<std::string, std::string>> values) {
  // Pairs before a failing one stay written. Each Store call lists its count key last, so a failed
  // page write leaves the stored count unchanged.
  for (const auto& [key, value] : values) {
    if (!file.WriteString(kBuch, key, value)) return false;
  }
  return true;
}

std::string Count(std::size_t n) { return std::to_string(n); }

// The field's name is appended to a shared prefix in each language.
TextPair DateMissing(const char* german, const char* italian) {
  return {std::string("Bitte ein gültiges Datum eingeben: ") + german,
          std::string("Inserire una data valida: ") + italian};
}

}  // namespace

int SupplementaryDays(const shell::Description& record) {
  int days = 0;
  // At most kMaxSupplementaryContracts entries are read, and none when znum is negative.
  const int contracts = std::clamp(record.znum, 0, shell::kMaxSupplementaryContracts);
  for (int k = 0; k < contracts; ++k) days += record.contracts[k].additionalDays;
  return days;
}

CalendarDate AddDays(const CalendarDate& date, long days) {
  const long day = DateToEngine(date);
  // An engine day of 0 or less is taken as no date, so the result is an empty date and not a
  // shifted one.
  if (day <= 0) return {};
  return DateFromEngine(day + days);
}

long DaysBetween(const CalendarDate& from, const CalendarDate& to) {
  const long a = DateToEngine(from);
  const long b = DateToEngine(to);
  // The result is negative when `to` comes before `from`. The checks test for < 0, so two events
  // on the same day pass.
  if (a <= 0 || b <= 0) return 0;
  return b - a;
}

SiteEvents LoadSiteEvents(const ProfileFile& file, int supplementaryDays) {
  SiteEvents events;
  SiteHandover& h = events.handover;
  h.date = ReadDate(file, "begdatum");
  h.duration = shell::CountFromStored(file.ReadString(kBuch, "dauer", "0"), 0);
  h.endDate = ReadDate(file, "enddatum");
  h.placeGe = file.ReadString(kBuch, "ubgbortge");
  h.placeIt = file.ReadString(kBuch, "ubgbortit");
  h.worksGe = file.ReadString(kBuch, "ubgbarbge");
  h.worksIt = file.ReadString(kBuch, "ubgbarbit");
  h.authorisationGe = file.ReadString(kBuch, "ermge");
  h.authorisationIt = file.ReadString(kBuch, "ermit");
  // Only the first nntbr interruptions are read. Keys beyond the count, left after a list was
  // shortened, are ignored.
  const int interruptions = ReadCount(file, "nntbr");
  for (int i = 1; i <= interruptions; ++i) {
    SiteInterruption in;
    in.minuteDate = ReadDate(file, Indexed("ntbrDatum", i));
    in.suspendedFrom = ReadDate(file, Indexed("ntbrHeute", i));
    in.reasonGe = file.ReadString(kBuch, Indexed("ntbrgrndGE", i));
    in.reasonIt = file.ReadString(kBuch, Indexed("ntbrgrndIT", i));
    events.interruptions.push_back(std::move(in));
  }
  const int resumptions = ReadCount(file, "nwdrf");
  for (int i = 1; i <= resumptions; ++i) {
    SiteResumption re;
    re.minuteDate = ReadDate(file, Indexed("wrdfDatum", i));
    re.resumedOn = ReadDate(file, Indexed("wrdfHeute", i));
    re.newEndDate = ReadDate(file, Indexed("wrdfendDatum", i));
    events.resumptions.push_back(re);
  }
  events.completion = ReadDate(file, "frtgDatum");
  events.supplementaryDays = supplementaryDays;
  // This runs as a second pass, after the resumptions and supplementaryDays are set, because
  // RemainingDays reads both through WorksStarted.
  for (int i = 1; i <= interruptions; ++i) {
    events.interruptions[i - 1].remainingDays = RemainingDays(events, i);
  }
  return events;
}

int RemainingDays(const SiteEvents& events, int i) {
  // Worked example: duration 100, 10 supplementary days, handover on day 1000 and interruption 1
  // from day 1030 leave 110 - 30 = 80. With resumption 1 on day 1050 and interruption 2 from day
  // 1070, 80 - 20 = 60 are left.
  long remaining = static_cast<long>(events.handover.duration) + events.supplementaryDays;
  // i is capped at the stored interruptions; i of 0 or below runs no step and returns the full
  // days.
  const int stored = std::min<int>(i, static_cast<int>(events.interruptions.size()));
  for (int j = 1; j <= stored; ++j) {
    remaining -= DaysBetween(WorksStarted(events, j), events.interruptions[j - 1].suspendedFrom);
  }
  return static_cast<int>(remaining);
}

int RemainingDaysIfSuspended(const SiteEvents& events, int i, const CalendarDate& suspendedFrom) {
  // This does not read interruption i's own stored date. In the example above, typing interruption
  // 2 from day 1060 gives 80 - 10 = 70.
  return static_cast<int>(RemainingDays(events, i - 1) -
                          DaysBetween(WorksStarted(events, i), suspendedFrom));
}

std::string SiteEventRow::Code() const {
  switch (kind) {
    case SiteRowKind::kHandover:
      return "C";
    case SiteRowKind::kCompletion:
      return "F";
    case SiteRowKind::kInterruption:
      // A lowercase letter marks the row for an event not yet recorded, e.g. "u 3".
      return (isNew ? "u " : "U ") + std::to_string(number);
    case SiteRowKind::kResumption:
      return (isNew ? "w " : "W ") + std::to_string(number);
  }
  // Reached only for a kind value outside the enumerators.
  return {};
}

std::vector<SiteEventRow> SiteEventRows(const SiteEvents& events, Language language) {
  const std::string handover = PickText("Übergabe", "Consegna", language);
  const std::string interruption = PickText("Unterbrechung", "Interruzione", language);
  const std::string resumption = PickText("Wiederaufnahme", "Ripresa", language);
  const std::string completion = PickText("Fertigstellung", "Ultimazione", language);
  std::vector<SiteEventRow> rows;
  rows.push_back({SiteRowKind::kHandover, 0, false, handover, events.handover.date});
  const int interruptions = static_cast<int>(events.interruptions.size());
  const int resumptions = static_cast<int>(events.resumptions.size());
  for (int i = 1; i <= interruptions; ++i) {
    rows.push_back({SiteRowKind::kInterruption, i, false, interruption,
                    events.interruptions[i - 1].suspendedFrom});
    // A resumption row follows its interruption only when that resumption is stored.
    if (resumptions >= i) {
      rows.push_back({SiteRowKind::kResumption, i, false, resumption,
                      events.resumptions[i - 1].resumedOn});
    }
  }
  // With 2 interruptions and 1 resumption, the rows are C, U 1, W 1, U 2, w 2, F. Once every
  // interruption has its resumption, the new row is interruption count + 1.
  if (resumptions >= interruptions) {
    rows.push_back({SiteRowKind::kInterruption, interruptions + 1, true, interruption, {}});
  } else {
    // The first interruption without its resumption.
    rows.push_back({SiteRowKind::kResumption, resumptions + 1, true, resumption, {}});
  }
  // The completion row is always listed, with an empty date while none is stored.
  rows.push_back({SiteRowKind::kCompletion, 0, false, completion, events.completion});
  return rows;
}

std::optional<TextPair> CheckHandover(const SiteEvents& events, const SiteHandover& handover) {
  if (handover.date.IsNone()) return DateMissing("Übergabe", "consegna");
  if (handover.duration < 0) {
    return TextPair{"Die Dauer darf nicht negativ sein", "La durata non può essere negativa"};
  }
  // A first interruption without a suspension date gives 0 days here and passes.
  if (!events.interruptions.empty() &&
      DaysBetween(handover.date, events.interruptions.front().suspendedFrom) < 0) {
    return TextPair{"Die Übergabe liegt nach der ersten Unterbrechung",
                    "La consegna è successiva alla prima interruzione"};
  }
  return std::nullopt;
}

std::optional<TextPair> CheckInterruption(const SiteEvents& events, int i,
                                          const SiteInterruption& interruption) {
  if (events.handover.date.IsNone()) {
    return TextPair{"Zuerst die Übergabe erfassen", "Registrare prima la consegna"};
  }
  // i may run from 1 to min(resumptions, interruptions) + 1. A stored interruption can be edited,
  // but a new one needs the previous one resumed. With 2 interruptions and 1 resumption, i may be
  // 1 or 2, not 3.
  if (i < 1 || i > static_cast<int>(events.resumptions.size()) + 1 ||
      i > static_cast<int>(events.interruptions.size()) + 1) {
    return TextPair{"Die vorherige Unterbrechung hat noch keine Wiederaufnahme",
                    "L'interruzione precedente non ha ancora una ripresa"};
  }
  if (interruption.suspendedFrom.IsNone()) {
    return DateMissing("Einstellungsdatum", "data sospensione");
  }
  if (interruption.minuteDate.IsNone()) return DateMissing("Heute", "oggi");
  // The suspension is checked against the last start: the handover for i = 1, resumption i - 1
  // after that.
  if (DaysBetween(WorksStarted(events, i), interruption.suspendedFrom) < 0) {
    return i == 1 ? TextPair{"Die Unterbrechung liegt vor der Übergabe",
                             "L'interruzione precede la consegna"}
                  : TextPair{"Die Unterbrechung liegt vor der vorherigen Wiederaufnahme",
                             "L'interruzione precede la ripresa precedente"};
  }
  // When interruption i already has its resumption, the new suspension date must not fall after
  // it.
  if (static_cast<int>(events.resumptions.size()) >= i &&
      DaysBetween(interruption.suspendedFrom, events.resumptions[i - 1].resumedOn) < 0) {
    return TextPair{"Die Unterbrechung liegt nach ihrer Wiederaufnahme",
                    "L'interruzione è successiva alla sua ripresa"};
  }
  return std::nullopt;
}

std::optional<TextPair> CheckResumption(const SiteEvents& events, int i,
                                        const SiteResumption& resumption) {
  // A resumption needs its interruption, and resumptions are entered in order. With 2
  // interruptions and no resumption, only i = 1 passes.
  if (i < 1 || i > static_cast<int>(events.interruptions.size()) ||
      i > static_cast<int>(events.resumptions.size()) + 1) {
    return TextPair{"Zu dieser Wiederaufnahme gibt es keine Unterbrechung",
                    "Non esiste un'interruzione per questa ripresa"};
  }
  if (resumption.resumedOn.IsNone()) return DateMissing("Wiederaufnahmedatum", "data ripresa");
  if (resumption.minuteDate.IsNone()) return DateMissing("Heute", "oggi");
  // Indexing is in range because the first check keeps i within the interruptions.
  if (DaysBetween(events.interruptions[i - 1].suspendedFrom, resumption.resumedOn) < 0) {
    return TextPair{"Die Wiederaufnahme liegt vor der Unterbrechung",
                    "La ripresa precede l'interruzione"};
  }
  return std::nullopt;
}

std::optional<TextPair> CheckCompletion(const SiteEvents& events, const CalendarDate& completion) {
  if (completion.IsNone()) return std::nullopt;  // clears the completion
  // The latest of the handover, suspension and resumption dates is the bound; a completion on that
  // same day passes.
  CalendarDate last = events.handover.date;
  for (const SiteInterruption& in : events.interruptions) last = std::max(last, in.suspendedFrom);
  for (const SiteResumption& re : events.resumptions) last = std::max(last, re.resumedOn);
  if (DaysBetween(last, completion) < 0) {
    return TextPair{"Die Fertigstellung liegt vor dem letzten Ereignis der Baustelle",
                    "L'ultimazione precede l'ultimo evento del cantiere"};
  }
  return std::nullopt;
}

bool StoreHandover(ProfileFile& file, SiteEvents& events, const SiteHandover& handover) {
  events.handover = handover;
  // Every remaining-days value is recomputed, because the handover date and the duration feed each
  // one of them.
  for (std::size_t i = 0; i < events.interruptions.size(); ++i) {
    events.interruptions[i].remainingDays = RemainingDays(events, static_cast<int>(i) + 1);
  }
  using shell::DateToStored;
  return WriteAll(file, {{"begdatum", DateToStored(handover.date)},
                         {"enddatum", DateToStored(handover.endDate)},
                         {"dauer", std::to_string(handover.duration)},
                         {"ubgbortge", handover.placeGe},
                         {"ubgbortit", handover.placeIt},
                         {"ubgbarbge", handover.worksGe},
                         {"ubgbarbit", handover.worksIt},
                         {"ermge", handover.authorisationGe},
                         {"ermit", handover.authorisationIt},
                         {"nntbr", Count(events.interruptions.size())},
                         {"nwdrf", Count(events.resumptions.size())}});
}

bool StoreInterruption(ProfileFile& file, SiteEvents& events, int i,
                       const SiteInterruption& interruption) {
  // Resizing to i drops the interruptions after i from memory (their keys stay in the file but lie
  // past the count), or appends a slot when i is one past the end.
  events.interruptions.resize(static_cast<std::size_t>(i));
  events.interruptions[i - 1] = interruption;
  // This is computed after the assignment because RemainingDays(i) reads interruption i's own
  // suspension date.
  events.interruptions[i - 1].remainingDays = RemainingDays(events, i);
  using shell::DateToStored;
  return WriteAll(file, {{Indexed("ntbrDatum", i), DateToStored(interruption.minuteDate)},
                         {Indexed("ntbrHeute", i), DateToStored(interruption.suspendedFrom)},
                         {Indexed("ntbrgrndGE", i), interruption.reasonGe},
                         {Indexed("ntbrgrndIT", i), interruption.reasonIt},
                         {"nntbr", Count(events.interruptions.size())}});
}

bool StoreResumption(ProfileFile& file, SiteEvents& events, int i,
                     const SiteResumption& resumption) {
  // As with interruptions, resumptions after i are dropped from memory and the count key hides
  // their stored keys.
  events.resumptions.resize(static_cast<std::size_t>(i));
  events.resumptions[i - 1] = resumption;
  using shell::DateToStored;
  return WriteAll(file, {{Indexed("wrdfDatum", i), DateToStored(resumption.minuteDate)},
                         {Indexed("wrdfHeute", i), DateToStored(resumption.resumedOn)},
                         {Indexed("wrdfendDatum", i), DateToStored(resumption.newEndDate)},
                         {"nwdrf", Count(events.resumptions.size())}});
}

bool StoreCompletion(ProfileFile& file, SiteEvents& events, const CalendarDate& completion) {
  events.completion = completion;
  // The completion is a single key with no count, so an empty date is written as it is.
  return file.WriteString(kBuch, "frtgDatum", shell::DateToStored(completion));
}

}  // namespace valmor::accounting
