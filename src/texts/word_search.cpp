/*
 * Lowers UTF-8 text for case-free matching, splits a search expression into words and runs a word
 * search over one archive's full texts. The search walks the archive from the first code of the
 * range and tests the stored text of the chosen language with a TextMatcher. It collects at most
 * one code more than the maximum, then reads those entries whole and turns them into hits. Passing
 * the maximum marks the result exceeded and keeps the code to continue from.
 */
#include "texts/word_search.h"

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "texts/catalogue_tree.h"
#include "texts/code_range.h"
#include "texts/text_matcher.h"

namespace valmor::texts {

namespace {

// Lowers `text` into `out` (reusing its storage).
void LowerInto(std::string_view text, std::string& out) {
  // The copy is lowered in place: ASCII capitals by adding 32, and two-byte Latin-1 capitals with
  // lead byte 0xC3 by raising the second byte by 32. For example "Ä" is C3 84 and becomes C3 A4,
  // "ä". No byte is added or removed, so the length stays the same.
  out.assign(text);
  char* bytes = out.data();
  const size_t size = out.size();
  for (size_t i = 0; i < size; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      if (c >= 'A' && c <= 'Z') bytes[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < size) {
      // U+00C0..U+00DE (but not U+00D7, the multiplication sign).
      const auto next = static_cast<unsigned char>(bytes[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) bytes[i + 1] = static_cast<char>(next + 32);
      // The second byte is stepped over whether or not it changed, so it is never taken as a lead
      // byte.
      ++i;
    }
  }
}

}  // namespace

std::string LowerCaseText(std::string_view text) {
  std::string lower;
  LowerInto(text, lower);
  return lower;
}

// Only blanks split words, and runs of blanks give no empty words. For example "  Muro  Ä " in
// kAnyWord gives "muro" and "ä". Words past kMaxSearchWords are dropped, and the exact phrase
// keeps its case and blanks.
std::vector<std::string> SearchWords(std::string_view expression, SearchMode mode) {
  std::vector<std::string> words;
  if (expression.empty()) return words;
  if (mode == SearchMode::kExactPhrase) {
    words.emplace_back(expression);
    return words;
  }
  const std::string lower = LowerCaseText(expression);
  size_t pos = 0;
  while (words.size() < kMaxSearchWords) {
    pos = lower.find_first_not_of(' ', pos);
    if (pos == std::string::npos) break;
    const size_t end = lower.find(' ', pos);
    words.push_back(lower.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (end == std::string::npos) break;
    pos = end;
  }
  return words;
}

// The exact phrase is searched in the text as stored, so case matters there. For the other modes
// the text is lowered into a thread_local buffer that every call on the thread reuses.
bool TextMatches(std::string_view text, const std::vector<std::string>& words, SearchMode mode) {
  std::string_view searched = text;
  if (mode != SearchMode::kExactPhrase) {
    // One buffer for the lowered texts of a whole search.
    thread_local std::string lowered;
    LowerInto(text, lowered);
    searched = lowered;
  }
  return HoldsWords(words.size(), mode, [&](size_t word) {
    return searched.find(words[word]) != std::string_view::npos;
  });
}

namespace {

// Lists the text found; true when the maximum is exceeded.
bool AddHit(const store::TText& text, const WordSearchRequest& request, WordSearchResult& result) {
  SearchHit hit;
  hit.code = text.code;
  hit.displayCode = CodeToDisplay(text.code);
  hit.shortText = ContentText(text.shortGerman, text.shortItalian);
  hit.unit = ContentText(text.unitGerman, text.unitItalian);
  if (IsHeadingText(text.code)) {
    hit.kind = 'T';
  } else {
    hit.price = FormatShownAmount(text.euro, text.price);
  }
  result.hits.push_back(std::move(hit));
  // For example, with maxResults 100 hits 1 to 100 return false. The 101st is still listed, sets
  // exceeded and becomes the continue point, which a continued search lists again first.
  if (static_cast<int>(result.hits.size()) <= request.maxResults) return false;
  result.exceeded = true;
  result.continuePoint = text.code;
  return true;
}

}  // namespace

WordSearchResult RunWordSearch(store::TTextDB& texts, store::TextKind kind,
                               const WordSearchRequest& request) {
  WordSearchResult result;
  // An empty expression gives an empty result with noStartCode left false.
  if (request.expression.empty()) return result;
  std::vector<std::string> words = SearchWords(request.expression, request.mode);
  const CodeRange range(request.continueFrom.empty() ? request.fromCode : request.continueFrom,
                        request.toCode);
  const std::string first = range.First(texts, kind);
  if (first.empty()) {
    result.noStartCode = true;
    return result;
  }
  // No words match nothing.
  if (words.empty()) return result;
  // One walk of the index that tests only the searched language's text of
  // each entry, as stored; the entries found are read whole afterwards.
  const size_t enough = request.maxResults < 0 ? 1 : static_cast<size_t>(request.maxResults) + 1;
  std::vector<std::string> found;
  TextMatcher matcher(std::move(words), request.mode);
  texts.ScanFullTexts(kind, request.language, first, [&](const store::ScannedText& text) {
    // The callback returns false once a code falls outside the range or enough codes are found.
    if (!range.Includes(text.code)) return false;
    if (matcher.Matches(text)) found.emplace_back(text.code);
    return found.size() < enough;
  });
  for (const std::string& code : found) {
    const std::optional<store::TText> text = texts.Read(code, kind);
    // An entry that can no longer be read is skipped; AddHit returning true ends the listing.
    if (text && AddHit(*text, request, result)) break;
  }
  return result;
}

}  // namespace valmor::texts
