#include "accounting/copied_lines.h"

#include "accounting/calculation_paste.h"
#include "accounting/entry_drop.h"
#include "book_fixture.h"
#include "estimate/position_quantities.h"
#include "foundation/formatting.h"

namespace valmor::accounting {
namespace {

using Kind = ScriptedInteraction::Kind;

// A book entry refers only to entries of its book: lines of a variant
// position take the values of the positions they refer to.
TEST_F(BookTest, LinesOfAVariantPositionTakeTheValuesOfTheirReferences) {
  Position("01010101", 10, {"=12,5"});
  Position("01010102", 10, {"=-4"});
  Position("01010103", 10,
           {"=[01.01.01.01]*2", "?[01010102]+1", "Text [01.01.01.01]", "=[01.01.01.09]",
            "=" + std::string(50, '1') + "*0+[01.01.01.01]"});
  BookContext context = Context(ui_);
  const auto copied = PositionLinesForBook(context, "01010103", 0, "", false);
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->lines,
            (std::vector<std::string>{"=12,5*2", "?(-4)+1", "Text [01.01.01.01]", "=0",
                                      "=" + std::string(50, '1') + "*0+12,5"}));
  EXPECT_DOUBLE_EQ(copied->quantity, 37.5);

  // Written into a book entry, the lines give the same quantity.
  Entry(1, "01010103", copied->lines);
  EXPECT_DOUBLE_EQ(Read(1).quantity, 37.5);

  // A line that would grow too long keeps its value alone.
  Position("01010105", 10, {"=123456789,25"});
  const std::vector<std::string> lines{"=" + std::string(52, '2') + "*0+[01010105]"};
  estimate::PositionQuantities quantities(massen_, 0);
  EXPECT_EQ(LinesWithReferenceValues(lines, "01010103", &quantities),
            std::vector<std::string>{"=123456789,25"});
}

TEST_F(BookTest, LinesOfAnotherBookTakeTheValuesOfItsEntries) {
  Entry(1, "01010101", {"=3"}, 10, {2024, 1, 1}, 2);
  Entry(2, "01010102", {"=[1]*2"}, 10, {2024, 1, 1}, 2);
  Entry(1, "01010101", {"=100"});
  BookContext context = Context(ui_);
  const auto other = EntryLinesForBook(context, 2, 2);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->lines, std::vector<std::string>{"=3*2"});
  const auto same = EntryLinesForBook(context, 1, 1);
  EXPECT_EQ(same->lines, std::vector<std::string>{"=100"});
}

// Only position rows become entries; a row whose price the user declines
// is passed over instead of getting a price of -1.
TEST_F(BookTest, ADropMakesEntriesOfPositionRowsWithAPrice) {
  Text("01010101", 30);
  Text("01010102", 40);
  Position("01010103", 10, {"=[01.01.01.04]*2"});
  Position("01010104", 10, {"=3", "!A", "=4"});
  Entry(1, "01010101", {"=1"}, 30, {2024, 2, 1});
  ScriptedInteraction ui({false});
  BookContext context = Context(ui);
  const std::vector<DraggedRow> rows{
      {'T', "01.01", 0, 0, 0},        // heading
      {'N', "01.01.01", 0, 0, 0},     // missing heading
      {'P', "01.01.01.02", 0, 0, 0},  // only in the archive: declined
      {'P', "01.01.01.01", 0, 0, 0},
  };
  EXPECT_TRUE(DropAccepted(context, DragSource::kStandardTexts, rows));
  EXPECT_FALSE(DropAccepted(context, DragSource::kStandardTexts, {rows[0], rows[1]}));
  EXPECT_EQ(ui.StatusText(), "Nur Posizionen");
  EXPECT_TRUE(DropAccepted(context, DragSource::kSafetyCosts, {rows[0]}));

  EXPECT_FALSE(DropDateAccepted(context, {2024, 1, 31}));
  EXPECT_EQ(ui.Texts(Kind::Error), std::vector<std::string>{"Datum außer der Reihe"});
  EXPECT_TRUE(DropDateAccepted(context, {2024, 2, 1}));

  DropOptions options;
  options.date = {2024, 2, 5};
  EXPECT_EQ(DropRows(context, DragSource::kStandardTexts, rows, options), std::vector<int>{2});
  EXPECT_EQ(Book(), (std::vector<std::string>{"01010101:1.00", "01010101:0.00"}));
  EXPECT_DOUBLE_EQ(Read(2).price, 30);
  EXPECT_EQ(Read(2).date, (CalendarDate{2024, 2, 5}));

  // From a variant with calculations, under the tag filter.
  options.withCalculations = true;
  EXPECT_EQ(
      DropRows(context, DragSource::kVariantPositions, {{'P', "01.01.01.03", 0, 0, 0}}, options),
      std::vector<int>{3});
  EXPECT_EQ(Read(3).lines, std::vector<std::string>{"=7*2"});
  EXPECT_DOUBLE_EQ(Read(3).quantity, 14);
  options.labels = "!A";
  EXPECT_EQ(
      DropRows(context, DragSource::kVariantPositions, {{'P', "01.01.01.04", 0, 0, 0}}, options),
      std::vector<int>{4});
  EXPECT_EQ(Read(4).lines, std::vector<std::string>{"=4"});
  EXPECT_DOUBLE_EQ(Read(4).quantity, 4);
  // The positions' filter is shared with the editors: off after the drop.
  EXPECT_EQ(massen_.Filter(0).mode(), LabelFilter::Mode::kOff);
  options.labels = "!A;!!B";
  EXPECT_TRUE(
      DropRows(context, DragSource::kVariantPositions, {{'P', "01.01.01.04", 0, 0, 0}}, options)
          .empty());
  EXPECT_EQ(ui.Texts(Kind::Error).back(), "Fehler in der Kürzelangabe");

  // A safety cost: its shown price and the line "=1".
  Display().showEuro = true;
  options = {};
  options.date = {2024, 2, 5};
  EXPECT_EQ(DropRows(context, DragSource::kSafetyCosts, {{'S', "01.01.01.05", 250, 0, 0}}, options),
            std::vector<int>{5});
  EXPECT_DOUBLE_EQ(Read(5).price, 250);
  EXPECT_DOUBLE_EQ(Read(5).quantity, 1);
}

