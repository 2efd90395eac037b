#include "template_fill_project.h"

#include <iostream>

#include "estimate_project.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"
#include "store/msbu_db.h"

namespace valmor::cli {

std::vector<NewPriceRow> ProjectNewPriceRows(EstimateProject& project) {
  shell::StoreSet& stores = project.Stores();
  return ReadNewPriceRows(stores.Accounting().msbu.NewPrices(), stores.Estimate().texts,
                          project.Record().euro);
}

void ReportTemplateFaults(const char* command, const std::vector<TemplateFault>& faults,
                          Language language) {
  for (const TemplateFault& fault : faults) {
    std::cerr << "valmor-cli " << command << ": "
              << PickText("Zeile ", "riga ", language) << fault.line << ": "
              << TemplateFaultMessage(fault, language) << "\n";
  }
}

}  // namespace valmor::cli
