#pragma once
// German/Italian text pairs and the process-wide language state.
//
// Every visible text exists in both languages. Windows carry them in the hints
// of their controls as "German#Italian" (several pairs separated by "£");
// messages are pairs of literals chosen with UiText. The raw hint never shows:
// callers always pass it through HintText or the caption helpers below.
#include <string>
#include <string_view>
#include <vector>

namespace valmor {

// German is 1 and Italian 0, as stored by older settings.
enum class Language : int { Italian = 0, German = 1 };

// Language of printed title pages.
enum class TitleLanguage { Bilingual, GermanOnly, ItalianOnly };

// The three language settings plus the two display settings applied with them.
// One instance per process (Languages()); written by the main window and the
// estimate editor, read everywhere.
struct LanguageState {
  Language uiLanguage = Language::German;    // windows, menus, messages
  Language textLanguage = Language::German;  // catalogue and position texts
  TitleLanguage titleLanguage = TitleLanguage::Bilingual;
  int uiFontSize = 8;                   // 8, or 10 for large type
  bool noWideScreenAdaptation = false;  // forms are not enlarged on 1600-pixel screens
};

LanguageState& Languages();

// A message pair: German first, Italian second.
struct TextPair {
  std::string german;
  std::string italian;
  bool operator==(const TextPair&) const = default;
};

// The German text when `language` is German, else the Italian text.
std::string PickText(std::string_view german, std::string_view italian, Language language);
std::string PickText(const TextPair& pair, Language language);
// PickText with the dialogue language.
std::string UiText(std::string_view german, std::string_view italian);
std::string UiText(const TextPair& pair);
// PickText with the text language.
std::string ContentText(std::string_view german, std::string_view italian);

// Italian for German, German for Italian.
Language OtherLanguage(Language language);

// The part of a "German#Italian" hint for `language`: the text before the
// first "#" for German, the text after it (at most 1000 characters) for
// Italian; a hint without "#" is the same in both languages.
std::string HintText(std::string_view hint, Language language);

// A hint cut at each "£" (a hint without "£" is one piece).
std::vector<std::string> HintPieces(std::string_view hint);
// HintText of each piece.
std::vector<std::string> PieceTexts(std::string_view hint, Language language);

// Captions as the re-labelling gives them to particular controls.
std::string LabelCaption(std::string_view hint, Language language);     // text + ":"
std::string GroupBoxCaption(std::string_view hint, Language language);  // " " + text + " "

}  // namespace valmor
