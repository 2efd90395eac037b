#include "texts/group_import.h"

#include <deque>

#include "catalogue_fixture.h"

namespace valmor::texts {
namespace {

class GroupImportTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    MakeArchive(TextKind::kSpecial, "target");
    MakeArchive(TextKind::kSpecialSecond, "source");
    Put(TextKind::kSpecial, "01.01.01.02", "alt", "vecchio", 7);
    for (const char* code : {"01.01.01.01", "01.01.01.02", "01.01.01.03", "02.01.01.01"}) {
      Put(TextKind::kSpecialSecond, code, std::string("neu ") + code, "", 5);
    }
  }

  // Answers the questions from a list and records them.
  ImportAsk Answers(std::deque<ImportReply> replies) {
    // The captured copy of the replies is consumed front first, one per question, so the list must
    // hold a reply for every question asked.
    return [this, replies](const ImportQuestion& question) mutable {
      asked_.push_back(question);
      ImportReply reply = replies.front();
      replies.pop_front();
      return reply;
    };
  }

  std::string German(const char* code) {
    const auto text = texts_.Read(code, TextKind::kSpecial);
    // Empty when the target lacks the code.
    return text ? text->fullGerman : "";
  }

  CatalogueEditing editing_{texts_, TextKind::kSpecial, ui_};
  std::vector<ImportQuestion> asked_;
};

TEST_P(GroupImportTest, OpenRangeWalksEverythingAndAsksForPresentCodes) {
  const GroupImportResult result =
      RunGroupImport(editing_, texts_, TextKind::kSpecialSecond, {},
                     Answers({{ImportAnswer::kNewCode, "bad"},
                              {ImportAnswer::kNewCode, "01.01.01.01"},
                              {ImportAnswer::kNewCode, "01.01.01.09"}}));
  EXPECT_EQ(result.written, 4);
  ASSERT_EQ(asked_.size(), 3u) << "one present code, asked until the new code fits";
  EXPECT_TRUE(asked_[0].exists);
  EXPECT_EQ(asked_[1].problem.german, "Kode in nicht korrekt");
  EXPECT_EQ(asked_[2].problem.german, "Position schon vorhanden");
  EXPECT_EQ(German("01.01.01.02"), "alt");
  EXPECT_EQ(German("01.01.01.09"), "neu 01.01.01.02");
  EXPECT_EQ(German("02.01.01.01"), "neu 02.01.01.01");
}

TEST_P(GroupImportTest, RangeAnswersAndOverwrite) {
  struct Case {
    const char* name;
    GroupImportOptions options;
    std::deque<ImportReply> replies;
    int written;
    const char* german0102;
    bool has0201;
  };
  const Case cases[] = {
      {"to is included",
       {"", "01.01.01.02", false, false},
       {{ImportAnswer::kYes, ""}},
       2,
       "neu 01.01.01.02",
       false},
      {"No skips",
       {"01.01.01.02", "01.01.01.03", false, false},
       {{ImportAnswer::kNo, ""}},
       1,
       "alt",
       false},
      {"overwrite without asking",
       {"01.01.01.02", "", true, false},
       {},
       3,
       "neu 01.01.01.02",
       true},
      {"confirm each insertion",
       {"01.01.01.03", "", false, true},
       {{ImportAnswer::kNo, ""}, {ImportAnswer::kYes, ""}},
       1,
       "alt",
       true},
      {"interrupt", {"", "", false, false}, {{ImportAnswer::kInterrupt, ""}}, 1, "alt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* code :
         {"01.01.01.01", "01.01.01.02", "01.01.01.03", "01.01.01.09", "02.01.01.01"}) {
      // The target is reset so that every case starts with only "alt" at 01.01.01.02.
      if (texts_.Exists(code, TextKind::kSpecial)) texts_.Delete(code, TextKind::kSpecial);
    }
    Put(TextKind::kSpecial, "01.01.01.02", "alt", "vecchio", 7);
    const GroupImportResult result =
        RunGroupImport(editing_, texts_, TextKind::kSpecialSecond, c.options, Answers(c.replies));
    EXPECT_EQ(result.written, c.written);
    EXPECT_EQ(German("01.01.01.02"), c.german0102);
    EXPECT_EQ(texts_.Exists("02.01.01.01", TextKind::kSpecial), c.has0201);
  }
  const GroupImportResult none =
      RunGroupImport(editing_, texts_, TextKind::kSpecialSecond, {"03.00.00.00", ""}, {});
  EXPECT_TRUE(none.noneFound);
}

// An import that asks nothing still lets window messages run and looks for
// an interruption before every entry; one asked for ends it there.
TEST_P(GroupImportTest, AnImportThatAsksNothingCanBeInterrupted) {
  std::vector<std::string> seen;
  const GroupImportResult result =
      RunGroupImport(editing_, texts_, TextKind::kSpecialSecond, {"", "", true, false}, Answers({}),
                     [&](const std::string& displayCode) {
                       seen.push_back(displayCode);
                       return seen.size() == 3;  // "Unterbrechen" while the second entry is written
                     });
  EXPECT_TRUE(result.interrupted);
  EXPECT_EQ(result.written, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"01.01.01.01", "01.01.01.02", "01.01.01.03"}));
  EXPECT_TRUE(asked_.empty());
  // Shows window messages were processed although no question was asked.
  EXPECT_GE(ui_.PendingMessageRuns(), 1);
  EXPECT_EQ(German("01.01.01.02"), "neu 01.01.01.02");
  EXPECT_FALSE(texts_.Exists("01.01.01.03", TextKind::kSpecial));
  EXPECT_FALSE(texts_.Exists("02.01.01.01", TextKind::kSpecial));
}

INSTANTIATE_TEST_SUITE_P(Layouts, GroupImportTest, ::testing::Values(Layout::kNew, Layout::kOld),
                         LayoutName);

}  // namespace
}  // namespace valmor::texts
