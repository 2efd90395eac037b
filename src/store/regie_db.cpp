/*
 * Stores daywork and material lists in one dBase table per slot: "regp" for daywork slots and
 * "regm" for the others. Each record is keyed by a statement letter, a list letter, and a padded
 * name (daywork) or code. A Slot holds the open table, its index tag and its field handles, set up
 * again on every open. Public methods resolve the slot through OpenSlot and seek by that tag. Each
 * list can also hold a description record and a total record. These sort among the entries, are
 * skipped by walks and are refused as entry keys. Deleting and packing close the table, and Reopen
 * brings back table and tag.
 */
#include "store/regie_db.h"

#include <algorithm>

#include "foundation/formatting.h"
#include "platform/codepage/code_pages.h"
#include "platform/dbase/table.h"
#include "platform/files/file_ops.h"
#include "platform/interaction/interaction.h"
#include "store/accounting_messages.h"
#include "store/backup_files.h"
#include "store/indexed_table.h"
#include "store/letter_keys.h"
#include "store/letter_shift.h"
#include "store/text_bytes.h"

namespace valmor::store {

namespace fs = std::filesystem;
namespace db = valmor::dbase;

namespace {

// Names are padded to this width in keys, matching the NOME field that Layout creates.
constexpr int kNameWidth = 30;
constexpr const char* kDescrCode = "DESCR";
constexpr const char* kTotalCode = "TOTALE";
constexpr const char* kDescrName = "00DESCR";
constexpr const char* kTotalName = "00TOTALE";

const char* TableName(int slot) { return TRegieDB::IsDaywork(slot) ? "regp" : "regm"; }

// The index expression puts the two letters first, then name or code, so all records of one list
// are adjacent in tag order. Deleted records are left out of the index.
db::TagSpec TagOf(int slot) {
  return TRegieDB::IsDaywork(slot) ? db::TagSpec{"REGP", "MSBU+REGL+NOME", ".NOT. DELETED()"}
                                   : db::TagSpec{"REGM", "MSBU+REGL+CODICE", ".NOT. DELETED()"};
}

// The new layout widens CODICE from 9 to 20, gives PREZZO two decimals and adds ISEURO. Only
// daywork tables get NOME.
std::vector<db::FieldDef> Layout(bool daywork, bool newLayout) {
  std::vector<db::FieldDef> fields{{"MSBU", 'C', 1, 0}, {"REGL", 'C', 1, 0}};
  if (daywork) fields.push_back({"NOME", 'C', kNameWidth, 0});
  fields.push_back({"CODICE", 'C', newLayout ? 20 : 9, 0});
  fields.push_back({"REGN", 'C', 1, 0});
  fields.push_back({"PREZZO", 'N', 12, newLayout ? 2 : 0});
  if (newLayout) fields.push_back({"ISEURO", 'C', 1, 0});
  fields.push_back({"QNTTOT", 'N', 12, 2});
  fields.push_back({"REGIS", 'M', 10, 0});
  return fields;
}

// Whether both numbers fit into their letters.
bool Storable(int statement, int list) {
  return statement >= 1 && list >= 1 && statement <= kMaxListNumber && list <= kMaxListNumber;
}

std::string Letters(int statement, int list) {
  return std::string{NumberLetter(statement), NumberLetter(list)};
}

// The memo text without the blank the writer appends to lengths that are a
// multiple of 256.
std::string WithoutMemoPadding(std::string text) {
  // Example: 257 characters ending in a blank lose it and keep 256. A lone blank, length 1,
  // becomes empty because 0 is a multiple of 256.
  if (!text.empty() && text.back() == ' ' && (text.size() - 1) % 256 == 0) text.pop_back();
  return text;
}

}  // namespace

// The state of one open table; field handles are null for fields the table lacks.
struct TRegieDB::Slot {
  fs::path folder;
  bool daywork = true;
  std::unique_ptr<db::Table> table;
  db::Tag* tag = nullptr;
  db::TagSpec spec;
  bool projectEuro = false;
  bool euro = false;
  bool newLayout = true;
  int codeWidth = 20;
  db::FieldHandle msbu = nullptr, regl = nullptr, nome = nullptr, codice = nullptr, regn = nullptr,
                  prezzo = nullptr, iseuro = nullptr, qnttot = nullptr, regis = nullptr;

