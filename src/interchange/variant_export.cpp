// Export of a variant to the exchange file.
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "foundation/label_filter.h"
#include "interchange/variant_exchange.h"
#include "interchange/variant_text.h"
#include "platform/files/file_ops.h"

namespace valmor::interchange {

namespace {

// Codes are compared in storage form, with trailing spaces removed, so that a typed bound matches
// the stored keys.
std::string TrimmedStorage(std::string_view code) {
  std::string key = CodeToStorage(code);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

// Without labels, the filtered lines are read. With labels but no filter, every line is read. With
// labels and a filter, the filtered lines are read together with their markers.
store::MassenRead ExportedLines(const TVariantExportOptions& options) {
  if (!options.withLabels) return store::MassenRead::kFiltered;
  return options.labelFilter.empty() ? store::MassenRead::kAllLines
                                     : store::MassenRead::kFilteredWithMarkers;
}

// The export proper, with the label filter set.
TExportOutcome WriteBlocks(store::TMassenDB& massen, const TVariantExportOptions& options,
                           const std::filesystem::path& file, Interaction& ui,
                           const std::function<void(const std::string&)>& showCode) {
  const int variant = options.variant;
  const std::string from = options.range.FromKey();
  const std::string to = options.range.ToKey();
  // The walk starts at the first position when no lower bound was typed, at the bound when it
  // exists, and otherwise at the next position after it.
  std::string code = options.range.from.empty() ? massen.FirstCode(variant)
                     : massen.Exists(from, variant) ? from
                                                    : massen.NextCode(from, variant);
  // Codes are compared as strings against the storage-form upper bound.
  if (code.empty() || code > to) {
    ui.ShowWarning(UiText("Keine entsprechende Position gefunden.", "Nessuna voce corrispondente"));
    return TExportOutcome::kNoPosition;
  }
  std::string text;
  const store::MassenRead mode = ExportedLines(options);
  for (; !code.empty() && code <= to; code = massen.NextCode(code, variant)) {
    const auto position = massen.Read(code, variant, 0, mode, false);
    // A code that gives no position is skipped and is not shown.
    if (!position) continue;
    const std::string display = CodeToDisplay(position->code);
    if (showCode) showCode(display);
    ui.LetPendingMessagesRun();
    // The price is converted through ToCurrency using the position's own euro flag before it goes
    // into the block.
    AppendVariantBlock(text, display, ToCurrency(position->euro, true, position->price),
                       position->lines);
  }
  // All blocks are collected in memory first, so the file is written in a single atomic step.
  if (!files::WriteFileAtomically(file, text)) {
    ui.ShowError(UiText("Fehler beim Anlegen der Datei", "Errore in creazione del file"));
    return TExportOutcome::kCreateFailed;
  }
  ui.ShowInformation(UiText("Export beendet.", "Esportazione completata."));
  return TExportOutcome::kWritten;
}

}  // namespace

std::string TCodeRange::FromKey() const { return from.empty() ? "/" : TrimmedStorage(from); }

std::string TCodeRange::ToKey() const { return to.empty() ? "a" : TrimmedStorage(to); }

TExportOutcome ExportVariantText(store::TMassenDB& massen, const TVariantExportOptions& options,
                                 const std::filesystem::path& file, Interaction& ui,
                                 const std::function<void(const std::string&)>& showCode) {
  // The filter is set on slot 0. An unreadable filter is reported and cleared, so nothing is
  // filtered afterwards.
  if (!massen.SetLabelFilter(0, options.labelFilter)) {
    ui.ShowError(UiText(LabelFilterErrorMessage()));
    massen.SetLabelFilter(0, "");
    return TExportOutcome::kInvalidFilter;
  }
  const TExportOutcome outcome = WriteBlocks(massen, options, file, ui, showCode);
  // The filter serves this export only.
  massen.SetLabelFilter(0, "");
  return outcome;
}

}  // namespace valmor::interchange
