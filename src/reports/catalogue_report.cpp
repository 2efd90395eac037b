/*
 * Writes the catalogue list. The from- and to-codes become storage keys, and the first entry at or
 * after the from-key is found. Then the layout is built and the prologue is written, followed by
 * either the title page or a bare list-section start. The archive scan then calls a visitor for
 * each entry from that code on. The visitor filters by range, formats the code and text, and
 * writes one entry. When a sink is given, every line goes to it as written.
 */
#include "reports/catalogue_report.h"

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "estimate/sibling_order.h"
#include "reports/cost_estimate_report.h"
#include "reports/cost_estimate_walk.h"
#include "reports/rtf_catalogue_entry.h"
#include "reports/rtf_title_pages.h"

namespace valmor {
namespace {

using store::TextKind;

// The unit and text of an entry that the scan hands over with no record (read is null).
constexpr const char* kUnreadable = "(----)";

// The storage key of an entered code, "" for none.
std::string StorageKey(const std::string& entered) {
  // An empty entry gives an empty key, which BuildCatalogue reads as "start at the archive's first
  // code".
  return entered.empty() ? std::string() : estimate::StorageKeyOf(CodeToStorage(entered));
}

void WriteHead(RtfOutput& out, const TCatalogueOptions& o, const TCatalogueSource& source,
               const DocumentLayout& layout) {
  const bool german = o.language == Language::German;
  out.Line(layout.prologue);
  // When bilingual, the document language comes first: German documents get "Seite/pagina" and
  // Italian ones "Pagina/Seite".
  const std::string pageWord = o.bilingual ? (german ? "Seite/pagina" : "Pagina/Seite")
                                           : (german ? "Seite" : "Pagina");
  // Without a title page only the running header's section start is written, and CatalogueTitle is
  // never called.
  if (o.noTitlePage) {
    ListSectionStart start;
    start.titleLanguage = source.titleLanguage;
    start.pageWord = pageWord;
    start.footer = o.footer;
    start.frame = layout.frame;
    WriteListSectionStart(out, start, source.heading, layout.formats);
    return;
  }
  const TextPair title = CatalogueTitle(source.kind, source.archiveName);
  EstimateTitlePage page;
  page.documentLanguage = o.language;
  page.titleLanguage = source.titleLanguage;
  page.annexNumber = o.annexNumber;
  page.pageWord = pageWord;
  page.italianTitle = title.italian;
  page.germanTitle = title.german;
  page.footer = o.footer;
  page.frame = layout.frame;
  WriteEstimateTitlePage(out, page, source.heading, layout.formats);
}

}  // namespace

// Second slots map to the kind of their first, so they get the same title and "*" marker.
CatalogueKind CatalogueKindOf(TextKind slot) {
  switch (slot) {
    case TextKind::kSpecial:
    case TextKind::kSpecialSecond:
      return CatalogueKind::kSpecial;
    case TextKind::kProject:
    case TextKind::kProjectSecond:
      return CatalogueKind::kProject;
    default:
      return CatalogueKind::kStandard;
  }
}

TextPair CatalogueTitle(CatalogueKind kind, const std::string& archiveName) {
  switch (kind) {
    case CatalogueKind::kSpecial:
      return {"SONDERPOSITIONEN " + archiveName, "TESTI SPECIALI " + archiveName};
    case CatalogueKind::kProject:
      return {"PROJEKTTEXTE " + archiveName, "TESTI PROGETTO " + archiveName};
    case CatalogueKind::kStandard:
      break;
  }
  return {"STANDARDTEXTE " + archiveName, "TESTI STANDARD " + archiveName};
}

// kNoPosition is the only failed status, so every failure shares the cost estimate's no-position
// message.
std::string CatalogueStatusMessage(TCatalogueStatus status, Language language) {
  if (status == TCatalogueStatus::kOk) return "";
  return CostEstimateStatusMessage(TCostEstimateStatus::kNoPosition, language);
}

TCatalogueResult BuildCatalogue(const TCatalogueOptions& o, TCatalogueSource& source) {
  TCatalogueResult result;
  store::TTextDB& texts = source.texts;
  const TextKind slot = source.slot;

  // A to-code naming a group takes in the entries under it, except where it
  // is the from-code too: one entry, a heading as well, prints alone.
  const std::string fromKey = StorageKey(o.fromCode);
  const std::string toKey = StorageKey(o.toCode);
  const cost_estimate::CodeRange range{fromKey, toKey};
  // For example, from "A.1" to "A.1" prints only that entry. To "A.1" with a different from-code
  // also takes in the entries under group A.1.
  const bool single = !fromKey.empty() && fromKey == toKey;
  // The first entry at or after the from-code; none: nothing is printed.
  const std::string code = fromKey.empty()              ? texts.FirstCode(slot)
                           : texts.Exists(fromKey, slot) ? fromKey
                                                         : texts.CodeAfter(fromKey, slot);
  // When no start code is found, nothing at all is written, not even the prologue.
  if (code.empty()) {
    result.status = TCatalogueStatus::kNoPosition;
    return result;
  }

  const DocumentLayout layout = BuildCatalogueLayout(source.layout, source.metrics);
  RtfOutput& out = result.document;
  // The sink is attached before the head, so the prologue is streamed too and the result keeps
  // only what the sink has not taken.
  if (source.sink != nullptr) out.StreamTo(*source.sink);
  WriteHead(out, o, source, layout);

  const bool german = o.language == Language::German;
  // Prices are stored in the archive's own currency. ToCurrency converts them for each entry; euro
  // prints 2 decimals and lire prints none.
  const bool archiveEuro = texts.EuroOf(slot);
  const int decimals = o.euro ? 2 : 0;
  const std::string currency = o.euro ? "Euro" : (german ? "Lire" : "lire");
  const std::string marker = source.kind == CatalogueKind::kStandard ? "" : "*";
  // The unit line uses style \s2 and the text uses \s1, the two styles BuildCatalogueLayout puts
  // in the style sheet.
  const CatalogueEntryWriter writer({"\\s2", layout.formats.unit},
                                    {"\\s1", layout.formats.itemText});
  // Reused from entry to entry: a long list makes no strings per entry.
  std::string printed, text, key, display;
  // In single mode only an exact key match counts, which leaves out the entries under the named
  // group. Otherwise the code is copied into the reused key for the range check.
  const auto inRange = [&](std::string_view entry) {
    if (single) return entry == toKey;
    key.assign(entry);
    return range.Contains(key);
  };
  // Read once before the scan; it chooses between CodeToPrint and the full display form for every
  // code.
  const bool shortCodes = SuppressTrailingZeros();
  const auto visit = [&](std::string_view entryCode, const store::TText* read) {
    if (!inRange(entryCode)) return false;
    if (shortCodes) {
      display = CodeToPrint(entryCode);
    } else {
      CodeToDisplayInto(display, entryCode);
    }
    if (source.showPosition) source.showPosition(display);
    printed.assign(marker).append(display);
    // Until a record is read, the unit and text stay "(----)" and the price stays 0.
    CatalogueEntry entry{printed, kUnreadable, 0, decimals, currency, kUnreadable};
    if (read != nullptr) {
      // For German documents own is the German text and other the Italian; for Italian documents
      // the order flips.
      const bool first = german;  // the document language's text first
      const std::string& own =
          o.longText ? (first ? read->longGerman : read->longItalian)
                     : (first ? read->shortGerman : read->shortItalian);
      const std::string& other =
          o.longText ? (first ? read->longItalian : read->longGerman)
                     : (first ? read->shortItalian : read->shortGerman);
      entry.text = own;
      if (o.bilingual) {
        // Both texts are joined with CRLF, the document language first, in the buffer reused
        // across entries.
        text.assign(own).append("\r\n").append(other);
        entry.text = text;
      }
      // The unit follows the document language only, even in a bilingual list.
      entry.unit = german ? read->unitGerman : read->unitItalian;
      entry.price = ToCurrency(archiveEuro, o.euro, read->price);
    }
    writer.Write(out, entry);
    ++result.entries;
    return true;
  };
  // One language decoded where only one is printed.
  texts.ScanEntries(slot, code, visit,
                    o.bilingual ? std::nullopt : std::optional<Language>(o.language));
  // A walk that stopped early is reported next to the document, which may then be partial; the
  // status stays kOk.
  result.walkError = texts.WalkError();
  out.Line("\\par }");
  // Finish returns false when the sink refused part of the output.
  result.sinkFailed = !out.Finish();
  return result;
}

}  // namespace valmor
