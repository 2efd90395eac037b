// valmor-cli import reference-prices: a reference price list in the
// catalogue workbook layout read into a standard texts archive (every row
// as an entry, or with --prices-only only the prices of entries there).
#include <filesystem>
#include <iostream>

#include "catalogue_table.h"
#include "command.h"
#include "common_options.h"
#include "import_commands.h"
#include "interchange/reference_import.h"
#include "platform/files/local_paths.h"
#include "platform/interaction/console_interaction.h"
#include "print_args.h"
#include "store/main_db.h"

namespace valmor::cli {
namespace {

namespace fs = std::filesystem;
constexpr const char* kCommand = "import reference-prices";

// Reader counts of a standard archive "…/d/NAME" are kept in the texts
// folder above "d".
fs::path TextsFolderOf(const fs::path& table) {
  // "/x/texts/d/STD.dbf" gives "/x/texts"; the "d" is matched without regard to case, and a table
  // in any other folder keeps its own folder.
  const fs::path folder = table.parent_path();
  if (files::EqualsIgnoreCase(folder.filename().string(), "d")) return folder.parent_path();
  return folder;
}

}  // namespace

const char* const kImportReferencePricesUsage =
    "import reference-prices ARCHIVE.dbf WORKBOOK [--prices-only] [--lang de|it]\n"
    "       (a reference price list in the catalogue layout read into standard texts;\n"
    "       --prices-only replaces only the prices of entries there)";

// After the common options and --prices-only, exactly the archive and the workbook must remain;
// the workbook is read before the archive is opened, so an unreadable workbook leaves the archive
// unopened.
int RunImportReferencePrices(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions common;
  std::string error;
  if (!TakeCommonOptions(args, common, error)) {
    return ReportUsage(kCommand, error, kImportReferencePricesUsage);
  }
  const interchange::ReferenceMode mode = TakeFlag(args, "--prices-only")
                                              ? interchange::ReferenceMode::kPricesOnly
                                              : interchange::ReferenceMode::kFull;
  // Every option still left is unknown to this command and is refused before the names are
  // counted.
  for (const std::string& arg : args) {
    if (arg.starts_with("--")) {
      return ReportUsage(kCommand, UnexpectedArgument(arg), kImportReferencePricesUsage);
    }
  }
  // Fewer than two names reports what is missing; more than two reports the last extra one.
  if (args.size() != 2) {
    return ReportUsage(kCommand,
                       args.size() < 2 ? UiText("Archiv oder Arbeitsmappe fehlt",
                                                "Manca l'archivio o la cartella di lavoro")
                                       : UnexpectedArgument(args.back()),
                       kImportReferencePricesUsage);
  }

  sheet::ReadResult read = interchange::ReadReferenceWorkbook(args[1]);
  if (!read.workbook) {
    std::cerr << "valmor-cli " << kCommand << ": "
              << UiText("Fehler beim Öffnen der Datei!", "Errore durante l'apertura del file")
              << " " << args[1] << ": " << UiText(read.error.german, read.error.italian) << "\n";
    return kFailure;
  }

  store::TMainDB mainDb;
  ConsoleInteraction ui(std::cout, std::cerr);
  store::TTextDB texts(mainDb, ui);
  // Set before the table is opened, so the reader counts go to the folder TextsFolderOf derives
  // from the archive's path.
  texts.SetTextsFolder(TextsFolderOf(fs::path(args[0])));
  std::string failed;
  // Opened as a standard text table; kNone means it failed, with the reason in failed.
  if (OpenCatalogueTable(texts, args[0], failed, store::TextKind::kStandard) ==
      store::TextKind::kNone) {
    std::cerr << "valmor-cli " << kCommand << ": "
              << UiText("Fehler beim Öffnen", "Errore in apertura") << ": " << failed << "\n";
    return kFailure;
  }
  const interchange::ReferenceImportResult result =
      interchange::ImportReferencePrices(*read.workbook, mode, texts, ui);
  std::cout << args[0] << ": " << result.written
            << UiText(" Einträge geschrieben", " voci scritte");
  // The skipped rows are mentioned only when there are any.
  if (result.skipped > 0) {
    std::cout << ", " << result.skipped << UiText(" Zeilen übergangen", " righe saltate");
  }
  std::cout << "\n";
  // The counts are printed even when the import stopped; stopped only turns the exit status into a
  // failure.
  return result.stopped ? kFailure : kOk;
}

}  // namespace valmor::cli
