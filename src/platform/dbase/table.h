#pragma once
// A dBASE III table (".dbf", memo fields in ".dbt") with its Clipper index
// tags (".ntx", group files ".cgp"). Paths are given without extension (an
// extension ".dbf" is accepted too); existing files are found whatever the
// case of their names, new files get lower-case names.
//
// Navigation returns kSuccess when on a record. Assignments change the
// current record's buffer; the record is saved when the table moves, flushes
// or closes. Bad files give a failure with a clear text (Error(), and the
// engine's LastError()), never an exception or a crash, and change nothing.
//
// Other programs (this one started twice, or other Clipper-compatible
// engines) may have the same files open; locks at the offsets those engines
// use keep them apart (file_locks.h):
// - Opening takes a shared flock() on the ".dbf" (an exclusive open elsewhere
//   then fails). Index files stay open with their tags.
// - A record rewrite (moving off a changed record, Flush, Close, Delete,
//   Recall) holds that record's lock, Append the append lock, each for the
//   whole write: memos (the memo file takes its own lock), record, header
//   and indexes. Under the append lock the records others appended are read
//   first, so that the new record goes after them.
// - Index files are read under their read lock and rewritten in place under
//   their write lock, never replaced by another file. When another program
//   changed an index since this table last read or wrote it (its update
//   counter moved), that program's entries with this table's own changes
//   replayed onto them are written.
// - While others have the table open, every write writes the changed indexes
//   before it releases its lock; a table that is alone keeps them for Flush
//   or Close.
// - Before each write, and on Top, Bottom, Go and Seek (at most once a clock
//   tick, a few milliseconds), changes by others are noticed (size and change
//   time of the ".dbf", update counters of the ".ntx") and records and
//   indexes are read again.
// - A lock held elsewhere is waited for LockWait() (10 s), then the operation
//   fails. Pack is refused while others have the table open.
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbase/dbf_header.h"
#include "platform/dbase/engine.h"
#include "platform/dbase/record_count_check.h"
#include "platform/dbase/tag.h"

namespace valmor::dbase {

class MemoFile;

// Results of navigation (d4top, d4bottom, d4skip, d4go, d4seek).
inline constexpr int kSuccess = 0;  // on a record; seek: the key was found
inline constexpr int kAfter = 2;    // seek: on the record with the next key
inline constexpr int kBof = 2;      // skip: stopped on the first record
inline constexpr int kEof = 3;      // after the last record (seek, skip, empty table)
inline constexpr int kError = -1;   // failure; see Error()

// A field of an open table; null for a field the table lacks.
using FieldHandle = const FieldDef*;

class Table {
 public:
  // d4open. Null on failure.
  static std::unique_ptr<Table> Open(Engine& engine, const std::filesystem::path& path);
  // d4create: writes an empty table (and memo file when a field is a memo)
  // and opens it; with tags it also builds them into index files named after
  // each tag beside a group file named after the table. Null on failure.
  static std::unique_ptr<Table> Create(Engine& engine, const std::filesystem::path& path,
                                       const std::vector<FieldDef>& fields,
                                       const std::vector<TagSpec>& tags = {});
  ~Table();  // closes
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // d4close: saves the current record and the changed indexes and syncs
  // the files written to. False when something could not be written.
  bool Close();
  // Writes the pending record and changed indexes without closing, and
  // syncs the table and memo file when they were written to.
  bool Flush();
  // d4pack: drops records marked deleted and rebuilds the open tags.
  // kSuccess or kError.
  int Pack();

  const std::filesystem::path& Path() const { return dbfPath_; }
  const std::string& Error() const { return error_; }
  // Opened by a read-only engine: no write reaches its files.
  bool ReadOnly() const { return readOnly_; }
  // How the file disagreed with its header at opening, in words; empty when
  // it was sound. The records really there are read all the same.
  const std::string& Damage() const { return damage_; }
  const std::optional<RecordCountDamage>& CountDamage() const { return countDamage_; }
  Engine& Owner() const { return *engine_; }

