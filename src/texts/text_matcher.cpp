/*
 * Tests scanned texts against search words. Texts stored as UTF-8 use the generic TextMatches.
 * Windows-1252 texts are searched on their raw bytes with one FoldedWord per word, which the
 * constructor builds once. The constructor also records whether every word survives the round trip
 * to Windows-1252, and when one does not, each such text is decoded first.
 */
#include "texts/text_matcher.h"

#include "platform/codepage/code_pages.h"
#include "texts/word_search.h"

namespace valmor::texts {

// For example, 'A' (0x41) becomes 0x61 and 0xC9 becomes 0xE9, while 0xD7 and 0xDF and above stay
// unchanged.
unsigned char LowerAnsi(unsigned char c) {
  const bool ascii = c >= 'A' && c <= 'Z';
  const bool latin = c >= 0xC0 && c <= 0xDE && c != 0xD7;
  return ascii || latin ? static_cast<unsigned char>(c + 32) : c;
}

// fold_ maps every byte to its lower case, or to itself for the exact phrase. In shift_, a byte of
// the word other than its last byte gets its distance from the word's end, and every other byte
// gets the full length; "abca" gives a=3, b=2, c=1 and 4 for the rest.
FoldedWord::FoldedWord(std::string word, bool lowerText) : word_(std::move(word)) {
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    fold_[c] = lowerText ? LowerAnsi(byte) : byte;
  }
  const size_t length = word_.size();
  shift_.fill(length);
  for (size_t k = 0; k + 1 < length; ++k) {
    shift_[static_cast<unsigned char>(word_[k])] = length - 1 - k;
  }
}

bool FoldedWord::In(std::string_view text) const {
  const size_t length = word_.size();
  if (length == 0) return true;
  if (length > text.size()) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto* word = reinterpret_cast<const unsigned char*>(word_.data());
  const size_t last = text.size() - length;
  for (size_t at = 0; at <= last;) {
    size_t k = length - 1;
    // Compares from the word's end backwards. Only text bytes are folded, since the words arrive
    // already lowered unless the mode is the exact phrase.
    while (fold_[bytes[at + k]] == word[k]) {
      if (k == 0) return true;
      --k;
    }
    // Skips by the folded last byte of the window; every shift is at least 1, so the loop always
    // advances.
    at += shift_[fold_[bytes[at + length - 1]]];
  }
  return false;
}

TextMatcher::TextMatcher(std::vector<std::string> words, SearchMode mode)
    : words_(std::move(words)), mode_(mode) {
  for (const std::string& word : words_) {
    std::string ansi = codepage::Utf8ToAnsi(word);
    if (codepage::AnsiToUtf8(ansi) != word) ansiExact_ = false;
    // Lowering is folded in for every mode except the exact phrase.
    ansiWords_.emplace_back(std::move(ansi), mode != SearchMode::kExactPhrase);
  }
}

bool TextMatcher::Matches(const store::ScannedText& text) const {
  if (text.form == store::ScannedText::Form::kUtf8) return TextMatches(text.text, words_, mode_);
  if (!ansiExact_) return TextMatches(codepage::AnsiToUtf8(text.text), words_, mode_);
  return HoldsWords(ansiWords_.size(), mode_,
                    [&](size_t word) { return ansiWords_[word].In(text.text); });
}

}  // namespace valmor::texts
