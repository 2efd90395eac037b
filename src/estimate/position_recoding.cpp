#include "estimate/position_recoding.h"

#include "estimate/position_list.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"

namespace valmor::estimate {

TextPair NewPositionCodeProblem(std::string_view code, int variant, TListSource& source,
                                bool checkExisting) {
  if (!IsValidCode(code)) return {"Kode ist nicht korrekt", "Codice non corretto"};
  if (checkExisting && source.massen.Exists(CodeToStorage(code), variant, source.slot)) {
    return {"Kode schon vorhanden", "Codice già presente"};
  }
  return {};
}

TTreeNode* ChangePositionCode(std::string_view oldCode, std::string_view newCode, int variant,
                              TListSource& source, TTreeRows& list) {
  if (!NewPositionCodeProblem(newCode, variant, source).german.empty()) return nullptr;
  const std::string from = CodeToStorage(oldCode);
  auto position = source.massen.Read(from, variant, source.slot, store::MassenRead::kAllLines);
  if (!position) return nullptr;
  position->code = CodeToStorage(newCode);
  if (!source.massen.Write(*position)) return nullptr;
  RemovePositionNode(from, list);
  return InsertPositionNode(position->code, variant, list, source).node;
}

TTreeNode* CopyPositionWithCode(std::string_view code, std::string_view newCode, int variant,
                                bool euro, TListSource& source, TTreeRows& list) {
  if (!NewPositionCodeProblem(newCode, variant, source).german.empty()) return nullptr;
  const auto original =
      source.massen.Read(CodeToStorage(code), variant, source.slot, store::MassenRead::kAllLines);
  if (!original) return nullptr;
  store::TMassen copy;
  copy.code = CodeToStorage(newCode);
  copy.variant = variant;
  copy.euro = euro;
  copy.lines = original->lines;
  copy.archiveKind = source.texts.ArchiveOf(copy.code);
  if (const auto text = source.texts.Read(copy.code, copy.archiveKind)) {
    copy.price = ToCurrency(text->euro, euro, text->price);
  }
  copy.recordNumber = store::kAppendRecord;
  if (!source.massen.Write(copy)) return nullptr;
  return InsertPositionNode(copy.code, variant, list, source).node;
}

}  // namespace valmor::estimate
