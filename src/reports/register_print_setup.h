#pragma once
// What the accounting register printout takes from the open project and the
// user's settings, the same for the print dialog and the command line: the
// register computed from the project's stores (as the progress statement
// reads them), the printout's source with the register's page layout, and
// the options kept in the option set "RegSet".
#include <functional>

#include "accounting/register.h"
#include "reports/register_layout.h"
#include "reports/statement_print_setup.h"

namespace valmor {

inline constexpr const char* kRegisterOptionSection = "RegSet";

accounting::RegisterResult ComputeProjectRegister(
    const TStatementPrintProject& project, const accounting::RegisterOptions& options,
    const std::function<void(int book, int entry)>& progress = {});

// The printout's source with the project's register layout (the program's
// default where it has none).
TStatementPrintSource RegisterPrintSource(const TStatementPrintProject& project,
                                          const FontMetrics& metrics);

// "prttutto", "alsbezahlt" and "kodenp" ("1" or "0", default "0").
struct RegisterPrintSettings {
  bool full = false;
  bool paid = false;
  bool newPriceCodes = false;
};
RegisterPrintSettings ReadRegisterPrintSettings(const ProfileFile& settings);
bool SaveRegisterPrintSettings(const RegisterPrintSettings& values, ProfileFile& settings);

}  // namespace valmor
