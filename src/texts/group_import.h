#pragma once
// Group import: copies a range of entries of the other archive into the
// edited one, asking per entry when the code is already present (or, on
// request, before every insertion) whether to overwrite or insert, to skip,
// or to take a new code.
#include <functional>
#include <string>

#include "foundation/bilingual.h"
#include "texts/catalogue_editing.h"

namespace valmor::texts {

enum class ImportAnswer { kYes, kNo, kNewCode, kInterrupt };

struct ImportQuestion {
  std::string displayCode;
  std::string shortText;
  bool exists = false;  // "Bestehende Position überschreiben?" rather than "Position einfügen?"
  TextPair problem;     // why the last new code was refused (empty at first)
};

struct ImportReply {
  ImportAnswer answer = ImportAnswer::kNo;
  std::string newCode;  // for kNewCode
};

struct GroupImportOptions {
  std::string fromCode;      // as typed; empty: from the first entry
  std::string toCode;        // as typed; empty: to the last entry ("to" itself is imported)
  bool overwrite = false;    // "Bestehende Positionen automatisch überschreiben"
  bool confirmEach = false;  // "Nur nach Bestätigung kopieren"
};

struct GroupImportResult {
  bool noneFound = false;  // "Keine entsprechende Position gefunden."
  int written = 0;
  bool failed = false;       // a write failed and ended the import
  bool interrupted = false;  // the user interrupted it
};

using ImportAsk = std::function<ImportReply(const ImportQuestion&)>;
// Called before each entry of the other archive, after pending window
// messages had their turn (so a button or key pressed meanwhile has been
// seen): `displayCode` is the entry about to be imported; true ends the
// import there ("Unterbrechen" ends it after the current entry).
using ImportInterrupted = std::function<bool(const std::string& displayCode)>;

TextPair OverwriteQuestion();
TextPair InsertQuestion();

// Runs the import from `other` into the editing's archive. The archive must
// be changeable (else the in-use warning and nothing happens).
// Pending window messages run through the editing's interaction at least
// every 10 ms while the import walks.
GroupImportResult RunGroupImport(CatalogueEditing& editing, store::TTextDB& texts,
                                 store::TextKind other, const GroupImportOptions& options,
                                 const ImportAsk& ask, const ImportInterrupted& interrupted = {});

}  // namespace valmor::texts
