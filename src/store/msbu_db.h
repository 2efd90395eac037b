#pragma once
// The measurement books of a project: table "massbuch" of the accounting
// folder, all books in one table. Book n holds the entries paid with progress
// statement n; the table stores it as the letter with code 65 + n ("B" for
// book 1). Every existing book has an end marker (entry number 9999) that
// sorts after its entries; entries are numbered from 1 without gaps.
//
// Indexes: "msbuk1" (tag MSBUK1, key MSBU+NO, the normal order) and "msbuk2"
// (tag MSBUK2, key MSBU+CODICE, for walks and sums by code), each trusted
// only while its marker ".flt" exists (indexed_table.h).
//
// Two slots: 0 for the open project, which also owns the new-prices list
// "neueprz"; 1 for a second project opened read-only as a source. Operations
// on a closed slot fail without a message.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/dates.h"
#include "foundation/formula_evaluator.h"
#include "foundation/label_filter.h"
#include "platform/dbase/engine.h"
#include "store/new_prices.h"
#include "store/text_record.h"

namespace valmor {
class Interaction;
}

namespace valmor::store {

// Record numbers with a meaning for Write are those of text_record.h:
// kAppendRecord appends a new entry, kFindOrAppend writes over the entry
// with the key or else appends.
inline constexpr int kEndMarkerNumber = 9999;  // entry number of a book's end marker
// Archive kind (TextKind) of a code no archive holds.
inline constexpr int kArchiveNone = static_cast<int>(TextKind::kNone);

// One measurement-book entry as the program uses it.
struct TMsbu {
  std::string code;  // storage form
  int book = 0;
  int number = 0;
  double price = 0;
  double quantity = 0;
  bool euro = false;
  CalendarDate date;
  int pageItalian = 0;  // older layout only, else 0
  int pageGerman = 0;
  int archiveKind = kArchiveNone;
  std::vector<std::string> lines;  // calculation lines, UTF-8
  long recordNumber = kAppendRecord;
  // Why the calculation text could not be read (a damaged memo), else
  // empty. Such an entry has no lines and its stored quantity, and Write
  // refuses it.
  std::string unreadable;
};

// Sums of a code over books or statements, in the asked currency.
struct CodeTotals {
  double quantity = 0;
  double amount = 0;
  double unitPrice = 0;  // the last one met
};

class TMsbuDB {
 public:
  static constexpr int kSlots = 2;
  enum class WalkFrom { kFirst, kNextAfter, kCode };

  // Archive kind of a code's text (4 project texts, 2 special positions, 0
  // standard texts, 6 none), supplied by the text store.
  using ArchiveOf = std::function<int(std::string_view storageCode)>;

  explicit TMsbuDB(dbase::Engine& engine);
  ~TMsbuDB();
  TMsbuDB(const TMsbuDB&) = delete;
  TMsbuDB& operator=(const TMsbuDB&) = delete;

  void SetArchiveOf(ArchiveOf archiveOf) { archiveOf_ = std::move(archiveOf); }

  // --- Slots
  // Opens "massbuch" of `folder`, rebuilding an index whose marker is missing
  // or whose file does not open. `euro` is the project description's flag;
  // an older-layout table is lire whatever it says. Slot 0 loads "neueprz".
  bool Open(const std::filesystem::path& folder, bool euro, int slot = 0);
  // Creates an empty "massbuch" (with its memo file) in `folder`; the indexes
  // appear at the first Open.
  bool Create(const std::filesystem::path& folder, bool newLayout);
  // Closes the slot; slot 0 writes "neueprz" when a change of the list is
  // not yet written.
  void Close(int slot = 0);
  bool IsOpen(int slot = 0) const;
  bool Euro(int slot = 0) const;
  bool NewLayout(int slot = 0) const;
  int CodeWidth(int slot = 0) const;
  const std::filesystem::path& Folder(int slot = 0) const;

  // The letter of the last record in entry order minus "A"; 0 when empty.
  int BookCount(int slot = 0);
  // The highest entry number of `book` and its date (0 and no date for a
  // book without entries). Creates the book (its end marker) when missing.
  // Empty on a closed slot or a failed write.
  struct LastEntryInfo {
    int number = 0;
    CalendarDate date;
  };
  std::optional<LastEntryInfo> LastEntry(int book, int slot = 0);
  // The label filter that filtered reads apply (label_filter.h).
  bool SetLabelFilter(std::string_view filterText, int slot = 0);

