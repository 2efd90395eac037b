#pragma once
// valmor-cli print catalogue: the catalogue list of a text archive named by
// its table file.
#include <string>
#include <vector>

#include "reports/rtf_output.h"

namespace valmor::cli {

// ARCHIVE.dbf, the list's own options (--kind, --from, --to, --annex,
// --long, --no-title, --currency) and the common options (--lang both was
// turned into German by the caller, which passes `bilingual`). The footers
// name `output` (or the archive's folder). Streams the document into `sink`
// as it is written; returns the exit status after writing any message. A damaged
// archive whose walk stopped early still gives the entries before the damage,
// with `damaged` set (the caller ends with a failure).
int WriteCataloguePrintout(const std::vector<std::string>& args, bool bilingual,
                           const std::string& output, const char* usage, RtfSink& sink,
                           bool& damaged);

}  // namespace valmor::cli
