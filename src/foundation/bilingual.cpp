/*
 * Chooses German or Italian text by a language value and cuts control hints of the form
 * "German#Italian", several joined by "£", down to one language. UiText and ContentText read the
 * process-wide LanguageState, which Languages() creates on first call, and pass its language to
 * PickText. PieceTexts runs HintPieces, then HintText on each piece. The caption helpers wrap
 * HintText.
 */
#include "foundation/bilingual.h"

namespace valmor {

namespace {
constexpr std::string_view kPieceSeparator = "\xC2\xA3";  // "£" in UTF-8
constexpr std::size_t kMaxItalianCharacters = 1000;

// The first `count` characters (not bytes) of UTF-8 text.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  // Each step takes one lead byte and then every continuation byte (10xxxxxx), so a cut never
  // splits a character: "più" with count 3 keeps all 4 bytes.
  for (std::size_t n = 0; n < count && pos < text.size(); ++n) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  }
  return text.substr(0, pos);
}
}  // namespace

LanguageState& Languages() {
  static LanguageState state;
  return state;
}

std::string PickText(std::string_view german, std::string_view italian, Language language) {
  // Every value other than German picks the Italian text.
  return std::string(language == Language::German ? german : italian);
}

std::string PickText(const TextPair& pair, Language language) {
  return PickText(pair.german, pair.italian, language);
}

std::string UiText(std::string_view german, std::string_view italian) {
  return PickText(german, italian, Languages().uiLanguage);
}

std::string UiText(const TextPair& pair) { return PickText(pair, Languages().uiLanguage); }

std::string ContentText(std::string_view german, std::string_view italian) {
  return PickText(german, italian, Languages().textLanguage);
}

Language OtherLanguage(Language language) {
  return language == Language::German ? Language::Italian : Language::German;
}

std::string HintText(std::string_view hint, Language language) {
  // Only the first "#" splits: "A#B#C" gives "A" in German and "B#C" in Italian.
  const auto hash = hint.find('#');
  if (hash == std::string_view::npos) return std::string(hint);
  if (language == Language::German) return std::string(hint.substr(0, hash));
  return std::string(FirstCharacters(hint.substr(hash + 1), kMaxItalianCharacters));
}

std::vector<std::string> HintPieces(std::string_view hint) {
  std::vector<std::string> pieces;
  for (;;) {
    // The separator is two bytes in UTF-8, hence the prefix removed by its size. Empty pieces are
    // kept: "a££b" gives three pieces, and an empty hint gives one empty piece.
    const auto at = hint.find(kPieceSeparator);
    pieces.emplace_back(hint.substr(0, at));
    if (at == std::string_view::npos) break;
    hint.remove_prefix(at + kPieceSeparator.size());
  }
  return pieces;
}

std::vector<std::string> PieceTexts(std::string_view hint, Language language) {
  std::vector<std::string> texts;
  for (const auto& piece : HintPieces(hint)) texts.push_back(HintText(piece, language));
  return texts;
}

std::string LabelCaption(std::string_view hint, Language language) {
  return HintText(hint, language) + ":";
}

std::string GroupBoxCaption(std::string_view hint, Language language) {
  return " " + HintText(hint, language) + " ";
}

}  // namespace valmor
