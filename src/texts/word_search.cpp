#include "texts/word_search.h"

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "texts/catalogue_tree.h"
#include "texts/code_range.h"

namespace valmor::texts {

std::string LowerCaseText(std::string_view text) {
  std::string lower(text);
  for (size_t i = 0; i < lower.size(); ++i) {
    const auto c = static_cast<unsigned char>(lower[i]);
    if (c >= 'A' && c <= 'Z') {
      lower[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < lower.size()) {
      // U+00C0..U+00DE (but not U+00D7, the multiplication sign).
      const auto next = static_cast<unsigned char>(lower[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) lower[i + 1] = static_cast<char>(next + 32);
      ++i;
    }
  }
  return lower;
}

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

bool TextMatches(std::string_view text, const std::vector<std::string>& words, SearchMode mode) {
  if (words.empty()) return false;
  const std::string lowered = mode == SearchMode::kExactPhrase ? std::string() : LowerCaseText(text);
  const std::string_view searched = mode == SearchMode::kExactPhrase ? text : lowered;
  for (const std::string& word : words) {
    const bool found = searched.find(word) != std::string_view::npos;
    if (mode == SearchMode::kAnyWord && found) return true;
    if (mode != SearchMode::kAnyWord && !found) return false;
  }
  return mode != SearchMode::kAnyWord;
}

WordSearchResult RunWordSearch(store::TTextDB& texts, store::TextKind kind,
                               const WordSearchRequest& request) {
  WordSearchResult result;
  if (request.expression.empty()) return result;
  const std::vector<std::string> words = SearchWords(request.expression, request.mode);
  const CodeRange range(request.continueFrom.empty() ? request.fromCode : request.continueFrom,
                        request.toCode);
  std::string code = range.First(texts, kind);
  if (code.empty()) {
    result.noStartCode = true;
    return result;
  }
  for (; !code.empty(); code = range.After(texts, kind, code)) {
    const auto text = texts.Read(code, kind);
    if (!text) continue;
    const std::string& full =
        request.language == Language::German ? text->fullGerman : text->fullItalian;
    if (!TextMatches(full, words, request.mode)) continue;
    SearchHit hit;
    hit.code = code;
    hit.displayCode = CodeToDisplay(code);
    hit.shortText = ContentText(text->shortGerman, text->shortItalian);
    hit.unit = ContentText(text->unitGerman, text->unitItalian);
    if (IsHeadingText(code)) {
      hit.kind = 'T';
    } else {
      hit.price = FormatShownAmount(text->euro, text->price);
    }
    result.hits.push_back(std::move(hit));
    if (static_cast<int>(result.hits.size()) > request.maxResults) {
      result.exceeded = true;
      result.continuePoint = code;
      break;
    }
  }
  return result;
}

}  // namespace valmor::texts
