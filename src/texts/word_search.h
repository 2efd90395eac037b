#pragma once
// The word search over the full texts of one archive: at least one word, all
// words, or the exact expression, within a code range, up to a maximum
// count of results with a point to continue from.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/bilingual.h"
#include "store/text_db.h"

namespace valmor::texts {

enum class SearchMode {
  kAnyWord,      // "Mindestens ein Wort"
  kAllWords,     // "Alle Wörter"
  kExactPhrase,  // "Genauer Ausdruck"
};

// The word list holds at most this many words; further words are left out.
inline constexpr size_t kMaxSearchWords = 20;
inline constexpr int kDefaultMaxResults = 100;

struct WordSearchRequest {
  std::string expression;
  SearchMode mode = SearchMode::kAnyWord;
  Language language = Language::German;  // which full text is searched
  std::string fromCode;                  // as typed; empty: open
  std::string toCode;                    // as typed; empty: open
  int maxResults = kDefaultMaxResults;   // the search stops once the count exceeds it
  // Continue a search that stopped at the maximum, from this code (listed
  // again as the first result); empty starts at fromCode.
  std::string continueFrom;
};

struct SearchHit {
  std::string code;         // storage form
  std::string displayCode;  // display form
  std::string shortText;    // in the text language
  std::string unit;         // in the text language
  char kind = 'P';          // T heading, P position
  std::string price;        // positions: in the shown currency
};

struct WordSearchResult {
  std::vector<SearchHit> hits;
  bool noStartCode = false;   // no code at or after the start: "Keine Position gefunden"
  bool exceeded = false;      // more results than the maximum
  std::string continuePoint;  // the last code listed when exceeded
};

// Lower case of UTF-8 text: ASCII and the Latin-1 letters (Ä, À, ...).
std::string LowerCaseText(std::string_view text);
// The words of an expression: lower case and split at blanks, or the whole
// expression unchanged for the exact phrase.
std::vector<std::string> SearchWords(std::string_view expression, SearchMode mode);
// Whether `text` matches the words (substring tests; the text is lowered
// here except for the exact phrase).
bool TextMatches(std::string_view text, const std::vector<std::string>& words, SearchMode mode);
// Whether any word (kAnyWord) or every word is held, as `holds(i)` tells
// for word i; no words hold nothing.
template <typename Holds>
bool HoldsWords(size_t wordCount, SearchMode mode, const Holds& holds) {
  if (wordCount == 0) return false;
  for (size_t i = 0; i < wordCount; ++i) {
    const bool found = holds(i);
    if (mode == SearchMode::kAnyWord && found) return true;
    if (mode != SearchMode::kAnyWord && !found) return false;
  }
  return mode != SearchMode::kAnyWord;
}

WordSearchResult RunWordSearch(store::TTextDB& texts, store::TextKind kind,
                               const WordSearchRequest& request);

}  // namespace valmor::texts
