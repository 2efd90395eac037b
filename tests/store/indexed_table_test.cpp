/*
 * Tests OpenOrRebuildTag, RebuildTag and InvalidateIndex on dBase tables. An index file (.ntx) is
 * reused only while its marker file (.flt) exists and the index checks out against the table;
 * otherwise the index is built again and the marker rewritten. A read-only engine builds any index
 * it cannot use in memory and touches no file. A table whose header disagrees with its file is
 * never indexed. Each test starts from a fresh folder holding a table TEXT whose three codes were
 * appended out of order, so a walk that reads "010203" shows the tag's order.
 */
#include "store/indexed_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <utility>
#include <iterator>

namespace valmor::store {
namespace {

namespace fs = std::filesystem;

class IndexedTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("valmor_indexed_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine_.Options().createOverwrites = true;
    engine_.Options().autoOpen = false;
    // The table has one character field, CODICE, 20 wide.
    auto table = dbase::Table::Create(engine_, dir_ / "text", {{"CODICE", 'C', 20, 0}});
    ASSERT_TRUE(table);
    for (const char* code : {"03", "01", "02"}) {
      // Each record is added by AppendStart, Blank, Assign, then Append.
      table->AppendStart();
      table->Blank();
      table->Assign(table->Field("CODICE"), code);
      table->Append();
    }
    table->Close();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The codes in the order of the tag.
  std::string Walk(dbase::Table& table, dbase::Tag* tag) {
    // The selected tag sets the order of Top and Skip. Str gives the padded field, so only the
    // first two characters are taken.
    table.TagSelect(tag);
    std::string codes;
    for (int rc = table.Top(); rc == dbase::kSuccess; rc = table.Skip(1))
      codes += table.Str(table.Field("CODICE")).substr(0, 2);
    return codes;
  }

  dbase::Engine engine_;
  fs::path dir_;
  // Tag TEXT orders by CODICE and leaves out deleted records.
  const dbase::TagSpec order_{"TEXT", "CODICE", ".NOT. DELETED()"};
};

TEST_F(IndexedTableTest, BuildsWithoutMarkerThenTrustsTheMarker) {
  std::string error;
  {
    auto table = dbase::Table::Open(engine_, dir_ / "text");
    dbase::Tag* tag = OpenOrRebuildTag(*table, dir_, order_, error);
    ASSERT_NE(tag, nullptr) << error;
    EXPECT_EQ(Walk(*table, tag), "010203");
    table->Close();
  }
  // The first call made both the index and its marker.
  EXPECT_TRUE(fs::exists(dir_ / "text.ntx"));
  EXPECT_TRUE(fs::exists(dir_ / "text.flt"));
  const auto stamp = fs::last_write_time(dir_ / "text.ntx");
  auto table = dbase::Table::Open(engine_, dir_ / "text");
  ASSERT_NE(OpenOrRebuildTag(*table, dir_, order_, error), nullptr);
  // An unchanged write time shows the index file was reused, not rewritten.
  EXPECT_EQ(fs::last_write_time(dir_ / "text.ntx"), stamp) << "a valid index is not rebuilt";
}

TEST_F(IndexedTableTest, MissingOrDamagedTagFileIsRebuilt) {
  std::string error;
  {
    auto table = dbase::Table::Open(engine_, dir_ / "text");
    ASSERT_NE(OpenOrRebuildTag(*table, dir_, order_, error), nullptr);
  }
  // Damaged although the marker says it is valid.
  std::ofstream(dir_ / "text.ntx", std::ios::binary | std::ios::trunc) << "garbage";
  {
    auto table = dbase::Table::Open(engine_, dir_ / "text");
    dbase::Tag* tag = OpenOrRebuildTag(*table, dir_, order_, error);
    ASSERT_NE(tag, nullptr) << error;
    EXPECT_EQ(Walk(*table, tag), "010203");
  }
  // With no index file at all, the tag is built again.
  fs::remove(dir_ / "text.ntx");
  auto table = dbase::Table::Open(engine_, dir_ / "text");
  ASSERT_NE(OpenOrRebuildTag(*table, dir_, order_, error), nullptr) << error;
}

TEST_F(IndexedTableTest, InvalidatedIndexIsBuiltAgainWithNewRecords) {
  std::string error;
  {
    auto table = dbase::Table::Open(engine_, dir_ / "text");
    ASSERT_NE(OpenOrRebuildTag(*table, dir_, order_, error), nullptr);
  }
  // Invalidating removes only the marker, so the next open must rebuild.
  EXPECT_TRUE(InvalidateIndex(dir_, "TEXT"));
  EXPECT_FALSE(fs::exists(dir_ / "text.flt"));
  auto table = dbase::Table::Open(engine_, dir_ / "text");
  dbase::Tag* tag = OpenOrRebuildTag(*table, dir_, order_, error);
  ASSERT_NE(tag, nullptr);
  EXPECT_TRUE(fs::exists(dir_ / "text.flt"));
  EXPECT_EQ(Walk(*table, tag), "010203");
}

// Every file of the folder with its bytes and time stamp.
std::map<std::string, std::pair<std::string, fs::file_time_type>> FolderState(const fs::path& dir) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> state;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    state[entry.path().filename().string()] = {std::string(std::istreambuf_iterator<char>(in), {}),
                                               entry.last_write_time()};
  }
  return state;
}

