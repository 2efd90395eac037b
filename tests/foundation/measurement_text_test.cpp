/*
 * Tests reading measurement texts into quantities. QuantityFromText splits a text into trimmed
 * lines cut at kMeasurementLineLength characters and sums the lines starting with =. Lines
 * starting with ? are evaluated as auxiliary values, and the other lines are kept as text. A
 * LabelFilter chooses lines by their ! labels, and two read switches decide which label lines are
 * returned. The in-memory resolvers hand referenced positions or book entries to TextQuantity with
 * themselves as resolver, so references can nest, form rings and build long chains. The References
 * fixture sets a key format before each test and clears it afterwards, so codes written in several
 * forms name one position.
 */
#include "foundation/measurement_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/active_code_structure.h"
#include "foundation/quantity_resolver.h"

namespace valmor {
namespace {

// Fails the current test when the filter text is refused, so no case runs with a filter left
// unset.
LabelFilter Filter(std::string_view filterText) {
  LabelFilter filter;
  EXPECT_TRUE(filter.Set(filterText)) << filterText;
  return filter;
}

// Reads without a resolver and with both read switches off, keeping only the summed quantity.
double Quantity(std::string_view text, std::string_view filterText) {
  return QuantityFromText(text, Filter(filterText), nullptr, false, false).quantity;
}

TEST(QuantityFromText, CountsCalculationLinesOnly) {
  // The sum is 6 + 4 = 10: the ? line is evaluated to 10 but not counted.
  const MeasurementText m =
      QuantityFromText("=2*3\nErdgeschoss\n?10\n=4", LabelFilter(), nullptr, false, false);
  EXPECT_DOUBLE_EQ(m.quantity, 10);
  ASSERT_EQ(m.lines.size(), 4u);
  EXPECT_EQ(m.lines[1].kind, MeasurementLineKind::kText);
  EXPECT_EQ(m.lines[2].kind, MeasurementLineKind::kAuxiliary);
  EXPECT_DOUBLE_EQ(m.lines[2].result.value, 10);
  EXPECT_TRUE(m.selected);
}

TEST(QuantityFromText, TrimsCutsAndSkipsFaultyLines) {
  // A stored line carries its value behind column 66; reading drops it.
  const std::string stored = "=2*3" + std::string(62, ' ') + "    6.00";
  // \r and surrounding blanks are dropped and an empty line stays as a single blank. A faulty line
  // keeps its error status (3 for =2+) and its 1-based source line but adds nothing, so the sum is
  // 2 + 6 = 8.
  const MeasurementText m =
      QuantityFromText("  =1+1 \r\n\n=2+\n" + stored + "\n", LabelFilter(), nullptr, false, false);
  ASSERT_EQ(m.lines.size(), 4u);
  EXPECT_EQ(m.lines[0].text, "=1+1");
  EXPECT_EQ(m.lines[1].text, " ");
  EXPECT_EQ(m.lines[2].result.status, 3);
  EXPECT_EQ(m.lines[2].sourceLine, 3);
  EXPECT_EQ(m.lines[3].text, "=2*3");
  EXPECT_DOUBLE_EQ(m.quantity, 8);
  // Cutting counts characters, not bytes.
  const std::string umlauts = "\xC3\xA4";
  std::string longText;
  for (int i = 0; i < 70; ++i) longText += umlauts;
  const MeasurementText cut = QuantityFromText(longText, LabelFilter(), nullptr, false, false);
  // 70 two-byte characters cut at 66 characters leave 132 bytes.
  EXPECT_EQ(cut.lines[0].text.size(), 132u);
  // Bytes that are not UTF-8 count one character each.
  const MeasurementText stray =
      QuantityFromText(std::string(200, '\x80') + "\n" + std::string(200, '\xE4'), LabelFilter(),
                       nullptr, false, false);
  EXPECT_EQ(stray.lines[0].text.size(), 66u);
  EXPECT_EQ(stray.lines[1].text.size(), 66u);
}

TEST(QuantityFromText, StoredPaddingIsDroppedWhateverItsLength) {
  // Stored lines of every length up to the cut, padded to it and followed by
  // their value; with and without a two-byte character, blanks inside kept.
  for (const std::string_view start : {"=1 + 2", "=\xC3\xA4 1 "}) {
    // Each line is padded past the cut and followed by a stored value, then repeated bare, then
    // repeated with trailing blanks. All three must read back as the line without its trailing
    // blanks.
    for (size_t length = start.size(); length <= kMeasurementLineLength; ++length) {
      std::string line(start);
      while (line.size() < length) line += line.size() % 3 ? '1' : ' ';
      const std::string expected = line.substr(0, line.find_last_not_of(' ') + 1);
      const std::string stored = line + std::string(kMeasurementLineLength + 8 - length, ' ') +
                                 "    3.00\n" + line + "\n" + line + "        ";
      const MeasurementText m = QuantityFromText(stored, LabelFilter(), nullptr, false, false);
      ASSERT_EQ(m.lines.size(), 3u);
      for (const auto& read : m.lines) EXPECT_EQ(read.text, expected) << length;
    }
  }
}

TEST(QuantityFromText, LabelFilterModes) {
  // With a list, only labelled groups count. !A gives 2 and !A;!B gives 2 + 4 = 6. -!A counts the
  // groups that are not listed but not the unlabelled first line, so it gives 4. ! counts
  // unlabelled lines only (1), and an empty filter counts everything (7).
  const std::string_view text = "=1\n!A\n=2\n!B\n=4";
  EXPECT_DOUBLE_EQ(Quantity(text, "!A"), 2);
  EXPECT_DOUBLE_EQ(Quantity(text, "-!A"), 4);
  EXPECT_DOUBLE_EQ(Quantity(text, "!"), 1);
  EXPECT_DOUBLE_EQ(Quantity(text, ""), 7);
  EXPECT_DOUBLE_EQ(Quantity(text, "!A;!B"), 6);
  EXPECT_DOUBLE_EQ(Quantity(text, "X;!B"), 4);
  EXPECT_DOUBLE_EQ(Quantity("!A\n=1\n!C\n=2", "!A;!B"), 1);
  EXPECT_DOUBLE_EQ(Quantity("!A\n=1\n!C\n=2", "-!A;!B"), 2);
  EXPECT_DOUBLE_EQ(Quantity("!A\n=1\n!C\n=2", "!"), 0);
  // "!!" selects and "!-" deselects in every mode.
  EXPECT_DOUBLE_EQ(Quantity("=1\n!!\n=2\n!-\n=4", "!A"), 2);
  // Depth 2: deeper labels deselect, shallower ones keep the state.
  EXPECT_DOUBLE_EQ(Quantity("!!K\n=1\n!A\n=2\n!!!X\n=4\n!!L\n=8", "!!K"), 3);
  // Combined: group !A inside the outer group !!K only.
  const std::string_view combined = "!!K\n!A\n=1\n!B\n=2\n!!L\n!A\n=4";
  // Only =1 stands under both !!K and !A. Adding !!L+!A also counts =4, which gives 5.
  EXPECT_DOUBLE_EQ(Quantity(combined, "!!K+!A"), 1);
  EXPECT_DOUBLE_EQ(Quantity(combined, "!!K+!A;!!L+!A"), 5);
  // The outer label belongs to one text: the next text starts without one.
  const LabelFilter filter = Filter("!!K+!A");
  EXPECT_DOUBLE_EQ(QuantityFromText("!!K\n=1", filter, nullptr, false, false).quantity, 0);
  EXPECT_DOUBLE_EQ(QuantityFromText("!A\n=1", filter, nullptr, false, false).quantity, 0);
}

TEST(QuantityFromText, ReadSwitchesDecideWhichLabelLinesStay) {
  const std::string_view text = "=1\n!A\n=2\n!B\n=4";
  const LabelFilter filter = Filter("!A");
  struct Case {
    bool keepLabels, ignoreFilter;
    size_t lines;
    double quantity;
  };
  const Case cases[] = {
      {true, true, 5, 7},    // all lines
      {true, false, 2, 2},   // filtered with markers: !A and =2
      {false, false, 1, 2},  // filtered
  };
  // keepLabels also returns the label lines that the filter lets through, and ignoreFilter counts
  // every = line (1 + 2 + 4 = 7). TextQuantity must give the same quantity as a full read with the
  // same ignore switch.
  for (const auto& c : cases) {
    const MeasurementText m = QuantityFromText(text, filter, nullptr, c.keepLabels, c.ignoreFilter);
    EXPECT_EQ(m.lines.size(), c.lines) << c.keepLabels << c.ignoreFilter;
    EXPECT_DOUBLE_EQ(m.quantity, c.quantity) << c.keepLabels << c.ignoreFilter;
    EXPECT_DOUBLE_EQ(TextQuantity(text, filter, nullptr, c.ignoreFilter), c.quantity);
  }
  EXPECT_EQ(QuantityFromText(text, LabelFilter(), nullptr, false, false).lines.size(), 3u);
  EXPECT_EQ(QuantityFromText(text, LabelFilter(), nullptr, true, false).lines.size(), 5u);
}

TEST(LabelFilter, FilterTexts) {
  struct Case {
    std::string_view filterText;
    bool valid;
    LabelFilter::Mode mode;
    int depth;
  };
  // A list holds at most ten labels, all of one depth. A leading - excludes, and + joins an outer
  // and an inner label. X is accepted beside a label but not alone, and XY is refused.
  const Case cases[] = {
      {"", true, LabelFilter::Mode::kOff, 0},
      {"!", true, LabelFilter::Mode::kUnlabelledOnly, 0},
      {"!A", true, LabelFilter::Mode::kLabelList, 1},
      {"!A; !B", true, LabelFilter::Mode::kLabelList, 1},
      {"-!!A;!!B", true, LabelFilter::Mode::kLabelList, 2},
      {"X;!B", true, LabelFilter::Mode::kLabelList, 1},
      {"!A;!!B", false, LabelFilter::Mode::kOff, 0},
      {"XY;!B", false, LabelFilter::Mode::kOff, 0},
      {"X", false, LabelFilter::Mode::kOff, 0},
      {"-", false, LabelFilter::Mode::kOff, 0},
      {"!1;!2;!3;!4;!5;!6;!7;!8;!9;!10", true, LabelFilter::Mode::kLabelList, 1},
      {"!1;!2;!3;!4;!5;!6;!7;!8;!9;!10;!11", false, LabelFilter::Mode::kOff, 0},
  };
  for (const auto& c : cases) {
    LabelFilter filter;
    // Starting from a valid filter shows that a refused text resets the filter to off with depth 0
    // instead of leaving !Z in place.
    filter.Set("!Z");
    EXPECT_EQ(SetLabelFilter(filter, c.filterText), c.valid) << c.filterText;
    EXPECT_EQ(filter.mode(), c.mode) << c.filterText;
    EXPECT_EQ(filter.depth(), c.depth) << c.filterText;
  }
  LabelFilter filter = Filter("-!!K+!A;!!L+!B");
  EXPECT_TRUE(filter.exclude());
  EXPECT_TRUE(filter.combined());
}

TEST(TextMatchesLabelFilter, SelectsWhatReadingWouldSelect) {
  struct Case {
    std::string_view text, filterText;
    bool matches;
  };
  // TextMatchesLabelFilter must agree with the selected flag of a full read. Labels compare whole,
  // so !AB does not match !A.
  const Case cases[] = {
      {"=1", "", true},
      {"=1\n!A\n=2", "!", true},
      {"!A\n=2", "!", false},
      {"=1\n!A\n=2", "!A", true},
      {"=1\n!B\n=2", "!A", false},
      {"=1\n!!\n=2", "!A", true},
      {"=1\n!AB\n=2", "!A", false},
      {"=1\n!B\n=2", "-!A", true},
      {"=1\n!A\n=2", "-!A", false},
      {"!!K\n!A\n=1", "!!K+!A", true},
      {"!!L\n!A\n=1", "!!K+!A", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextMatchesLabelFilter(c.text, Filter(c.filterText)), c.matches)
        << c.filterText << " / " << c.text;
    EXPECT_EQ(QuantityFromText(c.text, Filter(c.filterText), nullptr, false, false).selected,
              c.matches);
  }
}

// Positions of one variant held in memory by storage code, read the way
// the positions store reads them.
class PositionsInMemory : public QuantityResolver {
 public:
  // Texts are stored under the storage form of the code, which is the form the lookup receives.
  void Add(std::string_view code, std::string text) { texts_[CodeToStorage(code)] = text; }
  References Kind() const override { return References::kPositions; }
  // Unknown codes count 0. A known text is read with the shared filter and this resolver, passing
  // the code being read, so nested references come back through here. reads counts every lookup,
  // which lets the ring test bound the work.
  std::optional<double> PositionQuantity(std::string_view storageCode) override {
    ++reads;
    const auto it = texts_.find(std::string(storageCode));
    if (it == texts_.end()) return 0.0;
    return TextQuantity(it->second, filter, this, false, storageCode);
  }
  LabelFilter filter;
  int reads = 0;

