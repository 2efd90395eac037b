#include "store/msbu_db.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>

#include "foundation/formatting.h"
#include "foundation/formula_evaluator.h"
#include "foundation/measurement_text.h"
#include "foundation/quantity_resolver.h"
#include "foundation/rounding.h"
#include "platform/codepage/code_pages.h"
#include "platform/dbase/table.h"
#include "platform/files/file_ops.h"
#include "platform/interaction/interaction.h"
#include "store/accounting_messages.h"
#include "store/backup_files.h"
#include "store/indexed_table.h"
#include "store/kept_line_bytes.h"
#include "store/letter_keys.h"
#include "store/letter_shift.h"
#include "store/regis_pairs.h"
#include "store/table_damage.h"
#include "store/text_bytes.h"

namespace valmor::store {

namespace fs = std::filesystem;
namespace db = valmor::dbase;

namespace {

const db::TagSpec kTag1{"MSBUK1", "MSBU+NO", ".NOT. DELETED()"};
const db::TagSpec kTag2{"MSBUK2", "MSBU+CODICE", ".NOT. DELETED()"};
constexpr const char* kEndMarkerCode = "AAAAAAAAA";
constexpr size_t kShortTextLength = 75;

std::vector<db::FieldDef> Layout(bool newLayout) {
  if (newLayout) {
    return {{"MSBU", 'C', 1, 0}, {"NO", 'C', 4, 0},         {"CODICE", 'C', 20, 0},
            {"QNT", 'N', 12, 2}, {"PREZZO", 'N', 12, 2},    {"ISEURO", 'C', 1, 0},
            {"DATA", 'N', 7, 0}, {"CFORMULA", 'C', 100, 0}, {"FORMULE", 'M', 10, 0}};
  }
  return {{"MSBU", 'C', 1, 0},     {"NO", 'C', 4, 0},       {"CODICE", 'C', 9, 0},
          {"QNT", 'N', 12, 2},     {"PREZZO", 'N', 12, 0},  {"DATA", 'N', 7, 0},
          {"DOVE", 'C', 1, 0},     {"NPAGIT", 'N', 3, 0},   {"NPAGDT", 'N', 3, 0},
          {"FORMULE", 'M', 10, 0}, {"CFORMULA", 'C', 76, 0}};
}

std::string EntryNumberText(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%4d", number);
  return text;
}

std::string EntryKey(int book, int number) { return NumberLetter(book) + EntryNumberText(number); }

int ReadNumber(std::string_view text) {
  text = TrimBlanks(text);
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || value > 99999) return -1;
    value = value * 10 + (c - '0');
  }
  return text.empty() ? -1 : value;
}

// A formula line as stored: the line (cut to the length a reader keeps)
// padded to 66 characters, then its value in eight places with two decimals
// and a decimal comma. A line whose formula fails carries 0,00.
std::string StoredFormulaLine(std::string_view line, const FormulaResult& result) {
  std::string text(line.substr(0, kMeasurementLineLength));
  text.resize(kMeasurementLineLength, ' ');
  char value[64];
  std::snprintf(value, sizeof value, "%8.2f", result.ok() ? result.value : 0.0);
  std::string number = value;
  std::replace(number.begin(), number.end(), '.', ',');
  return text + number;
}

}  // namespace

struct TMsbuDB::Slot {
  fs::path folder;
  std::unique_ptr<db::Table> table;
  db::Tag* tag1 = nullptr;
  db::Tag* tag2 = nullptr;
  bool projectEuro = false;
  bool euro = false;
  bool newLayout = true;
  int codeWidth = 20;
  LabelFilter filter;
  db::FieldHandle msbu = nullptr, no = nullptr, codice = nullptr, qnt = nullptr, prezzo = nullptr,
                  iseuro = nullptr, data = nullptr, cformula = nullptr, formule = nullptr,
                  dove = nullptr, npagit = nullptr, npagdt = nullptr;

  void SettleFields() {
    db::Table& t = *table;
    msbu = t.Field("MSBU");
    no = t.Field("NO");
    codice = t.Field("CODICE");
    qnt = t.Field("QNT");
    prezzo = t.Field("PREZZO");
    iseuro = t.Field("ISEURO");
    data = t.Field("DATA");
    cformula = t.Field("CFORMULA");
    formule = t.Field("FORMULE");
    dove = t.Field("DOVE");
    npagit = t.Field("NPAGIT");
    npagdt = t.Field("NPAGDT");
    newLayout = iseuro != nullptr;
    codeWidth = codice != nullptr ? codice->length : (newLayout ? 20 : 9);
    euro = newLayout && projectEuro;
  }
  bool Usable() const { return msbu && no && codice && qnt && prezzo && data; }

