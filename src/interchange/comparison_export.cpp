/*
 * Runs one comparison export from start to end. It opens the model through ModelFill, gathers
 * either variant rows or measured rows, writes them into the model's first sheet and saves the
 * result under the output path. Every failure before writing sets its status and message and
 * returns without saving; only a failed save comes after the sheet is filled.
 * SuggestedComparisonName gives the default file name.
 */
#include "interchange/comparison_export.h"

#include "foundation/active_code_structure.h"
#include "platform/sheet/model_fill.h"

namespace valmor::interchange {

ComparisonOutcome ExportComparison(const ComparisonRequest& request, RowSources& sources,
                                   const std::filesystem::path& model,
                                   const std::filesystem::path& output) {
  ComparisonOutcome outcome;
  sheet::SheetMessage error;
  auto fill = sheet::ModelFill::Open(model, error);
  // The message puts the model's own error text after the path, in each language.
  if (!fill) {
    outcome.status = ComparisonStatus::kModelNotOpened;
    outcome.message = {"Fehler beim Öffnen der Vorlage! " + model.string() + "\n" + error.german,
                       "Errore durante l'apertura della tabella " + model.string() + "\n" +
                           error.italian};
    return outcome;
  }
  const bool variants = request.kind == ComparisonKind::kVariants;
  const ComparisonRows rows =
      variants ? CollectVariantRows(sources, request.first, request.second, request.labels)
               : CollectMeasuredRows(sources, request.first, request.book, request.labels,
                                     request.appendNewPrices);
  // Any status but kOk ends the export here with nothing written; kNoPosition carries no message.
  switch (rows.status) {
    case RowsStatus::kOk:
      break;
    case RowsStatus::kLabelFilterError:
      outcome.status = ComparisonStatus::kLabelFilterError;
      outcome.message = {"Fehler in der Kürzelangabe", "Errore nella specifica delle sigle"};
      return outcome;
    case RowsStatus::kNoPosition:
      outcome.status = ComparisonStatus::kNoPosition;
      return outcome;
    case RowsStatus::kUnreadable:
      outcome.status = ComparisonStatus::kUnreadable;
      outcome.message = {"Position " + CodeToDisplay(rows.unreadableCode) + " nicht lesbar",
                         "Voce " + CodeToDisplay(rows.unreadableCode) + " non leggibile"};
      return outcome;
  }
  // The variant model leaves F1 and J1 empty for these headings; the cost model has fixed texts
  // there.
  if (variants) {
    fill->SetText(0, 5, request.firstHeading);
    fill->SetText(0, 9, request.secondHeading);
  }
  outcome.positionRows = static_cast<int>(rows.rows.size());
  // The sign is flipped, so a project value of 5 is passed as -5.0; zero is passed as a plain 0.0
  // and not negated.
  outcome.totalsRow = WriteComparisonSheet(*fill, request.kind, rows.rows,
                                           request.vaufab == 0 ? 0.0 : -request.vaufab);
  const sheet::WriteResult written = fill->Save(output);
  // The row counts stay set; only the status and the message report the failure.
  if (!written.ok) {
    outcome.status = ComparisonStatus::kSaveFailed;
    outcome.message = {written.error.german, written.error.italian};
  }
  return outcome;
}

std::string SuggestedComparisonName(ComparisonKind kind, Language language, int first,
                                    int secondOrBook) {
  const bool german = language == Language::German;
  if (kind == ComparisonKind::kVariants) {
    return std::string(german ? "Vergleich zwischen Varianten" : "Compoarazione tra varianti") +
           "_" + std::to_string(first) + "_" + std::to_string(secondOrBook) + ".xlsx";
  }
  // Any other kind names only the book: book 3 in German gives "Vergleich_3.xlsx".
  return std::string(german ? "Vergleich" : "Perizia") + "_" + std::to_string(secondOrBook) +
         ".xlsx";
}

}  // namespace valmor::interchange
