/*
 * Reads and writes the measurement positions of a project's "massen" table, keyed by the storage
 * code and then the variant letter, through two slots. Write, Delete and the duplicate repairs act
 * on slot 0 only. Each slot holds its open table, field handles, label filter, and the cursor
 * state of its walks. A read seeks the key, decodes the memo or the short CFORMULA text from OEM
 * bytes, and computes the quantity with QuantityFromText or TextQuantity. The "[code]" references
 * in that text re-enter the same slot through MassenQuantities and move its cursor. For this
 * reason, every walk re-seeks or goes to a saved record before each step instead of trusting where
 * the table stands.
 */
#include "store/massen_db.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "foundation/active_code_structure.h"
#include "foundation/formula_evaluator.h"
#include "foundation/measurement_text.h"
#include "foundation/quantity_resolver.h"
#include "platform/codepage/code_pages.h"
#include "platform/files/file_ops.h"
#include "platform/interaction/interaction.h"
#include "store/indexed_table.h"
#include "store/main_db.h"
#include "store/massen_slot.h"
#include "store/store_codes.h"
#include "store/table_damage.h"
#include "store/text_bytes.h"
#include "store/text_db.h"

namespace valmor::store {

namespace fs = std::filesystem;

// Variant n is the letter 'A' + n: 0 gives 'A', 2 gives 'C'.
char VariantLetter(int variant) { return static_cast<char>('A' + variant); }

// Any other byte gives -1. The walks skip such records as having no variant, and PositionOfRecord
// reads them as variant 0.
int VariantOfLetter(char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1; }

// The older layout keys on COSA where the newer one has VARIANTE; both tags leave deleted records
// out of the order.
dbase::TagSpec MassenTagSpec(bool newLayout) {
  return {"MASSENN", newLayout ? "CODICE+VARIANTE" : "CODICE+COSA", ".NOT. DELETED()"};
}

// The newer layout has 20-character codes, ISEURO and a price with two decimals. The older one has
// 9-character codes, DOVE and a whole-number PREIS. OpenSlot tells them apart by whether ISEURO
// exists.
std::vector<dbase::FieldDef> MassenTableFields(bool newLayout) {
  if (newLayout) {
    return {{"CODICE", 'C', 20, 0}, {"VARIANTE", 'C', 1, 0}, {"PREIS", 'N', 12, 2},
            {"ISEURO", 'C', 1, 0},  {"QNTTOT", 'N', 12, 2},  {"CFORMULA", 'C', 100, 0},
            {"FORMULE", 'M', 10, 0}};
  }
  return {{"CODICE", 'C', 9, 0},   {"COSA", 'C', 1, 0}, {"QNTTOT", 'N', 12, 2},
          {"PREIS", 'N', 12, 0},   {"DOVE", 'C', 1, 0}, {"FORMULE", 'M', 10, 0},
          {"CFORMULA", 'C', 76, 0}};
}

// Pads the line to kMeasurementLineLength columns and appends the value as %8.2f, so 12.5 becomes
// "   12.50" right behind the padding. A longer line is kept whole, so its value then starts
// further right.
std::string FormatStoredLine(std::string_view oemLine, double value) {
  std::string line(oemLine);
  if (line.size() < kMeasurementLineLength) line.resize(kMeasurementLineLength, ' ');
  char number[64];
  std::snprintf(number, sizeof number, "%8.2f", value);
  return line + number;
}

// References "[code]" in a measurement text: the quantity of that position
// in the same variant of the same table, under the table's label filter.
class MassenQuantities : public QuantityResolver {
 public:
  MassenQuantities(TMassenDB& db, MassenSlot& slot, int variant)
      : db_(db), slot_(slot), variant_(variant) {}
  References Kind() const override { return References::kPositions; }
  // Returns no value when the slot is closed, and 0 when the referenced position is missing.
  // Otherwise it returns the quantity of that position's text under the slot's filter, passing
  // this resolver on so that nested references stay in the same variant.
  std::optional<double> PositionQuantity(std::string_view storageCode) override {
    if (!slot_.open) return std::nullopt;
    if (!db_.SeekPosition(slot_, storageCode, variant_)) return 0.0;
    // The text is copied before evaluating: references move the cursor.
    const std::string text = db_.StoredText(slot_);
    return TextQuantity(text, slot_.filter, this, false, storageCode);
  }

