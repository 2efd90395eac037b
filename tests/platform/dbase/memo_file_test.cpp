// Memo files: damaged headers, the blocks a memo owns as other engines lay
// them out, and several writers on one memo file.
#include "platform/dbase/memo_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/dbase/file_locks.h"
#include "platform/dbase/table.h"
#include "platform/dbase/table_test_util.h"

namespace valmor::dbase {
namespace {

using testing::ReadBytes;
using testing::RunCommand;
using testing::TempDir;
using testing::WriteBytes;

// Every fixture table has a 10-character code and a memo field, whose 10-wide field holds the
// memo's first block number as right-aligned text.
const std::vector<FieldDef> kNotes = {{"CODE", 'C', 10, 0}, {"NOTE", 'M', 10, 0}};
const char* const kPeer = "/work/shared/tools/xbase-peer/xbpeer";

// Without arguments the tool prints its usage and exits with 2.
bool PeerRuns() { return RunCommand(std::string(kPeer) + " >/dev/null 2>&1") == 2; }

// Turns each byte into two lowercase hex digits, high nibble first, so "ab" gives "6162", matching
// how the peer tool prints memos.
std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

// Builds a header block of kMemoBlockSize zero bytes whose first four bytes hold next,
// little-endian, so 3 gives 03 00 00 00.
std::string Header(uint32_t next) {
  std::string header(kMemoBlockSize, '\0');
  for (int i = 0; i < 4; ++i) header[i] = static_cast<char>((next >> (8 * i)) & 0xFF);
  return header;
}

// Reads the next-free block number from a whole memo file. A failed parse fails the test and
// returns 0.
uint32_t HeaderNext(const std::string& file) {
  uint32_t next = 0;
  std::string error;
  EXPECT_TRUE(ParseMemoHeader(file, next, error)) << error;
  return next;
}

class MemoFileTest : public ::testing::Test {
 protected:
  MemoFileTest() {
    engine.Options().autoOpen = false;
    engine.Options().createOverwrites = true;
    engine.Options().messageForFailedOpen = false;
    engine.Options().messageForMissingField = false;
  }
  std::unique_ptr<Table> Create() {
    auto t = Table::Create(engine, dir / "notes", kNotes, {});
    EXPECT_TRUE(t) << engine.LastError();
    return t;
  }
  std::unique_ptr<Table> Open() {
    auto t = Table::Open(engine, dir / "notes");
    EXPECT_TRUE(t) << engine.LastError();
    return t;
  }
  // Returns false if AppendStart or Append fails, so a test can assert that a memo was refused and
  // then read Error().
  bool Add(Table& t, const std::string& code, const std::string& memo) {
    if (t.AppendStart() != kSuccess) return false;
    t.Blank();
    t.Assign(t.Field("CODE"), code);
    t.MemoAssign(t.Field("NOTE"), memo);
    return t.Append() == kSuccess;
  }
  std::string Memo(Table& t, uint32_t record) {
    EXPECT_EQ(t.Go(record), kSuccess);
    return t.MemoStr(t.Field("NOTE"));
  }
  // Runs the peer in the temp folder so that relative names reach the same files. Without status,
  // a nonzero exit fails the test. Trailing line ends are stripped so output compares with bare
  // strings.
  std::string Peer(const std::string& args, int* status = nullptr) {
    std::string out;
    const int rc = RunCommand("cd " + dir.Path().string() + " && " + kPeer + " " + args, &out);
    if (status != nullptr)
      *status = rc;
    else
      EXPECT_EQ(rc, 0) << args;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  Engine engine;
  TempDir dir;
};

TEST(MemoFreeSpace, AHeaderBeyondTheFileGivesWayToTheFileSize) {
  const uint64_t b = kMemoBlockSize;
  struct Case {
    uint32_t header;
    uint64_t size;
    uint64_t next;
    bool wrong;
    bool refused;
  } cases[] = {
      {1, b, 1, false, false},
      {3, 3 * b, 3, false, false},
      {2, 3 * b, 3, false, false},           // data past the header's block stays
      {3, 2 * b + 10, 3, false, false},      // a last memo without padding
      {0, 3 * b, 3, true, false},            // would overwrite the header
      {4, 3 * b, 3, true, false},            // beyond the file
      {0xFFFFFFFFu, 3 * b, 3, true, false},  // the counter would wrap
      {0xFFFFFFFFu, kMemoBlockLimit * b, kMemoBlockLimit, false, true},
      {5, (kMemoBlockLimit + 7) * b, kMemoBlockLimit, false, true},
  };
  // In every case the next free block is the file size in blocks rounded up, capped at
  // kMemoBlockLimit. A header behind that is accepted. A header of 0, one past the file, or one
  // that would wrap is flagged, and reaching the limit gives a refusal instead.
  for (const auto& c : cases) {
    const MemoFreeSpace space = CheckMemoFreeSpace(c.header, c.size);
    EXPECT_EQ(space.nextFree, c.next) << c.header << " " << c.size;
    EXPECT_EQ(space.headerWrong, c.wrong) << c.header << " " << c.size;
    EXPECT_EQ(!space.refusal.empty(), c.refused) << c.header << " " << c.size;
  }
  // A memo owns its bytes plus one end mark, rounded up to 512-byte blocks: 511 bytes still fit
  // one block, and 512 need two.
  EXPECT_EQ(MemoBlocksOwned(0), 1u);
  EXPECT_EQ(MemoBlocksOwned(511), 1u);
  EXPECT_EQ(MemoBlocksOwned(512), 2u);
  EXPECT_EQ(MemoBlocksOwned(1023), 2u);
}

TEST_F(MemoFileTest, ADamagedNextFreeBlockIsRepairedAndNothingIsOverwritten) {
  const std::string older[] = {"first", std::string(700, 'b'), "third"};
  // The damaged values are: one that would wrap, one far past the file, one pointing into the
  // second memo's blocks, and 0, which would put the next memo over the header.
  for (uint32_t damage : {0xFFFFFFFFu, 1000u, 2u, 0u}) {
    SCOPED_TRACE(damage);
    auto t = Create();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Add(*t, "OLD", older[i]));
    ASSERT_TRUE(t->Close());
    std::string dbt = ReadBytes(dir / "notes.dbt");
    // The header block plus 1, 2 and 1 blocks for the three memos make 5, and the clean header
    // names that count.
    const uint32_t blocks = static_cast<uint32_t>(dbt.size() / kMemoBlockSize);
    ASSERT_EQ(HeaderNext(dbt), blocks);
    // Only the first four bytes, the next-free number, are overwritten.
    dbt.replace(0, 4, Header(damage).substr(0, 4));
    WriteBytes(dir / "notes.dbt", dbt);

    // Opening and reading leave the file as it is.
    t = Open();
    EXPECT_EQ(Memo(*t, 2), older[1]);
    ASSERT_TRUE(t->Close());
    EXPECT_EQ(ReadBytes(dir / "notes.dbt"), dbt);

    t = Open();
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(Add(*t, "NEW", std::string(600 + i, 'n'))) << t->Error();
    ASSERT_EQ(t->Go(1), kSuccess);
    t->MemoAssign(t->Field("NOTE"), std::string(2000, 'g'));  // moves to the end
    ASSERT_TRUE(t->Close()) << t->Error();

    t = Open();
    EXPECT_EQ(Memo(*t, 1), std::string(2000, 'g'));
    for (int i = 1; i < 3; ++i) EXPECT_EQ(Memo(*t, static_cast<uint32_t>(i + 1)), older[i]);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Memo(*t, static_cast<uint32_t>(i + 4)), std::string(600 + i, 'n'));
    const std::string after = ReadBytes(dir / "notes.dbt");
    // Original 5 blocks, plus 3 new memos of two blocks each, plus 4 blocks for the 2000-byte memo
    // and its end mark: 5 + 6 + 4 = 15 blocks.
    EXPECT_EQ(after.size(), (blocks + 3 * 2 + 4) * kMemoBlockSize);
    EXPECT_EQ(HeaderNext(after), after.size() / kMemoBlockSize);
    t->Close();
  }
}

TEST_F(MemoFileTest, AMemoFileAtTheLastBlockNumberRefusesWhatWouldNotFit) {
  auto t = Create();
  ASSERT_TRUE(Add(*t, "A", "kept"));
  ASSERT_TRUE(t->Close());
  // A sparse file whose next memo can take one more block, as the 32-bit
  // header and the ten-digit field can just name it.
  const uint64_t lastBlock = kMemoBlockLimit - 1;
  // Growing the file sparsely to lastBlock blocks makes the size rule put the next free block at
  // lastBlock.
  if (::truncate((dir / "notes.dbt").c_str(), static_cast<off_t>(lastBlock * kMemoBlockSize)) != 0)
    GTEST_SKIP() << "the file system holds no 2 TB sparse file";
  {
    std::FILE* f = std::fopen((dir / "notes.dbt").c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    // The header is set to a value that would wrap, so the next free block comes from the file
    // size.
    std::fwrite(Header(0xFFFFFFFFu).data(), 1, 4, f);
    std::fclose(f);
  }
  t = Open();
  // A one-block memo fits exactly into lastBlock, and the field then holds that block number as
  // text.
  ASSERT_TRUE(Add(*t, "B", "in the last block")) << t->Error();
  EXPECT_EQ(t->Str(t->Field("NOTE")), std::to_string(lastBlock));
  // The file now reaches the limit, so a further memo is refused and the append fails with an
  // error that names the memo.
  EXPECT_FALSE(Add(*t, "C", "no room")) << "appended past the last block";
  EXPECT_NE(t->Error().find("memo"), std::string::npos) << t->Error();
  t->Close();
  t = Open();
  EXPECT_EQ(Memo(*t, 1), "kept");
  EXPECT_EQ(Memo(*t, 2), "in the last block");
  ASSERT_EQ(t->Go(1), kSuccess);
  // 600 bytes need two blocks, more than "kept" owns, so the memo would move past the limit.
  // Either the assignment or the flush must fail.
  EXPECT_FALSE(t->MemoAssign(t->Field("NOTE"), std::string(600, 'x')) && t->Flush());
  EXPECT_NE(t->Error().find("more than a memo file can address"), std::string::npos) << t->Error();
  // The table is dropped without Close after the failed write, and the reopen shows that record 1
  // kept its old memo.
  t.reset();
  t = Open();
  EXPECT_EQ(Memo(*t, 1), "kept");
  t->Close();
  std::filesystem::remove(dir / "notes.dbt");
}

// Another engine ends a 511-byte memo in its one block and lets the second
// 0x1A spill into the next block, which the next memo then takes.
TEST_F(MemoFileTest, A511ByteMemoOwnsOneBlockAndRewritesStayInsideIt) {
  const std::string a511(511, 'a');
  auto t = Create();
  ASSERT_TRUE(Add(*t, "A", "x"));
  ASSERT_TRUE(Add(*t, "B", "y"));
  ASSERT_TRUE(t->Close());
  // Built by hand: the header names block 3, block 1 holds 511 'a' plus one end mark that fills
  // it, and block 2 holds NEXT with two end marks.
  std::string dbt = Header(3);
  dbt += a511 + "\x1A";
  dbt += std::string("NEXT\x1A\x1A") + std::string(kMemoBlockSize - 6, '\0');
  WriteBytes(dir / "notes.dbt", dbt);

  // 511 fills the owned block with one end mark, 510 leaves room for two, and 200 is well inside.
  // All three must be rewritten in block 1.
  for (size_t length : {511u, 510u, 200u}) {
    SCOPED_TRACE(length);
    WriteBytes(dir / "notes.dbt", dbt);
    t = Open();
    EXPECT_EQ(Memo(*t, 1), a511);
    EXPECT_EQ(Memo(*t, 2), "NEXT");
    const std::string text(length, 'r');
    ASSERT_TRUE(t->Go(1) == kSuccess && t->MemoAssign(t->Field("NOTE"), text));
    ASSERT_TRUE(t->Flush()) << t->Error();
    EXPECT_EQ(t->Str(t->Field("NOTE")), "         1");  // in place
    ASSERT_TRUE(t->Close());
    t = Open();
    EXPECT_EQ(Memo(*t, 1), text);
    EXPECT_EQ(Memo(*t, 2), "NEXT");
    t->Close();
    const std::string now = ReadBytes(dir / "notes.dbt");
    // Everything from block 2 on, and the header's next-free number, must be unchanged, so the
    // rewrite stayed inside block 1.
    EXPECT_EQ(now.substr(2 * kMemoBlockSize), dbt.substr(2 * kMemoBlockSize));
    EXPECT_EQ(now.substr(0, 4), dbt.substr(0, 4));
  }
  // A text longer than the owned block moves to the end.
  t = Open();
  ASSERT_EQ(t->Go(1), kSuccess);
  ASSERT_TRUE(t->MemoAssign(t->Field("NOTE"), std::string(512, 'm')) && t->Flush());
  // 512 bytes plus an end mark need two blocks, so the memo moves to block 3, the one the header
  // named as next free.
  EXPECT_EQ(t->Str(t->Field("NOTE")), "         3");
  EXPECT_EQ(Memo(*t, 2), "NEXT");
  // The byte that ends a memo cannot be part of one.
  ASSERT_EQ(t->Go(2), kSuccess);
  // The text is split into two literals because a hex escape takes every following hex digit, and
  // "\x1Ab" would swallow the b.
  t->MemoAssign(t->Field("NOTE"),
                "a\x1A"
                "b");
  EXPECT_FALSE(t->Flush());
  t.reset();
}

TEST_F(MemoFileTest, MemosOfThePeerEngineReadAndRewriteWithoutHarm) {
  if (!PeerRuns()) GTEST_SKIP() << "the xBase peer tool is missing or does not run: " << kPeer;
  auto t = Create();
  ASSERT_TRUE(t->Close());
  const std::string a511(511, 'a');
  // The peer writes a 511-byte memo and then a short one, the layout the hand-built file above
  // copies.
  Peer("append notes.dbf CODE=A NOTE=" + a511);
  Peer("append notes.dbf CODE=B NOTE=second");
  t = Open();
  EXPECT_EQ(Memo(*t, 1), a511);
  EXPECT_EQ(Memo(*t, 2), "second");
  for (size_t length : {511u, 510u}) {
    const std::string text(length, 'r');
    ASSERT_EQ(t->Go(1), kSuccess);
    ASSERT_TRUE(t->MemoAssign(t->Field("NOTE"), text) && t->Flush()) << t->Error();
    EXPECT_EQ(Memo(*t, 2), "second");
    // The peer prints the stored memo as hex, so the expected text goes through Hex.
    EXPECT_EQ(Peer("memo notes.dbf 1 NOTE"), Hex(text));
    EXPECT_EQ(Peer("memo notes.dbf 2 NOTE"), Hex("second"));
  }
  ASSERT_TRUE(t->Close());

  // The peer appends while this engine holds the memo file open: the next
  // memo written here goes after the peer's.
  std::string error;
  // The memo file is opened here before the peer appends its 700-byte memo.
  auto memo = MemoFile::Open(dir / "notes.dbt", error);
  ASSERT_TRUE(memo) << error;
  Peer("append notes.dbf CODE=C NOTE=" + std::string(700, 'p'));
  uint32_t block = 0;
  // The peer's memo must still read intact after this write, so the block chosen here lies past
  // it.
  ASSERT_TRUE(memo->Write(0, "ours", block, error)) << error;
  EXPECT_EQ(Peer("memo notes.dbf 3 NOTE"), Hex(std::string(700, 'p')));
  std::string_view text;
  ASSERT_TRUE(memo->Read(block, text, error)) << error;
  EXPECT_EQ(text, "ours");
}

TEST_F(MemoFileTest, AMemoAppendedByAnotherWriterCanBeReadAtOnce) {
  Create()->Close();
  std::string error;
  auto reader = MemoFile::Open(dir / "notes.dbt", error);
  auto writer = MemoFile::Open(dir / "notes.dbt", error);
  ASSERT_TRUE(reader && writer) << error;
  uint32_t block = 0;
  ASSERT_TRUE(writer->Write(0, std::string(900, 'w'), block, error)) << error;
  std::string_view text;
  ASSERT_TRUE(reader->Read(block, text, error)) << error;
  EXPECT_EQ(text, std::string(900, 'w'));
  // And the reader, writing next, appends after it.
  uint32_t second = 0;
  ASSERT_TRUE(reader->Write(0, "after", second, error)) << error;
  // 900 bytes plus the end mark take two blocks, so the reader's write lands two blocks after the
  // writer's memo, which shows it saw that append.
  EXPECT_EQ(second, block + 2);
  ASSERT_TRUE(writer->Read(block, text, error) && text == std::string(900, 'w'));
}

// Another engine locks the memo file's first byte with a classic process
// lock while it writes memo blocks.
TEST_F(MemoFileTest, AMemoWriteWaitsForTheLockOfAnotherProgram) {
  Create()->Close();
  const auto path = dir / "notes.dbt";
  // Another engine's classic process lock; it ends with the process.
  const pid_t child = testing::HoldLock(path, 0, std::chrono::milliseconds(400));
  ASSERT_GT(child, 0);
  std::string error;
  auto memo = MemoFile::Open(path, error);
  ASSERT_TRUE(memo) << error;
  {
    const int fd = ::open(path.c_str(), O_RDWR);
    // The wait is cut to 50 ms for this one probe and then restored, so the probe gives up while
    // the child still holds the lock.
    const auto wait = LockWait();
    SetLockWait(std::chrono::milliseconds(50));
    EXPECT_FALSE(LockBytes(fd, 0, 1, LockMode::kWrite, error));
    SetLockWait(wait);
    EXPECT_NE(error.find("another program holds the lock"), std::string::npos) << error;
    ::close(fd);
  }
  const auto start = std::chrono::steady_clock::now();
  uint32_t block = 0;
  EXPECT_TRUE(memo->Write(0, "after the other", block, error)) << error;
  // Write must block until the child's lock ends. Allowing for the time already spent, at least
  // 200 ms of the 400 ms hold remain.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  ::waitpid(child, nullptr, 0);
  std::string_view text;
  ASSERT_TRUE(memo->Read(block, text, error) && text == "after the other");
}

TEST_F(MemoFileTest, TwoProcessesAppendingToOneMemoFileKeepEveryMemo) {
  Create()->Close();
  const auto path = dir / "notes.dbt";
  constexpr int kWrites = 150;
  std::FILE* report[2] = {};
  pid_t children[2] = {};
  // Both open the file, then wait until both are there and start at once.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  for (int p = 0; p < 2; ++p) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    children[p] = ::fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      ::close(fds[0]);
      ::close(go[1]);
      std::string error;
      auto memo = MemoFile::Open(path, error);
      char byte;
      // Each child blocks here until every write end of the go pipe is closed, which happens when
      // the parent closes its own. The read then returns 0 in both children at once.
      while (::read(go[0], &byte, 1) > 0) {
      }
      for (int i = 0; memo && i < kWrites; ++i) {
        uint32_t block = 0;
        // Lengths run from 100 to 999 bytes, so each memo takes one or two blocks. The appended
        // index keeps every text distinct.
        const std::string text(static_cast<size_t>(100 + (i * 37) % 900),
                               static_cast<char>('a' + p));
        if (!memo->Write(0, text + std::to_string(i), block, error)) break;
        // Each child reports the index and block of each write to the parent, over its own pipe.
        const std::string line = std::to_string(i) + " " + std::to_string(block) + "\n";
        if (::write(fds[1], line.data(), line.size()) < 0) break;
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    report[p] = ::fdopen(fds[0], "r");
  }
  ::close(go[0]);
  ::close(go[1]);
  std::map<uint32_t, std::string> expected;
  for (int p = 0; p < 2; ++p) {
    int i = 0;
    unsigned block = 0;
    int got = 0;
    while (std::fscanf(report[p], "%d %u", &i, &block) == 2) {
      ++got;
      const std::string text(static_cast<size_t>(100 + (i * 37) % 900), static_cast<char>('a' + p));
      // No two writes may claim the same block, and a duplicate makes emplace fail.
      EXPECT_TRUE(expected.emplace(block, text + std::to_string(i)).second) << "block " << block;
    }
    std::fclose(report[p]);
    int status = 0;
    ::waitpid(children[p], &status, 0);
    EXPECT_EQ(got, kWrites);
  }
  std::string error;
  auto memo = MemoFile::Open(path, error);
  ASSERT_TRUE(memo) << error;
  int wrong = 0;
  for (const auto& [block, text] : expected) {
    std::string_view stored;
    // Each reported block must read back exactly its own text, so no write overwrote another.
    if (!memo->Read(block, stored, error) || stored != text) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace valmor::dbase