  // The layout is inferred from the table, not from the project: ISEURO present means the new
  // layout, and the code width is taken from CODICE itself. REGN and ISEURO are optional. NOME is
  // required only for daywork slots.
  bool SettleFields() {
    db::Table& t = *table;
    msbu = t.Field("MSBU");
    regl = t.Field("REGL");
    nome = t.Field("NOME");
    codice = t.Field("CODICE");
    regn = t.Field("REGN");
    prezzo = t.Field("PREZZO");
    iseuro = t.Field("ISEURO");
    qnttot = t.Field("QNTTOT");
    regis = t.Field("REGIS");
    newLayout = iseuro != nullptr;
    codeWidth = codice != nullptr ? codice->length : (newLayout ? 20 : 9);
    // Records count as euro only when both the project and the table layout are euro.
    euro = newLayout && projectEuro;
    return msbu && regl && codice && prezzo && qnttot && regis && (!daywork || nome);
  }

  // The key part after the two letters for a name (daywork) or code.
  std::string KeyPart(std::string_view key) const {
    // Names are converted to ANSI before padding because the table stores them that way. A key
    // built from UTF-8 would miss any name with accented letters.
    return daywork ? PadKey(codepage::Utf8ToAnsi(key), kNameWidth) : PadKey(key, codeWidth);
  }
  std::string DescrKey(int s, int l) const {
    return Letters(s, l) +
           (daywork ? PadKey(kDescrName, kNameWidth) : PadKey(kDescrCode, codeWidth));
  }
  std::string TotalKey(int s, int l) const {
    return Letters(s, l) +
           (daywork ? PadKey(kTotalName, kNameWidth) : PadKey(kTotalCode, codeWidth));
  }
  // This is the raw padded field, so NextKey can compare it byte for byte with KeyPart.
  std::string RecordKeyPart() const {
    return daywork ? PadKey(table->StrView(nome), kNameWidth)
                   : PadKey(table->StrView(codice), codeWidth);
  }
  bool OnList(int s, int l) const {
    return table->Char(msbu) == NumberLetter(s) && table->Char(regl) == NumberLetter(l);
  }
  bool IsSpecial() const {
    if (daywork) {
      const std::string_view name = TrimBlanks(table->StrView(nome));
      return name == kDescrName || name == kTotalName;
    }
    const std::string_view code = TrimBlanks(table->StrView(codice));
    return code == kDescrCode || code == kTotalCode;
  }
  // The key as the caller knows it: the name or the code, as stored.
  std::string RecordKey() const {
    return daywork ? codepage::AnsiToUtf8(TrimRight(table->StrView(nome)))
                   : std::string(TrimRight(table->StrView(codice)));
  }
  // The slot's tag is selected first, so the seek runs on the list key whatever order was selected
  // before.
  bool Seek(const std::string& key) {
    table->TagSelect(tag);
    return table->Seek(key) == db::kSuccess;
  }
  // Positions on the list's first record in key order; false when none.
  bool SeekList(int s, int l) {
    table->TagSelect(tag);
    const int rc = table->Seek(Letters(s, l));
    // kAfter lands on the next larger key. That record is the list's first only when its letters
    // still match; otherwise the list is empty.
    return (rc == db::kSuccess || rc == db::kAfter) && OnList(s, l);
  }
  // Writes every field of `entry` in place, so that its strings and pairs
  // keep their room.
  void ReadCurrent(TRegie& entry, const ArchiveOf& archiveOf, bool pairs = true) {
    db::Table& t = *table;
    entry.statement = LetterNumber(t.Char(msbu));
    entry.list = LetterNumber(t.Char(regl));
    entry.code.assign(TrimRight(t.StrView(codice)));
    if (daywork) {
      codepage::AnsiToUtf8Into(entry.name, TrimRight(t.StrView(nome)));
    } else {
      entry.name.clear();
    }
    // Without a callback, every entry reads as kArchiveNone.
    entry.archiveKind = archiveOf ? archiveOf(entry.code) : kArchiveNone;
    entry.price = t.Double(prezzo);
    entry.quantity = t.Double(qnttot);
    entry.euro = euro;
    if (pairs) {
      DecodeDatedQuantitiesInto(t.MemoView(regis), entry.pairs);
    } else {
      entry.pairs.clear();
    }
    entry.recordNumber = t.RecNo();
  }
  // Writes a description or total record of the list, appending it when
  // missing; leaves the record current and unsaved.
  bool SelectSpecial(int s, int l, bool total) {
    db::Table& t = *table;
    if (!Seek(total ? TotalKey(s, l) : DescrKey(s, l))) {
      if (t.AppendStart() != db::kSuccess) return false;
      t.Blank();
      t.Assign(codice, total ? kTotalCode : kDescrCode);
      if (daywork) t.Assign(nome, total ? kTotalName : kDescrName);
      t.AssignChar(msbu, NumberLetter(s));
      t.AssignChar(regl, NumberLetter(l));
      if (iseuro) t.AssignChar(iseuro, euro ? 'T' : 'F');
      return t.Append() == db::kSuccess;
    }
    return true;
  }
};

TRegieDB::TRegieDB(db::Engine& engine) : engine_(engine) {}

// Every slot is closed on destruction, whether or not it was opened.
TRegieDB::~TRegieDB() {
  for (int i = 0; i < kSlots; ++i) Close(i);
}

// Gives null for an out-of-range slot, an empty slot, or a slot whose table failed to reopen.
TRegieDB::Slot* TRegieDB::OpenSlot(int slot) {
  if (slot < 0 || slot >= kSlots || !slots_[slot] || !slots_[slot]->table) return nullptr;
  return slots_[slot].get();
}

bool TRegieDB::Open(const fs::path& folder, bool euro, int slot) {
  // A slot already open is refused, so Close must come first.
  if (slot < 0 || slot >= kSlots || OpenSlot(slot) != nullptr) return false;
  auto s = std::make_unique<Slot>();
  s->folder = folder;
  s->daywork = IsDaywork(slot);
  s->spec = TagOf(slot);
  s->projectEuro = euro;
  // The slot is stored before Reopen because Reopen reads slots_[slot]. On failure the slot is
  // emptied again.
  slots_[slot] = std::move(s);
  if (!Reopen(slot)) {
    slots_[slot].reset();
    return false;
  }
  return true;
}

bool TRegieDB::Reopen(int slot) {
  Slot& s = *slots_[slot];
  s.table = db::Table::Open(engine_, s.folder / TableName(slot));
  if (!s.table) return false;
  std::string error;
  // A tag that cannot be opened is rebuilt from spec; the error text is not passed on.
  s.tag = OpenOrRebuildTag(*s.table, s.folder, s.spec, error);
  if (s.tag == nullptr || !s.SettleFields()) {
    s.table.reset();
    s.tag = nullptr;
    return false;
  }
  s.table->TagSelect(s.tag);
  return true;
}

// Only the table file is created; the slot is not opened, so Open must follow.
bool TRegieDB::Create(const fs::path& folder, bool newLayout, int slot) {
  if (slot < 0 || slot >= kSlots) return false;
  auto table = db::Table::Create(engine_, files::ResolveExisting(folder / TableName(slot)),
                                 Layout(IsDaywork(slot), newLayout));
  return table && table->Close();
}

void TRegieDB::Close(int slot) {
  if (Slot* s = OpenSlot(slot)) s->table->Close();
  if (slot >= 0 && slot < kSlots) slots_[slot].reset();
}

bool TRegieDB::IsOpen(int slot) const {
  return slot >= 0 && slot < kSlots && slots_[slot] && slots_[slot]->table;
}
bool TRegieDB::Euro(int slot) const { return IsOpen(slot) && slots_[slot]->euro; }
bool TRegieDB::NewLayout(int slot) const { return IsOpen(slot) && slots_[slot]->newLayout; }

// Seeks the first record of the next statement, then steps back one. At end of file it goes to the
// bottom instead. The record reached is the last of this statement in key order, and its list
// letter gives the count. Example: for statement 2, the record before the first of statement 3 has
// list letter 4, so the result is 4. A statement with no records gives 0.
int TRegieDB::ListCount(int statement, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr || statement < 1) return 0;
  db::Table& t = *s->table;
  t.TagSelect(s->tag);
  int rc = t.Seek(std::string(1, NumberLetter(statement + 1)));
  rc = rc == db::kEof ? t.Bottom() : t.Skip(-1);
  if (rc != db::kSuccess || t.Char(s->msbu) != NumberLetter(statement)) return 0;
  return std::max(0, LetterNumber(t.Char(s->regl)));
}

