/*
 * Bulk revaluation lists built from the estimate list or from the special archive, and written
 * back. The Build functions convert each position row so that column 3 holds the price as read.
 * ComputeNewPrices, ReadCataloguePrices and typed values change only the new column. The Save
 * functions then write each position whose new value differs from the old one. Display().showEuro
 * is read at every step, so amounts are shown, computed and converted back in the currency
 * currently shown.
 */
#include "estimate/revaluation.h"

#include <cmath>

#include "estimate/catalogue_tree.h"
#include "estimate/position_list.h"
#include "estimate/position_rows.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"

namespace valmor::estimate {

double RevalueAmount(int zeros, bool euro, double percent, double x) {
  // In euro the amount is taken in cents, so the two decimals count as digits for the zeros.
  const double y = euro ? x * 100 : x;
  const double v = y * (percent / 100 + 1);
  // The zeros wanted, as long as two significant digits stay.
  int k = 0;
  // The largest k up to zeros that leaves v at least 10^(k+1), which keeps two significant digits.
  // For example, zeros 2 and v 150 give k 1 (150 ≥ 100 but < 1000), and v below 10 gives k 0.
  for (int candidate = zeros; candidate > 0; --candidate) {
    if (v >= std::pow(10.0, candidate + 1)) {
      k = candidate;
      break;
    }
  }
  // Half a step is added before the floor below, which rounds to the nearest step. For example,
  // zeros 2, percent 10 and x 12340 give v 13574, k 2, and 13624 after the addition, floored to
  // 13600.
  double rounded = Round0(k > 0 ? v + 5 * std::pow(10.0, k - 1) : v);
  if (k > 0) {
    const double step = std::pow(10.0, k);
    // The 1e-9 keeps a quotient such as 1300/100 from flooring to 12 when the division lands just
    // below the integer.
    rounded = std::floor(rounded / step + 1e-9) * step;
  }
  return euro ? rounded / 100 : rounded;
}

bool IsRevaluedRow(const TTreeNode& row) {
  if (row.Kind() != kKindPosition) return false;
  std::string_view unit = row.Value(kColUnit);
  while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
  while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
  return unit != "%" && unit != "°/°°";
}

std::vector<TTreeNode*> AllRows(const TTreeRows& rows) {
  std::vector<TTreeNode*> all;
  all.reserve(rows.NodeCount());
  rows.ForEach([&all](TTreeNode& row) { all.push_back(&row); });
  return all;
}

namespace {

// A position row of the estimate list turned into a row of the price list.
void MakePriceRow(TTreeNode& row, TListSource& source) {
  const std::string quantity = row.Value(kColQuantity);
  const std::string price = row.Value(kColPrice);
  row.SetValue(kColRevalPrice, price);
  row.SetValue(kColRevalNew, price);
  // An unreadable quantity mark is kept as it is; any other quantity is shown with two decimals.
  row.SetValue(kColRevalQuantity, quantity == kUnreadableMark
                                      ? quantity
                                      : FormatPlainNumber(ParseAmount(quantity), 2));
  // A row with an annotation becomes kind "S". IsRevaluedRow and SaveNewPrices check for position
  // kind, so such a row keeps its price.
  if (!source.Annotation(row.Hidden(kHiddenStorageCode)).empty()) {
    row.SetValue(kColKind, std::string(1, kKindSpecial));
    row.SetKind(kKindSpecial);
  }
}

// A position row of the estimate list turned into a row of the quantity list.
void MakeQuantityRow(TTreeNode& row) {
  const std::string quantity = row.Value(kColQuantity);
  const std::string price = row.Value(kColPrice);
  const std::string total = row.Value(kColTotal);
  row.SetValue(kColQtyPrice, price);
  row.SetValue(kColQtyTotal, total);
  row.SetValue(kColQtyOld, quantity);
  row.SetValue(kColQtyNew, quantity);
}

bool BuildFromEstimate(TTreeRows& rows, int variant, TListSource& source,
                       const std::function<void(TTreeNode&)>& make) {
  // When the estimate list cannot be built, no row is converted.
  if (!BuildPositionList(rows, variant, source)) return false;
  TTreeRowsUpdate update(rows);
  rows.ForEach([&make](TTreeNode& row) {
    if (row.Kind() == kKindPosition) make(row);
  });
  return true;
}

}  // namespace

bool BuildPriceRevaluationList(TTreeRows& rows, int variant, TListSource& source) {
  return BuildFromEstimate(rows, variant, source,
                           [&source](TTreeNode& row) { MakePriceRow(row, source); });
}

bool BuildQuantityRevaluationList(TTreeRows& rows, int variant, TListSource& source) {
  return BuildFromEstimate(rows, variant, source, MakeQuantityRow);
}

void BuildSpecialPriceList(TTreeRows& rows, TListSource& source) {
  BuildCatalogueTree(rows, store::TextKind::kSpecial, source);
  TTreeRowsUpdate update(rows);
  const bool showEuro = Display().showEuro;
  rows.ForEach([&](TTreeNode& row) {
    if (row.Kind() != kKindPosition) return;
    // The price of this archive's own entry, even where another archive
    // holds the same code and gave the row its text.
    const auto entry = source.texts.Read(row.Hidden(kHiddenStorageCode), store::TextKind::kSpecial);
    const std::string price =
        entry ? FormatAmount(entry->euro, showEuro, entry->price) : row.Value(kColRevalPrice);
    row.SetValue(kColRevalPrice, price);
    row.SetValue(kColRevalNew, price);
  });
}

int ComputeNewPrices(const std::vector<TTreeNode*>& rows, int zeros, double percent) {
  const bool euro = Display().showEuro;
  int changed = 0;
  for (TTreeNode* row : rows) {
    if (!IsRevaluedRow(*row)) continue;
    // The base is always column 3, not the new column, so computing twice with the same percent
    // does not compound.
    const double price = ParseAmount(row->Value(kColRevalPrice));
    row->SetValue(kColRevalNew, FormatShownAmount(euro, RevalueAmount(zeros, euro, percent, price)));
    ++changed;
  }
  return changed;
}

void ReadCataloguePrices(const std::vector<TTreeNode*>& rows, TListSource& source) {
  for (TTreeNode* row : rows) {
    if (!IsRevaluedRow(*row)) continue;
    const std::string& code = row->Hidden(kHiddenStorageCode);
    const store::TextKind kind = source.texts.ArchiveOf(code);
    // A code that no archive holds is never read; it is reported and its row left as it was.
    const auto entry =
        kind == store::TextKind::kNone ? std::nullopt : source.texts.Read(code, kind);
    if (!entry) {
      source.ui.ShowInformation(UiText("Kode nicht vorhanden: ", "Codice non presente: ") +
                                CodeToDisplay(code));
      continue;
    }
    row->SetValue(kColRevalNew, FormatShownAmount(entry->euro, entry->price));
  }
}

std::string ShownNewPrice(std::string_view typed) {
  // An empty result marks unreadable input.
  if (!IsReadableAmount(typed)) return {};
  const bool euro = Display().showEuro;
  return FormatShownAmount(euro, ParseAmount(typed));
}

std::string ShownNewQuantity(std::string_view typed) {
  if (!IsReadableAmount(typed)) return {};
  return FormatQuantity(ParseAmount(typed));
}

void UpdateQuantityTotal(TTreeNode& row) {
  const bool euro = Display().showEuro;
  // Both factors are parsed back from the shown texts.
  const double total = ParseAmount(row.Value(kColQtyPrice)) * ParseAmount(row.Value(kColQtyNew));
  row.SetValue(kColQtyTotal, FormatShownAmount(euro, total));
}

TSaveResult SaveNewPrices(const TTreeRows& rows, int variant, TListSource& source) {
  TSaveResult result;
  const bool showEuro = Display().showEuro;
  for (const TTreeNode* row = rows.First(); row != nullptr; row = rows.Next(row)) {
    if (row->Kind() != kKindPosition) continue;
    const double price = ParseAmount(row->Value(kColRevalNew));
    // Prices are compared as parsed amounts, so retyping the shown price does not write the
    // position.
    if (price == ParseAmount(row->Value(kColRevalPrice))) continue;
    // Every line, label lines included: the position is written back whole.
    auto position = source.massen.Read(row->Hidden(kHiddenStorageCode), variant, source.slot,
                                       store::MassenRead::kAllLines);
    if (!position) continue;
    // The new price is converted from the shown currency into the position's own currency.
    position->price = ToCurrency(showEuro, position->euro, price);
    if (!source.massen.Write(*position)) {
      result.failed = true;
      // The save stops at the first failed write; positions already written stay written.
      return result;
    }
    ++result.written;
  }
  return result;
}

TSaveResult SaveSpecialPrices(const TTreeRows& rows, TListSource& source) {
  TSaveResult result;
  const bool showEuro = Display().showEuro;
  for (const TTreeNode* row = rows.First(); row != nullptr; row = rows.Next(row)) {
    if (row->Kind() != kKindPosition) continue;
    const double price = ParseAmount(row->Value(kColRevalNew));
    // Same comparison as for the estimate prices; an unchanged entry is not written.
    if (price == ParseAmount(row->Value(kColRevalPrice))) continue;
    auto entry = source.texts.Read(row->Hidden(kHiddenStorageCode), store::TextKind::kSpecial);
    if (!entry) continue;
    entry->price = ToCurrency(showEuro, entry->euro, price);
    if (!source.texts.Write(store::TextKind::kSpecial, *entry)) {
      result.failed = true;
      return result;
    }
    ++result.written;
  }
  return result;
}

std::string DirectQuantityLine(double quantity) { return "=" + FormatPlainNumber(quantity, 2); }

// Unlike prices, the new and old quantities are compared as text, as they stand in the columns.
TSaveResult SaveDirectQuantities(const TTreeRows& rows, int variant, TListSource& source) {
  TSaveResult result;
  for (const TTreeNode* row = rows.First(); row != nullptr; row = rows.Next(row)) {
    if (row->Kind() != kKindPosition) continue;
    const std::string& typed = row->Value(kColQtyNew);
    if (typed == row->Value(kColQtyOld)) continue;
    const double quantity = ParseAmount(typed);
    auto position = source.massen.Read(row->Hidden(kHiddenStorageCode), variant, source.slot,
                                       store::MassenRead::kAllLines);
    if (!position) continue;
    // The whole measurement text, and the per-line results with it, gives way to one direct line,
    // and the quantity is set to match.
    position->lines = {DirectQuantityLine(quantity)};
    position->lineResults.clear();
    position->quantity = quantity;
    if (!source.massen.Write(*position)) {
      result.failed = true;
      return result;
    }
    ++result.written;
  }
  return result;
}

std::string DirectQuantitiesQuestion() {
  return UiText("Die Berechnungen für geänderte Mengen werden überschrieben! Fortfahren?",
                "I calcoli per le quantità modificate vengono sovrascritte! Continuare");
}

std::string ComputationDoneMessage() { return UiText("Berechnung ausgeführt", "Calcolo completato"); }

std::string DataSavedMessage() { return UiText("Daten gespeichert", "Dati salvati"); }

}  // namespace valmor::estimate
