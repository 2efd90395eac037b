// Codes whose alphanumeric levels hold letters above 0x7F (stored as
// Windows-1252 bytes like every text of the tables) print as UTF-8 in every
// command that lists codes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "foundation/active_code_structure.h"
#include "platform/codepage/code_pages.h"
#include "platform/interaction/scripted_interaction.h"
#include "shell/description_file.h"
#include "shell/project_creation.h"
#include "shell/store_project_stores.h"
#include "shell/store_set_estimate.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace valmor {
namespace {

constexpr const char* kStructure = "5  SA1sN2sN2sN4sN3";  // first level one letter

TEST(CodeBytesCli, CodesWithLettersAbove0x7FPrintAsUtf8) {
  testing::TempFolder t;
  ASSERT_EQ(testing::InitSampleWorkspace(t.Str()).status, 0);
  const std::string projects = t.Str() + "home/valmor32/proj/";
  const std::string textsFolder = t.Str() + "home/valmor32/txt/";
  const std::string catalogue = textsFolder + "d/umlaut";
  std::string folder;
  {
    // The stores take the key format globally, so the letter-first structure is set before any of
    // them opens. The stores live only inside these braces, so their tables are closed before the
    // command-line runs read the same files.
    SetKeyFormat(kStructure);
    ScriptedInteraction ui;
    shell::StoreSet stores(ui);
    shell::StoreProjectStores project(stores);
    shell::EstimateStores& estimate = stores.Estimate();
    ASSERT_TRUE(
        estimate.texts.Create(catalogue, true, store::TextKind::kStandard, kStructure, true));
    ASSERT_FALSE(estimate.texts.Open(catalogue, store::TextKind::kStandard).empty());
    // "\xC4" is "Ä" in Windows-1252.
    for (const auto& [code, text, price] :
         {std::tuple{"\xC4", "Kapitel", 0.0}, std::tuple{"\xC4.1.2.3.4", "Putz innen", 2.5}}) {
      store::TText entry;
      entry.code = code;
      // Every German and Italian form gets the same text, so whichever form a command lists, the
      // search for "Putz innen" or "Kapitel" finds it.
      entry.fullGerman = entry.shortGerman = entry.longGerman = text;
      entry.fullItalian = entry.shortItalian = entry.longItalian = text;
      entry.unitGerman = entry.unitItalian = "m";
      entry.price = price;
      entry.euro = true;
      ASSERT_TRUE(estimate.texts.Write(store::TextKind::kStandard, entry));
    }
    estimate.texts.Close(store::TextKind::kStandard);

    shell::CreationChoice choice;
    choice.structure = kStructure;
    folder = shell::CreateProjectFolder(projects, "umlaut", choice, project, ui);
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(shell::WriteOwnAccountingLinks(folder, projects, choice));
    shell::Description d = shell::NewFolderRecord(folder, folder);
    // The project names the catalogue "umlaut", so positions and totals, given --texts, look up
    // its texts there.
    d.stndtext = "umlaut";
    d.keyfmt = kStructure;
    ASSERT_TRUE(shell::WriteDescription(folder, d) && shell::WriteAccountingData(folder, d));
    ASSERT_TRUE(estimate.massen.Open(folder, 0, true));
    store::TMassen position;
    position.code = "\xC4.1.2.3.4";
    position.variant = 0;
    position.archiveKind = store::TextKind::kStandard;
    position.euro = true;
    position.price = 2.5;
    position.quantity = 4;
    // The single calculation line "=4" yields the quantity 4 stored above.
    position.lines = {"=4"};
    ASSERT_TRUE(estimate.massen.Write(position));
    estimate.massen.Close(0);
  }
  // The default is restored once the setup is written, so later tests in the same process do not
  // inherit the letter-first structure.
  SetKeyFormat(kDefaultKeyFormat);

  const std::string texts = " --texts '" + textsFolder + "'";
  struct Case {
    std::string command;
    std::string expected;  // a line or the part of one that shows the code
  };
  // "\xC3\x84" is the UTF-8 form of the Windows-1252 byte 0xC4 written into the tables, so each
  // expected line shows that the code was converted on output.
  const Case cases[] = {
      {"texts '" + catalogue + ".dbf'", "\xC3\x84.1.2.3.4\tFF\tm\tm\t2,50"},
      {"search '" + catalogue + ".dbf' Putz", "\xC3\x84.1.2.3.4\tPutz innen\n"},
      {"positions '" + folder + "' --variant 0" + texts, "\t\xC3\x84.1.2.3.4\tPutz innen\tm\t"},
      {"quantities '" + folder + "'", "\xC3\x84.1.2.3.4\t0\t2,50\t4,00\t4,00\n"},
      {"totals '" + folder + "' --variant 0" + texts, "\xC3\x84\tKapitel\t10,00\n"},
  };
  for (const Case& c : cases) {
    const testing::CliResult run = testing::RunCliAt(t.Str(), c.command);
    EXPECT_EQ(run.status, 0) << c.command << "\n" << run.out;
    // Any raw 0xC4 byte left in the output fails this check, even when the expected part is found.
    EXPECT_TRUE(codepage::IsValidUtf8(run.out)) << c.command << "\n" << run.out;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.command << "\n" << run.out;
  }
}

}  // namespace
}  // namespace valmor