bool TRegieDB::ReadEntry(std::string_view key, int statement, int list, TRegie& entry, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr || !s->Seek(Letters(statement, list) + s->KeyPart(key))) return false;
  s->ReadCurrent(entry, archiveOf_);
  return true;
}

// The record is reached by number, not through the tag. A number of 0 or below is refused.
bool TRegieDB::ReadEntryAt(long recordNumber, TRegie& entry, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr || recordNumber <= 0 ||
      s->table->Go(static_cast<uint32_t>(recordNumber)) != db::kSuccess)
    return false;
  s->ReadCurrent(entry, archiveOf_);
  return true;
}

// An empty after gives the first entry key of the list. Walking until "" visits each key once. The
// key comes back as RecordKey gives it, so passing it back in finds the same record.
std::string TRegieDB::NextKey(std::string_view after, int statement, int list, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr) return {};
  db::Table& t = *s->table;
  int rc = db::kEof;
  if (after.empty()) {
    rc = s->SeekList(statement, list) ? db::kSuccess : db::kEof;
  } else {
    const std::string part = s->KeyPart(after);
    t.TagSelect(s->tag);
    // kAfter already lands on the next key, so no skipping is needed in that case.
    rc = t.Seek(Letters(statement, list) + part);
    // Past every record of this key, so that a key held twice cannot make
    // a walk go round.
    if (rc == db::kSuccess) {
      while (rc == db::kSuccess && s->OnList(statement, list) && s->RecordKeyPart() == part)
        rc = t.Skip(1);
    } else if (rc == db::kAfter) {
      rc = db::kSuccess;
    }
  }
  // The description and total records sort among the entries.
  while (rc == db::kSuccess && s->OnList(statement, list) && s->IsSpecial()) rc = t.Skip(1);
  if (rc != db::kSuccess || !s->OnList(statement, list)) return {};
  return s->RecordKey();
}

