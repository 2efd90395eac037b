// The register and its summary through the accounting scratch table: the
// summary's order by key, statement and row number with list rows among
// entries numbered past 9, what the register records, a folder where the
// table cannot be made, and the table's files read by an independent peer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/register.h"
#include "accounting/register_summary.h"
#include "accounting/regm_fixture.h"

namespace valmor::accounting {
namespace {

namespace fs = std::filesystem;

const char* const kPeer = "/work/shared/tools/xbase-peer/xbpeer";

class RegisterScratchTest : public RegmTest {
 protected:
  void SetUp() override {
    RegmTest::SetUp();
    scratchEngine_.Options().autoOpen = false;
    description_ = std::make_unique<ProfileFile>(project_ / "beschr.ini");
    safety_ = {{1, "09010101", 0}};
    // Book 1: entries 1 .. 11 of one position (quantity k at 2), so that
    // numbers of two digits follow the list rows in text order; entry 12 a
    // safety position.
    for (int k = 1; k <= 11; ++k) {
      Entry(k, "01010101", {"=" + std::to_string(k)}, 2, {2024, 3, k}, 1);
    }
    Entry(12, "09010101", {"!S", "=1"}, 20, {2024, 3, 20}, 1);
    // Book 2: running numbers 13 and 14.
    Entry(1, "01010101", {"=0,5"}, 2, {2024, 4, 1}, 2);
    Entry(2, "03010101", {"=2"}, 7, {2024, 4, 2}, 2);
    // Lists of statement 1: daywork 1 and 2, rental 1; of statement 2: daywork 1.
    List(store::kDayworkSlot, 1, 1, "Anna", "01010101", 30, 2);
    List(store::kDayworkSlot, 1, 2, "Berta", "01010101", 30, 1);
    List(store::kDayworkSlot, 1, 2, "Carl", "09010101", 25, 3);
    List(store::kDayworkSlot, 2, 1, "Dora", "03010101", 30, 1);
    List(store::kRentalSlot, 1, 1, "", "01010101", 5, 4);
  }

  void List(int slot, int statement, int list, const std::string& name, const std::string& code,
            double price, double quantity) {
    store::TRegie entry;
    entry.statement = statement;
    entry.list = list;
    entry.name = name;
    entry.code = code;
    entry.price = price;
    entry.pairs = {{Day(2024, 2 + statement, 10), quantity}};
    entry.quantity = quantity;
    ASSERT_TRUE(lists_.Write(entry, slot)) << name << code;
  }

  StatementSource Source() {
    return {books_,   0,  &lists_,       store::kDayworkSlot, store::kRentalSlot,
            &safety_, {}, *description_, percentages_};
  }
  RegisterScratch Scratch() { return {contab_, project_, true}; }

  SummaryResult Summary(bool withLists) {
    StatementSource source = Source();
    RegisterScratch scratch = Scratch();
    return ComputeRegisterSummary(source, {2, withLists}, scratch);
  }
  RegisterResult Register(const std::string& filter = "") {
    StatementSource source = Source();
    RegisterScratch scratch = Scratch();
    RegisterOptions options;
    options.statement = 2;
    options.labelFilter = filter;
    return ComputeRegister(source, options, &scratch);
  }

  // The rows of the table left in the project folder, in its key order.
  std::vector<store::TContab> TableRows() {
    std::vector<store::TContab> rows;
    EXPECT_TRUE(contab_.Open(project_, true));
    store::TContab row;
    for (bool ok = contab_.ReadRow(true, false, row); ok; ok = contab_.ReadRow(false, false, row))
      rows.push_back(row);
    contab_.Close();
    return rows;
  }

