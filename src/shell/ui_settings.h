#pragma once
// The user-interface settings of section "interface" of the per-user store:
// their keys, defaults and derived values, and the stored form of each toggle
// of the main window's menus. All values are strings on disk.
#include <cstdint>
#include <string>

#include "foundation/bilingual.h"
#include "platform/profile/profile_file.h"

namespace valmor::shell {

inline constexpr const char* kInterfaceSection = "interface";

// Colours are stored as signed 32-bit integers in the 0x00BBGGRR layout; the
// values with the high bit set name system colours.
using Colour = std::int32_t;
inline constexpr Colour kSystemWindowText = static_cast<Colour>(0x80000008u);  // -2147483640
inline constexpr Colour kSystemWindow = static_cast<Colour>(0x80000005u);      // -2147483643
inline constexpr const char* kDefaultListFontName = "MS Sans Serif";

bool IsSystemColour(Colour colour);
struct Rgb {
  int red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};
// Only for colours that are not system colours.
Rgb ColourToRgb(Colour colour);
Colour RgbToColour(Rgb rgb);

struct ListFont {
  std::string name;
  int size = 8;
  Colour colour = kSystemWindowText;
  bool bold = false;
  bool italic = false;
  bool operator==(const ListFont&) const = default;
};

struct UiSettings {
  bool fixedFolders = false;                               // "fix" = "1"
  Language dialogLanguage = Language::German;              // "dialog": "D" German
  TitleLanguage titleLanguage = TitleLanguage::Bilingual;  // "soloitaliano"
  bool suppressTrailingZeros = false;                      // "prtcorti" = "1"
  int baseFontSize = 8;                                    // "char": "G" 10, else 8
  ListFont listFont;                    // "fontname", "fontsize", "fontcolor", "fontstyle"
  Colour background = kSystemWindow;    // "coloreSfondo": "0" the system window colour
  bool noWideScreenAdaptation = false;  // "schermo1600" = "N"
  bool operator==(const UiSettings&) const = default;
};

// Reads the settings with their defaults. Numbers that do not read as
// integers give their default instead of stopping the program.
UiSettings ReadUiSettings(const ProfileFile& registry);

// The language state at start-up: text language = dialogue language, but
// Italian when title pages are Italian only.
LanguageState StartLanguageState(const UiSettings& settings);

// "soloitaliano" values: "0" bilingual, "1" Italian only, "2" German only.
std::string TitleLanguageValue(TitleLanguage title);

// Stored forms of the menu toggles. Each writes one key; a store that cannot
// be written is not reported.
void StoreDialogLanguage(ProfileFile& registry, Language language);  // "D"/"I"
void StoreTitleLanguage(ProfileFile& registry, TitleLanguage title);
void StoreSuppressTrailingZeros(ProfileFile& registry, bool suppress);  // "1"/"0"
void StoreLargeFont(ProfileFile& registry, bool large);                 // "G"/"K"
void StoreListFont(ProfileFile& registry, const ListFont& font);
void StoreBackground(ProfileFile& registry, Colour colour);
// The tick of "An Bildschirm mit 1600 Pixel nicht anpassen" means "do not
// adapt": ticked stores "N", unticked "S". Takes effect at the next start.
void StoreNoWideScreenAdaptation(ProfileFile& registry, bool noAdaptation);

// Large type: toggles the base size between 8 and 10 and stores it; a list
// font without a name follows the base size. Returns the new base size.
int ToggleLargeFont(UiSettings& settings, ProfileFile& registry);

// "&Währung [Euro]" / "&Valuta [Lire]" and the toggle item "&Lire" (shown
// while euro is displayed) or "&Euro".
std::string CurrencyMenuCaption(Language language, bool showEuro);
std::string CurrencyToggleCaption(bool showEuro);

// "H: 1200 W: 1600 Pixels: 96".
std::string ScreenInfoText(int height, int width, int pixelsPerInch);

}  // namespace valmor::shell
