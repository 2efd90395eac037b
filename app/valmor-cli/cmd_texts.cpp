// valmor-cli texts: the items of a text archive, decoded, one a line.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue_table.h"
#include "command.h"
#include "common_options.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/interaction/scripted_interaction.h"
#include "printed_code.h"
#include "store/main_db.h"
#include "store/text_db.h"

namespace valmor::cli {
namespace {

using store::TextKind;

// The usage printed by ReportUsage after "valmor-cli "; the columns it lists are in the order Run
// writes them on each line.
constexpr const char* kUsageText =
    "texts FILE.dbf   (items of a text archive: code, heading flags German and Italian,\n"
    "    units, price, currency, short and long texts; line breaks as \\n)";

// One cell: tabs, line breaks and backslashes escaped, so that an item
// stays on one line.
std::string Cell(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The '\r' of a "\r\n" pair is dropped, so the '\n' alone writes one "\n" escape, while a lone
    // '\r' becomes "\n" too: "a\r\nb" and "a\rb" both print as a\nb.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    switch (c) {
      // Backslashes are doubled, so a text that holds a backslash followed by t stays apart from
      // an escaped tab.
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
      case '\r':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Opens the one table named, walks its codes in order and writes each item as one tab-separated
// line; read errors are reported and skipped, and they only turn the exit status into a failure.
int Run(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions options;
  if (!TakeCommonOptions(args, options, "texts", kUsageText)) return kUsage;
  // After the common options, exactly one word must remain; an unknown option left over is
  // reported as unexpected instead of being taken for a file.
  if (args.size() != 1 || args[0].starts_with("--")) {
    return ReportUsage("texts",
                       args.empty() ? UiText("Tabelle fehlt", "Manca la tabella")
                                    : UnexpectedArgument(args.back()),
                       kUsageText);
  }
  const std::string& file = args[0];
  store::TMainDB mainDb;
  // Set on the engine before the table is opened, so that opening it already works read-only.
  mainDb.Engine().Options().readOnly = true;  // listing writes nothing
  ScriptedInteraction quiet;
  store::TTextDB texts(mainDb, quiet);
  std::string failed;
  // The kind found in the file picks the archive the walk and reads use; kNone means the table did
  // not open, with the reason in `failed`.
  const TextKind kind = OpenCatalogueTable(texts, file, failed);
  if (kind == TextKind::kNone) {
    std::cerr << "valmor-cli texts: " << UiText("Fehler beim Öffnen", "Errore in apertura") << ": "
              << failed << "\n";
    // Damage the engine noticed while opening is taken and printed as a second line, after the
    // opening error.
    if (const std::string damage = mainDb.Engine().TakeDamage(); !damage.empty())
      std::cerr << "valmor-cli texts: " << damage << "\n";
    return kFailure;
  }
  // Reads only: a duplicated code is passed over, not repaired.
  int status = kOk;
  // The walk ends at the first empty code; a walk that stops early shows only in WalkError,
  // checked after the loop.
  for (std::string code = texts.FirstCode(kind); !code.empty();
       code = texts.CodeAfter(code, kind)) {
    const auto text = texts.Read(code, kind);
    if (!text) {
      std::cerr << "valmor-cli texts: " << UiText("Fehler beim Lesen", "Errore in lettura") << ": "
                << PrintedCode(code) << "\n";
      status = kFailure;
      continue;
    }
    // The price has two decimals with "EUR" when the item is in euro, otherwise none with "ITL";
    // both flags print as T or F, German first.
    std::cout << PrintedCode(CodeToDisplay(text->code)) << '\t' << (text->headingGerman ? 'T' : 'F')
              << (text->headingItalian ? 'T' : 'F') << '\t' << Cell(text->unitGerman) << '\t'
              << Cell(text->unitItalian) << '\t' << FormatNumber(text->price, text->euro ? 2 : 0)
              << '\t' << (text->euro ? "EUR" : "ITL") << '\t' << Cell(text->shortGerman) << '\t'
              << Cell(text->shortItalian) << '\t' << Cell(text->longGerman) << '\t'
              << Cell(text->longItalian) << '\n';
  }
  // A walk broken off by an error still leaves the items before it printed, but the exit status is
  // a failure.
  if (!texts.WalkError().empty()) {
    std::cerr << "valmor-cli texts: " << texts.WalkError() << "\n";
    status = kFailure;
  }
  return status;
}

const CliCommand kTextsCommand("texts", kUsageText, Run);

}  // namespace
}  // namespace valmor::cli
