/*
 * Tests ConvertProjectToEuro. The lire project is copied unchanged to a sibling folder named
 * "<project>_lire". Its positions, texts, books, daywork and rental lists are rewritten in euro in
 * the new layout, the description amounts are converted, and the new-price file is converted in
 * place. Other cases check the two yes/no questions, a project without rental tables, a folder
 * with no project texts, and an injected failure at each step, which must leave the whole parent
 * folder as it was.
 */
#include "tools/project_euro_conversion.h"

#include <gtest/gtest.h>

#include "store/new_prices.h"
#include "tool_fixture.h"

namespace valmor::tools {
namespace {

using store::SnapshotFiles;

// Worked through the conversion, amounts are rounded to cents and then written with three
// decimals. For example, material 250000 / 1936.27 = 129.114 is rounded to 129.11 and written as
// "129.110". totsic1 10000 gives 5.16, and abgarantieimp1 4841 gives 2.50. Rates (vaufab,
// abgarantie, iva) and the date stay as they are.
constexpr const char* kLireDescription =
    "[fix]\r\nstndtext=hochbau\r\n"
    "[buch]\r\neuro=0\r\nnewfmt=0\r\nvsumme=1936270.000\r\nzsumme=968135.000\r\n"
    "verfugung=0.000\r\nvgesamt=3872540.000\r\nvaufab=-7.500\r\n"
    "[anw]\r\nmaterial=250000.000\r\nabgarantie=5.000\r\nbetrag1=968135.000\r\n"
    "abgarantieimp1=4841.000\r\ndatum1=05032004\r\n"
    "[sal]\r\ntot1=3872540.000\r\ntotreg1=50000.000\r\ntotsic1=10000.000\r\n"
    "tot2=1936270.000\r\ntotreg2=100000.000\r\ntotsic2=0.000\r\n"
    "[var0]\r\niva=10.000\r\ntechspesenbetr=3872540.000\r\n";

class ProjectConversionTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    root_ = folder_.MakeFolder("proj");
    project_ = folder_.MakeFolder("proj/Schule");
    MakePositions(project_, false, {1936270, 38725.4});
    MakeTexts(project_, false, 1936270);
    MakeBooks(project_, 2, 1936270);
    MakeLists(project_, store::kDayworkSlot, 2, 100000);
    MakeLists(project_, store::kRentalSlot, 1, 5000);
    // Tables are closed before the description and new-price files are written beside them, and
    // before the conversion runs.
    CloseAll();
    folder_.Write("proj/Schule/beschr.ini", kLireDescription);
    // The first new price carries a lire amount, and the second has no price yet.
    folder_.Write("proj/Schule/neueprz", "1#01010101;1936270,000000\r\n2#01010102\r\n");
  }

  ProjectConversion Convert() { return ConvertProjectToEuro(project_, stores_, ui_); }

  fs::path root_;
  fs::path project_;
};

