#pragma once
// Taking the options of the print commands out of their argument list, so
// that what remains is the project folder and the common options.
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

}  // namespace valmor::cli
