#pragma once
// The catalogue archives in the texts folder: listing them for the chooser,
// creating a new one, opening another archive beside the edited one, and
// the units file that fills the unit lists of the edit page.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/bilingual.h"
#include "store/text_db.h"

namespace valmor::texts {

// The folder of an archive kind below the texts folder: "d" (standard
// texts) or "sp" (special positions).
std::filesystem::path ArchiveFolder(const std::filesystem::path& textsFolder, store::TextKind kind);

// The names of the files in `folder` matching `pattern` ("*.dbf"), each cut
// before its first ".", without `exclude` (compared ignoring case) and
// without backup copies ("<name>_bck"), in the folder's order.
std::vector<std::string> ListArchives(const std::filesystem::path& folder, std::string_view pattern,
                                      std::string_view exclude);

enum class NewArchiveOutcome { kCreated, kExists, kFailed };

struct NewArchiveRequest {
  store::TextKind kind = store::TextKind::kStandard;  // kStandard or kSpecial
  std::string name;                                   // as typed (trimmed here)
  std::string structure;                              // code structure descriptor
  bool euro = true;
  bool newLayout = true;  // a euro archive always has the new layout
};

TextPair ArchiveExistsMessage();
TextPair ArchiveCreateFailedMessage();

// Creates the archive in the texts folder (for old-layout standard texts
// the Italian table in "i" too). An archive whose table exists is left as
// it is.
NewArchiveOutcome CreateArchive(store::TTextDB& texts, const std::filesystem::path& textsFolder,
                                const NewArchiveRequest& request);

enum class OtherArchiveOutcome { kOpened, kSameArchive, kOpenFailed, kOtherStructure };

// Opens the archive at `table` (without extension) as the other archive of
// `kind` (kStandardSecond, kSpecialSecond or kProjectSecond) after closing
// whatever other archive was open; refuses the edited archive itself and an
// archive of another code structure than `structure`. Shows the message of
// a refusal or failure.
OtherArchiveOutcome OpenOtherArchive(store::TTextDB& texts, store::TextKind kind,
                                     const std::filesystem::path& table,
                                     const std::string& structure, Interaction& ui);
// Closes the other archives (slot 1 with its Italian table, 3 and 5).
void CloseOtherArchives(store::TTextDB& texts);

// The units file: one unit per line for both languages, or "German##Italian";
// reading stops at the first empty line. Index-aligned lists; nullopt when
// the file cannot be read.
struct UnitLists {
  std::vector<std::string> german;
  std::vector<std::string> italian;
};
std::optional<UnitLists> ReadUnitsFile(const std::filesystem::path& file);

}  // namespace valmor::texts