  char Letter() const { return table->Char(msbu); }
  int Number() const { return ReadNumber(table->StrView(no)); }
  std::string CodeKey(int book, std::string_view code) const {
    return NumberLetter(book) + PadKey(code, codeWidth);
  }
  // The calculation text of the current record as the table stores it.
  std::string StoredText() const {
    std::string bytes;
    if (formule != nullptr) bytes = table->MemoStr(formule);
    if (TrimBlanks(bytes).empty() && cformula != nullptr)
      bytes = std::string(TrimBlanks(table->StrView(cformula)));
    return bytes;
  }
  // The text in UTF-8 into `out`, whose room is reused, the memo decoded
  // without a copy of its bytes first. False, with `out` empty, when
  // the memo could not be read: the short copy beside it is no substitute.
  bool TextInto(std::string& out) const {
    if (formule != nullptr) {
      const std::string_view bytes = table->MemoView(formule);
      if (table->MemoFailed()) {
        out.clear();
        return false;
      }
      if (!TrimBlanks(bytes).empty()) {
        OemTextToUtf8Into(bytes, out);
        return true;
      }
    }
    OemTextToUtf8Into(StoredText(), out);
    return true;
  }
  bool SeekEntry(int book, int number) {
    table->TagSelect(tag1);
    return table->Seek(EntryKey(book, number)) == db::kSuccess;
  }
};

namespace {

// "[n]" in a measurement text: the quantity of entry n of the same book,
// computed from its own text under the slot's label filter.
// `known`: quantities of entries already read in the same pass and under the
// same filter whose own text refers to no other entry, so that they do not
// depend on the chain of references a reader comes from (may be null).
// Quantities of a book's entries by number, for the entries known so far.
class KnownQuantities {
 public:
  void Set(int number, double quantity) {
    if (number < 1 || number >= kEndMarkerNumber) return;
    const auto at = static_cast<std::size_t>(number);
    if (at >= quantities_.size()) {
      quantities_.resize(at + 1, 0.0);
      known_.resize(at + 1, false);
    }
    quantities_[at] = quantity;
    known_[at] = true;
  }
  const double* Find(int number) const {
    const auto at = static_cast<std::size_t>(number);
    return number > 0 && at < known_.size() && known_[at] ? &quantities_[at] : nullptr;
  }

 private:
  std::vector<double> quantities_;
  std::vector<bool> known_;
};

class BookEntryResolver : public QuantityResolver {
 public:
  BookEntryResolver(TMsbuDB::Slot& slot, int book, bool ignoreFilter,
                    const KnownQuantities* known = nullptr)
      : slot_(slot), book_(book), ignoreFilter_(ignoreFilter), known_(known) {}
  References Kind() const override { return References::kBookEntries; }
  std::optional<double> BookEntryQuantity(int entryNumber) override {
    ++lookups_;
    if (entryNumber <= 0 || entryNumber >= kEndMarkerNumber) return 0.0;
    if (known_ != nullptr) {
      if (const double* found = known_->Find(entryNumber)) return *found;
    }
    moved_ = true;
    if (!slot_.SeekEntry(book_, entryNumber)) return 0.0;
    std::string text;
    // An entry whose text cannot be read counts with its stored quantity,
    // as it does when read itself.
    if (!slot_.TextInto(text)) return Round2(slot_.table->Double(slot_.qnt));
    return TextQuantity(text, slot_.filter, this, ignoreFilter_, std::to_string(entryNumber));
  }
  // References asked for so far, and whether the table's cursor moved.
  int Lookups() const { return lookups_; }
  bool Moved() const { return moved_; }

