#pragma once
// The scratch table "contab" of the project folder, through which the
// progress statement and the accounting register gather the quantities of
// books, lists and safety positions and read them back sorted by key (a code
// in storage form, or another key of the caller), then statement, then row
// number. Created afresh for each printing; one slot.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/dates.h"
#include "platform/dbase/engine.h"
#include "store/msbu_db.h"

namespace valmor::store {

inline constexpr int kAccumulatedRow = 10000;  // row number of accumulated rows

struct TContab {
  int row = 0;
  std::string key;
  int statement = 0;
  int archiveKind = kArchiveNone;
  double quantity = 0;
  double price = 0;
  double amount = 0;  // Round2 of quantity x price, summed per record when merged
  bool euro = false;
  CalendarDate date;
  long recordNumber = 0;
};

class TContabDB {
 public:
  using ArchiveOf = TMsbuDB::ArchiveOf;

  explicit TContabDB(dbase::Engine& engine);
  ~TContabDB();
  TContabDB(const TContabDB&) = delete;
  TContabDB& operator=(const TContabDB&) = delete;

  void SetArchiveOf(ArchiveOf archiveOf) { archiveOf_ = std::move(archiveOf); }

  // Creates the table in `folder` (replacing an earlier one) and opens it.
  // `projectEuro` is the description's flag, which rows receive as ISEURO.
  bool Create(const std::filesystem::path& folder, bool projectEuro);
  bool Open(const std::filesystem::path& folder, bool projectEuro);
  // False when the table or its tags could not be written completely.
  bool Close();
  bool IsOpen() const;
  bool Euro() const;

  // Appends a row with the caller's running number; false (nothing added)
  // when the number, key, quantity or price does not fit its field.
  bool AppendRow(const TContab& row);
  // Adds `quantity` to the accumulated row (number 10000) of key and
  // statement, creating it; the price becomes `price`.
  bool AddToAccumulatedRow(std::string_view key, int statement, double price, double quantity);
  // Writes the rows appended so far with their tags (appended rows are kept
  // in memory until then, or until the first read, seek or close); false
  // when they could not be written.
  bool WriteRows();
  // Reads rows in key, statement, row order: `first` starts at the top,
  // otherwise the row after `row` (its recordNumber). With `merge` the
  // following rows of the same key are summed into it. False at the end.
  bool ReadRow(bool first, bool merge, TContab& row);

  struct Slot;  // internal

 private:
  dbase::Engine& engine_;
  std::unique_ptr<Slot> slot_;
  ArchiveOf archiveOf_;
};

}  // namespace valmor::store
