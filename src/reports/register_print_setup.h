#pragma once
// What the accounting register printout takes from the open project and the
// user's settings, the same for the print dialog and the command line: the
// register computed from the project's stores (as the progress statement
// reads them), the printout's source with the register's page layout, and
// the options kept in the option set "RegSet".
#include <filesystem>
#include <functional>

#include "accounting/register.h"
#include "accounting/register_summary.h"
#include "reports/register_layout.h"
#include "reports/statement_print_setup.h"

namespace valmor {

inline constexpr const char* kRegisterOptionSection = "RegSet";

// The register reads the books and lists and writes nothing. With
// options.comparison the result also holds the comparison table with the
// chosen variant.
accounting::RegisterResult ComputeProjectRegister(
    const TStatementPrintProject& project, const accounting::RegisterOptions& options,
    const std::function<void(int book, int entry)>& progress = {});

// The summary makes the accounting scratch table afresh in the project
// folder ("contab.dbf" with its tags), which stays there as the scratch table
// of the last printing: a folder where it cannot be written gives the status
// kScratchTableError and nothing to print.
accounting::SummaryResult ComputeProjectSummary(const TStatementPrintProject& project,
                                                const accounting::SummaryOptions& options);

// Where the summary writes the scratch table.
std::filesystem::path ScratchTablePath(const TStatementPrintProject& project);

// The summary's page layout is kept under this name.
inline constexpr const char* kSummaryLayoutSection = "RtfSum";

// The printout's source with the project's layout `section` (the program's
// default where it has none): the register's keys (RegisterLayoutFamily)
// under "RtfMsbu", the summary's (SummaryLayoutFamily) under "RtfSum".
TStatementPrintSource RegisterPrintSource(const TStatementPrintProject& project,
                                          const FontMetrics& metrics,
                                          const char* section = kRegisterLayoutSection);

// "prttutto", "alsbezahlt" and "kodenp" ("1" or "0", default "0").
struct RegisterPrintSettings {
  bool full = false;
  bool paid = false;
  bool newPriceCodes = false;
};
RegisterPrintSettings ReadRegisterPrintSettings(const ProfileFile& settings);
bool SaveRegisterPrintSettings(const RegisterPrintSettings& values, ProfileFile& settings);

inline constexpr const char* kSummaryOptionSection = "SommSet";

// "auchdatum", "auchregie" and "kodenp" ("1" or "0", default "0").
struct SummaryPrintSettings {
  bool entryDates = false;
  bool withLists = false;
  bool newPriceCodes = false;
};
SummaryPrintSettings ReadSummaryPrintSettings(const ProfileFile& settings);
bool SaveSummaryPrintSettings(const SummaryPrintSettings& values, ProfileFile& settings);

}  // namespace valmor