  // --- Indexes
  // i4create/I4Create: builds each tag of `tags` into "<dir of path>/<tag
  // name in lower case>.ntx" and writes the group file path + ".cgp" naming
  // them; the tags stay open. False on failure (nothing is written when a
  // tag's expression or filter is bad).
  bool CreateIndex(const std::filesystem::path& path, const std::vector<TagSpec>& tags);
  // t4openP/OpenTag: opens path + ".ntx". Null when it is missing, damaged or
  // does not match this table (then it has to be rebuilt).
  Tag* OpenTag(const std::filesystem::path& path);
  // Builds the tag `order` from the records in memory only: no file is
  // written for it, now or later. For tables read without touching their
  // index files. Null when the expression or filter is bad.
  Tag* BuildTag(const TagSpec& order);
  // t4close: writes the tag if changed and closes it.
  bool CloseTag(Tag* tag);
  Tag* FindTag(std::string_view name) const;
  const std::vector<std::unique_ptr<Tag>>& Tags() const { return tags_; }
  // d4tagSelect/TagSelect: the order of navigation; null for record order.
  void TagSelect(Tag* tag);
  Tag* SelectedTag() const { return selected_; }
  // d4tagSync/TagSync: saves the current record and keeps its position in
  // the order of `tag`.
  int TagSync(Tag* tag);

  // --- Navigation
  int Top();
  int Bottom();
  int Skip(long n = 1);
  int Go(uint32_t recordNumber);
  // Seek in the selected tag; the key is padded with blanks (or cut) to the
  // key length. kSuccess on an equal key (its first record), kAfter on the
  // next key, kEof after the last.
  int Seek(std::string_view key);

  // Current record number (RecCount() + 1 after the end, 0 before any move).
  uint32_t RecNo() const { return recNo_; }
  // Records in the file, deleted ones included.
  uint32_t RecCount() const { return recCount_; }
  bool Deleted() const { return buffer_[0] == '*'; }
  bool Eof() const { return eof_; }

  // --- Writing
  // d4appendStart: prepares a new record from the current buffer (memo
  // fields emptied); d4blank then blanks it; Append() adds it.
  int AppendStart();
  void Blank();
  int Append();
  // Appending in bulk, for a table no other program writes (a scratch
  // table): after BeginBulkAppend, Append keeps each record in memory and
  // leaves the tags alone; EndBulkAppend writes the records kept in one
  // write under one append lock and builds every open tag anew from the
  // records, as a fresh index build. Any move, Flush or Close ends it first
  // (a failure there fails that operation). BeginBulkAppend is false, and
  // Append goes on record by record, for a table with a memo file or one
  // opened for reading; EndBulkAppend is false when the records could not
  // be written (then none of them is in the table).
  bool BeginBulkAppend();
  bool EndBulkAppend();
  // d4delete: marks the current record deleted; it leaves every tag with the
  // filter ".NOT. DELETED()" at once.
  int Delete();
  // Removes the deleted mark.
  int Recall();

  // --- Fields
  FieldHandle Field(std::string_view name) const;  // d4field: null when absent
  const std::vector<FieldDef>& Fields() const { return layout_.fields; }

  std::string Str(FieldHandle f) const;            // f4str: the bytes, width as defined
  std::string_view StrView(FieldHandle f) const;   // the same without a copy
  char Char(FieldHandle f) const;                  // f4char
  int Int(FieldHandle f) const;                    // f4int
  long Long(FieldHandle f) const;                  // f4long (date fields: day number)
  double Double(FieldHandle f) const;              // f4double2
  std::string MemoStr(FieldHandle f);              // f4memoStr
  // True when the last memo read could not read its memo (an empty text
  // with Error() saying why); false after a read that succeeded.
  bool MemoFailed() const { return memoFailed_; }
  // The memo without a copy; valid until the next memo read or write.
  std::string_view MemoView(FieldHandle f);
  size_t MemoLen(FieldHandle f);                   // f4memoLen

  bool Assign(FieldHandle f, std::string_view text);  // f4assign: cut or blank-padded
  bool AssignChar(FieldHandle f, char c);             // f4assignChar
  bool AssignInt(FieldHandle f, int value);           // f4assignInt
  bool AssignLong(FieldHandle f, long value);         // f4assignLong (date fields: day number)
  bool AssignDouble(FieldHandle f, double value);     // f4assignDouble
  bool MemoAssign(FieldHandle f, std::string_view text);  // f4memoAssign
  bool Blank(FieldHandle f);                          // f4blank