 private:
  TMassenDB& db_;
  MassenSlot& slot_;
  int variant_;
};

namespace {

// The lines of a read text and their values into the position.
void TakeLines(MeasurementText& read, TMassen& position) {
  // Entry i of lineResults belongs to entry i of lines. The texts are moved out, so `read` no
  // longer holds them.
  position.lines.reserve(read.lines.size());
  position.lineResults.reserve(read.lines.size());
  for (MeasurementLine& line : read.lines) {
    position.lines.push_back(std::move(line.text));
    position.lineResults.push_back(line.result);
  }
}

// The sentinel record closes the key order, and every walk stops on it instead of treating it as a
// position.
bool IsSentinel(const MassenSlot& slot) {
  return TrimText(slot.table->StrView(slot.codice)) == kSentinelCode;
}

int VariantOfRecord(const MassenSlot& slot) {
  return VariantOfLetter(slot.table->Char(slot.variante));
}

// The position of the record the slot's table stands on, without its lines
// and quantity.
TMassen PositionOfRecord(const MassenSlot& slot) {
  const dbase::Table& t = *slot.table;
  TMassen position;
  position.code = StoredCode(t.StrView(slot.codice));
  position.price = t.Double(slot.preis);
  position.euro = slot.euro;
  position.recordNumber = t.RecNo();
  // A record whose letter is no variant reads as variant 0.
  position.variant = std::max(VariantOfRecord(slot), 0);
  return position;
}

}  // namespace

namespace {

// After a memo read gave nothing: when the memo could not be read, keeps
// the first such record of the current read for the position read.
void NoteUnreadable(MassenSlot& slot) {
  // Only the first failure is kept. An unreadable memo met later, for instance through a
  // reference, does not replace it until the caller clears slot.unreadable.
  const dbase::Table& t = *slot.table;
  if (!t.MemoFailed() || !slot.unreadable.empty()) return;
  slot.unreadable = UnreadableMemoText(t, t.RecNo(), t.Error());
}

}  // namespace

TMassenDB::TMassenDB(TMainDB& mainDb, TTextDB& texts, Interaction& interaction)
    : mainDb_(mainDb), texts_(texts), interaction_(interaction) {
  // Both slots exist for the object's whole life; Open and Close only fill and empty them.
  for (int i = 0; i < 2; ++i) {
    slots_[i] = std::make_unique<MassenSlot>();
    slots_[i]->index = i;
  }
}

// Closing slot 0 saves the safety list before the table is closed.
TMassenDB::~TMassenDB() {
  Close(0);
  Close(1);
}

// Returns null for any index but 0 and 1. The callers here check for null, except where they pick
// slot 0 or 1 themselves.
MassenSlot* TMassenDB::SlotOf(int slot) {
  return slot == 0 || slot == 1 ? slots_[slot].get() : nullptr;
}
const MassenSlot* TMassenDB::SlotOf(int slot) const {
  return slot == 0 || slot == 1 ? slots_[slot].get() : nullptr;
}

// Opens the table, picks the layout by whether ISEURO exists, and binds the field handles. ISEURO
// and DOVE may be missing; the other six fields are required. If a required field is missing, or
// the index can neither be opened nor rebuilt, the table is dropped and the slot stays closed.
bool TMassenDB::OpenSlot(MassenSlot& slot) {
  slot.table = dbase::Table::Open(mainDb_.Engine(), slot.folder / "massen");
  if (!slot.table) return false;
  dbase::Table& t = *slot.table;
  slot.newLayout = t.Field("ISEURO") != nullptr;
  slot.codice = t.Field("CODICE");
  slot.variante = t.Field(slot.newLayout ? "VARIANTE" : "COSA");
  slot.preis = t.Field("PREIS");
  slot.iseuro = t.Field("ISEURO");
  slot.qnttot = t.Field("QNTTOT");
  slot.cformula = t.Field("CFORMULA");
  slot.formule = t.Field("FORMULE");
  slot.dove = t.Field("DOVE");
  if (slot.codice == nullptr || slot.variante == nullptr || slot.preis == nullptr ||
      slot.qnttot == nullptr || slot.cformula == nullptr || slot.formule == nullptr) {
    slot.table.reset();
    return false;
  }
  std::string error;
  slot.tag = OpenOrRebuildTag(t, slot.folder, MassenTagSpec(slot.newLayout), error);
  if (slot.tag == nullptr) {
    slot.table.reset();
    return false;
  }
  t.TagSelect(slot.tag);
  slot.codeWidth = slot.newLayout ? 20 : 9;
  // An older table has no currency field, so its slot never counts as euro, whatever Open was
  // given.
  if (!slot.newLayout) slot.euro = false;
  slot.walkRecord = 0;
  // An older program ended the table with "99999999".
  if (t.Bottom() == dbase::kSuccess && TrimText(t.StrView(slot.codice)) == kOldSentinelCode) {
    // Padding to the code width stores the sentinel the same way as any other code of this table.
    std::string code(kSentinelCode);
    code.resize(slot.codeWidth, ' ');
    t.Assign(slot.codice, code);
    t.Flush();
  }
  // `open` is set only here, after every step above succeeded; IsOpen and all reads and walks go
  // by it.
  slot.open = true;
  return true;
}

// Folder, filter and walk state stay in the slot; only the table, tag and `open` are reset.
void TMassenDB::CloseSlot(MassenSlot& slot) {
  if (slot.table) slot.table->Close();
  slot.table.reset();
  slot.tag = nullptr;
  slot.open = false;
}

// Used after a record is deleted. Removing the marker makes OpenSlot rebuild the index without
// that record. OpenSlot leaves the table on its last record, so any walk must find its way back.
bool TMassenDB::ReopenSlot0() {
  MassenSlot& slot = *slots_[0];
  const LabelFilter filter = slot.filter;
  CloseSlot(slot);
  InvalidateIndex(slot.folder, "MASSENN");
  if (!OpenSlot(slot)) return false;
  // Internal reopenings keep the filter a caller is walking with.
  slot.filter = filter;
  return true;
}

// A fresh Open clears the label filter. Only slot 0 loads the safety list, and if that fails the
// slot is closed again.
bool TMassenDB::Open(const fs::path& folder, int slotIndex, bool euro) {
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr || slot->open) return false;
  slot->folder = folder;
  slot->euro = euro;
  slot->filter = LabelFilter();
  if (!OpenSlot(*slot)) return false;
  if (slotIndex != 0) return true;
  if (!LoadSafetyList()) {
    CloseSlot(*slot);
    return false;
  }
  return true;
}

