// valmor-cli export list: the estimate list of a variant as the editor
// shows it, in the generic or the STR layout, or a whole catalogue in the
// catalogue layout, written to a workbook as the export windows write it.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "command.h"
#include "common_options.h"
#include "estimate/list_columns.h"
#include "estimate/position_list.h"
#include "estimate_project.h"
#include "export_commands.h"
#include "foundation/bilingual.h"
#include "interchange/exported_list.h"
#include "interchange/list_workbook.h"
#include "platform/sheet/xlsx_writer.h"
#include "print_args.h"

namespace valmor::cli {

const char* const kExportListUsage =
    "export list PROJECTDIR --variant N [--layout generic|str] [--positions-only]\n"
    "      [--text-length N] [--formula] --output FILE.xlsx\n"
    "      the variant's estimate list as the editor shows it; generic: one column per list\n"
    "      column (text cut to N characters, total as the formula quantity x price with\n"
    "      --formula); str: the seven columns for the STR program\n"
    "  export list ARCHIVE.dbf [--kind standard|special|project] --output FILE.xlsx\n"
    "      every entry of a catalogue in the eight columns for the STR program";

namespace {

constexpr const char* kCommand = "export list";

struct ListArgs {
  interchange::ListExportOptions options;
  std::string output;
};

// The list's own options; false with the reason in `error`.
bool TakeListOptions(std::vector<std::string>& args, ListArgs& out, std::string& error) {
  std::string value;
  bool missing = false;
  const auto needs = [&](const char* name, const TextPair& what) {
    error = std::string(name) + UiText(" verlangt ", " richiede ") + UiText(what);
    return false;
  };
  if (TakeValue(args, "--layout", value, missing)) {
    if (value == "str") {
      out.options.layout = interchange::ListLayout::kStr;
    } else if (value != "generic") {
      return needs("--layout", {"generic oder str", "generic o str"});
    }
  }
  if (TakeValue(args, "--text-length", value, missing)) {
    char* end = nullptr;
    const long length = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || length < 0 || length > 400) {
      return needs("--text-length", {"eine Zahl von 0 bis 400", "un numero da 0 a 400"});
    }
    out.options.textLength = static_cast<int>(length);
  }
  out.options.positionsOnly = TakeFlag(args, "--positions-only");
  out.options.useFormula = TakeFlag(args, "--formula");
  if (TakeValue(args, "--output", out.output, missing) && missing) {
    return needs("--output", {"einen Dateinamen", "un nome di file"});
  }
  if (out.output.empty()) return error = UiText("--output fehlt", "Manca --output"), false;
  return true;
}

// A catalogue is named by its table file, a project by its folder.
bool NamesTableFile(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    std::string extension = std::filesystem::path(arg).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".dbf") return true;
  }
  return false;
}

}  // namespace

int WriteExportedWorkbook(const sheet::Workbook& workbook, const std::string& output) {
  const sheet::WriteResult written = sheet::WriteXlsx(workbook, output);
  if (!written.ok) {
    std::cerr << "valmor-cli " << kCommand << ": "
              << UiText(written.error.german, written.error.italian) << "\n";
    return kFailure;
  }
  std::cout << UiText("Export beendet", "Export completato") << ": " << output << "\n";
  return kOk;
}

int RunExportList(const std::vector<std::string>& arguments) {
  if (NamesTableFile(arguments)) return RunExportCatalogue(arguments);
  std::vector<std::string> args = arguments;
  ListArgs list;
  std::string error;
  {
    // Read once here so that the messages below follow --lang; the
    // project's opening takes them out of the arguments.
    std::vector<std::string> own = args;
    CommonOptions ignored;
    if (!TakeCommonOptions(own, ignored, error))
      return ReportUsage(kCommand, error, kExportListUsage);
  }
  if (!TakeListOptions(args, list, error)) return ReportUsage(kCommand, error, kExportListUsage);
  EstimateArgs parsed;
  EstimateProject project;
  if (const int status = OpenFromArgs(args, kCommand, kExportListUsage, parsed, project);
      status >= 0) {
    return status;
  }
  TTreeRows rows;
  if (!estimate::BuildPositionList(rows, parsed.variant, project.Source())) {
    std::cerr << "valmor-cli " << kCommand << ": "
              << UiText("Fehler beim Lesen", "Errore in lettura") << "\n";
    return kFailure;
  }
  using namespace estimate;
  const std::vector<int> widths(std::begin(kEstimateColumnWidths), std::end(kEstimateColumnWidths));
  const interchange::ExportedList exported = interchange::ListFromRows(
      rows, interchange::ColumnsFromCaptions(kEstimateColumns, widths, kColQuantity,
                                             parsed.language == Language::German));
  // As the estimate editor passes them: the long text in sheet column B,
  // the total in F as quantity (D) times unit price (E).
  list.options.textColumn = kColText + 1;
  list.options.formulaColumn = kColTotal + 1;
  list.options.formulaPattern = "=D%d*E%d";
  return WriteExportedWorkbook(interchange::BuildListWorkbook(exported, list.options), list.output);
}

}  // namespace valmor::cli
