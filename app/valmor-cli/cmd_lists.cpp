// valmor-cli lists: every daywork and rental list of a project.
#include <iostream>
#include <string>
#include <vector>

#include "accounting_output.h"
#include "accounting_project.h"
#include "command.h"
#include "common_options.h"
#include "foundation/active_code_structure.h"
#include "platform/dbase/engine.h"
#include "store/regie_db.h"

namespace valmor::cli {
namespace {

constexpr const char* kUsageText =
    "lists PROJECTDIR [--statement S]   (daywork and rental lists: a line per list, its entries\n"
    "    and its total)";

// Joins each dated quantity as "date=quantity", one space between pairs; with no pairs the cell
// stays empty. For example, two pairs give "d1=q1 d2=q2".
std::string PairsCell(const std::vector<store::DatedQuantity>& pairs) {
  std::string cell;
  for (const auto& pair : pairs) {
    if (!cell.empty()) cell += ' ';
    cell += DateCell(DateFromEngine(pair.dayNumber)) + '=' + FormatQuantity(pair.quantity);
  }
  return cell;
}

// Parses the folder and optional statement, finds the project by its "regp" file, and opens both
// source slots of one TRegieDB. It then writes tab-separated lines: one "list" line per list, one
// "entry" line per entry, and one "total" line after each list's entries.
int RunLists(const std::vector<std::string>& args) {
  std::string error;
  const auto parsed = ParseAccountingArguments(args, "--statement", error);
  if (!parsed) return ReportUsage("lists", error, kUsageText);
  // A number above zero limits the output to that statement; zero or less means statements 1 to
  // 25.
  const int onlyStatement = parsed->number;
  const auto project = FindAccountingProject(parsed->folder, "regp", error);
  if (!project) {
    std::cerr << "valmor-cli lists: " << error << "\n";
    return kFailure;
  }
  dbase::Engine engine;
  ConfigureStoreEngine(engine);
  store::TRegieDB lists(engine);
  // The source slots: listing reads, it never rewrites a total.
  struct Kind {
    int slot;
    const char* name;
  };
  const Kind kinds[] = {{store::kSourceDayworkSlot, "daywork"},
                        {store::kSourceRentalSlot, "rental"}};
  for (const auto& kind : kinds) {
    // A rental slot that fails to open without reported damage is skipped. Any other failure ends
    // the command with the damage text, or with the engine's last error when there is no damage.
    if (!lists.Open(project->folder, project->euro, kind.slot)) {
      // A project may lack "regm"; a damaged one is said.
      const std::string damage = engine.TakeDamage();
      if (kind.slot == store::kSourceRentalSlot && damage.empty()) continue;
      const std::string failure = damage.empty() ? engine.LastError() : damage;
      std::cerr << "valmor-cli lists: "
                << UiText("Fehler beim Öffnen der Regielisten in ",
                          "Errore in apertura delle liste dei lavori in economia in ")
                << project->folder.string() << ": " << failure << "\n";
      return kFailure;
    }
  }
  // With --statement 4 the loop runs for statement 4 only; otherwise it runs from 1 to 25.
  const int first = onlyStatement > 0 ? onlyStatement : 1;
  const int last = onlyStatement > 0 ? onlyStatement : 25;
  for (int statement = first; statement <= last; ++statement) {
    for (const auto& kind : kinds) {
      // The rental slot may have been skipped when opening, so it is checked again here.
      if (!lists.IsOpen(kind.slot)) continue;
      const bool euro = lists.Euro(kind.slot);
      const int count = lists.ListCount(statement, kind.slot);
      for (int list = 1; list <= count; ++list) {
        // SumEntries yields the first and last dates shown on the "list" line and the amount shown
        // on the "total" line.
        const store::ListTotal total = lists.SumEntries(statement, list, kind.slot);
        std::cout << "list\t" << statement << '\t' << kind.name << '\t' << list << '\t'
                  << DateCell(total.first) << '\t' << DateCell(total.last) << '\n';
        for (const auto& entry : lists.Entries(statement, list, kind.slot)) {
          // Daywork entries are named; their code column stays empty
          // unless a code was given.
          const bool hasCode = entry.code.find_first_not_of(' ') != std::string::npos;
          const std::string code = hasCode ? CodeToDisplay(entry.code) : std::string();
          // Daywork gives the name, then the code. Rental gives the code, then an empty cell. Both
          // kinds therefore keep the same number of columns.
          const std::string who =
              store::TRegieDB::IsDaywork(kind.slot) ? entry.name + '\t' + code : code + '\t';
          std::cout << "entry\t" << who << '\t' << PairsCell(entry.pairs) << '\t'
                    << FormatQuantity(entry.quantity) << '\t' << PriceCell(euro, entry.price)
                    << '\n';
        }
        std::cout << "total\t" << PriceCell(euro, total.amount) << '\t' << CurrencyCell(euro)
                  << '\n';
      }
    }
  }
  return kOk;
}

const CliCommand kListsCommand("lists", kUsageText, RunLists);

}  // namespace
}  // namespace valmor::cli