// Creates a table at `path` in the chosen layout and builds its index and marker in the same
// folder. The table is then closed, to be opened later with Open.
bool TMassenDB::Create(const fs::path& path, bool newLayout) {
  auto table = dbase::Table::Create(mainDb_.Engine(), path, MassenTableFields(newLayout));
  if (!table) return false;
  std::string error;
  if (RebuildTag(*table, path.parent_path(), MassenTagSpec(newLayout), error) == nullptr) {
    return false;
  }
  return table->Close();
}

// Slot 0 is forgotten together with its safety list, so a later Open loads the list afresh.
void TMassenDB::Close(int slotIndex) {
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr || !slot->open) return;
  if (slotIndex == 0) SaveSafetyList();
  CloseSlot(*slot);
  if (slotIndex == 0) {
    safety_.clear();
    safetyChanged_ = false;
  }
}

bool TMassenDB::IsOpen(int slot) const {
  const MassenSlot* s = SlotOf(slot);
  return s != nullptr && s->open;
}
bool TMassenDB::IsNewLayout(int slot) const { return IsOpen(slot) && SlotOf(slot)->newLayout; }
std::size_t TMassenDB::RecordCount(int slot) const {
  return IsOpen(slot) ? SlotOf(slot)->table->RecCount() : 0;
}
bool TMassenDB::Euro(int slot) const { return IsOpen(slot) && SlotOf(slot)->euro; }
fs::path TMassenDB::Folder(int slot) const {
  return IsOpen(slot) ? SlotOf(slot)->folder : fs::path();
}

// The sentinel's letter holds the highest variant. The result is 0 when the bottom record is no
// sentinel or its letter is no variant.
int TMassenDB::HighestVariant(int slotIndex) {
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr || !slot->open) return 0;
  if (slot->table->Bottom() != dbase::kSuccess || !IsSentinel(*slot)) return 0;
  return std::max(VariantOfRecord(*slot), 0);
}

// This works on a closed slot too; a later Open resets the filter.
bool TMassenDB::SetLabelFilter(int slotIndex, std::string_view filterText) {
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr) return false;
  return valmor::SetLabelFilter(slot->filter, filterText);
}

// Any index but 1 gives slot 0's filter, so this never meets a null slot.
const LabelFilter& TMassenDB::Filter(int slot) const { return SlotOf(slot == 1 ? 1 : 0)->filter; }

// Builds the code in storage form at the slot's code width, followed by the variant letter;
// variant 1 adds 'B'.
std::string TMassenDB::KeyOf(const MassenSlot& slot, std::string_view code, int variant) const {
  return StorageKey(code, slot.codeWidth) + VariantLetter(variant);
}

// An out-of-range variant fails without a seek, leaving the cursor where it was.
bool TMassenDB::SeekPosition(MassenSlot& slot, std::string_view code, int variant) {
  if (!slot.open || variant < 0 || variant > kMaxVariant) return false;
  return slot.table->Seek(KeyOf(slot, code, variant)) == dbase::kSuccess;
}

