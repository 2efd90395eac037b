// The program's stores as a project opening connects them: the look-ups
// one store makes in another reach the open project's tables, and the
// archives' codes held twice are reported when the project opens.
#include <gtest/gtest.h>

#include "foundation/active_code_structure.h"
#include "platform/interaction/scripted_interaction.h"
#include "shell/project_opening.h"
#include "shell/sample_project.h"
#include "shell/store_project_stores.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"
#include "support/temp_folder.h"

namespace valmor::shell {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using Kind = ScriptedInteraction::Kind;

// The sample project (catalogue "muster"; book 1 holds 01.01.01.01 twice)
// opened through the program's stores.
class StoreSetTest : public ::testing::Test {
 protected:
  // Builds the sample project and catalogue in a fresh temporary folder before any store is
  // opened.
  void SetUp() override {
    state.folders.projectsFolder = dir.Str() + "proj/";
    state.folders.textsFolder = dir.Str() + "txt/";
    dir.MakeFolder("proj");
    dir.MakeFolder("txt/d");
    // A separate interaction, so whatever creating the sample shows is not counted among ui's
    // questions.
    ScriptedInteraction quiet;
    std::string error;
    ASSERT_TRUE(
        CreateSampleProject(state.folders.projectsFolder, state.folders.textsFolder, quiet, error))
        << error;
    project = dir.Path() / "proj" / kSampleProject;
    // Points the estimate's texts at the folder the sample catalogue was written to.
    TextsOf(stores.Estimate()).SetTextsFolder(dir.Path() / "txt");
    SetKeyFormat(kDefaultKeyFormat);  // the sample's structure, as an opening sets it
  }
  void TearDown() override {
    // Closes the project and clears the shared key format so the next test starts without either.
    CloseProject(session);
    ClearKeyFormat();
  }
  bool Open() { return OpenProject(session, project.string()); }

  TempFolder dir;
  fs::path project;
  ScriptedInteraction ui;
  // Members are built in declaration order: ui before the stores that take it, stores before
  // projectStores, and all of these before session, which takes state, record, projectStores and
  // ui.
  StoreSet stores{ui};
  StoreProjectStores projectStores{stores};
  AppState state;
  Description record;
  ProjectSession session{state, record, projectStores, ui, dir.Str(), {}};
};

TEST_F(StoreSetTest, NewPricesWithoutPriceTakeTheOpenProjectsArchivePrice) {
  // Two new-price codes in eight-digit form without prices: the first is in the sample catalogue,
  // the second in no archive.
  dir.Write("proj/beispiel/neueprz", "02010102\r\n99999999\r\n");
  ASSERT_TRUE(Open());
  store::TNewPrices& prices = stores.Accounting().msbu.NewPrices();
  EXPECT_DOUBLE_EQ(prices.Entry(0)->price, 28.4) << "the catalogue's price";
  EXPECT_DOUBLE_EQ(prices.Entry(1)->price, 0) << "no archive holds the code";
  // Opening rewrites the file as number#code;price with a decimal comma.
  EXPECT_EQ(testing::ReadBytes(project / "neueprz"), "1#02010102;28,40\r\n2#99999999\r\n")
      << "a code no archive holds keeps its form";

  store::TMsbu entry;
  ASSERT_TRUE(stores.Accounting().msbu.ReadEntry(1, 3, true, entry));
  // The entry read back names the standard catalogue as its archive kind.
  EXPECT_EQ(entry.archiveKind, static_cast<int>(store::TextKind::kStandard));
}

TEST_F(StoreSetTest, RemovingASafetyEntryAsksAboutTheBooksUsingIt) {
  ASSERT_TRUE(Open());
  store::TMassenDB& massen = stores.Estimate().massen;
  massen.SafetyAdd("01.01.01.01", 5);
  // Variants 0 and 1 hold the position, book 1 holds it twice.
  for (const bool answer : {true, true, false}) ui.AddAnswer(answer);
  // Two yes answers and then no to the measurement-book question leave the entry in place, so the
  // removal fails.
  EXPECT_FALSE(massen.SafetyRemove("01.01.01.01"));
  const auto questions = ui.Texts(Kind::Question);
  ASSERT_EQ(questions.size(), 3u);
  EXPECT_EQ(questions[2],
            "Die Position wird in einem der Maßbücher verwendet: soll sie trotzdem gelöscht "
            "werden?");
  EXPECT_EQ(massen.SafetyCount(), 1);
  // The safety file still holds the entry, its code without dots and its amount with a decimal
  // comma.
  EXPECT_EQ(testing::ReadBytes(project / "sicherheit"), "##\r\n1#01010101;5,00\r\n");
}

TEST_F(StoreSetTest, CodesAnArchiveHoldsTwiceAreReportedWhenTheProjectOpens) {
  {
    store::TTextDB& texts = TextsOf(stores.Estimate());
    const fs::path catalogue = dir.Path() / "txt" / "d" / kSampleCatalogue;
    ASSERT_FALSE(texts.Open(catalogue, store::TextKind::kStandard).empty());
    const auto read = texts.Read("02.01.01.02", store::TextKind::kStandard);
    ASSERT_TRUE(read);
    store::TText extra = *read;
    extra.fullGerman = "eine zweite Fassung";
    extra.recordNumber = store::kAppendRecord;
    ASSERT_TRUE(texts.Write(store::TextKind::kStandard, extra));
    texts.Close(store::TextKind::kStandard);
  }
  // Yes to the question that lists the duplicates.
  ui.AddAnswer(true);
  ASSERT_TRUE(Open());
  const auto questions = ui.Texts(Kind::Question);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("Folgende Positionen sind mehrmals vorhanden"), std::string::npos);
  EXPECT_NE(questions[0].find("02.01.01.02"), std::string::npos);
  store::TTextDB& texts = TextsOf(stores.Estimate());
  // After the yes, the catalogue holds the code once and keeps its first version, and a _bck.dbf
  // copy is left beside it.
  EXPECT_TRUE(texts.DuplicateCodes(store::TextKind::kStandard).empty());
  EXPECT_NE(texts.Read("02.01.01.02", store::TextKind::kStandard)->fullGerman,
            "eine zweite Fassung");
  EXPECT_TRUE(fs::exists(dir.Path() / "txt" / "d" / (std::string(kSampleCatalogue) + "_bck.dbf")));
}

}  // namespace
}  // namespace valmor::shell