  // --- Entries
  // Reads entry `number` of `book`. With allLines every line is kept and the
  // filter ignored; otherwise the filter applies and label lines are
  // dropped. The quantity is recomputed from the text ("[n]" references are
  // entries of the same book); an unfiltered read of slot 0 stores it in the
  // entry. matchesFilter: some line was selected. False when absent.
  bool ReadEntry(int book, int number, bool allLines, TMsbu& entry, bool* matchesFilter = nullptr,
                 int slot = 0);
  // Entries from .. to of `book` in entry order, each read as ReadEntry
  // reads it, handed to `visit` with the result of each of its lines
  // (evaluated for calculation and auxiliary lines) and whether the filter
  // selected it (`visit` may take the entry over); a number the book lacks
  // is passed over, and `visit` returning false ends the walk. One pass along the book instead of a
  // search per entry; an entry later entries refer to is not computed again
  // when its own quantity needs no other entry. Returns the entries visited.
  using EntryVisit = std::function<bool(TMsbu& entry,
                                        const std::vector<FormulaResult>& results, bool selected)>;
  int ReadEntries(int book, int from, int to, bool allLines, const EntryVisit& visit,
                  int slot = 0);
  // Entries of a book in code order: kFirst starts at the book's first code,
  // kNextAfter continues after `entry` (its recordNumber), kCode reads the
  // first entry of entry.code. Reads filtered; false at the end of the book.
  bool WalkByCode(WalkFrom from, int book, TMsbu& entry, int slot = 0);
  // Quantity, amount (ToCurrency of price x quantity per entry) and last
  // unit price of `code` over books 1 .. books.
  CodeTotals CodeTotalsUpTo(std::string_view code, int books, bool showEuro, int slot = 0);
  // True when `book` holds at least two entries of `code`.
  bool UsedMoreThanOnce(std::string_view code, int book, int slot = 0);

  // Writes the entry (slot 0): formula lines are stored with their value,
  // the text in the OEM code page. A new entry (kAppendRecord) whose key
  // exists already is refused with an error shown through `ui`.
  // With `sync` false the files are not brought to the disk after the
  // entry: a pass that writes many entries calls Sync once at its end.
  bool Write(TMsbu& entry, Interaction& ui, bool sync = true);
  bool Sync();
  // Moves entries number .. last one place up, then writes the entry.
  bool Insert(TMsbu& entry, Interaction& ui);
  // Deletes the listed entries of `book` and numbers the rest from 1 again;
  // every number is checked first, so a missing one changes nothing.
  bool DeleteEntries(const std::vector<int>& numbers, int book, int slot = 0);

  // --- Table operations (slot 0)
  // Deletes `book` and moves the books above it down by one; the files are
  // backed up first ("bck_" copies) and restored byte for byte on failure.
  bool DeleteBook(int book, int bookCount, Interaction& ui);
  // Runs `work`, which writes entries of slot 0, after copying the books'
  // files to their backups; when `work` gives false every file is put back
  // byte for byte and the slot opened again. False when the backup could
  // not be made (nothing ran) or `work` gave false.
  bool RunWithBackup(Interaction& ui, const std::function<bool()>& work);
  // Copies the books of `sourceFolder` (lire or euro by sourceEuro) into a
  // new euro table in `targetFolder`. Uses both slots; both must be closed.
  bool CopyToEuro(const std::filesystem::path& sourceFolder, bool sourceEuro,
                  const std::filesystem::path& targetFolder, Interaction& ui);

  // The new-prices list of slot 0 (new_prices.h), written to "neueprz" at
  // every change while slot 0 is open; Remove with questions is
  // RemoveNewPrice.
  TNewPrices& NewPrices() { return newPrices_; }
  // Removes the code's new price after asking, for each variant in which it
  // is a position (`usedInVariant`, from the positions store) and for each
  // book using it more than once, whether to go on. False when the user
  // says no or there is no entry.
  bool RemoveNewPrice(std::string_view code, const std::function<bool(int variant)>& usedInVariant,
                      int highestVariant, Interaction& ui);

  struct Slot;  // internal

 private:
  bool Reopen(int slot);
  void CloseTables(int slot);
  Slot* OpenSlot(int slot);

  dbase::Engine& engine_;
  std::array<std::unique_ptr<Slot>, kSlots> slots_;
  TNewPrices newPrices_;
  ArchiveOf archiveOf_;
};

}  // namespace valmor::store
