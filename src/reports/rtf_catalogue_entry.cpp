#include "reports/rtf_catalogue_entry.h"

namespace valmor {

void WriteCatalogueEntry(RtfOutput& out, const ParagraphStyle& unitLine,
                         const ParagraphStyle& text, const CatalogueEntry& entry) {
  out.Fragment("\\pard\\plain");
  out.Fragment(unitLine.tag);
  out.Fragment(unitLine.format);
  out.Fragment("\\keepn ");
  out.Text(entry.code);
  out.Fragment("\\tab ");
  out.Text(entry.unit);
  out.Fragment("\\tab ");
  WriteAmount(out, entry.price, entry.decimals);
  out.Fragment("\\tab ");
  out.Text(entry.currency);
  out.Line("\\par");

  out.Fragment("\\pard\\plain");
  out.Fragment(text.tag);
  out.Line(text.format);
  // The lines as SplitTextLines breaks them, without a string per line.
  if (entry.text.empty()) out.Fragment(" ");
  for (std::string_view rest = entry.text;;) {
    std::size_t cut = 0;
    while (cut < rest.size() && rest[cut] != '\r' && rest[cut] != '\n') ++cut;
    out.Text(rest.substr(0, cut));
    out.Line("\\par ");
    if (cut == rest.size()) break;
    if (rest[cut] == '\r' && cut + 1 < rest.size() && rest[cut + 1] == '\n') ++cut;
    rest.remove_prefix(cut + 1);
  }
  out.Line("\\par ");
}

}  // namespace valmor
