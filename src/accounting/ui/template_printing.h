#pragma once
// How the site windows print a document: a template from the models folder
// (else the shipped one) filled with the project's data and the window's
// own values, then handed to the word processor window.
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "accounting/site_documents.h"
#include "reports/template_data.h"
#include "reports/ui/word_print_mask.h"

namespace valmor::accounting {

struct TemplatePrinting {
  // The open project's data for the codes (description, percentages ...);
  // the window puts its events or certificate in.
  std::function<TemplateData()> loadData;
  std::string modelsFolder;           // the user's templates
  std::string programFolder;          // beside it the shipped templates
  std::filesystem::path workingFile;  // the output document
  TWordPrtMask::Context print;
  // Takes the filled document and the name offered for it; the word
  // processor window when not set.
  std::function<void(const std::filesystem::path&, const std::string&)> handOver;
};

// The project's data, or an empty set when no loader is given.
TemplateData LoadPrintData(const TemplatePrinting& printing);

// Fills `document`'s template with `data` into the working document; the
// user is told when the template is missing, the output cannot be written
// or the template holds faults. The document is handed over only when it
// was written. True when handed over.
bool PrintSiteDocument(const TemplatePrinting& printing, const SiteDocument& document,
                       const TemplateData& data, QWidget* parent);

}  // namespace valmor::accounting