// A table opened for reading only uses a valid index file and builds any
// other in memory; no file of the folder is written, created or removed.
TEST_F(IndexedTableTest, ReadOnlyTablesBuildUnusableIndexesInMemory) {
  std::string error;
  {
    auto table = dbase::Table::Open(engine_, dir_ / "text");
    ASSERT_NE(OpenOrRebuildTag(*table, dir_, order_, error), nullptr);
  }
  // Each state starts from a fresh rebuild with the writable engine, then damages the index files
  // in its own way before the read-only open.
  const std::pair<const char*, std::function<void()>> states[] = {
      {"valid", [] {}},
      {"no marker", [&] { fs::remove(dir_ / "text.flt"); }},
      {"no index files",
       [&] {
         for (const char* ext : {".flt", ".ntx", ".cgp"})
           fs::remove(dir_ / ("text" + std::string(ext)));
       }},
      {"damaged", [&] { std::ofstream(dir_ / "text.ntx", std::ios::trunc) << "garbage"; }},
  };
  for (const auto& [name, damage] : states) {
    SCOPED_TRACE(name);
    {
      auto table = dbase::Table::Open(engine_, dir_ / "text");
      ASSERT_NE(RebuildTag(*table, dir_, order_, error), nullptr);
    }
    damage();
    const auto before = FolderState(dir_);
    // A separate engine opens the table read-only, so every open of this pass is read-only.
    dbase::Engine reader;
    reader.Options().autoOpen = false;
    reader.Options().readOnly = true;
    auto table = dbase::Table::Open(reader, dir_ / "text");
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->ReadOnly());
    dbase::Tag* tag = OpenOrRebuildTag(*table, dir_, order_, error);
    ASSERT_NE(tag, nullptr) << error;
    EXPECT_EQ(Walk(*table, tag), "010203");
    // Nothing can be written through it either.
    table->Top();
    // Every write path is refused: Assign, Delete, AppendStart, CreateIndex, RebuildTag and
    // Table::Create. Only Close succeeds.
    EXPECT_FALSE(table->Assign(table->Field("CODICE"), "09"));
    EXPECT_NE(table->Delete(), dbase::kSuccess);
    EXPECT_NE(table->AppendStart(), dbase::kSuccess);
    EXPECT_FALSE(table->CreateIndex(dir_ / "other", {order_}));
    EXPECT_EQ(RebuildTag(*table, dir_, order_, error), nullptr);
    EXPECT_TRUE(table->Close());
    EXPECT_FALSE(dbase::Table::Create(reader, dir_ / "new", {{"CODICE", 'C', 20, 0}}));
    EXPECT_EQ(FolderState(dir_), before);
  }
}

