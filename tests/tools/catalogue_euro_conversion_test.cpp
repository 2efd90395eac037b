/*
 * Tests ConvertCatalogueToEuro, which moves a lire catalogue's files aside under a "_lire" name
 * and writes the catalogue again in euro. The example price of 1936270 lire must come back as
 * 1000, so the conversion divides by 1936.27. Other cases cover a second conversion, the
 * conditions that refuse to start, and an injected failure at each step, which must leave every
 * catalogue file and reader count as it was.
 */
#include "tools/catalogue_euro_conversion.h"

#include <gtest/gtest.h>

#include "tool_fixture.h"

namespace valmor::tools {
namespace {

using store::SnapshotFiles;
using store::TextKind;
using store::TextTable;
using Kind = ScriptedInteraction::Kind;

class CatalogueConversionTest : public ToolTest {
 protected:
  // Creates the texts folder with its d, i and sp subfolders before texts_ is pointed at it.
  void SetUp() override {
    ToolTest::SetUp();
    texts_folder_ = folder_.MakeFolder("texts");
    folder_.MakeFolder("texts/d");
    folder_.MakeFolder("texts/i");
    folder_.MakeFolder("texts/sp");
    texts_.SetTextsFolder(texts_folder_);
  }

  // A lire catalogue with one text of 1936270 lire.
  void MakeCatalogue(const std::string& relative, TextKind kind, bool newLayout) {
    const fs::path table = texts_folder_ / relative;
    ASSERT_TRUE(texts_.Create(table, newLayout, kind, kStructure, false));
    ASSERT_FALSE(texts_.Open(table, kind).empty());
    // An old-layout catalogue keeps its Italian table in the "i" folder under the same file name,
    // so that table is opened separately.
    if (!newLayout) {
      ASSERT_FALSE(texts_.Open(texts_folder_ / "i" / table.filename(), kind, TextTable::kItalian)
                       .empty());
    }
    store::TText text;
    text.code = "01.02.03.04";
    text.fullGerman = "Rohr";
    text.fullItalian = "Tubo";
    text.price = 1936270;
    ASSERT_TRUE(texts_.Write(kind, text));
    // Closing every table here means no reader is still counted when the conversion starts.
    texts_.CloseAll();
  }

  ToolOutcome Convert(const std::string& name, TextKind kind, Interaction& ui) {
    return ConvertCatalogueToEuro(texts_folder_, name, kind, stores_, ui);
  }

  // Fails the test unless the catalogue is flagged as euro, then returns the price of the single
  // text.
  double PriceIn(const std::string& relative, TextKind kind) {
    EXPECT_FALSE(texts_.Open(texts_folder_ / relative, kind).empty());
    EXPECT_TRUE(texts_.EuroOf(kind));
    const double price = texts_.Read("01.02.03.04", kind)->price;
    texts_.CloseAll();
    return price;
  }

