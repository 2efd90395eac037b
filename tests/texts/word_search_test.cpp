/*
 * Tests the word search: SearchWords turns a typed expression into the words to look for,
 * TextMatches decides whether one text fits those words in a given mode, and RunWordSearch scans a
 * catalogue range built through the fixture's MakeArchive and Put. The catalogue tests are
 * parameterized and run once for each archive layout.
 */
#include "texts/word_search.h"

#include <cstdio>

#include "catalogue_fixture.h"

namespace valmor::texts {
namespace {

TEST(SearchWordsTest, SplitsLowersAndKeepsThePhrase) {
  // Runs of blanks at either end or between words are dropped, and every word is lowered.
  EXPECT_EQ(SearchWords("  Beton  STAHL ", SearchMode::kAnyWord),
            (std::vector<std::string>{"beton", "stahl"}));
  // An expression of blanks only gives no words at all.
  EXPECT_TRUE(SearchWords("   ", SearchMode::kAllWords).empty());
  // The exact phrase stays one element and keeps its case.
  EXPECT_EQ(SearchWords("Beton Stahl", SearchMode::kExactPhrase),
            (std::vector<std::string>{"Beton Stahl"}));
  // Lowering also covers the umlauts, so "Ärger ÖL" gives "ärger" and "öl".
  EXPECT_EQ(SearchWords("Ärger ÖL", SearchMode::kAnyWord),
            (std::vector<std::string>{"ärger", "öl"}));
  // Twenty-five distinct words are typed, yet the result is capped at kMaxSearchWords.
  std::string many;
  for (int i = 0; i < 25; ++i) many += "w" + std::to_string(i) + " ";
  EXPECT_EQ(SearchWords(many, SearchMode::kAllWords).size(), kMaxSearchWords);
}

TEST(TextMatchesTest, Modes) {
  struct Case {
    const char* text;
    const char* expression;
    SearchMode mode;
    bool matches;
  };
  // Word modes ignore case, while the exact phrase must appear with the same case and a single
  // blank between its words. An expression with no words never matches.
  const Case cases[] = {
      {"stahl und beton", "Beton Stahl", SearchMode::kAllWords, true},
      {"stahl und holz", "Beton Stahl", SearchMode::kAllWords, false},
      {"stahl und holz", "Beton Stahl", SearchMode::kAnyWord, true},
      {"Ziegel", "Beton Stahl", SearchMode::kAnyWord, false},
      {"Mauer aus Beton Stahl", "Beton Stahl", SearchMode::kExactPhrase, true},
      {"stahl und beton", "Beton Stahl", SearchMode::kExactPhrase, false},
      {"mauer aus beton stahl", "Beton Stahl", SearchMode::kExactPhrase, false},
      {"Beton  Stahl", "Beton Stahl", SearchMode::kExactPhrase, false},
      {"Beton", "   ", SearchMode::kAnyWord, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.expression);
    // The words come from SearchWords in the same mode, as a caller would produce them.
    EXPECT_EQ(TextMatches(c.text, SearchWords(c.expression, c.mode), c.mode), c.matches);
  }
}

class WordSearchTest : public CatalogueFixture {};

TEST_P(WordSearchTest, MaximumAndContinuation) {
  MakeArchive(TextKind::kStandard, "big");
  Put(TextKind::kStandard, "01.00.00.00", "Mauerwerk Kapitel");
  for (int i = 1; i <= 250; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "01.%02d.%02d.01", i / 90 + 1, i % 90 + 1);
    Put(TextKind::kStandard, code, "Mauerwerk Nr " + std::to_string(i), "muratura", 10 + i);
  }
  WordSearchRequest request{"mauerwerk", SearchMode::kAnyWord, Language::German, "01.01.00.00"};
  WordSearchResult first = RunWordSearch(texts_, TextKind::kStandard, request);
  // The first run returns 101 hits, i = 1 to 101, and marks the limit as exceeded.
  ASSERT_EQ(first.hits.size(), 101u);
  EXPECT_TRUE(first.exceeded);
  EXPECT_EQ(first.continuePoint, first.hits.back().code);

  // Continuing from the last hit lists that hit again, so the second run covers i = 101 to 201 and
  // the third covers 201 to 250, which is 50 hits.
  request.continueFrom = first.continuePoint;
  WordSearchResult second = RunWordSearch(texts_, TextKind::kStandard, request);
  ASSERT_EQ(second.hits.size(), 101u);
  EXPECT_EQ(second.hits.front().code, first.hits.back().code) << "listed again first";
  request.continueFrom = second.continuePoint;
  WordSearchResult third = RunWordSearch(texts_, TextKind::kStandard, request);
  EXPECT_EQ(third.hits.size(), 250u - 201u + 1u) << "from the 201st, listed again";
  EXPECT_FALSE(third.exceeded);
  EXPECT_TRUE(third.continuePoint.empty());