 private:
  TMsbuDB::Slot& slot_;
  int book_;
  bool ignoreFilter_;
  const KnownQuantities* known_;
  int lookups_ = 0;
  bool moved_ = false;
};

// Lines and results of an entry read (ReadCurrent), and the room a walk
// reuses from entry to entry.
struct EntryResults {
  std::vector<FormulaResult> results;  // one per line of the entry
  bool selfContained = false;          // the quantity needed no other entry
  std::string text;                    // the decoded text of the last entry
};

// Keeps the lines of a text in an entry's lines, whose strings keep their
// room from the entry read before, and their results beside them.
class EntryLineSink final : public MeasurementLineSink {
 public:
  EntryLineSink(std::vector<std::string>& lines, std::vector<FormulaResult>* results)
      : lines_(lines), results_(results) {}
  void Take(int, MeasurementLineKind, std::string_view text,
            const FormulaResult& result) override {
    if (count_ < lines_.size()) {
      lines_[count_].assign(text);
    } else {
      lines_.emplace_back(text);
    }
    ++count_;
    if (results_ != nullptr) results_->push_back(result);
  }
  // Drops the lines left over from the entry before.
  void Finish() { lines_.resize(count_); }

 private:
  std::vector<std::string>& lines_;
  std::vector<FormulaResult>* results_;
  size_t count_ = 0;
};

// Reads the entry at the current record of `slot`; see TMsbuDB::ReadEntry.
// The entry's fields are all written; its strings keep their room.
void ReadCurrent(TMsbuDB::Slot& slot, int slotNumber, bool allLines,
                 const TMsbuDB::ArchiveOf& archiveOf, TMsbu& entry, bool* matchesFilter,
                 const KnownQuantities* known = nullptr,
                 EntryResults* results = nullptr) {
  db::Table& t = *slot.table;
  const uint32_t record = t.RecNo();
  entry.book = LetterNumber(slot.Letter());
  entry.number = slot.Number();
  entry.code.assign(TrimRight(t.StrView(slot.codice)));
  entry.price = t.Double(slot.prezzo);
  entry.euro = slot.euro;
  entry.date = DateFromEngine(t.Long(slot.data));
  entry.pageItalian = 0;
  entry.pageGerman = 0;
  if (!slot.newLayout) {
    entry.pageItalian = slot.npagit ? t.Int(slot.npagit) : 0;
    entry.pageGerman = slot.npagdt ? t.Int(slot.npagdt) : 0;
  }
  entry.archiveKind = archiveOf ? archiveOf(entry.code) : kArchiveNone;
  const double stored = t.Double(slot.qnt);
  // References read other entries and move the cursor; the text is a copy.
  std::string ownText;
  std::string& text = results != nullptr ? results->text : ownText;
  entry.recordNumber = record;
  if (!slot.TextInto(text)) {
    // A damaged memo: no lines, the quantity as stored, nothing written
    // back; the reason goes with the entry so that it is not saved.
    entry.unreadable = UnreadableMemoText(t, record, t.Error());
    entry.lines.clear();
    entry.quantity = Round2(stored);
    if (results != nullptr) {
      results->results.clear();
      results->selfContained = false;
    }
    if (matchesFilter != nullptr) *matchesFilter = true;
    return;
  }
  entry.unreadable.clear();
  BookEntryResolver resolver(slot, entry.book, allLines, known);
  if (results != nullptr) results->results.clear();
  EntryLineSink sink(entry.lines, results != nullptr ? &results->results : nullptr);
  char ownCode[16];
  const auto ownEnd = std::to_chars(ownCode, ownCode + sizeof ownCode, entry.number).ptr;
  const MeasuredQuantity measured =
      ReadMeasurementLines(text, slot.filter, &resolver, allLines, allLines,
                           std::string_view(ownCode, static_cast<size_t>(ownEnd - ownCode)), sink);
  sink.Finish();
  if (results != nullptr) results->selfContained = resolver.Lookups() == 0;
  entry.quantity = Round2(measured.quantity);
  if (matchesFilter != nullptr) *matchesFilter = measured.selected;
  if (resolver.Moved()) t.Go(record);
  // Only the open project's table is written, and only with a quantity
  // that counts every line; the record is saved when the table moves on.
  const bool unfiltered = allLines || slot.filter.mode() == LabelFilter::Mode::kOff;
  if (slotNumber == 0 && unfiltered && Round2(stored) != entry.quantity)
    t.AssignDouble(slot.qnt, entry.quantity);
}

std::vector<fs::path> BookFiles(const fs::path& folder) {
  std::vector<fs::path> paths;
  for (const char* name : {"massbuch.dbf", "massbuch.dbt", "msbuk1.ntx", "msbuk1.flt", "msbuk1.cgp",
                           "msbuk2.ntx", "msbuk2.flt", "msbuk2.cgp"})
    paths.push_back(files::ResolveExisting(folder / name));
  return paths;
}

}  // namespace

TMsbuDB::TMsbuDB(db::Engine& engine) : engine_(engine) {}

