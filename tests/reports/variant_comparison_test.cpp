// The comparison of two variants as a document: the lines of positions held
// by both, by one or by the other, the level sums, the separate safety
// section, the summary of both variants and the failures that stop it.
#include <gtest/gtest.h>

#include "cost_estimate_fixture.h"
#include "reports/rtf_comparison_lines.h"
#include "reports/variant_comparison_options.h"
#include "reports/variant_comparison_report.h"

namespace valmor {
namespace {

// The fixture builds on the cost-estimate fixture, whose Text, Put and massen_ helpers fill the
// project compared here.
class VariantComparisonTest : public testing::CostEstimateTest {
 protected:
  // Variant 0 against variant 1:
  //   01.01.01.01 in both: 10 m³ at 10 (100) and 12 m³ at 10 (120)
  //   01.01.01.02 only in variant 0: 5 m³ at 20 (100)
  //   02.01.01.01 only in variant 1: 2 m² at 250 (500)
  //   02.01.01.02 in both with quantity 0
  //   03.01.01.01 only in variant 1, on the safety list (unless not
  //   `safetyEntry`): 4 m at 50 (200)
  void TwoVariants(bool safetyEntry = true) {
    Text("01", "ERDARBEITEN", "MOVIMENTI DI TERRA");
    Text("01.01", "Aushub", "Scavi");
    Text("01.01.01", "Baugrube", "Scavo di fondazione");
    Text("01.01.01.01", "Aushub in Erdreich", "Scavo in terreno", "m³", 10);
    Text("01.01.01.02", "Aushub in Fels", "Scavo in roccia", "m³", 20);
    Text("02", "BETONARBEITEN", "OPERE IN CALCESTRUZZO");
    Text("02.01", "Beton", "Calcestruzzo");
    Text("02.01.01", "Ortbeton", "Getti in opera");
    Text("02.01.01.01", "Wände", "Pareti", "m²", 250);
    Text("02.01.01.02", "Decken", "Solai", "m²", 30);
    Text("03", "SICHERHEIT", "SICUREZZA");
    Text("03.01", "Baustelle", "Cantiere");
    Text("03.01.01", "Absicherung", "Protezione");
    Text("03.01.01.01", "Absperrung", "Recinzione", "m", 50);
    // Put takes the code, the price, the quantity formulas and, last, the variant (0 when left
    // out).
    Put("01.01.01.01", 10, {"=2*5"});
    Put("01.01.01.02", 20, {"=5"});
    Put("02.01.01.02", 30, {"=0"});
    Put("01.01.01.01", 10, {"=12"}, 1);
    Put("02.01.01.01", 250, {"=2"}, 1);
    Put("02.01.01.02", 30, {"=0"}, 1);
    Put("03.01.01.01", 50, {"=4"}, 1);
    if (safetyEntry) massen_.SafetyAdd("03010101", 0);
  }

  // The description is profile text with one [varN] section per variant, giving each variant's
  // percentages.
  TVariantComparisonResult Compare(TVariantComparisonOptions options,
                                   const std::string& description = "") {
    TCostEstimateSource source = Source(description);
    return BuildVariantComparison(options, source);
  }
  static TVariantComparisonOptions Variants(int first, int second) {
    TVariantComparisonOptions options;
    options.estimate.variant = first;
    options.secondVariant = second;
    return options;
  }

