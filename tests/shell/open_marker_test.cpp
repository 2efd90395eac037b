#include "shell/open_marker.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/interaction/scripted_interaction.h"
#include "platform/profile/profile_file.h"
#include "shell/description_file.h"
#include "shell/fake_project_stores.h"
#include "shell/project_opening.h"
#include "support/temp_folder.h"

namespace valmor::shell {
namespace {

using testing::TempFolder;
using Kind = ScriptedInteraction::Kind;

// Stores that take a while to open, as tables on a shared folder do.
class SlowStores : public FakeStores {
 public:
  std::string OpenArchive(ArchiveRole role, const std::filesystem::path& table) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return FakeStores::OpenArchive(role, table);
  }
};

struct Workspace {
  TempFolder dir;
  std::string project;
  Workspace() {
    dir.Write("proj/P1/beschr.ini",
              "[buch]\r\nhaproj=1\r\nprojname=P1\r\nbuchname=P1\r\neuro=1\r\nnewfmt=1\r\n"
              "[fix]\r\nstndtext=STD\r\n[flag]\r\nisopen=0\r\n");
    project = (dir.Path() / "proj" / "P1").string();
  }
};

// One program opening the project the way the main window does, answering
// every question with `answer`.
struct Opener {
  AppState state;
  Description record;
  SlowStores stores;
  ScriptedInteraction ui;
  ProjectSession session{state, record, stores, ui, "/home/u/", {}};
  Opener(const Workspace& w, bool answer) : ui({}, answer) {
    state.folders.projectsFolder = (w.dir.Path() / "proj").string() + "/";
    state.folders.textsFolder = (w.dir.Path() / "txt").string() + "/";
    stores.archiveLayout["d/STD"] = "N4M0SN2SN2SN2SN2";
  }
};

std::string StoredOwner(const std::string& folder) {
  return ProfileFile(DescriptionPath(folder)).ReadString("flag", kMarkerOwnerKey);
}

TEST(OpenMarker, OfSeventeenSimultaneousStartsExactlyOneOpensWithoutTheQuestion) {
  Workspace w;
  constexpr int kStarts = 17;
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kStarts; ++i) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(go[1]);
      char c;
      if (::read(go[0], &c, 1) != 0) ::_exit(9);  // wait until every start is ready
      Opener o(w, false);
      const bool opened = OpenProject(o.session, w.project);
      const bool asked = !o.ui.Texts(Kind::Question).empty();
      // The winner ends without closing: its marker stays behind as after a crash.
      ::_exit(opened && !asked ? 0 : !opened && asked ? 1 : 2);
    }
    children.push_back(pid);
  }
  ::close(go[0]);
  ::close(go[1]);  // all children start at once
  int clean = 0, asked = 0;
  pid_t winner = 0;
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 0) {
      ++clean;
      winner = pid;
    } else if (WEXITSTATUS(status) == 1) {
      ++asked;
    }
  }
  EXPECT_EQ(clean, 1);
  EXPECT_EQ(asked, kStarts - 1);
  ASSERT_TRUE(IsOpen(w.project));
  const MarkerOwner owner = OwnerFromStored(StoredOwner(w.project));
  EXPECT_EQ(owner.pid, winner);
  EXPECT_EQ(owner.host, ThisProgram().host);

  // The winner is gone: its marker is recognised as left behind and offered
  // for clearing; the default answer (No) neither opens nor clears it.
  EXPECT_TRUE(OwnerIsGone(owner));
  EXPECT_EQ(ClaimOpenMarker(w.project).outcome, MarkerClaim::Outcome::OwnerGone);
  {
    Opener o(w, false);
    EXPECT_FALSE(OpenProject(o.session, w.project));
    const auto questions = o.ui.Texts(Kind::Question);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("läuft nicht mehr"), std::string::npos) << questions[0];
    EXPECT_NE(questions[0].find("Prozess " + std::to_string(winner)), std::string::npos);
    EXPECT_TRUE(o.ui.QuestionsDefaultingToYes().empty());
    EXPECT_EQ(StoredOwner(w.project), OwnerToStored(owner));
  }
  {
    Opener o(w, true);
    ASSERT_TRUE(OpenProject(o.session, w.project));
    EXPECT_EQ(OwnerFromStored(StoredOwner(w.project)), ThisProgram());
    CloseProject(o.session);
    EXPECT_FALSE(IsOpen(w.project));
    EXPECT_FALSE(ProfileFile(DescriptionPath(w.project)).HasKey("flag", kMarkerOwnerKey));
  }
}

TEST(OpenMarker, OwnersThatMayStillRunAreNotOfferedForClearing) {
  const MarkerOwner me = ThisProgram();
  const struct {
    MarkerOwner owner;
    bool gone;
  } cases[] = {
      {me, false},                                         // this very program
      {{me.host, static_cast<long>(::getppid())}, false},  // a running process
      {{"another-host", 999999}, false},                   // cannot be checked from here
      {{}, false},                                         // nobody named
  };
  for (const auto& c : cases) EXPECT_EQ(OwnerIsGone(c.owner), c.gone) << OwnerToStored(c.owner);
  EXPECT_EQ(OwnerFromStored(OwnerToStored(me)), me);
  for (const char* junk : {"", "host", " 12", "host x", "host -3", "host 0"}) {
    EXPECT_EQ(OwnerFromStored(junk).pid, 0) << junk;
  }
}

TEST(OpenMarker, ClosingLeavesAMarkerAnotherProgramTookOver) {
  Workspace w;
  Opener o(w, true);
  ASSERT_TRUE(OpenProject(o.session, w.project));
  // Another program was told to open it anyway and set the marker for itself.
  ProfileFile(DescriptionPath(w.project)).WriteString("flag", kMarkerOwnerKey, "elsewhere 42");
  CloseProject(o.session);
  EXPECT_TRUE(IsOpen(w.project));
  EXPECT_EQ(StoredOwner(w.project), "elsewhere 42");
}

TEST(OpenMarker, AFailedOpeningClearsTheMarkerItSet) {
  Workspace w;
  Opener o(w, false);
  o.stores.archiveLayout.clear();  // the standard texts do not open
  EXPECT_FALSE(OpenProject(o.session, w.project));
  EXPECT_FALSE(IsOpen(w.project));
}

}  // namespace
}  // namespace valmor::shell
