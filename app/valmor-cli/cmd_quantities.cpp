// valmor-cli quantities: every position of a project with its quantity
// recomputed from its measurement text beside the stored one.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "common_options.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/code_messages.h"
#include "foundation/formatting.h"
#include "foundation/label_filter.h"
#include "platform/files/file_ops.h"
#include "platform/interaction/scripted_interaction.h"
#include "platform/profile/profile_file.h"
#include "printed_code.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/text_db.h"

namespace valmor::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsageText =
    "quantities PROJECTDIR [--variant N] [--labels FILTER]   (per position in code order:\n"
    "    code, variant, unit price, quantity from the measurement text, stored quantity)";

int Usage(const std::string& text) { return ReportUsage("quantities", text, kUsageText); }

int Fail(const std::string& text) {
  std::cerr << "valmor-cli quantities: " << text << "\n";
  return kFailure;
}

int Run(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions options;
  if (!TakeCommonOptions(args, options, "quantities", kUsageText)) return kUsage;
  std::string project;
  std::string labels;
  // A value of -1 means no --variant was given, so the loop below lists every variant; --variant
  // replaces it with the checked number.
  int variant = -1;
  // The first argument that does not start with "--" is the project. A second such argument is
  // rejected, and so is a value flag given as the last argument: "--labels" alone at the end is
  // not taken as a project and is reported as unexpected.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--labels" && hasValue) {
      labels = args[++i];
    } else if (arg == "--variant" && hasValue) {
      // VariantNumber yields no value for text it refuses, and that case is reported as a usage
      // error, not a failure.
      const auto number = VariantNumber(args[++i]);
      if (!number) return Usage(VariantRangeError());
      variant = *number;
    } else if (project.empty() && !arg.starts_with("--")) {
      project = arg;
    } else {
      return Usage(UnexpectedArgument(arg));
    }
  }
  if (project.empty()) return Usage(MissingProjectFolder());
  // The folder is checked after ResolveExisting has mapped the given name, so the error message
  // shows the name as the user typed it.
  const fs::path folder = files::ResolveExisting(project);
  if (!files::FolderExists(folder)) {
    return Fail(UiText("Fehler beim Öffnen", "Errore in apertura") + ": " + project);
  }

  const ProfileFile description(folder / "beschr.ini");
  // The key format is set before the project is opened and before any code is displayed. A format
  // that SetKeyFormat refuses stops the command before the database is touched.
  const std::string keyFormat = description.ReadString("buch", "keyfmt", kDefaultKeyFormat);
  if (!SetKeyFormat(keyFormat)) return Fail(UiText(InvalidStructureMessage(keyFormat)));
  // Only the exact value "1" means euro: a missing key, "0" or any other text opens the project in
  // the other currency.
  const bool euro = description.ReadString("buch", "euro", "0") == "1";

  // The same slot is passed to every massen call below, from Open through NextPosition, Read and
  // StoredQuantity to Close.
  constexpr int kSlot = 1;
  store::TMainDB mainDb;
  mainDb.Engine().Options().readOnly = true;  // listing writes nothing
  // The project is read as a source project (slot 1): read-only, without
  // its safety-cost list, so a project in any state is listed and nothing
  // is written. Questions are answered no.
  ScriptedInteraction quiet({}, false);
  store::TTextDB texts(mainDb, quiet);
  store::TMassenDB massen(mainDb, texts, quiet);
  // When opening fails, the damage text the engine collected is taken and appended on its own
  // line, and only when it is not empty.
  if (!massen.Open(folder, kSlot, euro)) {
    const std::string damage = mainDb.Engine().TakeDamage();
    return Fail(UiText("Fehler beim Öffnen", "Errore in apertura") + ": " + project +
                (damage.empty() ? "" : "\n" + damage));
  }
  // The label filter is set after Open, on the same slot, and affects the kFiltered reads in the
  // loop.
  if (!massen.SetLabelFilter(kSlot, labels)) return Fail(UiText(LabelFilterErrorMessage()));

  int status = kOk;
  // The walk starts from an empty code and variant 0, and each step continues from the previous
  // code and variant. It ends when NextPosition returns no value, and errors met on the way are
  // left for WalkError after the loop.
  for (auto next = massen.NextPosition("", 0, kSlot); next;
       next = massen.NextPosition(next->first, next->second, kSlot)) {
    const auto& [code, of] = *next;
    if (variant >= 0 && of != variant) continue;
    const auto position = massen.Read(code, of, kSlot, store::MassenRead::kFiltered);
    // A position that cannot be read is reported and skipped without changing the exit status,
    // unlike an unreadable measurement text below.
    if (!position) {
      std::cerr << "valmor-cli quantities: " << UiText("Fehler beim Lesen", "Errore in lettura")
                << ": " << PrintedCode(CodeToDisplay(code)) << "\n";
      continue;
    }
    // Its quantity is unknown: said, never listed as 0.
    if (!position->unreadable.empty()) {
      std::cerr << "valmor-cli quantities: " << position->unreadable << "\n";
      status = kFailure;
      continue;
    }
    // A position with no stored quantity prints 0 in the last column, while its recomputed
    // quantity still comes from the measurement text.
    const double stored = massen.StoredQuantity(code, of, kSlot).value_or(0);
    // One tab-separated line per position, with the price carrying 2 decimals in euro and none
    // otherwise; for example 12.5 prints as 12.50 in euro.
    std::cout << PrintedCode(CodeToDisplay(code)) << '\t' << of << '\t'
              << FormatNumber(position->price, position->euro ? 2 : 0) << '\t'
              << FormatQuantity(position->quantity) << '\t' << FormatQuantity(stored) << '\n';
  }
  // The walk error is checked only after the loop, so every position read before it was met has
  // already been printed.
  if (!massen.WalkError().empty()) {
    std::cerr << "valmor-cli quantities: " << massen.WalkError() << "\n";
    status = kFailure;
  }
  massen.Close(kSlot);
  return status;
}

const CliCommand kQuantitiesCommand("quantities", kUsageText, Run);

}  // namespace
}  // namespace valmor::cli