 private:
  std::map<std::string, std::string> texts_;
};

class BookInMemory : public QuantityResolver {
 public:
  References Kind() const override { return References::kBookEntries; }
  // Entries are read without a filter, and the entry number is passed as the text's own code, so
  // an entry cannot count itself.
  std::optional<double> BookEntryQuantity(int number) override {
    const auto it = entries.find(number);
    if (it == entries.end()) return 0.0;
    return TextQuantity(it->second, LabelFilter(), this, false, std::to_string(number));
  }
  std::map<int, std::string> entries;
};

class References : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SetKeyFormat("4M0SN2SN2SN2SN2")); }
  // Clearing the format stops it from reaching tests outside this fixture.
  void TearDown() override { ClearKeyFormat(); }
  PositionsInMemory positions;
};

TEST_F(References, PositionsOfTheSameVariant) {
  // [01010101] reads 6 + 4 = 10 and adds 1 to give 11. Position 02 doubles 10 to 20, and /4 gives
  // 5.
  positions.Add("01.01.01.01", "=2*3\n=4");
  positions.Add("01.01.01.02", "=[1.1.1.1]*2");
  EXPECT_DOUBLE_EQ(EvaluateFormula("[01010101]+1", "", &positions).value, 11);
  EXPECT_DOUBLE_EQ(EvaluateFormula("[01.01.01.02]/4", "", &positions).value, 5);
  // A code without a position in the variant counts 0.
  const FormulaResult missing = EvaluateFormula("[09.09.09.09]+1", "", &positions);
  EXPECT_EQ(missing.status, kFormulaOk);
  EXPECT_DOUBLE_EQ(missing.value, 1);
  // No resolver: references are not allowed.
  EXPECT_EQ(EvaluateFormula("[01.01.01.01]", "", nullptr).status, kFormulaError);
}