// The memo comes first. An empty memo, whether the text was short or the memo unreadable, falls
// back to the trimmed CFORMULA field, where Write puts texts up to kMaxShortMeasurementText bytes.
// Either way the OEM bytes come back as UTF-8.
std::string TMassenDB::StoredText(MassenSlot& slot) {
  std::string bytes = slot.table->MemoStr(slot.formule);
  if (bytes.empty()) {
    NoteUnreadable(slot);
    bytes = TrimText(slot.table->StrView(slot.cformula));
  }
  return OemTextToUtf8(bytes);
}

// With archiveKind, slot 0 asks the text store directly. Slot 1 first tries the second project's
// texts, then the second special texts, and only then the general lookup.
std::optional<TMassen> TMassenDB::Read(std::string_view code, int variant, int slotIndex,
                                       MassenRead mode, bool archiveKind) {
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr || !SeekPosition(*slot, code, variant)) return std::nullopt;
  // Clearing this before the text is read means only memo failures of this read are reported,
  // including those met through references.
  slot->unreadable.clear();
  TMassen position = PositionOfRecord(*slot);
  const std::string text = StoredText(*slot);
  if (!archiveKind) {
    position.archiveKind = TextKind::kNone;
  } else if (slotIndex == 0) {
    position.archiveKind = texts_.ArchiveOf(position.code);
  } else if (texts_.Exists(position.code, TextKind::kProjectSecond)) {
    position.archiveKind = TextKind::kProjectSecond;
  } else if (texts_.Exists(position.code, TextKind::kSpecialSecond)) {
    position.archiveKind = TextKind::kSpecialSecond;
  } else {
    position.archiveKind = texts_.ArchiveOf(position.code);
  }
  MassenQuantities resolver(*this, *slot, variant);
  // Any mode but kFiltered keeps the label lines, and only kAllLines evaluates every line
  // regardless of the filter.
  const bool keepLabels = mode != MassenRead::kFiltered;
  const bool ignoreFilter = mode == MassenRead::kAllLines;
  MeasurementText read =
      QuantityFromText(text, slot->filter, &resolver, keepLabels, ignoreFilter, position.code);
  position.quantity = read.quantity;
  position.unreadable = slot->unreadable;
  TakeLines(read, position);
  return position;
}

bool TMassenDB::Write(TMassen& position) {
  MassenSlot& slot = *slots_[0];
  // Writing always goes to slot 0, the project that may be changed.
  if (!slot.open || position.variant < 0 || position.variant > kMaxVariant) return false;
  const std::string key = StorageKey(position.code, slot.codeWidth);
  // A code that is blank in storage form cannot be keyed and is refused.
  if (TrimText(key).empty()) return false;

  // Trailing blank lines are dropped, so they are neither stored nor counted.
  std::vector<std::string_view> lines(position.lines.begin(), position.lines.end());
  while (!lines.empty() && TrimText(lines.back()).empty()) lines.pop_back();
  MassenQuantities resolver(*this, slot, position.variant);
  std::string stored;
  std::string text;  // the lines as a read takes them, for the quantity
  for (std::string_view line : lines) {
    text += line;
    text += '\n';
    line = TrimTextRight(line);
    // An empty line is stored as a single blank instead of nothing.
    std::string oem = Utf8ToOemText(line.empty() ? std::string_view(" ") : line);
    // A formula line gets its computed value behind the padded line; a formula that fails to
    // evaluate stores 0.
    if (!line.empty() && (line.front() == '=' || line.front() == '?')) {
      const FormulaResult value = EvaluateFormula(line.substr(1), position.code, &resolver);
      oem = FormatStoredLine(oem, value.ok() ? value.value : 0);
    }
    stored += oem;
    stored += '\n';
  }

  // QNTTOT is the quantity the lines give, as a read of every line computes
  // it, whatever quantity the caller brought along.
  position.quantity = TextQuantity(text, LabelFilter(), &resolver, true, position.code);

  dbase::Table& t = *slot.table;
  long recordNumber = position.recordNumber;
  // With kFindOrAppend, an existing record of this code and variant is overwritten, and otherwise
  // a new one is appended. Any other positive number addresses that record directly.
  if (recordNumber == kFindOrAppend) {
    recordNumber = t.Seek(key + VariantLetter(position.variant)) == dbase::kSuccess
                       ? static_cast<long>(t.RecNo())
                       : kAppendRecord;
  }
  if (recordNumber == kAppendRecord) {
    if (t.AppendStart() != dbase::kSuccess) return false;
    t.Blank();
  } else if (recordNumber <= 0 || t.Go(static_cast<uint32_t>(recordNumber)) != dbase::kSuccess) {
    return false;
  }
  const std::string letter(1, VariantLetter(position.variant));
  // Each later assignment is placed before "&& ok", so it still runs after an earlier failure; ok
  // only collects the result.
  bool ok = t.Assign(slot.codice, key) && t.AssignDouble(slot.qnttot, position.quantity) &&
            t.AssignDouble(slot.preis, position.price);
  if (slot.newLayout) {
    ok = t.Assign(slot.iseuro, slot.euro ? "T" : "F") && t.Assign(slot.variante, letter) && ok;
  } else {
    // The older layout keeps the archive kind in DOVE: '3' for special, '2' for project, '1' for
    // anything else.
    const char* dove = position.archiveKind == TextKind::kSpecial   ? "3"
                       : position.archiveKind == TextKind::kProject ? "2"
                                                                    : "1";
    if (slot.dove != nullptr) ok = t.Assign(slot.dove, dove) && ok;
    ok = t.Assign(slot.variante, letter) && ok;
  }
  // Longer texts go to the memo with CFORMULA emptied, and shorter ones the other way round, so a
  // record written here holds its text in one place only.
  if (stored.size() > kMaxShortMeasurementText) {
    ok = t.Assign(slot.cformula, "") && t.MemoAssign(slot.formule, PadMemo(stored)) && ok;
  } else {
    ok = t.Assign(slot.cformula, stored) && t.MemoAssign(slot.formule, "") && ok;
  }
  if (!ok) return false;
  if (recordNumber == kAppendRecord && t.Append() != dbase::kSuccess) return false;
  if (!t.Flush()) return false;
  // The record number goes back into the position, so a later Write can address the record
  // directly.
  position.recordNumber = t.RecNo();
  return true;
}