  request = {"mauerwerk", SearchMode::kAnyWord, Language::German};
  // With maxResults at zero exactly one hit comes back. With no start code that hit is the chapter
  // text, a 'T' row with no price.
  request.maxResults = 0;
  WordSearchResult one = RunWordSearch(texts_, TextKind::kStandard, request);
  ASSERT_EQ(one.hits.size(), 1u);
  EXPECT_EQ(one.hits[0].displayCode, "01.00.00.00");
  EXPECT_EQ(one.hits[0].kind, 'T');
  EXPECT_TRUE(one.hits[0].price.empty());
}

TEST_P(WordSearchTest, RangeLanguageAndResultRows) {
  MakeArchive(TextKind::kStandard, "cat");
  Put(TextKind::kStandard, "01.01.01.01", "Beton C25", "calcestruzzo C25", 100);
  Put(TextKind::kStandard, "01.01.01.02", "Beton C30\r\nmit Zusatz", "calcestruzzo C30", 120);
  Put(TextKind::kStandard, "01.01.01.03", "Stahl", "acciaio", 5);
  Put(TextKind::kStandard, "02.01.01.01", "Beton Fundament", "fondazione", 90);

  WordSearchRequest request{"beton", SearchMode::kAnyWord, Language::German, "01.01.01.02",
                            "01.01.01.03"};
  WordSearchResult found = RunWordSearch(texts_, TextKind::kStandard, request);
  ASSERT_EQ(found.hits.size(), 1u);
  EXPECT_EQ(found.hits[0].displayCode, "01.01.01.02");
  // Only the first line before the CR LF is shown as the short text, yet the search below still
  // finds words on the second line.
  EXPECT_EQ(found.hits[0].shortText, "Beton C30");
  EXPECT_EQ(found.hits[0].kind, 'P');
  EXPECT_EQ(found.hits[0].price, "120");

  request = {"mit zusatz", SearchMode::kAllWords, Language::German, "", "02.01.01.01"};
  EXPECT_EQ(RunWordSearch(texts_, TextKind::kStandard, request).hits.size(), 1u);
  // The Italian language searches only the Italian texts, so a German word finds nothing there.
  request = {"calcestruzzo", SearchMode::kAnyWord, Language::Italian};
  EXPECT_EQ(RunWordSearch(texts_, TextKind::kStandard, request).hits.size(), 2u);
  request = {"beton", SearchMode::kAnyWord, Language::Italian};
  EXPECT_TRUE(RunWordSearch(texts_, TextKind::kStandard, request).hits.empty());

  // A start code that is not stored in the catalogue sets noStartCode.
  request = {"beton", SearchMode::kAnyWord, Language::German, "03.00.00.00"};
  EXPECT_TRUE(RunWordSearch(texts_, TextKind::kStandard, request).noStartCode);
}

TEST_P(WordSearchTest, OpenRangeIncludesCodesBeginningWithBlanks) {
  // Without zero fill the first level is right-aligned with blanks, which
  // sort before every start mark a typed range could use.
  const std::string structure = "4  SN3SN2SN2SN2";
  SetKeyFormat(structure);
  MakeArchive(TextKind::kSpecial, "toscana", false, structure);
  Put(TextKind::kSpecial, "1.1.1.1", "Scavo a mano");
  Put(TextKind::kSpecial, "120.1.1.1", "Scavo a macchina");
  // This precondition is what makes the test meaningful: the stored form of a one-digit first
  // level begins with a blank.
  ASSERT_EQ(CodeToStorage("1.1.1.1").front(), ' ');
  WordSearchRequest request{"scavo", SearchMode::kAnyWord, Language::German};
  const WordSearchResult found = RunWordSearch(texts_, TextKind::kSpecial, request);
  ASSERT_EQ(found.hits.size(), 2u);
  EXPECT_EQ(found.hits[0].shortText, "Scavo a mano");
}

// Each TEST_P runs under both layouts, with names produced by LayoutName.
INSTANTIATE_TEST_SUITE_P(Layouts, WordSearchTest, ::testing::Values(Layout::kNew, Layout::kOld),
                         LayoutName);

}  // namespace
}  // namespace valmor::texts
