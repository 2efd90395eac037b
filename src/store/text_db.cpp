/*
 * Manages the text archives of each TextKind through slots, with extra Italian slots for
 * old-layout standard kinds; each slot holds an open dBase table, its CODICE index tag and field
 * handles. Open fills a slot and reports the layout and code structure. The read methods seek by
 * the padded storage key and decode through the text_bytes rules, and Write encodes and then
 * positions through PositionForWrite and FinishWrite. FirstCode and NextCode walk in key order
 * past the "!" header, delete duplicate codes on the way and record a walk error where the order
 * breaks. Reader counts kept in the texts folder decide whether a kind may be edited.
 */
#include "store/text_db.h"

#include <algorithm>
#include <cctype>

#include "foundation/active_code_structure.h"
#include "foundation/key_format.h"
#include "platform/files/file_ops.h"
#include "platform/interaction/interaction.h"
#include "store/indexed_table.h"
#include "store/main_db.h"
#include "store/reader_counts.h"
#include "store/store_codes.h"
#include "store/table_damage.h"
#include "store/text_bytes.h"
#include "store/text_slot.h"

namespace valmor::store {

namespace fs = std::filesystem;

namespace {

// The header record of a new-layout table has this code; its CTESTO holds the code structure and
// its ISEURO the euro flag.
constexpr std::string_view kHeaderCode = "!";
// Widths of the CODICE column in the new and old layouts, to which keys are padded.
constexpr int kNewCodeWidth = 20;
constexpr int kOldCodeWidth = 9;

bool IsSecondOrStandard(TextKind kind) {
  return kind == TextKind::kStandard || kind == TextKind::kStandardSecond;
}

// Only kinds 0 to 3 register reader counts.
bool IsCounted(TextKind kind) { return static_cast<int>(kind) >= 0 && static_cast<int>(kind) <= 3; }

std::string UpperName(const fs::path& path) {
  std::string name = path.filename().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

// The first two characters of a code read as a number below 97; codes that
// do not begin with digits have no low code.
bool IsLowCode(std::string_view code) {
  int value = 0;
  int digits = 0;
  for (size_t i = 0; i < 2 && i < code.size(); ++i) {
    // Blanks are skipped. Example: "05" reads 5 and is low, " 7" reads 7, "97" is not low, and
    // "A1" has no low code.
    if (code[i] == ' ') continue;
    if (code[i] < '0' || code[i] > '9') return false;
    value = value * 10 + (code[i] - '0');
    ++digits;
  }
  // Two blanks give no digits, and so no low code.
  return digits > 0 && value < 97;
}

// Write stores "M" for a heading and "O" otherwise; a lower-case "m" also reads as a heading.
bool HeadingFlag(char c) { return c == 'M' || c == 'm'; }

}  // namespace

// The header is recognized by its trimmed CODICE.
bool OnHeaderRecord(const TextSlot& slot) {
  return TrimText(slot.table->StrView(slot.codice)) == kHeaderCode;
}

// A non-empty memo wins; otherwise the trimmed CTESTO is the text, since PlaceOldLayoutText fills
// only one of the two.
std::string StoredTextOf(dbase::Table& table, const TextSlot& slot) {
  std::string memo = table.MemoStr(slot.testo);
  if (!memo.empty()) return memo;
  return std::string(TrimText(table.StrView(slot.ctesto)));
}

// Project kinds share the tag "TEXT"; the others are named after the table file in upper case
// without ".DBF". The tag expression leaves deleted records out of the index.
dbase::TagSpec TextTagSpec(TextKind kind, const fs::path& tablePath) {
  const bool project = kind == TextKind::kProject || kind == TextKind::kProjectSecond;
  std::string name = project ? std::string("TEXT") : UpperName(tablePath);
  if (name.size() > 4 && name.ends_with(".DBF")) name.resize(name.size() - 4);
  return {name, "CODICE", ".NOT. DELETED()"};
}

// New layout: a 20-character code, a heading flag CONC, a euro flag and a 200-byte CTESTO. Old
// layout: a 9-character code, a unit MISURA, a heading flag OVERWRT and a 65-byte CTESTO. These
// widths match kNewCodeWidth, kOldCodeWidth and the short-text lengths.
std::vector<dbase::FieldDef> TextTableFields(bool newLayout) {
  if (newLayout) {
    return {{"CODICE", 'C', 20, 0}, {"CONC", 'C', 1, 0},     {"PREZZO", 'N', 12, 2},
            {"ISEURO", 'C', 1, 0},  {"CTESTO", 'C', 200, 0}, {"TESTO", 'M', 10, 0}};
  }
  return {{"CODICE", 'C', 9, 0}, {"MISURA", 'C', 10, 0}, {"OVERWRT", 'C', 1, 0},
          {"TESTO", 'M', 10, 0}, {"PREZZO", 'N', 10, 0}, {"CTESTO", 'C', 65, 0}};
}

TTextDB::TTextDB(TMainDB& mainDb, Interaction& interaction)
    : mainDb_(mainDb), interaction_(interaction) {
  // Slots from kTextKindCount on are the Italian tables of kind i - kTextKindCount.
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i] = std::make_unique<TextSlot>();
    slots_[i]->kind = static_cast<TextKind>(i < kTextKindCount ? i : i - kTextKindCount);
    slots_[i]->italian = i >= kTextKindCount;
  }
}