bool TMassenDB::Exists(std::string_view code, int variant, int slotIndex) {
  MassenSlot* slot = SlotOf(slotIndex);
  return slot != nullptr && SeekPosition(*slot, code, variant);
}

bool TMassenDB::ExistsFiltered(std::string_view code, int variant, int slotIndex) {
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr || !SeekPosition(*slot, code, variant)) return false;
  return PassesFilter(*slot);
}

// Computes the amount under the slot's filter as quantity times price; a missing position gives 0.
double TMassenDB::Total(std::string_view code, int variant, int slot) {
  const std::optional<TMassen> position = Read(code, variant, slot, MassenRead::kFiltered);
  return position ? position->quantity * position->price : 0;
}

// Deletes in slot 0, then reopens it so that the index is rebuilt without the record.
bool TMassenDB::Delete(std::string_view code, int variant) {
  MassenSlot& slot = *slots_[0];
  if (!SeekPosition(slot, code, variant)) return false;
  if (slot.table->Delete() != dbase::kSuccess) return false;
  return ReopenSlot0();
}

// Walks from the top in key order and returns the first code of `variant` whose text passes the
// filter. The result is empty at the sentinel or the end of the table.
std::string TMassenDB::FirstCode(int variant, int slotIndex) {
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr || !slot->open) return "";
  dbase::Table& t = *slot->table;
  for (int rc = t.Top(); rc == dbase::kSuccess && !IsSentinel(*slot); rc = t.Skip(1)) {
    if (VariantOfRecord(*slot) == variant && PassesFilter(*slot)) {
      return StoredCode(t.StrView(slot->codice));
    }
  }
  return "";
}

// An empty `code` starts from the top and clears walkError_. Otherwise the given key is sought and
// stepped past, and the walk ends if the key is no longer found. Records with no variant letter,
// or failing the filter, are skipped.
std::optional<std::pair<std::string, int>> TMassenDB::NextPosition(std::string_view code,
                                                                   int variant, int slotIndex) {
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr || !slot->open) return std::nullopt;
  dbase::Table& t = *slot->table;
  int rc = dbase::kSuccess;
  if (code.empty()) {
    walkError_.clear();
    rc = t.Top();
  } else {
    // The variant is clamped so that an out-of-range value still builds a key to seek.
    rc = t.Seek(KeyOf(*slot, code, std::clamp(variant, 0, kMaxVariant)));
    if (rc == dbase::kSuccess) rc = t.Skip(1);
  }
  for (; rc == dbase::kSuccess && !t.Eof() && !IsSentinel(*slot); rc = t.Skip(1)) {
    const int of = VariantOfRecord(*slot);
    if (of < 0 || !PassesFilter(*slot)) continue;
    std::string next = StoredCode(t.StrView(slot->codice));
    if (!code.empty()) {
      // A position held twice is passed over; a code that does not keep its
      // key would lead the walk back, so the walk ends there.
      const std::string nextKey = KeyOf(*slot, next, of);
      const std::string lastKey = KeyOf(*slot, code, variant);
      if (nextKey == lastKey) continue;
      // For example, after "B20" the next record's code maps to a key below "B20", which would
      // lead the walk back to places already passed.
      if (nextKey < lastKey) {
        walkError_ = WalkStuckText(t, t.RecNo(), next);
        return std::nullopt;
      }
    }
    return std::make_pair(std::move(next), of);
  }
  return std::nullopt;
}

