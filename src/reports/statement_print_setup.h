#pragma once
// What the progress statement printout takes from the open project and from
// the user's settings, the same for the print dialog and the command line,
// so that both compute and write the same document for the same choices:
// the computation's source (books, lists, safety-cost list, new prices,
// percentages, the description file's stored totals), the printout's source
// (texts, heading, insurance, the "RtfReg" page layout) and the two options
// kept in the option set "SalSet".
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounting/statement.h"
#include "reports/statement_printout.h"

namespace valmor {

class ProfileFile;
namespace store {
class TMassenDB;
class TMsbuDB;
class TRegieDB;
}  // namespace store

inline constexpr const char* kStatementOptionSection = "SalSet";

struct TStatementPrintProject {
  store::TMsbuDB& books;     // slot 0
  store::TRegieDB& lists;    // the daywork and rental slots
  store::TMassenDB& massen;  // its safety-cost list
  store::TTextDB& texts;
  std::string projectFolder;              // its "beschr.ini"
  std::filesystem::path programSettings;  // "valmor.ini": the default layout
  TitleLanguage titleLanguage = TitleLanguage::Bilingual;
};

// Calls `use` with the computation's source for the project: its books,
// lists, safety-cost list, new prices, percentages and description file.
void WithStatementSource(const TStatementPrintProject& project,
                         const std::function<void(accounting::StatementSource&)>& use);

// The statement as the printout lists it (reads only).
accounting::StatementResult ComputeProjectStatement(const TStatementPrintProject& project,
                                                    const accounting::StatementOptions& options);

// The latest of the date of the last entry of book `statement` and the
// ends of the statement's daywork and rental lists (none without any).
CalendarDate StatementLastDate(const TStatementPrintProject& project, int statement);

// The source of the printout with the project's "RtfReg" layout (the
// program's default where it has none), or with a layout the caller holds.
TStatementPrintSource StatementPrintSource(const TStatementPrintProject& project,
                                           const FontMetrics& metrics);
TStatementPrintSource StatementPrintSource(const TStatementPrintProject& project,
                                           const FontMetrics& metrics,
                                           const LayoutSettings& layout);

// Keeps the statement's totals in the project's "beschr.ini" (what printing
// does once the document is complete): the later statements to be printed
// again, empty optional when the file could not be written.
std::optional<std::vector<int>> StoreProjectStatement(const TStatementPrintProject& project,
                                                      int statement,
                                                      const accounting::StatementResult& result);

// "sommatutti" and "kodenp" ("1" or "0", default "0").
struct StatementPrintSettings {
  bool summing = false;
  bool newPriceCodes = false;
};
StatementPrintSettings ReadStatementPrintSettings(const ProfileFile& settings);
bool SaveStatementPrintSettings(const StatementPrintSettings& values, ProfileFile& settings);

}  // namespace valmor
