// valmor-cli search on catalogues made here.
#include "catalogue_fixture.h"
#include "support/run_cli.h"

namespace valmor::texts {
namespace {

using testing::RunCli;

class SearchCliTest : public CatalogueFixture {};

TEST_P(SearchCliTest, ListsTheEntriesFoundInCodeOrder) {
  MakeArchive(TextKind::kStandard, "cat");
  Put(TextKind::kStandard, "01.00.00.00", "Beton allgemein", "calcestruzzo");
  Put(TextKind::kStandard, "01.01.01.02", "Stahl\r\nund Beton", "acciaio e calcestruzzo", 3);
  Put(TextKind::kStandard, "01.01.01.01", "Beton C25", "calcestruzzo C25", 2);
  Put(TextKind::kStandard, "02.01.01.01", "Ziegel", "laterizio", 1);
  // Closes the archives before the separate valmor-cli process reads the table file.
  texts_.CloseAll();
  const std::string table = (folder_.Path() / "d" / "cat.dbf").string();

  struct Case {
    std::string args;
    std::string output;
  };
  // Each found entry gives code, tab and the first line of its text in code order, so
  // "Stahl\r\nund Beton" lists as "Stahl" though --exact matches "und Beton"; words match
  // regardless of case and --all needs every word.
  const Case cases[] = {
      {"beton", "01.00.00.00\tBeton allgemein\n01.01.01.01\tBeton C25\n01.01.01.02\tStahl\n"},
      {"BETON stahl --all", "01.01.01.02\tStahl\n"},
      {"'und Beton' --exact", "01.01.01.02\tStahl\n"},
      {"beton --from 01.01.01.01 --to 01.01.01.01", "01.01.01.01\tBeton C25\n"},
      {"calcestruzzo --lang it --max 1",
       "01.00.00.00\tcalcestruzzo\n01.01.01.01\tcalcestruzzo C25\n"},
      {"holz", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string out;
    EXPECT_EQ(RunCli("search " + table + " " + c.args, &out), 0);
    EXPECT_EQ(out, c.output);
  }
  std::string out;
  // Usage errors such as no search words or an unknown language give status 2, a missing table
  // gives 1.
  EXPECT_EQ(RunCli("search " + table, &out), 2) << "no words";
  EXPECT_EQ(RunCli("search " + table + " x --lang fr", &out), 2);
  EXPECT_EQ(RunCli("search " + (folder_.Path() / "none.dbf").string() + " x", &out), 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SearchCliTest, ::testing::Values(Layout::kNew, Layout::kOld),
                         LayoutName);

}  // namespace
}  // namespace valmor::texts
