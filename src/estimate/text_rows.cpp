/*
 * Fills a list row from the catalogue entry of its code. SetRowFromText first normalises the code
 * to its storage key; SetRowFromKey takes a key the caller already holds.
 */
#include "estimate/text_rows.h"

#include <optional>
#include <string>

#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"

namespace valmor::estimate {

void SetRowFromText(TListSource& source, std::string_view storageCode, TTreeNode& row,
                    const TRowFromText& how, store::TTextDB::ShownWalk* shownWalk) {
  SetRowFromKey(source, StorageKeyOf(storageCode), row, how, shownWalk);
}

void SetRowFromKey(TListSource& source, const std::string& key, TTreeNode& row,
                   const TRowFromText& how, store::TTextDB::ShownWalk* shownWalk) {
  // The hidden storage code is set before any lookup. A code no archive holds therefore still
  // keeps its key and display code, and storage-key sibling searches still find it.
  row.SetHidden(kHiddenStorageCode, key);
  row.SetValue(kColCode, CodeToDisplay(key));

  const bool german = Languages().textLanguage == Language::German;
  store::TextKind kind = store::TextKind::kNone;
  std::optional<store::TText> text = shownWalk != nullptr
                                         ? shownWalk->Read(key, kind)
                                         : source.texts.ReadShown(key, ShownLanguage(), kind);
  if (text) {
    std::string& longText = german ? text->longGerman : text->longItalian;
    std::string shown;
    if (how.withAnnotation) {
      const std::string annotation = source.Annotation(key);
      if (!annotation.empty()) shown = annotation + "\r\n";
    }
    // Without an annotation, the long text is moved in rather than appended.
    if (shown.empty()) {
      shown = std::move(longText);
    } else {
      shown += longText;
    }
    // Keeps only the low seven bits of the archive number, for both column 11 and column 10.
    const int kindNumber = static_cast<int>(kind) & 0x7F;
    row.SetValue(kColText, std::move(shown));
    row.SetValue(kColUnit, std::move(german ? text->unitGerman : text->unitItalian));
    row.SetValue(kColTextKind, std::to_string(kindNumber));
    row.SetHidden(kHiddenShortText, std::move(german ? text->shortGerman : text->shortItalian));
    if (!how.headingOnly) {
      row.SetValue(how.priceColumn, FormatShownAmount(text->euro, text->price));
      row.SetValue(kColKind, std::to_string(kindNumber));
    }
  }
  // Applied even when no entry was found or only headings are wanted, so column 10 then holds the
  // letter alone.
  if (how.kind != 0) {
    row.SetValue(kColKind, std::string(1, how.kind));
    row.SetKind(how.kind);
  }
}

// Every text language other than German shows Italian.
Language ShownLanguage() {
  return Languages().textLanguage == Language::German ? Language::German : Language::Italian;
}

}  // namespace valmor::estimate