TMsbuDB::~TMsbuDB() {
  for (int i = 0; i < kSlots; ++i) Close(i);
}

TMsbuDB::Slot* TMsbuDB::OpenSlot(int slot) {
  if (slot < 0 || slot >= kSlots || !slots_[slot] || !slots_[slot]->table) return nullptr;
  return slots_[slot].get();
}

bool TMsbuDB::Open(const fs::path& folder, bool euro, int slot) {
  if (slot < 0 || slot >= kSlots || OpenSlot(slot) != nullptr) return false;
  auto s = std::make_unique<Slot>();
  s->folder = folder;
  s->projectEuro = euro;
  slots_[slot] = std::move(s);
  if (!Reopen(slot)) {
    slots_[slot].reset();
    return false;
  }
  if (slot == 0) {
    newPrices_.Clear();
    newPrices_.Load(folder / "neueprz");
  }
  return true;
}

bool TMsbuDB::Reopen(int slot) {
  Slot& s = *slots_[slot];
  s.table = db::Table::Open(engine_, s.folder / "massbuch");
  if (!s.table) return false;
  std::string error;
  s.tag1 = OpenOrRebuildTag(*s.table, s.folder, kTag1, error);
  s.tag2 = s.tag1 ? OpenOrRebuildTag(*s.table, s.folder, kTag2, error) : nullptr;
  s.SettleFields();
  if (s.tag1 == nullptr || s.tag2 == nullptr || !s.Usable()) {
    s.table.reset();
    return false;
  }
  s.table->TagSelect(s.tag1);
  return true;
}

void TMsbuDB::CloseTables(int slot) {
  if (Slot* s = OpenSlot(slot)) {
    s->table->Close();
    s->table.reset();
    s->tag1 = s->tag2 = nullptr;
  }
}

bool TMsbuDB::Create(const fs::path& folder, bool newLayout) {
  auto table =
      db::Table::Create(engine_, files::ResolveExisting(folder / "massbuch"), Layout(newLayout));
  if (!table) return false;
  return table->Close();
}

void TMsbuDB::Close(int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr) return;
  CloseTables(slot);
  if (slot == 0) {
    newPrices_.Save(s->folder / "neueprz");
    newPrices_.Clear();
  }
  slots_[slot].reset();
}

bool TMsbuDB::IsOpen(int slot) const {
  return slot >= 0 && slot < kSlots && slots_[slot] && slots_[slot]->table;
}
bool TMsbuDB::Euro(int slot) const { return IsOpen(slot) && slots_[slot]->euro; }
bool TMsbuDB::NewLayout(int slot) const { return IsOpen(slot) && slots_[slot]->newLayout; }
int TMsbuDB::CodeWidth(int slot) const { return IsOpen(slot) ? slots_[slot]->codeWidth : 0; }
const fs::path& TMsbuDB::Folder(int slot) const {
  static const fs::path none;
  return IsOpen(slot) ? slots_[slot]->folder : none;
}

int TMsbuDB::BookCount(int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr) return 0;
  s->table->TagSelect(s->tag1);
  if (s->table->Bottom() != db::kSuccess) return 0;
  return std::max(0, LetterNumber(s->Letter()));
}

std::optional<TMsbuDB::LastEntryInfo> TMsbuDB::LastEntry(int book, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr || book < 1 || book > 25) return std::nullopt;
  db::Table& t = *s->table;
  const char letter = NumberLetter(book);
  if (!s->SeekEntry(book, kEndMarkerNumber)) {
    if (slot != 0) {
      // The source project is read-only: its book is not created; the last
      // entry is the record before the next book's first one.
      LastEntryInfo info;
      int rc = t.Seek(std::string(1, NumberLetter(book + 1)));
      rc = rc == db::kEof ? t.Bottom() : t.Skip(-1);
      if (rc == db::kSuccess && s->Letter() == letter && s->Number() > 0) {
        info.number = s->Number();
        info.date = DateFromEngine(t.Long(s->data));
      }
      return info;
    }
    if (t.AppendStart() != db::kSuccess) return std::nullopt;
    t.Blank();
    t.AssignChar(s->msbu, letter);
    t.Assign(s->no, EntryNumberText(kEndMarkerNumber));
    t.Assign(s->codice, kEndMarkerCode);
    t.AssignDouble(s->qnt, 0);
    t.AssignDouble(s->prezzo, 0);
    t.AssignLong(s->data, 0);
    if (s->iseuro) t.AssignChar(s->iseuro, s->euro ? 'T' : 'F');
    if (s->npagit) t.AssignInt(s->npagit, 0);
    if (s->npagdt) t.AssignInt(s->npagdt, 0);
    if (t.Append() != db::kSuccess || !t.Flush()) return std::nullopt;
    if (!s->SeekEntry(book, kEndMarkerNumber)) return std::nullopt;
  }
  LastEntryInfo info;
  if (t.Skip(-1) == db::kSuccess && s->Letter() == letter) {
    info.number = std::max(0, s->Number());
    info.date = DateFromEngine(t.Long(s->data));
  }
  return info;
}

