// valmor-cli print: documents of a project written as the program prints
// them, as Rich Text or converted by the word processor.
#include <filesystem>
#include <iostream>

#include "command.h"
#include "estimate_project.h"
#include "platform/files/file_ops.h"
#include "reports/cost_estimate_project.h"
#include "reports/word_bridge.h"
#include "shell/settings.h"

namespace valmor::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsageText =
    "print cost-estimate PROJECTDIR --variant N [--lang de|it|both] [--tables]\n"
    "      [--output FILE.rtf|FILE.pdf|FILE.odt] [--texts DIR] [--projects DIR]\n"
    "      the cost estimate of the variant with the options stored by its window (section\n"
    "      \"KostenSet\") and the project's page layout; --lang both prints it bilingual,\n"
    "      German first; --tables sets the bilingual texts side by side in the horizontal\n"
    "      table (landscape), which keeps the stored currency and numbering (the vertical\n"
    "      table would force euro); PDF and ODT are converted by LibreOffice; without\n"
    "      --output the Rich Text goes to standard output";

struct PrintArgs {
  bool bilingual = false;
  bool tables = false;
  std::string output;
  std::vector<std::string> projectArgs;  // for the project opening
};

bool ParsePrintArgs(const std::vector<std::string>& args, PrintArgs& out, std::string& error) {
  if (args.empty() || args[0] != "cost-estimate") {
    return error = "the document must be cost-estimate", false;
  }
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--tables") {
      out.tables = true;
    } else if (arg == "--output" && i + 1 < args.size()) {
      out.output = args[++i];
    } else if (arg == "--lang" && i + 1 < args.size() && args[i + 1] == "both") {
      out.bilingual = true;
      out.projectArgs.insert(out.projectArgs.end(), {"--lang", "de"});
      ++i;
    } else {
      out.projectArgs.push_back(arg);
    }
  }
  return true;
}

// The format of an output file by its extension; false for others.
bool OutputFormat(const std::string& path, office::DocumentFormat& format) {
  std::string ext = fs::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".rtf")
    format = office::DocumentFormat::Rtf;
  else if (ext == ".pdf")
    format = office::DocumentFormat::Pdf;
  else if (ext == ".odt")
    format = office::DocumentFormat::Odt;
  else
    return false;
  return true;
}

int Run(const std::vector<std::string>& args) {
  PrintArgs print;
  std::string error;
  office::DocumentFormat format = office::DocumentFormat::Rtf;
  if (!ParsePrintArgs(args, print, error) ||
      (!print.output.empty() && !OutputFormat(print.output, format) &&
       (error = "--output needs a file ending in .rtf, .pdf or .odt", true))) {
    std::cerr << "valmor-cli print: " << error << "\nUsage: valmor-cli " << kUsageText << "\n";
    return kUsage;
  }
  EstimateArgs parsed;
  EstimateProject project;
  if (const int status = OpenFromArgs(print.projectArgs, "print", kUsageText, parsed, project);
      status >= 0) {
    return status;
  }

  TCostEstimateOptions options = LoadCostEstimateOptions(project.User().Options(), project.Title());
  options.variant = parsed.variant;
  options.language = parsed.language;
  options.bilingual = print.bilingual;
  options.layout =
      print.bilingual && print.tables ? BilingualLayout::kHorizontal : BilingualLayout::kNoTable;

  const std::string& folder = project.State().projectFolder;
  TCostEstimateFiles files =
      LoadCostEstimateFiles(folder, project.State().folders.settingsFile, project.Ui());
  ApproximateFontMetrics metrics;
  TCostEstimateSource source{
      project.Source(),      files.description, files.heading,  files.layout,       metrics,
      project.Record().euro, project.Title(),   files.preamble, files.closingNotes, {}};
  const TCostEstimateResult result = BuildCostEstimate(options, source);
  if (result.status != TCostEstimateStatus::kOk) {
    std::cerr << "valmor-cli print: " << CostEstimateStatusMessage(result.status, parsed.language)
              << "\n";
    return kFailure;
  }
  if (print.output.empty()) {
    std::cout << result.document.Bytes();
    return std::cout.good() ? kOk : kFailure;
  }
  const TextPair failed{"Das Dokument konnte nicht geschrieben werden",
                        "Non è stato possibile scrivere il documento"};
  const auto fail = [&](const TextPair& reason) {
    std::cerr << "valmor-cli print: " << reason.german << " / " << reason.italian << "\n";
    return kFailure;
  };
  TextPair saveError;
  if (format == office::DocumentFormat::Rtf) {
    return SaveRtfDocument(result.document, print.output, &saveError) ? kOk : fail(saveError);
  }
  // The word processor converts a Rich Text file written beside the target.
  const fs::path target = fs::absolute(print.output);
  const fs::path working = target.parent_path() / (target.stem().string() + ".valmor-tmp.rtf");
  if (!SaveRtfDocument(result.document, working, &saveError)) return fail(saveError);
  WordBridge bridge(project.Ui());
  bridge.SetDocument(working, CostEstimateFileName(parsed.variant, parsed.language));
  const bool converted = bridge.OfficeAvailable() ? bridge.SaveAs(format, target) : false;
  if (!bridge.OfficeAvailable()) bridge.ReportOfficeMissing();
  std::error_code ignored;
  fs::remove(working, ignored);
  return converted ? kOk : fail(failed);
}

const CliCommand kPrintCommand("print", kUsageText, Run);

}  // namespace
}  // namespace valmor::cli
