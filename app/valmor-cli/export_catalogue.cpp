// valmor-cli export list ARCHIVE.dbf: a whole catalogue in the eight
// columns for the STR program.
#include <iostream>

#include "catalogue_table.h"
#include "command.h"
#include "common_options.h"
#include "export_commands.h"
#include "interchange/catalogue_workbook.h"
#include "platform/interaction/scripted_interaction.h"
#include "print_args.h"
#include "store/main_db.h"

namespace valmor::cli {
namespace {

constexpr const char* kCommand = "export list";

// --kind: which archive the table is; kNone (by where it lies) when absent.
bool TakeKind(std::vector<std::string>& args, store::TextKind& kind, std::string& error) {
  std::string value;
  bool missing = false;
  // When --kind is absent, the caller's kind (kNone) is left unchanged, and the table's place then
  // decides which archive it is.
  if (!TakeValue(args, "--kind", value, missing)) return true;
  if (value == "standard") {
    kind = store::TextKind::kStandard;
  } else if (value == "special") {
    kind = store::TextKind::kSpecial;
  } else if (value == "project") {
    kind = store::TextKind::kProject;
  } else {
    // Any other value, including an empty one, is refused, and the message names the allowed
    // three.
    error = "--kind" + UiText(" verlangt standard, special oder project",
                              " richiede standard, special o project");
    return false;
  }
  return true;
}

}  // namespace

// Options are taken in order: common, --kind, --output. Exactly one argument must then remain, and
// it is the table file. The archive is opened read-only, exported in full, and written.
int RunExportCatalogue(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions common;
  std::string error;
  if (!TakeCommonOptions(args, common, error))
    return ReportUsage(kCommand, error, kExportListUsage);
  store::TextKind kind = store::TextKind::kNone;
  if (!TakeKind(args, kind, error)) return ReportUsage(kCommand, error, kExportListUsage);
  std::string output;
  bool missing = false;
  if (!TakeValue(args, "--output", output, missing) || output.empty()) {
    return ReportUsage(kCommand, UiText("--output fehlt", "Manca --output"), kExportListUsage);
  }
  // For "a.dbf b.dbf", b.dbf is reported as unexpected. A lone leftover "--x" is reported itself.
  if (args.size() != 1 || args[0].starts_with("--")) {
    return ReportUsage(kCommand,
                       args.empty() ? UiText("Tabelle fehlt", "Manca la tabella")
                                    : UnexpectedArgument(args.back()),
                       kExportListUsage);
  }
  store::TMainDB mainDb;
  mainDb.Engine().Options().readOnly = true;  // the export writes nothing into the archive
  ScriptedInteraction quiet;
  store::TTextDB texts(mainDb, quiet);
  std::string failed;
  // A slot of kNone signals that opening failed, and failed then says what could not be opened.
  const store::TextKind slot = OpenCatalogueTable(texts, args[0], failed, kind);
  if (slot == store::TextKind::kNone) {
    std::cerr << "valmor-cli " << kCommand << ": "
              << UiText("Fehler beim Öffnen", "Errore in apertura") << ": " << failed << "\n";
    // The engine may also have recorded damage to the archive. It is printed on its own line when
    // present.
    if (const std::string damage = mainDb.Engine().TakeDamage(); !damage.empty())
      std::cerr << "valmor-cli " << kCommand << ": " << damage << "\n";
    return kFailure;
  }
  // The walk can stop at a damaged record, and what was read up to there still fills the workbook.
  const interchange::CatalogueExport exported = interchange::BuildCatalogueWorkbook(texts, slot);
  // The write happens before the walk error is checked, so the partial workbook is on disk even
  // when the command fails.
  const int status = WriteExportedWorkbook(exported.workbook, output);
  if (!exported.walkError.empty()) {
    // The entries before the damaged record are written; the archive wants repair.
    std::cerr << "valmor-cli " << kCommand << ": " << exported.walkError << "\n";
    return kFailure;
  }
  return status;
}

}  // namespace valmor::cli
