/*
 * Prints the catalogue list of one text archive named by its table file. WriteCataloguePrintout
 * strips the common options, then the list's own options through TakeCatalogueOptions, and
 * requires exactly one remaining argument. It resolves the working folders and opens the archive
 * read-only through a text database. Where the command line leaves currency and kind open, it
 * takes them from the archive. It loads the heading and layout files for the project folder that
 * ProjectFolderOf finds, and BuildCatalogue streams the document into the sink. `damaged` reports
 * a walk that stopped early.
 */
#include "print_catalogue.h"

#include <filesystem>
#include <iostream>

#include "catalogue_table.h"
#include "command.h"
#include "common_options.h"
#include "platform/interaction/scripted_interaction.h"
#include "print_args.h"
#include "reports/catalogue_files.h"
#include "reports/rtf_title_pages.h"
#include "shell/description_file.h"
#include "shell/ui_settings.h"
#include "store/main_db.h"

namespace valmor::cli {

namespace fs = std::filesystem;

namespace {

// The list's own options; false with the reason in `error`.
bool TakeCatalogueOptions(std::vector<std::string>& args, TCatalogueOptions& o,
                          std::optional<CatalogueKind>& kind, std::optional<bool>& euro,
                          std::string& error) {
  std::string value;
  bool missing = false;
  // Sets `error` to the bilingual "<option> requires <what>" and returns false, so each refused
  // option ends the parse in a single return.
  const auto needs = [&](const char* name, const TextPair& what) {
    error = std::string(name) + UiText(" verlangt ", " richiede ") + UiText(what);
    return false;
  };
  // Kind and currency stay empty optionals when not given, so the caller can fall back to the
  // archive's own kind and currency.
  if (TakeValue(args, "--kind", value, missing)) {
    if (value == "standard") {
      kind = CatalogueKind::kStandard;
    } else if (value == "special") {
      kind = CatalogueKind::kSpecial;
    } else if (value == "project") {
      kind = CatalogueKind::kProject;
    } else {
      return needs("--kind", {"standard, special oder project", "standard, special o project"});
    }
  }
  if (TakeValue(args, "--currency", value, missing)) {
    if (value != "lire" && value != "euro") {
      return needs("--currency", {"lire oder euro", "lire o euro"});
    }
    euro = value == "euro";
  }
  // --from, --to and --annex share one loop and write straight into their options fields; a name
  // given without a value is refused, while an absent name leaves its field unchanged.
  for (auto [name, target] : {std::pair{"--from", &o.fromCode}, std::pair{"--to", &o.toCode},
                              std::pair{"--annex", &o.annexNumber}}) {
    if (TakeValue(args, name, *target, missing) && missing) {
      return needs(name, {"einen Wert", "un valore"});
    }
  }
  o.longText = TakeFlag(args, "--long");
  o.noTitlePage = TakeFlag(args, "--no-title");
  return true;
}

// The project folder the archive lies in: the folder of project texts, or
// any folder holding a description file; "" for none.
std::string ProjectFolderOf(const fs::path& table) {
  // Made absolute first because a bare "X.dbf" has an empty parent path; its absolute form has the
  // current directory as parent.
  const fs::path folder = fs::absolute(table).parent_path();
  // Errors from exists are swallowed, so a folder that cannot be checked counts as having no
  // description file and gives "".
  std::error_code ignored;
  return fs::exists(shell::DescriptionPath(folder.string()), ignored) ? folder.string()
                                                                      : std::string();
}

}  // namespace

int WriteCataloguePrintout(const std::vector<std::string>& arguments, bool bilingual,
                           const std::string& output, const char* usage, RtfSink& sink,
                           bool& damaged) {
  std::vector<std::string> args = arguments;
  CommonOptions common;
  std::string error;
  if (!TakeCommonOptions(args, common, error)) return ReportUsage("print", error, usage);
  TCatalogueOptions options;
  options.language = common.language;
  options.bilingual = bilingual;
  std::optional<CatalogueKind> kind;
  std::optional<bool> euro;
  if (!TakeCatalogueOptions(args, options, kind, euro, error)) {
    return ReportUsage("print", error, usage);
  }
  // After both option passes exactly one non-option argument must remain. For example, "a.dbf
  // --foo" leaves two arguments and reports the last, "--foo". A lone "--foo" is reported the same
  // way, and nothing left reports the missing table.
  if (args.size() != 1 || args[0].starts_with("--")) {
    return ReportUsage("print",
                       args.empty() ? UiText("Tabelle fehlt", "Manca la tabella")
                                    : UnexpectedArgument(args.back()),
                       usage);
  }
  const std::string& file = args[0];

  UserSettings user;
  TextPair folderError;
  const auto resolved = ResolveWorkingFolders(common, user, folderError);
  if (!resolved) {
    std::cerr << "valmor-cli print: " << UiText(folderError) << "\n";
    return kFailure;
  }

  store::TMainDB mainDb;
  // Set before OpenCatalogueTable so that the archive is opened under the read-only option.
  mainDb.Engine().Options().readOnly = true;  // printing writes nothing into the archive
  ScriptedInteraction quiet;
  store::TTextDB texts(mainDb, quiet);
  std::string failed;
  const store::TextKind slot = OpenCatalogueTable(texts, file, failed);
  if (slot == store::TextKind::kNone) {
    std::cerr << "valmor-cli print: " << UiText("Fehler beim Öffnen", "Errore in apertura") << ": "
              << failed << "\n";
    // Any damage the engine recorded while opening is reported after the opening error.
    if (const std::string damage = mainDb.Engine().TakeDamage(); !damage.empty())
      std::cerr << "valmor-cli print: " << damage << "\n";
    return kFailure;
  }
  // The printed currency is the archive's own unless asked otherwise.
  options.euro = euro.value_or(texts.EuroOf(slot));

  // An archive whose folder holds no description file gives an empty project folder, and that
  // empty string is what LoadCatalogueFiles receives.
  const std::string projectFolder = ProjectFolderOf(file);
  const TCatalogueFiles files = LoadCatalogueFiles(projectFolder, resolved->start.settingsFile);
  const CatalogueKind printedKind = kind.value_or(CatalogueKindOf(slot));
  options.footer.printedOn = PrintingDay();
  options.footer.documentPath =
      output.empty() ? fs::absolute(file).parent_path().string() : fs::absolute(output).string();

  ApproximateFontMetrics metrics;
  TCatalogueSource source{texts,
                          slot,
                          printedKind,
                          CatalogueArchiveName(printedKind, fs::absolute(texts.PathOf(slot))),
                          files.heading,
                          files.layout,
                          metrics,
                          shell::ReadUiSettings(user.Registry()).titleLanguage,
                          {},
                          &sink};
  TCatalogueResult result = BuildCatalogue(options, source);
  if (result.status != TCatalogueStatus::kOk) {
    std::cerr << "valmor-cli print: " << CatalogueStatusMessage(result.status, options.language)
              << "\n";
    return kFailure;
  }
  // A walk error does not fail the build: the entries before the damage are already in the sink,
  // the message goes to standard error, and `damaged` lets the caller fail. A sink failure still
  // decides the returned status.
  damaged = !result.walkError.empty();
  if (damaged) std::cerr << "valmor-cli print: " << result.walkError << "\n";
  return result.sinkFailed ? ReportUnwritten() : kOk;
}

}  // namespace valmor::cli
