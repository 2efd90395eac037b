#include "store/contab_db.h"

#include "foundation/rounding.h"
#include "platform/dbase/table.h"
#include "platform/files/file_ops.h"
#include "store/letter_keys.h"

namespace valmor::store {

namespace fs = std::filesystem;
namespace db = valmor::dbase;

namespace {

const db::TagSpec kTag1{"CONTABK1", "SAL+NO", ".NOT. DELETED()"};
const db::TagSpec kTag2{"CONTABK2", "CODICE+SAL+NO", ".NOT. DELETED()"};

const std::vector<db::FieldDef> kLayout{
    {"NO", 'C', 5, 0},      {"CODICE", 'C', 20, 0}, {"SAL", 'C', 1, 0}, {"QNTTOT", 'N', 12, 2},
    {"PREZZO", 'N', 14, 2}, {"ISEURO", 'C', 1, 0},  {"DOVE", 'C', 1, 0}, {"DATA", 'N', 7, 0}};

constexpr int kRowWidth = 5;

// Row numbers right-aligned, so that the positive ones sort by value within
// a key and statement; empty when the number needs more than the field.
std::string RowText(int row) {
  if (row > 99999 || row < -9999) return {};
  std::string text(kRowWidth, ' ');
  unsigned value = static_cast<unsigned>(row < 0 ? -row : row);
  int at = kRowWidth;
  do {
    text[--at] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  if (row < 0) text[--at] = '-';
  return text;
}

// A number too wide for its field is stored as '*' by the engine.
bool NumberFits(const db::Table& t, db::FieldHandle f) { return t.StrView(f).front() != '*'; }

}  // namespace

struct TContabDB::Slot {
  std::unique_ptr<db::Table> table;
  db::Tag* tag1 = nullptr;
  db::Tag* tag2 = nullptr;
  bool newLayout = true;
  int codeWidth = 20;
  bool euro = false;
  CalendarDate lastDate;  // the date of the last row appended, and its day number
  long lastDay = 0;
  db::FieldHandle no = nullptr, codice = nullptr, sal = nullptr, qnttot = nullptr,
                  prezzo = nullptr, iseuro = nullptr, dove = nullptr, data = nullptr;