TTextDB::~TTextDB() { CloseAll(); }

void TTextDB::SetTextsFolder(const fs::path& textsFolder) { textsFolder_ = textsFolder; }
void TTextDB::SetFixedFolders(bool fixedFolders) { fixedFolders_ = fixedFolders; }

TextSlot* TTextDB::SlotOf(TextKind kind, TextTable table) {
  const int k = static_cast<int>(kind);
  if (k < 0 || k >= kTextKindCount) return nullptr;
  if (table == TextTable::kItalian) {
    // Only standard kinds have an Italian slot.
    return IsSecondOrStandard(kind) ? slots_[kTextKindCount + k].get() : nullptr;
  }
  return slots_[k].get();
}

const TextSlot* TTextDB::SlotOf(TextKind kind, TextTable table) const {
  return const_cast<TTextDB*>(this)->SlotOf(kind, table);
}

bool TTextDB::OpenSlot(TextSlot& slot) {
  // On every failure below, the table is reset and `open` stays false.
  slot.table = dbase::Table::Open(mainDb_.Engine(), slot.path);
  if (!slot.table) return false;
  std::string error;
  slot.tag = OpenOrRebuildTag(*slot.table, slot.path.parent_path(),
                              TextTagSpec(slot.kind, slot.path), error);
  if (slot.tag == nullptr) {
    slot.table.reset();
    return false;
  }
  dbase::Table& t = *slot.table;
  t.TagSelect(slot.tag);
  slot.codice = t.Field("CODICE");
  slot.conc = t.Field("CONC");
  slot.prezzo = t.Field("PREZZO");
  slot.iseuro = t.Field("ISEURO");
  slot.ctesto = t.Field("CTESTO");
  slot.testo = t.Field("TESTO");
  slot.misura = t.Field("MISURA");
  slot.overwrt = t.Field("OVERWRT");
  // Both layouts need these fields; CONC, ISEURO, MISURA and OVERWRT are checked by layout below.
  if (slot.codice == nullptr || slot.prezzo == nullptr || slot.ctesto == nullptr ||
      slot.testo == nullptr) {
    slot.table.reset();
    return false;
  }
  // The presence of ISEURO alone decides the layout.
  slot.newLayout = slot.iseuro != nullptr;
  slot.structure = std::string(kDefaultKeyFormat);
  if (slot.newLayout) {
    slot.codeWidth = kNewCodeWidth;
    slot.euro = true;
    // The header is found by its key: codes beginning with blanks sort
    // before it in structures without zero fill.
    if (t.Seek(kHeaderCode) == dbase::kSuccess) {
      slot.euro = t.Char(slot.iseuro) == 'T';
      const std::string structure(TrimText(t.StrView(slot.ctesto)));
      // A structure that ParseKeyFormat rejects leaves kDefaultKeyFormat.
      if (ParseKeyFormat(structure)) slot.structure = structure;
    } else if (t.Top() == dbase::kSuccess) {
      slot.euro = t.Char(slot.iseuro) == 'T';
    }
  } else {
    if (slot.misura == nullptr || slot.overwrt == nullptr) {
      slot.table.reset();
      return false;
    }
    slot.codeWidth = kOldCodeWidth;
    slot.euro = false;
  }
  slot.open = true;
  return true;
}

