// The cost estimate as a document: what it prints for small projects made
// in the test, the failures that stop it, and the summary's arithmetic.
#include <gtest/gtest.h>

#include "cost_estimate_fixture.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"

namespace valmor {
namespace {

using testing::CostEstimateTest;

TEST_F(CostEstimateTest, PrintsHeadingsPositionsSumsAndSummaryInGerman) {
  SmallProject();
  const auto result = Build({});
  ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
  for (const char* expected :
       {"KOSTENBERECHNUNG", "ERDARBEITEN", "Aushub in Erdreich", "01.01.01.01", "BETONARBEITEN",
        "10,00", "100,00", "SUMME HAUPTKATEGORIE 01", "SUMME HAUPTKATEGORIE 02", "500,00",
        "ÜBERSICHT IN EURO", "A)  VERTRAGSARBEITEN", "AUSMASS DER LEISTUNGEN",
        "AUSSCHREIBUNGSSUMME", "ZUSAMMENFASSUNG", "C)  GESAMTBETRAG DER ARBEITEN", "600,00"}) {
    EXPECT_TRUE(Holds(result, expected)) << expected;
  }
  EXPECT_FALSE(Holds(result, "SUMME UNTERKATEGORIE"));
  EXPECT_FALSE(Holds(result, "MOVIMENTI DI TERRA"));
  EXPECT_TRUE(result.document.Bytes().ends_with("\\par }\r\n"));
}

TEST_F(CostEstimateTest, ItalianAndBilingualDocuments) {
  SmallProject();
  TCostEstimateOptions italian;
  italian.language = Language::Italian;
  italian.sumLevel = SumLevel::kMainPosition;
  const auto it = Build(italian);
  for (const char* expected :
       {"MOVIMENTI DI TERRA", "Scavo in terreno", "SOMMA CATEGORIA PRINCIPALE 01",
        "SOMMA CATEGORIA 01.01", "SOMMA POSIZIONE PRINCIPALE 01.01.01", "RIEPILOGO IN EURO",
        "IMPORTO A BASE D'ASTA", "C)  IMPORTO COMPLESSIVO DEI LAVORI"}) {
    EXPECT_TRUE(Holds(it, expected)) << expected;
  }
  EXPECT_FALSE(Holds(it, "ERDARBEITEN"));

  TCostEstimateOptions both;
  both.bilingual = true;
  for (BilingualLayout layout :
       {BilingualLayout::kNoTable, BilingualLayout::kHorizontal, BilingualLayout::kVertical}) {
    both.layout = layout;
    const auto result = Build(both);
    ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
    for (const char* expected :
         {"ERDARBEITEN", "MOVIMENTI DI TERRA", "Wände", "Pareti",
          "HAUPTKATEGORIE / CATEGORIA PRINCIPALE 01", "ÜBERSICHT IN EURO", "RIEPILOGO IN EURO"}) {
      EXPECT_TRUE(Holds(result, expected)) << expected << " layout " << static_cast<int>(layout);
    }
  }
}

TEST_F(CostEstimateTest, FailuresWriteNothing) {
  SmallProject();
  TCostEstimateOptions badFilter;
  badFilter.labelFilter = "A+";
  auto result = Build(badFilter);
  EXPECT_EQ(result.status, TCostEstimateStatus::kLabelFilterError);
  EXPECT_TRUE(result.document.Bytes().empty());

  TCostEstimateOptions pastTheEnd;
  pastTheEnd.fromCode = "03";
  result = Build(pastTheEnd);
  EXPECT_EQ(result.status, TCostEstimateStatus::kNoPosition);
  EXPECT_TRUE(result.document.Bytes().empty());
  EXPECT_EQ(CostEstimateStatusMessage(result.status, Language::German), "Keine Position gefunden");

  // The first position after the from-code lies beyond the to-code.
  TCostEstimateOptions empty;
  empty.fromCode = "01.02";
  empty.toCode = "01.05";
  EXPECT_EQ(Build(empty).status, TCostEstimateStatus::kNoPosition);
}

// A to-code naming a heading takes in the positions under it.
TEST_F(CostEstimateTest, CodeRangeEndsAfterTheHeadingNamed) {
  SmallProject();
  Put("01.02.01.01", 10, {"=1"});
  struct Case {
    const char* from;
    const char* to;
    bool first, second, third;
  } cases[] = {{"", "", true, true, true},
               {"", "01", true, true, false},
               {"", "01.01", true, false, false},
               {"01.02", "", false, true, true},
               {"01.01.01.01", "01.01.01.01", true, false, false}};
  for (const Case& c : cases) {
    TCostEstimateOptions options;
    options.fromCode = c.from;
    options.toCode = c.to;
    const auto result = Build(options);
    ASSERT_EQ(result.status, TCostEstimateStatus::kOk) << c.from << "-" << c.to;
    EXPECT_EQ(Holds(result, "01.01.01.01"), c.first) << c.from << "-" << c.to;
    EXPECT_EQ(Holds(result, "01.02.01.01"), c.second) << c.from << "-" << c.to;
    EXPECT_EQ(Holds(result, "02.01.01.01"), c.third) << c.from << "-" << c.to;
  }
}

TEST_F(CostEstimateTest, CategoryNinetyEightGoesToSectionBUnlessNormal) {
  Text("98", "AUSGESCHLOSSENE ARBEITEN", "LAVORI ESCLUSI");
  Text("98.01.01.01", "Zufahrt", "Accesso", "m", 100);
  Put("98.01.01.01", 100, {"=1"});
  const auto held = Build({});
  ASSERT_EQ(held.status, TCostEstimateStatus::kOk);
  const std::string& bytes = held.document.Bytes();
  const auto sectionB = bytes.find(RtfBytes("B)  SUMMEN ZUR VERFÜGUNG"));
  ASSERT_NE(sectionB, std::string::npos);
  // Section A shows no works (0,00), section B the category and its amount.
  const auto rowB = bytes.find("AUSGESCHLOSSENE ARBEITEN", sectionB);
  EXPECT_NE(rowB, std::string::npos);
  EXPECT_NE(bytes.find("AUSSCHREIBUNGSSUMME", bytes.find("VERTRAGSARBEITEN")), std::string::npos);
  EXPECT_NE(bytes.find("0,00", bytes.find("AUSSCHREIBUNGSSUMME")), std::string::npos);

  TCostEstimateOptions normal;
  normal.normal9899 = true;
  const auto ordinary = Build(normal);
  const std::string& text = ordinary.document.Bytes();
  const auto a = text.find("VERTRAGSARBEITEN", text.find(RtfBytes("ÜBERSICHT")));
  const auto b = text.find(RtfBytes("B)  SUMMEN ZUR VERFÜGUNG"));
  const auto row = text.find("AUSGESCHLOSSENE ARBEITEN", a);
  EXPECT_LT(row, b);
}

// The summary's rows and amounts for the safety costs and the percentages.
TEST_F(CostEstimateTest, SummaryFollowsSafetyCostsAndPercentages) {
  SmallProject();
  // 3 % safety deducted: 18,00 of 600,00.
  TCostEstimateOptions deduct;
  deduct.deductSafetyPercent = true;
  auto result = Build(deduct, "[var0]\r\nsicherheit=3.000\r\n");
  // The percentage after a tab (right-aligned at the label cell's end), in one piece.
  EXPECT_NE(RowOf(result, "ABZUG SICHERHEITSKOSTEN").find("\\tab 3,00\\~%\\~von\\~Euro"),
            std::string::npos);
  EXPECT_NE(RowOf(result, "ABZUG SICHERHEITSKOSTEN").find("-18,00"), std::string::npos);
  EXPECT_NE(RowOf(result, "AUSSCHREIBUNGSSUMME").find("582,00"), std::string::npos);

  // Without the box the percentage is added.
  result = Build({}, "[var0]\r\nsicherheit=3.000\r\n");
  EXPECT_NE(RowOf(result, "KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN").find("18,00"), std::string::npos);
  EXPECT_NE(RowOf(result, "AUSMASS DER LEISTUNGEN").find("618,00"), std::string::npos);

  // Nothing about safety: works and auction base show the same amount.
  result = Build({});
  EXPECT_NE(RowOf(result, "AUSMASS DER LEISTUNGEN").find("600,00"), std::string::npos);
  EXPECT_NE(RowOf(result, "AUSSCHREIBUNGSSUMME").find("600,00"), std::string::npos);
  EXPECT_FALSE(Holds(result, "SICHERHEIT"));

  // VAT 10 % and rounding the total up to three zeros (ten euro).
  result = Build({}, "[var0]\r\niva=10.000\r\nnullen=3\r\n");
  const double total = RoundUpToZeros(3, true, 660);
  EXPECT_NE(RowOf(result, "C)  GESAMTBETRAG").find(FormatNumber(total, 2)), std::string::npos)
      << FormatNumber(total, 2);
  // What the unforeseen row absorbs.
  EXPECT_NE(RowOf(result, "UNVORHERGES").find(FormatNumber(total - 660, 2)), std::string::npos);
}

TEST_F(CostEstimateTest, SeparateSafetySectionAndLabels) {
  SmallProject();
  massen_.SafetyAdd("02010101", 0);
  TCostEstimateOptions separate;
  separate.separateSafety = true;
  const auto result = Build(separate);
  ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
  EXPECT_TRUE(Holds(result, "Kosten für die Sicherheitsmaßnahmen"));
  EXPECT_TRUE(Holds(result, "SIC 1"));
  EXPECT_TRUE(Holds(result, "02.01.01.01 Wände"));
  EXPECT_TRUE(Holds(result, "SUMME KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN"));
  EXPECT_FALSE(Holds(result, "SUMME HAUPTKATEGORIE 02"));  // the safety position left its place
  EXPECT_TRUE(Holds(result, "AUSSCHREIBUNGSSUMME"));
  // Works 100 plus safety 500 added.
  EXPECT_TRUE(Holds(result, "600,00"));

  // Kept in place, the safety position is labelled and deducted.
  const auto inPlace = Build({});
  EXPECT_TRUE(Holds(inPlace, "SIC 1"));
  EXPECT_TRUE(Holds(inPlace, "ABZUG KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN"));
  EXPECT_TRUE(Holds(inPlace, "-500,00"));
}

TEST_F(CostEstimateTest, VerticalTableForcesEuro) {
  SmallProject();
  TCostEstimateOptions options;
  options.bilingual = true;
  options.layout = BilingualLayout::kVertical;
  options.currency = CurrencyMode::kLire;
  const auto result = Build(options);
  EXPECT_TRUE(Holds(result, "Zu/a Euro"));
  EXPECT_TRUE(Holds(result, "ÜBERSICHT IN EURO"));
  EXPECT_FALSE(Holds(result, "LIRE"));

  TCostEstimateOptions lire;
  lire.currency = CurrencyMode::kLireAndEuro;
  const auto both = Build(lire);
  EXPECT_TRUE(Holds(both, "ÜBERSICHT IN LIRE"));
  EXPECT_TRUE(Holds(both, "ÜBERSICHT IN EURO"));
  EXPECT_TRUE(Holds(both, FormatNumber(Round0(600 * kLirePerEuro), 0)));
  // Lire have no decimals in the item and sum lines either, euro keep theirs.
  EXPECT_TRUE(Holds(both, "zu Lire\\tab " + FormatNumber(Round0(10 * kLirePerEuro), 0) + "\\tab "));
  EXPECT_FALSE(Holds(both, FormatNumber(Round0(10 * kLirePerEuro), 0) + ",00"));
  EXPECT_FALSE(Holds(both, FormatNumber(Round0(100 * kLirePerEuro), 0) + ",00"));
  EXPECT_TRUE(Holds(both, "zu Euro\\tab 10,00\\tab \\tab 100,00"));
}

TEST_F(CostEstimateTest, SuffixPositionsShareOneBaseHeading) {
  Text("01.01.01.01", "Grundtext", "Testo base");
  Text("01.01.01.01a", "Variante a", "Variante a", "m", 1);
  Text("01.01.01.01b", "Variante b", "Variante b", "m", 1);
  Put("01.01.01.01a", 1, {"=1"});
  Put("01.01.01.01b", 1, {"=0"});
  const auto result = Build({});
  EXPECT_EQ(Count(result, "Grundtext"), 1u);
  EXPECT_TRUE(Holds(result, "Variante b"));

  TCostEstimateOptions skip;
  skip.skipQuantityZero = true;
  skip.renumber = true;
  const auto skipped = Build(skip);
  EXPECT_FALSE(Holds(skipped, "Variante b"));
  EXPECT_TRUE(Holds(skipped, " 1. 1. 1. 1A"));
}

// Lines of an item stay together and on the page of the next; headings keep
// with their first item; the preamble does not hold on to what follows.
TEST_F(CostEstimateTest, ItemsAndHeadingsKeepWithWhatFollows) {
  SmallProject();
  preamble_ = {"Vorbemerkung", ""};
  TCostEstimateOptions options;
  options.formulas = true;
  const auto result = Build(options);
  const std::string& bytes = result.document.Bytes();
  for (const char* kept :
       {"\\keep\\keepn \\b 01.00.00.00\\tab ERDARBEITEN", "\\keep\\keepn 01.01.00.00\\tab Aushub",
        "\\keep\\keepn 01.01.01.01\\tab Aushub in Erdreich", "\\keep\\keepn 2*5\\tab"}) {
    EXPECT_NE(bytes.find(kept), std::string::npos) << kept;
  }
  EXPECT_EQ(bytes.find("\\keepn \\tab Vorbemerkung"), std::string::npos);
  EXPECT_NE(bytes.find("\\tab Vorbemerkung"), std::string::npos);
  // The quantity line ends the item: the next item may start a page.
  const auto quantity = bytes.find("\\tab 10,00\\tab m");
  ASSERT_NE(quantity, std::string::npos);
  EXPECT_EQ(bytes.rfind("\\keepn", quantity), bytes.rfind("\\keepn 2*5", quantity));

  // The horizontal and vertical tables keep their rows through the cells' paragraph.
  for (const BilingualLayout layout : {BilingualLayout::kHorizontal, BilingualLayout::kVertical}) {
    TCostEstimateOptions tables = options;
    tables.bilingual = true;
    tables.layout = layout;
    EXPECT_TRUE(Holds(Build(tables), "\\intbl\\adjustright\\keep\\keepn\r\n"));
  }
}

// A page break is a paragraph that starts a page, with no empty line before
// it: on a full page an empty line spills onto a page of its own, which the
// break then leaves blank. No "\page" remains, which a table would swallow.
TEST_F(CostEstimateTest, PageBreaksLeaveNoBlankPages) {
  SmallProject();
  massen_.SafetyAdd("02010101", 0);
  for (const BilingualLayout layout :
       {BilingualLayout::kNoTable, BilingualLayout::kHorizontal, BilingualLayout::kVertical}) {
    TCostEstimateOptions options;
    options.separateSafety = true;
    options.pageBreakPerCategory = true;
    options.bilingual = true;
    options.layout = layout;
    const auto result = Build(options);
    const std::string& bytes = result.document.Bytes();
    const std::string pageBreak = "\\pard\\plain\\pagebb\\fs2\\par\r\n";
    EXPECT_EQ(bytes.find("\\page "), std::string::npos);
    // Category 02 is the safety position's: one category, the safety section,
    // the lire summaries... here euro: summary, general summary, other language
    // summary and its general summary.
    EXPECT_EQ(Count(result, pageBreak), 5u) << static_cast<int>(layout);
    for (auto at = bytes.find(pageBreak); at != std::string::npos;
         at = bytes.find(pageBreak, at + 1)) {
      const auto lineStart = bytes.rfind("\r\n", at - 3);
      const std::string previous = bytes.substr(lineStart + 2, at - lineStart - 4);
      EXPECT_NE(previous, "\\par") << static_cast<int>(layout);
      EXPECT_NE(previous, "\\par ") << static_cast<int>(layout);
      EXPECT_NE(previous, "\\pard\\par\\par") << static_cast<int>(layout);
    }
  }
}

// The closing notes start at the text column like the preamble, past the
// number column of a numbered document.
TEST_F(CostEstimateTest, ClosingNotesAndFooterTexts) {
  SmallProject();
  closing_ = {"Schlussbemerkung", "Nota finale"};
  TCostEstimateOptions options;
  options.numbering = true;
  options.printDate = true;
  options.fileName = true;
  const auto result = Build(options);
  EXPECT_TRUE(Holds(result, "\\tab \\tab \\tab Schlussbemerkung\\par"));
  EXPECT_FALSE(Holds(result, "Nota finale"));
  // Date and name written by the program, not left to fields.
  EXPECT_TRUE(Holds(result, "Stampato il/Gedruckt am: 07/01/2025\\par"));
  EXPECT_TRUE(Holds(result, "{Archivio/Datei: kosten0.rtf}"));
  EXPECT_FALSE(Holds(result, "\\field"));
}

// "Nullen am Ende der Kodes nicht drucken" shortens the printed headings.
TEST_F(CostEstimateTest, TrailingZeroLevelsLeftOutWhenAsked) {
  SmallProject();
  SetSuppressTrailingZeros(true);
  const auto shortCodes = Build({});
  SetSuppressTrailingZeros(false);
  EXPECT_TRUE(Holds(shortCodes, "\\b 01\\tab ERDARBEITEN"));
  EXPECT_TRUE(Holds(shortCodes, "01.01.01\\tab Baugrube"));
  EXPECT_TRUE(Holds(shortCodes, "01.01.01.01\\tab Aushub in Erdreich"));
  EXPECT_FALSE(Holds(shortCodes, "01.00.00.00"));
  EXPECT_TRUE(Holds(Build({}), "\\b 01.00.00.00\\tab ERDARBEITEN"));
}

// Text from the archive never becomes markup.
TEST_F(CostEstimateTest, StoredTextStaysText) {
  Text("01.01.01.01", "Text {\\} mit \\par Klammern", "Testo", "m", 1);
  Put("01.01.01.01", 1, {"=1", "Wand {\\b}"});
  preamble_ = {"Vorbemerkung }{", "Preambolo"};
  TCostEstimateOptions options;
  options.formulas = true;
  const auto result = Build(options);
  for (const char* escaped :
       {"Text \\{\\\\\\} mit \\\\par Klammern", "Wand \\{\\\\b\\}", "Vorbemerkung \\}\\{"}) {
    EXPECT_TRUE(result.document.Bytes().find(escaped) != std::string::npos) << escaped;
  }
}

}  // namespace
}  // namespace valmor
