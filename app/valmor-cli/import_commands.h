#pragma once
// The forms of "valmor-cli import": each lives in its own file and gets the
// arguments after its form name ("variant").
#include <string>
#include <vector>

namespace valmor::cli {

// import variant PROJECTDIR --variant N FILE.txt [--yes|--no] ...
int RunImportVariant(const std::vector<std::string>& args);

// Their usage texts, shown by "valmor-cli --help" under "import".
extern const char* const kImportVariantUsage;

}  // namespace valmor::cli
