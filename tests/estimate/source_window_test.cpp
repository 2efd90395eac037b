// The source window's rules (tabs per mode, captions, what a drag carries,
// when lines may be copied) and the positions a drop from its variants
// list makes in another variant.
#include "estimate/source_window.h"

#include <gtest/gtest.h>

#include "estimate/position_editing.h"
#include "estimate/position_list.h"
#include "estimate_fixture.h"

namespace valmor::estimate {
namespace {

// Each mode in the table is checked for the German and Italian caption of every tab TabsOf gives
// back, and for whether the variant options are shown.
TEST(SourceWindowRules, TabsAndCaptionsFollowTheMode) {
  // One mode with the expected captions of its tabs in tab order, one list per language.
  struct Case {
    TSourceMode mode;
    std::vector<std::string> german;
    std::vector<std::string> italian;
  };
  // All four modes begin with the same four tabs; kBook adds three, kDaywork and kRental add two
  // each, and the fifth caption differs by mode (Massbücher, Regielisten, Mieten) while the sixth
  // reads "Neue Preise" in all three.
  const Case cases[] = {
      {TSourceMode::kEstimate,
       {"Standardtexte", "Projekttexte", "Sondertexte", "Varianten"},
       {"Testo standard", "Testo progetto", "Testi speciali", "Varianti"}},
      {TSourceMode::kBook,
       {"Standardtexte", "Projekttexte", "Sondertexte", "Varianten", "Massbücher", "Neue Preise",
        "Sicherheit"},
       {"Testo standard", "Testo progetto", "Testi speciali", "Varianti", "Libretti delle misure",
        "Nuovi prezzi", "Sicurezza"}},
      {TSourceMode::kDaywork,
       {"Standardtexte", "Projekttexte", "Sondertexte", "Varianten", "Regielisten", "Neue Preise"},
       {"Testo standard", "Testo progetto", "Testi speciali", "Varianti", "Lavori in economia",
        "Nuovi prezzi"}},
      {TSourceMode::kRental,
       {"Standardtexte", "Projekttexte", "Sondertexte", "Varianten", "Mieten", "Neue Preise"},
       {"Testo standard", "Testo progetto", "Testi speciali", "Varianti", "Liste dei noli",
        "Nuovi prezzi"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> german;
    std::vector<std::string> italian;
    const std::vector<TSourceTab> tabs = TabsOf(c.mode);
    for (size_t i = 0; i < tabs.size(); ++i) {
      // A tab's enum value must equal its index, so extra tabs are only appended; e.g. the fifth
      // tab, index 4, is the same TSourceTab in kBook, kDaywork and kRental, and only its caption
      // changes.
      EXPECT_EQ(tabs[i], static_cast<TSourceTab>(i)) << "tab positions are fixed";
      // The caption needs the mode as well as the tab, because the same tab at index 4 reads
      // differently per mode.
      german.push_back(TabCaption(tabs[i], c.mode).german);
      italian.push_back(TabCaption(tabs[i], c.mode).italian);
    }
    EXPECT_EQ(german, c.german);
    EXPECT_EQ(italian, c.italian);
    // The table has four modes, and only kEstimate expects the variant options.
    EXPECT_EQ(ShowsVariantOptions(c.mode), c.mode == TSourceMode::kEstimate);
  }
}

// The numbers a drag source gets do not follow tab order, and a tag made from a source must read
// back as that source.
TEST(SourceWindowRules, DragSourcesAreNumberedForTheReceivingEditors) {
  // The archives are numbered standard, special, project: not in tab order.
  EXPECT_EQ(DragSourceOf(kSourceTabStandard, TSourceMode::kEstimate), TDragSource::kStandard);
  // Project texts are tab 1 (second caption) but source 2, and special texts are tab 2 but source
  // 1.
  EXPECT_EQ(static_cast<int>(DragSourceOf(kSourceTabProjectTexts, TSourceMode::kBook)), 2);
  EXPECT_EQ(static_cast<int>(DragSourceOf(kSourceTabSpecial, TSourceMode::kBook)), 1);
  EXPECT_EQ(static_cast<int>(DragSourceOf(kSourceTabVariants, TSourceMode::kBook)), 3);
  // One books-or-lists tab gives source 4, 5 or 6 depending on whether the mode is kBook, kDaywork
  // or kRental.
  EXPECT_EQ(static_cast<int>(DragSourceOf(kSourceTabBooksOrLists, TSourceMode::kBook)), 4);
  EXPECT_EQ(static_cast<int>(DragSourceOf(kSourceTabBooksOrLists, TSourceMode::kDaywork)), 5);
  EXPECT_EQ(static_cast<int>(DragSourceOf(kSourceTabBooksOrLists, TSourceMode::kRental)), 6);
  EXPECT_EQ(static_cast<int>(DragSourceOf(kSourceTabNewPrices, TSourceMode::kRental)), 7);
  EXPECT_EQ(static_cast<int>(DragSourceOf(kSourceTabSafety, TSourceMode::kBook)), 8);
  // Each of the nine sources 0 to 8 must survive SourceDragTag followed by DragSourceOfTag; small
  // tags and kSourceDragTagBase + 9, one past the last source, give no source.
  for (int source = 0; source <= 8; ++source) {
    const auto drag = static_cast<TDragSource>(source);
    EXPECT_EQ(DragSourceOfTag(SourceDragTag(drag)), drag);
  }
  // The editors' own tags are not the source window's.
  for (int tag : {0, 1, 2, 7, kSourceDragTagBase + 9}) EXPECT_FALSE(DragSourceOfTag(tag)) << tag;
}

// Variant 0 and book or list 1 get a spelled-out caption, while higher numbers show the bare
// number; OfferedVariants(n) lists 0 through n, so 2 gives three entries and 0 gives one.
TEST(SourceWindowRules, BarCaptions) {
  EXPECT_EQ(VariantTabCaption(0), (TextPair{"Urspr.", "Orig."}));
  EXPECT_EQ(VariantTabCaption(2), (TextPair{"2", "2"}));
  EXPECT_EQ(BookTabCaption(1), (TextPair{"Massbuch 1", "Libretto 1"}));
  EXPECT_EQ(BookTabCaption(3), (TextPair{"3", "3"}));
  EXPECT_EQ(ListTabCaption(1), (TextPair{"Liste 1", "Lista 1"}));
  EXPECT_EQ(OfferedVariants(2), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(OfferedVariants(0), (std::vector<int>{0}));
  // The project name is appended after the fixed phrase in each language.
  EXPECT_EQ(SourceCaption("MUSTER"),
            (TextPair{"Kopieren aus Projekt MUSTER", "Copiare da progetto MUSTER"}));
}

// LabelLineOf trims surrounding spaces and prefixes "!"; blank or all-space input gives an empty
// line rather than a lone "!".
TEST(SourceWindowRules, OnlyAVariantDragCarriesTheOptions) {
  EXPECT_EQ(LabelLineOf("A"), "!A");
  EXPECT_EQ(LabelLineOf("  A "), "!A");
  EXPECT_EQ(LabelLineOf(""), "");
  EXPECT_EQ(LabelLineOf("   "), "");

  // For a variant drag, the variant number, the copy flag and the label line built from "A" are
  // all kept.
  const TSourceDrag variant = RecordDrag(TDragSource::kVariant, 2, 0, 0, true, "A");
  EXPECT_EQ(variant.variant, 2);
  EXPECT_TRUE(variant.copyCalculations);
  EXPECT_EQ(variant.labelLine, "!A");
  EXPECT_EQ(RecordDrag(TDragSource::kVariant, 1, 0, 0, false, "").labelLine, "");

  // A book-entries drag keeps the book number from the third argument, but drops the copy flag and
  // label even though true and "A" were passed.
  const TSourceDrag book = RecordDrag(TDragSource::kBookEntries, 1, 2, 0, true, "A");
  EXPECT_EQ(book.book, 2);
  EXPECT_FALSE(book.copyCalculations);
  EXPECT_EQ(book.labelLine, "");
}

// The order of refusals is fixed: a selection count other than one gives kNotSingle before the
// position flag is looked at (0 rows with no position is kNotSingle, not kNotPosition), and only a
// variant list needs the row to be a position, so one book entry that is not a position still
// copies.
TEST(SourceWindowRules, CopyingLinesWantsOneRow) {
  struct Case {
    TDragSource list;
    int selected;
    bool position;
    TCopyCheck expected;
  };
  const Case cases[] = {
      {TDragSource::kVariant, 1, true, TCopyCheck::kCopy},
      {TDragSource::kVariant, 2, true, TCopyCheck::kNotSingle},
      {TDragSource::kVariant, 0, false, TCopyCheck::kNotSingle},
      {TDragSource::kVariant, 1, false, TCopyCheck::kNotPosition},
      {TDragSource::kBookEntries, 1, false, TCopyCheck::kCopy},
      {TDragSource::kBookEntries, 3, true, TCopyCheck::kNotSingle},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckCopyCalculations(c.list, c.selected, c.position), c.expected)
        << static_cast<int>(c.list) << " " << c.selected;
    // The enabled state must agree with the check, true exactly when the check gives kCopy.
    EXPECT_EQ(CopyCalculationsEnabled(c.list, c.selected, c.position),
              c.expected == TCopyCheck::kCopy);
  }
  EXPECT_EQ(CopyCheckMessage(TCopyCheck::kNotSingle).german, "Eine einzelne Position wählen");
  EXPECT_EQ(CopyCheckMessage(TCopyCheck::kNotPosition).italian, "Selezione non è una voce");
}

// Positions of variant 1 dropped into variant 0.
class VariantDropTest : public EstimateTest {
 protected:
  // Catalogue prices are 99 and 77, while variant 1 holds the same two codes at 12.5 and 4;
  // variant 0's list is built into rows_ before any drop, so drops have a target tree.
  void SetUp() override {
    EstimateTest::SetUp();
    Text("01.00.00.00", "Erdarbeiten");
    Text("01.02.00.00", "Aushub");
    Text("01.02.03.00", "Maschinell");
    Text("01.02.03.04", "Aushub mit Bagger", "", "m3", 99);
    Text("01.02.03.05", "Aushub von Hand", "", "m3", 77);
    // Before the first label sits "=2*3" (6), under "!A" sits "=10", and under "!B" sits "=100";
    // all lines add to 116, and the "!A" lines to 10.
    Put("01.02.03.04", 12.5, {"=2*3", "!A", "=10", "!B", "=100"}, 1);
    Put("01.02.03.05", 4, {"=1"}, 1);
    ASSERT_TRUE(BuildPositionList(rows_, 0, source_));
  }
  // Each code becomes a TDroppedEntry inserted into variant 0, with the origin passed by pointer
  // to say which variant, copy flag and label line the drag carried.
  TDropResult Drop(std::vector<std::string> codes, const TVariantOrigin& origin) {
    std::vector<TDroppedEntry> entries;
    for (const std::string& code : codes) entries.push_back(TDroppedEntry{code});
    return InsertDroppedPositions(entries, 0, true, source_, rows_, &origin);
  }
  TTreeRows rows_;
};

// Without copying, the inserted position takes variant 1's price, gets no lines and so quantity 0,
// and the second code also appears in the target tree.
TEST_F(VariantDropTest, WithoutCopyingThePriceComesFromTheVariantAndNoLines) {
  const TDropResult result = Drop({"01.02.03.04", "01.02.03.05"}, TVariantOrigin{1, false, "!A"});
  EXPECT_EQ(result.inserted, 2);
  const auto position = massen_.Read("01.02.03.04", 0, 0, store::MassenRead::kAllLines);
  ASSERT_TRUE(position);
  EXPECT_DOUBLE_EQ(position->price, 12.5);  // not the catalogue's 99
  EXPECT_TRUE(position->lines.empty());
  EXPECT_DOUBLE_EQ(position->quantity, 0);
  EXPECT_NE(FindNodeByCode("01.02.03.05", rows_), nullptr);
}

// With "!A", the label line and the one line under it are copied, giving quantity 10; the "=2*3"
// before any label and the "!B" lines stay behind.
TEST_F(VariantDropTest, CopyingTakesTheLinesOfTheLabelUnderTheLabelLine) {
  Drop({"01.02.03.04"}, TVariantOrigin{1, true, "!A"});
  const auto position = massen_.Read("01.02.03.04", 0, 0, store::MassenRead::kAllLines);
  ASSERT_TRUE(position);
  EXPECT_EQ(position->lines, (std::vector<std::string>{"!A", "=10"}));
  EXPECT_DOUBLE_EQ(position->quantity, 10);
  // The filter is off again: the editor's reads see every line.
  EXPECT_EQ(massen_.Filter(0).mode(), LabelFilter::Mode::kOff);
}

TEST_F(VariantDropTest, CopyingWithoutLabelLineTakesEveryLine) {
  // An empty label line copies all five lines: 2*3 + 10 + 100 = 116.
  Drop({"01.02.03.04"}, TVariantOrigin{1, true, ""});
  const auto position = massen_.Read("01.02.03.04", 0, 0, store::MassenRead::kAllLines);
  ASSERT_TRUE(position);
  EXPECT_EQ(position->lines, (std::vector<std::string>{"=2*3", "!A", "=10", "!B", "=100"}));
  EXPECT_DOUBLE_EQ(position->quantity, 116);
}

TEST_F(VariantDropTest, AnInvalidLabelLineEndsTheDropBeforeAnythingIsWritten) {
  // "!A;!!B" is rejected as a label spec before either position is written, so neither code exists
  // in variant 0, one error is shown, and the filter is left off.
  const TDropResult result = Drop({"01.02.03.04", "01.02.03.05"}, TVariantOrigin{1, true, "!A;!!B"});
  EXPECT_EQ(result.inserted, 0);
  EXPECT_FALSE(massen_.Exists("01.02.03.04", 0));
  EXPECT_FALSE(massen_.Exists("01.02.03.05", 0));
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Error),
            std::vector<std::string>{"Fehler in der Kürzelangabe"});
  EXPECT_EQ(massen_.Filter(0).mode(), LabelFilter::Mode::kOff);
}

TEST_F(VariantDropTest, APositionAlreadyInTheVariantIsRefused) {
  // Rebuilding the list after writing variant 0's own position lets the drop see that the code is
  // already there.
  Put("01.02.03.04", 1, {"=5"}, 0);
  ASSERT_TRUE(BuildPositionList(rows_, 0, source_));
  EXPECT_EQ(Drop({"01.02.03.04"}, TVariantOrigin{1, true, ""}).inserted, 0);
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Error),
            std::vector<std::string>{"Position schon vorhanden"});
  const auto kept = massen_.Read("01.02.03.04", 0, 0, store::MassenRead::kAllLines);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->lines, std::vector<std::string>{"=5"});
}

// The drop must clear a filter left on slot 0 by an earlier list build; this call passes no
// origin, and the one code is still inserted.
TEST_F(VariantDropTest, AFilterLeftByAnotherListDoesNotReachTheDrop) {
  // A list built under a filter leaves it set on the shared slot.
  ASSERT_TRUE(BuildPositionList(rows_, 1, source_, "!B"));
  TTreeRows target;
  ASSERT_TRUE(BuildPositionList(target, 0, source_));
  ASSERT_TRUE(massen_.SetLabelFilter(0, "!B"));
  std::vector<TDroppedEntry> entries{TDroppedEntry{"01.02.03.05"}};
  EXPECT_EQ(InsertDroppedPositions(entries, 0, true, source_, target).inserted, 1);
  EXPECT_EQ(massen_.Filter(0).mode(), LabelFilter::Mode::kOff);
}

}  // namespace
}  // namespace valmor::estimate