bool TMsbuDB::SetLabelFilter(std::string_view filterText, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr) return false;
  return valmor::SetLabelFilter(s->filter, filterText);
}

bool TMsbuDB::ReadEntry(int book, int number, bool allLines, TMsbu& entry, bool* matchesFilter,
                        int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr || !s->SeekEntry(book, number)) return false;
  ReadCurrent(*s, slot, allLines, archiveOf_, entry, matchesFilter);
  return true;
}

int TMsbuDB::ReadEntries(int book, int from, int to, bool allLines, const EntryVisit& visit,
                         int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr || book < 1 || book > 25 || to < from) return 0;
  db::Table& t = *s->table;
  const char letter = NumberLetter(book);
  t.TagSelect(s->tag1);
  int rc = t.Seek(EntryKey(book, std::max(from, 1)));
  if (rc == db::kAfter) rc = db::kSuccess;
  // Entries whose quantity needs no other entry: the same under any chain
  // of references, so a later entry referring to one takes it from here.
  KnownQuantities known;
  EntryResults results;
  TMsbu entry;
  int visited = 0, previous = 0;
  for (; rc == db::kSuccess && s->Letter() == letter; rc = t.Skip(1)) {
    const int number = s->Number();
    if (number > to || number >= kEndMarkerNumber) break;
    // A second record of a number stays hidden, as a search finds the first.
    if (number < std::max(from, 1) || number <= previous) continue;
    previous = number;
    bool selected = true;
    ReadCurrent(*s, slot, allLines, archiveOf_, entry, &selected, &known, &results);
    if (results.selfContained) known.Set(number, entry.quantity);
    ++visited;
    if (!visit(entry, results.results, selected)) break;
    // The walk goes on from the entry, wherever `visit` left the table.
    if (t.RecNo() != static_cast<uint32_t>(entry.recordNumber)) {
      t.TagSelect(s->tag1);
      if (t.Go(static_cast<uint32_t>(entry.recordNumber)) != db::kSuccess) break;
    }
  }
  return visited;
}

bool TMsbuDB::WalkByCode(WalkFrom from, int book, TMsbu& entry, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr) return false;
  db::Table& t = *s->table;
  const char letter = NumberLetter(book);
  t.TagSelect(s->tag2);
  int rc = db::kEof;
  switch (from) {
    case WalkFrom::kFirst:
      // The book's letter alone: codes whose stored form begins with blanks
      // sort before any digit and belong to the walk as well.
      rc = t.Seek(std::string(1, letter));
      if (rc == db::kAfter) rc = db::kSuccess;
      break;
    case WalkFrom::kNextAfter:
      if (entry.recordNumber <= 0 ||
          t.Go(static_cast<uint32_t>(entry.recordNumber)) != db::kSuccess)
        break;
      rc = t.Skip(1);
      break;
    case WalkFrom::kCode:
      rc = t.Seek(s->CodeKey(book, entry.code));
      break;
  }
  // The end marker sorts among the codes; the walk steps over it.
  while (rc == db::kSuccess && s->Letter() == letter && s->Number() == kEndMarkerNumber)
    rc = t.Skip(1);
  bool found = false;
  if (rc == db::kSuccess && s->Letter() == letter) {
    ReadCurrent(*s, slot, false, archiveOf_, entry, nullptr);
    found = true;
  }
  t.TagSelect(s->tag1);
  return found;
}

