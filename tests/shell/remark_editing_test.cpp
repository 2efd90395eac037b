/*
 * Checks the editor for a project's remark texts. They are kept one file per tab and language,
 * named prefix_tab_language.txt, with "ge" holding the German half and "it" the Italian half of a
 * TextPair. The fixture gives each test its own temporary project folder under a projects folder.
 * Load reads the project's files, StoreCurrent and ChangeTab move between tabs, and Save or
 * SaveAsStandard write the texts back.
 */
#include "shell/remark_editing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/interaction/scripted_interaction.h"

namespace valmor::shell {
namespace {

namespace fs = std::filesystem;

class RemarkEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("valmor_remark_editing_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "proj" / "p1");
  }
  void TearDown() override { fs::remove_all(root_); }
  void Put(const fs::path& file, const std::string& bytes) {
    // Binary mode so CRLF bytes reach the file unchanged.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  std::string Get(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path Project() const { return root_ / "proj" / "p1"; }
  fs::path Projects() const { return root_ / "proj"; }

  fs::path root_;
  ScriptedInteraction ui_;
};

TEST_F(RemarkEditingTest, TabsKeepTheirTextsAndSavingWritesOrDeletesFiles) {
  Put(Project() / "vorb_preis_ge.txt", "Vorbemerkung\r\n");
  Put(Project() / "vorb_kosten_it.txt", "Premessa stima");
  RemarkEditing editing(Project().string(), Projects().string(), RemarkGroup::Preliminary, ui_);
  editing.Load();
  EXPECT_EQ(editing.Tab(), 0);
  EXPECT_EQ(editing.Current(), (TextPair{"Vorbemerkung\r\n", ""}));
  EXPECT_FALSE(editing.Modified());

  // Moving between tabs without typing changes nothing.
  editing.StoreCurrent(editing.Current(), false);
  editing.ChangeTab(4);
  EXPECT_EQ(editing.Current(), (TextPair{"", "Premessa stima"}));
  EXPECT_FALSE(editing.Modified());

  // Trailing line breaks are cut on save, giving "Kosten". The empty Italian half replaces
  // "Premessa stima" and so removes vorb_kosten_it.txt.
  editing.StoreCurrent({"Kosten\r\n\r\n\r\n", ""}, true);
  editing.ChangeTab(0);
  editing.StoreCurrent({"", ""}, true);
  EXPECT_TRUE(editing.Modified());
  ASSERT_TRUE(editing.Save());
  EXPECT_FALSE(editing.Modified());
  EXPECT_FALSE(fs::exists(Project() / "vorb_preis_ge.txt")) << "an emptied text deletes its file";
  EXPECT_EQ(Get(Project() / "vorb_kosten_ge.txt"), "Kosten");
  EXPECT_FALSE(fs::exists(Project() / "vorb_kosten_it.txt"));
}

TEST_F(RemarkEditingTest, StandardCopiesComeFromAndGoToTheProjectsFolder) {
  Put(Projects() / "nachb_leist_it.txt", "Nota standard");
  RemarkEditing editing(Project().string(), Projects().string(), RemarkGroup::Closing, ui_);
  editing.Load();
  // Standard texts come from the projects folder, not from the project.
  editing.LoadStandard();
  EXPECT_TRUE(editing.Modified()) << "loaded standard texts count as a change";
  EXPECT_EQ(editing.Pair(2), (TextPair{"", "Nota standard"}));

  editing.ChangeTab(1);
  editing.StoreCurrent({"Schluss", "Fine"}, true);
  // Writes the current texts to the projects folder as the standard copies.
  ASSERT_TRUE(editing.SaveAsStandard());
  EXPECT_EQ(Get(Projects() / "nachb_vorg_ge.txt"), "Schluss");
  EXPECT_EQ(Get(Projects() / "nachb_leist_it.txt"), "Nota standard");
  EXPECT_FALSE(fs::exists(Project() / "nachb_vorg_ge.txt"))
      << "the project's own copy is untouched";
}

}  // namespace
}  // namespace valmor::shell
