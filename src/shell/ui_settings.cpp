/*
 * Converts the string values of the interface section of the per-user store into typed settings
 * and back. ReadUiSettings parses each key against its default, each Store function writes one
 * key, and ToggleLargeFont updates the settings and the store together. Colours are signed 32-bit
 * values in 0x00BBGGRR layout, negative for system colours. ReadInt32 accepts both their decimal
 * and hexadecimal forms. StartLanguageState derives the start-up language state from settings
 * already read.
 */
#include "shell/ui_settings.h"

#include <charconv>
#include <optional>

namespace valmor::shell {

namespace {

std::string Read(const ProfileFile& registry, const char* key, const std::string& fallback) {
  return registry.ReadString(kInterfaceSection, key, fallback);
}

// A signed decimal integer ("-2147483640"), or a hexadecimal one after "$"
// or "0x"; values up to 0xFFFFFFFF wrap into the 32-bit colour range.
std::optional<std::int32_t> ReadInt32(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  int base = 10;
  if (s.starts_with("$")) {
    s.remove_prefix(1);
    base = 16;
  } else if (s.starts_with("0x") || s.starts_with("0X")) {
    s.remove_prefix(2);
    base = 16;
  }
  // A minus is taken only in decimal; "$-5" fails below because from_chars for an unsigned type
  // does not accept the sign.
  const bool negative = base == 10 && s.starts_with("-");
  if (negative) s.remove_prefix(1);
  // A bare prefix or sign, such as "$" or "-", gives no value.
  if (s.empty()) return std::nullopt;
  unsigned long long magnitude = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  // Trailing characters reject the whole string, so "12px" gives no value rather than 12.
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  if (negative) {
    // 2147483648 is allowed because its negation is the lowest int32; "-2147483640" gives
    // kSystemWindowText.
    if (magnitude > 2147483648ull) return std::nullopt;
    return static_cast<std::int32_t>(-static_cast<long long>(magnitude));
  }
  // 0x80000008 passes and, through uint32_t, becomes -2147483640, the same value as its decimal
  // form.
  if (magnitude > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
}

void Store(ProfileFile& registry, const char* key, const std::string& value) {
  // Settings that cannot be written are not reported.
  registry.WriteString(kInterfaceSection, key, value);
}

}  // namespace

// Negative exactly when bit 31 is set.
bool IsSystemColour(Colour colour) { return colour < 0; }

Rgb ColourToRgb(Colour colour) {
  const auto c = static_cast<std::uint32_t>(colour);
  // Red sits in the low byte: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
  return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
          static_cast<int>((c >> 16) & 0xFF)};
}

Colour RgbToColour(Rgb rgb) {
  // Each channel is masked to 8 bits, so 256 becomes 0 instead of spilling into the next channel,
  // and the result is never negative.
  return static_cast<Colour>((rgb.red & 0xFF) | ((rgb.green & 0xFF) << 8) |
                             ((rgb.blue & 0xFF) << 16));
}

UiSettings ReadUiSettings(const ProfileFile& registry) {
  UiSettings s;
  // Only the exact string "1" is true; "true" or "yes" read as false.
  s.fixedFolders = Read(registry, "fix", "0") == "1";
  // Any value other than "D" selects Italian.
  s.dialogLanguage = Read(registry, "dialog", "D") == "D" ? Language::German : Language::Italian;
  const std::string title = Read(registry, "soloitaliano", "0");
  // Values other than "0" and "2", such as "3", give ItalianOnly, not the bilingual default.
  s.titleLanguage = title == "0"   ? TitleLanguage::Bilingual
                    : title == "2" ? TitleLanguage::GermanOnly
                                   : TitleLanguage::ItalianOnly;
  s.suppressTrailingZeros = Read(registry, "prtcorti", "0") == "1";
  // Only "G" gives 10; every other value gives 8.
  s.baseFontSize = Read(registry, "char", "K") == "G" ? 10 : 8;

  const std::string style = Read(registry, "fontstyle", "");
  // The letters may appear in any order, so "BI" and "IB" both give bold italic; the search is
  // case-sensitive.
  s.listFont.bold = style.find('B') != std::string::npos;
  s.listFont.italic = style.find('I') != std::string::npos;
  s.listFont.name = Read(registry, "fontname", "");
  // Without a stored font name, the size and colour keys are not read at all, and the list font
  // takes the base size.
  if (s.listFont.name.empty()) {
    s.listFont.name = kDefaultListFontName;
    s.listFont.size = s.baseFontSize;
    s.listFont.colour = kSystemWindowText;
  } else {
    const auto size = ReadInt32(Read(registry, "fontsize", std::to_string(s.baseFontSize)));
    // An unreadable size or one outside 1 to 200, such as "0" or "abc", gives the base size.
    s.listFont.size = size && *size > 0 && *size <= 200 ? *size : s.baseFontSize;
    s.listFont.colour = ReadInt32(Read(registry, "fontcolor", std::to_string(kSystemWindowText)))
                            .value_or(kSystemWindowText);
  }

  const std::string background = Read(registry, "coloreSfondo", "0");
  // A stored "0" means the system window colour rather than RGB 0; unreadable values give the
  // same.
  s.background = background == "0" ? kSystemWindow : ReadInt32(background).value_or(kSystemWindow);
  // Only "N" switches adaptation off; "S" and any other value keep it.
  s.noWideScreenAdaptation = Read(registry, "schermo1600", "S") == "N";
  return s;
}

LanguageState StartLanguageState(const UiSettings& settings) {
  LanguageState state;
  state.uiLanguage = settings.dialogLanguage;
  state.textLanguage = settings.titleLanguage == TitleLanguage::ItalianOnly
                           ? Language::Italian
                           : settings.dialogLanguage;
  state.titleLanguage = settings.titleLanguage;
  state.uiFontSize = settings.baseFontSize;
  state.noWideScreenAdaptation = settings.noWideScreenAdaptation;
  return state;
}

std::string TitleLanguageValue(TitleLanguage title) {
  switch (title) {
    case TitleLanguage::Bilingual:
      return "0";
    case TitleLanguage::ItalianOnly:
      return "1";
    case TitleLanguage::GermanOnly:
      return "2";
  }
  // Reached only for a value outside the three enumerators, which is stored as bilingual.
  return "0";
}

void StoreDialogLanguage(ProfileFile& registry, Language language) {
  Store(registry, "dialog", language == Language::German ? "D" : "I");
}

void StoreTitleLanguage(ProfileFile& registry, TitleLanguage title) {
  Store(registry, "soloitaliano", TitleLanguageValue(title));
}

void StoreSuppressTrailingZeros(ProfileFile& registry, bool suppress) {
  Store(registry, "prtcorti", suppress ? "1" : "0");
}

void StoreLargeFont(ProfileFile& registry, bool large) {
  Store(registry, "char", large ? "G" : "K");
}

void StoreListFont(ProfileFile& registry, const ListFont& font) {
  Store(registry, "fontname", font.name);
  Store(registry, "fontsize", std::to_string(font.size));
  Store(registry, "fontcolor", std::to_string(font.colour));
  // Writes "", "B", "I" or "BI", the letters ReadUiSettings searches for.
  Store(registry, "fontstyle", std::string(font.bold ? "B" : "") + (font.italic ? "I" : ""));
}

void StoreBackground(ProfileFile& registry, Colour colour) {
  // Written in decimal, so system colours appear as negative numbers such as -2147483643, which
  // ReadInt32 reads back.
  Store(registry, "coloreSfondo", std::to_string(colour));
}

void StoreNoWideScreenAdaptation(ProfileFile& registry, bool noAdaptation) {
  Store(registry, "schermo1600", noAdaptation ? "N" : "S");
}

int ToggleLargeFont(UiSettings& settings, ProfileFile& registry) {
  // Any base size other than 10 switches to 10, and 10 switches to 8.
  const bool large = settings.baseFontSize != 10;
  settings.baseFontSize = large ? 10 : 8;
  StoreLargeFont(registry, large);
  // The stored name is checked, not listFont.name, because ReadUiSettings fills that field with
  // the default name when none is stored.
  if (Read(registry, "fontname", "").empty()) settings.listFont.size = settings.baseFontSize;
  return settings.baseFontSize;
}

std::string CurrencyMenuCaption(Language language, bool showEuro) {
  return PickText("&Währung", "&Valuta", language) + (showEuro ? " [Euro]" : " [Lire]");
}

std::string CurrencyToggleCaption(bool showEuro) { return showEuro ? "&Lire" : "&Euro"; }

std::string ScreenInfoText(int height, int width, int pixelsPerInch) {
  return "H: " + std::to_string(height) + " W: " + std::to_string(width) +
         " Pixels: " + std::to_string(pixelsPerInch);
}

}  // namespace valmor::shell