// Returns the QNTTOT field as the last Write stored it, not recomputed from the text.
std::optional<double> TMassenDB::StoredQuantity(std::string_view code, int variant, int slotIndex) {
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr || !SeekPosition(*slot, code, variant)) return std::nullopt;
  return slot->table->Double(slot->qnttot);
}

// Testing the filter decodes the text, so it can note an unreadable memo as well.
bool TMassenDB::PassesFilter(MassenSlot& slot) {
  // Without a filter every text passes; nothing needs decoding.
  return slot.filter.mode() == LabelFilter::Mode::kOff ||
         TextMatchesLabelFilter(StoredText(slot), slot.filter);
}

// Deletes the record the table stands on, then reopens slot 0; the callers here reach it for slot
// 0 only.
bool TMassenDB::RepairDuplicate(MassenSlot& slot) {
  interaction_.ShowError(
      UiText("Fehler in der Datei der Massenberechnung. "
             "Die Position ist mehrmals vorhanden; die nicht korrekten Einträge werden gelöscht.",
             "Errore nell'archivio del computo. "
             "La posizion è presente più volte; le registrazioni superflue vengono cancellate."));
  return slot.table->Delete() == dbase::kSuccess && ReopenSlot0();
}

// Returns the next code of `variant` after `code` that passes the filter. The code is re-sought on
// each round because a repair reopens the table.
std::string TMassenDB::NextCode(std::string_view code, int variant, int slotIndex) {
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr || !slot->open || variant < 0 || variant > kMaxVariant) return "";
  // Every repair removes one record, so this ends.
  for (;;) {
    dbase::Table& t = *slot->table;
    const std::string key = KeyOf(*slot, code, variant);
    int rc = t.Seek(key);
    if (rc == dbase::kSuccess) rc = t.Skip(1);
    // Steps over records of other variants and records the filter rejects.
    while (rc == dbase::kSuccess && !IsSentinel(*slot) &&
           (VariantOfRecord(*slot) != variant || !PassesFilter(*slot))) {
      rc = t.Skip(1);
    }
    if (rc != dbase::kSuccess || t.Eof() || IsSentinel(*slot)) return "";
    const std::string next = StoredCode(t.StrView(slot->codice));
    const std::string nextKey = StorageKey(next, slot->codeWidth);
    // Only the code part is compared, because the record found is already of `variant`: equal code
    // parts mean a second record of the same position.
    const std::string_view codeKey = std::string_view(key).substr(0, slot->codeWidth);
    if (nextKey > codeKey) return next;
    // A code that does not keep its key would lead the walk back; only a
    // record holding exactly the key is a second copy to be removed.
    if (nextKey < codeKey || t.StrView(slot->codice) != codeKey) {
      walkError_ = WalkStuckText(t, t.RecNo(), next);
      return "";
    }
    if (slotIndex != 0) return "";  // the second project is only read
    if (!RepairDuplicate(*slot)) return "";
  }
}

