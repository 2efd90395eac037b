/*
 * Runs the checks an import from another project makes against the open project, and builds the
 * import's German and Italian prompts. SameCodeStructure is the hard stop. WarnAboutArchives only
 * warns, and its result tells the caller whether to ask AdoptSpecialQuestion. The caption texts
 * carry the source project's code.
 */
#include "estimate/source_project_checks.h"

#include "foundation/bilingual.h"
#include "platform/files/local_paths.h"

namespace valmor::estimate {

// Compares the key formats as exact strings, letter case included, unlike the archive names below.
// When they differ, the one warning is shown and nothing else.
bool SameCodeStructure(Interaction& ui, const ProjectArchives& source,
                       const ProjectArchives& open) {
  if (source.keyFormat == open.keyFormat) return true;
  ui.ShowWarning(UiText("Das Projekt verwendet eine andere Kode-Struktur",
                        "Il progetto usa un codice con struttura diversa"));
  return false;
}

bool WarnAboutArchives(Interaction& ui, const ProjectArchives& source,
                       const ProjectArchives& open) {
  // Set in one case only: the source has special positions and the open project has none. If the
  // source has none, the special positions of the open project are never mentioned.
  bool offerSpecial = false;
  if (!source.specialPositions.empty()) {
    if (open.specialPositions.empty()) {
      offerSpecial = true;
    } else if (!files::EqualsIgnoreCase(source.specialPositions, open.specialPositions)) {
      ui.ShowWarning(UiText(
          "Das Projekt " + source.code + " verwendet andere Sonderpositionen (" +
              source.specialPositions + ") als das laufende (" + open.specialPositions +
              ")\nStellen Sie sicher, dass alle Positionen auch in den neuen Sonderpositionen "
              "enthalten sind",
          "Il progetto " + source.code + " usa testi speciali (" + source.specialPositions +
              ") diversi da quello corrente (" + open.specialPositions +
              ")\nVerifichi che tutte le voci usate siano presenti anche nei nuovi testi "
              "speciali"));
    }
  }
  // Checked on its own, so one call can show two warnings. The names are compared ignoring case,
  // so names that differ only in letter case pass.
  if (!files::EqualsIgnoreCase(source.standardTexts, open.standardTexts)) {
    ui.ShowWarning(UiText(
        "Das Projekt " + source.code + " verwendet andere Standardtexte (" +
            source.standardTexts + ") als das laufende (" + open.standardTexts +
            ")\nStellen Sie sicher, dass alle Positionen auch in den neuen Sonderpositionen "
            "enthalten sind",
        "Il progetto " + source.code + " usa testi standard (" + source.standardTexts +
            ") diversi da quello corrente (" + open.standardTexts +
            ")\nVerifichi che tutte le voci usate siano presenti anche nei nuovi testi "
            "speciali"));
  }
  return offerSpecial;
}

std::string AdoptSpecialQuestion(const ProjectArchives& source) {
  return UiText("Das Projekt " + source.code + " verwendet die Sonderpositionen " +
                    source.specialPositions + ".\nWollen Sie diese im laufenden Projekt verwenden?",
                "Il progetto " + source.code + " usa i testi speciali " + source.specialPositions +
                    ".\nVuole usarli anche nel progetto corrente?");
}

std::string ImportFromProjectCaption(const ProjectArchives& source) {
  return UiText("Importieren aus Projekt " + source.code, "Importare da progetto " + source.code);
}

}  // namespace valmor::estimate
