#pragma once
// The forms of "valmor-cli import": each lives in its own file and gets the
// arguments after its form name ("positions", "book").
#include <string>
#include <vector>

namespace valmor::cli {

// import positions PROJECTDIR --variant N --from SOURCEDIR --source-variant M ...
int RunImportPositions(const std::vector<std::string>& args);
// import book PROJECTDIR --statement S --from SOURCEDIR --source-statement B ...
int RunImportBook(const std::vector<std::string>& args);

// Their usage texts, shown by "valmor-cli --help" under "import".
extern const char* const kImportPositionsUsage;
extern const char* const kImportBookUsage;

}  // namespace valmor::cli
