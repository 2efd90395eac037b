/*
 * Tests for the dbase Table: creating and reopening the table, memo and index files, typed field
 * reads and writes, navigation in record and tag order, seeking, index upkeep, bulk appends, and
 * detecting damaged files. Each test works in the fixture's TempDir and shares one Engine whose
 * options the constructor sets. The helpers build the usual six-field table, append one record
 * through AppendStart, Blank, Assign and Append, and list record numbers in the selected order.
 * Many tests close and reopen the table, or stop the engine, to prove that changes reached disk.
 * CheckTagFile then compares the tag file with the table, and an empty result means they agree.
 */
#include "platform/dbase/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "platform/dbase/date4.h"
#include "platform/dbase/ntx_file.h"
#include "platform/dbase/table_test_util.h"

namespace valmor::dbase {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Each entry gives name, type, length and decimals. A record is the one-byte deletion flag plus
// 20+1+12+7+8+10, so 59 bytes, and the header is 32+32*6+1 = 225 bytes.
const std::vector<FieldDef> kMassen = {{"CODICE", 'C', 20, 0},
                                       {"VARIANTE", 'C', 1, 0},
                                       {"PREIS", 'N', 12, 2},
                                       {"DATA", 'N', 7, 0},
                                       {"GIORNO", 'D', 8, 0},
                                       {"FORMULE", 'M', 10, 0}};
// The tag name, the key expression and the filter. The key is CODICE then VARIANTE, 21 characters,
// so seek strings pad the code to 20 before the variant. The filter is why deleted records leave
// the tag order.
const TagSpec kMassenTag = {"MASSENN", "CODICE+VARIANTE", ".NOT. DELETED()"};

class TableTest : public ::testing::Test {
 protected:
  // With autoOpen off, tags are only there after FindTag on a created table or an explicit
  // OpenTag. With createOverwrites on, the tests can call Create again on the same name.
  TableTest() {
    engine.Options().autoOpen = false;
    engine.Options().createOverwrites = true;
    engine.Options().messageForFailedOpen = false;
    engine.Options().messageForMissingField = false;
  }
  // EXPECT rather than ASSERT because gtest's ASSERT macros only work in void functions, so
  // callers must still check the result for null.
  std::unique_ptr<Table> CreateMassen(bool withTag = true) {
    auto t = Table::Create(engine, dir / "massen", kMassen,
                           withTag ? std::vector<TagSpec>{kMassenTag} : std::vector<TagSpec>{});
    EXPECT_TRUE(t) << engine.LastError();
    return t;
  }
  // An ASSERT failing here leaves only this helper, not the calling test. The memo is assigned
  // only when non-empty, so an empty memo leaves the field blank rather than pointing at a block.
  void Add(Table& t, const std::string& code, char variant, double price = 0,
           const std::string& memo = "") {
    ASSERT_EQ(t.AppendStart(), kSuccess) << t.Error();
    t.Blank();
    t.Assign(t.Field("CODICE"), code);
    t.AssignChar(t.Field("VARIANTE"), variant);
    t.AssignDouble(t.Field("PREIS"), price);
    if (!memo.empty()) t.MemoAssign(t.Field("FORMULE"), memo);
    ASSERT_EQ(t.Append(), kSuccess) << t.Error();
  }
  // Record numbers in the order of the selected tag.
  std::vector<uint32_t> Walk(Table& t) {
    std::vector<uint32_t> out;
    for (int rc = t.Top(); rc == kSuccess; rc = t.Skip(1)) out.push_back(t.RecNo());
    return out;
  }

