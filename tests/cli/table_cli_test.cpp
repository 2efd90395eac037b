/*
 * Exercises the table subcommands dump, index and check on a dBase table built in a fresh temp
 * folder. The fixture constructor creates MASSEN with a character, a numeric and a memo field,
 * appends the records B, A and C, and marks the third as deleted; the destructor removes the
 * folder. Dump must list records in file order, or in key order when given an index, and check
 * must name the first record where an index and its table disagree.
 */
#include <gtest/gtest.h>

#include "support/run_cli.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/dbase/table.h"

namespace {

namespace db = valmor::dbase;

using valmor::testing::RunCli;

class TableCliTest : public ::testing::Test {
 protected:
  TableCliTest() {
    // The random suffix keeps runs that happen at the same time apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("valmor_cli_table_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
    db::Engine engine;
    engine.Options().createOverwrites = true;
    auto t =
        db::Table::Create(engine, dir_ / "MASSEN",
                          {{"CODICE", 'C', 6, 0}, {"PREIS", 'N', 8, 2}, {"FORMULE", 'M', 10, 0}});
    // The memo "\xe4" is a single byte; dump prints it as the two UTF-8 bytes c3 a4, and it writes
    // the memo's line break as the two characters \n.
    for (auto [code, memo] : {std::pair{"B", "zwei\nZeilen"}, {"A", "\xe4"}, {"C", ""}}) {
      t->AppendStart();
      t->Blank();
      t->Assign(t->Field("CODICE"), code);
      t->AssignDouble(t->Field("PREIS"), 1.5);
      t->MemoAssign(t->Field("FORMULE"), memo);
      t->Append();
    }
    // Record 3 stays in the file but is flagged, shown as "*" in the DEL column.
    t->Go(3);
    t->Delete();
  }
  ~TableCliTest() override { std::filesystem::remove_all(dir_); }
  std::string P(const std::string& name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(TableCliTest, DumpsInRecordAndIndexOrder) {
  std::string out;
  ASSERT_EQ(RunCli("table dump " + P("massen.dbf"), &out), 0) << out;
  EXPECT_EQ(out,
            "#\tDEL\tCODICE C 6\tPREIS N 8.2\tFORMULE M 10\n"
            "1\t\tB     \t    1.50\tzwei\\nZeilen\n"
            "2\t\tA     \t    1.50\t\xc3\xa4\n"
            "3\t*\tC     \t    1.50\t\n");
  ASSERT_EQ(RunCli("table index " + P("massen.dbf") + " " + P("codice.ntx") + " CODICE", &out), 0)
      << out;
  EXPECT_TRUE(std::filesystem::exists(dir_ / "codice.cgp"));
  ASSERT_EQ(RunCli("table dump " + P("massen.dbf") + " --index " + P("codice.ntx"), &out), 0)
      << out;
  // In CODICE order, A (record 2) comes first. The header plus two records give three newlines.
  EXPECT_EQ(out.substr(out.find('\n') + 1, 2), "2\t");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3);  // the deleted record is filtered out
}

TEST_F(TableCliTest, CheckNamesTheFirstDifference) {
  std::string out;
  ASSERT_EQ(RunCli("table index " + P("massen") + " " + P("codice.ntx") + " CODICE", &out), 0)
      << out;
  EXPECT_EQ(RunCli("table check " + P("massen.dbf") + " " + P("codice.ntx"), &out), 0) << out;
  {
    db::Engine engine;
    // With autoOpen off, the index is not updated when the record changes, so it goes stale on
    // purpose for the check below.
    engine.Options().autoOpen = false;
    auto t = db::Table::Open(engine, dir_ / "massen");
    t->Go(1);
    t->Assign(t->Field("CODICE"), "Z");  // changed without the index open
  }
  EXPECT_EQ(RunCli("table check " + P("massen.dbf") + " " + P("codice.ntx"), &out), 1);
  EXPECT_NE(out.find("record 1"), std::string::npos) << out;
  // A missing index or table gives status 1. An unknown subcommand or a check without an index
  // argument gives usage status 2.
  EXPECT_EQ(RunCli("table check " + P("massen.dbf") + " " + P("nothing.ntx"), &out), 1);
  EXPECT_EQ(RunCli("table dump " + P("nothing.dbf"), &out), 1);
  EXPECT_EQ(RunCli("table frobnicate", &out), 2);
  EXPECT_EQ(RunCli("table check " + P("massen.dbf"), &out), 2);
}

}  // namespace
