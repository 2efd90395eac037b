// Tables shared with other processes: locks at the offsets Clipper-compatible
// engines use, appends of two processes at once, index files updated in
// place, and a Clipper-compatible peer engine (xbpeer) on the same files.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>
#include <thread>

#include "platform/dbase/file_locks.h"
#include "platform/dbase/table.h"
#include "platform/dbase/table_test_util.h"

namespace valmor::dbase {
namespace {

using testing::HoldLock;
using testing::ReadBytes;
using testing::RunCommand;
using testing::TempDir;
using testing::WriteBytes;

const char* const kPeer = "/work/shared/tools/xbase-peer/xbpeer";

// The tool must exist and be executable, and running it must not give the shell's 127, command not
// found.
bool HavePeer() {
  return ::access(kPeer, X_OK) == 0 && RunCommand(std::string(kPeer) + " >/dev/null 2>&1") != 127;
}

// Single-quotes a path for the shell so that spaces stay within one argument.
std::string Q(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

class SharingTest : public ::testing::Test {
 protected:
  SharingTest() {
    engine.Options().autoOpen = false;
    engine.Options().createOverwrites = true;
  }
  // Several tests shorten the lock wait with SetLockWait, and it is set back to 10 seconds here
  // for the tests that follow.
  ~SharingTest() override { SetLockWait(std::chrono::seconds(10)); }

  // Every table here has the BYCODE index on CODE with a condition, by default leaving deleted
  // records out.
  std::unique_ptr<Table> MakeItems(const std::string& filter = ".NOT. DELETED()") {
    return Table::Create(engine, dir / "items",
                         {{"CODE", 'C', 10, 0}, {"QTY", 'N', 5, 0}, {"NOTE", 'M', 10, 0}},
                         {{"BYCODE", "CODE", filter}});
  }
  // Returns Append's result. The memo is assigned only for a non-empty note, so otherwise it stays
  // blank.
  static int Add(Table& t, const std::string& code, const std::string& note = {}) {
    t.AppendStart();
    t.Blank();
    t.Assign(t.Field("CODE"), code);
    if (!note.empty()) t.MemoAssign(t.Field("NOTE"), note);
    return t.Append();
  }

  Engine engine;
  TempDir dir;
};

// Reads a little-endian 16-bit value at the given offset, so bytes 07 00 give 7.
uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               (static_cast<unsigned char>(b[at + 1]) << 8));
}

TEST_F(SharingTest, IndexHeaderTellsWhetherItHasAConditionAndKeepsFlagsItWasReadWith) {
  {
    auto t = Table::Create(engine, dir / "items", {{"CODE", 'C', 10, 0}},
                           {{"LIVE", "CODE", ".NOT. DELETED()"}, {"ALL", "CODE", ""}});
    ASSERT_TRUE(t) << engine.LastError();
    ASSERT_EQ(Add(*t, "A"), kSuccess);
    ASSERT_TRUE(t->Close());
  }
  // The first two bytes hold the signature: 7 for an index with a condition and 6 for one without.
  EXPECT_EQ(Le16(ReadBytes(dir / "live.ntx"), 0), 7);
  EXPECT_EQ(Le16(ReadBytes(dir / "all.ntx"), 0), 6);

  // Flags another engine wrote stay when the index is written back.
  std::string all = ReadBytes(dir / "all.ntx");
  all[16] = 2;    // key decimals
  all[278] = 1;   // unique
  WriteBytes(dir / "all.ntx", all);
  // Bytes 2 and 3 hold a counter that each write back of the index raises by one.
  const uint16_t version = Le16(all, 2);
  {
    auto t = Table::Open(engine, dir / "items");
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->OpenTag(dir / "all")) << engine.LastError();
    ASSERT_EQ(Add(*t, "B"), kSuccess);
    ASSERT_TRUE(t->Close());
  }
  const std::string written = ReadBytes(dir / "all.ntx");
  EXPECT_EQ(Le16(written, 0), 6);
  EXPECT_EQ(written[16], 2);
  EXPECT_EQ(written[278], 1);
  EXPECT_EQ(Le16(written, 2), version + 1);
}