void TTextDB::CloseSlot(TextSlot& slot) {
  if (slot.table) slot.table->Close();
  slot.table.reset();
  slot.tag = nullptr;
  slot.open = false;
}

std::string TTextDB::Open(const fs::path& path, TextKind kind, TextTable table) {
  TextSlot* slot = SlotOf(kind, table);
  // An empty result means failure: no slot for this kind, a slot already open, or a table or tag
  // that cannot be used.
  if (slot == nullptr || slot->open) return "";
  slot->path = path;
  if (!OpenSlot(*slot)) return "";
  // Only main tables are counted as readers.
  if (table == TextTable::kMain) RegisterReader(*slot);
  // Example: a new-layout table with the default structure returns "N" followed by
  // kDefaultKeyFormat.
  return (slot->newLayout ? "N" : "O") + slot->structure;
}

bool TTextDB::Create(const fs::path& path, bool newLayout, TextKind kind,
                     std::string_view structure, bool euro) {
  std::vector<fs::path> paths{path};
  // Old-layout standard kinds also get an Italian twin with the same file name in the "i" folder.
  if (!newLayout && IsSecondOrStandard(kind)) {
    paths.push_back(path.parent_path().parent_path() / "i" / path.filename());
  }
  for (const fs::path& p : paths) {
    auto table = dbase::Table::Create(mainDb_.Engine(), p, TextTableFields(newLayout));
    if (!table) return false;
    // New-layout tables start with the header record, from which OpenSlot reads the structure and
    // euro flag back.
    if (newLayout) {
      table->AppendStart();
      table->Blank();
      table->Assign(table->Field("CODICE"), kHeaderCode);
      table->Assign(table->Field("CTESTO"), structure);
      table->Assign(table->Field("ISEURO"), euro ? "T" : "F");
      table->Assign(table->Field("CONC"), "F");
      if (table->Append() != dbase::kSuccess) return false;
    }
    std::string error;
    if (RebuildTag(*table, p.parent_path(), TextTagSpec(kind, p), error) == nullptr) return false;
    if (!table->Close()) return false;
  }
  return true;
}

void TTextDB::Close(TextKind kind, TextTable table) {
  TextSlot* slot = SlotOf(kind, table);
  if (slot == nullptr || !slot->open) return;
  // CloseSlot leaves readerKey alone, so the count is given back here first.
  if (table == TextTable::kMain) ReleaseReader(*slot);
  CloseSlot(*slot);
}

void TTextDB::CloseAll() {
  for (int k = 0; k < kTextKindCount; ++k) {
    Close(static_cast<TextKind>(k), TextTable::kMain);
    Close(static_cast<TextKind>(k), TextTable::kItalian);
  }
}

bool TTextDB::IsOpen(TextKind kind, TextTable table) const {
  const TextSlot* slot = SlotOf(kind, table);
  return slot != nullptr && slot->open;
}

bool TTextDB::IsNewLayout(TextKind kind) const {
  const TextSlot* slot = SlotOf(kind, TextTable::kMain);
  return slot != nullptr && slot->open && slot->newLayout;
}

std::string TTextDB::Structure(TextKind kind) const {
  const TextSlot* slot = SlotOf(kind, TextTable::kMain);
  return slot != nullptr && slot->open ? slot->structure : std::string();
}

fs::path TTextDB::PathOf(TextKind kind, TextTable table) const {
  const TextSlot* slot = SlotOf(kind, table);
  return slot != nullptr && slot->open ? slot->path : fs::path();
}

bool TTextDB::EuroOf(TextKind kind) const {
  const TextSlot* slot = SlotOf(kind, TextTable::kMain);
  return slot != nullptr && slot->open && slot->euro;
}

std::string TTextDB::KeyOf(const TextSlot& slot, std::string_view code) const {
  return StorageKey(code, slot.codeWidth);
}

bool TTextDB::ReadableSlots(TextKind kind, TextSlot*& slot, TextSlot*& italian) {
  slot = SlotOf(kind, TextTable::kMain);
  if (slot == nullptr || !slot->open) return false;
  italian = nullptr;
  if (!slot->newLayout && IsSecondOrStandard(kind)) {
    italian = SlotOf(kind, TextTable::kItalian);
    // An old standard archive is readable only while its Italian twin is open too.
    if (!italian->open) return false;
  }
  return true;
}

