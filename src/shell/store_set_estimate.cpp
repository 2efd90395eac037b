// The estimate part of StoreSet and of StoreProjectStores: engine owner,
// text archives, positions.
#include "shell/store_set_estimate.h"

#include "foundation/formatting.h"

namespace valmor::shell {

namespace {

using store::TextKind;
using store::TextTable;

// The archive kind and table that an ArchiveRole opens.
struct ArchiveSlot {
  TextKind kind;
  TextTable table;
};

// Only StandardItalian uses the Italian table; the Source roles and Probe map to the second kinds.
ArchiveSlot SlotOf(ArchiveRole role) {
  switch (role) {
    case ArchiveRole::Standard:
      return {TextKind::kStandard, TextTable::kMain};
    case ArchiveRole::StandardItalian:
      return {TextKind::kStandard, TextTable::kItalian};
    case ArchiveRole::Special:
      return {TextKind::kSpecial, TextTable::kMain};
    case ArchiveRole::ProjectTexts:
      return {TextKind::kProject, TextTable::kMain};
    case ArchiveRole::SourceSpecial:
      return {TextKind::kSpecialSecond, TextTable::kMain};
    case ArchiveRole::SourceProjectTexts:
      return {TextKind::kProjectSecond, TextTable::kMain};
    case ArchiveRole::Probe:
      return {TextKind::kStandardSecond, TextTable::kMain};
  }
  // Reached only for a value outside the listed enumerators; kNone marks it.
  return {TextKind::kNone, TextTable::kMain};
}

}  // namespace

EstimateStores* MakeEstimateStores(Interaction& ui) { return new EstimateStores(ui); }
void DeleteEstimateStores(EstimateStores* stores) { delete stores; }
// The engine belongs to the main database, and the accounting stores use it too, so the estimate
// stores must outlive them.
dbase::Engine& EngineOf(EstimateStores& stores) { return stores.main.Engine(); }
int ArchiveKindOf(EstimateStores& stores, std::string_view code) {
  return static_cast<int>(stores.texts.ArchiveOf(code));
}
store::TTextDB& TextsOf(EstimateStores& stores) { return stores.texts; }
// Empty when no archive holds the code or the archive has no price for it; otherwise the price is
// converted from the archive's currency (EuroOf) to the requested one.
std::optional<double> ArchivePriceOf(EstimateStores& stores, std::string_view code, bool euro) {
  const TextKind kind = stores.texts.ArchiveOf(code);
  if (kind == TextKind::kNone) return std::nullopt;
  const std::optional<double> price = stores.texts.PriceOf(code, kind);
  if (!price) return std::nullopt;
  return ToCurrency(stores.texts.EuroOf(kind), euro, *price);
}
// The callback is moved into the positions store; the empty function passed by ~StoreSet clears
// it.
void SetBooksHoldingTwice(EstimateStores& stores,
                          std::function<std::vector<int>(std::string_view code)> books) {
  stores.massen.SetBooksHoldingTwice(std::move(books));
}

bool StoreSet::StartEngine() { return estimate_->main.Engine().Start(); }
void StoreSet::ReadOnly() { estimate_->main.Engine().Options().readOnly = true; }

std::string StoreProjectStores::OpenArchive(ArchiveRole role, const std::filesystem::path& table) {
  const auto slot = SlotOf(role);
  return s_.Estimate().texts.Open(table, slot.kind, slot.table);
}

void StoreProjectStores::CloseArchive(ArchiveRole role) {
  const auto slot = SlotOf(role);
  s_.Estimate().texts.Close(slot.kind, slot.table);
}

std::string StoreProjectStores::TakeDamage() { return EngineOf(s_.Estimate()).TakeDamage(); }

bool StoreProjectStores::OpenPositions(const std::filesystem::path& folder, int slot, bool euro) {
  return s_.Estimate().massen.Open(folder, slot, euro);
}
void StoreProjectStores::ClosePositions(int slot) { s_.Estimate().massen.Close(slot); }
int StoreProjectStores::HighestVariant(int slot) {
  return s_.Estimate().massen.HighestVariant(slot);
}
bool StoreProjectStores::NewVariant(int variant) {
  return s_.Estimate().massen.NewVariant(variant);
}

// Italian-table roles and archives that are not open pass at once; otherwise the archive passes
// only if it is still open after the duplicate check.
bool StoreProjectStores::CheckArchive(ArchiveRole role) {
  const auto slot = SlotOf(role);
  store::TTextDB& texts = s_.Estimate().texts;
  if (slot.table != TextTable::kMain || !texts.IsOpen(slot.kind)) return true;
  texts.CheckDuplicates(slot.kind);
  return texts.IsOpen(slot.kind);
}

bool StoreProjectStores::CreateProjectTexts(const std::filesystem::path& folder, bool newLayout,
                                            const std::string& structure, bool euro) {
  // Project texts go to folder/"text", and positions to folder/"massen" below.
  return s_.Estimate().texts.Create(folder / "text", newLayout, TextKind::kProject, structure,
                                    euro);
}
bool StoreProjectStores::CreatePositions(const std::filesystem::path& folder, bool newLayout) {
  return s_.Estimate().massen.Create(folder / "massen", newLayout);
}

}  // namespace valmor::shell