TEST_F(SharingTest, PeerLeavesDeletedRecordsOutOfAnIndexWithACondition) {
  if (!HavePeer()) GTEST_SKIP() << "the xBase peer tool " << kPeer << " is missing";
  {
    auto t = MakeItems();
    ASSERT_TRUE(t) << engine.LastError();
    for (const char* code : {"C", "A", "B"}) ASSERT_EQ(Add(*t, code), kSuccess);
    ASSERT_TRUE(t->Close());
  }
  const auto dbf = dir / "items.dbf", ntx = dir / "bycode.ntx";
  // The peer deletes record 2, whose code is A, and the conditional index must drop it.
  ASSERT_EQ(RunCommand(std::string(kPeer) + " delete " + Q(dbf) + " 2 " + Q(ntx)), 0);
  std::string out;
  ASSERT_EQ(RunCommand(std::string(kPeer) + " walk " + Q(dbf) + " " + Q(ntx), &out), 0);
  // The first line shows the key, condition and other header values. The rest walk the keys in
  // order, so only B (record 3) and C (record 1) remain.
  EXPECT_EQ(out,
            "CODE\t.NOT. DELETED()\tF\t10\t0\tF\n"
            "3\tB         \n"
            "1\tC         \n");
}

// Each child opens the table, waits until `start` closes and appends
// `count` records with a memo naming the record.
void AppendFromChild(const std::filesystem::path& path, const std::string& prefix, int count,
                     int start) {
  // The child builds its own Engine, independent of the parent's.
  Engine engine;
  engine.Options().autoOpen = false;
  auto t = Table::Open(engine, path);
  // The exit codes tell failures apart: 2 for the open, 3 for an append, 4 for the close.
  if (!t || t->OpenTag(path.parent_path() / "bycode") == nullptr) ::_exit(2);
  char c;
  (void)!::read(start, &c, 1);
  for (int i = 0; i < count; ++i) {
    const std::string code = prefix + std::to_string(i);
    t->AppendStart();
    t->Blank();
    t->Assign(t->Field("CODE"), code);
    // The memo carries 0 to 699 padding dots depending on i, so memos take one or two blocks.
    t->MemoAssign(t->Field("NOTE"), "memo of " + code + std::string(static_cast<size_t>(i % 700), '.'));
    if (t->Append() != kSuccess) ::_exit(3);
  }
  ::_exit(t->Close() ? 0 : 4);
}

TEST_F(SharingTest, TwoProcessesAppendingAtOnceKeepEveryRecordMemoAndIndexEntry) {
  ASSERT_TRUE(MakeItems()) << engine.LastError();
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> children;
  for (const char* prefix : {"A", "B"}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(start[1]);
      AppendFromChild(dir / "items", prefix, 500, start[0]);
    }
    children.push_back(pid);
  }
  ::close(start[0]);
  // Gives both children time to open the table and its index before the start.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ::close(start[1]);  // both start at once
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  auto t = Table::Open(engine, dir / "items");
  ASSERT_TRUE(t);
  // Each child appended 500 records.
  ASSERT_EQ(t->RecCount(), 1000u);
  std::set<std::string> codes;
  for (uint32_t r = 1; r <= t->RecCount(); ++r) {
    ASSERT_EQ(t->Go(r), kSuccess);
    std::string code = t->Str(t->Field("CODE"));
    code.erase(code.find_last_not_of(' ') + 1);
    // The number after the prefix rebuilds the memo text expected for that record.
    const int i = std::stoi(code.substr(1));
    EXPECT_EQ(t->MemoStr(t->Field("NOTE")),
              "memo of " + code + std::string(static_cast<size_t>(i % 700), '.'))
        << "record " << r;
    codes.insert(code);
  }
  EXPECT_EQ(codes.size(), 1000u);
  // CheckTagFile gives no message when the index matches the table, so it holds every record of
  // both children.
  EXPECT_EQ(CheckTagFile(*t, dir / "bycode"), std::nullopt);
}

