#pragma once
// TMassenDB: the positions of a project's estimate ("massen" in the project
// folder, index "massenn" on CODICE+VARIANTE, or CODICE+COSA in the old
// layout) in two slots: slot 0 the open project, slot 1 a second project
// (source of an import, target of a conversion). Slot 0 also owns the
// project's safety-cost list ("sicherheit", safety_list.h).
//
// Tables: new layout CODICE C20, VARIANTE C1, PREIS N12.2, ISEURO C1,
// QNTTOT N12.2, CFORMULA C100, FORMULE M; old layout CODICE C9, COSA C1,
// QNTTOT N12.2, PREIS N12.0, DOVE C1, FORMULE M, CFORMULA C76. The last
// record in key order is the sentinel "a9999999", whose variant letter is
// the project's highest variant.
//
// Quantities are never taken from QNTTOT: every read recomputes them from
// the measurement lines under the slot's label filter, and references
// "[code]" to other positions of the same variant resolve through this
// store, recursively, with the evaluator's guard against cycles. A line
// that cannot be evaluated adds nothing; the position stays readable.
//
// Codes are passed in any entry form of the active code structure and
// returned in storage form without trailing blanks. Operations on a closed
// slot fail without a message.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/label_filter.h"
#include "store/massen_record.h"
#include "store/safety_list.h"

namespace valmor {
class Interaction;
}

namespace valmor::store {

class TMainDB;
class TTextDB;
struct MassenSlot;

// The three ways of reading a position's lines.
enum class MassenRead {
  kAllLines,             // every line, label lines kept, filter ignored
  kFilteredWithMarkers,  // the filter applied, label lines kept
  kFiltered,             // the filter applied, label lines dropped
};

// Measurement texts up to this many bytes go to CFORMULA, longer ones to
// the memo FORMULE.
inline constexpr size_t kMaxShortMeasurementText = 75;

// Bits of a walk step: which wanted variants hold the code.
inline constexpr int kWalkVariantA = 1;
inline constexpr int kWalkVariantB = 2;
inline constexpr int kWalkBasePrices = 4;

struct MassenWalkStep {
  std::string code;  // storage form
  int variants = 0;  // kWalk* bits
  // The record of variant a that a seek of the code would find (the first
  // in index order, passing the filter or not); 0 when variant a does not
  // hold the code or is not wanted.
  uint32_t recordA = 0;
};

class TMassenDB {
 public:
  TMassenDB(TMainDB& mainDb, TTextDB& texts, Interaction& interaction);
  ~TMassenDB();  // closes both slots
  TMassenDB(const TMassenDB&) = delete;
  TMassenDB& operator=(const TMassenDB&) = delete;

  // --- Slots (0 or 1)
  // Opens folder/"massen" with its index. `euro`: the project's currency
  // from its description (ignored for the old layout, which is lire). Slot
  // 0 also loads the safety-cost list; an old-form list is converted after
  // the user agrees, and a "no" fails the opening.
  bool Open(const std::filesystem::path& folder, int slot, bool euro);
  // Creates (overwriting) an empty table at `path` ("<folder>/massen") with
  // its index; the table is left closed.
  bool Create(const std::filesystem::path& path, bool newLayout);
  // Closes the slot; slot 0 saves the safety-cost list.
  void Close(int slot);
  bool IsOpen(int slot) const;
  bool IsNewLayout(int slot) const;
  // Records of the slot's table (every variant, the sentinel included); 0
  // when closed. A size hint for what is made of them.
  std::size_t RecordCount(int slot) const;
  bool Euro(int slot) const;
  std::filesystem::path Folder(int slot) const;
  // The highest variant, from the sentinel; 0 for an empty table.
  int HighestVariant(int slot);
  // SetLabelFilter on the slot's filter; false for an invalid
  // filterText (the filter is then off). Every opening switches it off.
  bool SetLabelFilter(int slot, std::string_view filterText);
  const LabelFilter& Filter(int slot) const;

