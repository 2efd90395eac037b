#pragma once
// The rows of the comparison workbooks, gathered from the project's stores
// before anything is written: the variant comparison (two variants side by
// side) and the cost comparison (a variant against the quantities measured
// up to a measurement book, optionally followed by the new prices).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/interaction/interaction.h"

namespace valmor::store {
class TMassenDB;
class TMsbuDB;
class TRegieDB;
class TTextDB;
}  // namespace valmor::store

namespace valmor::interchange {

struct ComparisonRow {
  std::string number;   // column A: "1", "2", ... or "NP n"
  std::string article;  // B: "SIC n" or the display code
  std::string text;     // C: the short texts of both languages
  std::string unit;     // D: the Italian unit
  // F and G: quantity and euro price of the first side; absent for a new
  // price appended to the cost comparison (F then counts as 0).
  std::optional<double> quantity, price;
  double secondQuantity = 0, secondPrice = 0;  // J and K
  bool newPrice = false;
};

enum class RowsStatus {
  kOk,
  kLabelFilterError,  // "Fehler in der Kürzelangabe"
  kNoPosition,        // variant comparison: the walk found no code
  kUnreadable,        // cost comparison: a position could not be read; stopped
};

struct ComparisonRows {
  RowsStatus status = RowsStatus::kOk;
  std::vector<ComparisonRow> rows;
  std::string unreadableCode;  // with kUnreadable
};

struct RowSources {
  store::TMassenDB& massen;
  store::TTextDB& texts;
  Interaction& ui;
  store::TMsbuDB* books = nullptr;   // null: no measurement books
  store::TRegieDB* lists = nullptr;  // null: no daywork and rental lists
  int dayworkSlot = 0, rentalSlot = 1;
};

// Every code of variants a and b in code order (up to "Z") under the label
// filter. A code a variant lacks gives 0 there; a position that cannot be
// read is named in an error ("Position <code> nicht lesbar") and left out.
ComparisonRows CollectVariantRows(RowSources& sources, int a, int b, const std::string& labels);

// Every code of variant v under the label filter with the quantity measured
// in books 1 .. book and listed in statement `book`; with `newPrices`, each
// new price of the books' list after them.
ComparisonRows CollectMeasuredRows(RowSources& sources, int v, int book, const std::string& labels,
                                   bool newPrices);

}  // namespace valmor::interchange
