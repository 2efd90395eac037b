#pragma once
// Taking the options of the print commands out of their argument list, so
// that what remains is the project folder and the common options.
#include <functional>
#include <string>
#include <vector>

namespace valmor::cli {

// Takes "--statement S" out of `args`; 0 when it is missing, -1 when S is
// not a number from 1 to 25.
int TakeStatement(std::vector<std::string>& args);

// Takes "NAME VALUE" out of `args`: false when NAME is absent; `missing`
// when it has no value.
bool TakeValue(std::vector<std::string>& args, const char* name, std::string& value, bool& missing);

// Takes the flag NAME out of `args`; true when it was there.
bool TakeFlag(std::vector<std::string>& args, const char* name);

class EstimateProject;
struct EstimateArgs;

// Reports that the document could not be written whole (a full disk, a
// closed standard output); returns the failure status.
int ReportUnwritten();

// Takes a printout's own options out of the arguments; false with the reason
// (in the dialogue language) in `error` for a bad one.
using TakeOwnOptions = std::function<bool(std::vector<std::string>& args, std::string& error)>;

// The start every statement printout shares: the common options,
// "--statement S", the printout's own options, the project folder as the one
// argument left, and the project opened. Returns -1 with the project open,
// its arguments (language, folder) in `parsed` and S in `statement`; otherwise the exit status to end with (the usage error or
// the failure is reported).
int OpenStatementProject(const std::vector<std::string>& args, const char* usage,
                         const TakeOwnOptions& takeOwn, EstimateProject& project,
                         EstimateArgs& parsed, int& statement);

}  // namespace valmor::cli