  // --- Positions
  // Without `archiveKind` the text archives are not asked where its text
  // lives (archiveKind stays kNone): a read on a thread of its own while
  // another thread reads the archives.
  std::optional<TMassen> Read(std::string_view code, int variant, int slot = 0,
                              MassenRead mode = MassenRead::kFiltered, bool archiveKind = true);
  // Writes a position to slot 0 by its record number (kAppendRecord,
  // kFindOrAppend or a record number, which afterwards names the record).
  // Formula lines are stored with their value behind column 66; QNTTOT gets
  // the quantity the lines give (every "=" line, the filter ignored), which
  // is also left in position.quantity.
  bool Write(TMassen& position);
  bool Exists(std::string_view code, int variant, int slot = 0);
  bool ExistsFiltered(std::string_view code, int variant, int slot = 0);
  // Quantity times price of the filtered read; 0 when absent.
  double Total(std::string_view code, int variant, int slot = 0);
  bool Delete(std::string_view code, int variant);
  // The next code of the variant after `code` that passes the filter, or ""
  // at the end. A position held twice is reported, the extra record deleted
  // and the index rebuilt, and the walk goes on.
  std::string NextCode(std::string_view code, int variant, int slot = 0);
  // The position after (code, variant) in key order, of any variant, that
  // passes the filter; from the first position when `code` is empty. Never
  // changes the table (no duplicate repair). Empty at the end.
  std::optional<std::pair<std::string, int>> NextPosition(std::string_view code, int variant,
                                                          int slot = 0);
  // Why the last walk by NextPosition, NextCode or ReadNextListed ended
  // early: a record whose code does not come after the one before it (table
  // and record named); else empty. A walk from the first code clears it.
  const std::string& WalkError() const { return walkError_; }
  // NextCode and Read in one step, for lists and sums that walk a variant
  // in code order: the position of `variant` after `code` (from the first
  // for an empty code) that passes the filter, read from the record the walk
  // stands on, with its quantity under the filter. Its lines are left empty
  // and its archiveKind kNone (the archives are not asked). A position held
  // twice is repaired as by NextCode. Empty at the end.
  //
  // With `duplicateMet`, for a walk off the window's thread that must
  // neither ask nor change anything, a position held twice is left as it
  // is: the walk ends there (empty) with *duplicateMet set.
  std::optional<TMassen> ReadNextListed(std::string_view code, int variant, int slot = 0,
                                        bool* duplicateMet = nullptr);
  // The positions of `variant` whose measurement text holds a "[", in code
  // order: their code and their text as stored (the values behind column 66
  // included). Nothing is evaluated and the filter does not apply, so that
  // whoever follows references sees every one.
  std::vector<std::pair<std::string, std::string>> TextsWithReferences(int variant, int slot = 0);
  // QNTTOT as stored (the quantity the last writer computed), or empty.
  std::optional<double> StoredQuantity(std::string_view code, int variant, int slot = 0);
  // Sets QNTTOT of the position of slot 0 to `quantity` (two decimals),
  // nothing else of the record; a record already holding that value is not
  // written. For positions whose quantity changed through a reference.
  // False when the position is absent or the write failed.
  bool StoreQuantity(std::string_view code, int variant, double quantity);
  // The first code of the variant passing the filter, or "".
  std::string FirstCode(int variant, int slot = 0);

  // Walk in code order over the codes held by variant a (kWalkVariantA in
  // `flags`), variant b (kWalkVariantB) and the base price list
  // (kWalkBasePrices), from `startKey` (a raw storage-form key; "" from the
  // first record). Each step names a code once, with the wanted variants
  // that hold it and pass the filter; an empty result ends the walk.
  void WalkStart(int flags, int variantA, int variantB, std::string_view startKey, int slot = 0);
  std::optional<MassenWalkStep> WalkNext(int slot = 0);
  // Read(step.code, variant a of the walk, slot, mode) for a step of the
  // walk, from the step's record without a seek. Its archiveKind is left
  // kNone (the archives are not asked), and without `withLines` its lines
  // are left empty and only its quantity is computed. Empty when variant a
  // does not hold the code.
  std::optional<TMassen> ReadWalked(const MassenWalkStep& step, int slot = 0,
                                    MassenRead mode = MassenRead::kFiltered, bool withLines = true);
  // The same for variant b of the walk (kWalkVariantB), by the step's code:
  // Read(step.code, variant b, ...) without asking the archives and, without
  // `withLines`, with its quantity only. Empty when variant b lacks the code.
  std::optional<TMassen> ReadWalkedSecond(const MassenWalkStep& step, int slot = 0,
                                          MassenRead mode = MassenRead::kFiltered,
                                          bool withLines = true);

  // "*" when `marked`; else, when `compare` and the position exists, "+" or
  // "-" when its price is above or below the standard archive's price for
  // the code (0 when absent); else "".
  std::string PriceMark(std::string_view code, int variant, bool marked, bool compare);
  // Makes n the highest variant (moves or appends the sentinel).
  bool NewVariant(int n);