TEST_F(ProjectConversionTest, MovesTheLireProjectAsideAndWritesItsTablesInEuro) {
  const auto before = SnapshotFiles(project_);
  const ProjectConversion done = Convert();
  ASSERT_EQ(done.outcome, ToolOutcome::kDone) << ::testing::PrintToString(ui_.Texts(
      ScriptedInteraction::Kind::Error));
  // The lire copy is a sibling of the project, not a folder inside it.
  EXPECT_EQ(done.lireFolder, root_ / "Schule_lire");

  // The sibling holds the project as it was, the description included.
  const auto kept = SnapshotFiles(root_ / "Schule_lire");
  // Every kept file must match its original byte for byte. Not every original is kept, because the
  // new-price file stays only in the project.
  for (const auto& [name, bytes] : kept) {
    ASSERT_TRUE(before.count(name)) << name;
    EXPECT_EQ(bytes, before.at(name)) << name;
  }
  EXPECT_TRUE(kept.count("beschr.ini"));
  EXPECT_TRUE(kept.count("regm.dbf"));

  // Hand-worked: 1936270 lire = 1000 euro, 38725.4 = 20, 100000 = 51.65,
  // 5000 = 2.58, a list of 2 x 51.65 = 103.30.
  ASSERT_TRUE(massen_.Open(project_, 0, true));
  EXPECT_TRUE(massen_.IsNewLayout(0));
  EXPECT_DOUBLE_EQ(massen_.Read("01.01.01.01", 0)->price, 1000);
  // 38725.4 / 1936.27 = 20.
  EXPECT_DOUBLE_EQ(massen_.Read("01.01.01.02", 1)->price, 20);
  EXPECT_EQ(massen_.HighestVariant(0), 1);

  ASSERT_EQ(texts_.Open(project_ / "text", store::TextKind::kProject).substr(0, 1), "N");
  EXPECT_TRUE(texts_.EuroOf(store::TextKind::kProject));
  EXPECT_DOUBLE_EQ(texts_.Read("01.01.01.01", store::TextKind::kProject)->price, 1000);

  ASSERT_TRUE(msbu_.Open(project_, true));
  EXPECT_TRUE(msbu_.NewLayout());
  EXPECT_EQ(msbu_.BookCount(), 2);
  store::TMsbu entry;
  // Both books survive the conversion, and the second one's entry reads 1936270 / 1936.27 = 1000.
  ASSERT_TRUE(msbu_.ReadEntry(2, 1, true, entry));
  EXPECT_DOUBLE_EQ(entry.price, 1000);

  ASSERT_TRUE(regie_.Open(project_, true, store::kDayworkSlot));
  store::TRegie daywork;
  ASSERT_TRUE(regie_.ReadEntry("Anna", 2, 1, daywork, store::kDayworkSlot));
  EXPECT_DOUBLE_EQ(daywork.price, 51.65);
  // The list total is worked from the rounded entries: 2 × 51.65 = 103.30.
  EXPECT_DOUBLE_EQ(regie_.GetListTotal(2, 1, store::kDayworkSlot)->amount, 103.3);
  ASSERT_TRUE(regie_.Open(project_, true, store::kRentalSlot));
  store::TRegie rental;
  ASSERT_TRUE(regie_.ReadEntry("010101", 1, 1, rental, store::kRentalSlot));
  // 5000 / 1936.27 = 2.582, which rounds to 2.58.
  EXPECT_DOUBLE_EQ(rental.price, 2.58);
  // A contab table exists in the project after the conversion.
  EXPECT_TRUE(fs::exists(project_ / "contab.dbf"));

  const fs::path description = project_ / "beschr.ini";
  const std::vector<std::tuple<const char*, const char*, const char*>> expected = {
      {"buch", "euro", "1"},          {"buch", "newfmt", "1"},
      {"buch", "vsumme", "1000.000"}, {"buch", "zsumme", "500.000"},
      {"buch", "verfugung", "0.000"}, {"buch", "vgesamt", "2000.000"},
      {"buch", "vaufab", "-7.500"},   {"anw", "material", "129.110"},
      {"anw", "sonstigesimp", "0.000"}, {"anw", "abgarantie", "5.000"},
      {"anw", "betrag1", "500.000"},  {"anw", "abgarantieimp1", "2.500"},
      {"anw", "datum1", "05032004"},  {"sal", "tot1", "2000.000"},
      {"sal", "totreg1", "25.820"},   {"sal", "totsic1", "5.160"},
      {"sal", "tot2", "1000.000"},    {"sal", "totreg2", "51.650"},
      {"sal", "totsic2", "0.000"},    {"fix", "stndtext", "hochbau"},
      {"var0", "iva", "10.000"},      {"var0", "techspesenbetr", "2000.000"},
  };
  // Each key is read back from the converted description. The section/key pair is added to any
  // failure message.
  for (const auto& [section, key, value] : expected) {
    EXPECT_EQ(Read(description, section, key), value) << section << "/" << key;
  }
  // The new prices stay in the project, in euro; a price still to be
  // looked up stays as it is.
  EXPECT_EQ(testing::ReadBytes(project_ / "neueprz"),
            store::NewPriceLine(1, "01010101", 1000) + "\r\n2#01010102\r\n");
  EXPECT_FALSE(fs::exists(root_ / "Schule_lire" / "neueprz"));
  const auto info = ui_.Texts(ScriptedInteraction::Kind::Information);
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0], "Umrechnung beendet. Das ursprüngliche Projekt wurde in das Verzeichnis: " +
                         (root_ / "Schule_lire/").string() + " kopiert.");
  EXPECT_TRUE(ui_.Texts(ScriptedInteraction::Kind::Error).empty());
}

