/*
 * Sets up a temporary folder for each test, with a standard text archive and a project folder
 * whose positions store and books store are both open in slot 0. Teardown closes the stores and
 * resets the UI language and the euro display. The helpers write texts, positions and book entries
 * and read entries back, and Context builds a BookContext over the fixture's stores and scripted
 * interaction. mainDb_ and ui_ are declared before the stores that take them, so they are
 * constructed first and destroyed last.
 */
#pragma once
// A project made by code for the book tests: a standard archive, a
// positions table and a books table in a temporary folder, opened through
// the stores, and book 1 as the book at work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/book_context.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/interaction/scripted_interaction.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"
#include "store/text_db.h"
#include "support/positions.h"
#include "support/temp_folder.h"

namespace valmor::accounting {

class BookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The key format is set first, and the archive below is created with the same format string.
    ASSERT_TRUE(SetKeyFormat("4M0SN2SN2SN2SN2"));
    Languages().uiLanguage = Language::German;
    const auto archive = folder_.Path() / "d" / "std";
    std::filesystem::create_directories(archive.parent_path());
    ASSERT_TRUE(texts_.Create(archive, true, store::TextKind::kStandard, "4M0SN2SN2SN2SN2", true));
    // An empty result from Open counts as a failure here.
    ASSERT_FALSE(texts_.Open(archive, store::TextKind::kStandard).empty());
    project_ = folder_.Path() / "p";
    std::filesystem::create_directories(project_);
    ASSERT_TRUE(massen_.Create(project_ / "massen", true));
    ASSERT_TRUE(massen_.Open(project_, 0, true));
    ASSERT_TRUE(books_.Create(project_, true));
    ASSERT_TRUE(books_.Open(project_, true, 0));
    // Book 1 must be readable right after creation, since it is the book most tests write to.
    ASSERT_TRUE(books_.LastEntry(1, 0).has_value());
  }
  void TearDown() override {
    books_.Close(0);
    massen_.Close(0);
    texts_.CloseAll();
    // Resets the globals that tests change, so the next test starts in German without euro
    // display.
    Languages().uiLanguage = Language::German;
    Display().showEuro = false;
  }

  void Text(const std::string& code, double price) {
    store::TText text;
    text.code = code;
    text.fullGerman = text.shortGerman = text.longGerman = "Text " + code;
    text.fullItalian = text.shortItalian = text.longItalian = "Testo " + code;
    text.price = price;
    text.euro = true;
    text.recordNumber = store::kFindOrAppend;
    ASSERT_TRUE(texts_.Write(store::TextKind::kStandard, text)) << code;
  }

  void Position(const std::string& code, double price, std::vector<std::string> lines = {},
                int variant = 0) {
    ::valmor::testing::WritePosition(massen_, code, price, std::move(lines), variant);
  }

  // Appends entry `number` of `book`, its quantity from its lines.
  void Entry(int number, const std::string& code, std::vector<std::string> lines, double price = 10,
             CalendarDate date = {2024, 3, 1}, int book = 1) {
    ASSERT_TRUE(books_.LastEntry(book, 0).has_value());
    store::TMsbu entry;
    entry.book = book;
    entry.number = number;
    entry.code = code;
    entry.price = price;
    entry.date = date;
    entry.lines = std::move(lines);
    entry.recordNumber = store::kAppendRecord;
    ASSERT_TRUE(books_.Write(entry, ui_)) << number;
  }

  store::TMsbu Read(int number, int book = 1) {
    store::TMsbu entry;
    // With no such entry the expectation fails, but the test goes on with a default entry.
    EXPECT_TRUE(books_.ReadEntry(book, number, true, entry)) << number;
    return entry;
  }
  // "code:quantity" of every entry of the book, in number order.
  std::vector<std::string> Book(int book = 1) {
    std::vector<std::string> shape;
    // Numbers are read as 1..last with no gaps, so a missing number makes Read fail.
    const int last = books_.LastEntry(book, 0)->number;
    for (int n = 1; n <= last; ++n) {
      const store::TMsbu e = Read(n, book);
      char q[32];
      // Two decimals make quantities comparable as strings, so a quantity of 6 shows as 6.00.
      std::snprintf(q, sizeof q, "%.2f", e.quantity);
      shape.push_back(e.code + ":" + q);
    }
    return shape;
  }

  BookContext Context(ScriptedInteraction& ui, int book = 1) {
    return BookContext{books_, massen_, texts_, ui, book};
  }

  testing::TempFolder folder_;
  store::TMainDB mainDb_;
  ScriptedInteraction ui_;
  store::TTextDB texts_{mainDb_, ui_};
  store::TMassenDB massen_{mainDb_, texts_, ui_};
  store::TMsbuDB books_{mainDb_.Engine()};
  std::filesystem::path project_;
};

}  // namespace valmor::accounting