TEST_F(SharingTest, AppendWaitsForTheAppendLockAndGivesUpWithAClearError) {
  auto t = MakeItems();
  ASSERT_TRUE(t);
  ASSERT_EQ(Add(*t, "A"), kSuccess);
  const auto dbf = dir / "items.dbf";

  // A lock on offset 1000000000, the append lock, is held by the child for 400 ms.
  pid_t holder = HoldLock(dbf, 1000000000, std::chrono::milliseconds(400));
  ASSERT_GT(holder, 0);
  const auto start = std::chrono::steady_clock::now();
  // The append waits out the lock and succeeds after at least 300 ms.
  ASSERT_EQ(Add(*t, "B"), kSuccess) << t->Error();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  ::waitpid(holder, nullptr, 0);

  // With only 200 ms of wait against a 1500 ms hold, the append gives up and the count stays at 2.
  SetLockWait(std::chrono::milliseconds(200));
  holder = HoldLock(dbf, 1000000000, std::chrono::milliseconds(1500));
  EXPECT_EQ(Add(*t, "C"), kError);
  EXPECT_NE(t->Error().find("gave up"), std::string::npos) << t->Error();
  EXPECT_EQ(t->RecCount(), 2u);
  // A record rewrite waits for its record's lock in the same way.
  ::waitpid(holder, nullptr, 0);
  // Offset 1000000000 + 1 is record 1's lock.
  holder = HoldLock(dbf, 1000000000 + 1, std::chrono::milliseconds(1500));
  ASSERT_EQ(t->Go(1), kSuccess);
  t->Assign(t->Field("CODE"), "Z");
  // Leaving the changed record 1 writes it back, which needs its lock. So Go fails while the child
  // holds the lock and succeeds once the child has exited.
  EXPECT_EQ(t->Go(2), kError);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(t->Go(2), kSuccess);
  ASSERT_TRUE(t->Close());
  std::string out = ReadBytes(dbf);
  // The rewritten code reached the file, padded with blanks to 10.
  EXPECT_NE(out.find("Z         "), std::string::npos);
}

TEST_F(SharingTest, PackingIsRefusedWhileAnotherOpenHoldsTheTable) {
  auto first = MakeItems();
  ASSERT_TRUE(first);
  for (const char* code : {"A", "B"}) ASSERT_EQ(Add(*first, code, code), kSuccess);
  ASSERT_EQ(first->Go(1), kSuccess);
  ASSERT_EQ(first->Delete(), kSuccess);
  auto second = Table::Open(engine, dir / "items");
  ASSERT_TRUE(second);
  // Pack needs the table to itself, so the second open makes it fail with a message.
  EXPECT_EQ(first->Pack(), kError);
  EXPECT_NE(first->Error().find("another program has it open"), std::string::npos);
  ASSERT_EQ(Add(*second, "C", "C"), kSuccess);
  ASSERT_TRUE(second->Close());
  second.reset();
  // With the second open gone, Pack removes deleted record A. B becomes record 1, and C, appended
  // through the other open, becomes record 2 with its memo.
  ASSERT_EQ(first->Pack(), kSuccess) << first->Error();
  EXPECT_EQ(first->RecCount(), 2u);
  ASSERT_EQ(first->Go(2), kSuccess);
  EXPECT_EQ(first->MemoStr(first->Field("NOTE")), "C");
}