TEST_F(References, ReferencedTextsReadUnderTheTableFilter) {
  positions.Add("01.01.01.01", "=1\n!A\n=2\n!B\n=4");
  positions.filter.Set("!A");
  EXPECT_DOUBLE_EQ(EvaluateFormula("[01.01.01.01]", "", &positions).value, 2);
}

TEST_F(References, SelfReferenceAndCyclesFail) {
  // A formula may not refer to its own position in any written form of the code, with or without
  // separators or blanks inside the brackets.
  EXPECT_EQ(EvaluateFormula("[01.01.01.01]", "1.1.1.1", &positions).status, kFormulaError);
  EXPECT_EQ(EvaluateFormula("[01010101 ]+1", "01.01.01.01", &positions).status, kFormulaError);

  positions.Add("01.01.01.01", "=[01.01.01.02]+1");
  positions.Add("01.01.01.02", "=[01.01.01.01]+10\n=100");
  // Reading position A: its reference to B counts B's own line only, since
  // B's way back to A fails.
  const MeasurementText a = QuantityFromText("=[01.01.01.02]+1", positions.filter, &positions,
                                             false, false, "01.01.01.01");
  EXPECT_DOUBLE_EQ(a.quantity, 101);
  // A longer ring ends as well, whichever member is read first.
  positions.Add("01.01.01.03", "=[01.01.01.04]");
  positions.Add("01.01.01.04", "=[01.01.01.05]");
  positions.Add("01.01.01.05", "=[01.01.01.03]+1");
  EXPECT_EQ(EvaluateFormula("[01.01.01.03]", "", &positions).status, kFormulaOk);
  EXPECT_LT(positions.reads, 20);
}

