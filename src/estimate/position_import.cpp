/*
 * Copies a range of positions from a source variant and slot into the target variant of slot 0,
 * asking about each position through ImportQuestions. ImportPositions builds a PositionImportRun.
 * Its Run checks the settings, finds the first code, and then walks the codes with NextCode inside
 * nested backup scopes of the measurement store and the project texts. A false return from Walk
 * makes RunWithBackup report the run as not kept, and Run then reports an interruption or a
 * restore. For each code, Process chooses between appending to an existing position and copying it
 * new. With slot 1 as the source, Process also copies the project text and the base code's text.
 */
#include "estimate/position_import.h"

#include <optional>
#include <vector>

#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "store/backup_files.h"
#include "store/massen_db.h"
#include "store/text_db.h"

namespace valmor::estimate {
namespace {

using store::TextKind;

std::string TrimmedRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// Storage codes are compared with trailing spaces removed, here and in WithinUpperBound.
std::string StorageOf(std::string_view code) { return TrimmedRight(CodeToStorage(code)); }

std::string ShortText(const store::TText& text) {
  // Each language takes its full text, or its short text when the full one is empty.
  return ContentText(text.fullGerman.empty() ? text.shortGerman : text.fullGerman,
                     text.fullItalian.empty() ? text.shortItalian : text.fullItalian);
}

std::optional<store::TText> SourceText(store::TTextDB& texts, std::string_view code, bool source) {
  // With `source` set, the second project and special archives are tried first, then the archive
  // ArchiveOf names for the code.
  if (source) {
    for (const TextKind kind : {TextKind::kProjectSecond, TextKind::kSpecialSecond}) {
      if (auto text = texts.Read(code, kind)) return text;
    }
  }
  const TextKind kind = texts.ArchiveOf(code);
  if (kind == TextKind::kNone) return std::nullopt;
  return texts.Read(code, kind);
}

class PositionImportRun {
 public:
  PositionImportRun(PositionImportStores stores, const PositionImport& import,
                    ImportQuestions& questions)
      : s_(stores), import_(import), questions_(questions) {}

  PositionImportResult Run();

 private:
  enum class Step { kDone, kSkipped, kInterrupted, kFailed };

  bool Valid();
  std::string FirstCode();
  // An empty toCode leaves the range open at the top.
  bool InRange(std::string_view code) const {
    return import_.toCode.empty() || WithinUpperBound(code, toKey_);
  }
  // The loop over the range; false when it was called off or a write failed.
  bool Walk(std::string code);
  Step Process(const std::string& code);
  // Asks when `ask`; kDone for "Ja" (or no question).
  Step Agree(bool ask, const std::string& german, const std::string& italian);
  store::TMassen Read(const std::string& code);
  std::vector<std::string> LeadingLines() const;
  bool Copy(const store::TMassen& source);
  bool Append(const store::TMassen& source);
  bool WriteProjectText(store::TText text);
  Step TakeBaseText(const std::string& code);
  bool FromProject() const { return import_.sourceSlot == 1; }