TEST_F(SharingTest, ARewriteThatAlsoCorrectsTheHeaderCountKeepsTheIndex) {
  {
    auto t = MakeItems();
    ASSERT_TRUE(t);
    for (const char* code : {"A", "B"}) ASSERT_EQ(Add(*t, code), kSuccess);
    ASSERT_TRUE(t->Close());
  }
  std::string dbf = ReadBytes(dir / "items.dbf");
  dbf[4] = 1;  // the header lost the last append
  WriteBytes(dir / "items.dbf", dbf);
  auto t = Table::Open(engine, dir / "items");
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->OpenTag(dir / "bycode"));
  ASSERT_EQ(t->Go(1), kSuccess);
  t->Assign(t->Field("CODE"), "Z");
  ASSERT_TRUE(t->Close());
  // Closing after the rewrite raises the header count back to the 2 records the file holds.
  EXPECT_EQ(ReadBytes(dir / "items.dbf")[4], 2);
  auto check = Table::Open(engine, dir / "items");
  ASSERT_TRUE(check);
  EXPECT_EQ(CheckTagFile(*check, dir / "bycode"), std::nullopt);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(SharingTest, PeerAndThisEngineWriteTheSameTableAndIndexAtOnce) {
  if (!HavePeer()) GTEST_SKIP() << "the xBase peer tool " << kPeer << " is missing";
  {
    auto t = MakeItems();
    ASSERT_TRUE(t) << engine.LastError();
    for (const char* code : {"M", "D"}) ASSERT_EQ(Add(*t, code, "note " + std::string(code)), kSuccess);
    ASSERT_TRUE(t->Close());
  }
  const auto dbf = dir / "items.dbf", ntx = dir / "bycode.ntx", flag = dir / "go.flag",
             ready = dir / "ready.txt";
  const std::string peer = kPeer;
  // The peer's hold runs in the background, writes ready once it holds the files, and waits for
  // the flag file. The echo appends ended when it exits.
  ASSERT_EQ(RunCommand("(" + peer + " hold " + Q(dbf) + " " + Q(ntx) + " " + Q(flag) + " >" +
                       Q(ready) + " 2>&1; echo ended >>" + Q(ready) + ") >/dev/null 2>&1 &"),
            0);
  // Polls up to 500 times at 10 ms, about five seconds, for the ready line.
  for (int i = 0; i < 500 && ReadBytes(ready).find("ready") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_NE(ReadBytes(ready).find("ready"), std::string::npos) << ReadBytes(ready);

  auto t = Table::Open(engine, dir / "items");
  ASSERT_TRUE(t);
  Tag* tag = t->OpenTag(dir / "bycode");
  ASSERT_TRUE(tag) << engine.LastError();
  t->TagSelect(tag);
  // K, B and X become records 3, 4 and 5, after M and D.
  for (const char* code : {"K", "B", "X"}) ASSERT_EQ(Add(*t, code, "ours"), kSuccess);
  ASSERT_EQ(t->Seek("M"), kSuccess);
  // Record 1 changes from M to N, and record 2, D, is deleted next, so neither M nor D appears in
  // the final walk.
  t->Assign(t->Field("CODE"), "N");
  ASSERT_EQ(t->Seek("D"), kSuccess);
  ASSERT_EQ(t->Delete(), kSuccess);
  // An exclusive open elsewhere fails while the table is open here.
  EXPECT_NE(RunCommand(peer + " index " + Q(dbf) + " " + Q(dir / "other.ntx") + " CODE 2>/dev/null"), 0);

  std::string out;
  ASSERT_EQ(RunCommand(peer + " append " + Q(dbf) + " " + Q(ntx) + " CODE=P 'NOTE=from the peer'", &out), 0);
  // The peer appends record 6 while the table is open here, and Seek here finds it and its memo at
  // once.
  EXPECT_EQ(out, "6\n");
  ASSERT_EQ(t->Seek("P"), kSuccess);
  EXPECT_EQ(t->RecNo(), 6u);
  EXPECT_EQ(t->MemoStr(t->Field("NOTE")), "from the peer");
  // The next append here takes record 7, after the peer's record, not over it.
  ASSERT_EQ(Add(*t, "C", "ours again"), kSuccess);
  EXPECT_EQ(t->RecNo(), 7u);
  ASSERT_EQ(t->Seek("C"), kSuccess);
  EXPECT_EQ(t->RecNo(), 7u);
  // A record the peer changes while the table is open here.
  ASSERT_EQ(RunCommand(peer + " replace " + Q(dbf) + " 3 " + Q(ntx) + " CODE=KA"), 0);
  ASSERT_EQ(t->Seek("KA"), kSuccess);
  EXPECT_EQ(t->RecNo(), 3u);
  EXPECT_EQ(t->Seek("K "), kAfter);
  ASSERT_EQ(RunCommand(peer + " memo " + Q(dbf) + " 7 NOTE", &out), 0);
  EXPECT_EQ(out, "6f75727320616761696e\n");  // "ours again"

  // Creating the flag tells the holding peer to finish, and ended then shows that it exited.
  WriteBytes(flag, "");
  for (int i = 0; i < 500 && ReadBytes(ready).find("ended") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadBytes(ready), "ready\nended\n");
  ASSERT_TRUE(t->Close());

  ASSERT_EQ(RunCommand(peer + " walk " + Q(dbf) + " " + Q(ntx), &out), 0) << out;
  // The walk is in key order, and deleted record 2 is absent because of the condition.
  EXPECT_EQ(Lines(out), (std::vector<std::string>{"CODE\t.NOT. DELETED()\tF\t10\t0\tF",
                                                  "4\tB         ", "7\tC         ",
                                                  "3\tKA        ", "1\tN         ",
                                                  "6\tP         ", "5\tX         "}));
  ASSERT_EQ(RunCommand(peer + " dump " + Q(dbf), &out), 0) << out;
  const auto rows = Lines(out);
  // The dump gives 8 lines for 7 records, the first starting with 7.
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0].substr(0, 2), "7\t");
  auto check = Table::Open(engine, dir / "items");
  ASSERT_TRUE(check);
  EXPECT_EQ(CheckTagFile(*check, dir / "bycode"), std::nullopt);
}