TEST_F(References, LongChainsStopAtTheirDepth) {
  // The 60 links reach deeper than references may go, yet the outer formula still reports ok.
  for (int i = 1; i <= 60; ++i) {
    positions.Add("02.01.01." + std::to_string(i + 10),
                  "=[02.01.01." + std::to_string(i + 11) + "]+1");
  }
  EXPECT_EQ(EvaluateFormula("[02.01.01.11]", "", &positions).status, kFormulaOk);
  // Each reading leaves the chain as it found it.
  positions.Add("03.01.01.01", "=5");
  EXPECT_DOUBLE_EQ(EvaluateFormula("[03.01.01.01]", "", &positions).value, 5);
}

TEST(BookReferences, EntriesOfTheSameBook) {
  BookInMemory book;
  // [2] is 10 + 1 = 11, doubled to 22. [9] is missing and counts 0, [A] is not a number and fails,
  // and entry 2 may not refer to itself. Entries 3 and 4 form a ring: when 3 is read, entry 4's
  // reference back fails, so 4 counts only 7 and 3 is 7 + 1 = 8.
  book.entries = {{1, "=2*5"}, {2, "=[1]+1"}, {3, "=[4]+1"}, {4, "=[3]+1\n=7"}};
  EXPECT_DOUBLE_EQ(EvaluateFormula("[2]*2", "", &book).value, 22);
  EXPECT_DOUBLE_EQ(EvaluateFormula("[ 1 ]", "", &book).value, 10);
  EXPECT_DOUBLE_EQ(EvaluateFormula("[9]+1", "", &book).value, 1);
  EXPECT_EQ(EvaluateFormula("[A]", "", &book).status, kFormulaError);
  EXPECT_EQ(EvaluateFormula("[2]", "2", &book).status, kFormulaError);
  EXPECT_DOUBLE_EQ(TextQuantity("=[4]+1", LabelFilter(), &book, false, "3"), 8);
}

}  // namespace
}  // namespace valmor