std::optional<TText> TTextDB::Read(std::string_view code, TextKind kind) {
  TextSlot* slot = nullptr;
  TextSlot* italian = nullptr;
  if (!ReadableSlots(kind, slot, italian)) return std::nullopt;
  const std::string key = KeyOf(*slot, code);
  // The header is never returned as a text, even when its code is asked for.
  if (TrimText(key) == kHeaderCode) return std::nullopt;
  dbase::Table& t = *slot->table;
  if (t.Seek(key) != dbase::kSuccess) return std::nullopt;
  // Both tables must hold the key; a code missing from the Italian twin reads as absent.
  if (italian != nullptr && italian->table->Seek(key) != dbase::kSuccess) return std::nullopt;
  return ReadCurrent(*slot, italian);
}

std::optional<TText> TTextDB::ReadAfter(std::string_view code, TextKind kind) {
  TextSlot* slot = nullptr;
  TextSlot* italian = nullptr;
  if (!ReadableSlots(kind, slot, italian)) return std::nullopt;
  dbase::Table& t = *slot->table;
  // A blank code reads the first text.
  const bool fromStart = TrimText(code).empty();
  const std::string key = fromStart ? std::string() : KeyOf(*slot, code);
  int rc = fromStart ? t.Top() : t.Seek(key);
  if (rc == dbase::kAfter) rc = dbase::kSuccess;  // stands on the next code
  // Skips the header and the record holding exactly `key`. Example: after "10", the records "!",
  // "10", "11" give "11".
  while (rc == dbase::kSuccess && (OnHeaderRecord(*slot) || t.StrView(slot->codice) == key)) {
    rc = t.Skip(1);
  }
  if (rc != dbase::kSuccess || t.Eof()) return std::nullopt;
  // The Italian twin is found by the main record's CODICE bytes as stored.
  if (italian != nullptr && italian->table->Seek(t.StrView(slot->codice)) != dbase::kSuccess) {
    return std::nullopt;
  }
  return ReadCurrent(*slot, italian);
}

std::optional<TText> TTextDB::ReadCurrent(TextSlot& mainSlot, TextSlot* italian) {
  TextSlot* slot = &mainSlot;
  dbase::Table& t = *slot->table;
  TText text;
  text.code = StoredCode(t.StrView(slot->codice));
  text.price = t.Double(slot->prezzo);
  text.euro = slot->euro;
  text.recordNumber = t.RecNo();
  DecodedText decoded;
  // Only the new layout lets an empty remainder after a heading fall back to the short text.
  bool fallback = true;
  if (slot->newLayout) {
    decoded = DecodeNewLayoutText(t.StrView(slot->ctesto), t.MemoView(slot->testo));
    text.headingGerman = text.headingItalian = slot->conc != nullptr && t.Char(slot->conc) == 'T';
  } else if (italian != nullptr) {
    dbase::Table& it = *italian->table;
    // Old standard archives: units, heading flags and texts come from both tables, and the Italian
    // record number is kept for Write.
    decoded.unitGerman = OldLayoutToUtf8(TrimText(t.StrView(slot->misura)));
    decoded.unitItalian = OldLayoutToUtf8(TrimText(it.StrView(italian->misura)));
    text.headingGerman = HeadingFlag(t.Char(slot->overwrt));
    text.headingItalian = HeadingFlag(it.Char(italian->overwrt));
    decoded.fullGerman = OldLayoutToUtf8(StoredTextOf(t, *slot));
    decoded.fullItalian = OldLayoutToUtf8(StoredTextOf(it, *italian));
    text.italianRecordNumber = it.RecNo();
    fallback = false;
  } else {
    text.headingGerman = text.headingItalian = HeadingFlag(t.Char(slot->overwrt));
    text.lowCode = IsLowCode(text.code);
    // Combined old archives hold both languages in one text, with MISURA as the German unit.
    decoded = DecodeOldCombinedText(StoredTextOf(t, *slot), t.StrView(slot->misura));
    fallback = false;
  }
  text.unitGerman = std::move(decoded.unitGerman);
  text.unitItalian = std::move(decoded.unitItalian);
  text.fullGerman = std::move(decoded.fullGerman);
  text.fullItalian = std::move(decoded.fullItalian);
  SplitShortAndLong(text.fullGerman, text.headingGerman, fallback, text.shortGerman,
                    text.longGerman);
  SplitShortAndLong(text.fullItalian, text.headingItalian, fallback, text.shortItalian,
                    text.longItalian);
  return text;
}

