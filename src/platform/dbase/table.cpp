/*
 * Keeps a table's whole record area in memory (data_), edits one record at a time in buffer_, and
 * writes changes back under byte-range locks it shares with other programs. Each tag holds its
 * index as sorted entries, each a key followed by a big-endian record number, and writes them
 * whole over its index file. Others' changes are noticed through the table file's size and change
 * time and through each index's update counter; the records are then read again and tag entries
 * are merged with this table's journal of its own changes. Every move first goes through
 * BeforeMove, which writes a pending edit. Every write takes its lock, refreshes, writes memos,
 * then the record, then the header count, and then updates and possibly publishes the tags.
 */
#include "platform/dbase/table.h"

#include <fcntl.h>
#include <time.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/dbase/date4.h"
#include "platform/dbase/file_io.h"
#include "platform/dbase/file_locks.h"
#include "platform/dbase/group_file.h"
#include "platform/dbase/memo_file.h"
#include "platform/dbase/ntx_file.h"
#include "platform/dbase/numeric_text.h"
#include "platform/files/file_ops.h"

namespace valmor::dbase {

namespace fs = std::filesystem;

namespace {
// Larger files are refused before anything is read into memory.
constexpr size_t kMaxFileBytes = size_t{1} << 32;

// Byte by byte through std::tolower; used to compare extensions and to name the files this code
// creates.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// `base` with extension `ext` (".dbf"), unless it already carries it.
fs::path WithExtension(const fs::path& base, const std::string& ext) {
  // The comparison ignores case: "T.DBF" is kept as it is, and "t.txt" becomes "t.txt.dbf",
  // because the extension is appended rather than replaced.
  if (Lower(base.extension().string()) == ext) return base;
  fs::path p = base;
  p += ext;
  return p;
}

// The existing file matching `wanted` whatever its case, or `wanted` with a
// lower-case file name for a file to create.
fs::path ExistingOrNew(const fs::path& wanted) {
  const fs::path resolved = files::ResolveExisting(wanted);
  std::error_code ec;
  if (fs::exists(resolved, ec)) return resolved;
  // Only the file name is lowered; the directory part stays as resolved.
  return resolved.parent_path() / Lower(resolved.filename().string());
}

// Big-endian, so comparing entry bytes orders equal keys by record number, the same order
// BuildSortedEntries and SortEqualKeys produce.
void PutBe32(char* p, uint32_t v) {
  p[0] = static_cast<char>(v >> 24);
  p[1] = static_cast<char>(v >> 16);
  p[2] = static_cast<char>(v >> 8);
  p[3] = static_cast<char>(v);
}
uint32_t GetBe32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return (static_cast<uint32_t>(u[0]) << 24) | (u[1] << 16) | (u[2] << 8) | u[3];
}

// Turns control bytes into '?' so that keys can appear in messages; every other byte, including
// high ones, passes unchanged.
std::string Printable(std::string_view bytes) {
  std::string out;
  for (char c : bytes) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  return out;
}

// A file's change time in nanoseconds.
int64_t ChangeTime(const struct stat& st) {
  // Uses the modification time; together with the size it is the cheap test for whether another
  // program wrote the file.
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// A clock for rate limits, read without a system call: its resolution is
// the system's tick (a few milliseconds).
int64_t CoarseNanoseconds() {
#ifdef CLOCK_MONOTONIC_COARSE
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
#else
  // Without the coarse clock, steady_clock gives the same monotonic nanoseconds.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
#endif
}
// The least gap between two checks, both in LookForOthers and in PublishTags.
constexpr int64_t kLookInterval = 1000000;  // 1 ms

// The update counter of an open index file; nothing when it cannot be read.
std::optional<uint16_t> NtxVersion(int fd) {
  unsigned char v[2];
  // Bytes 2 and 3 of the file, read little-endian; a file too short to hold them gives nothing.
  if (::pread(fd, v, 2, 2) != 2) return std::nullopt;
  return static_cast<uint16_t>(v[0] | (v[1] << 8));
}

// Retries on EINTR and continues after short reads; returns false on an error, or at end of file
// before `size` bytes were read.
bool ReadAllAt(int fd, char* out, size_t size, uint64_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Other engines may hold equal keys in any record order; ours keep them in
// record-number order.
void SortEqualKeys(std::string& flat, size_t count, size_t kl) {
  // Each entry is `kl` key bytes followed by a 4-byte record number.
  const size_t es = kl + 4;
  // Walks runs of equal keys. Only the record numbers are reordered, so each entry still carries
  // the same key. Example: a run of two "A" entries holding records 7 and 3 gets records 3 and 7.
  for (size_t i = 0; i + 1 < count;) {
    size_t j = i + 1;
    while (j < count && std::memcmp(&flat[i * es], &flat[j * es], kl) == 0) ++j;
    if (j - i > 1) {
      std::vector<uint32_t> recs;
      for (size_t k = i; k < j; ++k) recs.push_back(GetBe32(&flat[k * es + kl]));
      if (!std::is_sorted(recs.begin(), recs.end())) {
        std::sort(recs.begin(), recs.end());
        for (size_t k = i; k < j; ++k) PutBe32(&flat[k * es + kl], recs[k - i]);
      }
    }
    i = j;
  }
}

// True only when an entry byte-equal to `entry`, key and record number alike, is present.
bool Contains(const OrderedIndex& entries, const char* entry) {
  const OrderedIndex::Pos p = entries.LowerBound(entry);
  return !entries.IsEnd(p) && std::memcmp(entries.Entry(p), entry, entries.EntrySize()) == 0;
}

// The memo block named by a memo field: 0 for blanks, nothing for garbage.
std::optional<uint32_t> MemoBlock(std::string_view field) {
  while (!field.empty() && (field.front() == ' ' || field.front() == '\0')) field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\0')) field.remove_suffix(1);
  // Example: "    12" gives 12 and an all-blank field gives 0; " 1 2", "1x" and values above
  // UINT32_MAX give nothing.
  uint64_t block = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    block = block * 10 + static_cast<uint64_t>(c - '0');
    if (block > UINT32_MAX) return std::nullopt;
  }
  return static_cast<uint32_t>(block);
}
}  // namespace

// A tag owns its index file's descriptor; replacing or erasing the tag closes the file.
Tag::~Tag() {
  if (fd_ >= 0) ::close(fd_);
}

Table::Table(Engine& engine) : engine_(&engine) { engine.Register(this); }

Table::~Table() {
  // Close runs before the engine link is dropped, so its failures still reach the engine's error.
  Close();
  if (engine_ != nullptr) engine_->Unregister(this);
}

// Always returns false, so that bool methods can end with `return Fail(...)`.
bool Table::Fail(std::string text) {
  error_ = std::move(text);
  if (engine_ != nullptr) engine_->SetError(error_);
  return false;
}

// The same for the int-returning calls, which report kError.
int Table::FailCode(std::string text) {
  Fail(std::move(text));
  return kError;
}

// ---------------------------------------------------------------- opening

std::unique_ptr<Table> Table::Open(Engine& engine, const fs::path& path) {
  std::unique_ptr<Table> table(new Table(engine));
  const fs::path file = files::ResolveExisting(WithExtension(path, ".dbf"));
  // The error is handed to the engine here, because the half-opened table is destroyed on return.
  if (!table->OpenFiles(file)) {
    engine.SetError(table->error_);
    if (engine.Options().messageForFailedOpen) engine.Message(table->error_);
    return nullptr;
  }
  // Tags named in the group file open only once the records are in memory, since they are checked
  // against them.
  if (engine.Options().autoOpen) table->AutoOpenTags();
  // A successful open leaves no engine error, even one left by a tag that failed to open
  // automatically.
  engine.SetError({});
  return table;
}

bool Table::OpenFiles(const fs::path& dbfPath) {
  const std::string name = dbfPath.string();
  readOnly_ = engine_ != nullptr && engine_->Options().readOnly;
  // Tries read-write first, unless the engine only reads; writable_ records whether that
  // succeeded, and the read-only attempt follows if it did not.
  fd_ = readOnly_ ? -1 : ::open(dbfPath.c_str(), O_RDWR | O_CLOEXEC);
  writable_ = fd_ >= 0;
  if (fd_ < 0) fd_ = ::open(dbfPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return Fail("cannot open table " + name + ": " + std::strerror(errno));
  struct stat st{};
  // Directories, devices and a failed fstat all end here.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return Fail(name + " is not a file");
  if (!ShareFile(fd_)) return Fail(name + " is open exclusively in another program");
  // Another program appending holds the append lock from the record to the
  // header's count: reading under it never sees the one without the other,
  // which would look like a damaged table.
  std::string error;
  ScopedLock appendLock;
  // The size is taken again once the lock is held, because an appender may have grown the file
  // while this waited. When the lock cannot be taken, the read goes ahead without it and the
  // earlier size stands.
  if (appendLock.Take(fd_, kAppendLockOffset, LockMode::kRead, error) && ::fstat(fd_, &st) != 0)
    return Fail(name + " is not a file");
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (size > kMaxFileBytes) return Fail(name + " is too large for a table");
  data_.resize(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd_, data_.data() + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail("cannot read table " + name);
    done += static_cast<size_t>(n);
  }
  // Released as soon as the bytes are in memory; parsing works on the copy.
  appendLock.Release();
  auto layout = ParseDbfHeader(data_, error);
  if (!layout) return Fail(name + ": " + error);
  layout_ = std::move(*layout);
  // After a crash the header count may disagree with the file: the records
  // really there count.
  recCount_ = PhysicalRecordCount(layout_, size);
  // Damage is recorded, not fatal: the table opens with the records that are there, and damage_
  // keeps the text.
  countDamage_ = CheckRecordCount(layout_, data_);
  if (countDamage_) damage_ = DescribeRecordCountDamage(name, *countDamage_);
  // When false, FlushRecord rewrites the header count from the records before it counts as
  // stamped.
  stamped_ = recCount_ == layout_.headerRecordCount;
  // What remains is exactly recCount_ × recordLength bytes of whole records; the header, a
  // cut-short record and the end mark are dropped.
  data_.erase(0, layout_.headerLength);
  data_.resize(static_cast<size_t>(recCount_) * layout_.recordLength);
  buffer_.assign(layout_.recordLength, ' ');
  // One slot per field, indexed by the field's position in layout_.fields.
  pendingMemo_.assign(layout_.fields.size(), std::nullopt);
  if (layout_.HasMemo()) {
    // The memo file has the table's stem with ".dbt".
    const fs::path memoPath = files::ResolveExisting(
        dbfPath.parent_path() / (dbfPath.stem().string() + ".dbt"));
    memo_ = MemoFile::Open(memoPath, error, readOnly_);
    if (!memo_) return Fail(name + ": the memo file cannot be opened: " + error);
    memoPath_ = memoPath;
    // A separate read-only descriptor, used only by RefreshMemo to stat the memo file.
    memoFd_ = ::open(memoPath.c_str(), O_RDONLY | O_CLOEXEC);
    // Records the memo file's size and time as the baseline that later RefreshMemo calls compare
    // against.
    RefreshMemo();
  }
  dbfPath_ = dbfPath;
  // The baseline for Refresh; `st` holds the second fstat when the append lock was taken.
  seenSize_ = static_cast<int64_t>(size);
  seenTime_ = ChangeTime(st);
  return true;
}

std::unique_ptr<Table> Table::Create(Engine& engine, const fs::path& path,
                                     const std::vector<FieldDef>& fields,
                                     const std::vector<TagSpec>& tags) {
  std::string error;
  auto fail = [&](const std::string& text) -> std::unique_ptr<Table> {
    engine.SetError("cannot create table " + path.string() + ": " + text);
    return nullptr;
  };
  if (engine.Options().readOnly) return fail("the engine only reads");
  auto layout = LayoutForFields(fields, error);
  if (!layout) return fail(error);
  // Every tag is checked before any file is written, so a bad expression or filter leaves no file
  // behind.
  for (const auto& tag : tags) {
    if (!ParseKeyExpression(tag.expression, layout->fields, error) ||
        !ParseFilterExcludesDeleted(tag.filter, error))
      return fail(error);
  }
  const fs::path dbf = ExistingOrNew(WithExtension(path, ".dbf"));
  std::error_code ec;
  // An existing file is replaced only when the engine option allows it.
  if (fs::exists(dbf, ec) && !engine.Options().createOverwrites) return fail("the file exists");
  if (layout->HasMemo()) {
    const fs::path memo = ExistingOrNew(dbf.parent_path() / (dbf.stem().string() + ".dbt"));
    if (!MemoFile::Create(memo, error)) return fail(error);
  }
  // The new file is a header, an end mark and no records.
  std::string bytes = DbfHeaderBytes(*layout, 0);
  bytes += static_cast<char>(kEndOfFile);
  if (!ReplaceFile(dbf, bytes, error)) return fail(error);

  std::unique_ptr<Table> table(new Table(engine));
  // Opening the new file goes through the same path as Table::Open, so the new table is parsed
  // from what was written.
  if (!table->OpenFiles(dbf)) return fail(table->error_);
  // The stem without an extension: CreateIndex adds ".cgp" for the group and ".ntx" for each tag.
  if (!tags.empty() && !table->CreateIndex(dbf.parent_path() / dbf.stem(), tags))
    return fail(table->error_);
  engine.SetError({});
  return table;
}

void Table::AutoOpenTags() {
  const fs::path group = files::ResolveExisting(
      dbfPath_.parent_path() / (dbfPath_.stem().string() + ".cgp"));
  // The group file is read up to 64 KiB; a group file that is missing or does not parse opens no
  // tags and reports nothing.
  auto bytes = ReadWholeFile(group, 1 << 16);
  if (!bytes) return;
  auto names = ParseGroupFile(*bytes);
  if (!names) return;
  // Each name is lowered and gets ".ntx" in OpenTag; a tag that fails does not stop the others.
  for (const auto& name : *names) OpenTag(dbfPath_.parent_path() / Lower(name));
}

// ---------------------------------------------------------------- closing

bool Table::Close() {
  if (fd_ < 0) return true;
  bool ok = true;
  // An append that was started but not finished is dropped. Clearing both flags keeps FlushRecord
  // from writing the new buffer over the current record.
  if (appending_) {
    appending_ = false;
    changed_ = false;
  }
  // Later steps still run after a failure, so the files are closed anyway; only the first message
  // is kept.
  std::string firstError;
  if (!FlushRecord()) {
    ok = false;
    firstError = error_;
  }
  for (auto& tag : tags_) {
    if (tag->dirty_ && !WriteTag(*tag)) {
      if (ok) firstError = error_;
      ok = false;
    }
  }
  if (!SyncFiles()) {
    if (ok) firstError = error_;
    ok = false;
  }
  ::close(fd_);
  fd_ = -1;
  memo_.reset();
  if (memoFd_ >= 0) ::close(memoFd_);
  memoFd_ = -1;
  tags_.clear();
  selected_ = nullptr;
  // Set again at the end because later failures overwrote error_ in between.
  if (!ok) Fail(firstError);
  return ok;
}

bool Table::Flush() {
  if (fd_ < 0) return Fail("the table is closed");
  if (!FlushRecord()) return false;
  // Unlike Close, this stops at the first failure.
  for (auto& tag : tags_)
    if (tag->dirty_ && !WriteTag(*tag)) return false;
  return SyncFiles();
}

// Brings what was written since the last sync to the disk; nothing to do
// (and no cost) for a table that was only read.
bool Table::SyncFiles() {
  // unsynced_ is set before each write, so a write that failed part-way is still synced here.
  if (unsynced_ && !SyncFile(fd_))
    return Fail("cannot write " + dbfPath_.string() + " to the disk: " + std::strerror(errno));
  unsynced_ = false;
  for (auto& tag : tags_) {
    if (!tag->unsynced_) continue;
    if (!SyncFile(tag->fd_))
      return Fail("cannot write " + tag->path_.string() + " to the disk: " + std::strerror(errno));
    tag->unsynced_ = false;
  }
  std::string error;
  if (memo_ && !memo_->Sync(error)) return Fail(dbfPath_.string() + ": " + error);
  return true;
}

// The index is rewritten in place under its write lock, never replaced by
// another file: other programs keep it open and would go on writing into a
// file that is no longer there.
bool Table::WriteTag(Tag& tag) {
  if (tag.path_.empty()) {  // built in memory only
    tag.dirty_ = false;
    return true;
  }
  if (tag.fd_ < 0) {
    tag.fd_ = ::open(tag.path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (tag.fd_ < 0)
      return Fail("cannot write " + tag.path_.string() + ": " + std::strerror(errno));
  }
  std::string error;
  ScopedLock lock;
  if (!lock.Take(tag.fd_, kIndexLockOffset, LockMode::kWrite, error))
    return Fail("cannot lock " + tag.path_.string() + ": " + error);
  // A negative seenSize_ marks a tag built here (BuildTagEntries or RebuildTagsFromRecords) whose
  // file this table has neither read nor written.
  uint16_t version = tag.version_;
  if (tag.seenSize_ < 0) {
    // A tag built here over an existing file goes on from that file's
    // counter, so that others holding it open see the change.
    if (const auto fileVersion = NtxVersion(tag.fd_)) version = *fileVersion;
  } else {
    // Another program updated the index since this table read or wrote it:
    // its entries with this table's changes replayed onto them are written.
    const auto fileVersion = NtxVersion(tag.fd_);
    if (fileVersion && *fileVersion != tag.version_) {
      // The records are read again first, so the merged entries are verified against the records
      // as they are now.
      if (!ReloadRecords()) return false;
      struct stat st{};
      std::string bytes;
      // An index file of 2^31 bytes or more, or a failed read, passes on no bytes to
      // TakeFileEntries.
      if (::fstat(tag.fd_, &st) == 0 && static_cast<uint64_t>(st.st_size) < (size_t{1} << 31)) {
        bytes.resize(static_cast<size_t>(st.st_size));
        if (!ReadAllAt(tag.fd_, bytes.data(), bytes.size(), 0)) bytes.clear();
      }
      if (!TakeFileEntries(tag, bytes)) return false;
      // The counter continues from the other program's value, so the write below moves it past
      // theirs.
      version = *fileVersion;
    }
  }
  NtxHeader header;
  // Signature 7 tells other engines the index has a condition; a header
  // read from a file keeps its flags.
  header.signature = tag.signature_ != 0 ? tag.signature_ : 6;
  if (!tag.filter_.empty()) header.signature = 7;
  header.unique = tag.unique_;
  header.keyDecimals = tag.keyDecimals_;
  // Wraps at 65536; readers compare it for inequality only, so wrapping still signals a change.
  header.version = static_cast<uint16_t>(version + 1);
  header.keySize = static_cast<uint32_t>(tag.key_.length);
  header.expression = tag.key_.text;
  header.filter = tag.filter_;
  header.tagName = tag.name_;
  const std::string flat = tag.entries_.Flat();
  const std::string bytes = NtxBytes(header, flat, tag.entries_.Size());
  // The truncate drops the old tail when the new index is shorter than the file.
  if (!WriteAllAt(tag.fd_, bytes.data(), bytes.size(), 0) ||
      ::ftruncate(tag.fd_, static_cast<off_t>(bytes.size())) != 0)
    return Fail("cannot write " + tag.path_.string() + ": " + std::strerror(errno));
  tag.version_ = header.version;
  tag.unsynced_ = true;
  // After the write the file matches memory, so the journal of changes to replay is emptied.
  tag.seenSize_ = static_cast<int64_t>(bytes.size());
  tag.journal_.clear();
  tag.dirty_ = false;
  return true;
}

// ---------------------------------------------------------------- sharing

void Table::Journal(Tag& tag, char op, const char* entry) {
  // Each journal item is one operation byte ('+' or '-') followed by a whole entry;
  // TakeFileEntries steps through it in units of 1 + entry size.
  tag.journal_ += op;
  tag.journal_.append(entry, static_cast<size_t>(tag.key_.length) + 4);
}

void Table::NoteTableState() {
  struct stat st{};
  // Called after this table's own writes, so that Refresh does not take their new size and time
  // for another program's change.
  if (::fstat(fd_, &st) != 0) return;
  seenSize_ = static_cast<int64_t>(st.st_size);
  seenTime_ = ChangeTime(st);
}

// Cheap unless another program changed the table or an index since this
// table last looked: then the records are read again and each index whose
// update counter moved is read again (this table's own changes that are not
// written yet are kept).
bool Table::Refresh(bool force, bool tags) {
  struct stat st{};
  if (::fstat(fd_, &st) != 0) return Fail("cannot read " + dbfPath_.string());
  // `force` reloads even when size and time look unchanged.
  bool changed = force || st.st_size != seenSize_ || ChangeTime(st) != seenTime_;
  // Only tags with an open file that was read or written here are compared; the loop stops at the
  // first counter that moved.
  for (size_t i = 0; tags && !changed && i < tags_.size(); ++i) {
    const Tag& tag = *tags_[i];
    if (tag.fd_ < 0 || tag.seenSize_ < 0) continue;
    const auto v = NtxVersion(tag.fd_);
    changed = v && *v != tag.version_;
  }
  if (!changed) return true;
  // Records are read before tags, so reloaded index entries are verified against current records.
  if (!ReloadRecords()) return false;
  for (auto& tag : tags_) {
    // Writes pass `tags` false: they refresh records under their lock and leave the index files to
    // WriteTag's own merge.
    if (!tags || tag->fd_ < 0 || tag->seenSize_ < 0) continue;
    const auto v = NtxVersion(tag->fd_);
    if (v && *v != tag->version_ && !ReloadTag(*tag)) return false;
  }
  return true;
}

// Navigation looks for others' changes at most once a clock tick (a few
// milliseconds), so that loops of seeks cost no system calls; writes always
// look (under their lock).
bool Table::LookForOthers() {
  const int64_t now = CoarseNanoseconds();
  // Example: two seeks 0.3 ms apart; the second returns at once, without fstat.
  if (now - lastLook_ < kLookInterval) return true;
  lastLook_ = now;
  return Refresh();
}

// Reads the records again; entries of records that others appended are
// added to the open tags (kept in their journals, since their files may
// lack them).
bool Table::ReloadRecords() {
  struct stat st{};
  if (::fstat(fd_, &st) != 0) return Fail("cannot read " + dbfPath_.string());
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (size > kMaxFileBytes) return Fail(dbfPath_.string() + " is too large for a table");
  const uint32_t count = PhysicalRecordCount(layout_, size);
  std::string fresh(static_cast<size_t>(count) * layout_.recordLength, '\0');
  // Only the record area is read again; the header is not, and layout_ stays as it was at open.
  if (!ReadAllAt(fd_, fresh.data(), fresh.size(), layout_.headerLength))
    return Fail("cannot read table " + dbfPath_.string());
  const uint32_t before = recCount_;
  data_ = std::move(fresh);
  recCount_ = count;
  seenSize_ = static_cast<int64_t>(size);
  seenTime_ = ChangeTime(st);
  // Example: 10 records before and 8 now; the tags are rebuilt from the 8, and none of their
  // entries are journaled.
  if (count < before) {
    // Records vanished (the table was packed elsewhere): the tags are built
    // anew from what is there.
    RebuildTagsFromRecords();
    // Only a writable table marks the rebuilt tags for writing.
    for (auto& tag : tags_) tag->dirty_ = writable_;
    return RefreshMemo();
  }
  // Records before+1 to count are the ones that others appended.
  for (uint32_t r = before + 1; r <= count; ++r) {
    const char* rec = RecordData(r);
    for (auto& tag : tags_) {
      if (!Indexable(*tag, rec)) continue;
      probe_.resize(static_cast<size_t>(tag->key_.length) + 4);
      MakeEntry(*tag, rec, r, probe_.data());
      // Skips an entry already present, so taking the same record in twice leaves one copy.
      if (Contains(tag->entries_, probe_.data())) continue;
      tag->entries_.Insert(probe_.data());
      Journal(*tag, '+', probe_.data());
    }
  }
  return RefreshMemo();
}

// Reads a tag's file again under its read lock.
bool Table::ReloadTag(Tag& tag) {
  std::string error;
  ScopedLock lock;
  // The read lock keeps this from reading an index that a writer holding the write lock is partway
  // through.
  if (!lock.Take(tag.fd_, kIndexLockOffset, LockMode::kRead, error))
    return Fail("cannot lock " + tag.path_.string() + ": " + error);
  struct stat st{};
  std::string bytes;
  if (::fstat(tag.fd_, &st) == 0 && static_cast<uint64_t>(st.st_size) < (size_t{1} << 31)) {
    bytes.resize(static_cast<size_t>(st.st_size));
    if (!ReadAllAt(tag.fd_, bytes.data(), bytes.size(), 0)) bytes.clear();
  }
  const auto version = NtxVersion(tag.fd_);
  if (!TakeFileEntries(tag, bytes)) return false;
  // The counter and size are what WriteTag and Refresh later compare against.
  if (version) tag.version_ = *version;
  tag.seenSize_ = static_cast<int64_t>(bytes.size());
  return true;
}

// Takes an index file's entries with this table's journal replayed onto
// them; when they do not match the records (a damaged file, or one written
// over records this table cannot see), the tag is rebuilt from the records.
bool Table::TakeFileEntries(Tag& tag, std::string_view bytes) {
  const size_t kl = static_cast<size_t>(tag.key_.length);
  const size_t es = kl + 4;
  std::string error;
  auto contents = ParseNtx(bytes, error);
  // The file counts as this tag's only when its key size and expression text equal the tag's.
  bool ok = contents && contents->header.keySize == kl &&
            contents->header.expression == tag.key_.text;
  if (ok) {
    // Equal keys are put in record order first, so that the replayed erases and inserts find their
    // places.
    SortEqualKeys(contents->entries, contents->count, kl);
    OrderedIndex merged(es);
    merged.Assign(contents->entries, contents->count);
    // Replays in journal order: '-' erases, and '+' inserts unless the entry is already there.
    // Example: a file that lacks this table's appended record 12 gets its '+' entry back.
    for (size_t i = 0; i + 1 + es <= tag.journal_.size(); i += 1 + es) {
      const char* entry = tag.journal_.data() + i + 1;
      if (tag.journal_[i] == '-') {
        merged.Erase(entry);
      } else if (!Contains(merged, entry)) {
        merged.Insert(entry);
      }
    }
    const std::string flat = merged.Flat();
    // VerifyEntries gives no text when every record and entry agree.
    ok = !VerifyEntries(tag.key_, tag.excludeDeleted_, flat, merged.Size());
    if (ok) {
      tag.entries_ = std::move(merged);
      // A non-empty journal means the merged entries differ from the file, so the tag has to be
      // written again.
      if (!tag.journal_.empty()) tag.dirty_ = writable_;
      return true;
    }
  }
  // Reached when the file did not parse, belongs to another key, or fails verification.
  size_t n = 0;
  const std::string flat = BuildSortedEntries(tag.key_, tag.excludeDeleted_, n);
  tag.entries_.Assign(flat, n);
  tag.dirty_ = writable_;
  return true;
}

// Opens the memo file again when it changed since the table last looked;
// called when another program changed the table (it writes a memo before
// the record naming it), so that its new memos can be read and new ones go
// after them.
bool Table::RefreshMemo() {
  if (!memo_) return true;
  struct stat st{};
  // With no memo descriptor, or when fstat fails, the memo file in use is kept.
  if (memoFd_ < 0 || ::fstat(memoFd_, &st) != 0) return true;
  const int64_t size = static_cast<int64_t>(st.st_size);
  const int64_t time = ChangeTime(st);
  // The first call only records the baseline; later calls reopen when size or time moved.
  if (memoSeenSize_ >= 0 && (size != memoSeenSize_ || time != memoSeenTime_)) {
    std::string error;
    auto reopened = MemoFile::Open(memoPath_, error);
    if (!reopened) return Fail(dbfPath_.string() + ": the memo file cannot be opened: " + error);
    memo_ = std::move(reopened);
  }
  memoSeenSize_ = size;
  memoSeenTime_ = time;
  return true;
}

// While other programs hold the table open, changed tags are written before
// the write's locks are released; a table that is alone keeps them for
// Flush or Close.
bool Table::PublishTags() {
  bool any = false;
  for (const auto& tag : tags_) any = any || tag->dirty_;
  if (!any) return true;
  // Whether others have the table open is asked again after a clock tick:
  // bulk writes stay fast, and a program opening the table meanwhile reads
  // the index as it was a moment before, as it would anyway.
  const int64_t now = CoarseNanoseconds();
  // aloneUntil_ is set only after a check found the table alone, so a table that others hold open
  // is asked about on every write.
  if (now < aloneUntil_) return true;
  if (!OpenElsewhere(fd_)) {
    aloneUntil_ = now + kLookInterval;
    return true;
  }
  // A write failure stops at the first tag; the tags left dirty stay so for Flush or Close.
  for (auto& tag : tags_)
    if (tag->dirty_ && !WriteTag(*tag)) return false;
  return true;
}

bool Table::WriteHeaderStamp() {
  unsigned char stamp[7];
  // Seven header bytes from offset 1, made from the current record count.
  PutUpdateStamp(stamp, recCount_);
  // Set before the write so that even a partial header write is synced.
  unsynced_ = true;
  if (!WriteAllAt(fd_, reinterpret_cast<const char*>(stamp), sizeof stamp, 1))
    return Fail("cannot write the header of " + dbfPath_.string());
  stamped_ = true;
  return true;
}

// ---------------------------------------------------------------- records

void Table::ClearPendingMemos() {
  // The flag spares walking every field on each move when no memo is pending.
  if (!anyPending_) return;
  for (auto& p : pendingMemo_) p.reset();
  anyPending_ = false;
}

void Table::LoadRecord(uint32_t recordNumber) {
  std::memcpy(buffer_.data(), RecordData(recordNumber), layout_.recordLength);
  recNo_ = recordNumber;
  eof_ = false;
  // Pending memos belonged to the previous record and are dropped with it.
  ClearPendingMemos();
}

void Table::SetEof() {
  // One past the last record; Skip counts back from there when eof_ is set.
  recNo_ = recCount_ + 1;
  eof_ = true;
  std::fill(buffer_.begin(), buffer_.end(), ' ');
  ClearPendingMemos();
}

bool Table::Indexable(const Tag& tag, const char* record) const {
  // A '*' as the first byte is the deleted mark that SetDeletedMark writes.
  return !(tag.excludeDeleted_ && record[0] == '*');
}

void Table::MakeEntry(const Tag& tag, const char* record, uint32_t recordNumber, char* out) const {
  tag.key_.MakeKey(record, out);
  PutBe32(out + tag.key_.length, recordNumber);
}

bool Table::WriteMemos(char* record) {
  if (!anyPending_) return true;
  for (size_t i = 0; i < layout_.fields.size(); ++i) {
    if (!pendingMemo_[i]) continue;
    const FieldDef& f = layout_.fields[i];
    char* field = record + f.offset;
    // A field that is not a block number is passed as old block 0.
    const uint32_t old = MemoBlock(std::string_view(field, static_cast<size_t>(f.length))).value_or(0);
    uint32_t block = 0;
    std::string error;
    if (!memo_ || !memo_->Write(old, *pendingMemo_[i], block, error))
      return Fail(dbfPath_.string() + ": " + (memo_ ? error : std::string("no memo file")));
    std::memset(field, ' ', static_cast<size_t>(f.length));
    // A returned block of 0 leaves the field blank.
    if (block != 0) {
      const std::string digits = std::to_string(block);
      // Right-aligned: a 10-byte field naming block 42 becomes eight spaces and "42".
      std::memcpy(field + f.length - static_cast<int>(digits.size()), digits.data(), digits.size());
    }
    pendingMemo_[i].reset();
  }
  anyPending_ = false;
  return true;
}

bool Table::FlushRecord() {
  // A bulk append in progress is written before anything else.
  if (bulk_ && !EndBulkAppend()) return false;
  // While appending, the buffer holds the new record, which Append writes; there is nothing to
  // flush over an existing one.
  if (!changed_ || appending_) return true;
  // Without a current record (at end of file or not yet positioned), the edit is dropped.
  if (recNo_ < 1 || recNo_ > recCount_) {
    changed_ = false;
    return true;
  }
  if (!writable_) return Fail(dbfPath_.string() + " is read-only");
  // The whole write (memos, record, indexes) holds the record's lock, and
  // starts from the files as other programs left them.
  std::string error;
  ScopedLock lock;
  if (!lock.Take(fd_, RecordLockOffset(recNo_), LockMode::kWrite, error))
    return Fail(dbfPath_.string() + ", record " + std::to_string(recNo_) + ": " + error);
  // Brings in others' appends and writes under this lock; the tags are left to WriteTag's merge.
  if (!Refresh(false, false)) return false;
  if (recNo_ > recCount_) return Fail("record " + std::to_string(recNo_) + " of " +
                                      dbfPath_.string() + " was removed by another program");
  const uint64_t offset =
      layout_.headerLength + static_cast<uint64_t>(recNo_ - 1) * layout_.recordLength;
  scratch_.resize(layout_.recordLength);
  // Compares the record on disk with the copy in memory. A difference that size and time did not
  // show forces a full reload, so the old keys removed below are the ones actually in the file.
  if (ReadAllAt(fd_, scratch_.data(), scratch_.size(), offset) &&
      std::memcmp(scratch_.data(), RecordData(recNo_), scratch_.size()) != 0 &&
      !Refresh(true, false))
    return false;
  // Memos are written before the record, so the record never names a block that is not yet
  // written.
  if (!WriteMemos(buffer_.data())) return false;
  unsynced_ = true;
  if (!WriteAllAt(fd_, buffer_.data(), layout_.recordLength, offset))
    return Fail("cannot write record " + std::to_string(recNo_) + " of " + dbfPath_.string());
  // `stored` still holds the previous contents until the copy below, so the old keys can be built
  // from it.
  char* stored = data_.data() + static_cast<size_t>(recNo_ - 1) * layout_.recordLength;
  for (auto& tag : tags_) {
    const size_t es = static_cast<size_t>(tag->key_.length) + 4;
    probe_.resize(es);
    probe2_.resize(es);
    const bool was = Indexable(*tag, stored);
    const bool is = Indexable(*tag, buffer_.data());
    if (was) MakeEntry(*tag, stored, recNo_, probe_.data());
    if (is) MakeEntry(*tag, buffer_.data(), recNo_, probe2_.data());
    // The key and record number are unchanged, so this tag needs nothing.
    if (was && is && probe_ == probe2_) continue;
    // Erase and insert cover a changed key as well as a record entering or leaving a tag through
    // its deleted mark.
    if (was) {
      tag->entries_.Erase(probe_.data());
      Journal(*tag, '-', probe_.data());
    }
    if (is) {
      tag->entries_.Insert(probe2_.data());
      Journal(*tag, '+', probe2_.data());
    }
    tag->dirty_ = true;
  }
  std::memcpy(stored, buffer_.data(), layout_.recordLength);
  changed_ = false;
  // Only after opening a table whose header count disagreed with its records.
  if (!stamped_) {
    // The header's count is written under the append lock, from the records
    // really there.
    ScopedLock header;
    // The count comes from the records really there, reloaded under the append lock.
    if (!header.Take(fd_, kAppendLockOffset, LockMode::kWrite, error) || !ReloadRecords())
      return Fail(dbfPath_.string() + ": " + (error.empty() ? error_ : error));
    if (!WriteHeaderStamp()) return false;
  }
  // The table state is noted even when publishing failed, because the record itself was written.
  const bool published = PublishTags();
  NoteTableState();
  return published;
}

int Table::BeforeMove() {
  if (fd_ < 0) return FailCode("the table is closed");
  if (bulk_ && !EndBulkAppend()) return kError;
  if (appending_) {
    // Moving abandons a record that was started but not appended.
    appending_ = false;
    changed_ = false;
    ClearPendingMemos();
    return kSuccess;
  }
  return FlushRecord() ? kSuccess : kError;
}

// ---------------------------------------------------------------- navigation

int Table::Top() { return MoveToEnd(true); }

int Table::Bottom() { return MoveToEnd(false); }

int Table::MoveToEnd(bool first) {
  // A pending edit is written, or an abandoned append dropped, before moving.
  if (int rc = BeforeMove(); rc != kSuccess) return rc;
  if (!LookForOthers()) return kError;
  if (selected_ != nullptr) {
    const auto& e = selected_->entries_;
    if (e.Size() == 0) {
      SetEof();
      return kEof;
    }
    // The first or last entry in key order; LoadFromTag remembers the position for later Skip
    // calls.
    LoadFromTag(e, first ? e.Begin() : e.Last(), selected_->key_.length);
    return kSuccess;
  }
  if (recCount_ == 0) {
    SetEof();
    return kEof;
  }
  LoadRecord(first ? 1 : recCount_);
  return kSuccess;
}

int Table::Skip(long n) {
  if (int rc = BeforeMove(); rc != kSuccess) return rc;
  // recNo_ is 0 before the first positioning and after Pack.
  if (recNo_ == 0) return FailCode("skip before the table was positioned");
  if (selected_ != nullptr) return PositionInTag(*selected_, n);
  // Example: 10 records at end of file with n = -1 goes to record 10; record 3 with n = -5 gives
  // target -2, which lands on record 1 with kBof.
  const long long target = static_cast<long long>(eof_ ? recCount_ + 1 : recNo_) + n;
  if (target > static_cast<long long>(recCount_)) {
    SetEof();
    return kEof;
  }
  if (target < 1) {
    if (recCount_ == 0) {
      SetEof();
      return kEof;
    }
    LoadRecord(1);
    return kBof;
  }
  LoadRecord(static_cast<uint32_t>(target));
  return kSuccess;
}

int Table::PositionInTag(const Tag& tag, long n) {
  const auto& e = tag.entries_;
  const int kl = tag.key_.length;
  OrderedIndex::Pos p = e.End();
  bool exact = false;
  if (!eof_) {
    probe_.resize(static_cast<size_t>(kl) + 4);
    MakeEntry(tag, buffer_.data(), recNo_, probe_.data());
    // The entry the record was loaded from, when it still holds the record's
    // key: stepping on from it spares the search.
    if (place_.entries == &e && place_.version == e.Version() && place_.recNo == recNo_ &&
        !e.IsEnd(place_.pos) &&
        std::memcmp(e.Entry(place_.pos), probe_.data(), probe_.size()) == 0) {
      p = place_.pos;
      exact = true;
    } else {
      // Otherwise the position is searched with the current key and record number, which may have
      // changed since loading.
      p = e.LowerBound(probe_.data());
      exact = !e.IsEnd(p) && std::memcmp(e.Entry(p), probe_.data(), probe_.size()) == 0;
    }
  }
  // Skip(0) on a record still in the index leaves it where it is.
  if (n == 0 && exact) return kSuccess;
  // Off the index (the record left it), the lower bound is already the next entry.
  const long steps = (!exact && n > 0) ? n - 1 : n;
  // Example: the record left the index and n = 1, so steps is 0 and the lower bound itself is
  // loaded; with n = -1, the entry before the lower bound is loaded.
  const bool inside = steps == 0 ? !e.IsEnd(p) : e.Advance(p, steps);
  if (!inside) {
    // Running off the end, or an empty index, gives end of file; running off the start lands on
    // the first entry with kBof.
    if (n >= 0 || e.Size() == 0) {
      SetEof();
      return kEof;
    }
    LoadFromTag(e, e.Begin(), kl);
    return kBof;
  }
  LoadFromTag(e, p, kl);
  return kSuccess;
}

void Table::LoadFromTag(const OrderedIndex& entries, OrderedIndex::Pos pos, int keyLength) {
  LoadRecord(GetBe32(entries.Entry(pos) + keyLength));
  // The entries' version lets PositionInTag tell whether the remembered position is still valid.
  place_ = {&entries, entries.Version(), recNo_, pos};
}

int Table::Go(uint32_t recordNumber) {
  if (int rc = BeforeMove(); rc != kSuccess) return rc;
  if (!LookForOthers()) return kError;
  if (recordNumber < 1 || recordNumber > recCount_)
    return FailCode("record " + std::to_string(recordNumber) + " does not exist; " +
                    dbfPath_.string() + " has " + std::to_string(recCount_));
  LoadRecord(recordNumber);
  return kSuccess;
}

int Table::Seek(std::string_view key) {
  if (int rc = BeforeMove(); rc != kSuccess) return rc;
  if (!LookForOthers()) return kError;
  if (selected_ == nullptr) return FailCode("seek without a selected tag");
  const auto& e = selected_->entries_;
  const size_t kl = static_cast<size_t>(selected_->key_.length);
  // The key is padded with spaces or cut to the key length. Record number bytes of zero put the
  // probe before every entry with that key, so the lowest record number among equal keys is found.
  probe_.assign(kl + 4, '\0');
  std::memset(probe_.data(), ' ', kl);
  std::memcpy(probe_.data(), key.data(), std::min(kl, key.size()));
  const OrderedIndex::Pos p = e.LowerBound(probe_.data());
  if (e.IsEnd(p)) {
    SetEof();
    return kEof;
  }
  LoadFromTag(e, p, static_cast<int>(kl));
  // kAfter when positioned on the next greater key. Example: with keys "AB" and "AC", seeking "AA"
  // loads the "AB" record and returns kAfter.
  return std::memcmp(e.Entry(p), probe_.data(), kl) == 0 ? kSuccess : kAfter;
}

// ---------------------------------------------------------------- writing

int Table::AppendStart() {
  // BeforeMove is skipped during a bulk append because it would end the bulk.
  if (!bulk_) {
    if (int rc = BeforeMove(); rc != kSuccess) return rc;
  }
  if (!writable_) return FailCode(dbfPath_.string() + " is read-only");
  appending_ = true;
  changed_ = false;
  ClearPendingMemos();
  // Only the deleted mark and memo fields are cleared; other fields keep what the buffer held, so
  // an empty record needs Blank.
  buffer_[0] = ' ';
  for (const auto& f : layout_.fields)
    if (f.type == 'M') std::memset(buffer_.data() + f.offset, ' ', static_cast<size_t>(f.length));
  return kSuccess;
}

void Table::Blank() {
  std::fill(buffer_.begin(), buffer_.end(), ' ');
  ClearPendingMemos();
  // Marked changed so that even an all-blank record counts as an edit.
  changed_ = true;
}

int Table::Append() {
  if (!appending_) return FailCode("append without append start");
  if (bulk_) {
    // Kept in memory until EndBulkAppend writes them all and builds the tags.
    data_.append(buffer_);
    ++recCount_;
    appending_ = false;
    changed_ = false;
    recNo_ = recCount_;
    eof_ = false;
    return kSuccess;
  }
  // The append lock is held for the whole write; under it the records that
  // others appended meanwhile are taken in, so the new one goes after them.
  std::string error;
  ScopedLock lock;
  if (!lock.Take(fd_, kAppendLockOffset, LockMode::kWrite, error))
    return FailCode("cannot append to " + dbfPath_.string() + ": " + error);
  // Under the append lock, Refresh takes in others' appends, so recCount_ is the file's and the
  // new record goes after them.
  if (!Refresh(false, false) || !WriteMemos(buffer_.data())) return kError;
  const uint32_t number = recCount_ + 1;
  const uint64_t offset =
      layout_.headerLength + static_cast<uint64_t>(recCount_) * layout_.recordLength;
  scratch_.assign(buffer_);
  // The end mark follows the new record in the same write.
  scratch_ += static_cast<char>(kEndOfFile);
  // Record and end mark first, then the count: a crash in between leaves a
  // file whose records are all readable.
  unsynced_ = true;
  if (!WriteAllAt(fd_, scratch_.data(), scratch_.size(), offset))
    return FailCode("cannot append to " + dbfPath_.string() + ": " + std::strerror(errno));
  recCount_ = number;
  data_.append(buffer_);
  if (!WriteHeaderStamp()) return kError;
  // Every tag that indexes the record gets its entry, journaled so that a merge with another
  // program's index file keeps it.
  for (auto& tag : tags_) {
    if (!Indexable(*tag, buffer_.data())) continue;
    probe_.resize(static_cast<size_t>(tag->key_.length) + 4);
    MakeEntry(*tag, buffer_.data(), number, probe_.data());
    tag->entries_.Insert(probe_.data());
    Journal(*tag, '+', probe_.data());
    tag->dirty_ = true;
  }
  appending_ = false;
  changed_ = false;
  recNo_ = number;
  eof_ = false;
  const bool published = PublishTags();
  NoteTableState();
  return published ? kSuccess : kError;
}

bool Table::BeginBulkAppend() {
  // Tables with a memo file, or with memos pending, cannot bulk-append; this returns false without
  // setting an error.
  if (fd_ < 0 || !writable_ || memo_ || anyPending_) return false;
  if (bulk_) return true;
  if (!FlushRecord()) return false;
  bulk_ = true;
  // The record count before the bulk; EndBulkAppend writes everything after it.
  bulkBase_ = recCount_;
  return true;
}

bool Table::EndBulkAppend() {
  if (!bulk_) return true;
  bulk_ = false;
  appending_ = false;
  const uint32_t count = recCount_ - bulkBase_;
  if (count == 0) return true;
  const size_t length = layout_.recordLength;
  // The buffered records are taken out and the count reset, so that data_ and recCount_ match the
  // file again before Refresh reloads it.
  std::string records = data_.substr(static_cast<size_t>(bulkBase_) * length);
  data_.resize(static_cast<size_t>(bulkBase_) * length);
  recCount_ = bulkBase_;
  SetEof();  // until they are in the file
  // One write under the append lock, after the records others appended.
  std::string error;
  ScopedLock lock;
  if (!lock.Take(fd_, kAppendLockOffset, LockMode::kWrite, error))
    return Fail("cannot append to " + dbfPath_.string() + ": " + error);
  if (!Refresh(false, false)) return false;
  const uint64_t offset = layout_.headerLength + static_cast<uint64_t>(recCount_) * length;
  records += static_cast<char>(kEndOfFile);
  unsynced_ = true;
  // One write carries all the buffered records and the end mark.
  if (!WriteAllAt(fd_, records.data(), records.size(), offset))
    return Fail("cannot append to " + dbfPath_.string() + ": " + std::strerror(errno));
  // The end mark is removed again before the records join data_.
  records.pop_back();
  data_ += records;
  recCount_ += count;
  if (!WriteHeaderStamp()) return false;
  // Tags are rebuilt from all records rather than taking one insert per record; the rebuild
  // empties their journals.
  RebuildTagsFromRecords();
  for (auto& tag : tags_) tag->dirty_ = true;
  // Leaves the table on the last record appended.
  LoadRecord(recCount_);
  const bool published = PublishTags();
  NoteTableState();
  return published;
}

int Table::Delete() { return SetDeletedMark('*'); }

int Table::Recall() { return SetDeletedMark(' '); }

int Table::SetDeletedMark(char mark) {
  // During an append, the mark goes into the new record and is written by Append.
  if (appending_) {
    buffer_[0] = mark;
    return kSuccess;
  }
  if (recNo_ < 1 || recNo_ > recCount_) return FailCode("no current record to mark");
  if (!writable_) return FailCode(dbfPath_.string() + " is read-only");
  buffer_[0] = mark;
  changed_ = true;
  // Outside an append the mark is written at once.
  return FlushRecord() ? kSuccess : kError;
}

int Table::Pack() {
  if (int rc = BeforeMove(); rc != kSuccess) return rc;
  if (!writable_) return FailCode(dbfPath_.string() + " is read-only");
  // Packing writes a new file: others would go on working in the old one.
  if (OpenElsewhere(fd_))
    return FailCode("cannot pack " + dbfPath_.string() + ": another program has it open");
  // The full Refresh, including tags, so the packed file starts from the latest records.
  if (!Refresh()) return kError;
  std::string header(layout_.headerLength, '\0');
  // The header is read from the file so that everything but the count stamp is kept byte for byte.
  if (::pread(fd_, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()))
    return FailCode("cannot read the header of " + dbfPath_.string());
  std::string kept;
  kept.reserve(data_.size());
  uint32_t count = 0;
  for (uint32_t r = 1; r <= recCount_; ++r) {
    const char* rec = RecordData(r);
    if (rec[0] == '*') continue;
    kept.append(rec, layout_.recordLength);
    ++count;
  }
  unsigned char stamp[7];
  PutUpdateStamp(stamp, count);
  // The same offset and stamp that WriteHeaderStamp writes.
  std::memcpy(header.data() + 1, stamp, sizeof stamp);
  std::string file = header;
  file += kept;
  file += static_cast<char>(kEndOfFile);
  std::string error;
  if (!ReplaceFile(dbfPath_, file, error)) return FailCode(error);
  // A new descriptor for the file that replaced the old one; the old descriptor still names the
  // old file.
  const int fd = ::open(dbfPath_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return FailCode("cannot reopen " + dbfPath_.string() + " after packing");
  ::close(fd_);
  fd_ = fd;
  ShareFile(fd_);
  NoteTableState();
  data_ = std::move(kept);
  recCount_ = count;
  stamped_ = true;
  // Record numbers shift in packing, so every tag is rebuilt and written at once.
  RebuildTagsFromRecords();
  for (auto& tag : tags_)
    if (!WriteTag(*tag)) return kError;
  // Unpositioned: Skip fails until Top, Bottom, Go or Seek.
  recNo_ = 0;
  eof_ = false;
  std::fill(buffer_.begin(), buffer_.end(), ' ');
  return kSuccess;
}

// ---------------------------------------------------------------- indexes

void Table::RebuildTagsFromRecords() {
  for (auto& tag : tags_) {
    size_t n = 0;
    const std::string flat = BuildSortedEntries(tag->key_, tag->excludeDeleted_, n);
    tag->entries_.Assign(flat, n);
    tag->journal_.clear();
    // Marks the tag as built here: WriteTag then continues from the file's counter instead of
    // merging.
    tag->seenSize_ = -1;
  }
}

std::string Table::BuildSortedEntries(const KeyExpression& key, bool excludeDeleted,
                                      size_t& count) const {
  const size_t kl = static_cast<size_t>(key.length);
  // Sorting uses the first eight key bytes as one number, so most comparisons need no memcmp.
  struct Item {
    uint64_t prefix;  // the first eight key bytes, big-endian
    uint32_t ordinal;
    uint32_t record;
  };
  std::vector<Item> items;
  items.reserve(recCount_);
  std::string keys;
  // Sized for every record, but only the first items.size() keys are filled when deleted records
  // are left out.
  keys.resize(static_cast<size_t>(recCount_) * kl);
  for (uint32_t r = 1; r <= recCount_; ++r) {
    const char* rec = RecordData(r);
    if (excludeDeleted && rec[0] == '*') continue;
    // The key's slot in `keys`, which stays put while items are sorted.
    const uint32_t ordinal = static_cast<uint32_t>(items.size());
    char* k = keys.data() + static_cast<size_t>(ordinal) * kl;
    key.MakeKey(rec, k);
    uint64_t prefix = 0;
    // Short keys are padded with zero bytes. Example: the 2-byte key "AB" gives
    // 0x4142000000000000.
    for (size_t i = 0; i < 8; ++i)
      prefix = (prefix << 8) | (i < kl ? static_cast<unsigned char>(k[i]) : 0u);
    items.push_back({prefix, ordinal, r});
  }
  const char* base = keys.data();
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    if (kl > 8) {
      const int c = std::memcmp(base + static_cast<size_t>(a.ordinal) * kl + 8,
                                base + static_cast<size_t>(b.ordinal) * kl + 8, kl - 8);
      if (c != 0) return c < 0;
    }
    // Equal keys go in record-number order, matching SortEqualKeys.
    return a.record < b.record;
  });
  std::string flat(items.size() * (kl + 4), '\0');
  char* out = flat.data();
  for (const Item& it : items) {
    std::memcpy(out, base + static_cast<size_t>(it.ordinal) * kl, kl);
    PutBe32(out + kl, it.record);
    out += kl + 4;
  }
  count = items.size();
  return flat;
}

void Table::AttachTag(std::unique_ptr<Tag> tag) {
  for (auto& existing : tags_) {
    // A tag with the same name is replaced, which closes its file; the selection moves to the new
    // tag.
    if (existing->name_ == tag->name_) {
      if (selected_ == existing.get()) selected_ = tag.get();
      existing = std::move(tag);
      return;
    }
  }
  tags_.push_back(std::move(tag));
}

bool Table::CreateIndex(const fs::path& path, const std::vector<TagSpec>& tags) {
  if (fd_ < 0) return Fail("the table is closed");
  // readOnly_ is the engine option; a table opened read-only for lack of permission fails later,
  // when WriteTag opens the file.
  if (readOnly_) return Fail(dbfPath_.string() + " is open for reading only");
  if (!FlushRecord()) return false;
  if (tags.empty()) return Fail("an index needs at least one tag");
  std::vector<std::unique_ptr<Tag>> built;
  std::vector<std::string> names;
  std::string error;
  for (const auto& order : tags) {
    auto tag = BuildTagEntries(order);
    // A bad tag stops before any file is written.
    if (!tag) return false;
    tag->path_ = ExistingOrNew(path.parent_path() / (Lower(tag->name_) + ".ntx"));
    names.push_back(tag->name_);
    built.push_back(std::move(tag));
  }
  // All index files are written before the group file that names them.
  for (auto& tag : built)
    if (!WriteTag(*tag)) return false;
  const fs::path group = ExistingOrNew(WithExtension(path, ".cgp"));
  if (!ReplaceFile(group, GroupFileBytes(names), error)) return Fail(error);
  // Attached only when every write succeeded.
  for (auto& tag : built) AttachTag(std::move(tag));
  return true;
}

std::unique_ptr<Tag> Table::BuildTagEntries(const TagSpec& order) {
  std::string error;
  auto key = ParseKeyExpression(order.expression, layout_.fields, error);
  // The filter is parsed only when the key parsed, so `error` holds the first problem.
  auto excludes = key ? ParseFilterExcludesDeleted(order.filter, error) : std::nullopt;
  if (!key || !excludes) {
    Fail(error);
    return nullptr;
  }
  const std::string name = Upper(order.name);
  // After upper-casing, a name must have 1 to 10 characters and contain no slash, backslash, dot
  // or space.
  if (name.empty() || name.size() > 10 || name.find_first_of("/\\. ") != std::string::npos) {
    Fail("tag name '" + order.name + "' must have 1 to 10 letters or digits");
    return nullptr;
  }
  auto tag = std::make_unique<Tag>();
  tag->name_ = name;
  tag->filter_ = order.filter;
  tag->key_ = std::move(*key);
  tag->excludeDeleted_ = *excludes;
  // Entries are the key length plus the 4-byte record number.
  tag->entries_ = OrderedIndex(static_cast<size_t>(tag->key_.length) + 4);
  size_t count = 0;
  const std::string flat = BuildSortedEntries(tag->key_, tag->excludeDeleted_, count);
  tag->entries_.Assign(flat, count);
  return tag;
}

Tag* Table::BuildTag(const TagSpec& order) {
  if (fd_ < 0) {
    Fail("the table is closed");
    return nullptr;
  }
  if (!FlushRecord()) return nullptr;
  // The tag has no path_, so WriteTag never writes it to a file.
  auto tag = BuildTagEntries(order);
  if (!tag) return nullptr;
  Tag* raw = tag.get();
  AttachTag(std::move(tag));
  return raw;
}

std::optional<std::string> Table::VerifyEntries(const KeyExpression& key, bool excludeDeleted,
                                                std::string_view entries, size_t count) const {
  // Returns the first problem as text, or nothing when entries and records agree exactly.
  const size_t kl = static_cast<size_t>(key.length);
  const size_t es = kl + 4;
  // Indexed by record number; slot 0 is unused.
  std::vector<bool> seen(static_cast<size_t>(recCount_) + 1, false);
  std::string recordKey(kl, ' ');
  for (size_t i = 0; i < count; ++i) {
    const char* e = entries.data() + i * es;
    const uint32_t rec = GetBe32(e + kl);
    const std::string where = "entry " + std::to_string(i + 1) + " (record " + std::to_string(rec) + ")";
    // Keys must not decrease; the record numbers of equal keys may come in any order.
    if (i > 0 && std::memcmp(e - es, e, kl) > 0)
      return where + " with key '" + Printable({e, kl}) + "' is out of key order";
    if (rec < 1 || rec > recCount_)
      return where + ": the table has " + std::to_string(recCount_) + " records";
    if (seen[rec]) return where + ": the record is in the index twice";
    seen[rec] = true;
    const char* r = RecordData(rec);
    if (excludeDeleted && r[0] == '*') return where + ": the record is marked deleted";
    key.MakeKey(r, recordKey.data());
    if (std::memcmp(recordKey.data(), e, kl) != 0)
      return where + " has key '" + Printable({e, kl}) + "', the record's key is '" +
             Printable(recordKey) + "'";
  }
  // Each record that the tag should hold but that no entry named.
  for (uint32_t r = 1; r <= recCount_; ++r) {
    const char* rec = RecordData(r);
    if (seen[r] || (excludeDeleted && rec[0] == '*')) continue;
    key.MakeKey(rec, recordKey.data());
    return "record " + std::to_string(r) + " with key '" + Printable(recordKey) +
           "' is missing from the index";
  }
  return std::nullopt;
}

std::unique_ptr<Tag> Table::ReadTagFile(const fs::path& file, std::string& problem,
                                        bool staleAllowed) {
  // The file stays open with the tag; it is read under its read lock.
  int fd = readOnly_ ? -1 : ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  // Without write permission the file is still opened, for reading.
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  std::optional<std::string> bytes;
  if (fd >= 0) {
    std::string error;
    ScopedLock lock;
    struct stat st{};
    if (lock.Take(fd, kIndexLockOffset, LockMode::kRead, error) && ::fstat(fd, &st) == 0 &&
        S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= (size_t{1} << 31)) {
      bytes.emplace(static_cast<size_t>(st.st_size), '\0');
      if (!ReadAllAt(fd, bytes->data(), bytes->size(), 0)) bytes.reset();
    }
  }
  if (!bytes) {
    if (fd >= 0) ::close(fd);
    problem = "cannot read index file " + file.string();
    return nullptr;
  }
  // Closes the descriptor on every early return below; setting fd to -1 at the end hands it to the
  // tag.
  struct FdCloser {
    int& fd;
    ~FdCloser() {
      if (fd >= 0) ::close(fd);
    }
  } closer{fd};
  std::string error;
  auto contents = ParseNtx(*bytes, error);
  if (!contents) {
    problem = file.string() + ": " + error;
    return nullptr;
  }
  auto key = ParseKeyExpression(contents->header.expression, layout_.fields, error);
  if (!key) {
    problem = file.string() + " does not belong to " + dbfPath_.string() + ": " + error;
    return nullptr;
  }
  // The stored key size must equal what the expression gives on this table's fields.
  if (static_cast<uint32_t>(key->length) != contents->header.keySize) {
    problem = file.string() + " does not belong to " + dbfPath_.string() + ": key size " +
              std::to_string(contents->header.keySize) + ", the key expression gives " +
              std::to_string(key->length);
    return nullptr;
  }
  auto excludes = ParseFilterExcludesDeleted(contents->header.filter, error);
  if (!excludes) {
    problem = file.string() + ": " + error;
    return nullptr;
  }
  if (auto diff = VerifyEntries(*key, *excludes, contents->entries, contents->count)) {
    // Another program holding the table open may not have written its
    // latest index changes yet: the entries are then built from the records,
    // and the file is brought up to date by whoever writes it next.
    if (!staleAllowed || !OpenElsewhere(fd_)) {
      problem = file.string() + " does not match " + dbfPath_.string() + ": " + *diff;
      return nullptr;
    }
    contents->entries = BuildSortedEntries(*key, *excludes, contents->count);
  }
  const size_t kl = static_cast<size_t>(key->length);
  const size_t es = kl + 4;
  std::string& flat = contents->entries;
  // Puts equal keys in record order, as this code keeps them.
  SortEqualKeys(flat, contents->count, kl);
  auto tag = std::make_unique<Tag>();
  // The header's tag name, or else the file's stem, upper-cased so that FindTag and AttachTag
  // match it.
  tag->name_ = Upper(contents->header.tagName.empty() ? file.stem().string()
                                                      : contents->header.tagName);
  tag->filter_ = contents->header.filter;
  tag->path_ = file;
  tag->key_ = std::move(*key);
  tag->excludeDeleted_ = *excludes;
  tag->version_ = contents->header.version;
  tag->signature_ = contents->header.signature;
  tag->unique_ = contents->header.unique;
  tag->keyDecimals_ = contents->header.keyDecimals;
  tag->entries_ = OrderedIndex(es);
  tag->entries_.Assign(flat, contents->count);
  tag->fd_ = fd;
  // A non-negative size marks the tag as read from its file, so WriteTag and Refresh compare
  // counters.
  tag->seenSize_ = static_cast<int64_t>(bytes->size());
  fd = -1;
  return tag;
}

Tag* Table::OpenTag(const fs::path& path) {
  if (fd_ < 0) {
    Fail("the table is closed");
    return nullptr;
  }
  if (!FlushRecord()) return nullptr;
  const fs::path file = files::ResolveExisting(WithExtension(path, ".ntx"));
  std::string problem;
  auto tag = ReadTagFile(file, problem, true);
  if (!tag) {
    Fail(problem);
    if (engine_ != nullptr && engine_->Options().messageForFailedOpen) engine_->Message(problem);
    return nullptr;
  }
  Tag* raw = tag.get();
  AttachTag(std::move(tag));
  return raw;
}

bool Table::CloseTag(Tag* tag) {
  for (auto it = tags_.begin(); it != tags_.end(); ++it) {
    if (it->get() != tag) continue;
    if (!FlushRecord()) return false;
    // The tag is written if dirty and synced if unsynced; it is removed even when either step
    // fails.
    const bool ok = (!tag->dirty_ || WriteTag(*tag)) && (!tag->unsynced_ || SyncFile(tag->fd_));
    if (selected_ == tag) selected_ = nullptr;
    tags_.erase(it);
    return ok;
  }
  return Fail("the tag is not open on this table");
}

Tag* Table::FindTag(std::string_view name) const {
  // Names match case-insensitively, because tag names are held upper-cased.
  const std::string wanted = Upper(std::string(name));
  for (const auto& tag : tags_)
    if (tag->name_ == wanted) return tag.get();
  return nullptr;
}

void Table::TagSelect(Tag* tag) {
  if (tag == nullptr) {
    selected_ = nullptr;
    return;
  }
  // A pointer to a tag not attached to this table leaves the selection as it was.
  for (const auto& t : tags_)
    if (t.get() == tag) selected_ = tag;
}

int Table::TagSync(Tag* tag) {
  if (fd_ < 0) return FailCode("the table is closed");
  // A pending edit is written before the new order applies.
  if (!FlushRecord()) return kError;
  TagSelect(tag);
  return kSuccess;
}

std::optional<std::string> CheckTagFile(Table& table, const fs::path& path) {
  if (!table.FlushRecord()) return table.error_;
  const fs::path file = files::ResolveExisting(WithExtension(path, ".ntx"));
  std::string problem;
  // Reads and verifies the file as OpenTag does, but keeps no tag; the first problem is returned.
  if (!table.ReadTagFile(file, problem)) return problem;
  return std::nullopt;
}

// ---------------------------------------------------------------- fields

FieldHandle Table::Field(std::string_view name) const {
  // Upper-cased and stripped of trailing spaces, then matched exactly against the field names.
  std::string wanted = Upper(std::string(name));
  while (!wanted.empty() && wanted.back() == ' ') wanted.pop_back();
  for (const auto& f : layout_.fields)
    if (f.name == wanted) return &f;
  if (engine_ != nullptr) {
    engine_->SetError("the table " + dbfPath_.string() + " has no field " + wanted);
    if (engine_->Options().messageForMissingField) engine_->Message(engine_->LastError());
  }
  return nullptr;
}

std::string_view Table::StrView(FieldHandle f) const {
  if (f == nullptr) return {};
  // A view into the current record buffer, valid until the buffer next changes.
  return std::string_view(buffer_.data() + f->offset, static_cast<size_t>(f->length));
}

std::string Table::Str(FieldHandle f) const { return std::string(StrView(f)); }

char Table::Char(FieldHandle f) const { return f == nullptr ? '\0' : buffer_[f->offset]; }

long Table::Long(FieldHandle f) const {
  if (f == nullptr) return 0;
  // Dates are read through Date4Long; every other type is parsed as a number.
  if (f->type == 'D') return Date4Long(StrView(f));
  return ParseNumericInteger(StrView(f));
}

int Table::Int(FieldHandle f) const {
  const long v = Long(f);
  // Clamped, not wrapped: where long is 64-bit, 3000000000 gives INT_MAX.
  return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

double Table::Double(FieldHandle f) const {
  if (f == nullptr) return 0;
  if (f->type == 'D') return static_cast<double>(Date4Long(StrView(f)));
  return ParseNumeric(StrView(f));
}

std::string_view Table::MemoView(FieldHandle f) {
  memoFailed_ = false;
  if (f == nullptr || f->type != 'M') return {};
  const size_t index = static_cast<size_t>(f - layout_.fields.data());
  // Memo text assigned but not yet written is returned as it stands.
  if (pendingMemo_[index]) return *pendingMemo_[index];
  if (!memo_) return {};
  // A blank field gives block 0, which is passed to memo_->Read.
  const auto block = MemoBlock(StrView(f));
  if (!block) {
    memoFailed_ = true;
    Fail(dbfPath_.string() + ", record " + std::to_string(recNo_) + ", field " + f->name +
         ": holds no memo block number");
    return {};
  }
  std::string_view text;
  std::string error;
  if (!memo_->Read(*block, text, error)) {
    memoFailed_ = true;
    Fail(dbfPath_.string() + ", record " + std::to_string(recNo_) + ", field " + f->name + ": " +
         error);
    return {};
  }
  return text;
}

std::string Table::MemoStr(FieldHandle f) { return std::string(MemoView(f)); }

size_t Table::MemoLen(FieldHandle f) { return MemoView(f).size(); }

bool Table::CanAssign(FieldHandle f) {
  if (f == nullptr) return Fail("assignment to a field the table lacks");
  if (fd_ < 0) return Fail("the table is closed");
  if (!writable_) return Fail(dbfPath_.string() + " is read-only");
  // During an append there is no current record, and assignment fills the new one.
  if (!appending_ && (recNo_ < 1 || recNo_ > recCount_))
    return Fail("assignment without a current record");
  return true;
}

bool Table::Assign(FieldHandle f, std::string_view text) {
  if (!CanAssign(f)) return false;
  if (f->type == 'M') return MemoAssign(f, text);
  char* out = buffer_.data() + f->offset;
  const size_t width = static_cast<size_t>(f->length);
  // Numbers are trimmed and right-aligned; too wide a number fills the field with '*'. Example:
  // width 5, " 12 " becomes "   12" and "123456" becomes "*****".
  if (f->type == 'N' || f->type == 'F') {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.size() > width) {
      std::memset(out, '*', width);
    } else {
      std::memset(out, ' ', width - text.size());
      std::memcpy(out + width - text.size(), text.data(), text.size());
    }
  } else {
    // Other types are left-aligned, cut to the width and padded with spaces.
    const size_t n = std::min(width, text.size());
    std::memcpy(out, text.data(), n);
    std::memset(out + n, ' ', width - n);
  }
  changed_ = true;
  return true;
}

bool Table::AssignChar(FieldHandle f, char c) { return Assign(f, std::string_view(&c, 1)); }

bool Table::AssignLong(FieldHandle f, long value) {
  if (!CanAssign(f)) return false;
  char* out = buffer_.data() + f->offset;
  switch (f->type) {
    case 'D':
      Date4Assign(out, value);
      break;
    case 'M':
      return Fail("a number cannot go into memo field " + f->name);
    case 'N':
    case 'F':
      FormatNumeric(static_cast<double>(value), f->length, f->decimals, out);
      break;
    default:
      // Any other type gets the number formatted with no decimals.
      FormatNumeric(static_cast<double>(value), f->length, 0, out);
  }
  changed_ = true;
  return true;
}

bool Table::AssignInt(FieldHandle f, int value) { return AssignLong(f, value); }

bool Table::AssignDouble(FieldHandle f, double value) {
  if (!CanAssign(f)) return false;
  // Dates take the value truncated to a long, as AssignLong receives it.
  if (f->type == 'D') return AssignLong(f, static_cast<long>(value));
  if (f->type == 'M') return Fail("a number cannot go into memo field " + f->name);
  FormatNumeric(value, f->length, (f->type == 'N' || f->type == 'F') ? f->decimals : 0,
                buffer_.data() + f->offset);
  changed_ = true;
  return true;
}

bool Table::MemoAssign(FieldHandle f, std::string_view text) {
  if (!CanAssign(f)) return false;
  if (f->type != 'M') return Assign(f, text);
  if (!memo_) return Fail(dbfPath_.string() + " has no memo file");
  // Held until FlushRecord or Append writes it through WriteMemos, which also sets the field's
  // block number.
  pendingMemo_[static_cast<size_t>(f - layout_.fields.data())] = std::string(text);
  anyPending_ = true;
  changed_ = true;
  return true;
}

bool Table::Blank(FieldHandle f) {
  if (!CanAssign(f)) return false;
  // A memo field is blanked by queuing empty text, which WriteMemos writes like any other memo.
  if (f->type == 'M') return MemoAssign(f, {});
  std::memset(buffer_.data() + f->offset, ' ', static_cast<size_t>(f->length));
  changed_ = true;
  return true;
}

}  // namespace valmor::dbase
