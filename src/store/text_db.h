#pragma once
// TTextDB: the open text archives, one slot per archive kind (text_record.h)
// plus an Italian slot for kinds 0 and 1 (old-layout standard archives).
//
// Tables: new layout CODICE C20, CONC C1, PREZZO N12.2, ISEURO C1, CTESTO
// C200, TESTO M; old layout CODICE C9, MISURA C10, OVERWRT C1, TESTO M,
// PREZZO N10.0, CTESTO C65. A table with ISEURO is new layout. One index
// tag on CODICE (".NOT. DELETED()"), named "TEXT" for project texts and
// after the table's file name otherwise; it is rebuilt whenever its ".flt"
// marker is missing or the tag file does not open. New-layout tables hold a
// header record with the code "!", the code structure in CTESTO and the
// currency in ISEURO; it is found by its key, never by being first.
//
// Codes are passed in any entry form of the active code structure and
// returned in storage form without trailing blanks (leading blanks of
// structures without zero fill are kept).
//
// Every operation on a closed slot fails without a message. Messages the
// operations show go through the Interaction given at construction.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/text_record.h"

namespace valmor {
class Interaction;
}

namespace valmor::store {

class TMainDB;
struct TextSlot;

// One entry as a scan of full texts (TTextDB::ScanFullTexts) hands it over.
struct ScannedText {
  enum class Form {
    kAnsi,  // Windows-1252 bytes as the new layout stores them
    kUtf8,  // decoded (old layout)
  };
  std::string_view code;  // storage form, trailing blanks removed
  std::string_view text;  // the full text in the scanned language
  Form form = Form::kUtf8;
};
// Returns false to end the scan.
using ScanVisitor = std::function<bool(const ScannedText&)>;

class TTextDB {
 public:
  TTextDB(TMainDB& mainDb, Interaction& interaction);
  ~TTextDB();  // closes every slot
  TTextDB(const TTextDB&) = delete;
  TTextDB& operator=(const TTextDB&) = delete;

  // Reader counts of shared catalogues live in textsFolder/"valmortxt.ini";
  // in fixed-folders mode they are not kept and catalogues cannot be edited.
  void SetTextsFolder(const std::filesystem::path& textsFolder);
  void SetFixedFolders(bool fixedFolders);

  // Opens the table at `path` (without extension) into the slot. Returns "N"
  // or "O" (new or old layout) followed by the archive's code structure, or
  // "" when the slot is already open or the table or its index cannot be
  // opened. Opening a main table of kinds 0 to 3 registers a reader.
  std::string Open(const std::filesystem::path& path, TextKind kind,
                   TextTable table = TextTable::kMain);
  // Creates (overwriting) an empty archive with its index; a new-layout one
  // gets the header record. An old-layout standard archive (kinds 0, 1) is
  // created as the pair "d/<name>" and "i/<name>" beside each other: `path`
  // names the "d" table. The archive is left closed.
  bool Create(const std::filesystem::path& path, bool newLayout, TextKind kind,
              std::string_view structure, bool euro);
  // Closes the slot; closing a main table releases its reader.
  void Close(TextKind kind, TextTable table = TextTable::kMain);
  void CloseAll();
  bool IsOpen(TextKind kind, TextTable table = TextTable::kMain) const;
  bool IsNewLayout(TextKind kind) const;
  // The archive's code structure ("" for a closed slot).
  std::string Structure(TextKind kind) const;
  std::filesystem::path PathOf(TextKind kind, TextTable table = TextTable::kMain) const;

  std::optional<TText> Read(std::string_view code, TextKind kind);
  // The text after `code` in key order (the first text for an empty code),
  // or nullopt at the end: CodeAfter and Read in one step, for readers that
  // walk a whole archive. A code held twice is passed over, not repaired.
  std::optional<TText> ReadAfter(std::string_view code, TextKind kind);
  // For searches that test many entries and read few: hands `visit` the
  // full text in `language` of every entry in key order, from the first
  // code at or after `start` ("" for the first code), until it returns
  // false. A new-layout text is handed over as stored, not decoded, and
  // nothing else of the entry is read. Entries Read would not give (an
  // old-layout standard text without its Italian record) and records
  // repeating the previous code are passed over. The visitor must not use
  // the store; what it is given is valid during the call only. False for a
  // closed slot.
  bool ScanFullTexts(TextKind kind, Language language, std::string_view start,
                     const ScanVisitor& visit);
  // Read for a walk over a whole archive or a range of it: hands `visit`
  // every entry in key order, from the first code at or after `start` (""
  // for the first code), as Read gives it (nullptr where Read gives none),
  // with its code in storage form, until it returns false. One walk of the
  // index instead of a seek per entry. Records repeating the previous code
  // are passed over; a record whose code does not come after the one before
  // (a damaged index) ends the walk with WalkError set. The visitor must not
  // use the store. False for a closed slot.
  // With `language`, the entries of a new-layout archive carry that
  // language's unit, short and long text only (as ReadShown gives them),
  // in one entry object reused from entry to entry: the visitor must not
  // keep it.
  using EntryVisitor = std::function<bool(std::string_view code, const TText* text)>;
  bool ScanEntries(TextKind kind, std::string_view start, const EntryVisitor& visit,
                   std::optional<Language> language = std::nullopt);
  // Writes the text by its record numbers (kAppendRecord, kFindOrAppend or
  // a record number); afterwards they name the records written.
  bool Write(TextKind kind, TText& text);
  bool Exists(std::string_view code, TextKind kind);
  // kProject when the project texts hold the code, else kSpecial when the
  // special positions do, else kStandard when the standard texts do, else
  // kNone.
  TextKind ArchiveOf(std::string_view code);
  // ArchiveOf and Read in one step, for lists that show texts in one
  // language: the entry of the first archive that holds the code (in the
  // order of ArchiveOf), whose kind goes to `kind` (kNone, and no entry,
  // when none holds it). Of the two languages only `language`'s unit, short
  // and long text are filled.
  std::optional<TText> ReadShown(std::string_view code, Language language, TextKind& kind);

