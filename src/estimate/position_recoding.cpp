/*
 * Checks a typed code for a new position, and moves or copies a position to another code. Both
 * operations refuse an unacceptable new code, read the source position with all its lines, write
 * the result, insert its row into the list, and then refresh the rows whose references depend on
 * the codes involved. Moving also rewrites references in the variant's other positions and warns
 * about those it could not rewrite.
 */
#include "estimate/position_recoding.h"

#include "estimate/position_list.h"
#include "estimate/reference_dependents.h"
#include "estimate/reference_rewriting.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"

namespace valmor::estimate {

TextPair NewPositionCodeProblem(std::string_view code, int variant, TListSource& source,
                                bool checkExisting) {
  // Validity is checked first, so an invalid code is never looked up in the positions table.
  if (!IsValidCode(code)) return {"Kode ist nicht korrekt", "Codice non corretto"};
  if (checkExisting && source.massen.Exists(CodeToStorage(code), variant, source.slot)) {
    return {"Kode schon vorhanden", "Codice già presente"};
  }
  return {};
}

TextPair ReferencesLeftMessage() {
  return {
      "Die Verweise auf den alten Kode konnten in diesen Positionen nicht umgeschrieben "
      "werden (Zeile zu lang): ",
      "I riferimenti al codice vecchio non hanno potuto essere aggiornati in queste voci "
      "(riga troppo lunga): "};
}

TTreeNode* ChangePositionCode(std::string_view oldCode, std::string_view newCode, int variant,
                              TListSource& source, TTreeRows& list) {
  // Both texts are either filled or empty together, so testing the German one is enough.
  if (!NewPositionCodeProblem(newCode, variant, source).german.empty()) return nullptr;
  const std::string from = CodeToStorage(oldCode);
  auto position = source.massen.Read(from, variant, source.slot, store::MassenRead::kAllLines);
  if (!position) return nullptr;
  // The record read keeps its record number, so the write replaces the old position under the new
  // code rather than adding another one.
  position->code = CodeToStorage(newCode);
  if (!source.massen.Write(*position)) return nullptr;
  // The references of the variant's other positions follow the position.
  const TRewrittenReferences references = RewriteReferences(from, position->code, variant, source);
  if (!references.left.empty()) {
    // The codes left are joined in display form after the message, separated by ", ".
    std::string codes;
    for (const std::string& code : references.left) {
      codes += (codes.empty() ? "" : ", ") + CodeToDisplay(code);
    }
    source.ui.ShowWarning(UiText(ReferencesLeftMessage()) + codes);
  }
  // Both codes are refreshed. References to the old code now find no position unless they were
  // rewritten, and references to the new code now see the moved position.
  RemovePositionNode(from, list);
  TTreeNode* row = InsertPositionNode(position->code, variant, list, source).node;
  RefreshDependentRows({from, position->code}, variant, source, list);
  return row;
}

TTreeNode* CopyPositionWithCode(std::string_view code, std::string_view newCode, int variant,
                                bool euro, TListSource& source, TTreeRows& list) {
  if (!NewPositionCodeProblem(newCode, variant, source).german.empty()) return nullptr;
  const auto original =
      source.massen.Read(CodeToStorage(code), variant, source.slot, store::MassenRead::kAllLines);
  if (!original) return nullptr;
  // The copy is a fresh record that takes only the lines from the original. Its price and text
  // kind come from the catalogue entry of the new code, and the price stays 0 when no archive
  // holds it.
  store::TMassen copy;
  copy.code = CodeToStorage(newCode);
  copy.variant = variant;
  copy.euro = euro;
  copy.lines = original->lines;
  copy.archiveKind = source.texts.ArchiveOf(copy.code);
  if (const auto text = source.texts.Read(copy.code, copy.archiveKind)) {
    copy.price = ToCurrency(text->euro, euro, text->price);
  }
  // kAppendRecord makes the write add a record instead of overwriting the original's.
  copy.recordNumber = store::kAppendRecord;
  // Write stores the quantity the copied lines give.
  if (!source.massen.Write(copy)) return nullptr;
  TTreeNode* row = InsertPositionNode(copy.code, variant, list, source).node;
  // References to the new code counted 0 so far.
  RefreshDependentRows({copy.code}, variant, source, list);
  return row;
}

}  // namespace valmor::estimate