  Engine engine;
  TempDir dir;
};

TEST_F(TableTest, CreateWritesDbaseThreeFilesWithLowerCaseNames) {
  auto t = CreateMassen();
  ASSERT_TRUE(t);
  Add(*t, "A1", 'A', 1.5, "text");
  ASSERT_TRUE(t->Close());
  const std::string dbf = ReadBytes(dir / "massen.dbf");
  ASSERT_GE(dbf.size(), 32u);
  // The version byte is 0x83 here because the table has a memo field.
  EXPECT_EQ(static_cast<unsigned char>(dbf[0]), 0x83);
  EXPECT_EQ(dbf[4], 1);  // record count
  // Header and record lengths are little-endian 16-bit values at bytes 8-9 and 10-11.
  const size_t header = static_cast<unsigned char>(dbf[8]) | (static_cast<unsigned char>(dbf[9]) << 8);
  const size_t record = static_cast<unsigned char>(dbf[10]) | (static_cast<unsigned char>(dbf[11]) << 8);
  EXPECT_EQ(header, 32u + 32 * kMassen.size() + 1);
  EXPECT_EQ(record, 1u + 20 + 1 + 12 + 7 + 8 + 10);
  // One record plus the single 0x1A end-of-file byte: 225 + 59 + 1 = 285 bytes.
  EXPECT_EQ(dbf.size(), header + record + 1);
  EXPECT_EQ(dbf.back(), 0x1A);
  // The leading blank is the not-deleted flag, then CODICE padded to 20, then VARIANTE.
  EXPECT_EQ(dbf.substr(header, 22), " A1                  A");
  // Numbers are right-aligned in the field width with the declared two decimals.
  EXPECT_EQ(dbf.substr(header + 22, 12), "        1.50");
  EXPECT_TRUE(std::filesystem::exists(dir / "massen.dbt"));
  EXPECT_TRUE(std::filesystem::exists(dir / "massenn.ntx"));
  // The index is named after the tag, and the group file lists the tag names, as the rebuild
  // test's group file content shows.
  EXPECT_TRUE(std::filesystem::exists(dir / "massen.cgp"));

  // Without memo fields the version byte is 0x03.
  auto plain = Table::Create(engine, dir / "plain", {{"NO", 'C', 4, 0}});
  ASSERT_TRUE(plain);
  plain->Close();
  EXPECT_EQ(ReadBytes(dir / "plain.dbf")[0], 0x03);
}

TEST_F(TableTest, CreateOverwritesOnlyWhenAsked) {
  CreateMassen(false)->Close();
  engine.Options().createOverwrites = false;
  // With overwriting off, an existing file makes Create fail, and the error text mentions
  // "exists".
  EXPECT_FALSE(Table::Create(engine, dir / "massen", kMassen));
  EXPECT_NE(engine.LastError().find("exists"), std::string::npos);
  engine.Options().createOverwrites = true;
  EXPECT_TRUE(Table::Create(engine, dir / "massen", kMassen));
}

TEST_F(TableTest, ReadersAndWritersFollowTheFieldTypes) {
  auto t = CreateMassen(false);
  ASSERT_EQ(t->AppendStart(), kSuccess);
  t->Blank();
  // Field lookup ignores case: "codice" finds CODICE. An unknown name gives nullptr.
  const FieldHandle code = t->Field("codice");
  const FieldHandle price = t->Field("PREIS");
  const FieldHandle date = t->Field("DATA");
  const FieldHandle day = t->Field("GIORNO");
  EXPECT_EQ(t->Field("ISEURO"), nullptr);
  EXPECT_TRUE(t->Assign(code, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"));  // cut to 20
  EXPECT_EQ(t->Str(code), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_TRUE(t->Assign(code, "AB"));
  EXPECT_EQ(t->Str(code), "AB                  ");
  EXPECT_EQ(t->Char(code), 'A');
  struct Case {
    double value;
    const char* text;
  } cases[] = {{1234.565, "     1234.57"}, {-0.004, "        0.00"}, {-2.5, "       -2.50"},
               {0.125, "        0.13"},   {1e12, "************"}};
  // The expected texts show halves rounded away from zero (0.125 to 0.13), no minus sign on a
  // value that rounds to zero, and stars filling the field when the number does not fit. 1e12
  // needs 16 characters with two decimals, and the field holds 12.
  for (const auto& c : cases) {
    t->AssignDouble(price, c.value);
    EXPECT_EQ(t->Str(price), c.text) << c.value;
  }
  t->AssignDouble(price, -1234.5);
  EXPECT_DOUBLE_EQ(t->Double(price), -1234.5);
  // Long drops the fraction toward zero: -1234.5 gives -1234.
  EXPECT_EQ(t->Long(price), -1234);
  t->AssignLong(date, 2453070);
  EXPECT_EQ(t->Str(date), "2453070");
  EXPECT_EQ(t->Int(date), 2453070);
  // On the date field, AssignLong takes a day number and stores it as YYYYMMDD text. Long turns
  // that text back into the same day number.
  t->AssignLong(day, 2453070);
  EXPECT_EQ(t->Str(day), "20040305");
  EXPECT_EQ(t->Long(day), 2453070);
  t->AssignInt(date, 42);
  EXPECT_EQ(t->Str(date), "     42");
  // Blanking one field fills it with spaces, and a blank numeric reads as zero.
  EXPECT_TRUE(t->Blank(date));
  EXPECT_EQ(t->Str(date), "       ");
  EXPECT_EQ(t->Long(date), 0);
  // A null handle is refused on writes and reads as an empty string.
  EXPECT_FALSE(t->Assign(nullptr, "x"));
  EXPECT_EQ(t->Str(nullptr), "");
  EXPECT_EQ(t->Append(), kSuccess);
}

TEST_F(TableTest, MemosOfAnyLengthSurviveRewritesAndReopening) {
  auto t = CreateMassen(false);
  const std::string longText(1500, 'x');
  const std::string exact510(510, 'y');  // with its terminator exactly one block
  Add(*t, "A", 'A', 0, "short\nlines");
  Add(*t, "B", 'A', 0, longText);
  Add(*t, "C", 'A', 0, exact510);
  // Through Add, an empty memo leaves the field blank, so record 4 never gets a memo block.
  Add(*t, "D", 'A', 0, "");
  FieldHandle memo = t->Field("FORMULE");
  ASSERT_EQ(t->Go(1), kSuccess);
  EXPECT_EQ(t->MemoStr(memo), "short\nlines");
  // A longer text moves to new blocks, a shorter one stays in place.
  t->MemoAssign(memo, std::string(700, 'z'));
  ASSERT_EQ(t->Go(2), kSuccess);
  EXPECT_EQ(t->MemoLen(memo), 1500u);
  t->MemoAssign(memo, "now short");
  ASSERT_TRUE(t->Close());
  // Reopening proves that both rewrites reached the memo file, not just a cache.
  t = Table::Open(engine, dir / "massen");
  ASSERT_TRUE(t);
  memo = t->Field("FORMULE");  // handles belong to one opening
  const std::string expected[] = {std::string(700, 'z'), "now short", exact510, ""};
  for (uint32_t r = 1; r <= 4; ++r) {
    ASSERT_EQ(t->Go(r), kSuccess);
    EXPECT_EQ(t->MemoStr(memo), expected[r - 1]) << r;
  }
  EXPECT_EQ(t->Str(memo), "          ");  // record 4 has no memo
}

// A pending assignment is written when Go leaves the record or Close runs, without any explicit
// save call.
TEST_F(TableTest, AssignmentsAreSavedWhenTheTableMovesOrCloses) {
  auto t = CreateMassen(false);
  Add(*t, "A", 'A', 1);
  Add(*t, "B", 'A', 2);
  ASSERT_EQ(t->Go(1), kSuccess);
  t->AssignDouble(t->Field("PREIS"), 10);
  ASSERT_EQ(t->Go(2), kSuccess);
  t->AssignDouble(t->Field("PREIS"), 20);
  ASSERT_TRUE(t->Close());
  t = Table::Open(engine, dir / "MASSEN");  // found whatever the case
  ASSERT_TRUE(t);
  t->Go(1);
  EXPECT_EQ(t->Double(t->Field("PREIS")), 10);
  t->Go(2);
  EXPECT_EQ(t->Double(t->Field("PREIS")), 20);
  EXPECT_EQ(t->RecCount(), 2u);
}

TEST_F(TableTest, NavigationInRecordOrder) {
  auto t = CreateMassen(false);
  // On an empty table both ends report kEof.
  EXPECT_EQ(t->Top(), kEof);
  EXPECT_EQ(t->Bottom(), kEof);
  for (char c : std::string("ABC")) Add(*t, std::string(1, c), 'A');
  EXPECT_EQ(t->Top(), kSuccess);
  EXPECT_EQ(t->RecNo(), 1u);
  // Stepping before the first record reports kBof and stays on record 1.
  EXPECT_EQ(t->Skip(-1), kBof);
  EXPECT_EQ(t->RecNo(), 1u);
  EXPECT_EQ(t->Skip(2), kSuccess);
  EXPECT_EQ(t->RecNo(), 3u);
  // Stepping past the last record reports kEof and leaves RecNo one past the count, here 4.
  // Skip(-1) from there returns to record 3.
  EXPECT_EQ(t->Skip(1), kEof);
  EXPECT_EQ(t->RecNo(), 4u);
  EXPECT_EQ(t->Skip(-1), kSuccess);
  EXPECT_EQ(t->RecNo(), 3u);
  // Go beyond the record count fails and leaves an error text.
  EXPECT_EQ(t->Go(9), kError);
  EXPECT_FALSE(t->Error().empty());
  ASSERT_EQ(t->Go(2), kSuccess);
  EXPECT_EQ(t->Delete(), kSuccess);
  EXPECT_TRUE(t->Deleted());
  EXPECT_EQ(t->RecCount(), 3u);  // deleted records still count
  // Pack drops deleted records and renumbers the rest, so old record 3 ("C") becomes record 2.
  EXPECT_EQ(t->Pack(), kSuccess);
  EXPECT_EQ(t->RecCount(), 2u);
  t->Go(2);
  EXPECT_EQ(t->Str(t->Field("CODICE")).substr(0, 1), "C");
}

TEST_F(TableTest, SeekReturnsFoundNextOrEnd) {
  auto t = CreateMassen();
  // The keys are record 1 "B"/"A", 2 "A"/"B", 3 "B"/"A", 4 "A"/"A", so the tag order is 4, 2, 1,
  // 3.
  Add(*t, "B", 'A');
  Add(*t, "A", 'B');
  Add(*t, "B", 'A');
  Add(*t, "A", 'A');
  t->TagSelect(t->FindTag("massenn"));
  ASSERT_NE(t->SelectedTag(), nullptr);
  const std::string pad(19, ' ');
  EXPECT_EQ(t->Seek("B" + pad + "A"), kSuccess);
  EXPECT_EQ(t->RecNo(), 1u);  // equal keys in record-number order
  EXPECT_EQ(t->Skip(1), kSuccess);
  EXPECT_EQ(t->RecNo(), 3u);
  // "A…C" falls between "A…B" and "B…A", so Seek reports kAfter and stands on the next key, record
  // 1.
  EXPECT_EQ(t->Seek("A" + pad + "C"), kAfter);
  EXPECT_EQ(t->RecNo(), 1u);
  EXPECT_EQ(t->Seek("A"), kAfter);  // padded with blanks: "A" + blanks sorts first
  EXPECT_EQ(t->RecNo(), 4u);
  // A key above every entry gives kEof, and Skip(-1) from there lands on the last record in tag
  // order.
  EXPECT_EQ(t->Seek("C"), kEof);
  EXPECT_EQ(t->Skip(-1), kSuccess);
  EXPECT_EQ(t->RecNo(), 3u);
  EXPECT_EQ(Walk(*t), (std::vector<uint32_t>{4, 2, 1, 3}));
  EXPECT_EQ(t->Bottom(), kSuccess);
  EXPECT_EQ(t->RecNo(), 3u);
}

TEST_F(TableTest, IndexFollowsChangesDeletesAndPacks) {
  auto t = CreateMassen();
  t->TagSelect(t->FindTag("MASSENN"));
  // With the tag selected during appends, each new record enters the tag at once.
  Add(*t, "C", 'A');
  Add(*t, "A", 'A');
  Add(*t, "B", 'A');
  EXPECT_EQ(Walk(*t), (std::vector<uint32_t>{2, 3, 1}));
  // Changing the key moves the record; the change is saved by the move.
  ASSERT_EQ(t->Seek("A"), kAfter);
  ASSERT_EQ(t->RecNo(), 2u);
  t->Assign(t->Field("CODICE"), "D");
  EXPECT_EQ(t->Skip(1), kEof);  // skips from the record's new place, the last
  EXPECT_EQ(t->Skip(-1), kSuccess);
  EXPECT_EQ(t->RecNo(), 2u);
  EXPECT_EQ(Walk(*t), (std::vector<uint32_t>{3, 1, 2}));
  // A deleted record leaves the order at once; skipping from it goes on.
  ASSERT_EQ(t->Go(1), kSuccess);
  ASSERT_EQ(t->Delete(), kSuccess);
  EXPECT_EQ(t->Skip(1), kSuccess);
  EXPECT_EQ(t->RecNo(), 2u);
  EXPECT_EQ(Walk(*t), (std::vector<uint32_t>{3, 2}));
  // Pack renumbers: old record 2 ("D") becomes 1 and old record 3 ("B") becomes 2, so tag order is
  // 2 then 1.
  ASSERT_EQ(t->Pack(), kSuccess);
  EXPECT_EQ(Walk(*t), (std::vector<uint32_t>{2, 1}));
  ASSERT_TRUE(t->Close());
  t = Table::Open(engine, dir / "massen");
  // autoOpen is off, so after reopening the tag must be opened explicitly before it can be
  // selected.
  Tag* tag = t->OpenTag(dir / "massenn");
  ASSERT_NE(tag, nullptr) << t->Error();
  t->TagSelect(tag);
  EXPECT_EQ(Walk(*t), (std::vector<uint32_t>{2, 1}));
  EXPECT_EQ(CheckTagFile(*t, dir / "massenn"), std::nullopt);
}

TEST_F(TableTest, RecordsAppendedInBulkReachTheFileAndTheTagsWhenTheBulkEnds) {
  const std::vector<FieldDef> fields = {{"CODICE", 'C', 20, 0}, {"VARIANTE", 'C', 1, 0}};
  // The bulk ends at the first move, or when the table closes.
  for (const bool byMove : {true, false}) {
    SCOPED_TRACE(byMove ? "ended by a move" : "ended by closing");
    auto t = Table::Create(engine, dir / "bulk", fields, {kMassenTag});
    ASSERT_TRUE(t) << engine.LastError();
    ASSERT_TRUE(t->BeginBulkAppend());
    std::vector<std::string> model;
    for (int i = 0; i < 300; ++i) {
      // 37 and 300 share no factor, so i*37%300 yields each code 0 to 299 exactly once, in
      // scrambled order.
      const std::string code = std::to_string(i * 37 % 300);
      Add(*t, code, 'A');
      model.push_back(code);
      // Record numbers still advance per append while the bulk is open.
      EXPECT_EQ(t->RecNo(), static_cast<uint32_t>(i + 1));
    }
    if (byMove) {
      t->TagSelect(t->FindTag("MASSENN"));
      // Seek is a move, so it ends the bulk, and the tag must already hold all 300 records for
      // "111" to be found.
      ASSERT_EQ(t->Seek(std::string("111").append(17, ' ') + "A"), kSuccess);
      EXPECT_EQ(t->Str(t->Field("CODICE")).substr(0, 3), "111");
      // Appending after it keeps the tag record by record.
      Add(*t, "0000", 'B');
      model.push_back("0000");
    }
    ASSERT_TRUE(t->Close()) << t->Error();
    t = Table::Open(engine, dir / "bulk");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->RecCount(), model.size());
    Tag* tag = t->OpenTag(dir / "massenn");
    ASSERT_NE(tag, nullptr) << t->Error();
    EXPECT_EQ(CheckTagFile(*t, dir / "massenn"), std::nullopt);
    t->TagSelect(tag);
    std::vector<std::string> walked;
    for (int rc = t->Top(); rc == kSuccess; rc = t->Skip(1))
      walked.push_back(std::string(t->StrView(t->Field("CODICE")).substr(0, 4)));
    // Codes are compared blank-padded to four characters, as the padded CODICE keys compare.
    // VARIANTE is left out because no code repeats.
    std::sort(model.begin(), model.end(), [](const std::string& a, const std::string& b) {
      return (a + std::string(4 - a.size(), ' ')) < (b + std::string(4 - b.size(), ' '));
    });
    for (std::string& code : model) code.resize(4, ' ');
    EXPECT_EQ(walked, model);
  }
  // A table with a memo file appends record by record.
  auto memo = CreateMassen();
  // A table with a memo field refuses bulk mode, yet Add still works and the record counts at
  // once.
  EXPECT_FALSE(memo->BeginBulkAppend());
  Add(*memo, "A", 'A', 1, "=1");
  EXPECT_EQ(memo->RecCount(), 1u);
}

TEST_F(TableTest, RandomEditsKeepTheIndexEqualToASortedModel) {
  auto t = CreateMassen();
  t->TagSelect(t->FindTag("MASSENN"));
  std::mt19937 rng(7);
  std::map<uint32_t, std::string> live;  // record -> key
  auto key = [&](int n) { return "K" + std::to_string(n % 300); };
  // Actions 0-5 append, 6-7 change a key and 8-9 delete. An append is forced while no live record
  // exists.
  for (int step = 0; step < 3000; ++step) {
    const int action = static_cast<int>(rng() % 10);
    if (action < 6 || live.empty()) {
      const std::string k = key(static_cast<int>(rng()));
      Add(*t, k, 'A');
      live[t->RecNo()] = k;
    } else {
      auto it = live.begin();
      std::advance(it, static_cast<long>(rng() % live.size()));
      // Go also saves any pending assignment on the record left behind.
      ASSERT_EQ(t->Go(it->first), kSuccess);
      if (action < 8) {
        const std::string k = key(static_cast<int>(rng()));
        t->Assign(t->Field("CODICE"), k);
        it->second = k;
      } else {
        t->Delete();
        live.erase(it);
      }
    }
  }
  std::vector<std::pair<std::string, uint32_t>> model;
  for (auto& [rec, k] : live) model.push_back({k, rec});
  // Pairs sort by key then record number, matching the tag's order for equal keys shown in the
  // seek test.
  std::sort(model.begin(), model.end());
  std::vector<uint32_t> expected;
  for (auto& m : model) expected.push_back(m.second);
  EXPECT_EQ(Walk(*t), expected);
  ASSERT_TRUE(t->Close());
  t = Table::Open(engine, dir / "massen");
  EXPECT_EQ(CheckTagFile(*t, dir / "massenn"), std::nullopt);
  t->TagSelect(t->OpenTag(dir / "massenn"));
  std::vector<uint32_t> backwards;
  // Walking backward from Bottom after reopening checks the tag's reverse order on the saved file.
  for (int rc = t->Bottom(); rc == kSuccess; rc = t->Skip(-1)) backwards.push_back(t->RecNo());
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(backwards, expected);
}

// A walk one step at a time goes on from the record it stands on even when
// other records change between its steps (keys changed, records added), as
// a sorted model says.
TEST_F(TableTest, StepsFromTheCurrentRecordFollowChangesMadeBetweenThem) {
  auto t = CreateMassen();
  t->TagSelect(t->FindTag("MASSENN"));
  std::map<uint32_t, std::string> live;  // record -> key
  for (int n = 0; n < 600; ++n) {
    // 7919 and 600 share no factor, so the 600 starting keys K1000 to K1599 are all distinct.
    const std::string k = "K" + std::to_string(1000 + (n * 7919) % 600);
    Add(*t, k, 'A');
    live[t->RecNo()] = k;
  }
  auto nextInModel = [&](uint32_t record) {
    // The model's next entry is the smallest (key, record) pair above the current one. "\xFF"
    // sorts above every "K…" key because std::string compares chars as unsigned, so a result of 0
    // means no next record.
    std::pair<std::string, uint32_t> best{"\xFF", 0};
    const std::pair<std::string, uint32_t> from{live[record], record};
    for (auto& [rec, k] : live) {
      const std::pair<std::string, uint32_t> entry{k, rec};
      if (from < entry && entry < best) best = entry;
    }
    return best.second;
  };
  std::mt19937 rng(11);
  ASSERT_EQ(t->Top(), kSuccess);
  for (int step = 0; step < 400 && !t->Eof(); ++step) {
    const uint32_t here = t->RecNo();
    if (step % 3 == 1) {  // another record changes its key meanwhile
      auto other = live.begin();
      std::advance(other, static_cast<long>(rng() % live.size()));
      // The current record's own key is left alone, so only other records move between steps.
      if (other->first != here) {
        ASSERT_EQ(t->Go(other->first), kSuccess);
        other->second = "K" + std::to_string(1000 + rng() % 600);
        t->Assign(t->Field("CODICE"), other->second);
        // Leaving the changed record saves its new key before the walk resumes from here.
        ASSERT_EQ(t->Go(here), kSuccess);
      }
    }
    const uint32_t expected = nextInModel(here);
    const int rc = t->Skip(1);
    if (expected == 0) {
      EXPECT_EQ(rc, kEof);
      break;
    }
    ASSERT_EQ(rc, kSuccess);
    ASSERT_EQ(t->RecNo(), expected) << "step " << step;
  }
}

TEST_F(TableTest, MismatchedIndexesAreDetectedAndCanBeRebuilt) {
  auto t = CreateMassen();
  Add(*t, "A", 'A');
  Add(*t, "B", 'A');
  ASSERT_TRUE(t->Close());
  auto other = Table::Create(engine, dir / "other", {{"NOME", 'C', 30, 0}},
                             {{"OTHER", "NOME", ".NOT. DELETED()"}});
  ASSERT_TRUE(other);
  other->Close();
  const std::string good = ReadBytes(dir / "massenn.ntx");

  t = Table::Open(engine, dir / "massen");
  // A missing file, an index whose header does not match this table, and a truncated file are each
  // refused with null.
  EXPECT_EQ(t->OpenTag(dir / "missing"), nullptr);
  EXPECT_EQ(t->OpenTag(dir / "other"), nullptr);
  EXPECT_NE(t->Error().find("does not belong"), std::string::npos) << t->Error();
  WriteBytes(dir / "massenn.ntx", good.substr(0, 1500));
  EXPECT_EQ(t->OpenTag(dir / "massenn"), nullptr);
  // An index left behind by appends made without it.
  WriteBytes(dir / "massenn.ntx", good);
  // With the tag not open, this append does not reach the index file, so it lacks record 3.
  Add(*t, "C", 'A');
  EXPECT_EQ(t->OpenTag(dir / "massenn"), nullptr);
  EXPECT_NE(t->Error().find("missing from the index"), std::string::npos) << t->Error();
  // CreateIndex rebuilds the index from the table and rewrites the group file with the tag name.
  ASSERT_TRUE(t->CreateIndex(dir / "massenn", {kMassenTag}));
  EXPECT_EQ(CheckTagFile(*t, dir / "massenn"), std::nullopt);
  EXPECT_EQ(ReadBytes(dir / "massenn.cgp"), "CGP1\r\nMASSENN\r\n");
}

TEST_F(TableTest, LargeIndexesHaveSeveralLevelsAndStayReadable) {
  // The counts run from empty through a few dozen to 20000, so the written files range from no
  // entries to several page levels.
  for (size_t count : {0u, 1u, 30u, 31u, 900u, 20000u}) {
    std::string flat;
    for (size_t i = 0; i < count; ++i) {
      char key[12];
      // i/2 gives each key twice, so equal keys must survive the round trip in their given order.
      std::snprintf(key, sizeof key, "%08zu", i / 2);  // pairs of equal keys
      flat.append(key, 8);
      const uint32_t rec = static_cast<uint32_t>(i + 1);
      // The flat form is the 8-byte key followed by the record number, most significant byte
      // first.
      flat += static_cast<char>(rec >> 24);
      flat += static_cast<char>(rec >> 16);
      flat += static_cast<char>(rec >> 8);
      flat += static_cast<char>(rec);
    }
    NtxHeader h;
    h.keySize = 8;
    h.expression = "NO";
    // NtxBytes writes the entries out as a file, and ParseNtx must read back the same count and
    // the same flat bytes.
    const std::string file = NtxBytes(h, flat, count);
    std::string error;
    auto parsed = ParseNtx(file, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->count, count);
    EXPECT_EQ(parsed->entries, flat) << count;
  }
}

// A two-level index written byte by byte: root with one key and two leaves.
TEST_F(TableTest, ReadsAHandBuiltIndex) {
  auto t = Table::Create(engine, dir / "hand", {{"NO", 'C', 2, 0}});
  for (const char* no : {"BB", "AA", "CC", "AA"}) {
    t->AppendStart();
    t->Assign(t->Field("NO"), no);
    t->Append();
  }
  std::string file(4 * 1024, '\0');
  // Both writers store little-endian values into the zero-filled 4 KB image.
  auto put16 = [&](size_t at, int v) {
    file[at] = static_cast<char>(v & 0xFF);
    file[at + 1] = static_cast<char>(v >> 8);
  };
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put16(0, 6);
  put32(4, 1024);  // root page
  put16(12, 10);   // item size
  put16(14, 2);    // key size
  put16(18, 4);    // max items
  put16(20, 2);
  file.replace(22, 2, "NO");
  // Page at 1024 (root): one key "BB" record 1, children at 2048 and 3072.
  // Items start after the offset table: 2 + 2 * 5 = 12.
  auto page = [&](size_t at, std::vector<std::tuple<uint32_t, uint32_t, std::string>> items) {
    // A page starts with its key count, stored as items.size()-1 because the last item carries
    // only a child. Five 2-byte offsets follow, then 10-byte items: child page, record number and
    // 2-byte key. Item 0 sits in the last slot, at+52, item 1 at at+42.
    put16(at, static_cast<int>(items.size()) - 1);
    for (int i = 0; i < 5; ++i) put16(at + 2 + 2 * i, 12 + 10 * (4 - i));  // reversed slots
    for (size_t i = 0; i < items.size(); ++i) {
      const size_t item = at + 12 + 10 * (4 - i);
      put32(item, std::get<0>(items[i]));
      put32(item + 4, std::get<1>(items[i]));
      file.replace(item + 8, 2, std::get<2>(items[i]).empty() ? std::string(2, '\0')
                                                            : std::get<2>(items[i]));
    }
  };
  // The root's only key "BB" (record 1) has left child 2048. Its closing item points only to the
  // 3072 leaf.
  page(1024, {{2048, 1, "BB"}, {3072, 0, ""}});
  page(2048, {{0, 4, "AA"}, {0, 2, "AA"}, {0, 0, ""}});  // equal keys out of record order
  page(3072, {{0, 3, "CC"}, {0, 0, ""}});
  WriteBytes(dir / "HAND.NTX", file);
  Tag* tag = t->OpenTag(dir / "hand");
  ASSERT_NE(tag, nullptr) << t->Error();
  // The tag name comes from the file name in upper case.
  EXPECT_EQ(tag->Name(), "HAND");
  t->TagSelect(tag);
  // The walk puts record 2 before 4 although the leaf stores 4 first.
  EXPECT_EQ(Walk(*t), (std::vector<uint32_t>{2, 4, 1, 3}));
  EXPECT_EQ(t->Seek("CC"), kSuccess);
  EXPECT_EQ(t->RecNo(), 3u);

  // The same file with the second leaf pointing back at the root loops.
  page(3072, {{1024, 3, "CC"}, {2048, 0, ""}});
  WriteBytes(dir / "loop.ntx", file);
  EXPECT_EQ(t->OpenTag(dir / "loop"), nullptr);
  EXPECT_NE(t->Error().find("loop"), std::string::npos) << t->Error();
}

TEST_F(TableTest, AHeaderCountLeftByACrashGivesWayToTheRecordsThere) {
  auto t = CreateMassen(false);
  Add(*t, "A", 'A');
  Add(*t, "B", 'A');
  ASSERT_TRUE(t->Close());
  std::string dbf = ReadBytes(dir / "massen.dbf");
  // Byte 4 is the low byte of the header's record count.
  dbf[4] = 9;  // header claims nine records
  WriteBytes(dir / "massen.dbf", dbf);
  t = Table::Open(engine, dir / "massen");
  ASSERT_TRUE(t);
  // The count follows the records the file really holds, and Damage reports the mismatch.
  EXPECT_EQ(t->RecCount(), 2u);
  // Read all the same, but said: nothing may take it for whole.
  EXPECT_NE(t->Damage().find("says 9 records, the file holds 2"), std::string::npos)
      << t->Damage();
  dbf[4] = 1;  // header lost the last append
  WriteBytes(dir / "massen.dbf", dbf);
  t = Table::Open(engine, dir / "massen");
  EXPECT_EQ(t->RecCount(), 2u);
  EXPECT_NE(t->Damage().find("says 1 records, the file holds 2"), std::string::npos);
  Add(*t, "C", 'A');
  t->Close();
  // After an append and Close, the header count is written back as 3.
  EXPECT_EQ(ReadBytes(dir / "massen.dbf")[4], 3);
}

TEST_F(TableTest, DamagedFilesFailWithAClearTextAndStayUntouched) {
  auto t = CreateMassen(false);
  Add(*t, "A", 'A', 0, "memo");
  ASSERT_TRUE(t->Close());
  const std::string dbf = ReadBytes(dir / "massen.dbf");
  // The cases are: too short for the 32-byte header, a version byte of 0x30, a header length far
  // past the file end, and a record length of 5 where the fields need 59.
  struct Case {
    std::string name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"short", dbf.substr(0, 20), "truncated"},
      {"version", std::string(1, '\x30') + dbf.substr(1), "version"},
      {"header", dbf.substr(0, 8) + std::string("\xff\x7f", 2) + dbf.substr(10), "header length"},
      {"reclen", dbf.substr(0, 10) + std::string("\x05\x00", 2) + dbf.substr(12), "record length"},
  };
  for (const auto& c : cases) {
    WriteBytes(dir / (c.name + ".dbf"), c.bytes);
    std::filesystem::copy_file(dir / "massen.dbt", dir / (c.name + ".dbt"));
    EXPECT_FALSE(Table::Open(engine, dir / c.name)) << c.name;
    EXPECT_NE(engine.LastError().find(c.message), std::string::npos) << engine.LastError();
    // A failed open leaves the file's bytes exactly as they were.
    EXPECT_EQ(ReadBytes(dir / (c.name + ".dbf")), c.bytes);
  }
  // A memo pointer past the end of the memo file.
  std::string bad = dbf;
  // FORMULE starts 1+20+1+12+7+8 = 49 bytes into the record. Block 9999 lies beyond the small memo
  // file.
  const size_t header = 32 + 32 * kMassen.size() + 1;
  bad.replace(header + 1 + 20 + 1 + 12 + 7 + 8, 10, "      9999");
  WriteBytes(dir / "badmemo.dbf", bad);
  std::filesystem::copy_file(dir / "massen.dbt", dir / "badmemo.dbt");
  t = Table::Open(engine, dir / "badmemo");
  ASSERT_TRUE(t);
  t->Go(1);
  // The table still opens; reading the bad memo gives an empty string and a "past the end" error.
  EXPECT_EQ(t->MemoStr(t->Field("FORMULE")), "");
  EXPECT_NE(t->Error().find("past the end"), std::string::npos) << t->Error();
  // A missing memo file.
  std::filesystem::remove(dir / "massen.dbt");
  // The table declares a memo field, so opening fails without its memo file.
  EXPECT_FALSE(Table::Open(engine, dir / "massen"));
}

TEST_F(TableTest, AutoOpenOpensTheTagsOfTheGroupFile) {
  CreateMassen()->Close();
  // With autoOpen on, Open also opens the tags named in the group file.
  engine.Options().autoOpen = true;
  auto t = Table::Open(engine, dir / "massen");
  ASSERT_TRUE(t);
  EXPECT_NE(t->FindTag("MASSENN"), nullptr);
  engine.Options().autoOpen = false;
  t = Table::Open(engine, dir / "massen");
  EXPECT_EQ(t->FindTag("MASSENN"), nullptr);
}

TEST_F(TableTest, StoppingTheEngineSavesOpenTables) {
  auto t = CreateMassen();
  Add(*t, "A", 'A');
  t->Go(1);
  t->Assign(t->Field("CODICE"), "Z");
  // Stop writes the pending CODICE change and the matching tag update, which a fresh Engine then
  // reads back.
  engine.Stop();
  Engine again;
  again.Options().autoOpen = false;
  auto reopened = Table::Open(again, dir / "massen");
  reopened->Go(1);
  EXPECT_EQ(reopened->Char(reopened->Field("CODICE")), 'Z');
  EXPECT_EQ(CheckTagFile(*reopened, dir / "massenn"), std::nullopt);
}

}  // namespace
}  // namespace valmor::dbase
