/*
 * Gives the tool tests a gtest base that builds small projects on disk through real stores and
 * compares file snapshots. The builders create positions per variant, project texts, statement
 * books and list tables. All stores share one main database and a scripted interaction, and
 * ToolStores bundles them for the tools. SetUp and TearDown both set the key format to kStructure,
 * and TearDown also disarms failure injection, so neither carries into the next test. Only
 * MakeTexts closes its store; CloseAll closes the rest before a tool opens the files itself.
 */
#pragma once
// Stores, a scripted interaction and small project builders for the tests
// of the maintenance tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/active_code_structure.h"
#include "platform/interaction/scripted_interaction.h"
#include "platform/profile/profile_file.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"
#include "store/store_test_support.h"
#include "store/text_db.h"
#include "support/temp_folder.h"
#include "tools/tool_stores.h"

namespace valmor::tools {

namespace fs = std::filesystem;

// The names of the files that differ between two snapshots (missing on
// either side or with other bytes), "" when none do.
inline std::string Differences(const std::map<std::string, std::string>& now,
                               const std::map<std::string, std::string>& before) {
  // Each name is followed by a space and marked "+" (only in now), "~" (other bytes) or "-" (only
  // in before), sorted by name within each pass. Example: now {a:x, b:y} against before {b:z, c:w}
  // gives "+a ~b -c ".
  std::string names;
  for (const auto& [name, bytes] : now) {
    const auto it = before.find(name);
    if (it == before.end()) names += "+" + name + " ";
    else if (it->second != bytes) names += "~" + name + " ";
  }
  for (const auto& [name, bytes] : before) {
    if (!now.count(name)) names += "-" + name + " ";
  }
  return names;
}

class ToolTest : public ::testing::Test {
 protected:
  // The key format that every test starts and ends with, so a test that changes it cannot affect
  // the next one.
  static constexpr const char* kStructure = "4M0SN2SN2SN2SN2";
  void SetUp() override { SetKeyFormat(kStructure); }
  void TearDown() override {
    // Disarmed here so that a failure armed by a test cannot reach the next test.
    store::FailureInjection::Disarm();
    SetKeyFormat(kStructure);
  }

  // Positions of variants 0 ... highest, one per variant, prices in the
  // project's currency.
  void MakePositions(const fs::path& folder, bool euro, const std::vector<double>& prices) {
    ASSERT_TRUE(massen_.Create(folder / "massen", true));
    ASSERT_TRUE(massen_.Open(folder, 0, euro));
    for (size_t v = 0; v < prices.size(); ++v) {
      store::TMassen position;
      position.code = "01.01.01.0" + std::to_string(v + 1);
      position.variant = static_cast<int>(v);
      position.price = prices[v];
      position.lines = {"=2"};
      ASSERT_TRUE(massen_.Write(position));
    }
    // Registers the highest variant. With three prices this is NewVariant(2), and
    // HighestVariant(0) then reports 2.
    ASSERT_TRUE(massen_.NewVariant(static_cast<int>(prices.size()) - 1));
  }

  void MakeTexts(const fs::path& folder, bool euro, double price) {
    ASSERT_TRUE(texts_.Create(folder / "text", true, store::TextKind::kProject, kStructure, euro));
    ASSERT_FALSE(texts_.Open(folder / "text", store::TextKind::kProject).empty());
    store::TText text;
    text.code = "01.01.01.01";
    text.fullGerman = text.shortGerman = "Aushub";
    text.fullItalian = text.shortItalian = "Scavo";
    text.unitGerman = text.unitItalian = "m3";
    text.price = price;
    ASSERT_TRUE(texts_.Write(store::TextKind::kProject, text));
    // Unlike the other builders, this one leaves the project text table closed.
    texts_.Close(store::TextKind::kProject);
  }

  // Books 1 ... books of an older-layout (lire) table, one entry each.
  void MakeBooks(const fs::path& folder, int books, double price, bool newLayout = false) {
    ASSERT_TRUE(msbu_.Create(folder, newLayout));
    ASSERT_TRUE(msbu_.Open(folder, newLayout));
    for (int book = 1; book <= books; ++book) {
      store::TMsbu entry;
      entry.book = book;
      entry.number = 1;
      entry.code = "010101";
      entry.price = price;
      // Each book gets its own day, equal to the book number, and one line naming that number.
      entry.date = {2004, 3, book};
      entry.lines = {"=" + std::to_string(book)};
      ASSERT_TRUE(msbu_.Write(entry, ui_)) << book;
      // Called after every book's write, not once at the end.
      ASSERT_TRUE(msbu_.LastEntry(book));
    }
  }

  // One list per statement 1 ... statements in the slot's table.
  void MakeLists(const fs::path& folder, int slot, int statements, double price,
                 bool newLayout = false) {
    ASSERT_TRUE(regie_.Create(folder, newLayout, slot));
    ASSERT_TRUE(regie_.Open(folder, newLayout, slot));
    for (int statement = 1; statement <= statements; ++statement) {
      store::TRegie entry;
      entry.statement = statement;
      entry.list = 1;
      entry.code = "010101";
      // A name is given only in daywork slots.
      if (store::TRegieDB::IsDaywork(slot)) entry.name = "Anna";
      entry.price = price;
      entry.quantity = 2;
      // One pair per statement: the day is the statement number and the value 2 matches quantity.
      entry.pairs = {{DateToEngine({2004, 3, statement}), 2}};
      ASSERT_TRUE(regie_.Write(entry, slot));
      // Computes the total of list 1 of this statement in this slot.
      ASSERT_TRUE(regie_.ComputeTotal(statement, 1, slot));
    }
  }

  // Closes both position and book slots, every list slot and all text tables, so the tools under
  // test can open the files themselves.
  void CloseAll() {
    massen_.Close(0);
    massen_.Close(1);
    msbu_.Close(0);
    msbu_.Close(1);
    for (int slot = 0; slot < store::TRegieDB::kSlots; ++slot) regie_.Close(slot);
    texts_.CloseAll();
  }

  static std::string Read(const fs::path& file, const char* section, const char* key) {
    // Falls back to "(none)", so a missing key can be told apart from an empty value.
    return ProfileFile(file).ReadString(section, key, "(none)");
  }

  // Members are built in declaration order, and each store takes references to those declared
  // above it. mainDb_ and ui_ must therefore come before texts_, and texts_ before massen_.
  testing::TempFolder folder_;
  store::TMainDB mainDb_;
  ScriptedInteraction ui_{{}, false};
  store::TTextDB texts_{mainDb_, ui_};
  store::TMassenDB massen_{mainDb_, texts_, ui_};
  store::TMsbuDB msbu_{mainDb_.Engine()};
  store::TRegieDB regie_{mainDb_.Engine()};
  ToolStores stores_{mainDb_.Engine(), texts_, massen_, msbu_, regie_};
};

}  // namespace valmor::tools