std::vector<TRegie> TRegieDB::Entries(int statement, int list, int slot) {
  std::vector<TRegie> entries;
  ReadEntries(statement, list, slot, entries);
  return entries;
}

// Elements of entries are reused in place and the vector is trimmed to count at the end. This lets
// repeated reads keep their string and pair buffers. parts selects whether archive kinds and pairs
// are read.
void TRegieDB::ReadEntries(int statement, int list, int slot, std::vector<TRegie>& entries,
                           unsigned parts) {
  // An empty callback makes ReadCurrent set kArchiveNone without any lookup.
  static const ArchiveOf kNoArchives;
  const ArchiveOf& archiveOf = (parts & kArchives) != 0 ? archiveOf_ : kNoArchives;
  const bool pairs = (parts & kPairs) != 0;
  std::size_t count = 0;
  Slot* s = OpenSlot(slot);
  if (s != nullptr && s->SeekList(statement, list)) {
    for (int rc = db::kSuccess; rc == db::kSuccess && s->OnList(statement, list);
         rc = s->table->Skip(1)) {
      if (s->IsSpecial()) continue;
      if (count == entries.size()) entries.emplace_back();
      s->ReadCurrent(entries[count++], archiveOf, pairs);
    }
  }
  entries.resize(count);
}

bool TRegieDB::Exists(std::string_view key, int statement, int list, int slot) {
  Slot* s = OpenSlot(slot);
  return s != nullptr && s->Seek(Letters(statement, list) + s->KeyPart(key));
}