  void FillCommon(std::string_view key, int statement, double price) {
    db::Table& t = *table;
    t.Assign(codice, key);
    t.AssignChar(sal, NumberLetter(statement));
    t.AssignDouble(prezzo, price);
    if (dove) t.AssignChar(dove, 'A');
    if (iseuro) t.AssignChar(iseuro, euro ? 'T' : 'F');
  }
};

TContabDB::TContabDB(db::Engine& engine) : engine_(engine) {}
TContabDB::~TContabDB() { Close(); }

bool TContabDB::Create(const fs::path& folder, bool projectEuro) {
  if (IsOpen()) return false;
  // The earlier table goes first; one that cannot be removed fails the creation.
  for (const char* name : {"contab.dbf", "contabk1.ntx", "contabk2.ntx", "contab.cgp",
                           "contabk1.cgp", "contabk2.cgp"}) {
    if (!files::DeleteFileIfExists(files::ResolveExisting(folder / name))) return false;
  }
  auto table = db::Table::Create(engine_, folder / "contab", kLayout);
  if (!table || !table->CreateIndex(folder / "contabk1", {kTag1}) ||
      !table->CreateIndex(folder / "contabk2", {kTag2}) || !table->Close())
    return false;
  table.reset();
  return Open(folder, projectEuro);
}

bool TContabDB::Open(const fs::path& folder, bool projectEuro) {
  if (IsOpen()) return false;
  auto s = std::make_unique<Slot>();
  s->table = db::Table::Open(engine_, folder / "contab");
  if (!s->table) return false;
  s->tag1 = s->table->OpenTag(folder / "contabk1");
  s->tag2 = s->tag1 ? s->table->OpenTag(folder / "contabk2") : nullptr;
  db::Table& t = *s->table;
  s->no = t.Field("NO");
  s->codice = t.Field("CODICE");
  s->sal = t.Field("SAL");
  s->qnttot = t.Field("QNTTOT");
  s->prezzo = t.Field("PREZZO");
  s->iseuro = t.Field("ISEURO");
  s->dove = t.Field("DOVE");
  s->data = t.Field("DATA");
  if (!s->tag1 || !s->tag2 || !s->no || !s->codice || !s->sal || !s->qnttot || !s->prezzo ||
      !s->data)
    return false;
  s->newLayout = s->iseuro != nullptr;
  s->codeWidth = s->newLayout ? 20 : 9;
  // Rows carry the project's currency; an older table without ISEURO is lire.
  s->euro = s->newLayout && projectEuro;
  t.TagSelect(s->tag1);
  // Rows are kept in memory and written with their tags at the first read,
  // seek or close: a printing appends thousands of them in a row.
  t.BeginBulkAppend();
  slot_ = std::move(s);
  return true;
}

bool TContabDB::WriteRows() { return IsOpen() && slot_->table->EndBulkAppend(); }

bool TContabDB::Close() {
  const bool closed = !slot_ || !slot_->table || slot_->table->Close();
  slot_.reset();
  return closed;
}

bool TContabDB::IsOpen() const { return slot_ && slot_->table; }
bool TContabDB::Euro() const { return IsOpen() && slot_->euro; }

bool TContabDB::AppendRow(const TContab& row) {
  if (!IsOpen()) return false;
  Slot& s = *slot_;
  db::Table& t = *s.table;
  // A row that the fields cannot hold is refused, never stored cut short.
  const std::string number = RowText(row.row);
  if (number.empty() || row.key.size() > static_cast<size_t>(s.codeWidth)) return false;
  if (t.AppendStart() != db::kSuccess) return false;
  t.Blank();
  t.Assign(s.no, number);
  s.FillCommon(row.key, row.statement, row.price);
  t.AssignDouble(s.qnttot, row.quantity);
  // Rows come in runs of one date.
  if (row.date != s.lastDate) {
    s.lastDate = row.date;
    s.lastDay = DateToEngine(row.date);
  }
  t.AssignLong(s.data, s.lastDay);
  // Abandoned by the next move, as a record started and not appended.
  if (!NumberFits(t, s.qnttot) || !NumberFits(t, s.prezzo)) return false;
  return t.Append() == db::kSuccess;
}

bool TContabDB::AddToAccumulatedRow(std::string_view key, int statement, double price,
                                    double quantity) {
  if (!WriteRows()) return false;
  Slot& s = *slot_;
  db::Table& t = *s.table;
  t.TagSelect(s.tag2);
  const std::string seek =
      PadKey(key, s.codeWidth) + NumberLetter(statement) + RowText(kAccumulatedRow);
  const bool found = t.Seek(seek) == db::kSuccess;
  if (found) {
    t.AssignDouble(s.qnttot, t.Double(s.qnttot) + quantity);
  } else {
    if (t.AppendStart() != db::kSuccess) return false;
    t.Blank();
    t.AssignDouble(s.qnttot, quantity);
  }
  t.Assign(s.no, RowText(kAccumulatedRow));
  s.FillCommon(key, statement, price);
  t.AssignLong(s.data, 0);
  const bool ok = found ? t.Flush() : t.Append() == db::kSuccess;
  t.TagSelect(s.tag1);
  return ok;
}

bool TContabDB::ReadRow(bool first, bool merge, TContab& row) {
  if (!WriteRows()) return false;
  Slot& s = *slot_;
  db::Table& t = *s.table;
  t.TagSelect(s.tag2);
  int rc = db::kEof;
  if (first) {
    rc = t.Top();
  } else if (row.recordNumber > 0 && t.Go(static_cast<uint32_t>(row.recordNumber)) == db::kSuccess) {
    rc = t.Skip(1);
  }
  if (rc != db::kSuccess) {
    t.TagSelect(s.tag1);
    return false;
  }
  const std::string key(TrimRight(t.StrView(s.codice)));
  const double price = t.Double(s.prezzo);
  double quantity = t.Double(s.qnttot);
  double amount = Round2(quantity * price);
  uint32_t last = t.RecNo();
  if (merge) {
    while (t.Skip(1) == db::kSuccess && TrimRight(t.StrView(s.codice)) == key) {
      const double more = t.Double(s.qnttot);
      quantity += more;
      amount += Round2(more * price);
      last = t.RecNo();
    }
    t.Go(last);
  }
  TContab read;
  read.row = std::atoi(std::string(TrimBlanks(t.StrView(s.no))).c_str());
  read.key = key;
  read.statement = LetterNumber(t.Char(s.sal));
  read.archiveKind = archiveOf_ ? archiveOf_(key) : kArchiveNone;
  read.quantity = quantity;
  read.price = t.Double(s.prezzo);
  read.amount = amount;
  read.euro = s.euro;
  read.date = DateFromEngine(t.Long(s.data));
  read.recordNumber = last;
  row = std::move(read);
  t.TagSelect(s.tag1);
  return true;
}

}  // namespace valmor::store
