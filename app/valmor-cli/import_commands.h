#pragma once
// The forms of "valmor-cli import": each lives in its own file and gets the
// arguments after its form name ("variant", "reference-prices", "positions",
// "book").
#include <string>
#include <vector>

namespace valmor::cli {

// import variant PROJECTDIR --variant N FILE.txt [--yes|--no] ...
int RunImportVariant(const std::vector<std::string>& args);

// import reference-prices ARCHIVE.dbf WORKBOOK [--prices-only]
int RunImportReferencePrices(const std::vector<std::string>& args);

// import positions PROJECTDIR --variant N --from SOURCEDIR --source-variant M ...
int RunImportPositions(const std::vector<std::string>& args);
// import book PROJECTDIR --statement S --from SOURCEDIR --source-statement B ...
int RunImportBook(const std::vector<std::string>& args);

// Their usage texts, shown by "valmor-cli --help" under "import".
extern const char* const kImportVariantUsage;
extern const char* const kImportReferencePricesUsage;
extern const char* const kImportPositionsUsage;
extern const char* const kImportBookUsage;

}  // namespace valmor::cli
