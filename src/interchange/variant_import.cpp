// Import of an exchange file into a variant.
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "interchange/variant_exchange.h"
#include "interchange/variant_text.h"
#include "platform/files/file_ops.h"
#include "store/backup_files.h"

namespace valmor::interchange {

namespace {

std::string WithLine(const char* german, const char* italian, int line) {
  return UiText(german, italian) + std::to_string(line);
}

// One run of the import: reads the blocks and writes the positions. Each
// member returns false when the run is to be undone.
class TImportRun {
 public:
  TImportRun(store::TMassenDB& massen, std::string_view bytes, const TVariantImportOptions& options,
             TVariantImportDialog& dialog, Interaction& ui)
      : massen_(massen), reader_(bytes), options_(options), dialog_(dialog), ui_(ui) {}

  // Returns true to keep what has been written and false to have RunWithBackup undo it. The
  // outcome in result tells a full run apart from a stop or an interrupt.
  bool Run() {
    const std::string from = options_.range.FromKey();
    const std::string to = options_.range.ToKey();
    TVariantBlock block;
    for (;;) {
      const TVariantRead read = reader_.Next(block);
      if (read == TVariantRead::kEnd) return true;
      // A missing price ends the run but keeps the blocks already written, so the return value is
      // true.
      if (read == TVariantRead::kMissingPrice) {
        ui_.ShowError(WithLine("Preis nicht angegeben; Zeile: ", "Manca il prezzo; riga: ",
                               reader_.MissingPriceLine()));
        result.outcome = TImportOutcome::kStopped;
        return true;
      }
      if (!IsValidCode(block.code)) {
        ui_.ShowError(
            WithLine("Kode ist nicht korrekt; Zeile: ", "Codice scorretto; riga: ", block.codeLine));
        result.outcome = TImportOutcome::kStopped;
        return true;
      }
      // An overlong line is reported, but the block is still imported.
      if (block.tooLongLine != 0) {
        ui_.ShowError(WithLine("Zeile ist zu lang; Zeile: ", "L'espressione è troppo lunga; riga: ",
                               block.tooLongLine));
      }
      // The block's code goes through the same conversion as the range bound, so the two
      // comparisons below work on the same form.
      const std::string key = TCodeRange{block.code, {}}.FromKey();
      // Blocks below the range are skipped, and reading goes on.
      if (key < from) continue;
      if (key > to) return true;  // the file is in code order
      dialog_.ShowCode(CodeToDisplay(key));
      ui_.LetPendingMessagesRun();
      if (!Take(key, block)) return false;
      // Take sets this when a question is answered with "Unterbrechen". The block was not written,
      // but earlier ones stay.
      if (result.outcome == TImportOutcome::kInterrupted) return true;
      // This is checked only after a block has been taken, so a press ends the run between blocks.
      if (dialog_.InterruptRequested()) {
        result.outcome = TImportOutcome::kInterrupted;
        return true;
      }
    }
  }

  TImportResult result;

 private:
  // Asks when asked to; false when the run is called off. `go` tells
  // whether the block is to be written.
  bool Asked(bool ask, const std::string& question, bool& go) {
    // go starts as true, so a question that is not asked lets the block be written.
    go = true;
    if (!ask) return true;
    switch (dialog_.Ask(question)) {
      case TImportAnswer::kYes:
        return true;
      case TImportAnswer::kNo:
        go = false;
        return true;
      case TImportAnswer::kInterrupt:
        go = false;
        result.outcome = TImportOutcome::kInterrupted;
        return true;
      case TImportAnswer::kCallOff:
        result.outcome = TImportOutcome::kCalledOff;
        return false;
    }
    // An answer that is not one of the four values returns false without setting an outcome.
    // ImportVariantText then counts it as failed.
    return false;
  }

  // The order is the target label line, then the title, then the file's lines. Empty options add
  // nothing.
  void AppendImported(std::vector<std::string>& lines, const TVariantBlock& block) const {
    if (!options_.targetLabel.empty()) lines.push_back("!" + options_.targetLabel);
    if (!options_.title.empty()) lines.push_back(options_.title);
    lines.insert(lines.end(), block.lines.begin(), block.lines.end());
  }

