// Entries of a measurement book copied into a variant: new and extended
// positions with their "Reg. n" lines, references turned into values, the
// refused range, and a failing or interrupted run leaving the positions'
// files as before.
#include "accounting/entries_into_variant.h"

#include <deque>

#include "book_fixture.h"
#include "store/backup_files.h"
#include "store/folder_snapshot.h"

namespace valmor::accounting {
namespace {

using estimate::ImportAnswer;
using estimate::ImportOutcome;

// Answers import questions from a queue and returns Yes once the queue is empty. Notices always
// continue.
class AnswerList : public estimate::ImportQuestions {
 public:
  explicit AnswerList(std::deque<ImportAnswer> answers = {}) : answers_(std::move(answers)) {}
  ImportAnswer Ask(const std::string&) override {
    if (answers_.empty()) return ImportAnswer::kYes;
    const ImportAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  ImportAnswer Notice(const std::string&) override { return ImportAnswer::kContinue; }

 private:
  std::deque<ImportAnswer> answers_;
};

// Book 1 gets entries 1–5, where entry 3 costs 20 and entry 4 refers to entry 3. Variant 0 already
// holds 01010104 at price 7 with the line "=4", so importing entry 4 extends it.
class EntriesIntoVariantTest : public BookTest {
 protected:
  void SetUp() override {
    BookTest::SetUp();
    Entry(1, "01010101", {"=1"});
    Entry(2, "01010102", {"=2"});
    Entry(3, "01010103", {"=3"}, 20);
    Entry(4, "01010104", {"=[3]*2"});
    Entry(5, "01010105", {"=5"});
    Position("01010104", 7, {"=4"});
  }
  // Reads every line of the variant 0 position, giving an empty list when the code has none.
  std::vector<std::string> Lines(const std::string& code) {
    const auto position = massen_.Read(code, 0, 0, store::MassenRead::kAllLines);
    return position ? position->lines : std::vector<std::string>{};
  }
  // Closes both stores so their files are complete on disk, takes each file's bytes by name, and
  // reopens the stores for the next run. A failed reopen fails the test.
  std::map<std::string, std::string> Files() {
    massen_.Close(0);
    books_.Close(0);
    auto files = testing::SnapshotFolder(project_);
    EXPECT_TRUE(massen_.Open(project_, 0, true));
    EXPECT_TRUE(books_.Open(project_, true, 0));
    return files;
  }
  // The names of the files that differ from `before`.
  std::string Changed(const std::map<std::string, std::string>& before) {
    std::string names;
    for (const auto& [name, bytes] : Files()) {
      const auto it = before.find(name);
      if (it == before.end() || it->second != bytes) names += name + " ";
    }
    return names;
  }
  // The AnswerList is taken by value, so each run starts from its own answers.
  EntriesIntoVariantResult Run(const EntriesIntoVariant& import,
                               AnswerList questions = AnswerList()) {
    BookContext context = Context(ui_, 1);
    return ImportEntriesIntoVariant(context, import, questions);
  }
  static EntriesIntoVariant Range(int from, int to) {
    EntriesIntoVariant import;
    import.from = from;
    import.to = to;
    import.entryNumber = true;
    return import;
  }
};

TEST_F(EntriesIntoVariantTest, NewAndExtendedPositionsGetTheEntryNumbers) {
  // Entries 3 and 5 make new positions and entry 4 extends 01010104, giving copied 2 and appended
  // 1.
  const auto result = Run(Range(3, 5));
  EXPECT_EQ(result.outcome, ImportOutcome::kCompleted);
  EXPECT_EQ(result.copied, 2);
  EXPECT_EQ(result.appended, 1);
  EXPECT_EQ(Lines("01010103"), (std::vector<std::string>{"Reg. 3", "=3"}));
  EXPECT_EQ(Lines("01010105"), (std::vector<std::string>{"Reg. 5", "=5"}));
  // "[3]" named entry 3 of the book; in the variant it is its value.
  EXPECT_EQ(Lines("01010104"), (std::vector<std::string>{"=4", "Reg. 4", "=3*2"}));
  const auto extended = massen_.Read("01010104", 0, 0, store::MassenRead::kAllLines);
  ASSERT_TRUE(extended);
  // The extended quantity is the old 4 plus 3·2 = 6 from the resolved reference, which makes 10.
  EXPECT_DOUBLE_EQ(extended->quantity, 10);
  EXPECT_DOUBLE_EQ(extended->price, 7);
  const auto made = massen_.Read("01010103", 0, 0, store::MassenRead::kAllLines);
  ASSERT_TRUE(made);
  // A new position takes the entry's price of 20, while the extended one keeps its 7.
  EXPECT_DOUBLE_EQ(made->price, 20);
}

TEST_F(EntriesIntoVariantTest, RefusedRangesAndCalledOffRunsWriteNothing) {
  const auto before = Files();
  EXPECT_EQ(Run(Range(7, 5)).outcome, ImportOutcome::kInvalid);
  EXPECT_EQ(ui_.StatusText(), "Erste Nr. > als letzte");
  EntriesIntoVariant label = Range(1, 2);
  label.targetLabel = "B";
  EXPECT_EQ(Run(label).outcome, ImportOutcome::kInvalid);
  EntriesIntoVariant asked = Range(1, 5);
  asked.confirmEach = true;
  // The interrupt on the third question stops the run. Even entry 1, answered Yes, must leave no
  // trace on disk.
  EXPECT_EQ(Run(asked, AnswerList({ImportAnswer::kYes, ImportAnswer::kNo, ImportAnswer::kInterrupt}))
                .outcome,
            ImportOutcome::kInterrupted);
  EXPECT_EQ(Changed(before), "");
  // Arms a failure at step 1, 2, 3 and so on; every armed run must report kFailed and leave the
  // files byte for byte as before. The loop ends at the first step the run never reaches, where
  // the import completes.
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failure at step " + std::to_string(step));
    store::FailureInjection::Arm(step);
    const auto result = Run(Range(3, 5));
    const int seen = store::FailureInjection::StepsSeen();
    store::FailureInjection::Disarm();
    if (step > seen) {
      EXPECT_EQ(result.outcome, ImportOutcome::kCompleted);
      break;
    }
    EXPECT_EQ(result.outcome, ImportOutcome::kFailed);
    EXPECT_EQ(Changed(before), "");
  }
}

}  // namespace
}  // namespace valmor::accounting