// With recordNumber equal to kAppendRecord, a record is appended; otherwise the record with that
// number is overwritten. The key must not be blank or a special name. No other record may hold the
// same key.
bool TRegieDB::Write(TRegie& entry, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr || !Storable(entry.statement, entry.list)) return false;
  db::Table& t = *s->table;
  const std::string key = s->daywork ? entry.name : entry.code;
  if (TrimBlanks(key).empty()) return false;
  {
    // A name or code that the special records use cannot be an entry.
    const std::string_view k = TrimBlanks(key);
    if (s->daywork ? (k == kDescrName || k == kTotalName) : (k == kDescrCode || k == kTotalCode))
      return false;
  }
  // One record per key: a second one would be hidden from every seek.
  if (s->Seek(Letters(entry.statement, entry.list) + s->KeyPart(key)) &&
      static_cast<long>(t.RecNo()) != entry.recordNumber)
    return false;
  if (entry.recordNumber == kAppendRecord) {
    if (t.AppendStart() != db::kSuccess) return false;
    t.Blank();
  } else if (entry.recordNumber <= 0 ||
             t.Go(static_cast<uint32_t>(entry.recordNumber)) != db::kSuccess) {
    return false;
  }
  t.Assign(s->codice, entry.code);
  if (s->daywork) t.Assign(s->nome, codepage::Utf8ToAnsi(entry.name));
  t.AssignDouble(s->prezzo, entry.price);
  if (s->iseuro) t.AssignChar(s->iseuro, s->euro ? 'T' : 'F');
  t.AssignDouble(s->qnttot, entry.quantity);
  t.AssignChar(s->msbu, NumberLetter(entry.statement));
  t.AssignChar(s->regl, NumberLetter(entry.list));
  // REGN holds the pair count as a letter, capped at 190.
  if (s->regn)
    t.AssignChar(s->regn,
                 NumberLetter(static_cast<int>(std::min<size_t>(entry.pairs.size(), 190))));
  t.MemoAssign(s->regis, WithMemoPadding(EncodeDatedQuantities(entry.pairs)));
  if (entry.recordNumber == kAppendRecord && t.Append() != db::kSuccess) return false;
  if (!t.Flush()) return false;
  // The record number is written back, so the next Write on this entry updates the same record
  // instead of appending.
  entry.recordNumber = t.RecNo();
  entry.euro = s->euro;
  return true;
}

bool TRegieDB::DeleteEntry(std::string_view key, int statement, int list, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr || !s->Seek(Letters(statement, list) + s->KeyPart(key))) return false;
  // After the delete the table is closed and its index invalidated, so Reopen rebuilds the tag.
  // When Reopen fails, the slot stays with no table and OpenSlot gives null.
  if (s->table->Delete() != db::kSuccess || !s->table->Close()) return false;
  s->table.reset();
  InvalidateIndex(s->folder, s->spec.name);
  return Reopen(slot);
}

std::string TRegieDB::GetDescription(int statement, int list, int slot) {
  Slot* s = OpenSlot(slot);
  // The description is kept in the list's description record memo, stored as OEM text.
  if (s == nullptr || !s->Seek(s->DescrKey(statement, list))) return {};
  return OemTextToUtf8(WithoutMemoPadding(s->table->MemoStr(s->regis)));
}

bool TRegieDB::SetDescription(int statement, int list, std::string_view text, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr || !Storable(statement, list) || !s->SelectSpecial(statement, list, false))
    return false;
  s->table->MemoAssign(s->regis, WithMemoPadding(Utf8ToOemText(text)));
  return s->table->Flush();
}

namespace {

// amount is Σ quantity × price; first and last are engine day numbers.
struct Period {
  double amount = 0;
  long first = 0;
  long last = 0;
};

Period SumOf(const std::vector<TRegie>& entries) {
  Period sum;
  if (entries.empty()) return sum;
  // first starts at the engine day of 2035-12-31, so any earlier date lowers it, while last starts
  // at 0. Example: days 100 and 50 give first 50 and last 100. If no pair has a day above 0, first
  // stays at that start and last at 0.
  sum.first = DateToEngine({2035, 12, 31});
  for (const auto& entry : entries) {
    // Example: entries 2 × 10 and 3 × 5 give an amount of 35.
    sum.amount += entry.quantity * entry.price;
    for (const auto& pair : entry.pairs) {
      if (pair.dayNumber <= 0) continue;
      sum.first = std::min(sum.first, pair.dayNumber);
      sum.last = std::max(sum.last, pair.dayNumber);
    }
  }
  return sum;
}

}  // namespace

// The total is summed from the entries and not read from the total record.
ListTotal TRegieDB::SumEntries(int statement, int list, int slot) {
  return TotalOf(Entries(statement, list, slot));
}

ListTotal TRegieDB::TotalOf(const std::vector<TRegie>& entries) {
  const Period sum = SumOf(entries);
  return {sum.amount, DateFromEngine(sum.first), DateFromEngine(sum.last)};
}

