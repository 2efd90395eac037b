#pragma once
// The project's two numbered lists as the estimate editor keeps them: the
// safety positions (kept by the positions store) and the new prices (kept
// beside the measurement books). Each entry is a number, a code and a price
// in the project currency; the editor shows them as rows "Nr.", "Kode",
// "Text", "Maß.", "Preis", lets the user renumber and reprice an entry,
// adds entries dropped onto the lists and removes the selected one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/bilingual.h"
#include "platform/interaction/interaction.h"
#include "platform/rows/tree_rows.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"
#include "store/text_db.h"

namespace valmor::estimate {

enum class TNumberedKind { kSafety, kNewPrices };

struct TNumberedEntry {
  int number = 0;
  std::string code;  // storage form
  double price = 0;  // project currency
};

// The stores holding the two lists; `msbu` may be null (no accounting
// store): the new prices are then empty and refuse every change.
struct TNumberedLists {
  store::TMassenDB& massen;
  store::TTextDB& texts;
  store::TMsbuDB* msbu = nullptr;
  Interaction& ui;
  bool euro = true;  // the project currency

  std::vector<TNumberedEntry> Entries(TNumberedKind kind) const;

  // Rows of kind "P": number, code in display form, full text and unit in
  // the text language, price shown with FormatShownAmount; the storage code
  // as the row's hidden storage code.
  void FillRows(TNumberedKind kind, TTreeRows& rows) const;

  // Gives the entry of `code` the number `number`; false (nothing changes)
  // when another entry already has that number or the code has no entry.
  bool Renumber(TNumberedKind kind, std::string_view code, int number) const;
  // The price typed in the shown currency, stored in the project currency;
  // empty (nothing changes) for a text that is not an amount.
  std::optional<double> Reprice(TNumberedKind kind, std::string_view code,
                                std::string_view typed) const;

  // Adds entries to the new prices with their catalogue price converted to
  // the project currency; a code already listed gives the warning "Die
  // Position ist schon in den Neuen Preisen vorhanden!" (once) and is passed
  // over. Returns how many were added.
  int AddNewPrices(const std::vector<std::string>& codes) const;
  // Adds entries to the safety list with the prices given (project
  // currency); a code already listed gives "Position schon vorhanden" when
  // it is the only one, else once "Eine oder mehrere Positionen schon
  // vorhanden; die anderen werden eingefügt." Returns how many were added.
  int AddSafety(const std::vector<std::pair<std::string, double>>& entries) const;

  // Removes the entry of `code` after the stores' questions (a new price
  // used in a variant or in a measurement book); false when the user
  // declined or there is none.
  bool Remove(TNumberedKind kind, std::string_view code, int highestVariant) const;

  // After a position was given another code: for each list that holds an
  // entry of `oldCode` and none of `newCode`, asks whether the entry goes
  // with the position (the old code may still be used in other variants or
  // in the measurement books) and moves it on "yes", keeping its number and
  // price. Returns the lists changed.
  std::vector<TNumberedKind> FollowCode(std::string_view oldCode, std::string_view newCode) const;
};

// The questions FollowCode asks.
TextPair FollowSafetyQuestion();
TextPair FollowNewPriceQuestion();

// "Diese Sicherheitskosten werden in der laufenden Variante nicht
// verwendet." and the question asked before editing such an entry's text.
TextPair UnusedSafetyMessage();
TextPair UnusedSafetyQuestion();

}  // namespace valmor::estimate
