// The command-line readers on damaged copies of the sample project: a table
// whose header disagrees with its size, a table cut short inside a record,
// a measurement text that cannot be read, a catalogue without its header
// record first. Each is reported (exit 1, the table named), never listed or
// summed as if it were whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;
using CliRun = valmor::testing::CliResult;

CliRun Cli(const TempFolder& t, const std::string& args) {
  return valmor::testing::RunCliAt(t.Str(), args);
}

// Standard output of a shell command.
std::string Shell(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  ::pclose(pipe);
  return text;
}

uint32_t Little(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

void PutLittle32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

struct DbfShape {
  size_t headerLength = 0, recordLength = 0;
  uint32_t count = 0;
};

DbfShape ShapeOf(const std::string& b) {
  return {Little(b, 8, 2), Little(b, 10, 2), Little(b, 4, 4)};
}

// Offset and width of a field within a record.
std::pair<size_t, size_t> FieldOf(const std::string& b, const std::string& name) {
  size_t offset = 1;
  for (size_t at = 32; at + 32 <= b.size() && b[at] != '\r'; at += 32) {
    const std::string field = b.substr(at, 11).c_str();
    const size_t width = static_cast<unsigned char>(b[at + 16]);
    if (field == name) return {offset, width};
    offset += width;
  }
  return {0, 0};
}

class DamagedProject : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(valmor::testing::InitSampleWorkspace(t_.Str()).status, 0);
    project_ = t_.Str() + "home/valmor32/proj/beispiel";
    texts_ = " --texts '" + t_.Str() + "home/valmor32/txt'";
    massen_ = fs::path(project_) / "massen.dbf";
  }
  CliRun Run(const std::string& command) {
    return Cli(t_, command + " '" + project_ + "'" + texts_);
  }
  // Replaces the memo pointer of the first record whose measurement text is
  // a memo; the record number is returned.
  uint32_t SpoilFirstMemo(const std::string& pointer) {
    std::string b = ReadBytes(massen_);
    const DbfShape shape = ShapeOf(b);
    const auto [offset, width] = FieldOf(b, "FORMULE");
    EXPECT_EQ(width, 10u);
    for (uint32_t r = 0; r < shape.count; ++r) {
      const size_t at = shape.headerLength + r * shape.recordLength + offset;
      if (b.substr(at, width).find_first_not_of(' ') == std::string::npos) continue;
      b.replace(at, width, pointer);
      TempFolder::WriteFile(massen_, b);
      return r + 1;
    }
    ADD_FAILURE() << "no measurement text in a memo";
    return 0;
  }

  TempFolder t_;
  std::string project_, texts_;
  fs::path massen_;
};

// Header counts above and below the records there, and a file cut inside a
// record: every reader fails naming the table; `table dump` still shows what
// is there; no reader rebuilds the index over it, so `table check` keeps
// saying the table is damaged.
TEST_F(DamagedProject, TableWhoseHeaderDisagreesWithItsSize) {
  const std::string sound = ReadBytes(massen_);
  const DbfShape shape = ShapeOf(sound);
  ASSERT_GT(shape.count, 2u);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string larger = sound, smaller = sound, cut = sound;
  PutLittle32(larger, 4, shape.count + 3);
  PutLittle32(smaller, 4, shape.count - 1);
  cut.resize(shape.headerLength + (shape.count - 1) * shape.recordLength + shape.recordLength / 2);
  const Case cases[] = {{"header count larger", larger},
                        {"header count smaller", smaller},
                        {"cut inside a record", cut}};
  const std::string ntx = (fs::path(project_) / "massenn.ntx").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder::WriteFile(massen_, c.bytes);
    for (const char* command : {"totals --variant 0", "positions --variant 0", "tree",
                                "quantities", "print cost-estimate --variant 0"}) {
      const CliRun run = Run(command);
      EXPECT_EQ(run.status, 1) << command << "\n" << run.out;
      EXPECT_NE(run.out.find("massen.dbf"), std::string::npos) << command << "\n" << run.out;
    }
    const CliRun dump = Cli(t_, "table dump '" + massen_.string() + "'");
    EXPECT_EQ(dump.status, 1) << dump.out;
    EXPECT_NE(dump.out.find("the header of"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("\n1\t"), std::string::npos) << "the records are still shown";
    const CliRun check = Cli(t_, "table check '" + massen_.string() + "' '" + ntx + "'");
    EXPECT_EQ(check.status, 1) << check.out;
    EXPECT_NE(check.out.find("massen.dbf"), std::string::npos) << check.out;
    EXPECT_EQ(ReadBytes(massen_), c.bytes);
  }
  TempFolder::WriteFile(massen_, sound);
  EXPECT_EQ(Run("totals --variant 0").status, 0);
}

// A measurement text whose memo block lies past the end of the memo file,
// or whose block field holds junk: its quantity is unknown, so neither the
// quantities, the totals nor the cost estimate come out as if complete.
TEST_F(DamagedProject, UnreadableMeasurementText) {
  const std::string sound = ReadBytes(massen_);
  for (const char* pointer : {"    999999", "  x7?junk "}) {
    SCOPED_TRACE(pointer);
    TempFolder::WriteFile(massen_, sound);
    const uint32_t record = SpoilFirstMemo(pointer);
    ASSERT_GT(record, 0u);
    const std::string named = "record " + std::to_string(record);
    for (const char* command :
         {"quantities", "totals --variant 0", "print cost-estimate --variant 0"}) {
      const CliRun run = Run(command);
      EXPECT_EQ(run.status, 1) << command << "\n" << run.out;
      EXPECT_NE(run.out.find("massen.dbf"), std::string::npos) << command << "\n" << run.out;
      EXPECT_NE(run.out.find(named), std::string::npos) << command << "\n" << run.out;
    }
  }
}

// A catalogue whose first record is not its header record but an item
// whose code does not keep its key, or a record without a code: the listing
// stops with the table named instead of repeating forever (or listing
// nothing with success).
TEST_F(DamagedProject, CatalogueWithoutItsHeaderFirst) {
  const fs::path catalogue = fs::path(t_.Str()) / "home/valmor32/txt/d/muster.dbf";
  const std::string sound = ReadBytes(catalogue);
  const DbfShape shape = ShapeOf(sound);
  const auto [offset, width] = FieldOf(sound, "CODICE");
  ASSERT_EQ(width, 20u);
  ASSERT_EQ(sound[shape.headerLength + offset], '!');
  for (const char* code : {"a", ""}) {
    SCOPED_TRACE(code);
    std::string b = sound;
    b.replace(shape.headerLength + offset, width, std::string(code).append(width - std::strlen(code), ' '));
    TempFolder::WriteFile(catalogue, b);
    fs::remove(fs::path(t_.Str()) / "home/valmor32/txt/d/muster.flt");
    // The pipe ends a listing that would not stop.
    const std::string out = Shell("{ " + std::string(VALMOR_CLI) + " texts '" + catalogue.string() +
                                  "' 2>&1; echo \"status $?\"; } | head -c 100000");
    EXPECT_LT(out.size(), 20000u);
    EXPECT_NE(out.find("status 1"), std::string::npos) << out.substr(0, 2000);
    EXPECT_NE(out.find("muster.dbf"), std::string::npos) << out.substr(0, 2000);
  }
}

}  // namespace
