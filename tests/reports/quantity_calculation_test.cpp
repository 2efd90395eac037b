// The quantity calculation as a document: what it prints for small projects
// made in the test (measurement lines and totals, no prices), its titles,
// the code range, the safety positions, the bilingual total and the label
// lines; its stored options and the total line.
#include <gtest/gtest.h>

#include "cost_estimate_fixture.h"
#include "reports/quantity_calculation_report.h"
#include "reports/rtf_measured_quantity.h"

namespace valmor {
namespace {

class QuantityCalculationTest : public testing::CostEstimateTest {
 protected:
  // Each call makes a fresh source aimed at "/p/var0.rtf", the name QuantityCalculationFileName
  // gives for variant 0, so fixture data changed between builds is read again.
  TCostEstimateResult BuildQuantities(const TQuantityOptions& options) {
    TCostEstimateSource source = SourceInto("/p/var0.rtf");
    return BuildQuantityCalculation(options, source);
  }
  // A text whose German and Italian units differ.
  void TextWithUnits(const std::string& code, const std::string& german, const std::string& italian,
                     const std::string& unitGerman, const std::string& unitItalian) {
    // The full, short and long forms all get the same words, so the text shows the same whichever
    // length the report picks. Only the units differ between the languages, which lets the
    // bilingual unit joining be seen. An ASSERT failure here only leaves this helper, so the
    // calling test carries on.
    store::TText text;
    text.code = code;
    text.fullGerman = text.shortGerman = text.longGerman = german;
    text.fullItalian = text.shortItalian = text.longItalian = italian;
    text.unitGerman = unitGerman;
    text.unitItalian = unitItalian;
    text.euro = true;
    text.recordNumber = store::kFindOrAppend;
    ASSERT_TRUE(texts_.Write(store::TextKind::kStandard, text)) << code;
  }
  // Returns the document's raw RTF bytes for order checks with find.
  static std::string Bytes(const TCostEstimateResult& result) { return result.document.Bytes(); }
};

TEST_F(QuantityCalculationTest, PrintsMeasurementLinesAndTotalsWithoutPrices) {
  SmallProject();
  const auto result = BuildQuantities({});
  ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
  for (const char* expected : {"MASSENBERECHNUNG", "ERDARBEITEN", "Baugrube", "Aushub in Erdreich",
                               "01.01.01.01", "2*5", "BETONARBEITEN", "Wände", "Gesamt"}) {
    EXPECT_TRUE(Holds(result, expected)) << expected;
  }
  // Each position's total under its unit, at the amount column.
  EXPECT_TRUE(Holds(result,
                    "\\keepn \\tab \\tab Gesamt \\tab m³\\~{\\ul\\tab}\\par\r\n"
                    "\\tab \\tab \\tab \\tab 10,00\\par "));
  // This is a substring match, so it holds whether or not a \keepn comes before this second total.
  EXPECT_TRUE(Holds(result,
                    "\\tab \\tab Gesamt \\tab m²\\~{\\ul\\tab}\\par\r\n"
                    "\\tab \\tab \\tab \\tab 2,00\\par "));
  // No prices, amounts, sums or summary.
  for (const char* absent : {"250,00", "500,00", "SUMME HAUPT", "Euro", "ÜBERSICHT", "MOVIMENTI"}) {
    EXPECT_FALSE(Holds(result, absent)) << absent;
  }
  // Positions in code order.
  EXPECT_LT(Bytes(result).find(RtfBytes("Aushub in Erdreich")),
            Bytes(result).find(RtfBytes("Wände")));
  // The document closes its last paragraph and the outer RTF group.
  EXPECT_TRUE(Bytes(result).ends_with("\\par }\r\n"));
}

// Each line prints the value it was read with, a reference to another
// position's quantity included, in both layouts.
TEST_F(QuantityCalculationTest, LinesPrintTheirValuesReferencesIncluded) {
  SmallProject();
  Put("02.01.01.01", 250, {"Wand Nord", "=[01.01.01.01]*2", "?1/0", "=1,5"});
  for (const QuantityLayout layout : {QuantityLayout::kNoTable, QuantityLayout::kVertical}) {
    TQuantityOptions options;
    options.common.bilingual = true;
    options.layout = layout;
    const auto result = BuildQuantities(options);
    ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
    // The layout's enum value labels any failure with the layout that caused it.
    const std::string name = std::to_string(static_cast<int>(layout));
    EXPECT_TRUE(Holds(result, "[01.01.01.01]*2")) << name;
    EXPECT_TRUE(Holds(result, "20,00")) << name;  // 10 m³ of 01.01.01.01, twice
    EXPECT_TRUE(Holds(result, "[1/0]")) << name;  // shown, no value
    EXPECT_TRUE(Holds(result, "21,50")) << name;  // the total
  }
  // Default options give the untabled, one-language form. There the value follows three tabs after
  // the formula, a line without a value ends after the same tabs, and a text line stands alone.
  TQuantityOptions plain;
  const auto result = BuildQuantities(plain);
  EXPECT_TRUE(Holds(result, "[01.01.01.01]*2\\tab \\tab \\tab 20,00\\par"));
  EXPECT_TRUE(Holds(result, "[1/0]\\tab \\tab \\tab \\par"));
  EXPECT_TRUE(Holds(result, "Wand Nord\\par"));
}

TEST_F(QuantityCalculationTest, TitlesAndFileNamePerVariant) {
  SmallProject();
  Put("01.01.01.01", 10, {"=4"}, 3);
  const struct {
    int variant;
    Language language;
    const char* title;
    const char* notTitle;
  } cases[] = {
      {0, Language::German, "MASSENBERECHNUNG", "VARIANTE MASSENBERECHNUNG"},
      {0, Language::Italian, "COMPUTO METRICO", "COMPUTO METRICO DI VARIANTE"},
      {3, Language::German, "VARIANTE MASSENBERECHNUNG", nullptr},
      {3, Language::Italian, "COMPUTO METRICO DI VARIANTE", nullptr},
  };
  for (const auto& c : cases) {
    TQuantityOptions options;
    options.common.variant = c.variant;
    options.common.language = c.language;
    const auto result = BuildQuantities(options);
    ASSERT_EQ(result.status, TCostEstimateStatus::kOk) << c.variant;
    EXPECT_TRUE(Holds(result, c.title)) << c.variant << " " << c.title;
    // The variant-0 titles lie inside the variant titles, so only variant 0 can be checked for not
    // holding the longer one.
    if (c.notTitle != nullptr) EXPECT_FALSE(Holds(result, c.notTitle)) << c.notTitle;
  }
  // Variant 3 holds only its own position with its own lines.
  TQuantityOptions variant3;
  variant3.common.variant = 3;
  const auto result = BuildQuantities(variant3);
  EXPECT_TRUE(Holds(result, "\\tab \\tab \\tab \\tab 4,00\\par "));
  EXPECT_FALSE(Holds(result, "Wände"));
  // The file name follows the variant number: 0 gives var0.rtf, 3 gives var3.rtf.
  EXPECT_EQ(QuantityCalculationFileName(0), "var0.rtf");
  EXPECT_EQ(QuantityCalculationFileName(3), "var3.rtf");
}

TEST_F(QuantityCalculationTest, FromCodeThatIsNoPositionStartsAtTheNext) {
  SmallProject();
  TQuantityOptions options;
  // The start code need not exist. Printing begins at the first position whose code comes after
  // it.
  options.common.fromCode = "01.01.01.02";  // between the two positions
  auto result = BuildQuantities(options);
  ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
  EXPECT_FALSE(Holds(result, "Aushub in Erdreich"));
  EXPECT_TRUE(Holds(result, "Wände"));

  options.common.fromCode = "01";  // a heading: its first position
  result = BuildQuantities(options);
  EXPECT_TRUE(Holds(result, "Aushub in Erdreich"));

  // No position follows "05". The build then fails with kNoPosition and writes no bytes at all,
  // not even an empty document frame.
  options.common.fromCode = "05";  // after the last position
  result = BuildQuantities(options);
  EXPECT_EQ(result.status, TCostEstimateStatus::kNoPosition);
  EXPECT_TRUE(result.document.Bytes().empty());
  EXPECT_EQ(QuantityCalculationStatusMessage(result.status, Language::German),
            "Keine Position gefunden");

  // Clearing the start code leaves the label filter as the only cause. "A+" is refused with its
  // own status, again with an empty document.
  options.common.fromCode.clear();
  options.common.labelFilter = "A+";
  result = BuildQuantities(options);
  EXPECT_EQ(result.status, TCostEstimateStatus::kLabelFilterError);
  EXPECT_TRUE(result.document.Bytes().empty());
}

TEST_F(QuantityCalculationTest, SafetyPositionsLeftOutInlineOrSeparate) {
  SmallProject();
  massen_.SafetyAdd("02010101", 0);
  const struct {
    bool include, separate;
    bool printed, section;
  } cases[] = {
      {false, false, false, false},
      {false, true, false, false},  // separate without include: still left out
      {true, false, true, false},
      {true, true, true, true},
  };
  for (const auto& c : cases) {
    TQuantityOptions options;
    options.includeSafety = c.include;
    options.common.separateSafety = c.separate;
    const auto result = BuildQuantities(options);
    ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
    const std::string name = std::to_string(c.include) + std::to_string(c.separate);
    EXPECT_EQ(Holds(result, "Wände"), c.printed) << name;
    // "SIC 1" only appears when the safety position is printed.
    EXPECT_EQ(Holds(result, "SIC 1"), c.printed) << name;
    EXPECT_EQ(Holds(result, "02.01.01.01 Wände"), c.printed) << name;
    EXPECT_EQ(Holds(result, "Kosten für die Sicherheitsmaßnahmen"), c.section) << name;
    // This is the 2,00 m² total of the safety position. It vanishes with the position, since it
    // has no total of its own otherwise.
    EXPECT_EQ(Holds(result, "\\tab \\tab \\tab \\tab 2,00\\par "), c.printed) << name;
    // Even the separate safety section adds no cost sum in a quantity calculation.
    EXPECT_FALSE(Holds(result, "SUMME KOSTEN")) << name;
    EXPECT_TRUE(Holds(result, "Aushub in Erdreich")) << name;
  }
  // In its own section the safety position comes after the others, and the
  // category it left is not headed.
  TQuantityOptions separate;
  separate.includeSafety = separate.common.separateSafety = true;
  const auto result = BuildQuantities(separate);
  EXPECT_LT(Bytes(result).find(RtfBytes("Aushub in Erdreich")),
            Bytes(result).find(RtfBytes("Kosten für die Sicherheitsmaßnahmen")));
  // BETONARBEITEN held only the safety position. Once that position moves to its own section, the
  // category would be empty and its heading is dropped.
  EXPECT_FALSE(Holds(result, "BETONARBEITEN"));
}

TEST_F(QuantityCalculationTest, QuantityZeroIsSkippedWhenAsked) {
  SmallProject();
  // Adds a second earthwork position whose only line is "=0". It is printed by default and left
  // out only when skipQuantityZero is set, while the non-zero position stays.
  Text("01.01.01.02", "Aushub in Fels", "Scavo in roccia", "m³", 30);
  Put("01.01.01.02", 30, {"=0"});
  TQuantityOptions options;
  EXPECT_TRUE(Holds(BuildQuantities(options), "Aushub in Fels"));
  options.common.skipQuantityZero = true;
  const auto result = BuildQuantities(options);
  EXPECT_FALSE(Holds(result, "Aushub in Fels"));
  EXPECT_TRUE(Holds(result, "Aushub in Erdreich"));
}

TEST_F(QuantityCalculationTest, BilingualTotalWordAndUnits) {
  const struct {
    bool bilingual;
    Language language;
    const char *german, *italian, *word, *unit;
  } cases[] = {
      {false, Language::German, "Stk", "pz", "Gesamt", "Stk"},
      {false, Language::Italian, "Stk", "pz", "Totale", "pz"},
      {true, Language::German, "m³", "m³", "Gesamt / Totale", "m³"},
      {true, Language::German, "Stk", "pz", "Gesamt / Totale", "Stk / pz"},
      {true, Language::Italian, "Stk", "pz", "Totale / Gesamt", "pz / Stk"},
      {true, Language::German, "", "pz", "Gesamt / Totale", " / pz"},
  };
  // Without bilingual, the language picks one word and one unit. With bilingual, the asked
  // language comes first and the other follows after " / ". Equal units are shown once, while an
  // empty German unit is still joined, giving " / pz".
  for (const auto& c : cases) {
    EXPECT_EQ(QuantityTotalWord(c.bilingual, c.language), c.word);
    EXPECT_EQ(QuantityUnit(c.bilingual, c.language, c.german, c.italian), c.unit)
        << c.german << " " << c.italian;
  }

  SmallProject();
  TextWithUnits("01.01.01.02", "Türen", "Porte", "Stk", "pz");
  Put("01.01.01.02", 100, {"=3"});
  TQuantityOptions both;
  both.common.bilingual = true;
  auto result = BuildQuantities(both);
  EXPECT_TRUE(Holds(result, "Gesamt / Totale \\tab m³\\~"));  // equal units once
  EXPECT_TRUE(Holds(result, "Gesamt / Totale \\tab Stk / pz\\~"));
  // In bilingual output the Italian text of the small project's first position appears next to the
  // German one.
  EXPECT_TRUE(Holds(result, "Scavo in terreno"));
  both.common.language = Language::Italian;
  result = BuildQuantities(both);
  EXPECT_TRUE(Holds(result, "Totale / Gesamt \\tab pz / Stk\\~"));
}

TEST_F(QuantityCalculationTest, VerticalTableInGermanWithoutNumbers) {
  SmallProject();
  TQuantityOptions options;
  options.common.bilingual = true;
  options.common.language = Language::Italian;
  options.common.numbering = true;
  options.layout = QuantityLayout::kVertical;
  const auto result = BuildQuantities(options);
  ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
  // The total row is found by "Gesamt / Totale" even though Italian was asked: the vertical table
  // always puts German first.
  const std::string total = RowOf(result, "Gesamt / Totale");
  ASSERT_FALSE(total.empty());  // German first, whatever language was asked
  EXPECT_NE(total.find(RtfBytes("m³")), std::string::npos);
  EXPECT_NE(total.find("10,00"), std::string::npos);
  // Numbering is asked for, yet the vertical table prints no running "- n -" numbers.
  EXPECT_FALSE(Holds(result, "- 1 -"));  // no running numbers
  // Cells of the portrait width 170 mm: 112, 30 and 28 mm with a rule above
  // the quantity (edges in twips of the table engine); the text cells of the
  // items 71, 28, 71 mm.
  const std::string& bytes = result.document.Bytes();
  // Looks back from the total's text to the nearest \trowd, then keeps the row definition up to
  // the first "Gesamt". Its \cellx values are the cells' right edges measured from the row's left,
  // so 6361, 8065 and 9655 grow cell by cell.
  const size_t row = bytes.rfind("\\trowd", bytes.find(RtfBytes("Gesamt / Totale")));
  const std::string definition = bytes.substr(row, bytes.find(RtfBytes("Gesamt"), row) - row);
  EXPECT_NE(definition.find("\\cellx6361"), std::string::npos) << definition;
  EXPECT_NE(definition.find("\\cellx8065"), std::string::npos) << definition;
  EXPECT_NE(definition.find("\\clbrdrt\\brdrs\\brdrw10"), std::string::npos) << definition;
  EXPECT_NE(definition.find("\\cellx9655"), std::string::npos) << definition;
  // This is the item row's definition: the second text cell ends at 5622 and is aligned to its top
  // (\clvertalt).
  EXPECT_TRUE(Holds(result, "\\cellx4032\r\n\\clvertalt\r\n\\cellx5622"));
}

// A calculation longer than a page breaks inside: in the vertical table its
// first and last three lines stay with the item and the total, the rows
// between are free to break; a short one stays whole.
TEST_F(QuantityCalculationTest, LongCalculationBreaksInsideTheVerticalTable) {
  SmallProject();
  std::vector<std::string> lines;
  // Forty lines =1 … =40 add up to 40·41/2 = 820, the total checked below.
  for (int i = 1; i <= 40; ++i) lines.push_back("=" + std::to_string(i));
  Put("01.01.01.01", 10, lines);
  TQuantityOptions options;
  options.common.bilingual = true;
  options.layout = QuantityLayout::kVertical;
  const auto result = BuildQuantities(options);
  ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
  const std::string& bytes = result.document.Bytes();
  // Backs up from a cell's text to the nearest "\pard\r\n" before it and returns that paragraph's
  // properties. Those properties hold \keep\keepn when the row must stay with the next one.
  const auto rowOf = [&](const std::string& cell) {
    const size_t at = bytes.find(cell);
    EXPECT_NE(at, std::string::npos) << cell;
    const size_t opener = bytes.rfind("\\pard\r\n", at);
    return bytes.substr(opener, at - opener);
  };
  // The first three lines share one cell, so they stay on the page with the item above.
  EXPECT_NE(rowOf("{1\\par 2\\par 3\\cell").find("\\keep\\keepn"), std::string::npos);
  EXPECT_EQ(rowOf("{4\\par 5\\par").find("\\keep"), std::string::npos);
  EXPECT_NE(bytes.find("37\\cell"), std::string::npos);  // the middle ends before the last three
  EXPECT_NE(rowOf("{38\\par 39\\par 40\\cell").find("\\keep\\keepn"), std::string::npos);
  EXPECT_NE(RowOf(result, "Gesamt / Totale").find("820,00"), std::string::npos);
  // The short calculation of 02.01.01.01 is one kept row.
  EXPECT_NE(rowOf("{2\\cell").find("\\keep\\keepn"), std::string::npos);
}

TEST_F(QuantityCalculationTest, AllLabelsPrintsEveryLabelLineWhateverTheFilter) {
  SmallProject();
  // Label lines start with "!". Each label heads the lines after it, so "!A" covers 2*5 = 10 and
  // "!B" covers 3, giving 13 without a filter.
  Put("01.01.01.01", 10, {"!A", "=2*5", "!B", "=3"});
  TQuantityOptions filtered;
  filtered.common.labelFilter = "!A";
  auto result = BuildQuantities(filtered);
  ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
  // With the filter "!A", only the line under A counts, so the total is 10,00 and not 13,00.
  EXPECT_TRUE(Holds(result, "\\tab \\tab \\tab \\tab 10,00\\par "));
  EXPECT_FALSE(Holds(result, "\\tab \\tab \\tab \\tab 13,00\\par "));
  EXPECT_FALSE(Holds(result, "!B"));
  EXPECT_FALSE(Holds(result, "!A"));  // label lines only with every label

  result = BuildQuantities({});  // no filter: every line, still no label lines
  EXPECT_TRUE(Holds(result, "\\tab \\tab \\tab \\tab 13,00\\par "));
  EXPECT_FALSE(Holds(result, "!A"));

  // allLabels overrides the copied filter. Every line counts again (13,00) and the label lines
  // themselves are printed.
  TQuantityOptions all = filtered;
  all.allLabels = true;
  result = BuildQuantities(all);
  ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
  EXPECT_TRUE(Holds(result, "!A"));
  EXPECT_TRUE(Holds(result, "!B"));
  EXPECT_TRUE(Holds(result, "\\tab \\tab \\tab \\tab 13,00\\par "));
  // Position 02 has no labels: with the filter "!A" it was not printed.
  EXPECT_TRUE(Holds(result, "Wände"));
}

TEST_F(QuantityCalculationTest, PreambleAndClosingNotesAsItemsWithoutCode) {
  SmallProject();
  // Each note is a German and Italian pair, with lines split by CRLF. They print before the first
  // category and after the last position respectively.
  preamble_ = {"Vorbemerkung\r\nAlle Maße in Metern", "Preambolo\r\nMisure in metri"};
  closing_ = {"Nachbemerkung\r\nEnde", "Note conclusive\r\nFine"};
  TQuantityOptions options;
  auto result = BuildQuantities(options);
  const std::string& bytes = result.document.Bytes();
  const size_t preamble = bytes.find(RtfBytes("Alle Maße in Metern"));
  const size_t notes = bytes.find("Ende");
  ASSERT_NE(preamble, std::string::npos);
  ASSERT_NE(notes, std::string::npos);
  EXPECT_LT(preamble, bytes.find(RtfBytes("ERDARBEITEN")));
  EXPECT_GT(notes, bytes.find(RtfBytes("Wände")));
  // Without bilingual, only the German note is printed.
  EXPECT_FALSE(Holds(result, "Misure in metri"));

  options.common.bilingual = true;
  result = BuildQuantities(options);
  for (const char* expected : {"Vorbemerkung", "Preambolo", "Misure in metri", "Note conclusive"})
    EXPECT_TRUE(Holds(result, expected)) << expected;
}

TEST_F(QuantityCalculationTest, StoredOptionsRoundTrip) {
  // An empty profile means every value read back below comes from what SaveQuantityOptions wrote.
  auto settings = ProfileFile::FromText("");
  TQuantityOptions options;
  options.common.longText = true;
  options.common.bilingual = true;
  options.common.skipQuantityZero = true;
  options.common.headings = HeadingChoice::kPositionsOnly;
  options.includeSafety = true;
  options.allLabels = true;                    // not stored
  options.layout = QuantityLayout::kVertical;  // not stored
  ASSERT_TRUE(SaveQuantityOptions(options, settings));
  // Flags are stored as "1"/"0" in section MassenSet, and kPositionsOnly as "2". separateSafety
  // was never set, so it is stored as "0".
  EXPECT_EQ(settings.ReadString("MassenSet", "auchsic"), "1");
  EXPECT_EQ(settings.ReadString("MassenSet", "sicseparat"), "0");
  EXPECT_EQ(settings.ReadString("MassenSet", "titel"), "2");
  EXPECT_EQ(settings.ReadString("MassenSet", "langertext"), "1");
  // Saving the quantity options writes no KostenSet section.
  EXPECT_FALSE(settings.HasSection("KostenSet"));
  // The language is not stored. It comes from the title language passed in, so ItalianOnly gives
  // Italian. Options that are not stored fall back to allLabels false and layout kNoTable.
  const TQuantityOptions loaded = LoadQuantityOptions(settings, TitleLanguage::ItalianOnly);
  EXPECT_TRUE(loaded.common.longText && loaded.common.bilingual && loaded.common.skipQuantityZero);
  EXPECT_TRUE(loaded.includeSafety);
  EXPECT_FALSE(loaded.allLabels);
  EXPECT_EQ(loaded.layout, QuantityLayout::kNoTable);
  EXPECT_EQ(loaded.common.headings, HeadingChoice::kPositionsOnly);
  EXPECT_EQ(loaded.common.language, Language::Italian);

  // Malformed values keep the defaults.
  const auto bad = ProfileFile::FromText("[MassenSet]\r\nauchsic=ja\r\ntitel=7\r\nnoqnt0=1\r\n");
  const TQuantityOptions read = LoadQuantityOptions(bad, TitleLanguage::Bilingual);
  EXPECT_FALSE(read.includeSafety);
  EXPECT_EQ(read.common.headings, HeadingChoice::kAll);
  EXPECT_TRUE(read.common.skipQuantityZero);
}

TEST(MeasuredQuantityLine, TotalWordUnitAndQuantity) {
  RtfOutput out;
  // Writes one total line with the given paragraph style and font. "²" becomes the byte 0xB2,
  // braces are escaped, and 1234.5 prints as 1.234,50, with a dot for thousands and a comma for
  // decimals. An empty paragraph in the same style follows.
  WriteMeasuredQuantity(out, {"\\s5", "\\fs20 "}, "Gesamt / Totale", "m² & {x}", 1234.5);
  EXPECT_EQ(out.Bytes(),
            "\\pard\\plain\\s5\\fs20 \\keepn \\tab \\tab Gesamt / Totale \\tab m\xb2 & \\{x\\}"
            "\\~{\\ul\\tab}\\par\r\n"
            "\\tab \\tab \\tab \\tab 1.234,50\\par \r\n"
            "\\pard\\plain\\s5\\fs20 \\par \r\n");
}

}  // namespace
}  // namespace valmor