bool TRegieDB::ComputeTotal(int statement, int list, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr || !Storable(statement, list)) return false;
  // The entries are summed before SelectSpecial, because reading them moves the table's position.
  // In the total record, QNTTOT holds the amount and the memo holds the period.
  const Period sum = SumOf(Entries(statement, list, slot));
  if (!s->SelectSpecial(statement, list, true)) return false;
  s->table->AssignDouble(s->qnttot, sum.amount);
  s->table->MemoAssign(s->regis, EncodePeriod(sum.first, sum.last));
  return s->table->Flush();
}

std::optional<ListTotal> TRegieDB::GetListTotal(int statement, int list, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr) return std::nullopt;
  // A table opened for reading keeps the totals it stores.
  if (s->table->ReadOnly()) return SumEntries(statement, list, slot);
  // On a writable table, the total is recomputed and stored, then read back from the total record.
  // If that record cannot be found, a zero total is returned.
  if (!ComputeTotal(statement, list, slot)) return std::nullopt;
  ListTotal total;
  if (!s->Seek(s->TotalKey(statement, list))) return total;
  total.amount = s->table->Double(s->qnttot);
  long first = 0, last = 0;
  if (DecodePeriod(codepage::OemToUtf8(s->table->MemoStr(s->regis)), first, last)) {
    total.first = DateFromEngine(first);
    total.last = DateFromEngine(last);
  }
  return total;
}

// Walks lists 1 to ListCount and matches codes exactly after trimming the right side. The unit
// price is that of the last matching entry found, converted like the amount.
CodeTotals TRegieDB::CodeTotalsInStatement(std::string_view code, int statement, bool showEuro,
                                           int slot) {
  CodeTotals totals;
  Slot* s = OpenSlot(slot);
  if (s == nullptr) return totals;
  const std::string_view wanted = TrimRight(code);
  const int lists = ListCount(statement, slot);
  for (int list = 1; list <= lists; ++list) {
    for (const auto& entry : Entries(statement, list, slot)) {
      if (TrimRight(entry.code) != wanted) continue;
      totals.quantity += entry.quantity;
      totals.amount += ToCurrency(s->euro, showEuro, entry.quantity * entry.price);
      totals.unitPrice = ToCurrency(s->euro, showEuro, entry.price);
    }
  }
  return totals;
}

// Only quantity and amount are summed across statements; unitPrice keeps its default.
CodeTotals TRegieDB::CodeTotalsUpTo(std::string_view code, int statements, bool showEuro,
                                    int slot) {
  CodeTotals totals;
  for (int statement = 1; statement <= statements; ++statement) {
    const CodeTotals one = CodeTotalsInStatement(code, statement, showEuro, slot);
    totals.quantity += one.quantity;
    totals.amount += one.amount;
  }
  return totals;
}

// Deletes one statement's lists after backing up all five table files. The table is closed for the
// backup and reopened before the backup result is checked, so the slot stays usable either way. A
// true FailureInjection::Step counts as a failed step.
bool TRegieDB::DeleteStatementLists(int statement, int statementCount, Interaction& ui, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr || statement < 1) return false;
  const char letter = NumberLetter(statement);
  const std::string base = TableName(slot);

  ui.SetStatusText(UiText(messages::kMakingBackup));
  s->table->Close();
  s->table.reset();
  BackupFiles backup;
  std::vector<BackupFiles::Entry> entries;
  for (const char* ext : {".dbf", ".dbt", ".ntx", ".flt", ".cgp"})
    entries.push_back(
        {s->folder / (base + ext), s->folder / (base + std::string(kBackupSuffix) + ext)});
  const bool backedUp = !FailureInjection::Step() && backup.Make(entries);
  if (!Reopen(slot)) {
    ui.ShowError(UiText(messages::kOpenFailed));
    return false;
  }
  if (!backedUp) return false;

  auto run = [&]() -> bool {
    db::Table& t = *s->table;
    // The last argument is true only when statements after this one exist.
    if (!DeleteLetterAndMoveDown(t, s->msbu, letter, statement < statementCount,
                                 messages::kMovingLists, ui))
      return false;
    ui.SetStatusText(UiText(messages::kPacking));
    // The pack only happens once the table is closed. The .flt and .cgp files are then deleted
    // before the reopen.
    if (FailureInjection::Step() || t.Pack() != db::kSuccess || !t.Close()) return false;
    s->table.reset();
    files::DeleteFileIfExists(files::ResolveExisting(s->folder / (base + ".flt")));
    files::DeleteFileIfExists(files::ResolveExisting(s->folder / (base + ".cgp")));
    return !FailureInjection::Step() && Reopen(slot);
  };
  const bool done = run();
  ui.ProgressEnd();
  ui.SetStatusText("");
  if (done) return true;

  // On any failure the backup is restored and the slot reopened on the restored files.
  ui.ShowError(UiText(messages::kRestoring));
  if (s->table) s->table->Close();
  s->table.reset();
  backup.Restore();
  if (!Reopen(slot)) ui.ShowError(UiText(messages::kOpenFailed));
  return false;
}

