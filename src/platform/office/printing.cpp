/*
 * Reads printer names and the default printer from the CUPS lpstat tool, picks which printer to
 * preselect, and prints a PDF by running lp without a shell. The parsers and the command builder
 * take and return plain strings. SystemPrinters and PrintPdf run the tools through RunProcess,
 * each with a time limit.
 */
#include "platform/office/printing.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/office/process_runner.h"

namespace valmor::office {
namespace {

std::string Lower(std::string text) {
  // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative values.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trim(const std::string& text) {
  // Only blanks, tabs and carriage returns are trimmed, so output with CRLF endings parses like
  // output with LF endings.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> ParsePrinterNames(const std::string& lpstatOutput) {
  std::vector<std::string> names;
  std::istringstream lines(lpstatOutput);
  std::string line;
  while (std::getline(lines, line)) {
    line = Trim(line);
    // A line containing a blank is skipped, since lpstat -e prints bare names; e.g. "
    // Office_Laser " becomes "Office_Laser", while "no destinations" is dropped.
    if (!line.empty() && line.find(' ') == std::string::npos) names.push_back(line);
  }
  return names;
}

std::string ParseDefaultPrinter(const std::string& lpstatOutput) {
  const std::string marker = "system default destination:";
  const auto at = lpstatOutput.find(marker);
  if (at == std::string::npos) return {};
  const auto end = lpstatOutput.find('\n', at);
  // The name runs from after the marker to the end of that line, e.g. "system default destination:
  // lab\n" gives "lab"; without a line break it runs to the end of the text.
  return Trim(lpstatOutput.substr(
      at + marker.size(), end == std::string::npos ? std::string::npos : end - at - marker.size()));
}

PrinterList SystemPrinters() {
  PrinterList list;
  const auto names = RunProcess({"lpstat", "-e"}, std::chrono::seconds(10));
  // A failing tool leaves its field empty; the two calls do not depend on each other.
  if (names.Succeeded()) list.names = ParsePrinterNames(names.output);
  const auto standard = RunProcess({"lpstat", "-d"}, std::chrono::seconds(10));
  if (standard.Succeeded()) list.defaultPrinter = ParseDefaultPrinter(standard.output);
  return list;
}

int ChoosePrinter(const std::vector<std::string>& names, const std::string& lastPrinter) {
  if (names.empty()) return -1;
  int chosen = 0;
  const std::string wanted = Lower(lastPrinter);
  // An empty wanted name selects the first entry; otherwise each match overwrites chosen, so the
  // last match wins, e.g. names {"Lab", "Lab-2"} with "lab" give 1.
  if (wanted.empty()) return 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (Lower(names[i]).find(wanted) != std::string::npos) chosen = static_cast<int>(i);
  }
  return chosen;
}

std::vector<std::string> BuildPrintCommand(const std::string& printer, int copies, bool collate,
                                           const std::string& file) {
  // Out-of-range counts are clamped, e.g. 0 becomes 1 and 5000 becomes 999.
  copies = std::clamp(copies, 1, 999);
  std::vector<std::string> command = {"lp"};
  // Without a printer name no -d is passed, and lp prints on its default destination.
  if (!printer.empty()) command.insert(command.end(), {"-d", printer});
  command.insert(command.end(), {"-n", std::to_string(copies), "-o",
                                 collate ? "collate=true" : "collate=false", "--", file});
  return command;
}

PrintResult PrintPdf(const std::string& printer, int copies, bool collate,
                     const std::string& pdfFile, std::chrono::seconds timeLimit) {
  PrintResult result;
  const auto run = RunProcess(BuildPrintCommand(printer, copies, collate, pdfFile), timeLimit);
  if (!run.started) {
    result.error = {"Fehler beim Drucken: das Druckprogramm \"lp\" ist nicht installiert",
                    "Errore nella stampa: il programma di stampa \"lp\" non è installato"};
  } else if (!run.Succeeded()) {
    // The error detail is the tool's output without trailing line breaks, or "timeout" when the
    // time limit stopped it.
    std::string detail = run.output;
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r')) detail.pop_back();
    if (run.timedOut) detail = "timeout";
    result.error = {"Fehler beim Drucken (" + detail + ")", "Errore nella stampa (" + detail + ")"};
  } else {
    result.ok = true;
  }
  return result;
}

}  // namespace valmor::office
