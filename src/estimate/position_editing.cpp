/*
 * Writes a variant's positions to the measurement store and keeps the estimate list's rows in step
 * through InsertPositionNode, RemovePositionNode and RefreshDependentRows. When entries come from
 * another variant, a drop first reads that variant's positions under a label filter. It then
 * writes one new record for each code the target does not hold yet. Deleting and saving both end
 * by refreshing the rows that refer to the changed codes. The label filter of the source's slot is
 * shared state, and both drop paths clear it, so later reads see every line. ReadTypedAmount
 * checks the form of a typed amount before handing it to ParseAmount.
 */
#include "estimate/position_editing.h"

#include <map>

#include "estimate/calculation_lines.h"
#include "estimate/position_list.h"
#include "estimate/position_quantities.h"
#include "estimate/reference_dependents.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "foundation/label_filter.h"
#include "foundation/rounding.h"

namespace valmor::estimate {
namespace {

double CataloguePrice(TListSource& source, std::string_view code, store::TextKind kind, bool euro) {
  const auto text = source.texts.Read(code, kind);
  // A code with no text in that archive gets price 0 rather than failing the drop.
  if (!text) return 0;
  return ToCurrency(text->euro, euro, text->price);
}

// The positions of `origin` the entries name, read under its label line
// (all lines without copying); empty when the label line is no valid
// filter. The slot's filter is switched off again.
std::optional<std::map<std::string, store::TMassen>> ReadOrigin(
    const std::vector<TDroppedEntry>& entries, const TVariantOrigin& origin,
    TListSource& source) {
  // Without copying, the filter stays empty and every line is read, although only the price is
  // used then.
  const std::string filter = origin.copyCalculations ? origin.labelLine : std::string();
  // When the filter is rejected, the slot is reset to no filter before the empty result is
  // returned, so the caller writes nothing.
  if (!source.massen.SetLabelFilter(source.slot, filter)) {
    source.ui.ShowError(UiText(LabelFilterErrorMessage()));
    source.massen.SetLabelFilter(source.slot, "");
    return std::nullopt;
  }
  std::map<std::string, store::TMassen> read;
  for (const TDroppedEntry& entry : entries) {
    const std::string code = CodeToStorage(entry.code);
    // Codes that convert to empty are skipped, and a code dropped twice is read once. A code the
    // origin lacks is simply missing from the map.
    if (code.empty() || read.contains(code)) continue;
    // Under a label the lines of its groups; without one every line, the
    // label lines with them.
    const store::MassenRead mode =
        filter.empty() ? store::MassenRead::kAllLines : store::MassenRead::kFiltered;
    if (auto position = source.massen.Read(code, origin.variant, source.slot, mode)) {
      read.emplace(code, std::move(*position));
    }
  }
  source.massen.SetLabelFilter(source.slot, "");
  return read;
}

}  // namespace

TDropResult InsertDroppedPositions(const std::vector<TDroppedEntry>& entries, int variant,
                                   bool euro, TListSource& source, TTreeRows& list,
                                   const TVariantOrigin* origin) {
  TDropResult result;
  std::map<std::string, store::TMassen> originals;
  if (origin != nullptr) {
    auto read = ReadOrigin(entries, *origin, source);
    // A rejected label filter ends the drop with nothing inserted and a zero count.
    if (!read) return result;
    originals = std::move(*read);
  } else {
    // Whatever filter a list was last built with, new rows show every line.
    source.massen.SetLabelFilter(source.slot, "");
  }
  bool existingReported = false;
  for (const TDroppedEntry& entry : entries) {
    const std::string code = CodeToStorage(entry.code);
    if (code.empty()) continue;
    if (source.massen.Exists(code, variant, source.slot)) {
      // A single dropped entry that already exists aborts with its own message. With several
      // entries, the message appears at most once and the other entries go on.
      if (entries.size() == 1) {
        source.ui.ShowError(UiText("Position schon vorhanden", "Voce già presente"));
        return result;
      }
      if (!existingReported) {
        source.ui.ShowError(
            UiText("Eine oder mehrere Positionen schon vorhanden; die anderen werden eingefügt.",
                   "Una o più voci sono già presenti. Le altre vengono inserite."));
        existingReported = true;
      }
      continue;
    }
    store::TMassen position;
    position.code = code;
    position.variant = variant;
    position.euro = euro;
    // kNone leaves the choice of archive to the text store's ArchiveOf for the code.
    position.archiveKind =
        entry.kind == store::TextKind::kNone ? source.texts.ArchiveOf(code) : entry.kind;
    // The entry's own price wins, otherwise the catalogue price is used. A position found in the
    // origin then overrides both with its price converted to this project's currency.
    position.price =
        entry.price ? *entry.price : CataloguePrice(source, code, position.archiveKind, euro);
    if (const auto original = originals.find(code); original != originals.end()) {
      position.price = ToCurrency(original->second.euro, euro, original->second.price);
      if (origin->copyCalculations) {
        // The label line goes first, so the copied lines stay under that label in the target.
        if (!origin->labelLine.empty()) position.lines.push_back(origin->labelLine);
        position.lines.insert(position.lines.end(), original->second.lines.begin(),
                              original->second.lines.end());
      }
    }
    position.recordNumber = store::kAppendRecord;
    // A failed write leaves that entry without a row or count; the remaining entries are still
    // tried.
    if (!source.massen.Write(position)) continue;
    const TInsertedPosition row = InsertPositionNode(code, variant, list, source);
    // Only a row actually created moves lastInserted, so it holds the last non-null node.
    if (row.node != nullptr) result.lastInserted = row.node;
    ++result.inserted;
  }
  return result;
}

int DeletePositions(const std::vector<std::string>& storageCodes, int variant, TListSource& source,
                    TTreeRows& list) {
  int deleted = 0;
  std::vector<std::string> gone;
  for (const std::string& code : storageCodes) {
    // The row is removed before the store record. A code whose row cannot be removed is kept in
    // the store, while a failed store delete leaves its row already gone.
    if (!RemovePositionNode(code, list)) continue;
    if (!source.massen.Delete(code, variant)) continue;
    ++deleted;
    gone.push_back(code);
  }
  // Positions referring to a deleted one now count it as 0.
  RefreshDependentRows(gone, variant, source, list);
  return deleted;
}

TSaveResult SaveCalculation(const TCalculationSave& working, TListSource& source, TTreeRows& list) {
  TSaveResult result;
  const std::string code = CodeToStorage(working.code);
  PositionQuantities quantities(source.massen, working.variant);
  // Evaluation comes before any read or write, so a failing line leaves both store and list
  // untouched. PositionQuantities gives the evaluation this variant's stored positions.
  const CalculationResult evaluated = EvaluateCalculation(working.lines, code, &quantities);
  if (!evaluated.ok) {
    result.failingLine = evaluated.failingLine;
    return result;
  }
  store::TMassen position;
  // An existing position keeps its record number and archive kind, so the write replaces it. A new
  // one takes the archive of its code and is appended.
  if (auto existing =
          source.massen.Read(code, working.variant, source.slot, store::MassenRead::kAllLines)) {
    position = std::move(*existing);
  } else {
    position.code = code;
    position.variant = working.variant;
    position.archiveKind = source.texts.ArchiveOf(code);
    position.recordNumber = store::kAppendRecord;
  }
  position.price = working.price;
  position.euro = working.euro;
  position.lines = LinesToStore(working.lines);
  position.quantity = evaluated.quantity;
  // A failed write returns saved false with failingLine still -1, which tells it apart from a
  // formula error.
  if (!source.massen.Write(position)) return result;
  result.saved = true;
  result.row = InsertPositionNode(code, working.variant, list, source).node;
  // The rows whose quantity refers to this position follow its new quantity.
  RefreshDependentRows({code}, working.variant, source, list);
  return result;
}

TSaveResult SaveDetails(const TDetailsSave& working, bool projectEuro, TListSource& source,
                        TTreeRows& list) {
  // The prices are compared in euro cents. With a stored 12.3449 euro and a panel value of 12.34,
  // both round to 12.34, so the price counts as unchanged and the stored 12.3449 is kept instead
  // of 12.34.
  const bool priceChanged = Round2(ToCurrency(working.storedEuro, true, working.storedPrice)) !=
                            Round2(working.euroPrice);
  const double price = priceChanged
                           ? ToCurrency(true, projectEuro, working.euroPrice)
                           : ToCurrency(working.storedEuro, projectEuro, working.storedPrice);
  return SaveCalculation({working.code, working.variant, price, projectEuro, working.lines}, source,
                         list);
}

// Only spaces are trimmed; a tab anywhere counts as an invalid character.
std::optional<double> ReadTypedAmount(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::string_view digits = text;
  // A single sign is allowed, and only at the front.
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  bool anyDigit = false;
  bool comma = false;
  for (char c : digits) {
    if (c >= '0' && c <= '9') {
      anyDigit = true;
    } else if (c == ',' && !comma) {
      comma = true;
    } else if (c != '.' || comma) {  // thousands separators stand before the comma only
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  // The loop only checks the form; ParseAmount gets the trimmed text with its sign.
  return ParseAmount(text);
}

TextPair UnreadableAmountMessage() { return {"Betrag nicht korrekt", "Importo non corretto"}; }

TextPair FailingLineMessage(int lineNumber) {
  // lineNumber 4 gives "Fehler in Formel, Zeile 4".
  const std::string number = std::to_string(lineNumber);
  return {"Fehler in Formel, Zeile " + number, "Errore in formula, riga " + number};
}

}  // namespace valmor::estimate
