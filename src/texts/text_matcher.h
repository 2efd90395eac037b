#pragma once
// Tests the full texts a store scan hands over (store::ScannedText) against
// the words of a word search. Stored Windows-1252 texts are tested as they
// are: the words are put into that code page once and the text's bytes are
// lowered while they are compared, which gives the same answer as decoding
// and lowering the UTF-8 text, because every byte of the code page stands
// for exactly one character and the lowering changes only characters the
// code page holds in both cases. Words without an exact Windows-1252 form
// (characters the code page lacks, bytes that are not UTF-8) can only match
// decoded text, so then every text is decoded first.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "store/text_db.h"

namespace valmor::texts {

enum class SearchMode;

// Lower case of a Windows-1252 byte as LowerCaseText lowers its UTF-8
// form: A-Z and the letters 0xC0-0xDE except 0xD7 (the multiplication sign).
unsigned char LowerAnsi(unsigned char c);

// Finds one word in Windows-1252 text, comparing the text's bytes through a
// table (lower case, or unchanged); skips ahead by the last byte compared
// (Boyer-Moore-Horspool), so most bytes of the text are never looked at.
class FoldedWord {
 public:
  FoldedWord(std::string word, bool lowerText);
  bool In(std::string_view text) const;

 private:
  std::string word_;
  std::array<unsigned char, 256> fold_{};
  std::array<size_t, 256> shift_{};
};

class TextMatcher {
 public:
  // `words` as SearchWords gives them: lowered unless `mode` is the exact
  // phrase.
  TextMatcher(std::vector<std::string> words, SearchMode mode);
  bool Matches(const store::ScannedText& text) const;

 private:
  std::vector<std::string> words_;     // UTF-8
  std::vector<FoldedWord> ansiWords_;  // the same in Windows-1252
  bool ansiExact_ = true;              // every word has a Windows-1252 form
  SearchMode mode_;
};

}  // namespace valmor::texts
