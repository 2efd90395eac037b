#pragma once
// The paragraphs of one entry of a catalogue list: a line with the entry's
// code, unit, price and currency, kept with what follows, then the entry's
// text line by line and an empty line.
#include <string_view>

#include "reports/rtf_items.h"
#include "reports/rtf_output.h"

namespace valmor {

struct CatalogueEntry {
  std::string_view code;  // as printed ("*" before the code of a special entry)
  std::string_view unit;
  double price = 0;  // in the printed currency
  int decimals = 2;
  std::string_view currency;  // "Euro", "Lire", "lire"
  std::string_view text;      // lines separated by CR LF (a lone CR or LF also breaks)
};

// The entries of one list: the paragraph openers are made once.
// `unitLine`: the "MASSEINHEIT" style ("\s2"), `text`: the "TEXT" style
// ("\s1"). An empty text prints as one blank line. Code, unit, currency and
// text are escaped.
class CatalogueEntryWriter {
 public:
  CatalogueEntryWriter(const ParagraphStyle& unitLine, const ParagraphStyle& text);
  void Write(RtfOutput& out, const CatalogueEntry& entry) const;

 private:
  RtfOutput unitOpener_;  // the unit line's opener, kept with what follows
  RtfOutput textOpener_;  // the text's opener, on a line of its own
};

// One entry written on its own.
void WriteCatalogueEntry(RtfOutput& out, const ParagraphStyle& unitLine,
                         const ParagraphStyle& text, const CatalogueEntry& entry);

}  // namespace valmor
