#pragma once
// Changes of a variant's positions made from the estimate editor, with
// their rows in the estimate list kept in step: inserting dropped catalogue
// entries, deleting, writing a position's calculation, and reading amounts
// the user typed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/list_source.h"
#include "platform/rows/tree_rows.h"
#include "store/text_record.h"

namespace valmor::estimate {

// An entry dropped onto the estimate list.
struct TDroppedEntry {
  std::string code;                               // any entry form
  store::TextKind kind = store::TextKind::kNone;  // kNone: the archive holding the code
  // The price kept with the entry (safety and new-price lists, in the
  // project currency); empty: the catalogue price of the code.
  std::optional<double> price;
};

// Positions dropped from the list of another variant of the same project:
// the price is that position's there; with `copyCalculations` its lines
// under the label filter `labelLine` ("!A", or "" for all lines) are copied
// with the label line put first.
struct TVariantOrigin {
  int variant = 0;
  bool copyCalculations = false;
  std::string labelLine;
};

struct TDropResult {
  TTreeNode* lastInserted = nullptr;
  int inserted = 0;
};

// Creates a position with no lines and quantity 0 for every entry the
// variant does not hold yet, with the catalogue price converted to the
// project currency (`euro`), and inserts its row. An entry already present
// gives "Position schon vorhanden" when it is the only one, or once "Eine
// oder mehrere Positionen schon vorhanden; die anderen werden eingefügt."
// With an `origin` the prices (and lines) come from that variant; a label
// line that is not a valid filter shows "Fehler in der Kürzelangabe" and
// ends the drop before anything is written. The label filter of the
// positions slot is off afterwards.
TDropResult InsertDroppedPositions(const std::vector<TDroppedEntry>& entries, int variant,
                                   bool euro, TListSource& source, TTreeRows& list,
                                   const TVariantOrigin* origin = nullptr);

// Deletes the positions of the rows (kind "P" only; others are skipped) from
// the variant and their rows from the list; returns how many went. Rows of
// positions whose quantity referred to a deleted one are read again.
int DeletePositions(const std::vector<std::string>& storageCodes, int variant, TListSource& source,
                    TTreeRows& list);

// A position's working copy as the calculation page saves it.
struct TCalculationSave {
  std::string code;  // any entry form
  int variant = 0;
  double price = 0;  // in the project currency
  bool euro = false;
  std::vector<std::string> lines;
};

struct TSaveResult {
  bool saved = false;
  int failingLine = -1;  // the first "=" line that cannot be evaluated
  TTreeNode* row = nullptr;
};

// Evaluates the lines (own code = the position's code), writes the position
// with its lines (blank ones left out) and the resulting quantity, keeping
// its text kind when it exists (else the archive holding the code), and
// refreshes its row and the rows of the positions whose quantity refers to it,
// directly or along a chain. A failing line writes nothing.
TSaveResult SaveCalculation(const TCalculationSave& position, TListSource& source, TTreeRows& list);

// A position's working copy as the details panel saves it: the unit price
// is shown and typed in euro whatever the project currency.
struct TDetailsSave {
  std::string code;  // any entry form
  int variant = 0;
  double storedPrice = 0;  // the price as read, in its own currency
  bool storedEuro = false;
  double euroPrice = 0;  // the euro price in the panel
  std::vector<std::string> lines;
};

// Writes it as SaveCalculation does, the price in the project currency
// (`projectEuro`): a changed euro price converted with ToCurrency, an
// unchanged one the stored price (converted only when its currency is not
// the project's), so that a lire price does not drift by its round trip
// through euro cents.
TSaveResult SaveDetails(const TDetailsSave& position, bool projectEuro, TListSource& source,
                        TTreeRows& list);

// The amount the user typed: digits with "." thousands separators and ","
// as decimal separator, optionally signed. Empty for anything else, so that
// the caller can keep the old value.
std::optional<double> ReadTypedAmount(std::string_view text);

// "Betrag nicht korrekt" / "Importo non corretto".
TextPair UnreadableAmountMessage();

// "Fehler in Formel, Zeile n" / "Errore in formula, riga n" for the line
// numbered `lineNumber` from 1: a line still being typed that cannot be
// taken when the lines are saved.
TextPair FailingLineMessage(int lineNumber);

}  // namespace valmor::estimate