CodeTotals TMsbuDB::CodeTotalsUpTo(std::string_view code, int books, bool showEuro, int slot) {
  CodeTotals totals;
  Slot* s = OpenSlot(slot);
  if (s == nullptr) return totals;
  db::Table& t = *s->table;
  t.TagSelect(s->tag2);
  for (int book = 1; book <= books; ++book) {
    const std::string key = s->CodeKey(book, code);
    for (int rc = t.Seek(key); rc == db::kSuccess; rc = t.Skip(1)) {
      if (s->Letter() != key[0] || PadKey(t.StrView(s->codice), s->codeWidth) != key.substr(1))
        break;
      const double quantity = t.Double(s->qnt);
      const double price = t.Double(s->prezzo);
      totals.quantity += quantity;
      totals.amount += ToCurrency(s->euro, showEuro, price * quantity);
      totals.unitPrice = ToCurrency(s->euro, showEuro, price);
    }
  }
  t.TagSelect(s->tag1);
  return totals;
}

bool TMsbuDB::UsedMoreThanOnce(std::string_view code, int book, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr) return false;
  db::Table& t = *s->table;
  t.TagSelect(s->tag2);
  bool twice = false;
  if (t.Seek(s->CodeKey(book, code)) == db::kSuccess && t.Skip(1) == db::kSuccess) {
    twice = s->Letter() == NumberLetter(book) && TrimRight(t.StrView(s->codice)) == TrimRight(code);
  }
  t.TagSelect(s->tag1);
  return twice;
}

bool TMsbuDB::Write(TMsbu& entry, Interaction& ui, bool sync) {
  Slot* s = OpenSlot(0);
  if (s == nullptr || entry.book < 1 || entry.book > 25 || entry.number < 1 ||
      entry.number >= kEndMarkerNumber)
    return false;
  if (!entry.unreadable.empty()) {
    // Read without its text: writing it would put empty lines over the
    // memo that may still be repaired.
    ui.ShowError(entry.unreadable);
    return false;
  }
  db::Table& t = *s->table;

  // The text: trailing empty lines dropped, formula lines with their value.
  std::vector<std::string> lines = entry.lines;
  while (!lines.empty() && TrimRight(lines.back()).empty()) lines.pop_back();
  // Lines written back unchanged keep the bytes the record holds.
  KeptLineBytes kept;
  if (entry.recordNumber > 0 && t.Go(static_cast<uint32_t>(entry.recordNumber)) == db::kSuccess)
    kept = KeptLineBytes(s->StoredText());
  else if (entry.recordNumber == kFindOrAppend && s->SeekEntry(entry.book, entry.number))
    kept = KeptLineBytes(s->StoredText());
  BookEntryResolver resolver(*s, entry.book, true);
  // Each line goes to the OEM code page with the substitutions the tables
  // use (Ø as 0xED) before a value is placed behind it, so the value stands
  // at the same byte column whatever letters the line holds.
  std::string text;
  for (const auto& raw : lines) {
    const std::string line(TrimRight(raw));
    std::string stored = kept.Encode(line.empty() ? std::string_view(" ") : line);
    if (!line.empty() && (line[0] == '=' || line[0] == '?')) {
      const FormulaResult result = EvaluateFormula(std::string_view(line).substr(1),
                                                   std::to_string(entry.number), &resolver);
      stored = StoredFormulaLine(stored, result);
    }
    text += stored + "\n";
  }

  const std::string key = EntryKey(entry.book, entry.number);
  long record = entry.recordNumber;
  if (record == kFindOrAppend)
    record = s->SeekEntry(entry.book, entry.number) ? t.RecNo() : kAppendRecord;
  const bool keyTaken = s->SeekEntry(entry.book, entry.number);
  const long holder = keyTaken ? static_cast<long>(t.RecNo()) : 0;
  if (keyTaken && holder != record) {
    // A second record with the same key would hide one of the two entries.
    ui.ShowError(UiText(messages::kDuplicateEntry));
    return false;
  }
  if (record == kAppendRecord) {
    if (t.AppendStart() != db::kSuccess) return false;
    t.Blank();
  } else if (record <= 0 || t.Go(static_cast<uint32_t>(record)) != db::kSuccess) {
    return false;
  }
  t.AssignChar(s->msbu, NumberLetter(entry.book));
  t.Assign(s->no, EntryNumberText(entry.number));
  t.Assign(s->codice, entry.code);
  t.AssignDouble(s->prezzo, entry.price);
  t.AssignDouble(s->qnt, entry.quantity);
  if (s->npagit) t.AssignInt(s->npagit, 0);
  if (s->npagdt) t.AssignInt(s->npagdt, 0);
  if (s->iseuro) t.AssignChar(s->iseuro, s->euro ? 'T' : 'F');
  t.AssignLong(s->data, DateToEngine(entry.date));
  if (text.size() > kShortTextLength && s->formule != nullptr) {
    t.MemoAssign(s->formule, WithMemoPadding(text));
  } else {
    if (s->cformula) t.Assign(s->cformula, text);
    if (s->formule) t.MemoAssign(s->formule, "");
  }
  if (record == kAppendRecord && t.Append() != db::kSuccess) return false;
  if (sync && !t.Flush()) return false;
  entry.recordNumber = t.RecNo();
  entry.euro = s->euro;
  return true;
}

