/*
 * Prints a register comparison as an RTF section of its own. WriteRegisterComparison writes
 * nothing unless the comparison's status is kOk. Otherwise a ComparisonPrinter writes the section
 * opening and page header once, then one table row per comparison row, then a closing plain
 * paragraph. When it is built, the printer derives a register layout from the source's layout,
 * then a comparison layout from that layout's row, and takes the document language from the
 * options. Short texts go through a cache keyed by code, so a code or heading code that appears on
 * several rows is read from the store only once.
 */
#include "reports/comparison_printout.h"

#include <unordered_map>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "reports/comparison_layout.h"
#include "reports/register_layout.h"
#include "reports/rtf_text.h"
#include "reports/short_texts.h"

namespace valmor {
namespace {

using accounting::RegisterComparison;
using accounting::RegisterComparisonRow;

// Holds references to the caller's output, comparison, options and source. It exists only for the
// WriteRegisterComparison call that creates it.
class ComparisonPrinter {
 public:
  ComparisonPrinter(RtfOutput& out, const RegisterComparison& comparison,
                    const TRegisterPrintOptions& options, TStatementPrintSource& source)
      : out_(out),
        c_(comparison),
        o_(options),
        s_(source),
        bilingual_(options.format == RegisterFormat::kBilingual),
        // The format without table prints the comparison in the monolingual table.
        register_(BuildRegisterLayout(
            source.layout, source.metrics,
            bilingual_ ? RegisterFormat::kBilingual : RegisterFormat::kMonolingual)),
        layout_(BuildComparisonLayout(source.layout, register_.row, bilingual_)),
        doc_(RegisterDocumentLanguage(options)) {}

  void Write() {
    SectionStart();
    for (const RegisterComparisonRow& row : c_.rows) Row(row);
    out_.Line("\\pard\\plain ");
  }

 private:
  // Looks the code up in texts_ and reads it from s_.texts only on a miss. The returned reference
  // stays valid after later inserts because unordered_map never moves its elements. Description
  // relies on this when it looks up a heading after the row's own texts.
  const ShortTexts& TextsOf(const std::string& code) {
    auto it = texts_.find(code);
    if (it == texts_.end()) it = texts_.emplace(code, ReadShortTexts(s_.texts, code)).first;
    return it->second;
  }
  static std::string Figure(double x) { return FormatNumber(x, 2); }

  void SectionStart();
  void Row(const RegisterComparisonRow& row);
  std::string Description(const RegisterComparisonRow& row);

