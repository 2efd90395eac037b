#pragma once
// What the daywork and rental list printouts take from the open project and
// from the user's settings, the same for the print dialog and the command
// line, so that both write the same document for the same choices: the
// source (lists, texts, new-price labels, heading, contract rate, the
// "RtfRegie" page layout), the presets of a list, and the option kept in the
// option set "RegieSet".
#include <filesystem>
#include <string>
#include <vector>

#include "reports/regie_printout.h"

namespace valmor {

class ProfileFile;
namespace store {
class TMsbuDB;
}

inline constexpr const char* kRegieOptionSection = "RegieSet";

struct TRegiePrintProject {
  store::TRegieDB& lists;
  store::TMsbuDB& books;  // the new-prices list
  store::TTextDB& texts;
  std::string projectFolder;              // its "beschr.ini": heading, rate and layout
  std::filesystem::path programSettings;  // "valmor.ini": the default layout
  TitleLanguage titleLanguage = TitleLanguage::Bilingual;
};

// The contract rate of the project's description ("vaufab", applied to
// daywork by "vaufabregp" and to rentals by "vaufabregm").
ContractRate ReadContractRate(const std::string& projectFolder);

// The source of the printout with the project's "RtfRegie" layout (the
// program's default where it has none).
TRegiePrintSource RegiePrintSource(const TRegiePrintProject& project, const FontMetrics& metrics);
// The same with a layout the caller holds (the dialog's, as last edited).
TRegiePrintSource RegiePrintSource(const TRegiePrintProject& project, const FontMetrics& metrics,
                                   const LayoutSettings& layout);

// The numbers of the lists of a statement of one kind (none for a statement
// without lists of the kind).
std::vector<int> RegieLists(store::TRegieDB& lists, int kind, int statement);

// "kodenp" ("1" or "0", default "0").
void ReadRegiePrintSettings(const ProfileFile& settings, TRegiePrintOptions& options);
bool SaveRegiePrintSettings(const TRegiePrintOptions& options, ProfileFile& settings);

}  // namespace valmor