  std::unique_ptr<ProfileFile> description_;
  std::vector<store::SafetyEntry> safety_;
  StatementPercentages percentages_;
  dbase::Engine scratchEngine_;
  store::TContabDB contab_{scratchEngine_};
};

TEST_F(RegisterScratchTest, TheSummaryTakesEachKeyAndStatementInRowNumberOrder) {
  using K = SummaryLineKind;
  struct Expected {
    K kind;
    int statement, number;
    double quantity, amount;
  };
  struct Case {
    const char* key;
    std::vector<Expected> lines;
  };
  std::vector<Expected> first = {
      {K::kRental, 1, 1, 4, 20}, {K::kDaywork, 1, 2, 1, 30}, {K::kDaywork, 1, 1, 2, 60}};
  for (int k = 1; k <= 11; ++k) first.push_back({K::kEntry, 1, k, double(k), 2.0 * k});
  // 4 + 1 + 2 + 66 = 73 at 20 + 30 + 60 + 132 = 242.
  first.push_back({K::kStatement, 1, 0, 73, 242});
  first.push_back({K::kEntry, 2, 13, 0.5, 1});
  first.push_back({K::kStatement, 2, 0, 73.5, 243});
  const Case cases[] = {
      {"01010101", first},
      {"03010101",
       {{K::kStatement, 1, 0, 0, 0},
        {K::kDaywork, 2, 1, 1, 30},
        {K::kEntry, 2, 14, 2, 14},
        {K::kStatement, 2, 0, 3, 44}}},
      {"sic 1",
       {{K::kDaywork, 1, 2, 3, 75},
        {K::kEntry, 1, 12, 1, 20},
        {K::kStatement, 1, 0, 4, 95},
        {K::kStatement, 2, 0, 4, 95}}},
  };
  const SummaryResult result = Summary(true);
  ASSERT_EQ(result.status, StatementStatus::kOk);
  ASSERT_EQ(result.positions.size(), std::size(cases));
  for (std::size_t p = 0; p < std::size(cases); ++p) {
    const Case& c = cases[p];
    const SummaryPosition& position = result.positions[p];
    SCOPED_TRACE(c.key);
    EXPECT_EQ(position.key, c.key);
    ASSERT_EQ(position.lines.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const SummaryLine& line = position.lines[i];
      EXPECT_EQ(line.kind, c.lines[i].kind) << i;
      EXPECT_EQ(line.statement, c.lines[i].statement) << i;
      if (c.lines[i].kind != K::kStatement) EXPECT_EQ(line.number, c.lines[i].number) << i;
      EXPECT_DOUBLE_EQ(line.quantity, c.lines[i].quantity) << i;
      EXPECT_DOUBLE_EQ(line.amount, c.lines[i].amount) << i;
    }
  }
  // The safety key names its listed code; entries keep their dates.
  EXPECT_EQ(result.positions[2].code, "09010101");
  EXPECT_EQ(result.positions[0].lines[13].date, (CalendarDate{2024, 3, 11}));

  // Without the lists only the entries are read back.
  const SummaryResult entries = Summary(false);
  ASSERT_EQ(entries.status, StatementStatus::kOk);
  ASSERT_EQ(entries.positions.size(), 3u);
  EXPECT_EQ(entries.positions[0].lines.size(), 11u + 1 + 1 + 1);
  EXPECT_EQ(entries.positions[0].lines.front().number, 1);
  EXPECT_DOUBLE_EQ(entries.positions[0].lines.back().amount, 133);
}

// Key, statement, row number, quantity and price of a row.
using Recorded = std::tuple<std::string, int, int, double, double>;

TEST_F(RegisterScratchTest, TheRegisterRecordsTheEntriesItListsAndTheListsItCounts) {
  const std::vector<Recorded> lists = {{"01010101", 1, -1, 2, 30},
                                       {"01010101", 1, -2, 1, 30},
                                       {"sic 1", 1, -2, 3, 25},
                                       {"03010101", 2, -1, 1, 30},
                                       {"01010101", 1, -101, 4, 5}};
  for (const char* filter : {"", "!S"}) {
    SCOPED_TRACE(filter);
    const RegisterResult result = Register(filter);
    ASSERT_EQ(result.status, StatementStatus::kOk);
    std::vector<Recorded> expected = lists;
    for (const RegisterSection& section : result.sections)
      for (const RegisterRow& row : section.rows)
        expected.emplace_back(StatementKey(row.code, row.safetyNumber), row.book, row.number,
                              row.quantity, row.price);
    std::vector<Recorded> stored;
    for (const store::TContab& row : TableRows())
      stored.emplace_back(row.key, row.statement, row.row, row.quantity, row.price);
    std::sort(expected.begin(), expected.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, expected);
    // The filter leaves entries out of the register and out of the table.
    EXPECT_EQ(stored.size(), lists.size() + (*filter ? 1u : 14u));
  }
}

TEST_F(RegisterScratchTest, AFolderWithoutRoomForTheTablePrintsNothing) {
  // An invalid filter is refused before the table is made.
  EXPECT_EQ(Register("A;B").status, StatementStatus::kLabelFilterError);
  EXPECT_FALSE(fs::exists(project_ / "contab.dbf"));
  // A folder in the table's place, which cannot be removed.
  testing::TempFolder::WriteFile(project_ / "contab.dbf" / "kept", "x");
  const RegisterResult reg = Register();
  EXPECT_EQ(reg.status, StatementStatus::kScratchTableError);
  EXPECT_TRUE(reg.sections.empty());
  const SummaryResult summary = Summary(true);
  EXPECT_EQ(summary.status, StatementStatus::kScratchTableError);
  EXPECT_TRUE(summary.positions.empty());
  EXPECT_EQ(StatementStatusMessage(StatementStatus::kScratchTableError),
            (TextPair{"Fehler", "Errore"}));
  EXPECT_TRUE(fs::exists(project_ / "contab.dbf" / "kept"));
}

// One line per row of the peer's output, split at the first tab.
std::vector<std::pair<std::string, std::string>> PeerLines(const std::string& args) {
  std::vector<std::pair<std::string, std::string>> lines;
  FILE* pipe = ::popen((std::string(kPeer) + " " + args).c_str(), "r");
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  EXPECT_EQ(::pclose(pipe), 0) << args;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    const size_t tab = line.find('\t');
    lines.emplace_back(line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

TEST_F(RegisterScratchTest, APeerReadsTheTableAndBothTagsInOurOrder) {
  if (::access(kPeer, X_OK) != 0) GTEST_SKIP() << "the xBase peer is missing: " << kPeer;
  ASSERT_EQ(Summary(true).status, StatementStatus::kOk);
  const std::vector<store::TContab> rows = TableRows();
  const std::string table = "'" + (project_ / "contab.dbf").string() + "'";

  const auto dump = PeerLines("dump " + table);
  ASSERT_FALSE(dump.empty());
  EXPECT_EQ(dump[0].first, std::to_string(rows.size()));
  EXPECT_EQ(dump.size(), rows.size() + 1);

  struct Tag {
    const char* file;
    const char* expression;
  } tags[] = {{"contabk1.ntx", "SAL+NO"}, {"contabk2.ntx", "CODICE+SAL+NO"}};
  for (const Tag& tag : tags) {
    SCOPED_TRACE(tag.file);
    const auto walk = PeerLines("walk " + table + " '" + (project_ / tag.file).string() + "'");
    ASSERT_EQ(walk.size(), rows.size() + 1);
    EXPECT_EQ(walk[0].first, tag.expression);
    EXPECT_EQ(walk[0].second.substr(0, 15), ".NOT. DELETED()");
    std::vector<std::string> keys;
    for (std::size_t i = 1; i < walk.size(); ++i) keys.push_back(walk[i].second);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    if (std::string(tag.file) == "contabk2.ntx") {
      // The peer walks the records in the order our table reads them.
      for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(walk[i + 1].first, std::to_string(rows[i].recordNumber)) << i;
    }
  }
}

}  // namespace
}  // namespace valmor::accounting
