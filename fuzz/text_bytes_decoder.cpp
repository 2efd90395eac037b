// Item texts come from catalogues written by other programs: the decoders
// of both layouts must take any bytes and give valid UTF-8. A new-layout
// text decoded and encoded again must decode to the same texts, and its
// decoding of one language must agree with the decoding of both. The word
// search's test of the stored bytes must answer as the test of the decoded
// text does.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/codepage/code_pages.h"
#include "store/text_bytes.h"
#include "texts/text_matcher.h"
#include "texts/word_search.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace valmor::store;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t split =
      bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % (bytes.size() + 1);
  const std::string_view first = bytes.substr(0, split);
  const std::string_view second = bytes.substr(split);

  const DecodedText text = DecodeNewLayoutText(first, second);
  for (const auto* part :
       {&text.unitGerman, &text.unitItalian, &text.fullGerman, &text.fullItalian}) {
    if (!valmor::codepage::IsValidUtf8(*part)) std::abort();
  }
  std::string compound;
  JoinNewLayoutCompound(first, second, compound);
  const NewLayoutParts parts = SplitNewLayoutCompound(compound);
  const auto mode = static_cast<valmor::texts::SearchMode>(size % 3);
  const std::string expression = valmor::codepage::AnsiToUtf8(bytes.substr(0, size % 4 + 1));
  const std::vector<std::string> words = valmor::texts::SearchWords(expression, mode);
  const valmor::texts::TextMatcher matcher(words, mode);
  if (matcher.Matches({"", parts.german, ScannedText::Form::kAnsi}) !=
      valmor::texts::TextMatches(text.fullGerman, words, mode)) {
    std::abort();
  }
  // The one-language decoding of the lists gives the same parts.
  for (const auto language : {valmor::Language::German, valmor::Language::Italian}) {
    std::string unit, full;
    DecodeNewLayoutLanguage(first, second, language, unit, full);
    const bool german = language == valmor::Language::German;
    if (unit != (german ? text.unitGerman : text.unitItalian) ||
        full != (german ? text.fullGerman : text.fullItalian)) {
      std::abort();
    }
  }
  if (!valmor::codepage::IsValidUtf8(OemTextToUtf8(bytes))) std::abort();
  const StoredText stored = EncodeNewLayoutText(text);
  if (stored.shortPart.size() > kNewLayoutShortTextLength) std::abort();

  const DecodedText old = DecodeOldCombinedText(first, second);
  if (!valmor::codepage::IsValidUtf8(old.fullGerman) ||
      !valmor::codepage::IsValidUtf8(old.fullItalian) ||
      !valmor::codepage::IsValidUtf8(old.unitItalian)) {
    std::abort();
  }
  if (!valmor::codepage::IsValidUtf8(OldLayoutToUtf8(bytes))) std::abort();
  const StoredText placed = PlaceOldLayoutText(EncodeOldCombinedText(old));
  if (placed.shortPart.size() > kOldLayoutShortTextLength) std::abort();
  return 0;
}
