#pragma once
// Reading a reference price list into the standard texts (archive kind 0):
// every row as an entry (full mode, an entry already there is replaced) or
// only the prices of entries that exist (prices-only mode).
//
// Nothing is written while any row is at fault: every faulty row is
// reported by its number in one message. The archive's files are backed up
// before the first entry is written; a write that fails puts them back
// byte for byte. Stopping on request keeps the entries written before.
#include <filesystem>
#include <functional>

#include "interchange/reference_rows.h"
#include "platform/interaction/interaction.h"
#include "platform/sheet/read_result.h"
#include "store/text_db.h"

namespace valmor::interchange {

struct ReferenceImportResult {
  int written = 0;
  int skipped = 0;  // rows left alone (prices-only: no suffix code, no entry)
  std::vector<ReferenceProblem> problems;
  bool stopped = false;   // a fault, a refusal or a stop on request
  bool restored = false;  // a write failed and the archive was put back
};

// Asked before each entry; true when the user pressed the stop button.
using StopRequest = std::function<bool()>;

// Runs the import on the first sheet of `workbook` into the standard texts
// open in `texts` (whose code structure must be the active one). Shows the
// code being written as status text and the row as progress, asks
// "Unterbrechen?" when `stopRequest` says so, and ends with "Import
// beendet" or "Import unterbrochen".
ReferenceImportResult ImportReferencePrices(const sheet::Workbook& workbook, ReferenceMode mode,
                                            store::TTextDB& texts, Interaction& ui,
                                            const StopRequest& stopRequest = {});

// The workbook at `path`: ".xls" files through the legacy reader, others as
// ".xlsx".
sheet::ReadResult ReadReferenceWorkbook(const std::filesystem::path& path);

// The files of the standard texts' table(s) with their backup names.
std::vector<std::pair<std::filesystem::path, std::filesystem::path>> ReferenceArchiveFiles(
    const store::TTextDB& texts);

}  // namespace valmor::interchange