bool TMsbuDB::Sync() {
  Slot* s = OpenSlot(0);
  return s != nullptr && s->table->Flush();
}

bool TMsbuDB::Insert(TMsbu& entry, Interaction& ui) {
  Slot* s = OpenSlot(0);
  if (s == nullptr || entry.number < 1) return false;
  const auto last = LastEntry(entry.book, 0);
  if (!last || last->number + 1 >= kEndMarkerNumber) return false;
  // Every entry to move is found before the first one moves.
  std::vector<std::pair<uint32_t, int>> moves;
  for (int k = last->number; k >= entry.number; --k) {
    if (!s->SeekEntry(entry.book, k)) return false;
    moves.emplace_back(s->table->RecNo(), k + 1);
  }
  for (const auto& [record, number] : moves) {
    if (s->table->Go(record) != db::kSuccess) return false;
    s->table->Assign(s->no, EntryNumberText(number));
  }
  if (!s->table->Flush()) return false;
  entry.recordNumber = kAppendRecord;
  return Write(entry, ui);
}

bool TMsbuDB::DeleteEntries(const std::vector<int>& numbers, int book, int slot) {
  Slot* s = OpenSlot(slot);
  if (s == nullptr || slot != 0) return false;
  db::Table& t = *s->table;
  const auto last = LastEntry(book, slot);
  if (!last) return false;
  std::vector<uint32_t> doomed;
  for (int number : std::set<int>(numbers.begin(), numbers.end())) {
    if (number < 1 || number >= kEndMarkerNumber || !s->SeekEntry(book, number)) return false;
    doomed.push_back(t.RecNo());
  }
  for (uint32_t record : doomed) {
    if (t.Go(record) != db::kSuccess || t.Delete() != db::kSuccess) return false;
  }
  std::vector<uint32_t> kept;
  for (int k = 1; k <= last->number; ++k) {
    if (s->SeekEntry(book, k)) kept.push_back(t.RecNo());
  }
  int next = 1;
  for (uint32_t record : kept) {
    if (t.Go(record) != db::kSuccess) return false;
    t.Assign(s->no, EntryNumberText(next++));
  }
  if (!t.Flush()) return false;
  CloseTables(slot);
  InvalidateIndex(s->folder, kTag1.name);
  InvalidateIndex(s->folder, kTag2.name);
  return Reopen(slot);
}

bool TMsbuDB::DeleteBook(int book, int bookCount, Interaction& ui) {
  Slot* s = OpenSlot(0);
  if (s == nullptr || book < 1) return false;
  const char letter = NumberLetter(book);

  ui.SetStatusText(UiText(messages::kMakingBackup));
  CloseTables(0);
  BackupFiles backup;
  std::vector<BackupFiles::Entry> entries;
  for (const auto& path : BookFiles(s->folder))
    entries.push_back({path, path.parent_path() / ("bck_" + path.filename().string())});
  const bool backedUp = !FailureInjection::Step() && backup.Make(entries);
  if (!Reopen(0) || !backedUp) {
    if (!IsOpen(0)) ui.ShowError(UiText(messages::kOpenFailed));
    return false;
  }

  auto run = [&]() -> bool {
    db::Table& t = *s->table;
    if (!DeleteLetterAndMoveDown(t, s->msbu, letter, book < bookCount, messages::kMovingBooks, ui))
      return false;
    ui.SetStatusText(UiText(messages::kPacking));
    if (FailureInjection::Step() || t.Pack() != db::kSuccess) return false;
    CloseTables(0);
    for (const char* name : {"msbuk1.flt", "msbuk1.cgp", "msbuk2.flt", "msbuk2.cgp"})
      files::DeleteFileIfExists(files::ResolveExisting(s->folder / name));
    return !FailureInjection::Step() && Reopen(0);
  };
  const bool done = run();
  ui.ProgressEnd();
  ui.SetStatusText("");
  if (done) return true;

  ui.ShowError(UiText(messages::kRestoring));
  CloseTables(0);
  backup.Restore();
  if (!Reopen(0)) ui.ShowError(UiText(messages::kOpenFailed));
  return false;
}