  PositionImportStores s_;
  const PositionImport& import_;
  ImportQuestions& questions_;
  PositionImportResult result_;
  std::string toKey_;
  // Set when the user called the walk off. Both an interruption and a failed write make Walk
  // return false, and this flag lets Run tell them apart.
  bool interrupted_ = false;
};

bool PositionImportRun::Valid() {
  // A target label must be empty or start with "!".
  if (!import_.targetLabel.empty() && import_.targetLabel.front() != '!') {
    s_.ui.ShowWarning(UiText("Kürzel ohne ! am Anfang", "Sigla non inizia con !"));
    return false;
  }
  // The filter is set even when the label list is empty, replacing any earlier one; only a
  // non-empty list that the store rejects stops the run.
  const bool filterValid = s_.massen.SetLabelFilter(import_.sourceSlot, import_.sourceLabels);
  if (!import_.sourceLabels.empty() && !filterValid) {
    s_.ui.ShowError(
        UiText("Fehler in der Kürzelangabe", "Errore nella specifica delle sigle"));
    return false;
  }
  // In slot 0, equal source and target variants would import a variant into itself.
  if (import_.sourceSlot == 0 && import_.sourceVariant == import_.targetVariant) {
    s_.ui.ShowError(UiText("Quell- und Zielvariante sind gleich",
                           "La variante sorgente e quella di destinazione coincidono"));
    return false;
  }
  return true;
}

std::string PositionImportRun::FirstCode() {
  const int slot = import_.sourceSlot;
  const int variant = import_.sourceVariant;
  // With no start code, the walk begins at the slot's first code. Otherwise it begins at the start
  // code when it exists under the filter, or else at the next code after it.
  if (import_.fromCode.empty()) return s_.massen.FirstCode(variant, slot);
  const std::string from = StorageOf(import_.fromCode);
  if (s_.massen.ExistsFiltered(from, variant, slot)) return from;
  return s_.massen.NextCode(from, variant, slot);
}

PositionImportResult PositionImportRun::Run() {
  if (!Valid()) return result_;
  // toKey_ must be set before FirstCode's result is checked by InRange.
  if (!import_.toCode.empty()) toKey_ = StorageOf(import_.toCode);
  const std::string first = FirstCode();
  // "Nothing found" also covers a first code that lies beyond the upper bound.
  if (first.empty() || !InRange(first)) {
    s_.ui.ShowWarning(
        UiText("Keine entsprechende Position gefunden.", "Nessuna voce corrispondente"));
    result_.outcome = ImportOutcome::kNothingFound;
    return result_;
  }
  bool walked = false;
  // The text backup runs inside the measurement backup. `walked` records that the inner callback
  // ran at all, so a backup that fails before Walk counts as a failure, not an interruption.
  const bool kept = s_.massen.RunWithBackup([&] {
    return s_.texts.RunWithBackup(TextKind::kProject, [&] {
      walked = true;
      return Walk(first);
    });
  });
  if (kept) {
    result_.outcome = ImportOutcome::kCompleted;
    s_.ui.ShowInformation(UiText("Import beendet.", "Import completato."));
    return result_;
  }
  const int skipped = result_.skipped;
  // When nothing was kept, the copied, appended and text counts are cleared, and only the skipped
  // count survives.
  result_ = {};
  result_.skipped = skipped;
  if (walked && interrupted_) {
    result_.outcome = ImportOutcome::kInterrupted;
    s_.ui.ShowInformation(UiText("Import unterbrochen: das Projekt ist unverändert.",
                                 "Importazione interrotta: il progetto è invariato."));
  } else {
    result_.outcome = ImportOutcome::kFailed;
    s_.ui.ShowError(
        UiText("Fehler beim Importieren: die alten Daten sind wiederhergestellt.",
               "Errore durante l'importazione: sono stati ripristinati i dati precedenti."));
  }
  return result_;
}

bool PositionImportRun::Walk(std::string code) {
  while (!code.empty() && InRange(code)) {
    // The assignment records the interruption and the negation returns false; the check runs
    // before each code.
    if (questions_.Interrupted()) return !(interrupted_ = true);
    switch (Process(code)) {
      case Step::kInterrupted:
        interrupted_ = true;
        return false;
      case Step::kFailed:
        return false;
      case Step::kSkipped:
        ++result_.skipped;
        break;
      case Step::kDone:
        break;
    }
    s_.ui.LetPendingMessagesRun();
    // The next code comes from the source variant and slot, under the filter set in Valid.
    code = s_.massen.NextCode(code, import_.sourceVariant, import_.sourceSlot);
  }
  return true;
}

store::TMassen PositionImportRun::Read(const std::string& code) {
  // Without withLabels only filtered lines are read. With it, every line is read when no labels
  // are given, and otherwise the filtered lines come with their markers.
  const store::MassenRead mode = !import_.withLabels ? store::MassenRead::kFiltered
                                 : import_.sourceLabels.empty()
                                     ? store::MassenRead::kAllLines
                                     : store::MassenRead::kFilteredWithMarkers;
  auto position =
      s_.massen.Read(code, import_.sourceVariant, import_.sourceSlot, mode, FromProject());
  // A missing source gives a position with only its code set, so it carries no lines.
  if (!position) {
    store::TMassen empty;
    empty.code = code;
    return empty;
  }
  return *position;
}

PositionImportRun::Step PositionImportRun::Agree(bool ask, const std::string& german,
                                                 const std::string& italian) {
  if (!ask) return Step::kDone;
  switch (questions_.Ask(UiText(german, italian))) {
    case ImportAnswer::kYes:
      return Step::kDone;
    case ImportAnswer::kInterrupt:
      return Step::kInterrupted;
    // Any other answer skips the position.
    default:
      return Step::kSkipped;
  }
}

PositionImportRun::Step PositionImportRun::Process(const std::string& code) {
  const store::TMassen source = Read(code);
  questions_.ShowItem(CodeToDisplay(code), ImportedPositionText(s_.texts, code, FromProject()));
  const bool exists = s_.massen.Exists(code, import_.targetVariant, 0);
  const TextKind kind = source.archiveKind;
  // A new position whose text is only in the special second archive, or in none, cannot get a text
  // from the project. It is skipped, or the walk is interrupted, without writing anything.
  if (FromProject() && !exists &&
      (kind == TextKind::kSpecialSecond || kind == TextKind::kNone)) {
    const ImportAnswer answer = questions_.Notice(UiText(
        "Text nicht verfügbar, kann nicht kopiert werden", "Testo non trovato, non può essere copiato"));
    return answer == ImportAnswer::kInterrupt ? Step::kInterrupted : Step::kSkipped;
  }
  // For an existing target, only lines are added; its price stays as it is.
  if (exists) {
    const Step agreed = Agree(import_.askAdd, "Position zur bestehenden summieren?",
                              "Sommare la voce a quelle esistente?");
    if (agreed != Step::kDone) return agreed;
    if (!Append(source)) return Step::kFailed;
    ++result_.appended;
    return Step::kDone;
  }
  // The project text goes along only when the source text sits in kProjectSecond and the target
  // has no kProject text for the code.
  const bool withProjectText = FromProject() && kind == TextKind::kProjectSecond &&
                               !s_.texts.Exists(code, TextKind::kProject);
  const Step agreed =
      withProjectText
          ? Agree(import_.askNewProj, "Position einfügen und entsprechenden Projekttext kopieren?",
                  "Inseririe la voce e copiare il relativo testo progetto?")
          : Agree(import_.askCopy, "Position einfügen?", "Inserire la voce?");
  if (agreed != Step::kDone) return agreed;
  if (!Copy(source)) return Step::kFailed;
  ++result_.copied;
  if (withProjectText) {
    const auto text = s_.texts.Read(code, TextKind::kProjectSecond);
    // The position is already written at this point, so a missing text or a failed text write
    // fails the step and ends the walk.
    if (!text || !WriteProjectText(*text)) return Step::kFailed;
  }
  if (!FromProject()) return Step::kDone;
  const Step base = TakeBaseText(code);
  // A declined or unavailable base text still counts the copied position as done.
  return base == Step::kSkipped ? Step::kDone : base;
}

std::vector<std::string> PositionImportRun::LeadingLines() const {
  std::vector<std::string> lines;
  // The label comes first, then the title.
  if (!import_.targetLabel.empty()) lines.push_back(import_.targetLabel);
  if (!import_.title.empty()) lines.push_back(import_.title);
  return lines;
}

bool PositionImportRun::Copy(const store::TMassen& source) {
  store::TMassen position;
  position.code = source.code;
  position.variant = import_.targetVariant;
  // The new position takes the currency of slot 0, and the source price is converted to it.
  position.euro = s_.massen.Euro(0);
  position.price = ToCurrency(source.euro, position.euro, source.price);
  // noFormulas leaves the position without lines, the leading ones included.
  if (!import_.noFormulas) {
    position.lines = LeadingLines();
    position.lines.insert(position.lines.end(), source.lines.begin(), source.lines.end());
  }
  position.recordNumber = store::kAppendRecord;
  // When FailureInjection::Step returns true, it counts as a failed write and nothing is written.
  return !store::FailureInjection::Step() && s_.massen.Write(position);
}

bool PositionImportRun::Append(const store::TMassen& source) {
  auto target = s_.massen.Read(source.code, import_.targetVariant, 0, store::MassenRead::kAllLines,
                               false);
  if (!target) return false;
  // The leading lines are appended even with noFormulas, unlike in Copy.
  for (const std::string& line : LeadingLines()) target->lines.push_back(line);
  if (!import_.noFormulas) {
    target->lines.insert(target->lines.end(), source.lines.begin(), source.lines.end());
  }
  return !store::FailureInjection::Step() && s_.massen.Write(*target);
}

bool PositionImportRun::WriteProjectText(store::TText text) {
  const bool euro = s_.texts.EuroOf(TextKind::kProject);
  // The price is converted to the currency of the project archive. Both record numbers are set to
  // append, so the German and Italian texts are written as new records.
  text.price = ToCurrency(text.euro, euro, text.price);
  text.euro = euro;
  text.recordNumber = store::kAppendRecord;
  text.italianRecordNumber = store::kAppendRecord;
  if (store::FailureInjection::Step() || !s_.texts.Write(TextKind::kProject, text)) return false;
  ++result_.texts;
  return true;
}

PositionImportRun::Step PositionImportRun::TakeBaseText(const std::string& code) {
  const std::string base = TrimmedRight(CodeWithoutSuffix(code, CodeForm::kStorage));
  // A code without a base, or whose base already has a text in some archive, needs no base text.
  if (base.empty() || s_.texts.ArchiveOf(base) != TextKind::kNone) return Step::kSkipped;
  std::optional<store::TText> text;
  for (const TextKind kind : {TextKind::kProjectSecond, TextKind::kSpecialSecond}) {
    if ((text = s_.texts.Read(base, kind))) break;
  }
  if (!text) return Step::kSkipped;
  const Step agreed = Agree(true, "Muttertext kopieren?", "Copiare testo madre?");
  // A "no" still leaves the copied position done; only an interruption is passed on.
  if (agreed != Step::kDone) return agreed == Step::kInterrupted ? agreed : Step::kSkipped;
  return WriteProjectText(*text) ? Step::kDone : Step::kFailed;
}

}  // namespace

bool WithinUpperBound(std::string_view code, std::string_view toKey) {
  const std::string bound = TrimmedRight(toKey);
  const std::string trimmed = TrimmedRight(code);
  // Codes at or below the bound are inside it. Above the bound, a code still counts when its base
  // without suffix equals the bound, even though it sorts after it.
  if (trimmed <= bound) return true;
  const std::string base = TrimmedRight(CodeWithoutSuffix(trimmed, CodeForm::kStorage));
  return !base.empty() && base == bound;
}

std::string ImportedPositionText(store::TTextDB& texts, std::string_view code, bool source) {
  const auto own = SourceText(texts, code, source);
  const std::string ownText = own ? ShortText(*own) : std::string();
  const std::string base = TrimmedRight(CodeWithoutSuffix(code, CodeForm::kStorage));
  // The base code's text comes first, then a newline and the code's own text; a code without a
  // base gets its own text alone.
  if (base.empty()) return ownText;
  const auto baseText = SourceText(texts, base, source);
  return (baseText ? ShortText(*baseText) : std::string()) + "\n" + ownText;
}

PositionImportResult ImportPositions(PositionImportStores stores, const PositionImport& import,
                                     ImportQuestions& questions) {
  return PositionImportRun(stores, import, questions).Run();
}

}  // namespace valmor::estimate
