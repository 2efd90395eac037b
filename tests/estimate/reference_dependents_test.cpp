// Which positions refer to which, how a reference is rewritten for a new
// code, and the safety and new-price entries that may follow a code.
#include "estimate/reference_dependents.h"
#include "estimate/numbered_lists.h"
#include "estimate/reference_rewriting.h"
#include "estimate_fixture.h"
#include "store/msbu_db.h"

namespace valmor::estimate {
namespace {

TEST(ReferencesInTextTest, OnlyTheCalculationLinesCount) {
  SetKeyFormat("4M0SN2SN2SN2SN2");
  struct Case {
    const char* text;
    std::vector<std::string> codes;
  } cases[] = {
      {"=2*[01.02.03.04]", {"01020304"}},
      {"=[01020304]+[01.02.03.04]*[01.02.03.05]", {"01020304", "01020305"}},
      {"?[01.02.03.04]\n![01.02.03.05]\nKeller [01.02.03.06]", {}},
      {"  =1\n=[01.02.03.04", {"01020304"}},
      // The value a stored line carries behind column 66 is not read.
      {"=[01.02.03.04]                                                        6.00\n=[01.02.03.05]",
       {"01020304", "01020305"}},
      {"=2*3", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReferencesInText(c.text), c.codes) << c.text;
  // Every reference the lines make, for whoever rewrites them.
  EXPECT_EQ(ReferencesInText("?[01.02.03.04]\n=[01.02.03.05]", true),
            (std::vector<std::string>{"01020304", "01020305"}));
}

TEST(DependentCodesTest, ChainsAreFollowedAndCyclesEnd) {
  SetKeyFormat("4M0SN2SN2SN2SN2");
  const std::vector<TReferringPosition> referring = {
      {"01020305", {"01020304"}},
      {"01020306", {"01020305", "01020399"}},
      {"01020307", {"01020306"}},
      {"01020308", {"01020399"}},
      // A cycle back to the changed position.
      {"01020304", {"01020307"}},
  };
  EXPECT_EQ(DependentCodes({"01.02.03.04"}, referring),
            (std::vector<std::string>{"01020305", "01020306", "01020307"}));
  EXPECT_EQ(DependentCodes({"01.02.03.99"}, referring),
            (std::vector<std::string>{"01020306", "01020308", "01020307", "01020304", "01020305"}));
  EXPECT_TRUE(DependentCodes({"01.02.03.10"}, referring).empty());
}

TEST(RewriteReferencesInLineTest, TheFormOfEachReferenceIsKept) {
  SetKeyFormat("4M0SN2SN2SN2SN2");
  struct Case {
    std::string line;
    std::string newCode;
    std::optional<std::string> rewritten;
  } cases[] = {
      {"=2*[01.02.03.04]+[01020304]-[01.02.03.05]", "01.02.03.07",
       "=2*[01.02.03.07]+[01020307]-[01.02.03.05]"},
      {"?[01.02.03.04]", "01.02.03.07", "?[01.02.03.07]"},
      {"Keller [01.02.03.04]", "01.02.03.07", "Keller [01.02.03.04]"},
      {"=[01.02.03.04", "01.02.03.07", "=[01.02.03.07"},
      // A suffix letter makes the code longer: up to 66 characters the
      // display form, beyond them the storage form, else nothing fits.
      {"=" + std::string(50, '1') + "+[01.02.03.04]", "01.02.03.07A",
       "=" + std::string(50, '1') + "+[01.02.03.07A]"},
      {"=" + std::string(51, '1') + "+[01.02.03.04]", "01.02.03.07A",
       "=" + std::string(51, '1') + "+[01020307A]"},
      {"=" + std::string(54, '1') + "+[01020304]", "01.02.03.07A", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RewriteReferencesInLine(c.line, "01020304", c.newCode), c.rewritten) << c.line;
  }
}

using FollowCodeTest = EstimateTest;

TEST_F(FollowCodeTest, SafetyAndNewPriceEntriesGoWithTheCodeWhenAskedTo) {
  store::TMsbuDB msbu(mainDb_.Engine());
  TNumberedLists lists{massen_, texts_, &msbu, ui_, true};
  massen_.SafetyAdd("01020399", 4);
  massen_.SafetyAdd("01020304", 7);
  msbu.NewPrices().Add("01020398", 1);
  msbu.NewPrices().Add("01020304", 5);
  ui_.AddAnswer(true);
  ui_.AddAnswer(true);
  const auto followed = lists.FollowCode("01.02.03.04", "01.02.03.07");
  EXPECT_EQ(followed.size(), 2u);
  EXPECT_EQ(massen_.SafetyLabel("01020307"), "SIC 2");
  EXPECT_EQ(massen_.SafetyLabel("01020304"), "");
  EXPECT_DOUBLE_EQ(massen_.SafetyAmountOf("01020307"), 7);
  EXPECT_EQ(msbu.NewPrices().Label("01020307"), "NP 2");
  EXPECT_EQ(msbu.NewPrices().Label("01020304"), "");
  EXPECT_EQ(
      ui_.Texts(ScriptedInteraction::Kind::Question),
      (std::vector<std::string>{UiText(FollowSafetyQuestion()), UiText(FollowNewPriceQuestion())}));

  // "No" keeps the entries where they are; a list already holding the new
  // code is not asked about.
  ui_.AddAnswer(false);
  ui_.AddAnswer(false);
  EXPECT_TRUE(lists.FollowCode("01.02.03.99", "01.02.03.06").empty());
  EXPECT_EQ(massen_.SafetyLabel("01020399"), "SIC 1");
  EXPECT_TRUE(lists.FollowCode("01.02.03.07", "01.02.03.98").empty());
  EXPECT_EQ(msbu.NewPrices().Label("01020307"), "NP 2");
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Question).size(), 4u);
}

}  // namespace
}  // namespace valmor::estimate
