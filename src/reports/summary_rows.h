#pragma once
// The rows the summaries of the estimate reports are made of (label rows,
// amount rows, percentage rows, category rows and headings, in one
// language and one currency), and the amounts of a variant's economic
// framework computed from the categories a walk collected.
#include <string>
#include <vector>

#include "estimate/cost_summary.h"
#include "reports/cost_estimate_run.h"

namespace valmor::cost_estimate {

struct SummaryCell {
  int width = 0;        // mm
  std::string content;  // markup
  bool right = false;
  bool border = false;  // top border of width 10
  bool bottom = false;  // bottom-aligned
};

class SummaryRows {
 public:
  // `euro`: amounts in euro, else in lire.
  SummaryRows(Run& run, Language language, bool euro);

  Run& run() { return run_; }
  Language language() const { return language_; }
  const std::string& Currency() const { return currency_; }
  bool Euro() const { return euro_; }
  std::string T(const char* german, const char* italian) const;
  // A project-currency amount as the summary prints it (escaped).
  std::string Amount(double x) const;
  // Label, tab, percentage, "%", "von"/"su" and the currency, right-aligned
  // at the end of the label cell; `extra` is a further word of the label.
  std::string PercentText(const std::string& label, double percent,
                          const std::string& extra = {}) const;

  // `paragraphWords`: further control words of the cells' paragraph.
  void Row(const std::vector<SummaryCell>& cells, int spaceBefore,
           const std::string& paragraphWords = {});
  // Cells 6, 114, 33 and 12 mm: label, amount, currency.
  void AmountRow(const std::string& label, double amount, bool border, int spaceBefore = 0);
  // The label cell only; `markup` is placed as it is (a bold label).
  void LabelRow(const std::string& label, int spaceBefore = 0);
  void LabelMarkupRow(const std::string& markup, int spaceBefore = 0);
  // Cells 6, 81, 33, 33 and 12 mm: percentage text, base, amount, currency.
  void PercentRow(const std::string& text, double base, double amount);
  void Heading(const std::string& title);
  void SectionHeading(const std::string& title);
  // The short text of a category in the summary's language; the pair given
  // when the catalogue has none.
  std::string CategoryText(const std::string& key, const char* german, const char* italian);
  // Cells 10 mm, code, text, amount and currency (bottom-aligned).
  void CategoryRow(const std::string& printed, const std::string& text, double amount, bool border,
                   int spaceBefore = 0);
  // The same with markup in the text cell and no amount when `amount` is empty.
  void CategoryCells(const std::string& printed, const std::string& textMarkup,
                     const std::string& amount, bool border, int spaceBefore = 0);

 private:
  int CodeWidth() const;

  Run& run_;
  Language language_;
  bool euro_;
  std::string currency_;
};

// What a summary entry is: an ordinary category, one of the categories 98
// and 99 held back for section B, or the separate safety section.
enum class SummaryRole { kWorks, kChapter98, kChapter99, kSafety };
SummaryRole RoleOf(const Run& run, const SummaryEntry& entry);

// The economic framework of one variant: the inputs summed from the
// summary entries (the first or, with `second`, the second variant's
// amounts) and what follows from them with the percentages.
struct SummaryFigures {
  estimate::TCostInputs inputs;
  estimate::TCostSummary summary;
};
// `safetyPositions`: the variant's safety positions' amount, used when
// they are not printed apart.
SummaryFigures ComputeSummaryFigures(const Run& run, const estimate::TPercentages& percentages,
                                     double safetyPositions, bool second = false);

// The amount of an entry for the first or the second variant.
inline double AmountOf(const SummaryEntry& entry, bool second) {
  return second ? entry.secondAmount : entry.amount;
}
inline double AmountOf(const SummarySub& sub, bool second) {
  return second ? sub.secondAmount : sub.amount;
}

}  // namespace valmor::cost_estimate