  // The lines printed below the item whose text holds `text`: from the
  // text to the end of its difference line.
  static std::string LinesOf(const TVariantComparisonResult& result, const std::string& text,
                             const std::string& differenceWord = "Unterschied") {
    const std::string& bytes = result.document.Bytes();
    const size_t at = bytes.find(RtfBytes(text));
    if (at == std::string::npos) return {};
    const size_t difference = bytes.find(RtfBytes(differenceWord), at);
    // The returned text stops just before the \par that ends the difference line.
    return bytes.substr(at, bytes.find("\\par", difference) - at);
  }
  // The sum lines after `label`, up to the difference line's end.
  static std::string SumOf(const TVariantComparisonResult& result, const std::string& label) {
    return LinesOf(result, label);
  }
  // The rows of a summary group: the label row and the three after it.
  static std::string GroupOf(const TVariantComparisonResult& result, const std::string& label,
                             size_t from = 0) {
    // The search starts at `from`. Callers pass the position of the summary heading so that
    // category names printed earlier, in the position walk, are not matched.
    const std::string& bytes = result.document.Bytes();
    size_t at = bytes.find(RtfBytes(label), from);
    if (at == std::string::npos) return {};
    size_t end = at;
    // After four \row markers the text ends just before the fourth one. It covers the label row,
    // the two rows after it and the cells of a third. If fewer markers follow, `end` becomes npos
    // and the rest of the document is kept.
    for (int row = 0; row < 4 && end != std::string::npos; ++row) end = bytes.find("\\row", end + 1);
    return bytes.substr(at, end - at);
  }
  // The amounts of a group's rows in order, as the cells print them.
  static std::vector<std::string> AmountsIn(const std::string& group) {
    std::vector<std::string> amounts;
    // Amounts sit in right-aligned (\qr) cells. The text runs from the first space after \qr to
    // the next \cell, and empty cells are skipped.
    for (size_t at = group.find("\\qr"); at != std::string::npos; at = group.find("\\qr", at + 1)) {
      const size_t start = group.find(' ', at) + 1;
      const std::string cell = group.substr(start, group.find("\\cell", start) - start);
      if (!cell.empty()) amounts.push_back(cell);
    }
    return amounts;
  }
  static std::string Summary(const TVariantComparisonResult& result) {
    const std::string& bytes = result.document.Bytes();
    // This returns everything from the summary heading to the end of the document.
    return bytes.substr(bytes.find(RtfBytes("ÜBERSICHT IN")));
  }
};

TEST_F(VariantComparisonTest, PositionsOfBothOneOrTheOtherVariant) {
  TwoVariants();
  // Variant 0, the original, is compared with variant 1.
  const auto result = Compare(Variants(0, 1));
  ASSERT_EQ(result.status, TVariantComparisonStatus::kOk);
  EXPECT_TRUE(Holds(result, "VERGLEICHENDE KOSTENBERECHNUNG"));
  EXPECT_TRUE(Holds(result, "Vergleich zwischen der ursprünglichen Kostenberechnung und der "
                            "Variante 1"));

  struct Case {
    const char* text;
    std::vector<std::string> lines;  // in this order
  };
  const Case cases[] = {
      {"Aushub in Erdreich",
       {"ursprünglich\\tab 10,00\\tab m³\\tab zu Euro\\tab 10,00\\tab \\tab 100,00\\tab Euro\\par",
        "lt.Variante\\tab 12,00\\tab m³\\tab zu Euro\\tab 10,00\\tab \\tab 120,00\\tab Euro\\par",
        "Unterschied \\tab \\tab \\tab \\tab 20,00\\tab Euro"}},
      // Held by the first variant only: the second side is empty, never the
      // values of the position before it.
      {"Aushub in Fels",
       {"ursprünglich\\tab 5,00\\tab m³\\tab zu Euro\\tab 20,00\\tab \\tab 100,00\\tab Euro\\par",
        "lt.Variante\\tab nicht vorgesehen\\tab \\tab \\tab 0,00\\tab Euro\\par",
        "Unterschied \\tab \\tab \\tab \\tab -100,00\\tab Euro"}},
      {"Wände",
       {"ursprünglich\\tab nicht vorgesehen\\tab \\tab \\tab 0,00\\tab Euro\\par",
        "lt.Variante\\tab 2,00\\tab m²\\tab zu Euro\\tab 250,00\\tab \\tab 500,00\\tab Euro\\par",
        "Unterschied \\tab \\tab \\tab \\tab 500,00\\tab Euro"}},
      // Quantity 0 in both: printed, both sides empty.
      {"Decken",
       {"ursprünglich\\tab nicht vorgesehen\\tab \\tab \\tab 0,00\\tab Euro\\par",
        "lt.Variante\\tab nicht vorgesehen\\tab \\tab \\tab 0,00\\tab Euro\\par",
        "Unterschied \\tab \\tab \\tab \\tab 0,00\\tab Euro"}},
  };
  // The lines must appear in the listed order, because each search starts one byte past the
  // previous find.
  for (const Case& c : cases) {
    const std::string lines = LinesOf(result, c.text);
    size_t at = 0;
    for (const std::string& line : c.lines) {
      const size_t found = lines.find(RtfBytes(line), at);
      EXPECT_NE(found, std::string::npos) << c.text << ": " << line << "\n" << lines;
      if (found != std::string::npos) at = found + 1;
    }
  }
  // The neighbours' figures do not leak into the empty sides.
  EXPECT_EQ(LinesOf(result, "Aushub in Fels").find("12,00"), std::string::npos);
  EXPECT_EQ(LinesOf(result, "Aushub in Fels").find("120,00"), std::string::npos);
  // The original's 100,00 for Erdreich and Fels must not appear on Wände's empty side.
  EXPECT_EQ(LinesOf(result, "Wände").find("100,00"), std::string::npos);
  // No marker for a position the first variant lacks.
  EXPECT_FALSE(Holds(result, "-02.01.01.01"));
  EXPECT_FALSE(Holds(result, "+02.01.01.01"));
}

TEST_F(VariantComparisonTest, SumsOfBothVariantsPerLevel) {
  TwoVariants();
  TVariantComparisonOptions options = Variants(0, 1);
  // Summing by sub-category prints sums for the main categories and for sub-category 01.01.
  options.estimate.sumLevel = SumLevel::kSubCategory;
  const auto result = Compare(options);
  ASSERT_EQ(result.status, TVariantComparisonStatus::kOk);
  struct Case {
    const char* label;
    const char* first;
    const char* second;
    const char* difference;
  };
  const Case cases[] = {
      {"SUMME HAUPTKATEGORIE 01", "200,00", "120,00", "-80,00"},
      {"SUMME HAUPTKATEGORIE 02", "0,00", "500,00", "500,00"},
      {"SUMME UNTERKATEGORIE 01.01", "200,00", "120,00", "-80,00"},
      {"SUMME HAUPTKATEGORIE 03", "0,00", "200,00", "200,00"},
  };
  for (const Case& c : cases) {
    const std::string sum = SumOf(result, c.label);
    ASSERT_FALSE(sum.empty()) << c.label;
    // Sum lines leave the quantity and unit columns empty, so the amount follows three tabs.
    const std::string first = std::string("ursprünglich\\tab \\tab \\tab ") + c.first;
    const std::string second = std::string("lt.Variante\\tab \\tab \\tab ") + c.second;
    const std::string difference = std::string("Unterschied\\tab \\tab \\tab ") + c.difference;
    EXPECT_NE(sum.find(RtfBytes(first)), std::string::npos) << c.label << "\n" << sum;
    EXPECT_NE(sum.find(RtfBytes(second)), std::string::npos) << c.label << "\n" << sum;
    EXPECT_NE(sum.find(RtfBytes(difference)), std::string::npos) << c.label << "\n" << sum;
  }
  // A category's sum has the double rule, a sub-category's the single one.
  EXPECT_TRUE(Holds(result, "\\tab \\tab {\\uldb\\tab \\tab }\\par"));
  EXPECT_TRUE(Holds(result, "\\tab \\tab {\\ul\\tab \\tab }\\par"));
}

TEST_F(VariantComparisonTest, SummaryOfBothVariantsAsGroups) {
  TwoVariants();
  // Inline, the safety position of variant 1 is deducted from its works:
  // T1 = 200, T2 = 820, K2 = -200.
  const auto result = Compare(Variants(0, 1));
  ASSERT_EQ(result.status, TVariantComparisonStatus::kOk);
  const std::string summary = Summary(result);
  const auto group = [&](const std::string& label) {
    const size_t at = result.document.Bytes().find(RtfBytes("ÜBERSICHT IN"));
    return AmountsIn(GroupOf(result, label, at));
  };
  using Amounts = std::vector<std::string>;
  EXPECT_EQ(group("ABZUG KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN"),
            (Amounts{"0,00", "-200,00", "-200,00"}));
  // The tender sum is each variant's works minus its safety costs: 200 − 0 and 820 − 200 = 620.
  // The difference is 620 − 200 = 420.
  EXPECT_EQ(group("AUSSCHREIBUNGSSUMME"), (Amounts{"200,00", "620,00", "420,00"}));
  EXPECT_EQ(group("C)  GESAMTBETRAG"), (Amounts{"200,00", "820,00", "620,00"}));
  // The category groups: the absent word where a variant has no amount.
  EXPECT_NE(summary.find(RtfBytes("ursprünglich nicht vorgesehen")), std::string::npos);
  EXPECT_EQ(group("BETONARBEITEN"), (Amounts{"0,00", "500,00", "500,00"}));
  EXPECT_EQ(group("ERDARBEITEN"), (Amounts{"200,00", "120,00", "-80,00"}));
  EXPECT_NE(summary.find("ZUSAMMENFASSUNG"), std::string::npos);
}

TEST_F(VariantComparisonTest, PercentagesOfEachVariant) {
  TwoVariants();
  // VAT 10 % in variant 0 and 22 % in variant 1.
  const auto result = Compare(Variants(0, 1),
                              "[var0]\r\niva=10.000\r\n[var1]\r\niva=22.000\r\n");
  ASSERT_EQ(result.status, TVariantComparisonStatus::kOk);
  const size_t at = result.document.Bytes().find(RtfBytes("ÜBERSICHT IN"));
  const std::string vat = GroupOf(result, "M.W.St. VERTRAGSARB.", at);
  EXPECT_NE(vat.find(RtfBytes("10,00 % von Euro")), std::string::npos) << vat;
  EXPECT_NE(vat.find(RtfBytes("22,00 % von Euro")), std::string::npos) << vat;
  // Bases 200 and 820, amounts 20 and 180,40, difference 160,40.
  EXPECT_EQ(AmountsIn(vat),
            (std::vector<std::string>{"200,00", "20,00", "820,00", "180,40", "160,40"}));
}

TEST_F(VariantComparisonTest, SeparateSafetySectionWithEntriesOnlyInTheSecondVariant) {
  TwoVariants();
  TVariantComparisonOptions options = Variants(0, 1);
  // With safety printed apart, the safety position leaves category 03 and forms its own section.
  options.estimate.separateSafety = true;
  const auto result = Compare(options);
  ASSERT_EQ(result.status, TVariantComparisonStatus::kOk);
  EXPECT_TRUE(Holds(result, "Kosten für die Sicherheitsmaßnahmen"));
  // "SIC 1" appears once the safety position has been moved into its own section.
  EXPECT_TRUE(Holds(result, "SIC 1"));
  EXPECT_FALSE(Holds(result, "SUMME HAUPTKATEGORIE 03"));  // it left its place
  const std::string lines = LinesOf(result, "03.01.01.01 Absperrung");
  EXPECT_NE(lines.find(RtfBytes("ursprünglich\\tab nicht vorgesehen")), std::string::npos)
      << lines;
  EXPECT_NE(lines.find(RtfBytes("lt.Variante\\tab 4,00\\tab m")), std::string::npos) << lines;
  const std::string sum = SumOf(result, "SUMME KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN");
  // In the safety section's sum, only variant 1 has an amount: 4 × 50 = 200.
  EXPECT_NE(sum.find(RtfBytes("lt.Variante\\tab \\tab \\tab 200,00")), std::string::npos) << sum;

  // Printed apart, the safety costs are added: K1 + K2 = 200 > 0.
  const size_t at = result.document.Bytes().find(RtfBytes("ÜBERSICHT IN"));
  using Amounts = std::vector<std::string>;
  EXPECT_EQ(AmountsIn(GroupOf(result, "AUSSCHREIBUNGSSUMME", at)),
            (Amounts{"200,00", "620,00", "420,00"}));
  EXPECT_EQ(AmountsIn(GroupOf(result, "KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN", at)),
            (Amounts{"0,00", "200,00", "200,00"}));
  // The amount of the works adds the safety costs back: 620 + 200 = 820.
  EXPECT_EQ(AmountsIn(GroupOf(result, "AUSMASS DER LEISTUNGEN", at)),
            (Amounts{"200,00", "820,00", "620,00"}));
}

// A safety percentage counts for the variant that has it, and only when
// neither variant has safety positions.
TEST_F(VariantComparisonTest, SafetyPercentageOfOneVariantOnly) {
  // Without the safety entry, neither variant has safety positions, so variant 1's 3 % applies to
  // its total of 820.
  TwoVariants(false);
  const auto result =
      Compare(Variants(0, 1), "[var0]\r\niva=0.000\r\n[var1]\r\niva=0.000\r\nsicherheit=3.000\r\n");
  ASSERT_EQ(result.status, TVariantComparisonStatus::kOk);
  const size_t at = result.document.Bytes().find(RtfBytes("ÜBERSICHT IN"));
  // 3 % of 820.
  EXPECT_EQ(AmountsIn(GroupOf(result, "KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN", at)),
            (std::vector<std::string>{"0,00", "24,60", "24,60"}));
}

TEST_F(VariantComparisonTest, ItalianAndBilingualWords) {
  TwoVariants();
  TVariantComparisonOptions options = Variants(0, 1);
  options.estimate.language = Language::Italian;
  auto result = Compare(options);
  ASSERT_EQ(result.status, TVariantComparisonStatus::kOk);
  EXPECT_TRUE(Holds(result, "STIMA DEI LAVORI COMPARATIVA"));
  // In Italian, the sides read originale and nuovo, the absent word is non previsto, and the price
  // word is "a".
  EXPECT_TRUE(Holds(result, "originale\\tab non previsto\\tab"));
  EXPECT_TRUE(Holds(result, "nuovo\\tab 2,00\\tab m²\\tab a Euro"));
  EXPECT_TRUE(Holds(result, "variazione \\tab"));
  EXPECT_TRUE(Holds(result, "RIEPILOGO IN EURO"));
  EXPECT_FALSE(Holds(result, "ÜBERSICHT IN EURO"));

  // Bilingual, Italian first: joined words in the walk, the summary's own
  // words in each summary.
  options.estimate.bilingual = true;
  result = Compare(options);
  ASSERT_EQ(result.status, TVariantComparisonStatus::kOk);
  EXPECT_TRUE(Holds(result, "orig./urspr.\\tab non previsto/nicht vorgesehen"));
  EXPECT_TRUE(Holds(result, "nuovo/neu\\tab 2,00\\tab m²\\tab a Euro"));
  const std::string& bytes = result.document.Bytes();
  // The Italian heading is plain ASCII and is searched as is. The German one has an umlaut and
  // goes through RtfBytes.
  const size_t italian = bytes.find("RIEPILOGO IN EURO");
  const size_t german = bytes.find(RtfBytes("ÜBERSICHT IN EURO"));
  ASSERT_NE(italian, std::string::npos);
  ASSERT_NE(german, std::string::npos);
  // The Italian summary comes before the German one, so the text between the two headings belongs
  // to the Italian summary alone.
  ASSERT_LT(italian, german);
  const std::string italianSummary = bytes.substr(italian, german - italian);
  EXPECT_NE(italianSummary.find("  originale"), std::string::npos);
  EXPECT_EQ(italianSummary.find("urspr."), std::string::npos);
  EXPECT_NE(bytes.find(RtfBytes("  ursprünglich"), german), std::string::npos);
}

TEST_F(VariantComparisonTest, SummaryOnlyPrintsNoPositions) {
  TwoVariants();
  TVariantComparisonOptions options = Variants(0, 1);
  // Summary-only output drops the position walk and its level sums but keeps the summary.
  options.estimate.summaryOnly = true;
  const auto result = Compare(options);
  ASSERT_EQ(result.status, TVariantComparisonStatus::kOk);
  EXPECT_FALSE(Holds(result, "Aushub in Erdreich"));
  EXPECT_FALSE(Holds(result, "SUMME HAUPTKATEGORIE"));
  EXPECT_TRUE(Holds(result, "ÜBERSICHT IN EURO"));
  const size_t at = result.document.Bytes().find(RtfBytes("ÜBERSICHT IN"));
  // The summary totals match the full report: 200 and 820, with a difference of 620.
  EXPECT_EQ(AmountsIn(GroupOf(result, "C)  GESAMTBETRAG", at)),
            (std::vector<std::string>{"200,00", "820,00", "620,00"}));
}

TEST_F(VariantComparisonTest, FailuresWriteNoDocument) {
  TwoVariants();
  struct Case {
    const char* what;
    TVariantComparisonOptions options;
    std::string description;
    TVariantComparisonStatus status;
  };
  TVariantComparisonOptions badFilter = Variants(0, 1);
  badFilter.estimate.labelFilter = "A+";
  TVariantComparisonOptions pastTheEnd = Variants(0, 1);
  // Code "04" lies past the last category, 03, so no position is in range.
  pastTheEnd.estimate.fromCode = "04";
  const Case cases[] = {
      {"same variant", Variants(1, 1), "", TVariantComparisonStatus::kSameVariant},
      {"label filter", badFilter, "", TVariantComparisonStatus::kLabelFilterError},
      {"percent and amount",
       Variants(0, 1),
       "[var0]\r\ntechspesen=5.000\r\n[var1]\r\niva=0.000\r\ntechspesenbetr=1000.000\r\n",
       TVariantComparisonStatus::kMixedTechnicalCosts},
      {"amount and percent",
       Variants(1, 0),
       "[var0]\r\ntechspesen=5.000\r\n[var1]\r\niva=0.000\r\ntechspesenbetr=1000.000\r\n",
       TVariantComparisonStatus::kMixedTechnicalCosts},
      {"no position", pastTheEnd, "", TVariantComparisonStatus::kNoPosition},
  };
  // Every failing status leaves the document empty and has a non-empty Italian message.
  for (const Case& c : cases) {
    const auto result = Compare(c.options, c.description);
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_TRUE(result.document.Bytes().empty()) << c.what;
    EXPECT_FALSE(VariantComparisonStatusMessage(c.status, Language::Italian).empty()) << c.what;
  }
  EXPECT_EQ(VariantComparisonStatusMessage(TVariantComparisonStatus::kSameVariant, Language::German),
            "Die beiden Varianen müssen verschieden sein!");
  EXPECT_EQ(
      VariantComparisonStatusMessage(TVariantComparisonStatus::kSameVariant, Language::Italian),
      "Le due varianti devono essere diverse tra loro!");

  // Technical costs as percentages in both, or as amounts in both, compare.
  EXPECT_EQ(Compare(Variants(0, 1),
                    "[var0]\r\ntechspesen=5.000\r\n[var1]\r\niva=0.000\r\ntechspesen=7.000\r\n")
                .status,
            TVariantComparisonStatus::kOk);
  const auto amounts = Compare(
      Variants(0, 1),
      "[var0]\r\ntechspesenbetr=300.000\r\n[var1]\r\niva=0.000\r\ntechspesenbetr=500.000\r\n");
  ASSERT_EQ(amounts.status, TVariantComparisonStatus::kOk);
  size_t at = amounts.document.Bytes().find(RtfBytes("ÜBERSICHT IN"));
  // With fixed amounts in both variants, the group prints 300 and 500, with a difference of 500 −
  // 300 = 200.
  EXPECT_EQ(AmountsIn(GroupOf(amounts, "TECHNISCHE SPESEN", at)),
            (std::vector<std::string>{"300,00", "500,00", "200,00"}));
  // Only the second variant with a fixed amount: an amount group too, not
  // a percentage of 0 beside 500.
  const auto second =
      Compare(Variants(0, 1), "[var0]\r\niva=0.000\r\n[var1]\r\niva=0.000\r\ntechspesenbetr=500.000\r\n");
  ASSERT_EQ(second.status, TVariantComparisonStatus::kOk);
  at = second.document.Bytes().find(RtfBytes("ÜBERSICHT IN"));
  const std::string group = GroupOf(second, "TECHNISCHE SPESEN", at);
  EXPECT_EQ(AmountsIn(group), (std::vector<std::string>{"0,00", "500,00", "500,00"}));
  // When only one variant has a fixed amount, the whole group is printed as amounts, with no
  // percentage sign.
  EXPECT_EQ(group.find("%"), std::string::npos) << group;
}

TEST(VariantComparisonNames, FileNameByDialogLanguage) {
  struct Case {
    int first, second;
    Language language;
    const char* name;
  };
  // The prefix follows the dialog language, then the first and second variant numbers joined by
  // '-'. Numbers with more than one digit are kept whole.
  const Case cases[] = {{2, 0, Language::Italian, "stima_compar2-0.rtf"},
                        {0, 1, Language::German, "vergl_kosten0-1.rtf"},
                        {12, 3, Language::German, "vergl_kosten12-3.rtf"}};
  for (const Case& c : cases) {
    EXPECT_EQ(VariantComparisonFileName(c.first, c.second, c.language), c.name);
  }
}

TEST(VariantComparisonWords, ByLanguageAndBilingual) {
  struct Case {
    Language language;
    bool bilingual;
    ComparisonWords words;
  };
  // The difference word stays in a single language even when bilingual. Both bilingual cases use
  // the Italian price word "a".
  const Case cases[] = {
      {Language::German, false,
       {"ursprünglich", "lt.Variante", "Unterschied", "nicht vorgesehen", "zu"}},
      {Language::Italian, false, {"originale", "nuovo", "variazione", "non previsto", "a"}},
      {Language::German, true,
       {"urspr./orig.", "neu/nuovo", "Unterschied", "nicht vorgesehen/non previsto", "a"}},
      {Language::Italian, true,
       {"orig./urspr.", "nuovo/neu", "variazione", "non previsto/nicht vorgesehen", "a"}},
  };
  for (const Case& c : cases) {
    const ComparisonWords words = MakeComparisonWords(c.language, c.bilingual);
    // Only the five words shown are checked, one by one.
    EXPECT_EQ(words.first, c.words.first);
    EXPECT_EQ(words.second, c.words.second);
    EXPECT_EQ(words.difference, c.words.difference);
    EXPECT_EQ(words.absent, c.words.absent);
    EXPECT_EQ(words.price, c.words.price);
  }
}

// The writer that makes the fixed pieces once writes every position's
// lines as they are written on their own: sides with and without amount,
// negative differences, lire without decimals, units needing escapes.
TEST(ComparisonLineWriter, WritesWhatEachPositionWritesOnItsOwn) {
  struct Sides {
    ComparedSide first, second;
  };
  // Each side holds quantity, price and amount, and {} is an empty side. The last case has a
  // negative price and an amount too large for thousands grouping to be skipped.
  const Sides sides[] = {
      {{2.5, 10, 25}, {3, 10, 30}},
      {{}, {1, 7.25, 7.25}},
      {{4, 1.5, 6}, {}},
      {{}, {}},
      {{1234.5, 1000, 1234500}, {0.25, -3, -0.75}},
  };
  for (const bool bilingual : {false, true}) {
    for (const Language language : {Language::German, Language::Italian}) {
      const ComparisonWords words = MakeComparisonWords(language, bilingual);
      for (const auto& [currency, decimals] : {std::pair{"Euro", 2}, std::pair{"Lire", 0}}) {
        // Two paragraph styles with their prefixes, the words, the currency name and the number of
        // decimals. Lire use 0 decimals.
        const ComparisonStyle style{
            {"\\s4", "\\fs20 Q "}, {"\\s7", "\\fs20 T "}, &words, currency, decimals};
        const ComparisonLineWriter writer(style);
        // "{x}" needs RTF escapes, and "" tests an empty unit.
        for (const char* unit : {"m²", "{x}", ""}) {
          for (const Sides& s : sides) {
            RtfOutput alone, written;
            WriteComparisonLines(alone, style, unit, s.first, s.second);
            writer.Write(written, unit, s.first, s.second);
            // The writer's output must be byte-for-byte the same as a lone call, for every
            // language, currency, unit and pair of sides.
            EXPECT_EQ(written.Bytes(), alone.Bytes())
                << unit << " " << s.first.amount << " " << s.second.amount << " " << currency;
          }
        }
      }
    }
  }
}

TEST(VariantComparisonOptions, StoredSetVarSet) {
  ProfileFile settings = ProfileFile::FromText("");
  TVariantComparisonOptions options;
  options.estimate.longText = true;
  options.estimate.separateSafety = true;
  options.estimate.currency = CurrencyMode::kLire;
  options.estimate.sumLevel = SumLevel::kMainPosition;
  options.estimate.headings = HeadingChoice::kCategoriesOnly;
  options.estimate.formulas = true;  // not the comparison's: not stored
  ASSERT_TRUE(SaveComparisonOptions(options, settings));
  EXPECT_EQ(settings.ReadString("VarSet", "langertext", ""), "1");
  EXPECT_EQ(settings.ReadString("VarSet", "sicseparat", ""), "1");
  // Lire are stored as 0, the same index the window's currency group uses.
  EXPECT_EQ(settings.ReadString("VarSet", "wahrungen", ""), "0");
  EXPECT_EQ(settings.ReadString("VarSet", "titel", ""), "1");
  EXPECT_EQ(settings.ReadString("VarSet", "auchformeln", "none"), "none");
  EXPECT_EQ(settings.ReadString("KostenSet", "langertext", "none"), "none");

  TVariantComparisonOptions read;
  ReadComparisonOptions(settings, read);
  EXPECT_TRUE(read.estimate.longText);
  EXPECT_TRUE(read.estimate.separateSafety);
  EXPECT_EQ(read.estimate.currency, CurrencyMode::kLire);
  EXPECT_EQ(read.estimate.sumLevel, SumLevel::kMainPosition);
  EXPECT_EQ(read.estimate.headings, HeadingChoice::kCategoriesOnly);

  // "Lire + Euro" is not a choice of the comparison; " Summe pro " starts
  // from "Kategorie" when the set does not hold it.
  ProfileFile odd = ProfileFile::FromText("[VarSet]\r\nwahrungen=2\r\n");
  TVariantComparisonOptions shown;
  shown.estimate.sumLevel = SumLevel::kSubCategory;
  ReadComparisonOptions(odd, shown);
  EXPECT_EQ(shown.estimate.currency, CurrencyMode::kEuro);
  // The missing sum-level key resets the sub-category value set beforehand to category.
  EXPECT_EQ(shown.estimate.sumLevel, SumLevel::kCategory);
}

}  // namespace
}  // namespace valmor
