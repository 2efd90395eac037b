// valmor-cli export bill: the tender workbook of a variant, as the window
// "Export des Leistungsverzeichnisses nach Excel" writes it.
#include <iostream>

#include "command.h"
#include "estimate_project.h"
#include "export_commands.h"
#include "interchange/bill_workbook.h"
#include "platform/sheet/xlsx_writer.h"
#include "print_args.h"

namespace valmor::cli {
namespace {

// This name is used in every message and usage report of "export bill".
constexpr const char* kCommand = "export bill";
constexpr size_t kMaxPasswordLength = 10;

// Counts code points rather than bytes: each byte that is not a UTF-8 continuation byte (10xxxxxx)
// starts a new character. For example, "Maß" counts 3.
size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// The workbook's own options; false with the reason for a bad one.
bool TakeBillOptions(std::vector<std::string>& args, interchange::BillOptions& options,
                     std::string& output, std::string& error) {
  // missing is set by TakeValue when an option is given without its value, and is checked after
  // each call.
  bool missing = false;
  if (!TakeValue(args, "--output", output, missing) || missing || output.empty()) {
    error = UiText("--output DATEI.xlsx fehlt", "Manca --output FILE.xlsx");
    return false;
  }
  // An absent password stays empty and passes the length check.
  if (TakeValue(args, "--password", options.password, missing) && missing) {
    error = UiText("--password ohne Passwort", "--password senza parola chiave");
    return false;
  }
  // The limit is in characters, so 10 umlauts (20 bytes) pass while 11 ASCII letters fail.
  if (CharacterCount(options.password) > kMaxPasswordLength) {
    error = UiText("Das Passwort hat höchstens 10 Zeichen",
                   "La parola chiave ha al massimo 10 caratteri");
    return false;
  }
  options.include98_99 = TakeFlag(args, "--with-98-99");
  options.withBasePriceList = TakeFlag(args, "--with-base-prices");
  options.safetySeparate = TakeFlag(args, "--safety-separate");
  options.renumber = TakeFlag(args, "--renumber");
  // Prices are included by default, and only --no-prices turns them off.
  options.withPrices = !TakeFlag(args, "--no-prices");
  return true;
}

}  // namespace

const char* const kExportBillUsage =
    "export bill PROJECTDIR --variant N --output FILE.xlsx [--lang de|it] [--with-98-99]\n"
    "       [--with-base-prices] [--safety-separate] [--renumber] [--no-prices]\n"
    "       [--password P]   (the tender workbook of a variant; --lang also chooses\n"
    "       the language of the workbook, German by default)";

// The bill's own options are taken out before OpenFromArgs, so the project parser sees only the
// folder, --variant and the common options. The variant and --lang are copied into the options
// only once the project is open.
int RunExportBill(const std::vector<std::string>& args) {
  std::vector<std::string> rest = args;
  interchange::BillOptions options;
  std::string output, error;
  if (!TakeBillOptions(rest, options, output, error)) {
    return ReportUsage(kCommand, error, kExportBillUsage);
  }
  EstimateArgs parsed;
  EstimateProject project;
  if (const int status = OpenFromArgs(rest, kCommand, kExportBillUsage, parsed, project);
      status >= 0) {
    return status;
  }
  options.variant = parsed.variant;
  // The --lang already read for the messages also chooses the workbook's language.
  options.language = parsed.language;
  interchange::BillProject source{project.Source(), project.Record(),
                                  project.State().projectFolder};
  const interchange::BillResult result = interchange::BuildBillWorkbook(options, source);
  // Only a warning: the workbook without positions is still written, and the exit status depends
  // on the write alone.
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
  // The count printed is the workbook's position rows, not its total rows.
  std::cout << output << ": " << result.positionRows
            << UiText(" Positionen", " voci") << "\n";
  return kOk;
}

}  // namespace valmor::cli
