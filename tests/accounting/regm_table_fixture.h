/*
 * Builds a fresh project in a temporary folder for tests of the table input of daywork and rental
 * lists. SetUp sets the global key format, languages and euro display, writes a standard archive
 * with texts for three codes, then creates and opens both list tables. TearDown closes the tables
 * and archive and restores those globals. Entry, Read and Context all work on statement 2, list 1,
 * and Entry writes to the daywork table when given a name and to the rental table otherwise.
 */
#pragma once
// A project made by code for the table input of daywork and rental lists: a
// standard archive with a few positions and the daywork and rental tables,
// opened through the stores, with statement 2, list 1 as the lists at work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/regm_table.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/interaction/scripted_interaction.h"
#include "store/main_db.h"
#include "store/regie_db.h"
#include "store/text_db.h"
#include "support/temp_folder.h"

namespace valmor::accounting {

class RegmTableTest : public ::testing::Test {
 protected:
  static constexpr int kStatement = 2;
  static constexpr int kList = 1;

  void SetUp() override {
    // The archive and the codes written below use the same key format string, so the format is set
    // first.
    ASSERT_TRUE(SetKeyFormat("4M0SN2SN2SN2SN2"));
    Languages().uiLanguage = Language::German;
    Languages().textLanguage = Language::German;
    Display().showEuro = true;
    const auto archive = folder_.Path() / "d" / "std";
    std::filesystem::create_directories(archive.parent_path());
    ASSERT_TRUE(texts_.Create(archive, true, store::TextKind::kStandard, "4M0SN2SN2SN2SN2", true));
    ASSERT_FALSE(texts_.Open(archive, store::TextKind::kStandard).empty());
    for (const char* code : {"0101", "0102", "0201"}) Text(code);
    project_ = folder_.Path() / "p";
    std::filesystem::create_directories(project_);
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
      ASSERT_TRUE(lists_.Create(project_, true, slot));
      ASSERT_TRUE(lists_.Open(project_, true, slot));
    }
  }
  // The language and euro settings are process-wide, so they are put back for the tests that run
  // after.
  void TearDown() override {
    lists_.Close(store::kDayworkSlot);
    lists_.Close(store::kRentalSlot);
    texts_.CloseAll();
    Languages().uiLanguage = Language::German;
    Languages().textLanguage = Language::German;
    Display().showEuro = false;
  }

  void Text(const std::string& code) {
    store::TText text;
    text.code = code;
    text.fullGerman = text.shortGerman = text.longGerman = "Text " + code;
    text.fullItalian = text.shortItalian = text.longItalian = "Testo " + code;
    text.unitGerman = "h";
    text.unitItalian = "ore";
    text.euro = true;
    // kFindOrAppend lets Write decide where the record goes, instead of the test naming a record
    // number.
    text.recordNumber = store::kFindOrAppend;
    ASSERT_TRUE(texts_.Write(store::TextKind::kStandard, text)) << code;
  }

  static long Day(int year, int month, int day) { return DateToEngine({year, month, day}); }

  // An entry of the daywork list (a name given) or the rental list.
  void Entry(const std::string& name, const std::string& code, double price,
             std::vector<store::DatedQuantity> pairs, int list = kList) {
    store::TRegie entry;
    entry.statement = kStatement;
    entry.list = list;
    entry.name = name;
    entry.code = code;
    entry.price = price;
    entry.pairs = std::move(pairs);
    for (const auto& pair : entry.pairs) entry.quantity += pair.quantity;
    ASSERT_TRUE(lists_.Write(entry, name.empty() ? store::kRentalSlot : store::kDayworkSlot))
        << name << code;
  }

  // Reads always use the fixture's statement and list, whatever list Entry was given.
  store::TRegie Read(const std::string& key, int slot) {
    store::TRegie entry;
    EXPECT_TRUE(lists_.ReadEntry(key, kStatement, kList, entry, slot)) << key;
    return entry;
  }

  RegmTableContext Context(Interaction& ui) {
    return RegmTableContext{lists_, texts_, ui, kStatement, kList};
  }

  testing::TempFolder folder_;
  store::TMainDB mainDb_;
  // Members are built in declaration order, so mainDb_ and ui_ must stay declared before texts_
  // and lists_, which are built from them.
  ScriptedInteraction ui_;
  store::TTextDB texts_{mainDb_, ui_};
  store::TRegieDB lists_{mainDb_.Engine()};
  std::filesystem::path project_;
};

}  // namespace valmor::accounting