namespace {

// Puts the table on the record a write goes to; recordNumber becomes
// kAppendRecord when a new record is being prepared.
bool PositionForWrite(dbase::Table& t, const std::string& key, long& recordNumber) {
  // kFindOrAppend seeks the key: an existing record is overwritten, otherwise a new one is
  // prepared.
  if (recordNumber == kFindOrAppend) {
    recordNumber = t.Seek(key) == dbase::kSuccess ? static_cast<long>(t.RecNo()) : kAppendRecord;
  }
  if (recordNumber == kAppendRecord) {
    if (t.AppendStart() != dbase::kSuccess) return false;
    t.Blank();
    return true;
  }
  // Any other number must be a positive record number that Go can reach.
  return recordNumber > 0 && t.Go(static_cast<uint32_t>(recordNumber)) == dbase::kSuccess;
}

bool AssignText(dbase::Table& t, const TextSlot& slot, StoredText stored, bool appending) {
  bool ok = t.Assign(slot.ctesto, stored.shortPart);
  // A new record gets no empty memo, but an existing one does, so a text that became shorter
  // clears its old memo.
  if (!stored.memo.empty() || !appending) ok = t.MemoAssign(slot.testo, stored.memo) && ok;
  return ok;
}

bool FinishWrite(dbase::Table& t, long& recordNumber) {
  if (recordNumber == kAppendRecord) {
    if (t.Append() != dbase::kSuccess) return false;
  }
  // `recordNumber` then holds the record actually written, appended records included.
  if (!t.Flush()) return false;
  recordNumber = t.RecNo();
  return true;
}

}  // namespace

// Stores `text` under its key in the main table and, for old standard archives, its Italian unit,
// heading and text in the twin. The record numbers in `text` choose between overwriting and
// appending, and receive the numbers of the records written.
bool TTextDB::Write(TextKind kind, TText& text) {
  TextSlot* slot = SlotOf(kind, TextTable::kMain);
  if (slot == nullptr || !slot->open) return false;
  TextSlot* italian = nullptr;
  if (!slot->newLayout && IsSecondOrStandard(kind)) {
    italian = SlotOf(kind, TextTable::kItalian);
    if (!italian->open) return false;
  }
  const std::string key = KeyOf(*slot, text.code);
  // A blank key or the header's code is refused.
  if (TrimText(key).empty() || TrimText(key) == kHeaderCode) return false;
  dbase::Table& t = *slot->table;
  long recordNumber = text.recordNumber;
  if (!PositionForWrite(t, key, recordNumber)) return false;
  const bool appending = recordNumber == kAppendRecord;
  bool ok = t.Assign(slot->codice, key) && t.AssignDouble(slot->prezzo, text.price);
  DecodedText decoded{text.unitGerman, text.unitItalian, text.fullGerman, text.fullItalian};
  if (slot->newLayout) {
    ok = AssignText(t, *slot, EncodeNewLayoutText(decoded), appending) && ok;
    // CONC holds the German heading flag, which is read back for both languages.
    if (slot->conc != nullptr) ok = t.Assign(slot->conc, text.headingGerman ? "T" : "F") && ok;
    // ISEURO comes from the slot's flag, not from text.euro.
    ok = t.Assign(slot->iseuro, slot->euro ? "T" : "F") && ok;
  } else if (italian != nullptr) {
    ok = t.Assign(slot->misura, Utf8ToOldLayout(text.unitGerman)) && ok;
    ok = t.Assign(slot->overwrt, text.headingGerman ? "M" : "O") && ok;
    // The main table of an old standard archive keeps only the German part; the Italian part goes
    // to the twin below.
    ok =
        AssignText(t, *slot, PlaceOldLayoutText(Utf8ToOldLayout(text.fullGerman)), appending) && ok;
  } else {
    ok = t.Assign(slot->misura, Utf8ToOldLayout(text.unitGerman)) && ok;
    ok = t.Assign(slot->overwrt, text.headingGerman ? "M" : "O") && ok;
    ok = AssignText(t, *slot, PlaceOldLayoutText(EncodeOldCombinedText(decoded)), appending) && ok;
  }
  if (!ok || !FinishWrite(t, recordNumber)) return false;
  text.recordNumber = recordNumber;
  if (italian == nullptr) return true;

  dbase::Table& it = *italian->table;
  long italianNumber = text.italianRecordNumber;
  if (!PositionForWrite(it, key, italianNumber)) return false;
  const bool appendingItalian = italianNumber == kAppendRecord;
  ok = it.Assign(italian->codice, key) && it.AssignDouble(italian->prezzo, text.price);
  ok = it.Assign(italian->misura, Utf8ToOldLayout(text.unitItalian)) && ok;
  ok = it.Assign(italian->overwrt, text.headingItalian ? "M" : "O") && ok;
  ok = AssignText(it, *italian, PlaceOldLayoutText(Utf8ToOldLayout(text.fullItalian)),
                  appendingItalian) &&
       ok;
  if (!ok || !FinishWrite(it, italianNumber)) return false;
  text.italianRecordNumber = italianNumber;
  return true;
}

