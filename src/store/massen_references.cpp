// TMassenDB: the measurement texts of a variant that refer to other
// positions, for those who keep the referring positions in step.
#include "foundation/rounding.h"
#include "store/massen_db.h"
#include "store/massen_slot.h"
#include "store/store_codes.h"
#include "store/text_bytes.h"

namespace valmor::store {

// Collects, for one variant of the given slot, the stored code and stored text of each position
// whose measurement text contains '['. It walks from the table's top to its end and skips records
// of other variants. It returns an empty list when the slot is missing or closed, or when the
// variant is outside 0..kMaxVariant.
std::vector<std::pair<std::string, std::string>> TMassenDB::TextsWithReferences(int variant,
                                                                                int slotIndex) {
  std::vector<std::pair<std::string, std::string>> found;
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr || !slot->open || variant < 0 || variant > kMaxVariant) return found;
  dbase::Table& t = *slot->table;
  const char letter = VariantLetter(variant);
  for (int rc = t.Top(); rc == dbase::kSuccess && !t.Eof(); rc = t.Skip(1)) {
    if (t.Char(slot->variante) != letter) continue;
    const std::string_view code = TrimText(t.StrView(slot->codice));
    // The walk ends at this variant's sentinel record, so no record after it is examined.
    if (code == kSentinelCode) break;
    std::string_view bytes = t.MemoView(slot->formule);
    // The short formula field is read only when the memo is empty.
    if (bytes.empty()) bytes = t.StrView(slot->cformula);
    if (bytes.find('[') == std::string_view::npos) continue;
    found.emplace_back(StoredCode(t.StrView(slot->codice)), StoredText(*slot));
  }
  return found;
}

bool TMassenDB::StoreQuantity(std::string_view code, int variant, double quantity) {
  MassenSlot& slot = *slots_[0];
  if (!SeekPosition(slot, code, variant)) return false;
  dbase::Table& t = *slot.table;
  // Equal at two decimals counts as stored, so nothing is written or flushed. A record that
  // already matches leaves the table untouched.
  if (Round2(t.Double(slot.qnttot)) == Round2(quantity)) return true;
  return t.AssignDouble(slot.qnttot, quantity) && t.Flush();
}

}  // namespace valmor::store
