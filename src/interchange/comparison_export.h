#pragma once
// The comparison workbooks as a whole: opens the model, gathers the rows,
// fills the model's first sheet and saves the result as a new workbook.
// Nothing is saved when the model cannot be opened, the label filter is
// invalid, the variant comparison finds no position, or a position of the
// cost comparison cannot be read.
#include <filesystem>
#include <string>

#include "foundation/bilingual.h"
#include "interchange/comparison_rows.h"
#include "interchange/comparison_sheet.h"

namespace valmor::interchange {

struct ComparisonRequest {
  ComparisonKind kind = ComparisonKind::kVariants;
  int first = 0;   // variant a, or the variant of the cost comparison
  int second = 0;  // variant b of the variant comparison
  int book = 0;    // cost comparison: books 1 .. book (0: none)
  std::string labels;           // the "Kürzel" field
  bool appendNewPrices = false;  // cost comparison: the new prices after the variant
  double vaufab = 0;            // contract surcharge (+) or discount (-) of the project, %
  // Variant comparison: the headings of F1 and J1 (VariantHeading).
  std::string firstHeading, secondHeading;
};

enum class ComparisonStatus {
  kWritten,
  kModelNotOpened,
  kLabelFilterError,
  kNoPosition,
  kUnreadable,
  kSaveFailed,
};

struct ComparisonOutcome {
  ComparisonStatus status = ComparisonStatus::kWritten;
  int positionRows = 0;
  int totalsRow = 0;  // u, counted from 1
  TextPair message;   // what went wrong, both languages (empty for kNoPosition)
};

ComparisonOutcome ExportComparison(const ComparisonRequest& request, RowSources& sources,
                                   const std::filesystem::path& model,
                                   const std::filesystem::path& output);

// "Vergleich zwischen Varianten_1_2.xlsx" / "Perizia_3.xlsx": the window's
// caption in the dialogue language with the variant numbers or the book.
std::string SuggestedComparisonName(ComparisonKind kind, Language language, int first,
                                    int secondOrBook);

}  // namespace valmor::interchange