bool TTextDB::Exists(std::string_view code, TextKind kind) {
  TextSlot* slot = SlotOf(kind, TextTable::kMain);
  if (slot == nullptr || !slot->open) return false;
  const std::string key = KeyOf(*slot, code);
  // A successful seek leaves the table on the record, which ReadShown and PriceOf rely on.
  return TrimText(key) != kHeaderCode && slot->table->Seek(key) == dbase::kSuccess;
}

TextKind TTextDB::ArchiveOf(std::string_view code) {
  // Project first, then special, then standard: a code held by several archives is found in the
  // first of these.
  for (TextKind kind : {TextKind::kProject, TextKind::kSpecial, TextKind::kStandard}) {
    if (Exists(code, kind)) return kind;
  }
  return TextKind::kNone;
}

std::optional<TText> TTextDB::ReadShown(std::string_view code, Language language, TextKind& kind) {
  kind = ArchiveOf(code);
  if (kind == TextKind::kNone) return std::nullopt;
  TextSlot& slot = *SlotOf(kind, TextTable::kMain);
  // Old layouts decode both languages through Read.
  if (!slot.newLayout) return Read(code, kind);
  // ArchiveOf left the table on the entry.
  return ShownFromCurrent(slot, language);
}

TText TTextDB::ShownFromCurrent(TextSlot& slot, Language language) {
  dbase::Table& t = *slot.table;
  TText text;
  text.code = StoredCode(t.StrView(slot.codice));
  text.price = t.Double(slot.prezzo);
  text.euro = slot.euro;
  text.recordNumber = t.RecNo();
  const bool heading = slot.conc != nullptr && t.Char(slot.conc) == 'T';
  text.headingGerman = text.headingItalian = heading;
  std::string full;
  const bool german = language == Language::German;
  DecodeNewLayoutLanguage(t.StrView(slot.ctesto), t.MemoView(slot.testo), language,
                          german ? text.unitGerman : text.unitItalian, full);
  // Without a heading, the full text moves into the long text instead of being copied.
  TakeShortAndLong(std::move(full), heading, true, german ? text.shortGerman : text.shortItalian,
                   german ? text.longGerman : text.longItalian);
  return text;
}

// Fills `text` as ShownFromCurrent does, but into strings kept from call to call; the other
// language's fields keep their former values.
void TTextDB::ShownFromCurrentInto(TextSlot& slot, Language language, TText& text,
                                   std::string& compound, std::string& full) {
  dbase::Table& t = *slot.table;
  text.code.assign(TrimTextRight(t.StrView(slot.codice)));
  text.price = t.Double(slot.prezzo);
  text.euro = slot.euro;
  text.recordNumber = t.RecNo();
  const bool heading = slot.conc != nullptr && t.Char(slot.conc) == 'T';
  text.headingGerman = text.headingItalian = heading;
  const bool german = language == Language::German;
  DecodeNewLayoutLanguageInto(t.StrView(slot.ctesto), t.MemoView(slot.testo), language, compound,
                              german ? text.unitGerman : text.unitItalian, full);
  SplitShortAndLong(full, heading, true, german ? text.shortGerman : text.shortItalian,
                    german ? text.longGerman : text.longItalian);
}

