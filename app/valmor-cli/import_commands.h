#pragma once
// The forms of "valmor-cli import": each lives in its own file and gets the
// arguments after its form name ("reference-prices").
#include <string>
#include <vector>

namespace valmor::cli {

// import reference-prices ARCHIVE.dbf WORKBOOK [--prices-only]
int RunImportReferencePrices(const std::vector<std::string>& args);

// Their usage texts, shown by "valmor-cli --help" under "import".
extern const char* const kImportReferencePricesUsage;

}  // namespace valmor::cli