 private:
  Table(Engine& engine);
  bool Fail(std::string text);
  int FailCode(std::string text);
  bool OpenFiles(const std::filesystem::path& dbfPath);
  bool FlushRecord();
  bool SyncFiles();
  bool WriteMemos(char* record);
  bool WriteTag(Tag& tag);
  bool WriteHeaderStamp();
  // Sharing the files with other programs (see file_locks.h).
  bool Refresh(bool force = false, bool tags = true);
  bool LookForOthers();
  bool ReloadRecords();
  bool ReloadTag(Tag& tag);
  bool TakeFileEntries(Tag& tag, std::string_view bytes);
  bool RefreshMemo();
  bool PublishTags();
  void NoteTableState();
  void Journal(Tag& tag, char op, const char* entry);
  void LoadRecord(uint32_t recordNumber);
  // Loads the record of the entry at `pos` and remembers where it stands.
  void LoadFromTag(const OrderedIndex& entries, OrderedIndex::Pos pos, int keyLength);
  void SetEof();
  int BeforeMove();
  bool CanAssign(FieldHandle f);
  bool Indexable(const Tag& tag, const char* record) const;
  void MakeEntry(const Tag& tag, const char* record, uint32_t recordNumber, char* out) const;
  // A tag for `order` with its entries built from the records in memory and
  // no file yet; null (with Error()) for a bad expression, filter or name.
  std::unique_ptr<Tag> BuildTagEntries(const TagSpec& order);
  // Every open tag's entries built anew from the records in memory, as a
  // fresh build that no file holds yet.
  void RebuildTagsFromRecords();
  std::string BuildSortedEntries(const KeyExpression& key, bool excludeDeleted,
                                 size_t& count) const;
  const char* RecordData(uint32_t recordNumber) const {
    return data_.data() + static_cast<size_t>(recordNumber - 1) * layout_.recordLength;
  }
  int PositionInTag(const Tag& tag, long n);
  int MoveToEnd(bool first);
  int SetDeletedMark(char mark);
  void AutoOpenTags();
  std::unique_ptr<Tag> ReadTagFile(const std::filesystem::path& file, std::string& problem,
                                   bool staleAllowed = false);
  std::optional<std::string> VerifyEntries(const KeyExpression& key, bool excludeDeleted,
                                           std::string_view entries, size_t count) const;
  void ClearPendingMemos();
  void AttachTag(std::unique_ptr<Tag> tag);

  friend class Engine;
  friend std::optional<std::string> CheckTagFile(Table&, const std::filesystem::path&);

  Engine* engine_;
  std::filesystem::path dbfPath_;
  int fd_ = -1;
  bool writable_ = false;
  bool readOnly_ = false;
  DbfLayout layout_;
  uint32_t recCount_ = 0;
  std::string data_;    // all records
  std::string buffer_;  // the current record
  uint32_t recNo_ = 0;
  bool eof_ = false;
  bool changed_ = false;
  bool appending_ = false;
  bool bulk_ = false;       // appending in bulk (BeginBulkAppend)
  uint32_t bulkBase_ = 0;   // the records before it
  bool anyPending_ = false;
  bool stamped_ = false;  // the header's date and count written since opening
  bool unsynced_ = false;  // written since the last fsync
  // The table's and the memo file's size and change time as this table last
  // saw them: a difference means another program wrote.
  int64_t seenSize_ = -1;
  int64_t seenTime_ = 0;
  std::filesystem::path memoPath_;
  int memoFd_ = -1;  // for the memo file's size and change time
  int64_t lastLook_ = INT64_MIN / 2;    // coarse clock, nanoseconds
  int64_t aloneUntil_ = INT64_MIN / 2;
  int64_t memoSeenSize_ = -1;
  int64_t memoSeenTime_ = 0;
  std::unique_ptr<MemoFile> memo_;
  std::vector<std::optional<std::string>> pendingMemo_;  // by field index
  std::vector<std::unique_ptr<Tag>> tags_;
  Tag* selected_ = nullptr;
  // Where the current record was last found in a tag's entries: a step from
  // there needs no search while that index and the record are unchanged.
  struct TagPlace {
    const OrderedIndex* entries = nullptr;
    std::uint64_t version = 0;
    uint32_t recNo = 0;
    OrderedIndex::Pos pos;
  };
  TagPlace place_;
  std::string probe_;  // scratch for keys
  std::string probe2_;
  std::string scratch_;
  std::string error_;
  std::string damage_;
  std::optional<RecordCountDamage> countDamage_;
  bool memoFailed_ = false;
};

// Compares the index file path + ".ntx" with `table`: nothing when it holds
// exactly the table's records that its filter admits, in key order, else the
// first difference in words.
std::optional<std::string> CheckTagFile(Table& table, const std::filesystem::path& path);

}  // namespace valmor::dbase
