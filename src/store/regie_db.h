#pragma once
// The daywork lists ("regp") and the lists of rentals and supplies ("regm")
// of a project's accounting folder. Every list belongs to a progress
// statement and has a number within it; both are stored as letters with code
// 65 + n ("B" = 1). An entry is a price-list position with dated quantities
// (memo REGIS, regis_pairs.h); a daywork entry also has a name, which is its
// key within the list (a rental entry is keyed by its code). Each list has a
// description record and a total record (amount and period) beside its
// entries.
//
// Four slots: 0 daywork and 1 rental lists of the open project, 2 daywork and
// 3 rental lists of a source project. Operations on a closed slot fail
// without a message.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/dates.h"
#include "platform/dbase/engine.h"
#include "store/msbu_db.h"
#include "store/regis_pairs.h"

namespace valmor {
class Interaction;
}

namespace valmor::store {

inline constexpr int kDayworkSlot = 0;
inline constexpr int kRentalSlot = 1;
inline constexpr int kSourceDayworkSlot = 2;
inline constexpr int kSourceRentalSlot = 3;
// Statement and list numbers are stored as one letter (65 + n): 190 is the
// highest number a letter holds; higher ones are refused.
inline constexpr int kMaxListNumber = 190;

// One entry of a daywork or rental list.
struct TRegie {
  int statement = 0;
  int list = 0;
  std::string code;  // storage form
  std::string name;  // daywork lists only
  int archiveKind = kArchiveNone;
  double price = 0;
  double quantity = 0;  // total quantity, as stored (not recomputed)
  bool euro = false;
  std::vector<DatedQuantity> pairs;
  long recordNumber = kAppendRecord;
};

// Amount and period of a list.
struct ListTotal {
  double amount = 0;  // in the table's currency
  CalendarDate first;
  CalendarDate last;
};

class TRegieDB {
 public:
  static constexpr int kSlots = 4;
  using ArchiveOf = TMsbuDB::ArchiveOf;

  explicit TRegieDB(dbase::Engine& engine);
  ~TRegieDB();
  TRegieDB(const TRegieDB&) = delete;
  TRegieDB& operator=(const TRegieDB&) = delete;

  void SetArchiveOf(ArchiveOf archiveOf) { archiveOf_ = std::move(archiveOf); }
  static bool IsDaywork(int slot) { return slot % 2 == 0; }

  // --- Slots
  // Opens "regp" (slots 0, 2) or "regm" (slots 1, 3) of `folder`. `euro` is
  // the description flag of the project the folder belongs to (the source
  // project's own flag for slots 2 and 3); an older-layout table is lire.
  bool Open(const std::filesystem::path& folder, bool euro, int slot);
  // Creates the slot's empty table in `folder`.
  bool Create(const std::filesystem::path& folder, bool newLayout, int slot);
  void Close(int slot);
  bool IsOpen(int slot) const;
  bool Euro(int slot) const;
  bool NewLayout(int slot) const;
  // Number of lists of a statement: the list letter of its last record.
  int ListCount(int statement, int slot);

  // --- Entries (key: the name in daywork slots, the code in rental slots)
  bool ReadEntry(std::string_view key, int statement, int list, TRegie& entry, int slot);
  bool ReadEntryAt(long recordNumber, TRegie& entry, int slot);
  // The key of the list's entry that follows `after` in key order (the first
  // entry for an empty `after`), skipping the description and total records
  // and further records of the same key; empty at the end of the list.
  std::string NextKey(std::string_view after, int statement, int list, int slot);
  // Every entry of the list in key order, records sharing a key included.
  std::vector<TRegie> Entries(int statement, int list, int slot);
  // The same into `entries`, whose entries are overwritten in place (their
  // strings and pairs keep their room) and which ends with the list's last.
  // `parts` may leave out the entries' archives (archiveKind kArchiveNone,
  // for readers that find them with the texts) and their dated quantities
  // (no pairs, for readers that show the stored total only).
  enum EntryParts : unsigned { kArchives = 1, kPairs = 2, kAllParts = kArchives | kPairs };
  void ReadEntries(int statement, int list, int slot, std::vector<TRegie>& entries,
                   unsigned parts = kAllParts);
  bool Exists(std::string_view key, int statement, int list, int slot);
  // Writes the entry. A key that another record of the list already holds is
  // refused: a new entry is not appended, and an entry is not renamed onto it.
  bool Write(TRegie& entry, int slot);
  bool DeleteEntry(std::string_view key, int statement, int list, int slot);

  // --- Lists
  std::string GetDescription(int statement, int list, int slot);
  bool SetDescription(int statement, int list, std::string_view text, int slot);
  // Sums the list's entries and stores amount and period in its total
  // record (which creates the list).
  bool ComputeTotal(int statement, int list, int slot);
  // Amount and period of the list's entries, without storing them (the
  // period from 31 December 2035 to none for entries without dates; none for
  // a list without entries).
  ListTotal SumEntries(int statement, int list, int slot);
  // The same for entries already read.
  static ListTotal TotalOf(const std::vector<TRegie>& entries);
  // ComputeTotal, then the stored amount and period; on a table opened for
  // reading only, SumEntries.
  std::optional<ListTotal> GetListTotal(int statement, int list, int slot);

  // --- Sums
  CodeTotals CodeTotalsInStatement(std::string_view code, int statement, bool showEuro, int slot);
  // Quantity and amount over statements 1 .. n (no unit price).
  CodeTotals CodeTotalsUpTo(std::string_view code, int statements, bool showEuro, int slot);

  // --- Table operations
  // Deletes the lists of `statement` and moves the lists of later statements
  // down by one; the files are backed up ("_bck" copies) and restored byte
  // for byte on failure.
  bool DeleteStatementLists(int statement, int statementCount, Interaction& ui, int slot);
  // Copies the table of `sourceFolder` (lire or euro by sourceEuro) into a
  // new euro table in `targetFolder`, through slots `targetSlot` and
  // `sourceSlot` (both closed before, closed after).
  bool CopyToEuro(const std::filesystem::path& sourceFolder, bool sourceEuro,
                  const std::filesystem::path& targetFolder, int targetSlot, int sourceSlot,
                  Interaction& ui);

  struct Slot;  // internal

 private:
  Slot* OpenSlot(int slot);
  bool Reopen(int slot);

  dbase::Engine& engine_;
  std::array<std::unique_ptr<Slot>, kSlots> slots_;
  ArchiveOf archiveOf_;
};

}  // namespace valmor::store