TEST_F(BookTest, PastedCalculationsAreParsedAsOnTheCalculationPage) {
  Entry(1, "01010101", {"=2"});
  Entry(2, "01010102", {"Text"});
  ScriptedInteraction ui;
  BookContext context = Context(ui);
  const auto copied = CopyCalculations(context, {1}, Language::German);
  ASSERT_TRUE(copied);
  EXPECT_EQ(*copied, "Berechnungen\tMenge\n\n=2\t\n");
  EXPECT_FALSE(CopyCalculations(context, {1, 2}, Language::German));
  EXPECT_EQ(ui.Texts(Kind::Warning), std::vector<std::string>{"Eine einzelne Position wählen"});

  EXPECT_TRUE(ClipboardHoldsCalculations(*copied));
  EXPECT_FALSE(ClipboardHoldsCalculations("Berechnungen\tMenge\n\n"));
  EXPECT_FALSE(ClipboardHoldsCalculations(""));

  struct Case {
    std::string clipboard;
    std::vector<int> written;
    std::vector<std::string> lines2;
    double quantity2;
  };
  const Case cases[] = {
      // The caption line and the blank line are not calculations.
      {"Berechnungen\tMenge\r\n\r\n=3*2\t6,00\r\nKeller\t\r\n",
       {1, 2},
       {"Text", "=3*2", "Keller"},
       6},
      // Entry 1 cannot refer to itself: only entry 2 takes the line.
      {"Calcoli\tQuantità\r\n\r\n=[1]\t\r\n", {2}, {"Text", "=3*2", "Keller", "=[1]"}, 14},
      {"", {}, {"Text", "=3*2", "Keller", "=[1]"}, 14},
      {"Berechnungen\tMenge\r\n\r\n=[2]\t\r\n", {1}, {"Text", "=3*2", "Keller", "=[1]"}, 14},
  };
  for (const Case& c : cases) {
    ScriptedInteraction paste;
    BookContext pasting = Context(paste);
    EXPECT_EQ(PasteCalculations(pasting, {1, 2}, c.clipboard, Language::German), c.written)
        << c.clipboard;
    EXPECT_EQ(Read(2).lines, c.lines2) << c.clipboard;
    EXPECT_DOUBLE_EQ(Read(2).quantity, c.quantity2) << c.clipboard;
    if (c.clipboard.empty()) {
      EXPECT_EQ(paste.Texts(Kind::Error),
                std::vector<std::string>{"Keine Berechnungen zum Einfügen"});
    }
  }
}

}  // namespace
}  // namespace valmor::accounting
