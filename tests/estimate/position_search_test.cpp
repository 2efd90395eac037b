// TPositionSearch: which list a request leaves, copies or builds, the
// variant it shows, what it forgets, and which rows may be chosen.
#include "estimate/position_search.h"

#include <gtest/gtest.h>

#include "estimate/position_list.h"
#include "estimate_fixture.h"

namespace valmor::estimate {
namespace {

using TFill = TPositionSearch::TFill;

class PositionSearchTest : public EstimateTest {
 protected:
  void SetUp() override {
    EstimateTest::SetUp();
    Put("01.01.01.01", 10, {"=1"}, 0);
    Put("01.01.01.11", 10, {"=1"}, 1);
    Put("01.01.01.21", 10, {"=2"}, 2);
    Put("01.01.01.22", 10, {"!AB", "=3"}, 2);
  }

  // Only slot 0 has a project.
  TPositionSearch search_{[this](int slot) { return slot == 0 ? &source_ : nullptr; }};
  TTreeRows rows_;

  bool Shows(const char* code) const { return FindNodeByCode(code, rows_) != nullptr; }
  // Free leaves variantFixed unset, so the search may keep whatever variant is already shown.
  static TSearchRequest Free(int variant, std::string filter = {}) {
    TSearchRequest request;
    request.variant = variant;
    request.labelFilter = std::move(filter);
    return request;
  }
  // Fixed is a Free request that also pins the variant, so a different variant forces a new build.
  static TSearchRequest Fixed(int variant, std::string filter = {}) {
    TSearchRequest request = Free(variant, std::move(filter));
    request.variantFixed = true;
    return request;
  }
};

TEST_F(PositionSearchTest, AFreeSearchReturnsToTheVariantTheUserLeft) {
  // Before the first Show no variant is remembered.
  EXPECT_FALSE(search_.Variant().has_value());
  auto shown = search_.Show(rows_, Free(2));
  EXPECT_EQ(shown.fill, TFill::Built);
  EXPECT_EQ(shown.variant, 2);
  EXPECT_TRUE(Shows("01.01.01.21"));

  // ChooseVariant rebuilds rows_ for variant 1, and later free requests return to it.
  ASSERT_TRUE(search_.ChooseVariant(rows_, 1));
  EXPECT_EQ(search_.Variant(), 1);
  EXPECT_TRUE(Shows("01.01.01.11"));
  const TTreeNode* first = rows_.First();

  // Same slot and filter as before: the requested variant 2 is passed over and the variant 1 list
  // stays, down to the same first row.
  shown = search_.Show(rows_, Free(2));
  EXPECT_EQ(shown.fill, TFill::Kept);
  EXPECT_EQ(shown.variant, 1);
  EXPECT_EQ(rows_.First(), first);  // the very same list

  // Another filter (or slot) is another list: it is built for the request.
  shown = search_.Show(rows_, Free(2, "!AB"));
  EXPECT_EQ(shown.fill, TFill::Built);
  EXPECT_EQ(shown.variant, 2);
  EXPECT_TRUE(Shows("01.01.01.22"));
  EXPECT_FALSE(Shows("01.01.01.21"));
}

TEST_F(PositionSearchTest, AFixedVariantIsBuiltOnlyWhenVariantSlotOrFilterChange) {
  struct Case {
    TSearchRequest request;
    TFill fill;
  };
  // Each case runs on the state the case before it left. Repeating a variant and filter keeps the
  // list, and any change builds it. The refused filter "AB;CD" leaves variant 2 in place, so the
  // following plain Fixed(2) is kept.
  const Case cases[] = {
      {Fixed(0), TFill::Built},          {Fixed(0), TFill::Kept},
      {Fixed(1), TFill::Built},          {Fixed(1), TFill::Kept},
      {Fixed(2, "!AB"), TFill::Built},    {Fixed(2, "!AB"), TFill::Kept},
      {Fixed(2), TFill::Built},          {Fixed(2, "AB;CD"), TFill::Failed},
      {Fixed(2), TFill::Kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.variant);
    SCOPED_TRACE(c.request.labelFilter);
    const auto shown = search_.Show(rows_, c.request);
    EXPECT_EQ(shown.fill, c.fill);
    // A failed request is not checked against the variant, since the one shown before it stays.
    if (c.fill != TFill::Failed) EXPECT_EQ(search_.Variant(), c.request.variant);
  }
  // The source project's slot has nothing open: refused, nothing forgotten.
  TSearchRequest source = Fixed(0);
  // The search_ lambda gives nullptr for slot 1, so there is no project to build from.
  source.slot = 1;
  EXPECT_EQ(search_.Show(rows_, source).fill, TFill::Failed);
  EXPECT_EQ(search_.Slot(), 0);
  EXPECT_EQ(search_.Variant(), 2);
}

TEST_F(PositionSearchTest, AListHandedOverIsCopiedAgainOnlyWhenItChanged) {
  TTreeRows estimate;
  ASSERT_TRUE(BuildPositionList(estimate, 2, source_));
  // Colours set on the handed-over list's first row must reach the copy unchanged.
  estimate.First()->SetColors(kColCode, {Rgb(0, 0, 255), Rgb(255, 255, 0), kNoColor});
  TSearchRequest request = Free(2);
  request.listToCopy = &estimate;
  request.positionsOnly = true;

  // With listToCopy set, Show copies that list instead of building one, and the identical request
  // that follows keeps the copy.
  EXPECT_EQ(search_.Show(rows_, request).fill, TFill::Copied);
  EXPECT_EQ(PositionListText(rows_), PositionListText(estimate));
  EXPECT_EQ(rows_.First()->Colors(kColCode), estimate.First()->Colors(kColCode));
  EXPECT_EQ(rows_.First()->Hidden(kHiddenStorageCode), estimate.First()->Hidden(kHiddenStorageCode));
  EXPECT_EQ(search_.Show(rows_, request).fill, TFill::Kept);

  // The editor changed its list since: the copy would be out of date.
  FindNodeByCode("01.01.01.21", estimate)->SetValue(kColTotal, "99,00");
  // After a value in the handed-over list changed, the same request copies it again and carries
  // the new total across.
  EXPECT_EQ(search_.Show(rows_, request).fill, TFill::Copied);
  EXPECT_EQ(FindNodeByCode("01.01.01.21", rows_)->Value(kColTotal), "99,00");

  // Another tab shows a built list; the next request copies the list again.
  ASSERT_TRUE(search_.ChooseVariant(rows_, 0));
  // Once ChooseVariant has put a built list on show, the handed-over list is no longer what rows_
  // holds, so it is copied again.
  EXPECT_EQ(search_.Show(rows_, request).fill, TFill::Copied);
}

TEST_F(PositionSearchTest, ForgettingStartsAgainFromTheRequest) {
  search_.Show(rows_, Free(2));
  search_.ChooseVariant(rows_, 1);
  // Forget drops the remembered variant, so the next free request is built for its own variant 2
  // rather than kept at 1.
  search_.Forget();
  EXPECT_FALSE(search_.Variant().has_value());
  const auto shown = search_.Show(rows_, Free(2));
  EXPECT_EQ(shown.fill, TFill::Built);
  EXPECT_EQ(shown.variant, 2);
}

// Without positionsOnly every row kind may be chosen; with it, only kKindPosition.
TEST(PositionSearchRule, OnlyPositionRowsWhenPositionsOnly) {
  for (const char kind : {kKindHeading, kKindBaseText, kKindMissing, kKindPosition}) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(TPositionSearch::MayChoose(kind, false));
    EXPECT_EQ(TPositionSearch::MayChoose(kind, true), kind == kKindPosition);
  }
}

}  // namespace
}  // namespace valmor::estimate
