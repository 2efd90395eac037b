/*
 * Joins a position's catalogue text with the text of its base code, in the shown language.
 */
#include "estimate/position_text.h"

#include "estimate/position_rows.h"
#include "estimate/sibling_order.h"
#include "estimate/text_rows.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"

namespace valmor::estimate {
namespace {

std::string WholeText(TListSource& source, std::string_view key) {
  const auto text = source.texts.Read(key, source.texts.ArchiveOf(key));
  if (!text) return {};
  // Only the shown language is taken; an empty text in it does not fall back to the other
  // language.
  return ShownLanguage() == Language::German ? text->fullGerman : text->fullItalian;
}

}  // namespace

std::string PositionTextOf(TListSource& source, std::string_view storageCode) {
  const std::string key = StorageKeyOf(storageCode);
  const std::string own = WholeText(source, key);
  const std::string base = BaseKey(key);
  if (base.empty()) return own;
  const std::string baseText = WholeText(source, base);
  if (baseText.empty()) return own;
  // For example, base text "A" and own text "B" give "A\nB". When only one of them exists, it is
  // returned alone.
  return own.empty() ? baseText : baseText + "\n" + own;
}

}  // namespace valmor::estimate