  RtfOutput& out_;
  const RegisterComparison& c_;
  const TRegisterPrintOptions& o_;
  TStatementPrintSource& s_;
  const bool bilingual_;
  const RegisterLayout register_;
  const ComparisonLayout layout_;
  const Language doc_;
  std::unordered_map<std::string, ShortTexts> texts_;
};

void ComparisonPrinter::SectionStart() {
  const DocumentLayout& document = register_.base.document;
  out_.Line(RegisterSectionOpening(s_.layout, document.frame.borderFollowingPages, false, true));
  const std::string n = std::to_string(c_.statement);
  out_.Line("{\\header \\pard\\plain " + document.formats.header);
  out_.Line(RtfEscape("Quadro comparativo di confronto, S.A.L. " + n + " ") + "\\tab \\tab " +
            RtfEscape("Vergleichaufstellung, Baufortschritt " + n + " ") + "\\par ");
  out_.Line("\\tab Pagina/Seite - \\chpgn\\par\\par ");
  WriteComparisonHeadings(out_, layout_, doc_, c_.statement, c_.date);
  out_.Line("\\pard\\plain \\par }");
  out_.Line(RegisterSectionFooter(document.formats.footer, doc_));
}

std::string ComparisonPrinter::Description(const RegisterComparisonRow& row) {
  const ShortTexts& texts = TextsOf(row.code);
  const std::string base = CodeWithoutSuffix(row.code, CodeForm::kStorage);
  // A heading is shown only for a suffixed code. When stripping the suffix leaves nothing, or
  // leaves the code unchanged, there is no separate heading text.
  const ShortTexts* heading = base.empty() || base == row.code ? nullptr : &TextsOf(base);
  const std::string display = CodeToPrint(row.code);
  // The printed code goes before the text only on new-price rows, and only when the options ask
  // for new-price codes.
  const std::string prefix =
      row.newPriceNumber > 0 && o_.newPriceCodes ? display + " " : std::string();
  auto describe = [&](Language l) {
    std::string text;
    if (heading != nullptr) text = RtfEscape(heading->Text(l)) + "\\line ";
    return text + RtfEscape(prefix + texts.Text(l));
  };
  // A safety-cost position names its code above the description.
  std::string cell = row.IsSafety() ? RtfEscape(display) + "\\line " : std::string();
  if (bilingual_) {
    const std::string& italian = texts.unitItalian;
    const std::string& german = texts.unitGerman;
    // Example: units "m" and "m" print "Totale/Gesamt m", while "m2" and "qm" print "Totale/Gesamt
    // m2/qm".
    cell += describe(Language::Italian) + "\\par " + describe(Language::German) +
            "\\par\\qr Totale/Gesamt " +
            RtfEscape(italian == german ? italian : italian + "/" + german);
  } else {
    cell += describe(doc_) + "\\par\\qr " + RtfEscape(PickText("Gesamt ", "Totale ", doc_)) +
            RtfEscape(texts.Unit(doc_));
  }
  return cell;
}

void ComparisonPrinter::Row(const RegisterComparisonRow& row) {
  // Reports the row being printed to the caller, when a callback is set.
  if (s_.showPosition) s_.showPosition(CodeToPrint(row.code));
  std::vector<std::string> cells(kCmpColumnCount);
  cells[kCmpNumber] = std::to_string(row.number);
  // The article column shows "SIC" with the safety number, "NP" with the new-price number, or the
  // printed code. A safety row takes precedence over a new-price number.
  if (row.IsSafety()) {
    cells[kCmpArticle] = "SIC " + std::to_string(row.safetyNumber);
  } else if (row.newPriceNumber > 0) {
    cells[kCmpArticle] = "NP " + std::to_string(row.newPriceNumber);
  } else {
    cells[kCmpArticle] = RtfEscape(CodeToPrint(row.code));
  }
  cells[kCmpDescription] = Description(row);
  cells[kCmpEstimated] = Figure(row.estimated);
  cells[kCmpExecuted] = Figure(row.executed);
  // The quantity difference goes to either the "more" or the "less" column, chosen by the row's
  // positive flag; the other column stays empty. The amount difference below is placed the same
  // way.
  cells[row.positive ? kCmpMore : kCmpLess] = Figure(row.difference);
  cells[kCmpEstimatedAmount] = Figure(row.estimatedAmount);
  cells[kCmpExecutedAmount] = Figure(row.executedAmount);
  // A percentage, when present, becomes a second paragraph in the executed-amount cell.
  if (row.percent) cells[kCmpExecutedAmount] += "\\par " + ComparisonPercent(*row.percent);
  cells[row.positive ? kCmpMoreAmount : kCmpLessAmount] = Figure(row.amountDifference);
  WriteComparisonRow(out_, layout_, cells);
}

}  // namespace

void WriteRegisterComparison(RtfOutput& out, const RegisterComparison& comparison,
                             const TRegisterPrintOptions& options, TStatementPrintSource& source) {
  // Any status other than kOk writes nothing at all, not even the section opening.
  if (comparison.status != accounting::StatementStatus::kOk) return;
  ComparisonPrinter(out, comparison, options, source).Write();
}

std::string ComparisonPercent(double percent) {
  std::string text = FormatNumber(percent, 2);
  // Removes every '.' from the formatted figure, leaving only the digits and the decimal comma.
  std::erase(text, '.');
  return "(" + text + "%)";
}

}  // namespace valmor
