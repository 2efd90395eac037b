/*
 * Builds fixed German/Italian message pairs about codes and code structures. Two of them embed a
 * code or descriptor given by the caller, in double quotes.
 */
#include "foundation/code_messages.h"

#include <string>

namespace valmor {

TextPair CodeNotCorrectMessage() { return {"Kode ist nicht korrekt", "Codice non corretto"}; }

TextPair ImportedCodeInvalidMessage(std::string_view code) {
  // The code is shown as passed, with no conversion to its display form.
  const std::string quoted = "\"" + std::string(code) + "\"";
  return {"Die Kodenummer " + quoted + " ist nicht g\xC3\xBCltig!",
          "Il codice " + quoted + " non \xC3\xA8 valido!"};
}

TextPair ProjectStructureDiffersMessage() {
  return {"Das Projekt verwendet eine andere Kode-Struktur",
          "Il progetto usa un codice con struttura diversa"};
}

TextPair TextsStructureDiffersMessage() {
  return {"Die Texte haben eine andere Kode-Struktur",
          "I testi usano un codice con struttura diversa"};
}

TextPair SpecialTextsStructureDiffersMessage() {
  return {"Die Sondertexte haben eine andere Kode-Struktur",
          "I testi speciali usano un codice con struttura diversa"};
}

TextPair ArchiveStructureDiffersMessage() {
  return {"Struktur des Kodes ist verschieden", "Tipo di codice diverso"};
}

TextPair InvalidStructureMessage(std::string_view descriptor) {
  std::string shown = "\"";
  // Each byte outside space to tilde becomes "?", so a multi-byte UTF-8 character shows as several
  // question marks.
  for (const char c : descriptor) shown += c >= ' ' && c <= '~' ? c : '?';
  shown += "\"";
  return {"Die Kode-Struktur " + shown + " ist nicht g\xC3\xBCltig",
          "La struttura del codice " + shown + " non \xC3\xA8 valida"};
}

}  // namespace valmor
