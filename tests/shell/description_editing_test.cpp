/*
 * Checks the helpers behind editing a project description and the reopening of archives after a
 * save. Contract tabs show one tab per supplementary contract plus a new-contract tab until there
 * are five; picking that tab raises znum and clears the new slot. An archive choice is checked
 * against the code structure held in keyfmt. Candidates are listed from the texts folder, and
 * probing opens and closes an archive through FakeStores. Its recorded calls let each test assert
 * exactly which archives were closed and opened.
 */
#include <gtest/gtest.h>

#include "platform/interaction/scripted_interaction.h"
#include "shell/description_editing.h"
#include "shell/fake_project_stores.h"
#include "support/temp_folder.h"

namespace valmor::shell {
namespace {

using testing::TempFolder;
using C = ArchiveChooser;

TEST(DescriptionEditingTest, ContractTabsAndTheNewContractTab) {
  const std::string fresh = "Neuer Zusatzvertrag";
  EXPECT_EQ(ContractTabCaptions(0, Language::German), std::vector<std::string>{fresh});
  EXPECT_EQ(ContractTabCaptions(2, Language::Italian),
            (std::vector<std::string>{"1", "2", "Nuovo contratto supplettivo"}));
  EXPECT_EQ(ContractTabCaptions(5, Language::German),
            (std::vector<std::string>{"1", "2", "3", "4", "5"}));

  struct Case {
    int znum, tab, shown, znumAfter;
  };
  // Each case gives the contracts before, the tab picked, the tab shown and the contracts after.
  // With two contracts, tab 2 is the new-contract tab, so znum rises to 3; tab 1 only shows an
  // existing contract.
  for (const Case c : {Case{0, 0, 0, 1}, Case{2, 1, 1, 2}, Case{2, 2, 2, 3}, Case{5, 4, 4, 5}}) {
    Description copy;
    copy.znum = c.znum;
    // The slot a new contract would fill is marked stale, so the check below proves that it is
    // reset. With five contracts there is no new tab, and slot 0 takes the mark.
    copy.contracts[c.znum < 5 ? c.znum : 0].contractNumber = "stale";
    EXPECT_EQ(ChooseContractTab(copy, c.tab), c.shown) << c.znum << "/" << c.tab;
    EXPECT_EQ(copy.znum, c.znumAfter);
    if (c.znumAfter > c.znum) {
      EXPECT_EQ(copy.contracts[c.shown], SupplementaryContract{});
    }
  }
}

TEST(DescriptionEditingTest, ArchiveChoiceChecksTheCodeStructure) {
  const std::string bz = "4M0SN2SN2SN2SN2";
  const std::string tn = "5  SA1sN2sN2sN4sN3";
  struct Case {
    const char* what;
    C chooser;
    std::string copyStructure, archiveStructure;
    bool accepted;
    std::string structureAfter;
  };
  // A standard-texts archive is accepted when its structure equals keyfmt, or when keyfmt is still
  // empty, in which case it sets keyfmt. Special positions must match and never set it. An empty
  // structure, as from an archive that does not open, is refused.
  const Case cases[] = {
      {"same structure", C::StandardTexts, bz, bz, true, bz},
      {"other structure", C::StandardTexts, bz, tn, false, bz},
      {"first archive sets it", C::StandardTexts, "", tn, true, tn},
      {"special must match", C::SpecialPositions, bz, bz, true, bz},
      {"special never sets it", C::SpecialPositions, "", bz, false, ""},
      {"archive that does not open", C::StandardTexts, "", "", false, ""},
  };
  for (const Case& c : cases) {
    Description copy;
    copy.keyfmt = c.copyStructure;
    copy.stndtext = "OLD";
    const auto result = ApplyArchiveChoice(copy, c.chooser, "NEW", c.archiveStructure);
    EXPECT_EQ(result.accepted, c.accepted) << c.what;
    // A refusal reason is present exactly when the choice is refused.
    EXPECT_EQ(result.refusal.has_value(), !c.accepted) << c.what;
    EXPECT_EQ(copy.keyfmt, c.structureAfter) << c.what;
    const std::string& name = c.chooser == C::StandardTexts ? copy.stndtext : copy.sp;
    EXPECT_EQ(name == "NEW", c.accepted) << c.what;
    EXPECT_EQ(copy.standardTextsChanged || copy.specialPositionsChanged, c.accepted) << c.what;
  }
  Description copy;
  copy.stndtext = "SAME";
  // Choosing the archive already recorded is accepted but reports no change and leaves the changed
  // flag down.
  const auto same = ApplyArchiveChoice(copy, C::StandardTexts, "SAME", copy.keyfmt);
  EXPECT_TRUE(same.accepted);
  EXPECT_FALSE(same.changed);
  EXPECT_FALSE(copy.standardTextsChanged);
}

TEST(DescriptionEditingTest, CandidatesLeaveOutTheCurrentArchiveAndBackupsAndProbeCloses) {
  TempFolder dir;
  // "_bck" files are the backups a duplicate-code repair keeps.
  for (const char* file : {"d/STD.cgp", "d/Other.CGP", "d/Other.dbf", "d/x.y.cgp", "sp/SP.cgp",
                           "d/STD_bck.cgp", "d/Other_BCK.CGP", "sp/SP_bck.cgp"}) {
    dir.Write(std::string("txt/") + file, "");
  }
  Description copy;
  copy.stndtext = "std";
  const std::string texts = dir.Str() + "txt/";
  // "STD.cgp" is left out because it matches the current "std" whatever the case. Backups are
  // dropped in either case, "Other" appears once despite two files, and "x.y.cgp" yields the name
  // before its first dot.
  EXPECT_EQ(ArchiveCandidates(texts, C::StandardTexts, copy),
            (std::vector<std::string>{"Other", "x"}));
  // No special-positions archive is set, so "SP" is offered; only its backup is left out.
  EXPECT_EQ(ArchiveCandidates(texts, C::SpecialPositions, copy), std::vector<std::string>{"SP"});

  FakeStores stores;
  stores.archiveLayout["d/Other"] = "N4M0SN2SN2SN2SN2";
  // The probe returns the stored layout without its first character.
  EXPECT_EQ(ProbeArchiveStructure(stores, texts, C::StandardTexts, "Other"), "4M0SN2SN2SN2SN2");
  // An archive that cannot be opened probes as an empty structure, which ApplyArchiveChoice
  // refuses.
  EXPECT_EQ(ProbeArchiveStructure(stores, texts, C::SpecialPositions, "none"), "");
  // Each probe closes what it opened, even when the open failed.
  EXPECT_EQ(stores.calls, (std::vector<std::string>{"open d/Other", "close archive 6",
                                                    "open sp/none", "close archive 6"}));
}

TEST(DescriptionEditingTest, AccountingTitlesStartFromTheProjectTitlesOnlyWhenAllEmpty) {
  Description copy;
  copy.tit1ge = "Schule";
  copy.tit2ge = "Dach";
  copy.tit1it = "Scuola";
  // All four accounting titles are empty here, so they are filled from the project titles; the one
  // without a project title stays empty.
  EXPECT_TRUE(FillAccountingTitles(copy));
  EXPECT_EQ(copy.tit1GE + "|" + copy.tit2GE + "|" + copy.tit1IT + "|" + copy.tit2IT,
            "Schule|Dach|Scuola|");
  copy.tit1GE.clear();
  copy.tit2GE.clear();
  copy.tit1IT.clear();
  copy.tit2IT = "kept";
  // With any accounting title already set, nothing is copied and the call returns false.
  EXPECT_FALSE(FillAccountingTitles(copy));
  EXPECT_EQ(copy.tit1GE, "");

  EXPECT_TRUE(SaveRefusal(Description{}).has_value());
  copy.stndtext = "  ";
  // A standard-texts name made only of spaces counts as missing, as does a default record.
  EXPECT_TRUE(SaveRefusal(copy).has_value());
  copy.stndtext = "STD";
  EXPECT_FALSE(SaveRefusal(copy).has_value());
}

TEST(DescriptionEditingTest, ReopensOnlyTheChangedArchives) {
  struct Case {
    const char* what;
    bool standardChanged, specialChanged;
    std::string standard, special;
    bool opened;
    std::vector<std::string> calls;
  };
  // A change of standard texts closes archives 0 and 1 and opens the d/ archive. A change of
  // special positions closes archive 2 and opens sp/ only when a name is set.
  const Case cases[] = {
      {"nothing changed", false, false, "STD", "SP", true, {}},
      {"standard texts",
       true,
       false,
       "STD",
       "SP",
       true,
       {"close archive 0", "close archive 1", "open d/STD"}},
      {"old layout reopens both",
       true,
       false,
       "OLD",
       "",
       true,
       {"close archive 0", "close archive 1", "open d/OLD", "open i/OLD"}},
      {"special positions", false, true, "STD", "SP", true, {"close archive 2", "open sp/SP"}},
      {"special positions removed", false, true, "STD", "", true, {"close archive 2"}},
      {"standard texts fail",
       true,
       false,
       "GONE",
       "",
       false,
       {"close archive 0", "close archive 1", "open d/GONE"}},
  };
  for (const Case& c : cases) {
    AppState state;
    state.folders.textsFolder = "/t/";
    Description record;
    record.stndtext = c.standard;
    record.sp = c.special;
    record.standardTextsChanged = c.standardChanged;
    record.specialPositionsChanged = c.specialChanged;
    FakeStores stores;
    // The layout of d/OLD starts with "O" instead of "N", and only for it is i/OLD opened as well.
    // "GONE" has no layout, so its open fails, ReopenChangedArchives returns false and nothing
    // further is opened.
    stores.archiveLayout = {{"d/STD", "N4M0SN2SN2SN2SN2"},
                            {"d/OLD", "O4M0SN2SN2SN2SN2"},
                            {"i/OLD", "O4M0SN2SN2SN2SN2"},
                            {"sp/SP", "N4M0SN2SN2SN2SN2"}};
    ScriptedInteraction ui;
    ProjectSession session{state, record, stores, ui, "/home/u/", {}};
    // In the first case no flag is set, so nothing is closed or opened and the result is still
    // true.
    EXPECT_EQ(ReopenChangedArchives(session), c.opened) << c.what;
    EXPECT_EQ(stores.calls, c.calls) << c.what;
  }
}

}  // namespace
}  // namespace valmor::shell