// Walks the listed positions of one variant. An empty `code` starts at the top; otherwise the walk
// continues after `code`. The last key is cached in the slot together with its code, variant and
// key format, so the following call can step on without rebuilding the key.
std::optional<TMassen> TMassenDB::ReadNextListed(std::string_view code, int variant, int slotIndex,
                                                 bool* duplicateMet) {
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr || !slot->open || variant < 0 || variant > kMaxVariant) return std::nullopt;
  if (code.empty()) {
    slot->unreadable.clear();
    walkError_.clear();
  }
  // Every repair removes one record, so this ends.
  for (;;) {
    dbase::Table& t = *slot->table;
    const bool fromStart = code.empty();
    // A cached key built for another code, variant or key format is rebuilt before it is used.
    if (!fromStart && (code != slot->listedCode || variant != slot->listedVariant ||
                       GetKeyFormat() != slot->listedFormat)) {
      slot->listedKey = KeyOf(*slot, code, variant);
      slot->listedCode = code;
      slot->listedVariant = variant;
      slot->listedFormat = GetKeyFormat();
    }
    const std::string_view key = fromStart ? std::string_view() : slot->listedKey;
    int rc = dbase::kSuccess;
    if (fromStart) {
      rc = t.Top();
    } else if (!t.Eof() && t.RecNo() != 0 && t.Char(slot->variante) == key.back() &&
               t.StrView(slot->codice) == key.substr(0, slot->codeWidth)) {
      // The walk still stands on the position read last (no reference moved
      // it): the next record is one step on, without a seek.
      rc = t.Skip(1);
    } else {
      rc = t.Seek(key);
      if (rc == dbase::kSuccess) rc = t.Skip(1);
    }
    for (; rc == dbase::kSuccess && !IsSentinel(*slot); rc = t.Skip(1)) {
      if (VariantOfRecord(*slot) == variant && PassesFilter(*slot)) break;
    }
    if (rc != dbase::kSuccess || t.Eof() || IsSentinel(*slot)) return std::nullopt;
    TMassen position;
    position.code = StoredCode(t.StrView(slot->codice));
    // KeyOf, built into the buffer of the key before last.
    std::string& nextKey = slot->nextListedKey;
    // A negative code width gives an empty code part.
    nextKey = StorageForm(position.code);
    nextKey.resize(slot->codeWidth > 0 ? static_cast<size_t>(slot->codeWidth) : 0, ' ');
    nextKey += VariantLetter(variant);
    // A code that does not keep its key would lead the walk back: it ends.
    if (!fromStart && std::string_view(nextKey) < key) {
      walkError_ = WalkStuckText(t, t.RecNo(), position.code);
      return std::nullopt;
    }
    // The same code part as the last key means a second record of that position. With duplicateMet
    // the caller is told and nothing is read. Otherwise slot 0 is repaired and the round starts
    // over, while slot 1 ends the walk.
    if (!fromStart &&
        std::string_view(nextKey).substr(0, slot->codeWidth) == key.substr(0, slot->codeWidth)) {
      if (duplicateMet != nullptr) {
        *duplicateMet = true;
        return std::nullopt;
      }
      if (slotIndex != 0 || !RepairDuplicate(*slot)) return std::nullopt;
      continue;
    }
    // The swap keeps both buffers allocated: the new key becomes listedKey, and the old buffer is
    // reused by the next call.
    std::swap(slot->listedKey, nextKey);
    slot->listedCode = position.code;
    slot->listedVariant = variant;
    slot->listedFormat = GetKeyFormat();
    position.price = t.Double(slot->preis);
    position.euro = slot->euro;
    position.recordNumber = t.RecNo();
    position.variant = variant;
    position.quantity = QuantityOfCurrent(*slot, variant, position.code);
    // Hands over the memo failure noted during this step and clears it for the next step.
    position.unreadable = std::exchange(slot->unreadable, {});
    // References may have moved the table; the next step finds its way back.
    return position;
  }
}

// Computes the quantity of the record the table stands on, under the slot's filter and with
// references resolved in `variant`.
double TMassenDB::QuantityOfCurrent(MassenSlot& slot, int variant, std::string_view code) {
  dbase::Table& t = *slot.table;
  MassenQuantities resolver(*this, slot, variant);
  // ASCII bytes are their own text; without a reference no other memo is
  // read while they are evaluated, so they are read in place.
  std::string_view bytes = t.MemoView(slot.formule);
  if (bytes.empty()) {
    NoteUnreadable(slot);
    bytes = TrimText(t.StrView(slot.cformula));
  }
  // A '[' may start a reference, and non-ASCII bytes need decoding. Either one forces a fresh read
  // through StoredText into a string of its own.
  const bool inPlace = bytes.find('[') == std::string_view::npos && codepage::IsAscii(bytes);
  const std::string text = inPlace ? std::string() : StoredText(slot);
  return TextQuantity(inPlace ? bytes : std::string_view(text), slot.filter, &resolver, false,
                      code);
}

// Goes back to the variant-A record that WalkNext found, by its record number.
std::optional<TMassen> TMassenDB::ReadWalked(const MassenWalkStep& step, int slotIndex,
                                             MassenRead mode, bool withLines) {
  MassenSlot* slot = SlotOf(slotIndex);
  // A recordA of 0 means the step found no variant-A record.
  if (slot == nullptr || !slot->open || step.recordA == 0) return std::nullopt;
  dbase::Table& t = *slot->table;
  if (t.Go(step.recordA) != dbase::kSuccess) return std::nullopt;
  return ReadCurrent(*slot, slot->walkA, mode, withLines);
}

// Variant B has no saved record number, so it is sought by the step's code and walkB.
std::optional<TMassen> TMassenDB::ReadWalkedSecond(const MassenWalkStep& step, int slotIndex,
                                                   MassenRead mode, bool withLines) {
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr || !slot->open || !SeekPosition(*slot, step.code, slot->walkB)) {
    return std::nullopt;
  }
  return ReadCurrent(*slot, slot->walkB, mode, withLines);
}

