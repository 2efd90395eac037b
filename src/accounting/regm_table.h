#pragma once
// The table input of a statement's lists ("Regielisten"): the entries of
// daywork list l and of rental list l of one progress statement, one row
// each (daywork rows first, by name, then rental rows, by code), with one
// column per date any of them uses, newest first. The quantities of one
// entry on the same date are added into one cell. The editor opens it on
// the number of the list it shows; the list of the other kind with the same
// number joins it (a statement's daywork list l and rental list l are the
// work of the same period, which the table enters together).
//
// Saving rewrites every entry: one pair per date column with a non-zero
// value, in ascending date order, and the sum of the row as its total
// quantity; then the descriptions of the kinds that have rows are stored
// (a kind without rows has no list to describe, and storing its description
// would make one).
#include <string>
#include <string_view>
#include <vector>

#include "foundation/dates.h"
#include "platform/interaction/interaction.h"
#include "store/regie_db.h"
#include "store/text_db.h"

namespace valmor::accounting {

// The stores the table works with, the user, and the lists: daywork list
// `list` (slot 0) and rental list `list` (slot 1) of `statement`.
struct RegmTableContext {
  store::TRegieDB& lists;
  store::TTextDB& texts;
  Interaction& ui;
  int statement = 1;
  int list = 1;
};

inline constexpr int kRegmDaywork = 0;  // list kinds, as the slots number them
inline constexpr int kRegmRental = 1;

struct RegmTableRow {
  int kind = kRegmDaywork;
  // The entry as read (statement, list, key, code, price, euro flag, record
  // number); its pairs and total are made from the cells when saving.
  store::TRegie entry;
  // Display code, a blank, the short text in the text language; daywork
  // rows add a line break and the name.
  std::string position;
  std::string unit;  // text language
  store::TextKind archive = store::TextKind::kNone;
  std::vector<double> cells;  // one per column, in column order
};

// Which rows a new column takes the quantities of the previously newest
// date for.
enum class RegmCopy { kNone, kDaywork, kRental, kAll };

class RegmTable {
 public:
  RegmTable() = default;
  // Reads both lists and their descriptions.
  explicit RegmTable(RegmTableContext& context);

  // Engine day numbers of the columns, newest first.
  const std::vector<long>& Columns() const { return columns_; }
  const std::vector<RegmTableRow>& Rows() const { return rows_; }
  // "dd/mm/yyyy" of a column.
  std::string ColumnCaption(int column) const;

  // "Summe": the sum of the row's cells.
  double Sum(int row) const;
  // "Total": price x Summe in the display currency.
  double Total(int row) const;
  // The amount of a date: the sum of price x quantity of its column in the
  // display currency.
  double ColumnAmount(int column) const;

  void SetCell(int row, int column, double quantity);

  // Adds a column for `date` and fills it as `copy` says; its index, or -1
  // when refused (a column for the date exists: error box) or not confirmed
  // (a date before the newest column's asks first).
  int AddColumn(const CalendarDate& date, RegmCopy copy, Interaction& ui);
  // After its question, sets every cell of the column to 0; false when the
  // question was answered No.
  bool ClearColumn(int column, Interaction& ui);

  // The descriptions of the daywork (kRegmDaywork) and rental list.
  std::string description[2];
  // Whether any row of the kind exists (its description is stored then).
  bool HasRows(int kind) const;

  // Rewrites every entry and the descriptions of the kinds that have rows,
  // and computes those lists' totals. False (after an error box) when a
  // write failed; the rows before it are written.
  bool Save(RegmTableContext& context);

 private:
  std::vector<long> columns_;
  std::vector<RegmTableRow> rows_;
};

// "Wollen Sie beenden?" before the table is left (default No).
bool AskLeaveTable(Interaction& ui);

// A quantity typed into a cell: blank is 0; digits with "." as thousands
// and "," as decimal separator and an optional sign, rounded to the two
// decimals the lists store. False for anything else.
bool ReadCellQuantity(std::string_view typed, double& quantity);

}  // namespace valmor::accounting