// An index file that checks out against the table but holds another order
// (another key expression under the same name) is not taken for the store's.
TEST_F(IndexedTableTest, AnIndexOfAnotherOrderIsNotTaken) {
  auto table =
      dbase::Table::Create(engine_, dir_ / "named", {{"CODICE", 'C', 20, 0}, {"NOME", 'C', 10, 0}});
  ASSERT_TRUE(table);
  for (const auto& [code, name] : {std::pair{"03", "a"}, {"01", "c"}, {"02", "b"}}) {
    table->AppendStart();
    table->Blank();
    table->Assign(table->Field("CODICE"), code);
    table->Assign(table->Field("NOME"), name);
    table->Append();
  }
  // This index has the store's tag name, TEXT, but a key of NOME. Ordered by NOME the codes read
  // 030201.
  ASSERT_TRUE(table->CreateIndex(dir_ / "text", {{"TEXT", "NOME", ".NOT. DELETED()"}}));
  table->Close();
  // Copying the index file over the marker gives a marker that checks out against the table, so
  // only the key expression can tell the orders apart.
  fs::copy_file(dir_ / "text.cgp", dir_ / "text.flt", fs::copy_options::overwrite_existing);
  for (const bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly ? "read-only" : "writable");
    dbase::Engine engine;
    engine.Options().autoOpen = false;
    engine.Options().readOnly = readOnly;
    auto named = dbase::Table::Open(engine, dir_ / "named");
    std::string error;
    dbase::Tag* tag = OpenOrRebuildTag(*named, dir_, order_, error);
    ASSERT_NE(tag, nullptr) << error;
    EXPECT_EQ(Walk(*named, tag), "010203");
  }
}

// A table whose header count disagrees with its file (a count above or
// below the records there, a file ending inside a record) is read all the
// same but never indexed: the index and its marker stay as they were, and
// the refusal names the table.
TEST_F(IndexedTableTest, DamagedTableIsNotIndexed) {
  std::string error;
  {
    auto table = dbase::Table::Open(engine_, dir_ / "text");
    ASSERT_NE(OpenOrRebuildTag(*table, dir_, order_, error), nullptr) << error;
    EXPECT_TRUE(table->Damage().empty());
    table->Close();
  }
  const auto read = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string sound = read(dir_ / "text.dbf");
  const std::string ntx = read(dir_ / "text.ntx");
  // In the dBase header, bytes 8 and 9 hold the header length, low byte first, and the record
  // count starts at byte 4.
  const size_t headerLength = static_cast<unsigned char>(sound[8]) |
                              (static_cast<unsigned char>(sound[9]) << 8);
  // The count says 5 or 2 for three records. The cut file keeps two whole records of 21 bytes, a
  // delete flag plus the 20-wide field, and 7 bytes of the third.
  std::string larger = sound, smaller = sound, cut = sound;
  larger[4] = 5;
  smaller[4] = 2;
  cut.resize(headerLength + 2 * 21 + 7);
  for (const std::string& bytes : {larger, smaller, cut}) {
    std::ofstream(dir_ / "text.dbf", std::ios::binary) << bytes;
    auto table = dbase::Table::Open(engine_, dir_ / "text");
    ASSERT_TRUE(table);
    EXPECT_NE(table->Damage().find("text.dbf"), std::string::npos) << table->Damage();
    for (const bool rebuild : {false, true}) {
      error.clear();
      // Both functions refuse with nullptr and an error naming the file, and the engine also holds
      // the damage report until TakeDamage takes it.
      EXPECT_EQ(rebuild ? RebuildTag(*table, dir_, order_, error)
                        : OpenOrRebuildTag(*table, dir_, order_, error),
                nullptr);
      EXPECT_NE(error.find("text.dbf"), std::string::npos) << error;
      EXPECT_NE(engine_.TakeDamage().find("text.dbf"), std::string::npos);
    }
    table->Close();
    // The index, its marker and the table bytes stay exactly as they were.
    EXPECT_EQ(read(dir_ / "text.ntx"), ntx);
    EXPECT_TRUE(fs::exists(dir_ / "text.flt"));
    EXPECT_EQ(read(dir_ / "text.dbf"), bytes);
  }
}

}  // namespace
}  // namespace valmor::store