  fs::path texts_folder_;
};

TEST_F(CatalogueConversionTest, HochbauGoesAsideAndComesBackInEuroOnce) {
  MakeCatalogue("d/hochbau", TextKind::kStandard, true);
  const auto before = SnapshotFiles(texts_folder_ / "d");
  ASSERT_EQ(Convert("hochbau", TextKind::kStandard, ui_), ToolOutcome::kDone);
  for (const auto& [name, bytes] : before) {
    // Inserts "_lire" before the first dot, so "hochbau.dbf" becomes "hochbau_lire.dbf". Each
    // original file must reappear byte for byte under that name.
    const std::string aside = name.substr(0, name.find('.')) + "_lire" + name.substr(name.find('.'));
    EXPECT_EQ(testing::ReadBytes(texts_folder_ / "d" / aside), bytes) << aside;
  }
  EXPECT_DOUBLE_EQ(PriceIn("d/hochbau", TextKind::kStandard), 1000);
  EXPECT_EQ(ui_.Texts(Kind::Information), std::vector<std::string>{"Umrechnung beendet."});

  ScriptedInteraction again;
  const auto converted = SnapshotFiles(texts_folder_ / "d");
  // A catalogue already in euro is refused with a warning and left untouched, so the price is
  // never divided twice.
  EXPECT_EQ(Convert("hochbau", TextKind::kStandard, again), ToolOutcome::kStopped);
  EXPECT_EQ(again.Texts(Kind::Warning),
            std::vector<std::string>{"Die Ausgangstexte ist schon in Euro."});
  EXPECT_EQ(Differences(SnapshotFiles(texts_folder_ / "d"), converted), "");
}

TEST_F(CatalogueConversionTest, AnOldLayoutCatalogueMovesItsItalianTableAsideToo) {
  MakeCatalogue("d/alt", TextKind::kStandard, false);
  ASSERT_EQ(Convert("alt", TextKind::kStandard, ui_), ToolOutcome::kDone);
  EXPECT_TRUE(fs::exists(texts_folder_ / "i" / "alt_lire.dbf"));
  EXPECT_FALSE(fs::exists(texts_folder_ / "i" / "alt.dbf"));
  EXPECT_TRUE(fs::exists(texts_folder_ / "d" / "alt_lire.dbf"));
  EXPECT_DOUBLE_EQ(PriceIn("d/alt", TextKind::kStandard), 1000);
}

TEST_F(CatalogueConversionTest, SpecialPositionsConvertInTheirFolder) {
  MakeCatalogue("sp/sonder", TextKind::kSpecial, true);
  ASSERT_EQ(Convert("sonder", TextKind::kSpecial, ui_), ToolOutcome::kDone);
  EXPECT_TRUE(fs::exists(texts_folder_ / "sp" / "sonder_lire.dbf"));
  EXPECT_DOUBLE_EQ(PriceIn("sp/sonder", TextKind::kSpecial), 1000);
}

TEST_F(CatalogueConversionTest, RefusesWhatMustNotBeConverted) {
  MakeCatalogue("d/hochbau", TextKind::kStandard, true);
  struct Case {
    const char* name;
    std::function<void()> prepare;
    Kind kind;
    std::string message;
  };
  const std::string shown = texts_folder_.string() + "/d/hochbau";
  // The cases run against the same folder and nothing undoes their preparation, so the aside copy
  // written for the first case is still present in the later ones. Only messages of the expected
  // kind are compared.
  const std::vector<Case> cases = {
      {"a lire copy exists", [&] { folder_.Write("texts/d/hochbau_lire.dbf", "old"); },
       Kind::Warning, "Die Texte: \"" + shown + "_lire\" existieren schon!"},
      {"another reader", [&] { folder_.Write("texts/valmortxt.ini", "[locks]\r\nSTND_HOCHBAU=1\r\n"); },
       Kind::Error,
       "Ein anderer Benutzer verwendet die Texte. Sie können daher jetzt nicht umgerechnet "
       "werden."},
      {"no such catalogue", [] {}, Kind::Error, "Fehler beim Öffnen der Texte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    const auto before = SnapshotFiles(texts_folder_ / "d");
    ScriptedInteraction ui;
    // Only the last case asks for a catalogue name that does not exist.
    Convert(std::string(c.name) == "no such catalogue" ? "fehlt" : "hochbau",
            TextKind::kStandard, ui);
    EXPECT_EQ(ui.Texts(c.kind), std::vector<std::string>{c.message});
    EXPECT_EQ(Differences(SnapshotFiles(texts_folder_ / "d"), before), "");
  }
}

TEST_F(CatalogueConversionTest, AFailureAtAnyStepLeavesEveryFileAsItWas) {
  // The old layout is used so that the failing steps also cover the separate Italian table.
  MakeCatalogue("d/alt", TextKind::kStandard, false);
  // The reader counts are the shared bookkeeping of every opening (other
  // users' included), not the catalogue: they are checked apart.
  const auto catalogues = [&] {
    auto files = SnapshotFiles(texts_folder_);
    files.erase("valmortxt.ini");
    return files;
  };
  const auto before = catalogues();
  store::ForEachFailingStep(
      [&] {
        ScriptedInteraction ui;
        const bool done = Convert("alt", TextKind::kStandard, ui) == ToolOutcome::kDone;
        // Tables are closed after each run so that the check and the next run find them closed.
        texts_.CloseAll();
        return done;
      },
      [&] {
        EXPECT_EQ(Differences(catalogues(), before), "");
        const ProfileFile counts(texts_folder_ / "valmortxt.ini");
        for (const std::string& key : counts.Keys("locks")) {
          // Whether the run failed or finished, every reader count in the "locks" section must be
          // back to zero.
          EXPECT_EQ(counts.ReadString("locks", key), "0") << key;
        }
      });
}

}  // namespace
}  // namespace valmor::tools