 private:
  // The archive look-up of a walk that asks for codes in ascending storage
  // order: each archive's table moves forward a few entries in index order
  // instead of seeking every code; a code behind the table, or a table moved
  // by anybody else meanwhile, is sought.
  class ArchiveCursors {
   public:
    explicit ArchiveCursors(TTextDB& texts) : texts_(texts) {}
    // ArchiveOf(code), leaving the archive's main table on the entry.
    TextKind ArchiveOf(std::string_view code);
    // ArchiveOf(code) into `kind`, and the archive's main slot standing on
    // the entry when it is new layout; nullptr for none or an old-layout
    // archive (which Read reads: its Italian texts are in a table of their
    // own).
    TextSlot* NewLayoutEntry(std::string_view code, TextKind& kind);
    TTextDB& Texts() const { return texts_; }

   private:
    struct Cursor {
      uint32_t recordNumber = 0;  // where this walk left the table; 0 unknown
      bool atEnd = false;         // the walk left the table after the last entry
      std::string floor;          // the table stands on the first entry >= floor
    };
    // `storage`: the code's StorageForm.
    bool Holds(TextKind kind, std::string_view storage);
    TTextDB& texts_;
    std::array<Cursor, 3> cursors_;  // by archive: project, special, standard
  };

 public:
  // ReadShown for a walk that asks for codes in ascending storage order
  // (the estimate list, the sums), through ArchiveCursors. Gives exactly
  // what ReadShown gives. Lives for one walk; the archives must not be
  // written or closed while it lives.
  class ShownWalk {
   public:
    ShownWalk(TTextDB& texts, Language language) : cursors_(texts), language_(language) {}
    std::optional<TText> Read(std::string_view code, TextKind& kind);

    // The walk's language's unit, short and long text of the entry Read
    // gives, for a walk that copies them on: the strings are reused from
    // call to call instead of made anew. False, `texts` left as they were,
    // where Read gives no entry.
    struct Texts {
      std::string unit;
      std::string shortText;
      std::string longText;
    };
    bool ReadTexts(std::string_view code, TextKind& kind, Texts& texts);

   private:
    ArchiveCursors cursors_;
    Language language_;
    std::string compound_;  // ReadTexts: the entry's bytes joined
    std::string full_;      // ReadTexts: the whole text
  };
  // ArchiveOf and Read in one step (both languages, as Read gives them) for
  // a walk that asks for codes in ascending storage order (the cost
  // estimate), through ArchiveCursors: the entry of the first archive that
  // holds the code, whose kind goes to `kind` (kNone, and no entry, when
  // none holds it). Gives exactly what Read(code, ArchiveOf(code)) gives.
  // Lives for one walk; the archives must not be written or closed while it
  // lives.
  class TextWalk {
   public:
    explicit TextWalk(TTextDB& texts) : cursors_(texts) {}
    std::optional<TText> Read(std::string_view code, TextKind& kind);

   private:
    ArchiveCursors cursors_;
  };
  std::optional<double> PriceOf(std::string_view code, TextKind kind);
  bool EuroOf(TextKind kind) const;

  // The code after `code` in key order, or "" at the end. A code held twice
  // is reported ("Fehler in der Datei der ..."), its extra record deleted
  // and the index rebuilt, and the walk goes on.
  std::string NextCode(std::string_view code, TextKind kind);
  // The first code after `start` that begins with `prefix` and ends with
  // `suffix` (both in storage form), or "".
  // An empty start begins with the first code.
  std::string NextCodeWith(std::string_view start, std::string_view prefix, std::string_view suffix,
                           TextKind kind);
  // NextCode for readers that must not change the archive: a code held
  // twice is passed over, not repaired.
  std::string CodeAfter(std::string_view code, TextKind kind);
  // The first code of the archive (the header record excluded), or "".
  std::string FirstCode(TextKind kind);
  // A walk by FirstCode, NextCode and CodeAfter ends ("") at a record whose
  // code does not come after the code before it (a damaged archive: the
  // walk would go round forever) or has no code; then this says which
  // record, naming the table. Empty while the walk is sound; FirstCode
  // starts it anew.
  const std::string& WalkError() const { return walkError_; }
  bool Delete(std::string_view code, TextKind kind);

