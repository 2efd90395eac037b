#pragma once
// The comparison table at the end of the accounting register document: a
// landscape section of its own with its page header (titles and column
// headings) and the signature footer, then a row per position and per new
// price. The format without table prints it in the monolingual table. It
// lays out what CompareRegisterWithVariant returns; a comparison whose label
// filter was invalid writes nothing (the caller names the fault).
#include "accounting/register_comparison.h"
#include "reports/register_printout.h"
#include "reports/rtf_output.h"

namespace valmor {

void WriteRegisterComparison(RtfOutput& out, const accounting::RegisterComparison& comparison,
                             const TRegisterPrintOptions& options, TStatementPrintSource& source);

// "(%.2f%%)": the executed quantity in per cent of the estimate, two
// decimals with a decimal comma and no thousands separator ("(120,00%)").
std::string ComparisonPercent(double percent);

}  // namespace valmor
