/*
 * Copies the catalogue texts used by a variant's positions into the project archive, inside a
 * backup that the text store restores when the walk fails or is interrupted. The walk goes through
 * the variant's codes in order. For each code it may take over the base code, the code itself and
 * its headings at depths 1 to 3. Each of these is taken only when it comes from an archive the
 * caller chose. The outcome and its message come once, at the end.
 */
#include "estimate/project_text_takeover.h"

#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "store/backup_files.h"
#include "store/massen_db.h"
#include "store/text_db.h"

namespace valmor::estimate {
namespace {

using store::TextKind;

std::string TrimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class TakeoverRun {
 public:
  TakeoverRun(PositionImportStores stores, const ProjectTextTakeover& takeover,
              ImportQuestions& questions)
      : s_(stores), t_(takeover), questions_(questions) {}

  ProjectTextTakeoverResult Run();

 private:
  bool Walk(std::string code);
  // Rule of one code: false when a write failed.
  bool TakeOver(const std::string& code);

  PositionImportStores s_;
  const ProjectTextTakeover& t_;
  ImportQuestions& questions_;
  ProjectTextTakeoverResult result_;
  bool interrupted_ = false;
};

bool TakeoverRun::TakeOver(const std::string& code) {
  // A missing base or a truncation can give an empty code, which counts as done.
  if (code.empty()) return true;
  const TextKind kind = s_.texts.ArchiveOf(code);
  const bool wanted = (kind == TextKind::kStandard && t_.fromStandard) ||
                      (kind == TextKind::kSpecial && t_.fromSpecial);
  // Texts from any other archive, the project archive included, are left alone.
  if (!wanted) return true;
  auto text = s_.texts.Read(code, kind);
  if (!text) return true;
  questions_.ShowItem(CodeToDisplay(code), ContentText(text->fullGerman, text->fullItalian));
  const bool euro = s_.texts.EuroOf(TextKind::kProject);
  // The price is converted into the project archive's currency. Both record numbers are set to
  // append, so the text is written as new records.
  text->price = ToCurrency(text->euro, euro, text->price);
  text->euro = euro;
  text->recordNumber = store::kAppendRecord;
  text->italianRecordNumber = store::kAppendRecord;
  // An injected failure counts like a failed write and ends the walk.
  if (store::FailureInjection::Step() || !s_.texts.Write(TextKind::kProject, *text)) return false;
  result_.written.push_back(TrimmedRight(CodeToStorage(code)));
  return true;
}

bool TakeoverRun::Walk(std::string code) {
  for (; !code.empty(); code = s_.massen.NextCode(code, t_.variant, 0)) {
    // The assignment makes this return false, so the backup is restored. interrupted_ keeps an
    // interruption apart from a failed write.
    if (questions_.Interrupted()) return !(interrupted_ = true);
    const std::string base = TrimmedRight(CodeWithoutSuffix(code, CodeForm::kStorage));
    if (!base.empty()) {
      // With base texts off, a code that has a base is skipped entirely, its own text and headings
      // included.
      if (!t_.baseTexts) continue;
      if (!TakeOver(base)) return false;
    }
    if (!TakeOver(code)) return false;
    const bool depths[] = {t_.categories, t_.subcategories, t_.mainPositions};
    for (int depth = 1; depth <= 3; ++depth) {
      if (depths[depth - 1] && !TakeOver(TrimmedRight(TruncateCode(code, depth, CodeForm::kStorage)))) {
        return false;
      }
    }
    // Pending messages run between codes, which gives the user's interruption its chance to
    // arrive.
    s_.ui.LetPendingMessagesRun();
  }
  return true;
}

ProjectTextTakeoverResult TakeoverRun::Run() {
  const std::string first = s_.massen.FirstCode(t_.variant, 0);
  if (first.empty()) {
    s_.ui.ShowWarning(
        UiText("Keine entsprechende Position gefunden.", "Nessuna posizione corrispondente"));
    result_.outcome = ImportOutcome::kNothingFound;
    return result_;
  }
  bool walked = false;
  // walked records whether the backup ran the walk at all. When it did not, the outcome is a
  // failure and not an interruption.
  const bool kept = s_.texts.RunWithBackup(TextKind::kProject, [&] {
    walked = true;
    return Walk(first);
  });
  if (kept) {
    result_.outcome = ImportOutcome::kCompleted;
    s_.ui.ShowInformation(UiText("Import beendet.", "Import completato"));
    return result_;
  }
  // The result is reset, so codes written before the restore are not reported as written.
  result_ = {};
  // An interruption shows no message here; only a failure tells the user the old data is back.
  result_.outcome = walked && interrupted_ ? ImportOutcome::kInterrupted : ImportOutcome::kFailed;
  if (result_.outcome == ImportOutcome::kFailed) {
    s_.ui.ShowError(
        UiText("Fehler beim Importieren: die alten Daten sind wiederhergestellt.",
               "Errore durante l'importazione: sono stati ripristinati i dati precedenti."));
  }
  return result_;
}

}  // namespace

ProjectTextTakeoverResult TakeOverProjectTexts(PositionImportStores stores,
                                               const ProjectTextTakeover& takeover,
                                               ImportQuestions& questions) {
  return TakeoverRun(stores, takeover, questions).Run();
}

}  // namespace valmor::estimate