  // --- Codes held twice (text_duplicates.cpp). Walks that must not change
  // the archive pass a repeated code over; these find and mend them.
  // The codes (storage form, key order, each once) that the archive holds
  // in more than one record, the header record not counted; for an
  // old-layout standard archive those of its Italian table too. Reads only;
  // empty for a closed slot.
  std::vector<std::string> DuplicateCodes(TextKind kind);
  // Deletes every record that repeats the code of the record before it in
  // key order (the oldest record of a code is kept) and rebuilds the index.
  // The table, memo and index files are first copied to backups beside
  // them ("<name>_bck.dbf", ...), which are put back byte for byte when a
  // later step fails. True when nothing needed mending.
  bool RepairDuplicates(TextKind kind);
  // Runs `work`, which writes entries of the archive of `kind`, after
  // copying its files to their backups; when `work` gives false every file
  // is put back byte for byte and the archive opened again. An archive not
  // open runs `work` without a backup. False when the backup could not be
  // made (nothing ran) or `work` gave false.
  bool RunWithBackup(TextKind kind, const std::function<bool()>& work);
  enum class DuplicateCheck { kNone, kRepaired, kLeft, kFailed };
  // Reports the archive's duplicate codes (in display form) through the
  // interaction and, when this program may change the archive (MayEdit),
  // offers RepairDuplicates; otherwise says that the archive cannot be
  // mended now. kNone: no duplicates; kLeft: they were reported, not mended.
  DuplicateCheck CheckDuplicates(TextKind kind);

  // Reader counts ("valmortxt.ini", section "locks").
  bool MayEdit(TextKind kind);
  // Sets this archive's count to 1 after the user confirmed that the other
  // reader is a left-over; in fixed-folders mode shows why it cannot.
  void TakeOver(TextKind kind);
  int ReaderCount(TextKind kind) const;

  // Copies the lire archive "<name>_lire" (kind 0: sourceFolder/"d", with
  // its "i" table for the old layout; kind 2: sourceFolder/"sp"; kind 4:
  // the project texts of the project folder sourceFolder) to a new-layout
  // euro archive of kind + 1 at the same place under targetFolder, without
  // "_lire". Shows progress and the errors the conversion names.
  bool CopyToEuro(const std::filesystem::path& sourceFolder,
                  const std::filesystem::path& targetFolder, std::string_view name, TextKind kind);

 private:
  TextSlot* SlotOf(TextKind kind, TextTable table);
  const TextSlot* SlotOf(TextKind kind, TextTable table) const;
  bool OpenSlot(TextSlot& slot);
  // The main slot of `kind` and, for old-layout standard archives, the
  // Italian one (else nullptr); false when a needed slot is closed.
  bool ReadableSlots(TextKind kind, TextSlot*& slot, TextSlot*& italian);
  // The text of the record the main table (and the Italian one) stands on.
  std::optional<TText> ReadCurrent(TextSlot& mainSlot, TextSlot* italian);
  // ReadShown's entry from the record a new-layout table stands on.
  TText ShownFromCurrent(TextSlot& slot, Language language);
  // The same into `text`, whose strings (and `compound`, `full`) keep their
  // storage: the other language's texts are left as they are.
  void ShownFromCurrentInto(TextSlot& slot, Language language, TText& text, std::string& compound,
                            std::string& full);
  void CloseSlot(TextSlot& slot);
  bool Reopen(TextKind kind);
  std::string KeyOf(const TextSlot& slot, std::string_view code) const;
  std::string NextStored(TextSlot& slot, std::string_view key, bool afterExact);
  std::string AdvancedCode(TextSlot& slot, std::string_view key);
  bool RepairDuplicate(TextKind kind);
  void RegisterReader(TextSlot& slot);
  void ReleaseReader(TextSlot& slot);

  TMainDB& mainDb_;
  Interaction& interaction_;
  std::filesystem::path textsFolder_;
  bool fixedFolders_ = false;
  // Write brings each text to the disk at once; off while CopyToEuro fills
  // a new archive, which is synced when it is closed.
  bool syncEachWrite_ = true;
  // kTextKindCount main slots, then the Italian slots of kinds 0 and 1.
  std::array<std::unique_ptr<TextSlot>, kTextKindCount + 2> slots_;
  std::string walkError_;
};

}  // namespace valmor::store
