/*
 * Writes one catalogue entry as RTF paragraphs. The constructor builds the two paragraph openers
 * once, and each Write call appends them around the entry's escaped fields: the unit line with
 * tab-separated code, unit, price and currency, then one paragraph per text line, then an empty
 * paragraph.
 */
#include "reports/rtf_catalogue_entry.h"

namespace valmor {

CatalogueEntryWriter::CatalogueEntryWriter(const ParagraphStyle& unitLine,
                                           const ParagraphStyle& text) {
  unitOpener_.Fragment("\\pard\\plain");
  unitOpener_.Fragment(unitLine.tag);
  unitOpener_.Fragment(unitLine.format);
  // "\keepn" keeps the unit line on the same page as the entry's text.
  unitOpener_.Fragment("\\keepn ");
  textOpener_.Fragment("\\pard\\plain");
  textOpener_.Fragment(text.tag);
  textOpener_.Line(text.format);
}

void CatalogueEntryWriter::Write(RtfOutput& out, const CatalogueEntry& entry) const {
  out.Append(unitOpener_);
  out.Text(entry.code);
  out.Fragment("\\tab ");
  out.Text(entry.unit);
  out.Fragment("\\tab ");
  WriteAmount(out, entry.price, entry.decimals);
  out.Fragment("\\tab ");
  out.Text(entry.currency);
  out.Line("\\par");

  out.Append(textOpener_);
  // The lines as SplitTextLines breaks them, without a string per line.
  if (entry.text.empty()) out.Fragment(" ");
  for (std::string_view rest = entry.text;;) {
    std::size_t cut = FirstLineLength(rest);
    out.Text(rest.substr(0, cut));
    out.Line("\\par ");
    if (cut == rest.size()) break;
    // A CR LF pair counts as one break; a lone CR or LF is dropped by the +1 alone. For "a\r\nb":
    // cut 1 becomes 2, three characters go, and "b" remains.
    if (rest[cut] == '\r' && cut + 1 < rest.size() && rest[cut + 1] == '\n') ++cut;
    rest.remove_prefix(cut + 1);
  }
  out.Line("\\par ");
}

void WriteCatalogueEntry(RtfOutput& out, const ParagraphStyle& unitLine, const ParagraphStyle& text,
                         const CatalogueEntry& entry) {
  // Builds both openers on every call, so a list of many entries is better served by one
  // CatalogueEntryWriter.
  CatalogueEntryWriter(unitLine, text).Write(out, entry);
}

}  // namespace valmor
