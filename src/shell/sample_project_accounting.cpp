/*
 * Fills the sample project's first progress statement: three measurement book entries in book 1,
 * then one daywork list with two workers. Each store is opened, written and closed in turn. A
 * store that fails to open returns false at once. Failed writes do not stop later ones, but they
 * make the result false.
 */
#include "foundation/active_code_structure.h"
#include "foundation/dates.h"
#include "platform/interaction/scripted_interaction.h"
#include "shell/sample_project_parts.h"
#include "shell/store_set_accounting.h"

namespace valmor::shell {

bool WriteSampleAccounting(AccountingStores& s, const std::filesystem::path& project) {
  ScriptedInteraction quiet;  // a refused entry shows up as a failed write
  if (!s.msbu.Open(project, true, 0)) return false;
  struct Entry {
    const char* code;
    CalendarDate date;
    std::vector<std::string> lines;
    double price;
  };
  const Entry entries[] = {
      {"01.01.01.01", {2024, 4, 8}, {"Baugrube Ost", "=6.5*8.2*2.1"}, 8.5},
      {"01.01.01.01", {2024, 4, 12}, {"Baugrube West", "=6.0*8.2*2.1"}, 8.5},
      {"02.01.01.01", {2024, 4, 22}, {"Fundamente Achse A-C", "=2*12.5*0.6*0.8"}, 145.0},
  };
  // ok starts from LastEntry(1, 0) having a value, so the result is false when it has none, even
  // if every write succeeds.
  bool ok = s.msbu.LastEntry(1, 0).has_value();
  int number = 0;
  for (const auto& e : entries) {
    store::TMsbu entry;
    entry.code = CodeToStorage(e.code);  // books hold codes in storage form
    entry.book = 1;
    // Entries are numbered 1, 2, 3 in array order.
    entry.number = ++number;
    entry.date = e.date;
    entry.lines = e.lines;
    entry.price = e.price;
    entry.euro = true;
    entry.archiveKind = 0;
    ok = s.msbu.Write(entry, quiet) && ok;
  }
  // The book is closed before the daywork store is opened, so a failed open there leaves nothing
  // open.
  s.msbu.Close(0);

  if (!s.regie.Open(project, true, store::kDayworkSlot)) return false;
  struct Work {
    const char* name;
    double price;
    std::vector<store::DatedQuantity> hours;
  };
  const Work work[] = {
      {"Facharbeiter", 38.5, {{DateToEngine({2024, 4, 9}), 8}, {DateToEngine({2024, 4, 10}), 6}}},
      {"Hilfsarbeiter", 31.0, {{DateToEngine({2024, 4, 9}), 8}}},
  };
  for (const auto& w : work) {
    store::TRegie entry;
    entry.statement = 1;
    entry.list = 1;
    entry.name = w.name;
    entry.price = w.price;
    entry.euro = true;
    entry.pairs = w.hours;
    // The quantity is the sum of the dated hours: Facharbeiter 8 + 6 = 14, Hilfsarbeiter 8.
    for (const auto& h : w.hours) entry.quantity += h.quantity;
    ok = s.regie.Write(entry, store::kDayworkSlot) && ok;
  }
  // The description and total for statement 1, list 1 are set only after both workers are written.
  ok = s.regie.SetDescription(1, 1, "Regiearbeiten Baugrube", store::kDayworkSlot) && ok;
  ok = s.regie.ComputeTotal(1, 1, store::kDayworkSlot) && ok;
  s.regie.Close(store::kDayworkSlot);
  return ok;
}

}  // namespace valmor::shell
