/*
 * Tests KeptLineBytes, which is built from a memo's raw text and turns each line as displayed back
 * into stored bytes. A line equal to one read from the raw text gets back that line's original
 * bytes; any other line is converted afresh. The second test runs this through TMsbuDB: an entry's
 * FORMULE memo is overwritten with raw text, read, and written back with only the price changed.
 * The memo must keep every byte in both table layouts.
 */
#include "store/kept_line_bytes.h"

#include <gtest/gtest.h>

#include "platform/dbase/table.h"
#include "platform/interaction/scripted_interaction.h"
#include "store/msbu_db.h"
#include "support/temp_folder.h"

namespace valmor::store {
namespace {

namespace db = valmor::dbase;

TEST(KeptLineBytes, UnchangedLinesKeepTheirBytes) {
  // The line as read is cut to 66 characters, leaving only ">" of the last operator, as the last
  // case shows.
  const std::string wide = "x " + std::string(62, '-') + " \xF2";  // 66 bytes, 67 characters read
  const KeptLineBytes kept(
      "a \xF3 b \xF2 c \xED\n"
      "x >= y\n"
      "=2*3" +
      std::string(62, ' ') + "    6,00\n" + wide + "\n");
  struct Case {
    std::string line;
    std::string bytes;
  };
  const Case cases[] = {
      {"a <= b >= c ø", "a \xF3 b \xF2 c \xED"},
      {"x >= y", "x >= y"},                     // as the file holds it
      {"a <= b >= c ø!", "a <= b >= c \xED!"},  // changed: converted anew
      {"Ø 20", "\xED 20"},
      {"x " + std::string(62, '-') + " >", wide},  // the read cut it; the bytes stay whole
  };
  for (const Case& c : cases) EXPECT_EQ(kept.Encode(c.line), c.bytes) << c.line;
}

// An entry of an older book read and written back unchanged leaves its
// text as the file held it, byte for byte, in either table layout.
TEST(KeptLineBytes, ABookEntryWrittenBackKeepsItsText) {
  for (const bool newLayout : {false, true}) {
    testing::TempFolder dir;
    db::Engine engine;
    engine.Options().autoOpen = false;
    engine.Options().createOverwrites = true;
    TMsbuDB books(engine);
    ScriptedInteraction ui;
    ASSERT_TRUE(books.Create(dir.Path(), newLayout));
    ASSERT_TRUE(books.Open(dir.Path(), newLayout));
    TMsbu entry;
    entry.book = 1;
    entry.number = 1;
    entry.code = "0101";
    entry.lines = {"=2"};
    ASSERT_TRUE(books.Write(entry, ui));
    books.Close();
    const std::string formula = "=2*3";
    // The third stored line is a formula padded to 66 columns with a value column after it.
    // Reading drops the value column, as the expected lines show.
    const std::string stored = "Rohr \xED 20, a \xF3 b \xF2 c\nx >= y\n" + formula +
                               std::string(66 - formula.size(), ' ') + "    6,00\n";
    {
      auto t = db::Table::Open(engine, dir.Path() / "massbuch");
      ASSERT_TRUE(t);
      ASSERT_EQ(t->Top(), db::kSuccess);
      while (t->Str(t->Field("NO")) != "   1") ASSERT_EQ(t->Skip(1), db::kSuccess);
      ASSERT_TRUE(t->MemoAssign(t->Field("FORMULE"), stored));
      ASSERT_TRUE(t->Close());
    }
    ASSERT_TRUE(books.Open(dir.Path(), newLayout));
    TMsbu read;
    ASSERT_TRUE(books.ReadEntry(1, 1, true, read));
    EXPECT_EQ(read.lines, (std::vector<std::string>{"Rohr ø 20, a <= b >= c", "x >= y", "=2*3"}));
    // Only the price changes, so every line matches a line as read, and each line is written back
    // as its kept bytes.
    read.price = 12;
    ASSERT_TRUE(books.Write(read, ui));
    books.Close();
    auto t = db::Table::Open(engine, dir.Path() / "massbuch");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->Top(), db::kSuccess);
    while (t->Str(t->Field("NO")) != "   1") ASSERT_EQ(t->Skip(1), db::kSuccess);
    // The memo equals the raw text, while PREZZO takes the new price.
    EXPECT_EQ(t->MemoStr(t->Field("FORMULE")), stored) << "new layout " << newLayout;
    EXPECT_DOUBLE_EQ(t->Double(t->Field("PREZZO")), 12);
  }
}

}  // namespace
}  // namespace valmor::store
