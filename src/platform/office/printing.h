#pragma once
// Printing through the CUPS spooler: the printer list, the choice of the
// printer used last, and the "lp" command that prints a converted PDF.
#include <chrono>
#include <string>
#include <vector>

#include "platform/office/document_conversion.h"

namespace valmor::office {

// Printer names from the output of "lpstat -e" (one name per line).
std::vector<std::string> ParsePrinterNames(const std::string& lpstatOutput);
// The default printer from the output of "lpstat -d", or "".
std::string ParseDefaultPrinter(const std::string& lpstatOutput);

// The printers of the system and its default printer (empty when the spooler
// tools are missing or no printer is set up).
struct PrinterList {
  std::vector<std::string> names;
  std::string defaultPrinter;
};
PrinterList SystemPrinters();

// The entry to select: the last one whose lower-case name contains the
// lower-case `lastPrinter` (the one chosen last, or the default printer when
// none was stored); the first entry when none matches; -1 for an empty list.
int ChoosePrinter(const std::vector<std::string>& names, const std::string& lastPrinter);

// The "lp" command printing `file` on `printer`, `copies` times (clamped to
// 1..999), collated or not. The file name follows "--", so it is never read
// as an option.
std::vector<std::string> BuildPrintCommand(const std::string& printer, int copies, bool collate,
                                           const std::string& file);

struct PrintResult {
  bool ok = false;
  OfficeMessage error;
};

// Prints a PDF file with "lp".
PrintResult PrintPdf(const std::string& printer, int copies, bool collate,
                     const std::string& pdfFile,
                     std::chrono::seconds timeLimit = std::chrono::seconds(60));

}  // namespace valmor::office