std::optional<double> TTextDB::PriceOf(std::string_view code, TextKind kind) {
  if (!Exists(code, kind)) return std::nullopt;
  TextSlot* slot = SlotOf(kind, TextTable::kMain);
  // Exists left the table on the record.
  return slot->table->Double(slot->prezzo);
}

// From the seek position of `key`: the code of the next record that is not
// the header (after an exact match when afterExact), or "" at the end.
std::string TTextDB::NextStored(TextSlot& slot, std::string_view key, bool afterExact) {
  dbase::Table& t = *slot.table;
  int rc = t.Seek(key);
  if (rc == dbase::kSuccess && afterExact) rc = t.Skip(1);
  // A code the archive does not hold: the seek stands on the next one.
  if (rc == dbase::kAfter) rc = dbase::kSuccess;
  while (rc == dbase::kSuccess && OnHeaderRecord(slot)) rc = t.Skip(1);
  if (rc != dbase::kSuccess || t.Eof()) return "";
  return StoredCode(t.StrView(slot.codice));
}

std::string TTextDB::FirstCode(TextKind kind) {
  walkError_.clear();
  TextSlot* slot = SlotOf(kind, TextTable::kMain);
  if (slot == nullptr || !slot->open) return "";
  dbase::Table& t = *slot->table;
  int rc = t.Top();
  while (rc == dbase::kSuccess && OnHeaderRecord(*slot)) rc = t.Skip(1);
  if (rc != dbase::kSuccess || t.Eof()) return "";
  std::string first = StoredCode(t.StrView(slot->codice));
  // A first record without a code ends the walk at once and sets the walk error.
  if (first.empty()) walkError_ = WalkStuckText(t, t.RecNo(), first);
  return first;
}

// The walk stands on the record found after `key`: its code, or "" with
// the walk's error when that code does not come after `key` (a code that
// does not keep its key, a record without a code).
std::string TTextDB::AdvancedCode(TextSlot& slot, std::string_view key) {
  dbase::Table& t = *slot.table;
  std::string next = StoredCode(t.StrView(slot.codice));
  // Keys compare as padded bytes; a code whose key is not greater than `key`, as when the index is
  // out of order, stops the walk.
  if (!next.empty() && StorageKey(next, slot.codeWidth) > key) return next;
  walkError_ = WalkStuckText(t, t.RecNo(), next);
  return "";
}

std::string TTextDB::NextCode(std::string_view code, TextKind kind) {
  TextSlot* slot = SlotOf(kind, TextTable::kMain);
  if (slot == nullptr || !slot->open) return "";
  // Every repair removes one record, so this ends.
  for (;;) {
    const std::string key = KeyOf(*slot, code);
    const std::string next = NextStored(*slot, key, true);
    if (next.empty()) return "";
    if (StorageKey(next, slot->codeWidth) > key) return next;
    // Only a record holding exactly the key is a second copy of the code;
    // anything else is a code the walk cannot pass, not to be deleted.
    if (slot->table->StrView(slot->codice) != key) return AdvancedCode(*slot, key);
    // The archive holds the code twice: the record found is the extra one.
    if (!RepairDuplicate(kind)) return "";
  }
}

std::string TTextDB::CodeAfter(std::string_view code, TextKind kind) {
  TextSlot* slot = SlotOf(kind, TextTable::kMain);
  if (slot == nullptr || !slot->open) return "";
  const std::string key = KeyOf(*slot, code);
  dbase::Table& t = *slot->table;
  int rc = t.Seek(key);
  if (rc == dbase::kAfter) rc = dbase::kSuccess;  // stands on the next code
  while (rc == dbase::kSuccess && (OnHeaderRecord(*slot) || t.StrView(slot->codice) == key)) {
    rc = t.Skip(1);
  }
  if (rc != dbase::kSuccess || t.Eof()) return "";
  return AdvancedCode(*slot, key);
}

