// valmor-cli books: every entry of a project's measurement books.
#include <iostream>
#include <string>
#include <vector>

#include "accounting_output.h"
#include "accounting_project.h"
#include "command.h"
#include "common_options.h"
#include "foundation/active_code_structure.h"
#include "platform/dbase/engine.h"
#include "store/msbu_db.h"

namespace valmor::cli {
namespace {

// Usage line shown by ReportUsage and in the command list.
constexpr const char* kUsageText =
    "books PROJECTDIR [--book N]   (entries of the measurement books: book, number, date,\n"
    "    code, quantity, unit price, currency)";

int RunBooks(const std::vector<std::string>& args) {
  std::string error;
  const auto parsed = ParseAccountingArguments(args, "--book", error);
  if (!parsed) return ReportUsage("books", error, kUsageText);
  // 0 when --book is absent, meaning every book.
  const int onlyBook = parsed->number;
  // Besides finding the folder, this makes the project's code structure active, which
  // CodeToDisplay below depends on.
  const auto project = FindAccountingProject(parsed->folder, "massbuch", error);
  if (!project) {
    std::cerr << "valmor-cli books: " << error << "\n";
    return kFailure;
  }
  dbase::Engine engine;
  ConfigureStoreEngine(engine);
  store::TMsbuDB books(engine);
  // Read as a source project: listing never changes the books.
  constexpr int kReadOnlySlot = 1;
  if (!books.Open(project->folder, project->euro, kReadOnlySlot)) {
    std::cerr << "valmor-cli books: "
              << UiText("Fehler beim Öffnen der Maßbücher in ",
                        "Errore in apertura dei libretti delle misure in ")
              << project->folder.string() << ": " << OpenFailure(engine) << "\n";
    return kFailure;
  }
  const int count = books.BookCount(kReadOnlySlot);
  // Without --book, books 1 to BookCount are listed (3 books → 1, 2, 3). With --book 5, only book
  // 5 is listed, whatever the count.
  for (int book = onlyBook > 0 ? onlyBook : 1; book <= (onlyBook > 0 ? onlyBook : count); ++book) {
    const auto last = books.LastEntry(book, kReadOnlySlot);
    // A book with no last entry has nothing to list.
    if (!last) continue;
    store::TMsbu entry;
    // Entry numbers run from 1 to the last entry's number; a number whose entry cannot be read
    // leaves no line.
    for (int number = 1; number <= last->number; ++number) {
      if (!books.ReadEntry(book, number, true, entry, nullptr, kReadOnlySlot)) continue;
      // The price is written in the entry's own currency, which may differ from the project's
      // flag.
      std::cout << book << '\t' << number << '\t' << DateCell(entry.date) << '\t'
                << CodeToDisplay(entry.code) << '\t' << FormatQuantity(entry.quantity) << '\t'
                << PriceCell(entry.euro, entry.price) << '\t' << CurrencyCell(entry.euro) << '\n';
    }
  }
  books.Close(kReadOnlySlot);
  return kOk;
}

const CliCommand kBooksCommand("books", kUsageText, RunBooks);

}  // namespace
}  // namespace valmor::cli
