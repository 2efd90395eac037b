// The price list, the list of planned positions and the bill of quantities
// on a small project made by the tests.
#include <gtest/gtest.h>

#include "cost_estimate_fixture.h"
#include "foundation/amount_words.h"
#include "reports/price_list_report.h"
#include "store/massen_record.h"

namespace valmor {
namespace {

// Mode gives a mode's default options with bilingual titles. Build runs BuildPriceList over the
// fixture's Source for the project that the test set up.
class PriceListTest : public testing::CostEstimateTest {
 protected:
  static TPriceListOptions Mode(PriceListMode mode) {
    TPriceListOptions options = DefaultPriceListOptions(mode, TitleLanguage::Bilingual);
    return options;
  }
  TCostEstimateResult Build(const TPriceListOptions& options) {
    TCostEstimateSource source = Source();
    return BuildPriceList(options, source);
  }
  static std::string Bytes(const TCostEstimateResult& result) { return result.document.Bytes(); }
  // The bytes from `utf8` to the end of its paragraph group ("\par" line).
  static std::string After(const TCostEstimateResult& result, const std::string& utf8,
                           std::size_t length = 400) {
    // The needle goes through RtfBytes, so UTF-8 text such as "m²" is matched in the document's
    // own encoding.
    const std::string& bytes = result.document.Bytes();
    const std::size_t at = bytes.find(RtfBytes(utf8));
    // A fixed number of bytes from the match is returned, which may cross paragraphs. A missing
    // text gives an empty string, so the checks on the result fail and print it.
    return at == std::string::npos ? std::string() : bytes.substr(at, length);
  }
};

TEST_F(PriceListTest, PriceListStatesEveryUnitPriceInFiguresAndWords) {
  SmallProject();
  const auto result = Build(Mode(PriceListMode::kPriceList));
  ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
  EXPECT_TRUE(Holds(result, "PREISVERZEICHNIS"));
  EXPECT_TRUE(Holds(result, "ELENCO PREZZI"));
  EXPECT_TRUE(Holds(result, "Aushub in Erdreich"));
  // Unit, price and currency, then the words, kept with the price line.
  EXPECT_TRUE(Holds(result, "\\keepn \\tab \\tab \\tab m³\\tab 10,00\\tab Euro\\par"));
  EXPECT_TRUE(Holds(result, "\\tab " + AmountInGermanWords(true, 10) + "\\par"));
  EXPECT_TRUE(Holds(result, "\\tab " + AmountInGermanWords(true, 250) + "\\par"));
  // No quantities, amounts or sums in a price list.
  EXPECT_FALSE(Holds(result, "SUMME HAUPTKATEGORIE"));
  // The price list prints prices only, so no quantity or amount such as 100,00 may appear.
  EXPECT_FALSE(Holds(result, "100,00"));
  EXPECT_TRUE(Bytes(result).ends_with("\\par }\r\n"));

  // With the language set to Italian, the words and the item text are Italian and the German words
  // are gone.
  TPriceListOptions italian = Mode(PriceListMode::kPriceList);
  italian.common.language = Language::Italian;
  const auto it = Build(italian);
  EXPECT_TRUE(Holds(it, "\\tab " + AmountInItalianWords(true, 250) + "\\par"));
  EXPECT_FALSE(Holds(it, AmountInGermanWords(true, 250)));
  EXPECT_TRUE(Holds(it, "Scavo in terreno"));
}

TEST_F(PriceListTest, PriceOfZeroPrintsTheUnitWithoutFiguresAndTheWordsOfZero) {
  SmallProject();
  // A price of 0 for a position that has a quantity, so the item is still printed.
  Text("02.01.01.02", "Schalung", "Casseri", "m²", 0);
  Put("02.01.01.02", 0, {"=4"});
  const auto result = Build(Mode(PriceListMode::kPriceList));
  ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
  // 400 bytes from the item text are enough to reach its unit line and its words line.
  const std::string lines = After(result, "Schalung");
  EXPECT_NE(lines.find(RtfBytes("\\tab \\tab \\tab m²\\par")), std::string::npos) << lines;
  EXPECT_NE(lines.find(RtfBytes("\\tab " + AmountInGermanWords(true, 0) + "\\par")),
            std::string::npos)
      << lines;
  // Guards that the words of zero are real text, so the search above cannot pass on "\tab \par"
  // alone.
  EXPECT_FALSE(AmountInGermanWords(true, 0).empty());
}

// Text, formulas, their total, the price and its words move to the next
// page together: every paragraph up to the words is kept with the next one.
TEST_F(PriceListTest, AnItemStaysWithItsLinesAcrossAPageBreak) {
  SmallProject();
  for (const PriceListMode mode :
       {PriceListMode::kPriceList, PriceListMode::kPlanned, PriceListMode::kBill}) {
    TPriceListOptions options = Mode(mode);
    options.common.formulas = true;
    // Every optional line is switched on, so the group holds formulas, totals, prices and words.
    options.quantity = options.price = options.wordsLine = true;
    const auto result = Build(options);
    ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
    const std::string& bytes = result.document.Bytes();
    const std::size_t from = bytes.find("Aushub in Erdreich");
    // The last line of the group depends on the mode: the price words in the price list, the
    // amount line in the planned list, and the blank "(Gesamt" total in the bill.
    const std::string last = mode == PriceListMode::kPriceList ? AmountInGermanWords(true, 10)
                             : mode == PriceListMode::kPlanned ? "100,00\\tab Euro"
                                                               : "(Gesamt";
    const std::size_t to = bytes.find(RtfBytes(last), from);
    ASSERT_NE(to, std::string::npos) << static_cast<int>(mode);
    const std::string group = bytes.substr(from, to - from);
    std::size_t paragraphs = 0;
    // Each paragraph runs from one \pard to the next. The one that starts last in the group has no
    // next \pard and is not checked, so only the paragraphs before it must carry \keepn.
    for (std::size_t at = group.find("\\pard"); at != std::string::npos;
         at = group.find("\\pard", at + 1)) {
      const std::size_t end = group.find("\\pard", at + 1);
      if (end == std::string::npos) break;  // the last paragraph, which ends the group
      const std::string paragraph = group.substr(at, end - at);
      EXPECT_NE(paragraph.find("\\keepn"), std::string::npos)
          << static_cast<int>(mode) << ": " << paragraph;
      ++paragraphs;
    }
    EXPECT_GE(paragraphs, 1u) << static_cast<int>(mode);  // at least the formula
  }
}

TEST_F(PriceListTest, LireAndEuroGiveTwoPricesWithTheirWords) {
  SmallProject();
  TPriceListOptions options = Mode(PriceListMode::kPriceList);
  options.common.currency = CurrencyMode::kLireAndEuro;
  const auto result = Build(options);
  ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
  // 10 euro converted to lire. The lire price prints with no decimals, and its words come from the
  // same converted value.
  const double lire = ToCurrency(true, false, 10);
  EXPECT_TRUE(Holds(result, "\\tab " + AmountInGermanWords(false, lire) + "\\par"));
  EXPECT_TRUE(Holds(result, "\\tab " + AmountInGermanWords(true, 10) + "\\par"));
  EXPECT_TRUE(Holds(result, "\\tab 10,00\\tab Euro\\par"));
  EXPECT_TRUE(Holds(result, "\\tab " + FormatNumber(lire, 0) + "\\tab Lire\\par"));
}

TEST_F(PriceListTest, BilingualTablesPrintTheWordsInBothLanguages) {
  SmallProject();
  TPriceListOptions horizontal = Mode(PriceListMode::kPriceList);
  horizontal.common.bilingual = true;
  horizontal.common.layout = BilingualLayout::kHorizontal;
  // The horizontal bilingual layout prints in landscape and puts both languages' words on one
  // line, joined by "/".
  const auto wide = Build(horizontal);
  ASSERT_EQ(wide.status, TCostEstimateStatus::kOk);
  EXPECT_TRUE(Holds(wide, "\\landscape"));
  EXPECT_TRUE(Holds(wide, "\\tab " + AmountInGermanWords(true, 10) + "/" +
                              AmountInItalianWords(true, 10) + "\\par"));

  TPriceListOptions vertical = horizontal;
  vertical.common.layout = BilingualLayout::kVertical;
  vertical.common.currency = CurrencyMode::kLire;  // the vertical table is in euro
  const auto table = Build(vertical);
  ASSERT_EQ(table.status, TCostEstimateStatus::kOk);
  // The vertical table gives each language's words a cell of their own. Lire never appears, even
  // though lire were asked for.
  EXPECT_TRUE(Holds(table, "10,00 Euro"));
  EXPECT_TRUE(Holds(table, AmountInGermanWords(true, 10) + "\\cell"));
  EXPECT_TRUE(Holds(table, AmountInItalianWords(true, 10) + "\\cell"));
  EXPECT_FALSE(Holds(table, "Lire"));
}

TEST_F(PriceListTest, BilingualCategorySumsNameBothSumsInFull) {
  SmallProject();
  TPriceListOptions bill = Mode(PriceListMode::kBill);
  bill.common.bilingual = true;
  bill.common.layout = BilingualLayout::kNoTable;
  // Without a table the sum heading names both languages, the document language first. The Italian
  // document below gives Italian first.
  EXPECT_TRUE(Holds(Build(bill), "SUMME HAUPTKATEGORIE / SOMMA CATEGORIA PRINCIPALE 01"));
  bill.common.language = Language::Italian;
  bill.common.layout = BilingualLayout::kVertical;
  const auto italian = Build(bill);
  EXPECT_TRUE(Holds(italian, "SOMMA CATEGORIA PRINCIPALE / SUMME HAUPTKATEGORIE 02"));
  // No safety positions: the safety sum is a blank field too, not "0,00".
  const std::string safety = RowOf(italian, "SOMMA COSTI PER LE MISURE DI SICUREZZA");
  ASSERT_FALSE(safety.empty());
  EXPECT_EQ(safety.find("0,00"), std::string::npos) << safety;
}

TEST_F(PriceListTest, PlannedPositionsWithQuantityPriceOrUnitOnly) {
  SmallProject();
  TPriceListOptions texts = Mode(PriceListMode::kPlanned);
  // The plain planned list has texts and units only: no prices and no category sums.
  const auto plain = Build(texts);
  ASSERT_EQ(plain.status, TCostEstimateStatus::kOk);
  EXPECT_TRUE(Holds(plain, "VERZEICHNIS DER POSITIONEN MIT ENTSPRECHENDER LEISTUNGSBESCHREIBUNG"));
  EXPECT_TRUE(Holds(plain, "\\tab \\tab \\tab m³\\par"));
  EXPECT_FALSE(Holds(plain, "10,00"));
  EXPECT_FALSE(Holds(plain, "SUMME HAUPTKATEGORIE"));

  TPriceListOptions quantity = texts;
  quantity.quantity = true;
  quantity.price = false;
  const auto quantities = Build(quantity);
  // A quantity without a price leaves the currency slot after the quantity empty, and there are
  // still no sums.
  EXPECT_TRUE(Holds(quantities, "\\tab \\tab \\tab m³\\tab 10,00\\tab \\par"));
  EXPECT_FALSE(Holds(quantities, "SUMME HAUPTKATEGORIE"));

  TPriceListOptions priced = quantity;
  priced.price = true;
  const auto amounts = Build(priced);
  // With a price, each item gets its unit price and amount, and the category sums appear.
  EXPECT_TRUE(Holds(amounts, "\\tab zu Euro\\tab 250,00\\tab \\tab 500,00\\tab Euro\\par"));
  EXPECT_TRUE(Holds(amounts, "SUMME HAUPTKATEGORIE 01"));
  EXPECT_TRUE(Holds(amounts, "SUMME HAUPTKATEGORIE 02"));

  // The price without the quantity is not printed; no unit when excluded.
  TPriceListOptions priceAlone = texts;
  priceAlone.price = true;
  priceAlone.noUnit = true;
  const auto bare = Build(priceAlone);
  EXPECT_FALSE(Holds(bare, "250,00"));
  EXPECT_FALSE(Holds(bare, "m³"));
}

TEST_F(PriceListTest, BillLeavesBlankFieldsAndPricesOnlyTheSafetyPositions) {
  SmallProject();
  // Marks position 02010101 as a safety position, which the bill prices while everything else
  // stays blank.
  massen_.SafetyAdd("02010101", 0);
  TPriceListOptions bill = Mode(PriceListMode::kBill);
  bill.wordsLine = true;
  const auto result = Build(bill);
  ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
  EXPECT_TRUE(
      Holds(result, "VERZEICHNIS DER KATEGORIEN DER ARBEITEN UND LIEFERUNGEN - (KURZTEXT)"));
  EXPECT_TRUE(Holds(result, "LISTA DELLE CATEGORIE DI LAVORI E FORNITURE - (TESTO BREVE)"));
  // The ordinary position: quantity and blank price and amount.
  EXPECT_TRUE(Holds(result,
                    "\\sb240 \\keepn \\tab 10,00\\tab m³\\tab zu  {\\ul\\tab }\\tab "
                    "{\\ul\\tab }\\tab Euro\\par"));
  // The words line chosen above becomes a blank total line in the bill.
  EXPECT_TRUE(Holds(result, "\\tab (Gesamt Euro  {\\ul\\tab } )\\par"));
  // The safety position inside its category: price and amount.
  EXPECT_TRUE(Holds(result, "SIC 1"));
  EXPECT_TRUE(Holds(result, "\\tab zu Euro\\tab 250,00\\tab \\tab 500,00\\tab Euro\\par"));
  // Category sums stay blank; the safety sum carries the safety amount.
  const std::string category = After(result, "SUMME HAUPTKATEGORIE 02", 80);
  EXPECT_NE(category.find("{\\ul\\tab }"), std::string::npos) << category;
  EXPECT_EQ(category.find("500,00"), std::string::npos) << category;
  EXPECT_TRUE(Holds(result, "BETRAG DER ARBEITEN ABZÜGLICH"));
  const std::string safety = After(result, "SUMME KOSTEN FÜR SICHERHEITSMASSNAHMEN", 80);
  EXPECT_NE(safety.find("500,00"), std::string::npos) << safety;
  const std::string offer = After(result, "GESAMTBETRAG ANGEBOT", 80);
  EXPECT_NE(offer.find("{\\ul\\tab }"), std::string::npos) << offer;
  const std::string& bytes = result.document.Bytes();
  // Order of the closing sums: works amount less safety, then the safety sum, then the offer
  // total.
  EXPECT_LT(bytes.find(RtfBytes("BETRAG DER ARBEITEN")),
            bytes.find(RtfBytes("SUMME KOSTEN FÜR SICHERHEITSMASSNAHMEN")));
  EXPECT_LT(bytes.find(RtfBytes("SUMME KOSTEN FÜR SICHERHEITSMASSNAHMEN")),
            bytes.find("GESAMTBETRAG ANGEBOT"));

  TPriceListOptions longTexts = bill;
  longTexts.common.longText = true;
  // Long texts drop the "(KURZTEXT)" note from the title.
  EXPECT_FALSE(Holds(Build(longTexts), "(KURZTEXT)"));
}

TEST_F(PriceListTest, SafetySectionPricesItsPositionsInEveryMode) {
  SmallProject();
  massen_.SafetyAdd("02010101", 0);
  for (const PriceListMode mode :
       {PriceListMode::kPriceList, PriceListMode::kPlanned, PriceListMode::kBill}) {
    TPriceListOptions options = Mode(mode);
    // With safety positions in their own section, their price and amount print even in modes that
    // otherwise show neither.
    options.common.separateSafety = true;
    const auto result = Build(options);
    ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
    EXPECT_TRUE(Holds(result, "Kosten für die Sicherheitsmaßnahmen")) << static_cast<int>(mode);
    EXPECT_TRUE(Holds(result, "\\tab 250,00\\tab \\tab 500,00\\tab Euro\\par"))
        << static_cast<int>(mode);
    // A sum only where the document has amounts.
    EXPECT_EQ(
        Holds(result, "SICHERHEITSMASSNAHMEN \\tab") || Holds(result, "SICHERHEITSMASSNAHMEN\\tab"),
        mode == PriceListMode::kBill)
        << static_cast<int>(mode);
  }
}

TEST_F(PriceListTest, ZeroQuantitiesAndTheBasePriceList) {
  SmallProject();
  Text("02.01.01.03", "Abdichtung", "Impermeabilizzazione", "m²", 30);
  Text("02.01.01.04", "Geländer", "Ringhiera", "m", 80);
  Put("02.01.01.03", 30, {"=0"});
  Put("02.01.01.04", 80, {}, store::kBasePriceList);
  TPriceListOptions options = Mode(PriceListMode::kPriceList);
  const auto plain = Build(options);
  ASSERT_EQ(plain.status, TCostEstimateStatus::kOk);
  // By default a position with a zero quantity, or one found only in the base list, is left out.
  EXPECT_FALSE(Holds(plain, "Abdichtung"));
  EXPECT_FALSE(Holds(plain, "Geländer"));

  options.basePriceList = true;
  const auto withBase = Build(options);
  EXPECT_FALSE(Holds(withBase, "Abdichtung"));
  // The base list adds its own positions without quantities, but the zero-quantity position stays
  // out until withZeroQuantity is set.
  EXPECT_TRUE(Holds(withBase, "Geländer"));  // only in the base list: even without quantity

  options.withZeroQuantity = true;
  EXPECT_TRUE(Holds(Build(options), "Abdichtung"));
}

TEST_F(PriceListTest, CategoriesNinetyEightAndNinetyNineOnlyWhenAsked) {
  SmallProject();
  Text("98", "AUSGESCHLOSSEN", "ESCLUSI");
  Text("98.01", "Ausgeschlossen", "Esclusi");
  Text("98.01.01", "Ausgeschlossen", "Esclusi");
  Text("98.01.01.01", "Grundablöse", "Esproprio", "m²", 5);
  Put("98.01.01.01", 5, {"=3"});
  TPriceListOptions options = Mode(PriceListMode::kPriceList);
  // Categories 98 and 99 are left out unless categories9899 is set.
  EXPECT_FALSE(Holds(Build(options), "Grundablöse"));
  options.categories9899 = true;
  EXPECT_TRUE(Holds(Build(options), "Grundablöse"));
  // A to-code of its own decides alone.
  options.categories9899 = false;
  options.common.toCode = "98.01.01.01";
  // A to-code inside category 98 includes it even with the flag off.
  EXPECT_TRUE(Holds(Build(options), "Grundablöse"));
  // By default a bill ends after category 97: the end key covers every code up to 97999999.
  EXPECT_EQ(PriceListEndKey(Mode(PriceListMode::kBill)), "97999999Z");
}

TEST_F(PriceListTest, PreliminaryChapterComesFirst) {
  SmallProject();
  Text("00", "ALLGEMEINES", "GENERALITÀ");
  Text("00.01", "Vorbemerkungen zum Verzeichnis", "Premesse all'elenco");
  TPriceListOptions options = Mode(PriceListMode::kPriceList);
  // The 00 chapter is printed only when preliminary is set.
  EXPECT_FALSE(Holds(Build(options), "Vorbemerkungen zum Verzeichnis"));
  options.preliminary = true;
  const auto result = Build(options);
  ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
  const std::string& bytes = result.document.Bytes();
  const auto chapter = bytes.find(RtfBytes("Vorbemerkungen zum Verzeichnis"));
  ASSERT_NE(chapter, std::string::npos);
  // When printed it must come before the first category.
  EXPECT_LT(chapter, bytes.find("ERDARBEITEN"));
  options.chapter = PreliminaryChapter::k50;
  // Another chapter choice leaves the 00 text out.
  EXPECT_FALSE(Holds(Build(options), "Vorbemerkungen zum Verzeichnis"));
}

TEST_F(PriceListTest, PreambleAndClosingNotesAreHeaded) {
  SmallProject();
  // Each note is a German and Italian pair; the Italian closing note is empty.
  preamble_ = {"Die Preise verstehen sich netto.", "I prezzi sono netti."};
  closing_ = {"Ende des Verzeichnisses.", ""};
  const auto result = Build(Mode(PriceListMode::kPlanned));
  ASSERT_EQ(result.status, TCostEstimateStatus::kOk);
  const std::string& bytes = result.document.Bytes();
  // The German document prints only the German notes, each after its heading, and the preamble
  // comes before the first category.
  EXPECT_LT(bytes.find("Vorbemerkung"), bytes.find("Die Preise verstehen sich netto."));
  EXPECT_LT(bytes.find("Die Preise verstehen sich netto."), bytes.find("ERDARBEITEN"));
  EXPECT_FALSE(Holds(result, "I prezzi sono netti."));
  EXPECT_LT(bytes.find("Nachbemerkung"), bytes.find("Ende des Verzeichnisses."));
  // Italian document: no Italian closing notes, so no heading either.
  TPriceListOptions italian = Mode(PriceListMode::kPlanned);
  italian.common.language = Language::Italian;
  const auto it = Build(italian);
  EXPECT_TRUE(Holds(it, "Preambolo"));
  // Italian document: the Italian preamble gets its heading, but the empty Italian closing note
  // gets none.
  EXPECT_FALSE(Holds(it, "Note conclusive"));
}

TEST_F(PriceListTest, FailuresWriteNothing) {
  SmallProject();
  TPriceListOptions options = Mode(PriceListMode::kBill);
  options.common.fromCode = "03";
  const auto none = Build(options);
  // A from-code past the last category finds no position, so the status says so and the document
  // stays empty.
  EXPECT_EQ(none.status, TCostEstimateStatus::kNoPosition);
  EXPECT_TRUE(none.document.Bytes().empty());
}

TEST(PriceListOptions, EachModeKeepsItsOwnSet) {
  ProfileFile settings = ProfileFile::FromText("");
  TPriceListOptions planned =
      DefaultPriceListOptions(PriceListMode::kPlanned, TitleLanguage::Bilingual);
  planned.quantity = planned.price = true;
  planned.withZeroQuantity = true;
  planned.common.currency = CurrencyMode::kLire;
  planned.common.bilingual = true;
  ASSERT_TRUE(SavePriceListOptions(planned, settings));
  // The planned mode stores its boxes in [VerzSet] as "1"/"0". The bilingual choice is stored as
  // landscape=1 and lire as wahrungen=0.
  EXPECT_EQ(settings.ReadString("VerzSet", "auchmenge", ""), "1");
  EXPECT_EQ(settings.ReadString("VerzSet", "auchpreis", ""), "1");
  EXPECT_EQ(settings.ReadString("VerzSet", "auchmenge0", ""), "1");
  EXPECT_EQ(settings.ReadString("VerzSet", "landscape", ""), "1");
  EXPECT_EQ(settings.ReadString("VerzSet", "wahrungen", ""), "0");
  // zeilegesamt is not written for planned positions, and [PreisSet] of the price list is
  // untouched.
  EXPECT_EQ(settings.ReadString("VerzSet", "zeilegesamt", "none"), "none");
  EXPECT_EQ(settings.ReadString("PreisSet", "auchmenge0", "none"), "none");

  TPriceListOptions read =
      DefaultPriceListOptions(PriceListMode::kPlanned, TitleLanguage::Bilingual);
  ReadStoredOptions(settings, read);
  EXPECT_TRUE(read.quantity && read.price && read.withZeroQuantity && read.common.bilingual);
  EXPECT_EQ(read.common.currency, CurrencyMode::kLire);
  // The bill does not read the planned positions' boxes.
  TPriceListOptions bill =
      DefaultPriceListOptions(PriceListMode::kBill, TitleLanguage::ItalianOnly);
  // The bill reads its own section, so the planned list's zero-quantity box does not reach it. Its
  // Italian-only title and euro currency stay as the defaults set them.
  ReadStoredOptions(settings, bill);
  EXPECT_FALSE(bill.withZeroQuantity);
  EXPECT_EQ(bill.common.language, Language::Italian);
  EXPECT_EQ(bill.common.currency, CurrencyMode::kEuro);
}

TEST(PriceListOptions, MalformedStoredValuesKeepTheDefaults) {
  const ProfileFile settings =
      ProfileFile::FromText("[LeistSet]\nzeilegesamt=ja\nwahrungen=7\ntitel=2\nsicseparat=1\n");
  TPriceListOptions bill = DefaultPriceListOptions(PriceListMode::kBill, TitleLanguage::Bilingual);
  ReadStoredOptions(settings, bill);
  EXPECT_FALSE(bill.wordsLine);
  EXPECT_EQ(bill.common.currency, CurrencyMode::kEuro);
  EXPECT_EQ(bill.common.headings, HeadingChoice::kPositionsOnly);
  EXPECT_TRUE(bill.common.separateSafety);
}

TEST(PriceListOptions, EffectiveOptionsAndFileNames) {
  struct Case {
    PriceListMode mode;
    bool quantity, price, bilingual;
    BilingualLayout layout;
    bool wantPrice;
    CurrencyMode wantCurrency;
    bool wantSums;
  };
  const Case cases[] = {
      {PriceListMode::kPlanned, false, true, false, BilingualLayout::kVertical, false,
       CurrencyMode::kLire, false},
      {PriceListMode::kPlanned, true, true, false, BilingualLayout::kVertical, true,
       CurrencyMode::kLire, true},
      {PriceListMode::kPriceList, true, true, true, BilingualLayout::kVertical, false,
       CurrencyMode::kEuro, false},
      {PriceListMode::kBill, false, false, true, BilingualLayout::kHorizontal, false,
       CurrencyMode::kLire, true},
  };
  for (const Case& c : cases) {
    TPriceListOptions options = DefaultPriceListOptions(c.mode, TitleLanguage::Bilingual);
    options.quantity = c.quantity;
    options.price = c.price;
    options.common.bilingual = c.bilingual;
    options.common.layout = c.layout;
    options.common.currency = CurrencyMode::kLire;
    // A planned price without a quantity is dropped, and with no amounts there are no sums. With
    // both, the sums appear. The bilingual vertical price list drops the price flag and switches
    // to euro. The bilingual horizontal bill keeps lire and its sums.
    const TPriceListOptions effective = EffectivePriceListOptions(options);
    EXPECT_EQ(effective.price, c.wantPrice) << static_cast<int>(c.mode);
    EXPECT_EQ(effective.common.currency, c.wantCurrency) << static_cast<int>(c.mode);
    EXPECT_EQ(PrintsCategorySums(effective), c.wantSums) << static_cast<int>(c.mode);
  }
  // The base name depends on the mode and the language, and the number is appended before ".rtf".
  EXPECT_EQ(PriceListFileName(PriceListMode::kPriceList, 0, Language::German), "preisverz0.rtf");
  EXPECT_EQ(PriceListFileName(PriceListMode::kPriceList, 2, Language::Italian), "prezzi2.rtf");
  EXPECT_EQ(PriceListFileName(PriceListMode::kPlanned, 1, Language::German), "verzeichnis1.rtf");
  EXPECT_EQ(PriceListFileName(PriceListMode::kPlanned, 1, Language::Italian), "elenco1.rtf");
  EXPECT_EQ(PriceListFileName(PriceListMode::kBill, 3, Language::German), "leistverz3.rtf");
  EXPECT_EQ(PriceListFileName(PriceListMode::kBill, 3, Language::Italian), "prestaz3.rtf");
}

}  // namespace
}  // namespace valmor
