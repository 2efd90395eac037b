/*
 * Tests the shell's project logic against FakeStores and scripted answers. Opening a project
 * folder is checked for the order in which stores open, the open marker in the description file,
 * questions and dialog retries when something is missing, and closing. Creating project and
 * accounting folders and linking them is checked too. Tree nodes that create new variants, books
 * and lists are also covered.
 */
#include <gtest/gtest.h>

#include <map>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/interaction/scripted_interaction.h"
#include "platform/profile/profile_file.h"
#include "shell/description_file.h"
#include "shell/fake_project_stores.h"
#include "shell/project_creation.h"
#include "shell/project_nodes.h"
#include "shell/project_opening.h"
#include "support/temp_folder.h"

namespace valmor::shell {
namespace {

using testing::TempFolder;
using Kind = ScriptedInteraction::Kind;

// The session is declared after the members it takes references to, so they exist before it is
// constructed.
struct Fixture {
  TempFolder dir;
  AppState state;
  Description record;
  FakeStores stores;
  ScriptedInteraction ui;
  // Counts how often the session asked for the description dialog.
  int dialogShown = 0;
  // Says what the description dialog does in a test. When unset, the dialog counts as cancelled.
  std::function<bool()> dialog;
  ProjectSession session{state, record, stores, ui, "/home/u/", {}};

