// valmor-cli statement: the figures of a progress statement as its printout
// computes them: its positions, then the lines of its totals chain.
#include <iostream>
#include <string>
#include <vector>

#include "accounting/statement.h"
#include "accounting_project.h"
#include "command.h"
#include "common_options.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/dbase/engine.h"
#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/profile/user_settings.h"
#include "shell/description_file.h"
#include "store/regie_db.h"
#include "store/safety_list.h"

namespace valmor::cli {
namespace {

constexpr const char* kUsageText =
    "statement PROJECTDIR --statement S [--summing|--no-summing] [--final] [--filter TAG]\n"
    "      [--lire] [--store]\n"
    "      progress statement S: one line per position (code, quantity of the statement,\n"
    "      quantity up to it, unit price, amount), then one line per total (caption, amount).\n"
    "      Summing defaults to the saved statement setting. Nothing is written unless --store\n"
    "      is given, which keeps the statement's totals in the description file as the\n"
    "      printout does";

// An empty summing means the saved setting decides, and a statement of 0 means --statement was not
// given.
struct Arguments {
  std::string folder;
  int statement = 0;
  std::optional<bool> summing;
  bool final = false;
  bool lire = false;
  bool store = false;
  std::string filter;
};

// The statement's own flags are taken first, and everything else, including a --filter given last
// without a value, is passed on to ParseAccountingArguments.
std::optional<Arguments> Parse(const std::vector<std::string>& args, std::string& error) {
  const std::vector<std::string>& own = args;
  Arguments parsed;
  std::vector<std::string> rest;
  for (size_t i = 0; i < own.size(); ++i) {
    const std::string& a = own[i];
    if (a == "--summing") {
      parsed.summing = true;
    } else if (a == "--no-summing") {
      parsed.summing = false;
    } else if (a == "--final") {
      parsed.final = true;
    } else if (a == "--lire") {
      parsed.lire = true;
    } else if (a == "--store") {
      parsed.store = true;
    } else if (a == "--filter" && i + 1 < own.size()) {
      parsed.filter = own[++i];
    } else {
      rest.push_back(a);
    }
  }
  // PROJECTDIR, --statement S and the common options as every accounting
  // command reads them.
  const auto common2 = ParseAccountingArguments(rest, "--statement", error);
  if (!common2) return std::nullopt;
  // The number 0 is treated as a missing --statement.
  if (common2->number == 0) {
    error = UiText("--statement fehlt", "manca --statement");
    return std::nullopt;
  }
  parsed.folder = common2->folder;
  parsed.statement = common2->number;
  return parsed;
}

// The safety-cost list of the project the accounting belongs to: its own
// folder, else the project folder its description names. Read only.
std::vector<store::SafetyEntry> SafetyList(const std::filesystem::path& accounting,
                                           const shell::Description& record) {
  std::filesystem::path folder = accounting;
  // The description's project folder is used only when the accounting folder has no "sicherheit"
  // file and the record names a project. Its stored folder is resolved against the accounting
  // folder's parent and the home folder.
  if (!files::FileExists(accounting / "sicherheit") && record.haproj && !record.projname.empty()) {
    folder = shell::ResolveStoredFolder(record.projname, accounting.parent_path().string(),
                                        files::HomeFolder());
  }
  const auto bytes = files::ReadWholeFile(files::ResolveExisting(folder / "sicherheit"));
  // A missing or unreadable file gives an empty list, and the statement is computed without safety
  // costs.
  if (!bytes) return {};
  store::ParsedSafetyList parsed = store::ParseSafetyList(*bytes);
  // Any form other than the old one already carries its numbered entries.
  if (parsed.form != store::ParsedSafetyList::Form::kOld) return parsed.entries;
  // An old list not yet converted: variant 0's lines numbered in order.
  std::vector<store::SafetyEntry> entries;
  for (const auto& section : parsed.sections) {
    if (section.variant != 0) continue;
    for (const auto& line : section.lines) {
      // Numbers run on across all variant-0 sections in order: two sections with 2 and 1 lines
      // give entries 1, 2 and 3.
      entries.push_back({static_cast<int>(entries.size()) + 1, line.code, line.amount});
    }
  }
  return entries;
}

// Shown amounts carry 2 decimals in euro and none otherwise.
std::string Amount(bool euro, double shown) { return FormatNumber(shown, euro ? 2 : 0); }

int RunStatement(const std::vector<std::string>& args) {
  std::string error;
  const auto parsed = Parse(args, error);
  if (!parsed) return ReportUsage("statement", error, kUsageText);
  const auto project = FindAccountingProject(parsed->folder, "massbuch", error);
  if (!project) {
    std::cerr << "valmor-cli statement: " << error << "\n";
    return kFailure;
  }
  dbase::Engine engine;
  ConfigureStoreEngine(engine);
  store::TMsbuDB books(engine);
  // The source slots: computing reads, it never writes a table.
  constexpr int kBookSlot = 1;
  // Every table is opened in source slots only, so computing the statement reads and never writes
  // a table.
  if (!books.Open(project->folder, project->euro, kBookSlot)) {
    std::cerr << "valmor-cli statement: "
              << UiText("Fehler beim Öffnen der Maßbücher in ",
                        "Errore in apertura dei libretti delle misure in ")
              << project->folder.string() << ": " << OpenFailure(engine) << "\n";
    return kFailure;
  }
  store::TRegieDB lists(engine);
  // A list that fails to open has its damage taken from the engine and dropped, so a missing list
  // does not stop the statement.
  for (int slot : {store::kSourceDayworkSlot, store::kSourceRentalSlot}) {
    // A project without lists has none to add.
    if (!lists.Open(project->folder, project->euro, slot)) engine.TakeDamage();
  }
  const auto descriptionPath = shell::DescriptionPath(project->folder.string());
  ProfileFile description(descriptionPath);
  shell::Description record;
  shell::ReadAccountingData(description, record);
  const std::vector<store::SafetyEntry> safety = SafetyList(project->folder, record);
  store::TNewPrices newPrices;
  // Without a "neueprz" file the price table stays empty and every lookup below yields 0.
  if (const auto bytes = files::ReadWholeFile(files::ResolveExisting(project->folder / "neueprz")))
    newPrices.Parse(*bytes);

  // The source points at the local books, lists, safety entries and prices, which all live until
  // the end of this function. The lambda maps a code to the number of its new-price entry, or 0
  // when there is none.
  accounting::StatementSource source{books,
                                     kBookSlot,
                                     &lists,
                                     store::kSourceDayworkSlot,
                                     store::kSourceRentalSlot,
                                     &safety,
                                     [&newPrices](std::string_view code) {
                                       const auto found = newPrices.Find(code);
                                       return found ? found->number : 0;
                                     },
                                     description,
                                     accounting::PercentagesOf(record)};
  accounting::StatementOptions options;
  options.statement = parsed->statement;
  // The saved setting counts as summing only when it is exactly "1"; an explicit --summing or
  // --no-summing overrides it.
  options.summing = parsed->summing.value_or(
      UserSettings().Options().ReadString("SalSet", "sommatutti", "0") == "1");
  options.final = parsed->final;
  // Amounts are shown in euro unless --lire is given.
  options.showEuro = !parsed->lire;
  options.labelFilter = parsed->filter;
  const accounting::StatementResult result = accounting::ComputeStatement(source, options);
  if (result.status != accounting::StatementStatus::kOk) {
    std::cerr << "valmor-cli statement: "
              << UiText(accounting::StatementStatusMessage(result.status)) << "\n";
    return kFailure;
  }
  const bool euro = options.showEuro;
  // Unit prices are formatted knowing both the stored and the shown currency, while amounts use
  // the shown one only.
  const bool storeEuro = result.positions.storeEuro;
  // Rows and shownAmounts are read by the same index, so shownAmounts must hold at least one value
  // per row.
  for (size_t i = 0; i < result.positions.rows.size(); ++i) {
    const accounting::StatementPosition& row = result.positions.rows[i];
    std::cout << CodeToDisplay(row.code) << '\t' << FormatQuantity(row.quantityThis) << '\t'
              << FormatQuantity(row.quantityUpTo) << '\t'
              << FormatAmount(storeEuro, euro, row.unitPrice) << '\t'
              << Amount(euro, result.shownAmounts[i]) << '\n';
  }
  for (const accounting::StatementTotalLine& line : result.totals.lines) {
    // The detail text is appended right after the caption, with no separator.
    std::string caption = UiText(line.german, line.italian);
    if (!line.germanDetail.empty()) caption += UiText(line.germanDetail, line.italianDetail);
    // A total line without an amount prints its caption followed by an empty cell.
    std::cout << caption << '\t' << (line.amount ? Amount(euro, *line.amount) : std::string())
              << '\n';
  }
  if (parsed->store) {
    // StoreStatement returns no value when writing failed, and otherwise a list of statements to
    // report as stale. A non-empty list only prints a warning and the command still succeeds.
    const auto later = accounting::StoreStatement(description, options.statement, result);
    if (!later) {
      std::cerr << "valmor-cli statement: "
                << UiText("Fehler beim Schreiben von ", "Errore nella scrittura di ")
                << descriptionPath.string() << "\n";
      return kFailure;
    }
    if (!later->empty()) {
      std::cerr << "valmor-cli statement: " << UiText(accounting::StaleStatementsMessage(*later))
                << "\n";
    }
  }
  return kOk;
}

const CliCommand kStatementCommand("statement", kUsageText, RunStatement);

}  // namespace
}  // namespace valmor::cli