// Without lines, and with the filter in force, only the quantity is computed, through
// QuantityOfCurrent, which can skip copying an ASCII text. Otherwise the whole text is read and
// split into lines.
TMassen TMassenDB::ReadCurrent(MassenSlot& slot, int variant, MassenRead mode, bool withLines) {
  slot.unreadable.clear();
  TMassen position = PositionOfRecord(slot);
  const bool ignoreFilter = mode == MassenRead::kAllLines;
  if (!withLines && !ignoreFilter) {
    position.quantity = QuantityOfCurrent(slot, variant, position.code);
    position.unreadable = slot.unreadable;
    return position;
  }
  MassenQuantities resolver(*this, slot, variant);
  const std::string text = StoredText(slot);
  MeasurementText read = QuantityFromText(
      text, slot.filter, &resolver, mode != MassenRead::kFiltered, ignoreFilter, position.code);
  position.quantity = read.quantity;
  position.unreadable = slot.unreadable;
  if (withLines) {
    TakeLines(read, position);
  }
  return position;
}

// Flags and variants are stored even on a closed slot, where walkRecord stays 0 and WalkNext
// yields nothing. A seek that lands after the key (kAfter) starts at the next record.
void TMassenDB::WalkStart(int flags, int variantA, int variantB, std::string_view startKey,
                          int slotIndex) {
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr) return;
  slot->walkFlags = flags;
  slot->walkA = variantA;
  slot->walkB = variantB;
  slot->walkRecord = 0;
  if (!slot->open) return;
  dbase::Table& t = *slot->table;
  const int rc = startKey.empty() ? t.Top() : t.Seek(startKey);
  // Eof after a successful move means no record, so walkRecord stays 0.
  if (rc == dbase::kSuccess || rc == dbase::kAfter) {
    if (!t.Eof()) slot->walkRecord = t.RecNo();
  }
}

// Each step gathers the run of records sharing one code, starting at walkRecord. `variants` gets a
// bit for each wanted variant in the run that passes the filter, and recordA the first variant-A
// record. Runs with no wanted variant are passed over, and the record after the run is saved for
// the next call.
std::optional<MassenWalkStep> TMassenDB::WalkNext(int slotIndex) {
  MassenSlot* slot = SlotOf(slotIndex);
  if (slot == nullptr || !slot->open) return std::nullopt;
  dbase::Table& t = *slot->table;
  const auto wantedBits = [&]() {
    const int variant = VariantOfRecord(*slot);
    int bits = 0;
    if ((slot->walkFlags & kWalkVariantA) && variant == slot->walkA) bits |= kWalkVariantA;
    if ((slot->walkFlags & kWalkVariantB) && variant == slot->walkB) bits |= kWalkVariantB;
    if ((slot->walkFlags & kWalkBasePrices) && variant == kBasePriceList) bits |= kWalkBasePrices;
    // The filter is tested only when some bit is set, because the test decodes the text.
    if (bits != 0 && !PassesFilter(*slot)) bits = 0;
    return bits;
  };
  while (slot->walkRecord != 0) {
    // TagSync after Go is needed so that the following Skip steps in tag order from this record.
    if (t.Go(slot->walkRecord) != dbase::kSuccess || t.TagSync(slot->tag) != dbase::kSuccess ||
        IsSentinel(*slot)) {
      break;
    }
    MassenWalkStep step;
    step.code = StoredCode(t.StrView(slot->codice));
    int rc = dbase::kSuccess;
    // StoredCode of each record, compared without a copy.
    while (rc == dbase::kSuccess && !t.Eof() &&
           TrimTextRight(t.StrView(slot->codice)) == step.code) {
      if (step.recordA == 0 && (slot->walkFlags & kWalkVariantA) &&
          VariantOfRecord(*slot) == slot->walkA) {
        step.recordA = t.RecNo();
      }
      step.variants |= wantedBits();
      rc = t.Skip(1);
    }
    // An error or the end leaves walkRecord at 0, so the walk ends after this step.
    slot->walkRecord = rc == dbase::kSuccess && !t.Eof() ? t.RecNo() : 0;
    if (step.variants != 0) return step;
  }
  slot->walkRecord = 0;
  return std::nullopt;
}

// A marked price gives '*'. With `compare`, the result is '+' or '-' when slot 0's price is above
// or below the standard price, so 12.00 against 10.00 gives '+'. A missing standard price counts
// as 0.
std::string TMassenDB::PriceMark(std::string_view code, int variant, bool marked, bool compare) {
  if (marked) return "*";
  if (!compare) return "";
  MassenSlot& slot = *slots_[0];
  if (!SeekPosition(slot, code, variant)) return "";
  const double price = slot.table->Double(slot.preis);
  const double standard = texts_.PriceOf(code, TextKind::kStandard).value_or(0);
  if (price > standard) return "+";
  if (price < standard) return "-";
  return "";
}

}  // namespace valmor::store
