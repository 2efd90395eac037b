// The list filled on three threads must be the list the walk on one thread
// fills: every row, column and hidden text, in both text languages, over
// several batches, and the command line's text made without a tree.
#include "estimate/position_list.h"

#include <cstdio>

#include "estimate_fixture.h"

namespace valmor::estimate {
namespace {

// Every row with its depth, kind, columns and hidden texts, depth first.
std::vector<std::string> Dump(const TTreeRows& rows) {
  std::vector<std::string> dump;
  rows.ForEach([&](TTreeNode& row) {
    std::string line = std::to_string(row.Level()) + " " + std::string(1, row.Kind());
    for (const std::string& value : row.Values()) line += "|" + value;
    line += " #";
    for (const std::string& hidden : row.HiddenValues()) line += "|" + hidden;
    dump.push_back(line);
  });
  return dump;
}

class ThreadedListTest : public EstimateTest {
 protected:
  // Error messages shown so far.
  size_t Errors() const {
    size_t errors = 0;
    for (const auto& shown : ui_.Log()) errors += shown.kind == ScriptedInteraction::Kind::Error;
    return errors;
  }

  // Some 700 positions (several batches) under 3 chapters: texts for some
  // headings and positions only, suffix positions with their base rows,
  // references, faulty lines, labels, a safety position and a second
  // variant.
  void SetUp() override {
    EstimateTest::SetUp();
    Text("01.00.00.00", "Erdarbeiten", "Scavi");
    Text("01.01.01.00", "Aushub", "Scavo");
    char code[32];
    for (int i = 0; i < 700; ++i) {
      const int chapter = 1 + i / 250;
      const int title = 1 + (i / 10) % 25;
      const int position = 1 + i % 10;
      std::snprintf(code, sizeof code, "%02d.01.%02d.%02d%s", chapter, title, position,
                    i % 7 == 3 ? "a" : "");
      if (i % 3 == 0) Text(code, "Position " + std::to_string(i), "Voce", "m²", 1.5 * i);
      std::vector<std::string> lines{"!AB", "=2*(3,10+4,25)*" + std::to_string(i % 9)};
      if (i % 10 == 9) lines.push_back("=[01.01.01.01]*2");
      if (i % 50 == 7) lines.push_back("=2*(3");
      Put(code, 0.35 * i, lines, 0);
      if (i % 8 == 0) Put(code, 2, {"!AB", "=1"}, 1);
      if (i % 8 == 4) Put(code, 2, {"=1"}, 1);
    }
    massen_.SafetyAdd("01010102", 5);
    for (const char* headed : {"01.01.02.00", "01.01.03.01"}) Headed(headed);
  }

  // An entry whose first line is a heading the long text leaves out.
  void Headed(const std::string& code) {
    store::TText text;
    text.code = code;
    text.fullGerman = text.fullItalian = "Überschrift\r\nzweite Zeile";
    text.shortGerman = text.shortItalian = "Überschrift";
    text.longGerman = text.longItalian = "zweite Zeile";
    text.headingGerman = text.headingItalian = true;
    text.euro = true;
    text.recordNumber = store::kFindOrAppend;
    ASSERT_TRUE(texts_.Write(store::TextKind::kStandard, text));
  }

  // The list, both ways, in both text languages.
  void ExpectThreadsFillAsOneThread(int variant) {
    for (const Language language : {Language::German, Language::Italian}) {
      Languages().textLanguage = language;
      TTreeRows oneThread;
      ASSERT_TRUE(BuildPositionListOneThread(oneThread, variant, source_));
      TTreeRows threaded;
      ASSERT_TRUE(BuildPositionList(threaded, variant, source_));
      EXPECT_EQ(Dump(threaded), Dump(oneThread));
    }
  }
};

TEST_F(ThreadedListTest, ThreadsFillTheRowsOfTheWalkOnOneThread) {
  for (const Language language : {Language::German, Language::Italian}) {
    Languages().textLanguage = language;
    for (int variant : {0, 1}) {
      for (const std::string_view filter : {std::string_view(), std::string_view("!AB")}) {
        SCOPED_TRACE(std::to_string(variant) + " " + std::string(filter));
        TTreeRows oneThread;
        ASSERT_TRUE(BuildPositionListOneThread(oneThread, variant, source_, filter));
        TTreeRows threaded;
        ASSERT_TRUE(BuildPositionList(threaded, variant, source_, filter));
        EXPECT_GT(oneThread.NodeCount(), variant == 0 ? 700u : filter.empty() ? 175u : 87u);
        EXPECT_EQ(Dump(threaded), Dump(oneThread));
        if (filter.empty()) {
          std::string text;
          ASSERT_TRUE(PositionListTextOf(text, variant, source_));
          EXPECT_EQ(text, PositionListText(oneThread));
        }
      }
    }
  }
  EXPECT_FALSE(ui_.ProgressRunning());
  ExpectThreadsFillAsOneThread(1);
}

// Project texts of the old layout, asked before the standard texts, are
// read another way than new-layout entries.
TEST_F(ThreadedListTest, OldLayoutProjectTextsGiveTheSameRows) {
  const auto archive = folder_.Path() / "text";
  ASSERT_TRUE(texts_.Create(archive, false, store::TextKind::kProject, "", false));
  ASSERT_FALSE(texts_.Open(archive, store::TextKind::kProject).empty());
  for (const char* code : {"01.00.00.00", "01.01.01.01", "01.01.01.04a", "02.01.05.05"}) {
    store::TText text;
    text.code = code;
    text.fullGerman = text.shortGerman = text.longGerman = std::string("Projekt ") + code;
    text.fullItalian = text.shortItalian = text.longItalian = std::string("Progetto ") + code;
    text.unitGerman = "Stk";
    text.unitItalian = "pz";
    text.price = 3;
    text.euro = true;
    ASSERT_TRUE(texts_.Write(store::TextKind::kProject, text)) << code;
  }
  ExpectThreadsFillAsOneThread(0);
  TTreeRows rows;
  ASSERT_TRUE(BuildPositionList(rows, 0, source_));
  EXPECT_EQ(FindNodeByCode("02.01.05.05", rows)->Value(kColUnit), "pz");
}

// A position held twice stops the threads, which may not ask anything; the
// walk on the calling thread then repairs it once, as it always did.
TEST_F(ThreadedListTest, APositionHeldTwiceIsRepairedOnTheCallingThread) {
  store::TMassen twice;
  twice.code = "02.01.05.05";
  twice.euro = true;
  twice.lines = {"=2"};
  twice.recordNumber = store::kAppendRecord;
  ASSERT_TRUE(massen_.Write(twice));
  ASSERT_EQ(Errors(), 0u);

  std::string text;
  ASSERT_TRUE(PositionListTextOf(text, 0, source_));
  ASSERT_EQ(Errors(), 1u);
  bool reported = false;
  for (const auto& shown : ui_.Log()) reported |= shown.text.find("mehrmals vorhanden") != std::string::npos;
  EXPECT_TRUE(reported);
  EXPECT_EQ(text.find("02.01.05.05"), text.rfind("02.01.05.05")) << "listed once";

  TTreeRows repaired;
  ASSERT_TRUE(BuildPositionList(repaired, 0, source_));
  EXPECT_EQ(Errors(), 1u) << "repaired once";
  EXPECT_EQ(PositionListText(repaired), text);
  TTreeRows oneThread;
  ASSERT_TRUE(BuildPositionListOneThread(oneThread, 0, source_));
  EXPECT_EQ(Dump(repaired), Dump(oneThread));
}

}  // namespace
}  // namespace valmor::estimate
