#include "reports/rtf_output.h"

#include "platform/codepage/code_pages.h"
#include "platform/files/file_ops.h"
#include "reports/rtf_text.h"

namespace valmor {

void RtfOutput::AppendConverted(std::string_view markup) {
  codepage::AppendUtf8AsAnsi(bytes_, markup);
}

void RtfOutput::Text(std::string_view text) {
  AppendRtfText(bytes_, text);
  Spill();
}

void RtfOutput::HandOn() {
  if (!bytes_.empty() && !sink_->Take(bytes_)) sinkOk_ = false;
  bytes_.clear();
}

bool SaveRtfDocument(const RtfOutput& document, const std::filesystem::path& path,
                     TextPair* error) {
  if (files::WriteFileAtomically(path, document.Bytes())) return true;
  if (error) *error = FileOpeningError();
  return false;
}

TextPair FileOpeningError() {
  return {"Fehler beim Öffnen der Datei. (Vielleicht im Textbearbeitungsprogramm geöffnet)",
          "Errore nell'apertura del file. (Forse è già aperto nell'editore)"};
}

}  // namespace valmor