  bool Write(store::TMassen& position) {
    // A true Step() is treated like a failed write. Both set kFailed and make the run undo.
    if (store::FailureInjection::Step() || !massen_.Write(position)) {
      result.outcome = TImportOutcome::kFailed;
      return false;
    }
    return true;
  }

  bool Take(const std::string& key, const TVariantBlock& block) {
    const int variant = options_.variant;
    // The price text is converted with the euro flag of slot 0, which is also stored on new
    // positions.
    const double price = ToCurrency(true, massen_.Euro(0), ParseAmount(block.priceText));
    bool go = true;
    if (massen_.Exists(key, variant)) {
      const std::string question =
          options_.replaceExisting
              ? UiText("Bestehende Berechnungen überschre5ben?", "Sostituire i calcoli esistenti?")
              : UiText("Berechnungen zu den bestehenden summieren?",
                       "Sommare i calcoli a quelli esistenti?");
      // "No" and "Unterbrechen" leave this position unchanged. Only "call off" undoes the run.
      if (!Asked(options_.confirmExisting, question, go)) return false;
      if (!go) return true;
      // Every line is read, so extending adds to the full text and replacing starts from it.
      auto position = massen_.Read(key, variant, 0, store::MassenRead::kAllLines, false);
      // A position that exists but cannot be read is skipped without counting.
      if (!position) return true;
      if (options_.replaceExisting) position->lines.clear();
      AppendImported(position->lines, block);
      // The stored line results are dropped because the lines have changed.
      position->lineResults.clear();
      position->price = price;
      if (!Write(*position)) return false;
      ++result.changed;
      return true;
    }
    if (!Asked(options_.confirmNew, UiText("Position einfügen?", "Inserire la voce?"), go)) {
      return false;
    }
    if (!go) return true;
    store::TMassen position;
    position.code = key;
    position.variant = variant;
    position.price = price;
    position.euro = massen_.Euro(0);
    AppendImported(position.lines, block);
    // A new position is appended as a new record, not written over an existing one.
    position.recordNumber = store::kAppendRecord;
    if (!Write(position)) return false;
    ++result.inserted;
    return true;
  }

  store::TMassenDB& massen_;
  TVariantTextReader reader_;
  const TVariantImportOptions& options_;
  TVariantImportDialog& dialog_;
  Interaction& ui_;
};

}  // namespace

TImportResult ImportVariantText(store::TMassenDB& massen, std::string_view bytes,
                                const TVariantImportOptions& options, TVariantImportDialog& dialog,
                                Interaction& ui) {
  TImportRun run(massen, bytes, options, dialog, ui);
  // RunWithBackup takes the result of Run. False means the table's files have been put back.
  const bool kept = massen.RunWithBackup([&run] { return run.Run(); });
  if (!kept) {
    // A false result with no outcome set by the run is reported as a failed write.
    if (run.result.outcome == TImportOutcome::kCompleted) run.result.outcome = TImportOutcome::kFailed;
    // A called-off run is undone without a message. Only a failure is announced.
    if (run.result.outcome == TImportOutcome::kFailed) {
      ui.ShowError(UiText("Ein Fehler ist aufgetreten. Es werden die alten Daten wiederhergestellt",
                          "Si è verificato un errore. Vengono ripristinati i dati precedenti."));
    }
    // The counts are set to zero because the undo removed every insert and change.
    run.result.inserted = run.result.changed = 0;
    return run.result;
  }
  ui.ShowInformation(UiText("Import beendet.", "Import completato."));
  return run.result;
}

TImportResult ImportVariantFile(store::TMassenDB& massen, const std::filesystem::path& file,
                                const TVariantImportOptions& options, TVariantImportDialog& dialog,
                                Interaction& ui) {
  const auto bytes = files::ReadWholeFile(file);
  if (!bytes) {
    ui.ShowError(UiText("Fehler beim Offnen der Datei", "Errore nell'apertura del file"));
    // Nothing was backed up or written, and the counts stay 0.
    return {TImportOutcome::kNotOpened};
  }
  return ImportVariantText(massen, *bytes, options, dialog, ui);
}

}  // namespace valmor::interchange
