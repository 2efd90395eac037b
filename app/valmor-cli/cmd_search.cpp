// valmor-cli search: the word search over a text archive, one entry found a
// line (display code, short text), in code order.
#include <climits>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue_table.h"
#include "command.h"
#include "common_options.h"
#include "foundation/bilingual.h"
#include "platform/interaction/scripted_interaction.h"
#include "printed_code.h"
#include "store/main_db.h"
#include "store/text_db.h"
#include "texts/word_search.h"

namespace valmor::cli {
namespace {

constexpr const char* kUsageText =
    "search CATALOGUE.dbf WORDS... [--lang de|it] [--all|--exact] [--from CODE] [--to CODE]\n"
    "    [--max N]   (entries whose full text in the language holds at least one word, all\n"
    "    words (--all) or the words as one phrase (--exact): code and short text; like the\n"
    "    search window, --max N stops at the first entry beyond N and lists it)";

int Usage(const std::string& problem) { return ReportUsage("search", problem, kUsageText); }

// The same message covers both a --max value that is not a number and a negative one.
std::string MaxNeedsNumber() {
  return UiText("--max verlangt eine Zahl", "--max richiede un numero");
}

int Run(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions options;
  if (!TakeCommonOptions(args, options, "search", kUsageText)) return kUsage;
  const Language language = options.language;
  std::string file;
  std::vector<std::string> words;
  texts::WordSearchRequest request;
  // Without --max the limit stays one below INT_MAX, which leaves room for the one entry past the
  // limit that the usage text says is listed.
  request.maxResults = INT_MAX - 1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    // Flags may appear anywhere. Any other argument starting with "--" is rejected, the first
    // plain argument is the catalogue file, and every later one is a search word.
    if (arg == "--all") {
      request.mode = texts::SearchMode::kAllWords;
    } else if (arg == "--exact") {
      request.mode = texts::SearchMode::kExactPhrase;
    } else if (arg == "--from" && hasValue) {
      request.fromCode = args[++i];
    } else if (arg == "--to" && hasValue) {
      request.toCode = args[++i];
    } else if (arg == "--max" && hasValue) {
      try {
        // std::stoi throws on text that does not start with a number and on values out of int
        // range; a value such as "12x" is read as 12.
        request.maxResults = std::stoi(args[++i]);
      } catch (...) {
        return Usage(MaxNeedsNumber());
      }
      // Zero is accepted; only negative limits are refused.
      if (request.maxResults < 0) return Usage(MaxNeedsNumber());
    } else if (arg.starts_with("--")) {
      return Usage(UnexpectedArgument(arg));
    } else if (file.empty()) {
      file = arg;
    } else {
      words.push_back(arg);
    }
  }
  if (file.empty()) return Usage(UiText("Preisliste fehlt", "Manca l'elenco prezzi"));
  if (words.empty()) return Usage(UiText("Suchbegriffe fehlen", "Mancano le parole da cercare"));
  request.language = language;
  // The words are joined with single spaces into one expression; for example the words beton and
  // stahl become "beton stahl".
  for (const std::string& word : words) {
    if (!request.expression.empty()) request.expression += ' ';
    request.expression += word;
  }

  store::TMainDB mainDb;
  mainDb.Engine().Options().readOnly = true;  // listing writes nothing
  ScriptedInteraction quiet;
  store::TTextDB catalogue(mainDb, quiet);
  std::string failed;
  // A kind of kNone means the open failed, and failed then holds the text to report.
  const store::TextKind kind = OpenCatalogueTable(catalogue, file, failed);
  if (kind == store::TextKind::kNone) {
    std::cerr << "valmor-cli search: " << UiText("Fehler beim Öffnen", "Errore in apertura") << ": "
              << failed << "\n";
    // The engine's damage text is printed only when there is some.
    if (const std::string damage = mainDb.Engine().TakeDamage(); !damage.empty())
      std::cerr << "valmor-cli search: " << damage << "\n";
    return kFailure;
  }
  const texts::WordSearchResult result = texts::RunWordSearch(catalogue, kind, request);
  for (const texts::SearchHit& hit : result.hits) {
    std::cout << PrintedCode(hit.displayCode) << '\t' << hit.shortText << '\n';
  }
  // A search that finds nothing still succeeds and prints no lines.
  return kOk;
}

const CliCommand kSearchCommand("search", kUsageText, Run);

}  // namespace
}  // namespace valmor::cli