TEST_F(ProjectConversionTest, AProjectWithoutRentalTablesConverts) {
  for (const char* ext : {".dbf", ".dbt", ".ntx", ".cgp", ".flt"}) {
    // Removes every file of the rental tables, whatever its extension.
    fs::remove(project_ / (std::string("regm") + ext));
  }
  ASSERT_EQ(Convert().outcome, ToolOutcome::kDone);
  EXPECT_FALSE(fs::exists(project_ / "regm.dbf"));
  EXPECT_FALSE(fs::exists(root_ / "Schule_lire" / "regm.dbf"));
  EXPECT_TRUE(fs::exists(project_ / "regp.dbf"));
  EXPECT_TRUE(ui_.Texts(ScriptedInteraction::Kind::Error).empty());
}

TEST_F(ProjectConversionTest, AnsweringNoToEitherQuestionChangesNothing) {
  struct Case {
    const char* name;
    bool euroTexts;
    bool lireFolderExists;
    const char* question;
  };
  // In each case the single question is answered no. The whole parent folder must stay unchanged,
  // and the lire folder exists afterwards only if the case created it.
  for (const Case& c : {
           Case{"texts in euro", true, false,
                "Das Ausgangsprojekt ist schon in Euro. Wollen Sie fortfahren?"},
           Case{"folder exists", false, true, "existiert schon. Wollen Sie fortfahren?"},
       }) {
    SCOPED_TRACE(c.name);
    // Writing the texts again in every round resets the euro flag, so the first case's euro texts
    // do not carry into the second.
    MakeTexts(project_, c.euroTexts, 1936270);
    if (c.lireFolderExists) folder_.Write("proj/Schule_lire/old.txt", "kept");
    const auto before = SnapshotFiles(root_);
    ScriptedInteraction ui({false});
    EXPECT_EQ(ConvertProjectToEuro(project_, stores_, ui).outcome, ToolOutcome::kStopped);
    const auto questions = ui.Texts(ScriptedInteraction::Kind::Question);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find(c.question), std::string::npos) << questions[0];
    EXPECT_EQ(Differences(SnapshotFiles(root_), before), "");
    EXPECT_EQ(fs::exists(root_ / "Schule_lire"), c.lireFolderExists);
  }
}

TEST_F(ProjectConversionTest, AnExistingLireFolderKeepsItsOtherFiles) {
  folder_.Write("proj/Schule_lire/notes.txt", "kept");
  // Answering yes goes ahead into the existing lire folder. Files there that do not belong to the
  // project are kept alongside the new copy.
  ScriptedInteraction ui({true});
  ASSERT_EQ(ConvertProjectToEuro(project_, stores_, ui).outcome, ToolOutcome::kDone);
  EXPECT_EQ(testing::ReadBytes(root_ / "Schule_lire" / "notes.txt"), "kept");
  EXPECT_TRUE(fs::exists(root_ / "Schule_lire" / "massen.dbf"));
}

TEST_F(ProjectConversionTest, AFolderWithoutProjectTextsIsRefused) {
  const auto empty = folder_.MakeFolder("proj/Leer");
  // A folder with no project texts fails at opening, before any lire folder is created.
  EXPECT_EQ(ConvertProjectToEuro(empty, stores_, ui_).outcome, ToolOutcome::kFailed);
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Error),
            std::vector<std::string>{"Fehler beim Öffnen des Ausgangsprojekts"});
  EXPECT_FALSE(fs::exists(root_ / "Leer_lire"));
}

TEST_F(ProjectConversionTest, AFailureAtAnyStepLeavesEveryFileAsItWas) {
  for (bool lireFolderExists : {false, true}) {
    SCOPED_TRACE(lireFolderExists ? "with an existing lire folder" : "lire folder created");
    // The second round plants an older copy in the lire folder, and that copy must survive every
    // failed step unchanged.
    if (lireFolderExists) folder_.Write("proj/Schule_lire/massen.dbf", "an older copy");
    const auto before = SnapshotFiles(root_);
    store::ForEachFailingStep(
        [&] {
          ScriptedInteraction ui({}, true);
          const bool done = ConvertProjectToEuro(project_, stores_, ui).outcome ==
                            ToolOutcome::kDone;
          CloseAll();
          return done;
        },
        [&] {
          EXPECT_EQ(Differences(SnapshotFiles(root_), before), "");
          EXPECT_EQ(fs::exists(root_ / "Schule_lire"), lireFolderExists);
        });
    // Back to the lire project for the next round.
    fs::remove_all(project_);
    fs::remove_all(root_ / "Schule_lire");
    for (const auto& [name, bytes] : before) testing::TempFolder::WriteFile(root_ / name, bytes);
  }
}

}  // namespace
}  // namespace valmor::tools
