#pragma once
// Export of a variant's positions to the exchange file (variant_text.h) and
// import of such a file into a variant of the open project (positions slot
// 0), with the range of codes, label filter and label/title lines the
// exchange dialog offers. Messages go through the Interaction; the import's
// questions through TVariantImportDialog, so that the dialog can ask them in
// its own question area and the command line can answer them by option.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/interaction/interaction.h"
#include "store/massen_db.h"

namespace valmor::interchange {

// The range of codes, as typed (any entry form); empty: from the first / to
// the last position.
struct TCodeRange {
  std::string from;
  std::string to;
  // The storage forms the walk compares with: "/" before every code and
  // "a" after every code when empty.
  std::string FromKey() const;
  std::string ToKey() const;
};

struct TVariantExportOptions {
  int variant = 0;
  TCodeRange range;
  std::string labelFilter;  // "Kürzel Quelldaten": which lines are exported
  bool withLabels = false;  // "Auch Kürzel übernehmen": label lines too
};

enum class TExportOutcome {
  kWritten,        // "Export beendet." was shown
  kNoPosition,     // nothing in the range: nothing written
  kInvalidFilter,  // the label filter cannot be read: nothing written
  kCreateFailed,   // the file could not be written
};

// Writes the positions of the variant in the range to `file`. `showCode`
// hears the display code of each position as it is written.
TExportOutcome ExportVariantText(store::TMassenDB& massen, const TVariantExportOptions& options,
                                 const std::filesystem::path& file, Interaction& ui,
                                 const std::function<void(const std::string&)>& showCode = {});

struct TVariantImportOptions {
  int variant = 0;
  TCodeRange range;
  std::string targetLabel;       // "Kürzel Zieldaten": written as "!label" before the lines
  std::string title;             // "Titel vor Berechnungen": a line before the lines
  bool confirmNew = false;       // ask before a position is inserted
  bool confirmExisting = true;   // ask before an existing position is changed
  bool replaceExisting = false;  // replace, not extend, existing measurement texts
};

enum class TImportAnswer {
  kYes,
  kNo,         // the block is left alone
  kInterrupt,  // "Unterbrechen": the block is left alone and the import ends
  kCallOff,    // nothing may be written: the import ends and is undone
};

// What the import asks and shows while it runs.
class TVariantImportDialog {
 public:
  virtual ~TVariantImportDialog() = default;
  virtual TImportAnswer Ask(const std::string& question) = 0;
  // The code being processed ("Laufende Position").
  virtual void ShowCode(const std::string& displayCode) { (void)displayCode; }
  // "Unterbrechen" pressed while no question was open: the import ends
  // after the current block.
  virtual bool InterruptRequested() { return false; }
};

enum class TImportOutcome {
  kCompleted,    // the whole file (or range) was read: "Import beendet."
  kStopped,      // an invalid code or a missing price ended it; earlier blocks stay
  kInterrupted,  // "Unterbrechen"; earlier blocks stay
  kNotOpened,    // the file could not be read: nothing happened
  kCalledOff,    // a question was called off: every file as before
  kFailed,       // a write failed: every file as before
};

struct TImportResult {
  TImportOutcome outcome = TImportOutcome::kCompleted;
  int inserted = 0;  // new positions
  int changed = 0;   // existing positions extended or replaced
};

// Imports the blocks of `bytes` (the file's contents) into the variant.
// The position table's files are backed up first; a failed write, or a
// question called off, puts every file back byte for byte.
TImportResult ImportVariantText(store::TMassenDB& massen, std::string_view bytes,
                                const TVariantImportOptions& options, TVariantImportDialog& dialog,
                                Interaction& ui);
// The same for a file; one that cannot be read is reported and nothing else
// happens.
TImportResult ImportVariantFile(store::TMassenDB& massen, const std::filesystem::path& file,
                                const TVariantImportOptions& options, TVariantImportDialog& dialog,
                                Interaction& ui);

}  // namespace valmor::interchange