  Fixture() {
    state.folders.projectsFolder = (dir.Path() / "proj").string() + "/";
    state.folders.textsFolder = (dir.Path() / "txt").string() + "/";
    dir.MakeFolder("proj");
    // Keys are "folder/table" as FakeStores builds them. An archive not listed here opens with an
    // empty layout.
    stores.archiveLayout["d/STD"] = "N4M0SN2SN2SN2SN2";
    stores.archiveLayout["d/OLD"] = "O4M0SN2SN2SN2SN2";
    stores.archiveLayout["i/OLD"] = "O4M0SN2SN2SN2SN2";
    stores.archiveLayout["sp/SP"] = "N4M0SN2SN2SN2SN2";
    // The hook counts every showing and returns whether the dialog saved.
    session.editDescription = [this] {
      ++dialogShown;
      return dialog ? dialog() : false;
    };
  }
  // Writes proj/<name>/beschr.ini with a [buch] section, a euro flag and the given [fix] lines. It
  // returns the folder path without a trailing separator. A non-empty links argument replaces the
  // default haproj, projname and buchname lines.
  std::string Project(const std::string& name, const std::string& fix, bool euro = true,
                      const std::string& links = "") {
    const std::string buch = links.empty() ? "haproj=1\r\nprojname=" + name + "\r\nbuchname=" + name
                                           : links;
    dir.Write("proj/" + name + "/beschr.ini", "[buch]\r\n" + buch + "\r\neuro=" + (euro ? "1" : "0") +
                                                  "\r\nnewfmt=1\r\n[fix]\r\n" + fix);
    return (dir.Path() / "proj" / name).string();
  }
  bool Has(const std::string& call) const {
    return std::find(stores.calls.begin(), stores.calls.end(), call) != stores.calls.end();
  }
};

TEST(ProjectOpening, OpensStoresInOrderSetsMarkerAndClosesAgain) {
  Fixture f;
  const std::string p = f.Project("P1", "stndtext=OLD\r\nsp=SP\r\n", false);
  ASSERT_TRUE(OpenProject(f.session, p + "/"));
  // With stndtext=OLD the d and i archives both open, then sp, then the project's own text table,
  // then positions in lire, books, and lists in slots 0 and 1.
  EXPECT_EQ(f.stores.calls,
            (std::vector<std::string>{"open d/OLD", "open i/OLD", "open sp/SP", "open P1/text",
                                      "positions 0 lire", "books 0", "lists 0", "lists 1"}));
  EXPECT_TRUE(f.state.projectOpen);
  EXPECT_EQ(f.state.projectFolder, p);
  EXPECT_EQ(f.state.accountingFolder, p);
  // One past FakeStores::highestVariant, which is 2.
  EXPECT_EQ(f.state.nextVariant, 3);
  EXPECT_TRUE(Display().showEuro);
  EXPECT_TRUE(IsOpen(p));
  // Every question asked had a scripted answer.
  EXPECT_EQ(f.ui.UnscriptedQuestions(), 0);

  // Closing logs a close call for each store slot and clears the marker.
  CloseProject(f.session);
  EXPECT_FALSE(IsOpen(p));
  EXPECT_FALSE(f.state.projectOpen);
  EXPECT_TRUE(f.Has("close positions 0"));
  EXPECT_TRUE(f.Has("close lists 1"));
}

TEST(ProjectOpening, AProjectOpenElsewhereNeedsConfirmation) {
  for (bool answer : {false, true}) {
    Fixture f;
    const std::string p = f.Project("P1", "stndtext=STD\r\n");
    // Another process has the project open: its marker stands in the file.
    ProfileFile(DescriptionPath(p)).WriteString("flag", "isopen", "1");
    f.ui.AddAnswer(answer);
    // The answer decides the result: yes opens despite the marker.
    EXPECT_EQ(OpenProject(f.session, p), answer);
    ASSERT_EQ(f.ui.Texts(Kind::Question).size(), 1u);
    EXPECT_TRUE(f.ui.Texts(Kind::Question)[0].starts_with("Das Projekt ist schon von einem anderen"));
    EXPECT_TRUE(IsOpen(p));  // declining leaves the other user's marker alone
    EXPECT_EQ(f.state.projectOpen, answer);
  }
}

TEST(ProjectOpening, FolderWithoutDescriptionFailsAndStaysUntouched) {
  Fixture f;
  f.dir.MakeFolder("proj/empty");
  // Nothing is written into the folder and no store is opened; only close calls may appear, and
  // exactly one error is shown.
  EXPECT_FALSE(OpenProject(f.session, (f.dir.Path() / "proj/empty").string()));
  EXPECT_TRUE(std::filesystem::is_empty(f.dir.Path() / "proj/empty"));
  for (const auto& call : f.stores.calls) EXPECT_TRUE(call.starts_with("close")) << call;
  EXPECT_EQ(f.ui.Texts(Kind::Error).size(), 1u);
}

TEST(ProjectOpening, MovedFolderAsksOnceAndStoresTheNewName) {
  Fixture f;
  // The folder is Neu but the description names Alt, as after the folder was renamed.
  const std::string p = f.Project("Neu", "stndtext=STD\r\n", true,
                                  "haproj=1\r\nprojname=Alt\r\nbuchname=Alt");
  f.ui.AddAnswer(true);
  ASSERT_TRUE(OpenProject(f.session, p));
  EXPECT_EQ(f.ui.Texts(Kind::Question).size(), 1u);
  const ProfileFile file(DescriptionPath(p));
  // The stored names become the folder name in upper case.
  EXPECT_EQ(file.ReadString("buch", "buchname"), "NEU");
  EXPECT_EQ(file.ReadString("buch", "projname"), "NEU");
  CloseProject(f.session);
  ASSERT_TRUE(OpenProject(f.session, p));
  // The count is still one after reopening, because the stored names now match the folder.
  EXPECT_EQ(f.ui.Texts(Kind::Question).size(), 1u);  // no second question
}

TEST(ProjectOpening, LinkedAccountingUsesBothFoldersAndTheProjectsMarker) {
  Fixture f;
  const std::string p = f.Project("P1", "stndtext=STD\r\nprojkode=K1\r\n");
  // A1's projname points to P1. P1 supplies the project data and carries the open marker, while A1
  // stays unmarked.
  const std::string a = f.Project("A1", "", true, "haproj=1\r\nprojname=P1\r\nbuchname=A1");
  ASSERT_TRUE(OpenProject(f.session, a));
  EXPECT_EQ(f.state.projectFolder, p);
  EXPECT_EQ(f.state.accountingFolder, a);
  // projkode comes from P1's description, since A1 has no [fix] lines.
  EXPECT_EQ(f.record.projkode, "K1");
  EXPECT_TRUE(IsOpen(p));
  EXPECT_FALSE(IsOpen(a));
}

TEST(ProjectOpening, RetriesThroughTheDialogEnd) {
  struct Case {
    const char* name;
    std::string fix;
    std::deque<bool> answers;
    bool dialogSaves;
    bool fixesIt;
    bool opened;
    int dialogs;
  };
  // Answers go to the retry question. Declining skips the dialog, and a cancelled dialog stops the
  // opening. Repeated failures stop after three dialogs even with answers left over, and every
  // question still consumes a scripted answer.
  const Case cases[] = {
      {"no texts, declined", "", {false}, true, false, false, 0},
      {"no texts, dialog cancelled", "", {true}, false, false, false, 1},
      {"no texts, mended", "", {true}, true, true, true, 1},
      {"never mended", "", {true, true, true, true, true}, true, false, false, 3},
      {"archive missing, mended", "stndtext=GONE\r\n", {true}, true, true, true, 1},
      {"archive missing, always yes", "stndtext=GONE\r\n", {true, true, true, true}, true, false,
       false, 3},
  };
  for (const auto& c : cases) {
    Fixture f;
    const std::string p = f.Project("P1", c.fix);
    for (bool a : c.answers) f.ui.AddAnswer(a);
    f.dialog = [&] {
      // Mending points the standard texts at STD, the archive the fixture lists.
      if (c.fixesIt) f.record.stndtext = "STD";
      return c.dialogSaves;
    };
    EXPECT_EQ(OpenProject(f.session, p), c.opened) << c.name;
    EXPECT_EQ(f.dialogShown, c.dialogs) << c.name;
    // The marker is set only when the opening succeeded.
    EXPECT_EQ(IsOpen(p), c.opened) << c.name;
    EXPECT_EQ(f.ui.UnscriptedQuestions(), 0) << c.name;
  }
}

TEST(ProjectOpening, AMalformedCodeStructureIsRefusedWithItsName) {
  Fixture f;
  const std::string p =
      f.Project("P1", "stndtext=STD\r\n", true,
                "haproj=1\r\nprojname=P1\r\nbuchname=P1\r\nkeyfmt=4#(SN2SN2SN2SN2");
  // Resets the key format so the check starts from the default rather than a format set earlier.
  SetKeyFormat(kDefaultKeyFormat);
  f.ui.AddAnswer(false);
  EXPECT_FALSE(OpenProject(f.session, p));
  ASSERT_EQ(f.ui.Texts(Kind::Error).size(), 1u);
  EXPECT_EQ(f.ui.Texts(Kind::Error)[0],
            "Die Kode-Struktur \"4#(SN2SN2SN2SN2\" ist nicht g\xC3\xBCltig");
  // The structure is refused before any archive is opened.
  EXPECT_FALSE(f.Has("open d/STD"));
  EXPECT_FALSE(f.state.projectOpen);
  EXPECT_FALSE(IsOpen(p));
}

TEST(ProjectOpening, AStoreFailureClosesEverythingAndSetsNoMarker) {
  // Failures at books, at the last list and at the project's text table. Close calls are expected
  // for positions 0 and lists 1 each time, even when that store was never opened before the
  // failure.
  for (const char* failing : {"books 0", "lists 1", "open P1/text"}) {
    Fixture f;
    const std::string p = f.Project("P1", "stndtext=STD\r\n");
    f.stores.failOn = failing;
    EXPECT_FALSE(OpenProject(f.session, p)) << failing;
    EXPECT_FALSE(IsOpen(p));
    EXPECT_FALSE(f.state.projectOpen);
    EXPECT_TRUE(f.Has("close positions 0")) << failing;
    EXPECT_TRUE(f.Has("close lists 1")) << failing;
  }
}

TEST(ProjectCreation, FoldersOfTheThreeKindsOpen) {
  struct Case {
    const char* name;
    bool euro;
    bool newLayout;
  };
  for (const auto& c : {Case{"euro", true, true}, Case{"lire new", false, true},
                        Case{"lire old", false, false}}) {
    Fixture f;
    const CreationChoice choice{"4M0SN2SN2SN2SN2", c.newLayout, c.euro};
    // The name is trimmed, so " Bau " gives the folder Bau.
    const std::string folder =
        CreateProjectFolder(f.state.folders.projectsFolder, " Bau ", choice, f.stores, f.ui);
    ASSERT_EQ(folder, f.state.folders.projectsFolder + "Bau") << c.name;
    EXPECT_TRUE(f.Has(std::string("create massbuch ") + (c.newLayout ? "new" : "old")));
    // The folder opens only after links, a description with standard texts, and accounting data
    // have been written.
    ASSERT_TRUE(WriteOwnAccountingLinks(folder, f.state.folders.projectsFolder, choice));
    Description d = NewFolderRecord(folder, folder);
    EXPECT_EQ(d.buchname, "Bau");
    EXPECT_EQ(d.euro, c.euro);
    EXPECT_EQ(d.newfmt, c.newLayout);
    d.stndtext = "STD";
    ASSERT_TRUE(WriteDescription(folder, d));
    ASSERT_TRUE(WriteAccountingData(folder, d));
    f.stores.calls.clear();
    ASSERT_TRUE(OpenProject(f.session, folder)) << c.name;
    // Positions open in the currency chosen at creation.
    EXPECT_TRUE(f.Has(std::string("positions 0 ") + (c.euro ? "euro" : "lire"))) << c.name;
  }
  // The name must be one folder level, new, and not empty.
  Fixture f;
  const std::string projects = f.state.folders.projectsFolder;
  // A blank name is refused without a message. A name with a parent step and an already existing
  // folder each show an error, two in all.
  EXPECT_EQ(CreateProjectFolder(projects, "  ", {}, f.stores, f.ui), "");
  EXPECT_EQ(f.ui.Texts(Kind::Error).size(), 0u);
  EXPECT_EQ(CreateProjectFolder(projects, "../out", {}, f.stores, f.ui), "");
  // Nothing is created outside the projects folder.
  EXPECT_FALSE(std::filesystem::exists(f.dir.Path() / "out"));
  f.dir.MakeFolder("proj/Da");
  EXPECT_EQ(CreateProjectFolder(projects, "Da", {}, f.stores, f.ui), "");
  EXPECT_EQ(f.ui.Texts(Kind::Error).size(), 2u);
}

TEST(ProjectCreation, LinkedAccountingTakesTheProjectsCurrencyAndLayout) {
  Fixture f;
  // P1 is in lire with its own key format, unlike the euro choice used for A1.
  const std::string p = f.Project("P1", "stndtext=STD\r\n", /*euro=*/false);
  ProfileFile(DescriptionPath(p)).WriteString("buch", "keyfmt", "4  SN3SN2SN2SN2");
  const CreationChoice euroChoice;  // the dialog's start: euro, new layout
  const std::string a =
      CreateProjectFolder(f.state.folders.projectsFolder, "A1", euroChoice, f.stores, f.ui);
  ASSERT_FALSE(a.empty());
  f.stores.calls.clear();
  // Linking remakes A1's tables using P1's currency and key format instead of the choice passed
  // in.
  ASSERT_TRUE(LinkAccountingToProject(a, p, f.state.folders.projectsFolder, euroChoice, f.stores, f.ui));
  EXPECT_TRUE(f.Has("create regm new"));  // tables made again, in lire
  EXPECT_TRUE(f.Has("create text 4  SN3SN2SN2SN2"));
  const ProfileFile file(DescriptionPath(a));
  EXPECT_EQ(file.ReadString("buch", "euro"), "0");
  EXPECT_EQ(file.ReadString("buch", "projname"), "P1");
  EXPECT_EQ(file.ReadString("buch", "buchname"), "A1");
  // The record read for A1 with P1 as project comes out in lire.
  const Description d = NewFolderRecord(a, p);
  EXPECT_FALSE(d.euro);
}

TEST(ProjectNodes, NewNodesAskCreateAndStopBeforeTheBasePriceList) {
  Fixture f;
  f.state.projectFolder = f.dir.Path().string();
  f.state.nextVariant = 3;
  f.ui.AddAnswer(true);
  // A yes answer creates variant 3, moves nextVariant to 4 and returns follow-ups for percentages
  // and that variant.
  auto next = RunNewNodeCommand(f.session, DecodeNodeCode("NV 3"));
  EXPECT_TRUE(f.Has("new variant 3"));
  EXPECT_EQ(f.state.nextVariant, 4);
  ASSERT_EQ(next.size(), 2u);
  EXPECT_EQ(next[0], (NodeCommand{NodeAction::Percentages, 3}));
  EXPECT_EQ(next[1], (NodeCommand{NodeAction::Variant, 3}));

  f.ui.AddAnswer(false);
  // Declining creates nothing and leaves nextVariant at 4.
  EXPECT_TRUE(RunNewNodeCommand(f.session, DecodeNodeCode("NV 4")).empty());
  EXPECT_EQ(f.state.nextVariant, 4);

  f.state.nextVariant = 25;
  // At 25 the command is refused with an error, without a question and without a store call.
  EXPECT_TRUE(RunNewNodeCommand(f.session, DecodeNodeCode("NV 25")).empty());
  EXPECT_FALSE(f.Has("new variant 25"));
  EXPECT_EQ(f.ui.Texts(Kind::Error).size(), 1u);

  f.ui.AddAnswer(true);
  // The new book is one past BookCount, which is 1.
  RunNewNodeCommand(f.session, DecodeNodeCode("NM 1"));
  EXPECT_TRUE(f.Has("new book 2"));
  f.ui.AddAnswer(true);
  // The padded code creates list 1 and returns one follow-up opening rental list 1.
  next = RunNewNodeCommand(f.session, DecodeNodeCode("NO   1   0"));
  EXPECT_TRUE(f.Has("new list 1 1 1"));
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].action, NodeAction::RentalList);
  EXPECT_EQ(next[0].list, 1);
  EXPECT_EQ(f.ui.UnscriptedQuestions(), 0);

  // The open project tree starts with the accounting node, captioned in German.
  const auto tree = BuildOpenProjectTree(f.session, Language::German);
  EXPECT_EQ(tree[0].caption, "Abrechnung");
}

}  // namespace
}  // namespace valmor::shell