bool TMsbuDB::RunWithBackup(Interaction& ui, const std::function<bool()>& work) {
  Slot* s = OpenSlot(0);
  if (s == nullptr) return false;
  CloseTables(0);
  BackupFiles backup;
  std::vector<BackupFiles::Entry> entries;
  for (const auto& path : BookFiles(s->folder))
    entries.push_back({path, path.parent_path() / ("bck_" + path.filename().string())});
  const bool backedUp = !FailureInjection::Step() && backup.Make(entries);
  if (!Reopen(0) || !backedUp) {
    if (!IsOpen(0)) ui.ShowError(UiText(messages::kOpenFailed));
    return false;
  }
  if (work()) return true;
  CloseTables(0);
  backup.Restore();
  if (!Reopen(0)) ui.ShowError(UiText(messages::kOpenFailed));
  return false;
}

bool TMsbuDB::CopyToEuro(const fs::path& sourceFolder, bool sourceEuro,
                         const fs::path& targetFolder, Interaction& ui) {
  if (IsOpen(0) || IsOpen(1)) return false;
  ui.SetStatusText(UiText(messages::kOpeningFile) + sourceFolder.string());
  if (!Open(sourceFolder, sourceEuro, 0)) {
    ui.ShowError(UiText(messages::kOpenFailed));
    return false;
  }
  ui.SetStatusText(UiText(messages::kCreatingFile) + targetFolder.string());
  if (!Create(targetFolder, true)) {
    ui.ShowError(UiText(messages::kCreateFailed));
    Close(0);
    return false;
  }
  ui.SetStatusText(UiText(messages::kOpeningFile) + targetFolder.string());
  if (!Open(targetFolder, true, 1)) {
    ui.ShowError(UiText(messages::kOpenFailed));
    Close(0);
    return false;
  }
  Slot& from = *slots_[0];
  Slot& to = *slots_[1];
  db::Table& src = *from.table;
  db::Table& dst = *to.table;
  ui.SetStatusText(UiText(messages::kCopyingBooks));
  ui.ProgressStart(UiText(messages::kCopyingBooks), static_cast<int>(src.RecCount()));
  src.TagSelect(from.tag1);
  bool ok = true;
  int done = 0;
  for (int rc = src.Top(); rc == db::kSuccess && ok; rc = src.Skip(1)) {
    const std::string memo = from.formule ? src.MemoStr(from.formule) : std::string();
    ok = dst.AppendStart() == db::kSuccess;
    if (ok) {
      dst.Blank();
      dst.Assign(to.codice, TrimRight(src.StrView(from.codice)));
      dst.AssignDouble(to.prezzo, ToCurrency(from.euro, true, src.Double(from.prezzo)));
      dst.AssignDouble(to.qnt, src.Double(from.qnt));
      dst.AssignChar(to.iseuro, 'T');
      dst.AssignChar(to.msbu, src.Char(from.msbu));
      dst.Assign(to.no, src.StrView(from.no));
      dst.AssignLong(to.data, src.Long(from.data));
      if (!TrimBlanks(memo).empty()) dst.MemoAssign(to.formule, memo);
      if (from.cformula) dst.Assign(to.cformula, TrimBlanks(src.StrView(from.cformula)));
      ok = dst.Append() == db::kSuccess;
    }
    if (!ok) ui.ShowError(UiText(messages::kWriteFailed));
    ui.ProgressStep(++done);
    ui.LetPendingMessagesRun();
  }
  ui.ProgressEnd();
  ui.SetStatusText("");
  Close(1);
  Close(0);
  return ok;
}

bool TMsbuDB::RemoveNewPrice(std::string_view code, const std::function<bool(int)>& usedInVariant,
                             int highestVariant, Interaction& ui) {
  if (!IsOpen(0) || newPrices_.IndexOf(code) < 0) return false;
  for (int variant = 0; variant <= highestVariant; ++variant) {
    if (usedInVariant && usedInVariant(variant) &&
        !ui.Confirm(UiText(messages::kNewPriceInVariant), true))
      return false;
  }
  const int books = BookCount(0);
  for (int book = 1; book <= books; ++book) {
    if (UsedMoreThanOnce(code, book, 0) && !ui.Confirm(UiText(messages::kNewPriceInBook), true))
      return false;
  }
  return newPrices_.Remove(code);
}

}  // namespace valmor::store