bool TTextDB::RepairDuplicate(TextKind kind) {
  TextSlot* slot = SlotOf(kind, TextTable::kMain);
  const TextPair name = TextKindName(kind);
  interaction_.ShowError(UiText(
      "Fehler in der Datei der " + name.german + ". " +
          "Die Position ist mehrmals vorhanden; die nicht korrekten Einträge werden gelöscht.",
      "Errore nell'archivio dei " + name.italian + ". " +
          "La posizion è presente più volte; le registrazioni superflue vengono cancellate."));
  // The record deleted is the one NextStored stood on; reopening makes walks and seeks stop
  // finding it.
  if (slot->table->Delete() != dbase::kSuccess) return false;
  return Reopen(kind);
}

bool TTextDB::Reopen(TextKind kind) {
  TextSlot* slot = SlotOf(kind, TextTable::kMain);
  // CloseSlot leaves readerKey and the reader count as they are, since only the table is reopened.
  CloseSlot(*slot);
  const dbase::TagSpec spec = TextTagSpec(kind, slot->path);
  InvalidateIndex(slot->path.parent_path(), spec.name);
  return OpenSlot(*slot);
}

std::string TTextDB::NextCodeWith(std::string_view start, std::string_view prefix,
                                  std::string_view suffix, TextKind kind) {
  // An empty start is before the first code.
  for (std::string code = TrimText(start).empty() ? FirstCode(kind) : NextCode(start, kind);
       !code.empty(); code = NextCode(code, kind)) {
    // Matches on the storage form at the active structure's length, not at the table's column
    // width: `prefix` at the start, and `suffix` before any trailing blanks.
    const std::string stored =
        StorageKey(code, static_cast<int>(ActiveCodeStructure().format().StorageLength()));
    if (stored.starts_with(prefix) && TrimTextRight(stored).ends_with(suffix)) {
      return code;
    }
  }
  return "";
}

bool TTextDB::Delete(std::string_view code, TextKind kind) {
  TextSlot* slot = SlotOf(kind, TextTable::kMain);
  if (slot == nullptr || !slot->open) return false;
  const std::string key = KeyOf(*slot, code);
  if (TrimText(key) == kHeaderCode) return false;
  if (slot->table->Seek(key) != dbase::kSuccess) return false;
  if (slot->table->Delete() != dbase::kSuccess) return false;
  // Reopened so that later seeks and walks no longer see the deleted record.
  return Reopen(kind);
}

// --- Reader counts

void TTextDB::RegisterReader(TextSlot& slot) {
  slot.readerKey.clear();
  // Nothing is counted with fixed folders, for kinds above 3, or without a texts folder; an empty
  // readerKey records this.
  if (fixedFolders_ || !IsCounted(slot.kind) || textsFolder_.empty()) return;
  slot.readerKey = ReaderCountKey(slot.kind, slot.path);
  ReaderCounts(textsFolder_).Change(slot.readerKey, +1);
}

void TTextDB::ReleaseReader(TextSlot& slot) {
  // Gives back only a count that RegisterReader took.
  if (slot.readerKey.empty()) return;
  ReaderCounts(textsFolder_).Change(slot.readerKey, -1);
  slot.readerKey.clear();
}

int TTextDB::ReaderCount(TextKind kind) const {
  const TextSlot* slot = SlotOf(kind, TextTable::kMain);
  if (slot == nullptr || !slot->open || slot->readerKey.empty()) return 0;
  return ReaderCounts(textsFolder_).Get(slot->readerKey);
}

bool TTextDB::MayEdit(TextKind kind) {
  // Project archives may always be edited; the others only while this is the only reader counted.
  if (kind == TextKind::kProject) return true;
  if (fixedFolders_) return false;
  const TextSlot* slot = SlotOf(kind, TextTable::kMain);
  if (slot == nullptr || !slot->open || slot->readerKey.empty()) return false;
  return ReaderCounts(textsFolder_).Get(slot->readerKey) == 1;
}

void TTextDB::TakeOver(TextKind kind) {
  if (fixedFolders_) {
    interaction_.ShowInformation(
        UiText("In dieser Konfiguration kann die Preisliste nicht bearbeitet werden.",
               "In questa configurazione non è possibile modificare il prezzario."));
    return;
  }
  const TextSlot* slot = SlotOf(kind, TextTable::kMain);
  if (slot == nullptr || !slot->open || slot->readerKey.empty()) return;
  // Setting the count to 1 lets MayEdit allow editing whatever other readers had counted.
  ReaderCounts(textsFolder_).Set(slot->readerKey, 1);
}

}  // namespace valmor::store
