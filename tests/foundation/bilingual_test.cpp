/*
 * Checks how a bilingual hint is split into its German and Italian parts, how captions are built
 * from those parts, and how the shared language state chooses between two texts.
 */
#include "foundation/bilingual.h"

#include <gtest/gtest.h>

namespace valmor {
namespace {

constexpr auto kDe = Language::German;
constexpr auto kIt = Language::Italian;

TEST(HintText, PicksThePartOfTheLanguage) {
  struct Case {
    const char* hint;
    Language language;
    const char* text;
  };
  // The split is at the first # only: German takes what stands before it and Italian the rest, so
  // a#b#c gives b#c. A hint without # gives the whole text to either language.
  const Case cases[] = {
      {"Projekt#Progetto", kIt, "Progetto"},
      {"Projekt#Progetto", kDe, "Projekt"},
      {"Projekt", kIt, "Projekt"},
      {"#Progetto", kDe, ""},
      {"a#b#c", kIt, "b#c"},
      {"", kIt, ""},
      {"Größe#Grandezza", kDe, "Größe"},
  };
  for (const auto& c : cases) EXPECT_EQ(HintText(c.hint, c.language), c.text) << c.hint;
}

TEST(HintText, ItalianPartIsCutAtAThousandCharacters) {
  std::string italian;
  for (int i = 0; i < 1200; ++i) italian += "è";
  const std::string cut = HintText("x#" + italian, kIt);
  EXPECT_EQ(cut.size(), 2000u);  // 1000 two-byte characters, none split
}

TEST(HintPieces, SplitsAtThePoundSign) {
  const std::string hint = "Name#Nome£Projektdaten (klicken)#Dati progetto (cliccare)";
  EXPECT_EQ(PieceTexts(hint, kIt), (std::vector<std::string>{"Nome", "Dati progetto (cliccare)"}));
  EXPECT_EQ(PieceTexts(hint, kDe), (std::vector<std::string>{"Name", "Projektdaten (klicken)"}));
  EXPECT_EQ(HintPieces("ohne"), std::vector<std::string>{"ohne"});
  // Two separators in a row leave an empty piece between them.
  EXPECT_EQ(HintPieces("a££b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(Captions, LabelsAndGroupBoxes) {
  EXPECT_EQ(LabelCaption("Name des Projekts#Nome del progetto", kIt), "Nome del progetto:");
  // The group-box caption keeps the part's own blanks and adds one more on each side.
  EXPECT_EQ(GroupBoxCaption(" Währung # Valuta ", kDe), "  Währung  ");
  EXPECT_EQ(GroupBoxCaption(" Währung # Valuta ", kIt), "  Valuta  ");
}

TEST(LanguageState, PickTextFollowsEachLanguage) {
  EXPECT_EQ(OtherLanguage(kDe), kIt);
  EXPECT_EQ(OtherLanguage(kIt), kDe);
  EXPECT_EQ(static_cast<int>(kDe), 1);
  // Languages() returns shared state, so it is saved first and restored at the end to leave other
  // tests on their own languages.
  auto& state = Languages();
  const LanguageState saved = state;
  state.uiLanguage = kIt;
  state.textLanguage = kDe;
  EXPECT_EQ(UiText("Ja", "Sì"), "Sì");
  EXPECT_EQ(ContentText("Ja", "Sì"), "Ja");
  EXPECT_EQ(UiText(TextPair{"Ja", "Sì"}), "Sì");
  EXPECT_EQ(PickText("Ja", "Sì", kDe), "Ja");
  state = saved;
}

}  // namespace
}  // namespace valmor
