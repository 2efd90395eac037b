/*
 * Tests DeleteVariant on a project that has one position per variant and per-variant settings in
 * beschr.ini. Settings gives every variant distinct values, so any shift between variants shows in
 * the comparisons. The tests cover the confirmation text, the renumbering of later variants and
 * their settings, and the only and the last variant. A No, or a failure at any injected step, must
 * leave every project file byte-identical.
 */
#include "tools/variant_deletion.h"

#include <gtest/gtest.h>

#include "estimate/percentages.h"
#include "tool_fixture.h"

namespace valmor::tools {
namespace {

using store::SnapshotFiles;
using Kind = ScriptedInteraction::Kind;

// Each field is base plus its own offset, so settings from different variants never compare equal.
// For base 20: iva 21, techSpesenBetrag 25, inarcassa 29, and day 3 from 20 / 10 + 1.
estimate::TPercentages Settings(double base, const std::string& remark) {
  estimate::TPercentages p;
  p.iva = base + 1;
  p.ivaTechSpesen = base + 2;
  p.angleichung = base + 3;
  p.revision = base + 4;
  p.techSpesen = 0;
  p.techSpesenBetrag = base + 5;
  p.rundung = base + 6;
  p.aufschlag = base + 7;
  p.sicherheit = base + 8;
  p.inarcassa = base + 9;
  p.anmerkung = remark;
  p.commento = remark + " it";
  p.angelegt = {2004, 3, static_cast<int>(base) / 10 + 1};
  p.nullen = 3;
  return p;
}

class VariantDeletionTest : public ToolTest {
 protected:
  // Variants 0 .. n-1, each with its own settings.
  void MakeProject(int variants) {
    project_ = folder_.MakeFolder("Schule");
    std::vector<double> prices(variants, 10.0);
    MakePositions(project_, true, prices);
    ProfileFile description(project_ / "beschr.ini");
    for (int v = 0; v < variants; ++v) {
      ASSERT_TRUE(estimate::SavePercentages(description, v,
                                            Settings(10.0 * v, "V" + std::to_string(v))));
    }
  }
  estimate::TPercentages Loaded(int variant) {
    return estimate::LoadPercentages(ProfileFile(project_ / "beschr.ini"), variant);
  }

  fs::path project_;
};

TEST_F(VariantDeletionTest, DeletingVariantOneOfThreeMovesTheSettingsOfVariantTwoDown) {
  MakeProject(3);
  ScriptedInteraction ui({true});
  ASSERT_EQ(DeleteVariant(1, 3, project_, massen_, ui), ToolOutcome::kDone);
  EXPECT_EQ(ui.Texts(Kind::Question),
            std::vector<std::string>{"Bestätigen Sie das Löschen von Variante 1?"});
  EXPECT_EQ(ui.Texts(Kind::Information), std::vector<std::string>{"Löschung beendet."});
  EXPECT_EQ(massen_.HighestVariant(0), 1);
  ASSERT_TRUE(massen_.Read("01.01.01.03", 1)) << "the former variant 2";
  EXPECT_FALSE(massen_.Read("01.01.01.02", 1));

  EXPECT_EQ(Loaded(0), Settings(0, "V0"));
  EXPECT_EQ(Loaded(1), Settings(20, "V2"));
  // The former last section keeps its amount, Inarcassa rate and date only.
  estimate::TPercentages last;
  last.techSpesenBetrag = 25;
  last.inarcassa = 29;
  last.angelegt = Settings(20, "").angelegt;
  last.nullen = 3;
  EXPECT_EQ(Loaded(2), last);
}

TEST_F(VariantDeletionTest, DeletingTheOnlyVariantLeavesNoneAndKeepsTheSettings) {
  MakeProject(1);
  ScriptedInteraction ui({true});
  ASSERT_EQ(DeleteVariant(0, 1, project_, massen_, ui), ToolOutcome::kDone);
  EXPECT_EQ(ui.Texts(Kind::Question),
            std::vector<std::string>{"Bestätigen Sie das Löschen von Ursprünglich?"});
  EXPECT_FALSE(massen_.Read("01.01.01.01", 0));
  // With no variant left, the highest variant is 0, and variant 0's settings stay in place.
  EXPECT_EQ(massen_.HighestVariant(0), 0);
  EXPECT_EQ(Loaded(0), Settings(0, "V0"));
}

TEST_F(VariantDeletionTest, DeletingTheLastVariantClearsItsSettings) {
  MakeProject(3);
  ScriptedInteraction ui({true});
  ASSERT_EQ(DeleteVariant(2, 3, project_, massen_, ui), ToolOutcome::kDone);
  EXPECT_EQ(Loaded(1), Settings(10, "V1"));
  // The cleared section keeps its techSpesenBetrag of 25 while iva is reset to 0.
  EXPECT_EQ(Loaded(2).iva, 0);
  EXPECT_EQ(Loaded(2).techSpesenBetrag, 25);
}

TEST_F(VariantDeletionTest, NoChangesNothing) {
  MakeProject(3);
  massen_.Close(0);
  const auto before = SnapshotFiles(project_);
  // The snapshot is taken while the positions are closed, and the store is reopened for the call.
  ASSERT_TRUE(massen_.Open(project_, 0, true));
  ScriptedInteraction ui({false});
  EXPECT_EQ(DeleteVariant(1, 3, project_, massen_, ui), ToolOutcome::kStopped);
  massen_.Close(0);
  EXPECT_EQ(Differences(SnapshotFiles(project_), before), "");
}

TEST_F(VariantDeletionTest, AFailureAtAnyStepLeavesEveryFileAsItWas) {
  MakeProject(3);
  massen_.Close(0);
  const auto before = SnapshotFiles(project_);
  // The first lambda runs the deletion and returns whether it finished, and the second checks the
  // files after each run. The store must still be open after the call, even on failure, and is
  // closed so the next run can reopen it.
  store::ForEachFailingStep(
      [&] {
        EXPECT_TRUE(massen_.Open(project_, 0, true));
        ScriptedInteraction ui({true});
        const bool done = DeleteVariant(0, 3, project_, massen_, ui) == ToolOutcome::kDone;
        EXPECT_TRUE(massen_.IsOpen(0));
        massen_.Close(0);
        return done;
      },
      [&] { EXPECT_EQ(Differences(SnapshotFiles(project_), before), ""); });
}

}  // namespace
}  // namespace valmor::tools
