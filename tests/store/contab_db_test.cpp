/*
 * Tests TContabDB, the store of accounting rows. Create makes a fresh table in a folder and leaves
 * it open. AppendRow and AddToAccumulatedRow write rows, and ReadRow walks them in key, statement
 * and row-number order, optionally merging the rows of one key into one. The fixture's engine is
 * declared before the store, so it is built first and destroyed last. Rows that do not fit the
 * table's fields are refused rather than cut.
 */
#include "store/contab_db.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace valmor::store {
namespace {

class ContabDBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Options().autoOpen = false;
    ASSERT_TRUE(store_.Create(dir_.Path(), true));
  }
  // ReadRow with true starts at the first row and with false goes on to the next. Each row read is
  // copied, until ReadRow returns false.
  std::vector<TContab> ReadAll(bool merge) {
    std::vector<TContab> rows;
    TContab row;
    for (bool ok = store_.ReadRow(true, merge, row); ok; ok = store_.ReadRow(false, merge, row))
      rows.push_back(row);
    return rows;
  }
  testing::TempFolder dir_;
  dbase::Engine engine_;
  TContabDB store_{engine_};
};

TEST_F(ContabDBTest, AccumulatedRowsSumPerKeyAndStatement) {
  // The two adds with key 0101 and statement 1 sum into one accumulated row, 2 + 3 = 5. Statement
  // 2 gets its own row.
  ASSERT_TRUE(store_.AddToAccumulatedRow("0101", 1, 10, 2));
  ASSERT_TRUE(store_.AddToAccumulatedRow("0101", 1, 10, 3));
  ASSERT_TRUE(store_.AddToAccumulatedRow("0101", 2, 10, 4));
  const auto rows = ReadAll(false);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].row, kAccumulatedRow);
  EXPECT_DOUBLE_EQ(rows[0].quantity, 5);
  EXPECT_EQ(rows[0].statement, 1);
  EXPECT_DOUBLE_EQ(rows[1].quantity, 4);
  EXPECT_EQ(rows[1].statement, 2);
  EXPECT_TRUE(rows[0].euro);

  // Merging joins the statements of a key: quantity 5 + 4 = 9, and amount 9 x 10 = 90.
  const auto merged = ReadAll(true);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_DOUBLE_EQ(merged[0].quantity, 9);
  EXPECT_DOUBLE_EQ(merged[0].amount, 90);
}

TEST_F(ContabDBTest, RowsComeInKeyStatementRowOrderAndCreateStartsAfresh) {
  auto row = [](int no, std::string key, int statement, double q) {
    TContab r;
    r.row = no;
    r.key = std::move(key);
    r.statement = statement;
    r.quantity = q;
    r.price = 0.333;
    r.date = {2004, 3, 5};
    return r;
  };
  for (const auto& r : {row(12, "0200", 1, 1), row(3, "0200", 1, 1), row(1, "0200", 2, 1),
                        row(7, "0100", 2, 1), row(2, "SIC1", 1, 1)})
    ASSERT_TRUE(store_.AppendRow(r));
  std::string order;
  for (const auto& r : ReadAll(false))
    order += r.key + "/" + std::to_string(r.statement) + "/" + std::to_string(r.row) + ",";
  // Row numbers sort as numbers within a key and statement: 3 comes before 12.
  EXPECT_EQ(order, "0100/2/7,0200/1/3,0200/1/12,0200/2/1,SIC1/1/2,");
  const auto merged = ReadAll(true);
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_DOUBLE_EQ(merged[1].quantity, 3);
  // Each record's amount is rounded before summing: 0.333 becomes 0.33, and 3 x 0.33 = 0.99, not
  // the rounded 0.999 = 1.00.
  EXPECT_DOUBLE_EQ(merged[1].amount, 0.99) << "each record rounded: 3 x 0.33";
  EXPECT_EQ(merged[1].date, (CalendarDate{2004, 3, 5}));

  store_.Close();
  // Create on a closed store starts an empty table, and Create on an open one fails.
  ASSERT_TRUE(store_.Create(dir_.Path(), false));
  EXPECT_TRUE(ReadAll(false).empty());
  EXPECT_FALSE(store_.Create(dir_.Path(), false)) << "already open";
}

TEST_F(ContabDBTest, ARowTheFieldsCannotHoldIsRefusedNotCut) {
  struct Case {
    const char* name;
    int row;
    std::string key;
    double quantity, price;
  } cases[] = {
      {"row number of six digits", 100000, "0100", 1, 1},
      {"list row below -9999", -10000, "0100", 1, 1},
      {"key longer than the field", 1, std::string(21, '1'), 1, 1},
      {"quantity too wide", 1, "0100", 1e10, 1},
      {"price too wide", 1, "0100", 1, 1e12},
  };
  for (const Case& c : cases) {
    TContab row;
    row.row = c.row;
    row.key = c.key;
    row.statement = 1;
    row.quantity = c.quantity;
    row.price = c.price;
    EXPECT_FALSE(store_.AppendRow(row)) << c.name;
  }
  // These are the widest values that fit: a five-digit row, a 20-character key, and quantity and
  // price at their field widths. They come back unchanged.
  TContab fits;
  fits.row = 99999;
  fits.key = std::string(20, '1');
  fits.quantity = -99999999.99;
  fits.price = 99999999999.99;
  ASSERT_TRUE(store_.AppendRow(fits));
  const auto rows = ReadAll(false);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].row, 99999);
  EXPECT_DOUBLE_EQ(rows[0].quantity, -99999999.99);
  EXPECT_DOUBLE_EQ(rows[0].price, 99999999999.99);
}

TEST_F(ContabDBTest, AnEarlierTableThatCannotBeRemovedFailsTheCreation) {
  store_.Close();
  // A folder in the place of an index file.
  std::filesystem::remove(dir_.Path() / "contabk2.ntx");
  // A folder cannot be removed as a table file, so Create fails and the store stays closed.
  dir_.Write("contabk2.ntx/kept", "x");
  EXPECT_FALSE(store_.Create(dir_.Path(), true));
  EXPECT_FALSE(store_.IsOpen());
}

}  // namespace
}  // namespace valmor::store
