/*
 * Tests the reading of interface settings from the [interface] section of a profile text: the
 * defaults of an empty store, the parsing of each key, and the fallback for numbers that do not
 * parse. The Store functions and ToggleLargeFont write keys into the same ProfileFile, and a later
 * ReadUiSettings reads them back. The remaining tests cover the start language state and the menu
 * and screen captions, which are derived from settings or arguments alone.
 */
#include "shell/ui_settings.h"

#include <gtest/gtest.h>

namespace valmor::shell {
namespace {

TEST(UiSettings, DefaultsOfAnEmptyOrMissingStore) {
  // An empty text has no section at all, so every field takes its default.
  const auto s = ReadUiSettings(ProfileFile::FromText(""));
  EXPECT_FALSE(s.fixedFolders);
  EXPECT_EQ(s.dialogLanguage, Language::German);
  EXPECT_EQ(s.titleLanguage, TitleLanguage::Bilingual);
  EXPECT_FALSE(s.suppressTrailingZeros);
  EXPECT_EQ(s.baseFontSize, 8);
  EXPECT_EQ(s.listFont, (ListFont{"MS Sans Serif", 8, kSystemWindowText, false, false}));
  EXPECT_EQ(s.background, kSystemWindow);
  EXPECT_FALSE(s.noWideScreenAdaptation);
  // The constant's numeric value is pinned so it stays equal to what stored profiles hold.
  EXPECT_EQ(kSystemWindowText, -2147483640);
}

TEST(UiSettings, ValuesAsStored) {
  // The section header is put before each key, so every read tests that one key alone.
  const auto read = [](const std::string& lines) {
    return ReadUiSettings(ProfileFile::FromText("[interface]\r\n" + lines));
  };
  EXPECT_TRUE(read("fix=1\r\n").fixedFolders);
  EXPECT_EQ(read("dialog=I\r\n").dialogLanguage, Language::Italian);
  // The check is case-sensitive: every value other than "D" gives Italian, a lowercase "d"
  // included.
  EXPECT_EQ(read("dialog=d\r\n").dialogLanguage, Language::Italian);  // only "D" is German
  // "0" means bilingual and "2" German only; anything else, unreadable text included, gives
  // Italian only.
  const std::pair<const char*, TitleLanguage> titles[] = {{"0", TitleLanguage::Bilingual},
                                                          {"1", TitleLanguage::ItalianOnly},
                                                          {"2", TitleLanguage::GermanOnly},
                                                          {"x", TitleLanguage::ItalianOnly}};
  for (const auto& [value, title] : titles) {
    EXPECT_EQ(read(std::string("soloitaliano=") + value + "\r\n").titleLanguage, title) << value;
  }
  EXPECT_TRUE(read("prtcorti=1\r\n").suppressTrailingZeros);
  // char=G raises the base size from 8 to 10. With no fontname stored, the list font follows the
  // base size to 10 as well.
  EXPECT_EQ(read("char=G\r\n").baseFontSize, 10);
  EXPECT_EQ(read("char=G\r\n").listFont.size, 10);
  EXPECT_TRUE(read("schermo1600=N\r\n").noWideScreenAdaptation);
  // Only an uppercase N turns the adaptation off.
  EXPECT_FALSE(read("schermo1600=n\r\n").noWideScreenAdaptation);
  EXPECT_EQ(read("coloreSfondo=255\r\n").background, 255);
  // A stored negative value can name the system colour constant itself, and it reads back as that
  // constant.
  EXPECT_EQ(read("coloreSfondo=-2147483643\r\n").background, kSystemWindow);

  const auto font = read("fontname=Arial\r\nfontsize=12\r\nfontcolor=16711680\r\nfontstyle=IB\r\n");
  EXPECT_EQ(font.listFont, (ListFont{"Arial", 12, 0xFF0000, true, true}));
  // The low byte is red, so 16711680, that is 0xFF0000, splits into red 0, green 0 and blue 255.
  EXPECT_EQ(ColourToRgb(font.listFont.colour), (Rgb{0, 0, 255}));
}

TEST(UiSettings, MalformedNumbersFallBackToDefaults) {
  // Each malformed value falls back on its own. The unreadable fontsize takes the base size from
  // char=G, 10 and not 8; the colour word gives the default text colour; a background number too
  // large to be read gives the default background.
  const auto s = ReadUiSettings(ProfileFile::FromText(
      "[interface]\r\nchar=G\r\nfontname=Arial\r\nfontsize=zwölf\r\nfontcolor=rot\r\n"
      "coloreSfondo=99999999999\r\n"));
  EXPECT_EQ(s.listFont.size, 10);
  EXPECT_EQ(s.listFont.colour, kSystemWindowText);
  EXPECT_EQ(s.background, kSystemWindow);
}

TEST(UiSettings, TogglesStoreTheirKeysAndReadBack) {
  auto registry = ProfileFile::FromText("");
  StoreDialogLanguage(registry, Language::Italian);
  StoreTitleLanguage(registry, TitleLanguage::GermanOnly);
  StoreSuppressTrailingZeros(registry, true);
  StoreListFont(registry, {"Courier New", 11, RgbToColour({1, 2, 3}), true, false});
  StoreBackground(registry, RgbToColour({255, 255, 200}));
  StoreNoWideScreenAdaptation(registry, true);
  EXPECT_EQ(registry.ReadString("interface", "dialog"), "I");
  EXPECT_EQ(registry.ReadString("interface", "soloitaliano"), "2");
  // The style letters follow the two flags: flags true,true were read from "IB", so flags
  // true,false are written as "B" alone.
  EXPECT_EQ(registry.ReadString("interface", "fontstyle"), "B");
  EXPECT_EQ(registry.ReadString("interface", "schermo1600"), "N");

  auto s = ReadUiSettings(registry);
  EXPECT_EQ(s.dialogLanguage, Language::Italian);
  EXPECT_EQ(s.titleLanguage, TitleLanguage::GermanOnly);
  EXPECT_TRUE(s.suppressTrailingZeros);
  EXPECT_EQ(s.listFont, (ListFont{"Courier New", 11, RgbToColour({1, 2, 3}), true, false}));
  EXPECT_EQ(ColourToRgb(s.background), (Rgb{255, 255, 200}));
  EXPECT_TRUE(s.noWideScreenAdaptation);

  // Large type: the named list font keeps its size.
  EXPECT_EQ(ToggleLargeFont(s, registry), 10);
  EXPECT_EQ(registry.ReadString("interface", "char"), "G");
  EXPECT_EQ(s.listFont.size, 11);
  // A second toggle returns to 8 and stores K.
  EXPECT_EQ(ToggleLargeFont(s, registry), 8);
  EXPECT_EQ(registry.ReadString("interface", "char"), "K");
}

TEST(UiSettings, LargeTypeResizesAnUnnamedListFont) {
  auto registry = ProfileFile::FromText("");
  auto s = ReadUiSettings(registry);
  // With no font name stored, the list font follows the base size from 8 to 10.
  ToggleLargeFont(s, registry);
  EXPECT_EQ(s.listFont.size, 10);
}

TEST(UiSettings, StartLanguageState) {
  UiSettings s;
  s.dialogLanguage = Language::German;
  s.titleLanguage = TitleLanguage::ItalianOnly;
  s.baseFontSize = 10;
  // German dialogs with Italian-only titles give German for the interface and Italian for the
  // texts; the font size is the base size.
  const auto state = StartLanguageState(s);
  EXPECT_EQ(state.uiLanguage, Language::German);
  EXPECT_EQ(state.textLanguage, Language::Italian);
  EXPECT_EQ(state.uiFontSize, 10);
  s.titleLanguage = TitleLanguage::GermanOnly;
  s.dialogLanguage = Language::Italian;
  // German-only titles with Italian dialogs still give Italian texts.
  EXPECT_EQ(StartLanguageState(s).textLanguage, Language::Italian);
}

TEST(UiSettings, Captions) {
  // The flag tells whether euro is the current currency, and the menu caption names that currency
  // in the given language. The toggle caption names the other one.
  EXPECT_EQ(CurrencyMenuCaption(Language::German, false), "&Währung [Lire]");
  EXPECT_EQ(CurrencyMenuCaption(Language::Italian, true), "&Valuta [Euro]");
  EXPECT_EQ(CurrencyToggleCaption(true), "&Lire");
  EXPECT_EQ(CurrencyToggleCaption(false), "&Euro");
  // The arguments are height, width and pixel density, in that order within the text.
  EXPECT_EQ(ScreenInfoText(1200, 1600, 96), "H: 1200 W: 1600 Pixels: 96");
}

}  // namespace
}  // namespace valmor::shell
