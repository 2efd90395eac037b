// TTextDB::ShownWalk and TTextDB::TextWalk: the archive look-up of a walk in
// code order, moving each archive's table forward in index order instead of
// seeking each code.
#include <algorithm>

#include "platform/dbase/table.h"
#include "store/store_codes.h"
#include "store/text_bytes.h"
#include "store/text_db.h"
#include "store/text_slot.h"

namespace valmor::store {

namespace {

constexpr std::string_view kHeaderCode = "!";
// Entries the table moves forward before a seek is the cheaper way there.
constexpr int kMaxSteps = 8;

// Compares two keys as the index does: bytes, the shorter one padded with
// blanks.
int ComparePadded(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  if (const int c = a.substr(0, common).compare(b.substr(0, common)); c != 0) return c;
  for (size_t i = common; i < a.size(); ++i) {
    if (a[i] != ' ') return static_cast<unsigned char>(a[i]) < ' ' ? -1 : 1;
  }
  for (size_t i = common; i < b.size(); ++i) {
    if (b[i] != ' ') return static_cast<unsigned char>(b[i]) < ' ' ? 1 : -1;
  }
  return 0;
}

size_t CursorIndex(TextKind kind) {
  return kind == TextKind::kProject ? 0 : kind == TextKind::kSpecial ? 1 : 2;
}

}  // namespace

// The cursor's table stands on the first entry not below `floor` (or after
// the last entry): a code at or above the floor is found by moving forward
// from there, and a code below the entry stood on is not in the archive.
bool TTextDB::ArchiveCursors::Holds(TextKind kind, std::string_view storage) {
  TextSlot* slot = texts_.SlotOf(kind, TextTable::kMain);
  if (slot == nullptr || !slot->open) return false;
  // The slot's key of the code (TTextDB::KeyOf) without its padding: every
  // comparison below, and the seek, pad with blanks.
  const size_t width = slot->codeWidth > 0 ? static_cast<size_t>(slot->codeWidth) : 0;
  const std::string_view key = storage.substr(0, std::min(width, storage.size()));
  if (TrimText(key) == kHeaderCode) return false;
  dbase::Table& t = *slot->table;
  Cursor& cursor = cursors_[CursorIndex(kind)];
  const bool inPlace = cursor.recordNumber != 0 && t.RecNo() == cursor.recordNumber &&
                       t.Eof() == cursor.atEnd && t.SelectedTag() == slot->tag &&
                       width <= static_cast<size_t>(slot->codice->length) &&
                       ComparePadded(key, cursor.floor) >= 0;
  if (inPlace) {
    for (int step = 0;; ++step) {
      const int order = cursor.atEnd ? 1 : ComparePadded(t.StrView(slot->codice), key);
      if (order >= 0) {
        cursor.floor = key;
        return order == 0;
      }
      if (step == kMaxSteps) break;
      const int rc = t.Skip(1);
      cursor.recordNumber = t.RecNo();
      cursor.atEnd = rc != dbase::kSuccess || t.Eof();
    }
  }
  const int rc = t.Seek(key);
  cursor.floor = key;
  cursor.atEnd = rc != dbase::kSuccess && rc != dbase::kAfter;
  cursor.recordNumber = t.RecNo();
  return rc == dbase::kSuccess;
}

TextKind TTextDB::ArchiveCursors::ArchiveOf(std::string_view code) {
  const std::string storage = StorageForm(code);
  for (TextKind archive : {TextKind::kProject, TextKind::kSpecial, TextKind::kStandard}) {
    if (Holds(archive, storage)) return archive;
  }
  return TextKind::kNone;
}

TextSlot* TTextDB::ArchiveCursors::NewLayoutEntry(std::string_view code, TextKind& kind) {
  kind = ArchiveOf(code);
  if (kind == TextKind::kNone) return nullptr;
  TextSlot* slot = texts_.SlotOf(kind, TextTable::kMain);
  return slot->newLayout ? slot : nullptr;
}

std::optional<TText> TTextDB::ShownWalk::Read(std::string_view code, TextKind& kind) {
  TextSlot* slot = cursors_.NewLayoutEntry(code, kind);
  if (slot != nullptr) return cursors_.Texts().ShownFromCurrent(*slot, language_);
  return kind == TextKind::kNone ? std::nullopt : cursors_.Texts().Read(code, kind);
}

bool TTextDB::ShownWalk::ReadTexts(std::string_view code, TextKind& kind, Texts& texts) {
  TextSlot* slot = cursors_.NewLayoutEntry(code, kind);
  if (slot != nullptr) {
    // ShownFromCurrent's texts, into the kept strings.
    dbase::Table& t = *slot->table;
    const bool heading = slot->conc != nullptr && t.Char(slot->conc) == 'T';
    DecodeNewLayoutLanguageInto(t.StrView(slot->ctesto), t.MemoView(slot->testo), language_,
                                compound_, texts.unit, full_);
    SplitShortAndLong(full_, heading, true, texts.shortText, texts.longText);
    return true;
  }
  if (kind == TextKind::kNone) return false;
  std::optional<TText> text = cursors_.Texts().Read(code, kind);
  if (!text) return false;
  const bool german = language_ == Language::German;
  texts.unit = std::move(german ? text->unitGerman : text->unitItalian);
  texts.shortText = std::move(german ? text->shortGerman : text->shortItalian);
  texts.longText = std::move(german ? text->longGerman : text->longItalian);
  return true;
}

std::optional<TText> TTextDB::TextWalk::Read(std::string_view code, TextKind& kind) {
  TextSlot* slot = cursors_.NewLayoutEntry(code, kind);
  if (slot != nullptr) return cursors_.Texts().ReadCurrent(*slot, nullptr);
  return kind == TextKind::kNone ? std::nullopt : cursors_.Texts().Read(code, kind);
}

}  // namespace valmor::store
