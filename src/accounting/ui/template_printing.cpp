/*
 * Prints a site document: the template is located from the models and program folders and filled
 * with the project's values into the working file. The result then goes to the hand-over callback
 * or, without one, to a word print dialog made for this call.
 */
#include "accounting/ui/template_printing.h"

#include "platform/widgets/language_bridge.h"
#include "platform/widgets/qt_interaction.h"
#include "reports/template_files.h"
#include "reports/template_values.h"

namespace valmor::accounting {

TemplateData LoadPrintData(const TemplatePrinting& printing) {
  return printing.loadData ? printing.loadData() : TemplateData{};
}

bool PrintSiteDocument(const TemplatePrinting& printing, const SiteDocument& document,
                       const TemplateData& data, QWidget* parent) {
  const std::filesystem::path templatePath =
      FindTemplate(printing.modelsFolder, printing.programFolder, document.templateName);
  QtInteraction ui(parent);
  const ProjectTemplateValues values(data);
  // Only a return of exactly 1 goes on to the hand-over; any other value returns false.
  if (FillTemplateTelling(templatePath, printing.workingFile, values, ui, CurrentUiLanguage()) !=
      1) {
    return false;
  }
  if (printing.handOver) {
    printing.handOver(printing.workingFile, document.documentName);
  } else {
    TWordPrtMask mask(printing.print, parent);
    mask.PrintDocument(printing.workingFile, document.documentName);
  }
  return true;
}

}  // namespace valmor::accounting