// Both slots must be closed, distinct and of the same kind. The target is created in the new
// layout and opened as euro. The source is copied in tag order, and both slots are closed at the
// end.
bool TRegieDB::CopyToEuro(const fs::path& sourceFolder, bool sourceEuro,
                          const fs::path& targetFolder, int targetSlot, int sourceSlot,
                          Interaction& ui) {
  if (targetSlot < 0 || targetSlot >= kSlots || sourceSlot < 0 || sourceSlot >= kSlots ||
      targetSlot == sourceSlot || IsDaywork(targetSlot) != IsDaywork(sourceSlot) ||
      IsOpen(targetSlot) || IsOpen(sourceSlot))
    return false;
  ui.SetStatusText(UiText(messages::kOpeningFile) + sourceFolder.string());
  if (!Open(sourceFolder, sourceEuro, sourceSlot)) {
    ui.ShowError(UiText(messages::kOpenFailed));
    return false;
  }
  ui.SetStatusText(UiText(messages::kCreatingFile) + targetFolder.string());
  if (!Create(targetFolder, true, targetSlot)) {
    ui.ShowError(UiText(messages::kCreateFailed));
    Close(sourceSlot);
    return false;
  }
  ui.SetStatusText(UiText(messages::kOpeningFile) + targetFolder.string());
  if (!Open(targetFolder, true, targetSlot)) {
    ui.ShowError(UiText(messages::kOpenFailed));
    Close(sourceSlot);
    return false;
  }
  Slot& from = *slots_[sourceSlot];
  Slot& to = *slots_[targetSlot];
  db::Table& src = *from.table;
  db::Table& dst = *to.table;
  ui.SetStatusText(UiText(messages::kCopyingLists));
  ui.ProgressStart(UiText(messages::kCopyingLists), static_cast<int>(src.RecCount()));
  src.TagSelect(from.tag);
  bool ok = true;
  int done = 0;
  for (int rc = src.Top(); rc == db::kSuccess && ok; rc = src.Skip(1)) {
    const std::string regis = src.MemoStr(from.regis);
    // Only total records have their QNTTOT converted, because there it holds an amount; for
    // entries it is a quantity.
    const bool total = TrimBlanks(src.StrView(from.codice)) == kTotalCode;
    ok = dst.AppendStart() == db::kSuccess;
    if (ok) {
      dst.Blank();
      dst.Assign(to.codice, TrimRight(src.StrView(from.codice)));
      // The name is copied as stored, in ANSI, so no conversion is needed.
      if (to.daywork) dst.Assign(to.nome, src.StrView(from.nome));
      dst.AssignChar(to.msbu, src.Char(from.msbu));
      dst.AssignChar(to.regl, src.Char(from.regl));
      if (from.regn) dst.AssignChar(to.regn, src.Char(from.regn));
      // A total record holds the list's amount, which changes currency too.
      const double quantity = src.Double(from.qnttot);
      dst.AssignDouble(to.qnttot, total ? ToCurrency(from.euro, true, quantity) : quantity);
      dst.AssignDouble(to.prezzo, ToCurrency(from.euro, true, src.Double(from.prezzo)));
      dst.AssignChar(to.iseuro, 'T');
      // The memo is copied unchanged, padding included.
      dst.MemoAssign(to.regis, regis);
      ok = dst.Append() == db::kSuccess;
    }
    // The loop stops after the first failed append; the error is shown once for it.
    if (!ok) ui.ShowError(UiText(messages::kWriteFailed));
    ui.ProgressStep(++done);
    ui.LetPendingMessagesRun();
  }
  ui.ProgressEnd();
  ui.SetStatusText("");
  Close(targetSlot);
  Close(sourceSlot);
  return ok;
}

}  // namespace valmor::store