// A table opened while another program is between writing an appended
// record and raising the header's count is read after that append, never as
// a table whose count disagrees with its file.
TEST_F(SharingTest, OpeningDuringAnotherProgramsAppendWaitsForItsCount) {
  auto t = MakeItems();
  ASSERT_TRUE(t);
  ASSERT_EQ(Add(*t, "A"), kSuccess);
  ASSERT_TRUE(t->Close());
  const auto dbf = dir / "items.dbf";
  const std::string bytes = ReadBytes(dbf);
  // The header length at offset 8 and the record length at offset 10 place the second record.
  const size_t headerLength = Le16(bytes, 8);
  const size_t recordLength = Le16(bytes, 10);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // Appends by hand the way an engine does: record first, count last,
    // both under the append lock.
    const int fd = ::open(dbf.c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 1000000000;
    lock.l_len = 1;
    // F_SETLKW waits for the same append lock byte that the engine uses.
    if (fd < 0 || ::fcntl(fd, F_SETLKW, &lock) != 0) ::_exit(1);
    std::string record(recordLength, ' ');
    // Byte 0 of a record is the deletion flag, so the code starts at byte 1.
    record.replace(1, 1, "B");
    // The end-of-file mark follows the new record.
    record += '\x1A';
    if (::pwrite(fd, record.data(), record.size(), static_cast<off_t>(headerLength + recordLength)) !=
        static_cast<ssize_t>(record.size()))
      ::_exit(1);
    // Signals the parent once the record is written but before the count is raised.
    if (::write(ready[1], "y", 1) != 1) ::_exit(1);
    ::usleep(300 * 1000);
    // 300 ms later the 32-bit count at offset 4 becomes 2.
    const char count[4] = {2, 0, 0, 0};
    if (::pwrite(fd, count, 4, 4) != 4) ::_exit(1);
    ::_exit(0);
  }
  ::close(ready[1]);
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::close(ready[0]);
  // This open falls between the record write and the count update. It must wait for the count, so
  // the reader reports no damage and 2 records.
  auto reader = Table::Open(engine, dir / "items");
  int status = 0;
  ::waitpid(writer, &status, 0);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->Damage(), "");
  EXPECT_EQ(reader->RecCount(), 2u);
}

}  // namespace
}  // namespace valmor::dbase
