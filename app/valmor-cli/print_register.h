#pragma once
// valmor-cli print register: the accounting register of a progress
// statement, built on the project opened for reading and streamed into its
// output.
#include <string>
#include <vector>

#include "accounting/statement_positions.h"
#include "estimate_project.h"
#include "foundation/bilingual.h"
#include "reports/statement_print_setup.h"
#include "reports/rtf_output.h"

namespace valmor::cli {

// PROJECTDIR --statement S [--format plain|table] [--full] [--paid]
// [--filter TAG] [--annex TEXT] [--currency lire|euro] [--new-price-codes]
// [--compare [--variant V] [--new-prices-in-variant]] and the common options (--lang both was turned into German by the
// caller, which passes `bilingual`: the bilingual table). Returns the exit
// status after writing any message; `name` is the document's name.
int WriteRegisterPrintout(const std::vector<std::string>& args, bool bilingual,
                          const std::string& output, const char* usage, EstimateProject& project,
                          RtfSink& sink, std::string& name);

// Takes "--annex TEXT" (at most 7 characters), "--currency lire|euro" and,
// with `filter`, "--filter TAG" out of `args`; false with the reason in
// `error` for a bad one.
bool TakeAccountingChoices(std::vector<std::string>& args, std::string& annex, bool& euro,
                           std::string* filter, std::string& error);

// The message for a register or summary that could not be computed; a
// scratch table that could not be written names its file.
std::string RegisterStatusText(accounting::StatementStatus status, Language language,
                               const TStatementPrintProject& setup);

// PROJECTDIR --statement S [--with-lists] [--dates] [--annex TEXT]
// [--currency lire|euro] [--new-price-codes] and the common options: the
// register summary, streamed like the register.
int WriteSummaryPrintout(const std::vector<std::string>& args, const std::string& output,
                         const char* usage, EstimateProject& project, RtfSink& sink,
                         std::string& name);

}  // namespace valmor::cli
