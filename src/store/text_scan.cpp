// TTextDB::ScanFullTexts: one walk of an archive's index that hands over
// only the searched language's full text of each entry. New-layout texts go
// out as their stored Windows-1252 bytes, so a search over the whole archive
// decodes nothing; old-layout texts are decoded, one language where the
// table keeps the languages apart.
#include "store/store_codes.h"
#include "store/table_damage.h"
#include "store/text_bytes.h"
#include "store/text_db.h"
#include "store/text_slot.h"

namespace valmor::store {

bool TTextDB::ScanFullTexts(TextKind kind, Language language, std::string_view start,
                            const ScanVisitor& visit) {
  TextSlot* slot = nullptr;
  TextSlot* italian = nullptr;
  if (!ReadableSlots(kind, slot, italian)) return false;
  dbase::Table& t = *slot->table;
  const bool german = language == Language::German;
  int rc = TrimText(start).empty() ? t.Top() : t.Seek(KeyOf(*slot, start));
  if (rc == dbase::kAfter) rc = dbase::kSuccess;  // stands on the next code
  // Reused for every entry: the scan allocates only while texts grow.
  std::string previousKey;
  std::string compound;
  std::string decoded;
  for (; rc == dbase::kSuccess && !t.Eof(); rc = t.Skip(1)) {
    const std::string_view key = t.StrView(slot->codice);
    if (key == previousKey || OnHeaderRecord(*slot)) continue;
    previousKey.assign(key);
    ScannedText scanned;
    scanned.code = TrimTextRight(key);
    if (slot->newLayout) {
      JoinNewLayoutCompound(t.StrView(slot->ctesto), t.MemoView(slot->testo), compound);
      const NewLayoutParts parts = SplitNewLayoutCompound(compound);
      scanned.text = german ? parts.german : parts.italian;
      scanned.form = ScannedText::Form::kAnsi;
    } else if (italian != nullptr) {
      if (italian->table->Seek(key) != dbase::kSuccess) continue;
      decoded = german ? OldLayoutToUtf8(StoredTextOf(t, *slot))
                       : OldLayoutToUtf8(StoredTextOf(*italian->table, *italian));
      scanned.text = decoded;
    } else {
      DecodedText both = DecodeOldCombinedText(StoredTextOf(t, *slot), t.StrView(slot->misura));
      decoded = german ? std::move(both.fullGerman) : std::move(both.fullItalian);
      scanned.text = decoded;
    }
    if (!visit(scanned)) return true;
  }
  return true;
}

bool TTextDB::ScanEntries(TextKind kind, std::string_view start, const EntryVisitor& visit,
                          std::optional<Language> language) {
  walkError_.clear();
  TextSlot* slot = nullptr;
  TextSlot* italian = nullptr;
  if (!ReadableSlots(kind, slot, italian)) return false;
  dbase::Table& t = *slot->table;
  int rc = TrimText(start).empty() ? t.Top() : t.Seek(KeyOf(*slot, start));
  if (rc == dbase::kAfter) rc = dbase::kSuccess;  // stands on the next code
  std::string previousKey;
  // One language of a new-layout archive: one entry, decoded in place.
  const bool oneLanguage = language.has_value() && slot->newLayout;
  TText entry;
  std::string compound, full;
  for (; rc == dbase::kSuccess && !t.Eof(); rc = t.Skip(1)) {
    const std::string_view key = t.StrView(slot->codice);
    if (key == previousKey || OnHeaderRecord(*slot)) continue;
    const std::string code = StoredCode(key);
    if (code.empty() || (!previousKey.empty() && key < previousKey)) {
      walkError_ = WalkStuckText(t, t.RecNo(), code);
      return true;
    }
    previousKey.assign(key);
    if (oneLanguage) {
      ShownFromCurrentInto(*slot, *language, entry, compound, full);
      if (!visit(code, &entry)) return true;
      continue;
    }
    std::optional<TText> text;
    if (italian == nullptr || italian->table->Seek(key) == dbase::kSuccess) {
      text = ReadCurrent(*slot, italian);
    }
    if (!visit(code, text ? &*text : nullptr)) return true;
  }
  return true;
}

}  // namespace valmor::store
