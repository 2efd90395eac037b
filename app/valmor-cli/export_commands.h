#pragma once
// The forms of "valmor-cli export": each lives in its own file and gets the
// arguments after its form name ("bill", "list", "variant",
// "comparison", "annex-c1").
#include <string>
#include <vector>

namespace valmor::sheet {
class Workbook;
}

namespace valmor::cli {

// export bill PROJECTDIR --variant N --output FILE.xlsx [--lang de|it] ...
int RunExportBill(const std::vector<std::string>& args);
// export list PROJECTDIR --variant N [--layout ...] --output FILE.xlsx ...
int RunExportList(const std::vector<std::string>& args);
// export comparison PROJECTDIR --variant A --with B|--measured ... --output FILE.xlsx
int RunExportComparison(const std::vector<std::string>& args);

// export variant PROJECTDIR --variant N --output FILE.txt ...
int RunExportVariant(const std::vector<std::string>& args);

// export annex-c1 PROJECTDIR --variant N --output FILE.xlsx [--lang de|it] ...
int RunExportAnnexC1(const std::vector<std::string>& args);

// export list ARCHIVE.dbf [--kind ...] --output FILE.xlsx (the catalogue
// layout; RunExportList hands a table file over to it).
int RunExportCatalogue(const std::vector<std::string>& args);

// Writes an exported workbook and says so; the exit status.
int WriteExportedWorkbook(const sheet::Workbook& workbook, const std::string& output);

// Their usage texts, shown by "valmor-cli --help" under "export".
extern const char* const kExportBillUsage;
extern const char* const kExportListUsage;
extern const char* const kExportComparisonUsage;
extern const char* const kExportVariantUsage;
extern const char* const kExportAnnexC1Usage;

}  // namespace valmor::cli
