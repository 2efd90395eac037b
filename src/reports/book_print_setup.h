#pragma once
// What the measurement-book printout takes from the open project and from
// the user's settings, the same for the print dialog and the command line,
// so that both write the same document for the same choices: the source
// (books, texts, labels, heading, the "RtfMsbu" page layout), the presets of
// a book, and the two options kept in the option set "MsbuSet".
#include <filesystem>
#include <string>

#include "reports/book_printout.h"

namespace valmor {

class ProfileFile;
namespace store {
class TMassenDB;
}

inline constexpr const char* kBookOptionSection = "MsbuSet";

struct TBookPrintProject {
  store::TMsbuDB& books;
  store::TMassenDB& massen;
  store::TTextDB& texts;
  std::string projectFolder;               // its "beschr.ini": heading and layout
  std::filesystem::path programSettings;   // "valmor.ini": the default layout
  TitleLanguage titleLanguage = TitleLanguage::Bilingual;
};

// The source of the printout on the project's books in slot 0, laid out with
// the project's "RtfMsbu" layout (the program's default where it has none).
TBookPrintSource BookPrintSource(const TBookPrintProject& project, const FontMetrics& metrics);
// The same with a layout the caller holds (the dialog's, as last edited).
TBookPrintSource BookPrintSource(const TBookPrintProject& project, const FontMetrics& metrics,
                                 const LayoutSettings& layout);

// What choosing book `book` presets: from 1 to its last entry, dated as that
// entry. False (options untouched) when there is no such book.
bool PresetBookRange(store::TMsbuDB& books, int book, TBookPrintOptions& options);

// The document language a new dialog starts with: Italian when the title
// page is Italian only.
Language BookDocumentLanguage(TitleLanguage titleLanguage);

// "kodenp" and "seqnum" ("1" or "0", default "0").
void ReadBookPrintSettings(const ProfileFile& settings, TBookPrintOptions& options);
bool SaveBookPrintSettings(const TBookPrintOptions& options, ProfileFile& settings);

// The footer as printed: printed today, the document named in the project
// folder (or `outputPath` when given), the file-name details only with the
// file name.
void SetBookFooter(const std::string& projectFolder, const std::string& name,
                   const std::string& outputPath, TBookPrintOptions& options);

}  // namespace valmor
