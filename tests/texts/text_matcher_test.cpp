/*
 * Checks that the byte-level matching in text_matcher gives the same answers as the plain UTF-8
 * search in word_search. LowerAnsi is checked against LowerCaseText, FoldedWord against a find on
 * the lowered text, and TextMatcher on ANSI and on UTF-8 stored texts against TextMatches on the
 * decoded text. Each test uses the UTF-8 path as the expected result rather than fixed answers.
 */
#include "texts/text_matcher.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/codepage/code_pages.h"
#include "texts/word_search.h"

namespace valmor::texts {
namespace {

using store::ScannedText;

// For all 256 byte values, lowering the ANSI byte and then decoding it must give the same as
// decoding first and then lowering the UTF-8.
TEST(LowerAnsiTest, LowersEveryByteAsTheUtf8TextIsLowered) {
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    const std::string byte(1, static_cast<char>(c));
    const std::string lowered(1, static_cast<char>(LowerAnsi(static_cast<unsigned char>(c))));
    EXPECT_EQ(codepage::AnsiToUtf8(lowered), LowerCaseText(codepage::AnsiToUtf8(byte)));
  }
}

TEST(FoldedWordTest, FindsWhatAPlainSearchOfTheLoweredTextFinds) {
  // Short words over a small alphabet, so that near misses are common.
  const std::string alphabet = "aAbB\xC4\xE4#\n ";
  // The fixed seed makes every run draw the same 3000 cases, so a failure can be repeated.
  std::mt19937 rng(3);
  auto random = [&](size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += alphabet[rng() % alphabet.size()];
    return text;
  };
  for (int round = 0; round < 3000; ++round) {
    // Texts are 0 to 39 bytes long, including empty ones, and words are 1 to 4 bytes, so a word is
    // never empty.
    const std::string text = random(rng() % 40);
    const std::string word = random(1 + rng() % 4);
    const bool lower = round % 2 == 0;
    std::string foldedText = text;
    std::string foldedWord = word;
    // On even rounds both sides are lowered for the reference find, while FoldedWord receives the
    // lowered word and the raw text and must fold the text itself. On odd rounds the search is
    // case-sensitive.
    if (lower) {
      for (char& c : foldedText) c = static_cast<char>(LowerAnsi(static_cast<unsigned char>(c)));
      for (char& c : foldedWord) c = static_cast<char>(LowerAnsi(static_cast<unsigned char>(c)));
    }
    SCOPED_TRACE(text + " / " + word);
    EXPECT_EQ(FoldedWord(foldedWord, lower).In(text),
              foldedText.find(foldedWord) != std::string::npos);
  }
}

// Each case runs the matcher on the Windows-1252 bytes and on their UTF-8 form, and both must
// agree with TextMatches on the decoded text. The cases cover case folding, characters
// Windows-1252 holds above Latin-1, words the code page cannot hold, expressions that are not
// UTF-8, no match and a blank expression.
TEST(TextMatcherTest, StoredBytesMatchAsTheirDecodedText) {
  struct Case {
    const char* ansi;  // Windows-1252
    const char* expression;
    SearchMode mode;
  };
  const Case cases[] = {
      {"GR\xDC\xDF"
       "E aus Bozen",
       "grüße", SearchMode::kAnyWord},
      {"Gr\xFC\xDF"
       "e",
       "GRÜSSE", SearchMode::kAnyWord},
      {"\xC0 la carte", "à LA", SearchMode::kAllWords},
      {"\xC0 la carte", "à la", SearchMode::kExactPhrase},
      {"\xC0 la carte", "À la", SearchMode::kExactPhrase},
      {"\x8C"
       "uvre \x80 100",
       "œuvre", SearchMode::kAnyWord},
      {"\x8C"
       "uvre \x80 100",
       "€ 100", SearchMode::kExactPhrase},
      {"3 \xD7 4", "× 4", SearchMode::kAllWords},
      {"\xF7", "÷", SearchMode::kAnyWord},
      // Words the code page cannot hold, or that are not UTF-8.
      {"Stra\xDF"
       "e",
       "straẞe ß", SearchMode::kAnyWord},
      {"\xE4", "\xC3", SearchMode::kAnyWord},
      {"\xE4", "\xE4", SearchMode::kAnyWord},
      {"Beton", "holz stahl", SearchMode::kAnyWord},
      {"Beton", "   ", SearchMode::kAnyWord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.expression));
    // The expression is split into words by the search mode, the same as the word search does.
    const std::vector<std::string> words = SearchWords(c.expression, c.mode);
    const TextMatcher matcher(words, c.mode);
    const std::string utf8 = codepage::AnsiToUtf8(c.ansi);
    const bool expected = TextMatches(utf8, words, c.mode);
    EXPECT_EQ(matcher.Matches({"", c.ansi, ScannedText::Form::kAnsi}), expected);
    EXPECT_EQ(matcher.Matches({"", utf8, ScannedText::Form::kUtf8}), expected);
  }
}

}  // namespace
}  // namespace valmor::texts