  // --- Table operations (with backups; any failure restores every file)
  // Deletes variant v of slot 0 and moves the variants above it down by
  // one; the base price list keeps its number.
  bool DeleteVariant(int variant);
  // Runs `work`, which changes slot 0 position by position, after copying
  // the table's files to their backups; when `work` gives false (a failed
  // write, or a run called off) every file is put back byte for byte and
  // the slot opened again. Slot 0 keeps its label filter. False when the
  // backup could not be made (nothing ran) or `work` gave false.
  bool RunWithBackup(const std::function<bool()>& work);
  // Copies sourceFolder/massen (lire) to a new-layout euro table in
  // targetFolder, using slot 0 for the source and slot 1 for the target;
  // both are closed afterwards.
  bool CopyToEuro(const std::filesystem::path& sourceFolder,
                  const std::filesystem::path& targetFolder);

  // --- Safety-cost list (slot 0). Every change is written to "sicherheit"
  // at once (to a temporary name, then renamed); closing writes it again
  // only when a write failed.
  void SafetyAdd(std::string_view code, double amount);
  // Index of the first entry whose code begins with the code given, or -1.
  int SafetyFind(std::string_view code) const;
  // The numbers of the measurement books that hold a code (storage form)
  // in more than one entry; supplied by the measurement-book store.
  using BooksHoldingTwice = std::function<std::vector<int>(std::string_view code)>;
  void SetBooksHoldingTwice(BooksHoldingTwice lookup) { booksHoldingTwice_ = std::move(lookup); }
  // Removes the entry after asking, for every variant holding the position
  // and for every measurement book that holds it more than once, whether to
  // go on. booksHoldingTwice: the books to ask about; when not given, those
  // of the look-up set with SetBooksHoldingTwice.
  bool SafetyRemove(std::string_view code, const BooksHoldingTwice& booksHoldingTwice = {});
  void SafetySet(int number, std::string_view code, double amount);
  // Gives the entry of `oldCode` the code `newCode`, keeping its number and
  // amount; false when `oldCode` has no entry or `newCode` has one already.
  bool SafetyRecode(std::string_view oldCode, std::string_view newCode);
  // "SIC n" for a listed code, else "".
  std::string SafetyLabel(std::string_view code) const;
  int SafetyCount() const;
  std::optional<SafetyEntry> SafetyEntryAt(int index) const;
  std::optional<SafetyEntry> SafetyEntryByNumber(int number) const;
  double SafetyAmountOf(std::string_view code) const;
  // Sum of Total(code, v) over the listed codes.
  double SafetyVariantTotal(int variant);
  bool SafetyAnyInVariant(int variant);
  const std::vector<SafetyEntry>& SafetyEntries() const;

 private:
  friend class MassenQuantities;
  MassenSlot* SlotOf(int slot);
  const MassenSlot* SlotOf(int slot) const;
  bool OpenSlot(MassenSlot& slot);
  void CloseSlot(MassenSlot& slot);
  bool ReopenSlot0();
  std::string KeyOf(const MassenSlot& slot, std::string_view code, int variant) const;
  bool SeekPosition(MassenSlot& slot, std::string_view code, int variant);
  std::string StoredText(MassenSlot& slot);
  bool PassesFilter(MassenSlot& slot);
  // The quantity of the record the slot's table stands on under the filter
  // (references resolved in `variant`).
  double QuantityOfCurrent(MassenSlot& slot, int variant, std::string_view code);
  // The position of the slot's current record, read as ReadWalked reads it.
  TMassen ReadCurrent(MassenSlot& slot, int variant, MassenRead mode, bool withLines);
  bool RepairDuplicate(MassenSlot& slot);
  bool LoadSafetyList();
  bool SaveSafetyList();
  // Marks the list changed and writes it.
  void SafetyListChanged();
  bool ConvertOldSafetyList(const ParsedSafetyList& parsed);
  bool DeleteVariantSteps(int variant);
  bool CopyToEuroSteps(const std::filesystem::path& sourceFolder,
                       const std::filesystem::path& targetFolder);
  bool RestoreBackup(class BackupFiles& backup);

  TMainDB& mainDb_;
  TTextDB& texts_;
  Interaction& interaction_;
  std::array<std::unique_ptr<MassenSlot>, 2> slots_;
  std::string walkError_;
  std::vector<SafetyEntry> safety_;
  BooksHoldingTwice booksHoldingTwice_;
  bool safetyChanged_ = false;  // changes not yet written (a failed write)
};

}  // namespace valmor::store
