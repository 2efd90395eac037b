// valmor-cli export annex-c1: the annex C1 offer form of a variant, as the
// window "Export der Anlage C1 nach Excel" writes it.
#include <iostream>

#include "command.h"
#include "estimate_project.h"
#include "export_commands.h"
#include "interchange/annex_workbook.h"
#include "platform/sheet/xlsx_writer.h"
#include "print_args.h"

namespace valmor::cli {
namespace {

// This name prefixes every message and usage report of the command.
constexpr const char* kCommand = "export annex-c1";
constexpr size_t kMaxPasswordLength = 10;

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx). For example, "häß" is 5 bytes
// but 3 characters, and 3 is what gets compared against the limit.
size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// The annex options are taken out before the project arguments are parsed, so that
// ParseEstimateArgs never sees them as unexpected. On failure, error holds the reason in the
// dialogue language.
bool TakeAnnexOptions(std::vector<std::string>& args, interchange::AnnexOptions& options,
                      std::string& output, std::string& error) {
  bool missing = false;
  // TakeValue is false when --output is absent and sets missing when it has no value. Both cases,
  // and an empty name, are refused.
  if (!TakeValue(args, "--output", output, missing) || missing || output.empty()) {
    error = UiText("--output DATEI.xlsx fehlt", "Manca --output FILE.xlsx");
    return false;
  }
  // A --password without its value is refused. An absent password stays empty and passes the
  // length check below.
  if (TakeValue(args, "--password", options.password, missing) && missing) {
    error = UiText("--password ohne Passwort", "--password senza parola chiave");
    return false;
  }
  // A 10-character password such as "ääääääääää" is 20 bytes long and is still accepted.
  if (CharacterCount(options.password) > kMaxPasswordLength) {
    error = UiText("Das Passwort hat höchstens 10 Zeichen",
                   "La parola chiave ha al massimo 10 caratteri");
    return false;
  }
  // Prices are left out of the form unless this flag is given.
  options.withPrices = TakeFlag(args, "--with-prices");
  return true;
}

}  // namespace

const char* const kExportAnnexC1Usage =
    "export annex-c1 PROJECTDIR --variant N --output FILE.xlsx [--lang de|it] [--with-prices]\n"
    "       [--password P]   (the annex C1 offer form of a variant: a German and an\n"
    "       Italian sheet)";

// The command's own options are taken first, and the rest goes to OpenFromArgs. Finding no
// position only warns, and the workbook is still written. The exit status is a failure only when
// writing fails.
int RunExportAnnexC1(const std::vector<std::string>& args) {
  std::vector<std::string> rest = args;
  interchange::AnnexOptions options;
  std::string output, error;
  if (!TakeAnnexOptions(rest, options, output, error)) {
    return ReportUsage(kCommand, error, kExportAnnexC1Usage);
  }
  EstimateArgs parsed;
  EstimateProject project;
  if (const int status = OpenFromArgs(rest, kCommand, kExportAnnexC1Usage, parsed, project);
      status >= 0) {
    return status;
  }
  options.variant = parsed.variant;
  interchange::BillProject source{project.Source(), project.Record(),
                                  project.State().projectFolder};
  const interchange::AnnexResult result = interchange::BuildAnnexWorkbook(options, source);
  // A warning only: an empty form is still written below.
  if (result.noPosition) {
    std::cerr << "valmor-cli " << kCommand << ": "
              << UiText("Keine Position gefunden", "Nessuna voce trovata") << "\n";
  }
  const sheet::WriteResult written = sheet::WriteXlsx(result.workbook, output);
  if (!written.ok) {
    std::cerr << "valmor-cli " << kCommand << ": "
              << UiText(written.error.german, written.error.italian) << "\n";
    return kFailure;
  }
  // Reports how many position rows the workbook got, in the dialogue language.
  std::cout << output << ": " << result.positionRows << UiText(" Positionen", " voci") << "\n";
  return kOk;
}

}  // namespace valmor::cli
