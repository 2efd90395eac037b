#include "store/indexed_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    auto table = dbase::Table::Create(engine_, dir_ / "text", {{"CODICE", 'C', 20, 0}});
    ASSERT_TRUE(table);
    for (const char* code : {"03", "01", "02"}) {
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
    table.TagSelect(tag);
    std::string codes;
    for (int rc = table.Top(); rc == dbase::kSuccess; rc = table.Skip(1))
      codes += table.Str(table.Field("CODICE")).substr(0, 2);
    return codes;
  }

  dbase::Engine engine_;
  fs::path dir_;
  const dbase::TagSpec spec_{"TEXT", "CODICE", ".NOT. DELETED()"};
};

TEST_F(IndexedTableTest, BuildsWithoutMarkerThenTrustsTheMarker) {
  std::string error;
  {
    auto table = dbase::Table::Open(engine_, dir_ / "text");
    dbase::Tag* tag = OpenOrRebuildTag(*table, dir_, spec_, error);
    ASSERT_NE(tag, nullptr) << error;
    EXPECT_EQ(Walk(*table, tag), "010203");
    table->Close();
  }
  EXPECT_TRUE(fs::exists(dir_ / "text.ntx"));
  EXPECT_TRUE(fs::exists(dir_ / "text.flt"));
  const auto stamp = fs::last_write_time(dir_ / "text.ntx");
  auto table = dbase::Table::Open(engine_, dir_ / "text");
  ASSERT_NE(OpenOrRebuildTag(*table, dir_, spec_, error), nullptr);
  EXPECT_EQ(fs::last_write_time(dir_ / "text.ntx"), stamp) << "a valid index is not rebuilt";
}

TEST_F(IndexedTableTest, MissingOrDamagedTagFileIsRebuilt) {
  std::string error;
  {
    auto table = dbase::Table::Open(engine_, dir_ / "text");
    ASSERT_NE(OpenOrRebuildTag(*table, dir_, spec_, error), nullptr);
  }
  // Damaged although the marker says it is valid.
  std::ofstream(dir_ / "text.ntx", std::ios::binary | std::ios::trunc) << "garbage";
  {
    auto table = dbase::Table::Open(engine_, dir_ / "text");
    dbase::Tag* tag = OpenOrRebuildTag(*table, dir_, spec_, error);
    ASSERT_NE(tag, nullptr) << error;
    EXPECT_EQ(Walk(*table, tag), "010203");
  }
  fs::remove(dir_ / "text.ntx");
  auto table = dbase::Table::Open(engine_, dir_ / "text");
  ASSERT_NE(OpenOrRebuildTag(*table, dir_, spec_, error), nullptr) << error;
}

TEST_F(IndexedTableTest, InvalidatedIndexIsBuiltAgainWithNewRecords) {
  std::string error;
  {
    auto table = dbase::Table::Open(engine_, dir_ / "text");
    ASSERT_NE(OpenOrRebuildTag(*table, dir_, spec_, error), nullptr);
  }
  EXPECT_TRUE(InvalidateIndex(dir_, "TEXT"));
  EXPECT_FALSE(fs::exists(dir_ / "text.flt"));
  auto table = dbase::Table::Open(engine_, dir_ / "text");
  dbase::Tag* tag = OpenOrRebuildTag(*table, dir_, spec_, error);
  ASSERT_NE(tag, nullptr);
  EXPECT_TRUE(fs::exists(dir_ / "text.flt"));
  EXPECT_EQ(Walk(*table, tag), "010203");
}

}  // namespace
}  // namespace valmor::store
