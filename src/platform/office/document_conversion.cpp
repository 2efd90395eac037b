/*
 * Converts a Rich Text file by running the word processor headless on a copy inside a fresh
 * scratch folder, with a user profile of its own in that folder. The result is copied to the
 * target only when the program ended with 0 and left a non-empty output file. Each failure becomes
 * a German and an Italian message, chosen by the step that failed. The scratch folder is removed
 * when the conversion returns.
 */
#include "platform/office/document_conversion.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/office/process_runner.h"

namespace valmor::office {
namespace fs = std::filesystem;
namespace {

// The filter argument of "--convert-to" for each format.
std::string Filter(DocumentFormat format) {
  switch (format) {
    case DocumentFormat::Rtf:
      return "rtf";
    case DocumentFormat::Pdf:
      return "pdf:writer_pdf_Export";
    case DocumentFormat::Odt:
      return "odt";
    case DocumentFormat::Docx:
      return "docx:MS Word 2007 XML";
    case DocumentFormat::Text:
      return "txt:Text (encoded):UTF8";
  }
  // Reached only for a value outside the enumeration; such a value is converted to PDF.
  return "pdf";
}

// A fresh folder for one conversion: its profile, its input copy, its output.
class ScratchFolder {
 public:
  ScratchFolder() {
    // The process id plus a counter shared by all instances keeps the names distinct, e.g.
    // "valmor-office-812-0", then "valmor-office-812-1", also for conversions within the same
    // process.
    static std::atomic<int> counter{0};
    path_ = fs::path(files::TempFolder()) /
            ("valmor-office-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    // A leftover folder of the same name is removed first, so the conversion never sees old output
    // or profile files.
    fs::remove_all(path_, ec);
    // ok_ is true only when both subfolders were created; the && skips the second when the first
    // fails.
    ok_ =
        fs::create_directories(path_ / "profile", ec) && fs::create_directories(path_ / "out", ec);
  }
  // The folder and everything in it are removed on every return path; removal errors are ignored.
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  bool ok() const { return ok_; }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  bool ok_ = false;
};

OfficeMessage Failure(const std::string& germanDetail, const std::string& italianDetail) {
  return {"Fehler beim Umwandeln des Dokuments (" + germanDetail + ")",
          "Errore nella conversione del documento (" + italianDetail + ")"};
}

// The last line of the program's output, as a hint to the cause.
std::string LastLine(const std::string& output) {
  std::string text = output;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // Trailing line breaks are dropped first, so output ending in a break yields its last text line
  // rather than an empty one; e.g. "a\nwarn: x\n" gives "warn: x", cut to 200 characters.
  const auto cut = text.find_last_of('\n');
  text = cut == std::string::npos ? text : text.substr(cut + 1);
  return text.size() > 200 ? text.substr(0, 200) : text;
}

}  // namespace

std::string Extension(DocumentFormat format) {
  switch (format) {
    case DocumentFormat::Rtf:
      return ".rtf";
    case DocumentFormat::Pdf:
      return ".pdf";
    case DocumentFormat::Odt:
      return ".odt";
    case DocumentFormat::Docx:
      return ".docx";
    case DocumentFormat::Text:
      return ".txt";
  }
  return {};
}

std::string OfficeProgram(const OfficeSettings& settings) {
  // A configured program is only looked up and never replaced by the default names; when it is not
  // found the result is empty.
  if (!settings.program.empty()) return FindProgram(settings.program);
  for (const char* name : {"soffice", "libreoffice"}) {
    const std::string found = FindProgram(name);
    if (!found.empty()) return found;
  }
  return {};
}

OfficeMessage OfficeMissingMessage() {
  return {
      "Kein Textverarbeitungsprogramm gefunden: LibreOffice (\"soffice\") ist nicht "
      "installiert. Das Dokument kann nur als Rich Text gespeichert werden.",
      "Nessun programma di videoscrittura trovato: LibreOffice (\"soffice\") non è "
      "installato. Il documento può essere salvato solo come Rich Text."};
}

ConversionResult ConvertDocument(const fs::path& input, const fs::path& output,
                                 DocumentFormat format, const OfficeSettings& settings) {
  ConversionResult result;
  const std::string program = OfficeProgram(settings);
  if (program.empty()) {
    result.error = OfficeMissingMessage();
    return result;
  }
  // The program is checked before the input, so a missing word processor is reported even for a
  // missing input.
  if (!files::FileExists(input)) {
    result.error = {"Fehler beim Lesen der Datei", "Errore nella lettura del file"};
    return result;
  }
  ScratchFolder scratch;
  // The input goes in under a plain name, so the output name is known and no
  // user file name reaches the word processor's command line.
  const fs::path source = scratch.Path() / "document.rtf";
  // Failing to create the folder or to copy the input both yield the same working-folder message.
  if (!scratch.ok() || !files::CopyFileReplacing(input, source)) {
    result.error = Failure("kein Arbeitsordner", "nessuna cartella di lavoro");
    return result;
  }
  // The profile folder is passed as a file: URL in -env:UserInstallation, so the program runs with
  // that fresh profile instead of the user's own.
  const std::string profileUrl = "file://" + (scratch.Path() / "profile").string();
  const ProcessResult run =
      RunProcess({program, "-env:UserInstallation=" + profileUrl, "--headless", "--invisible",
                  "--norestore", "--nolockcheck", "--convert-to", Filter(format), "--outdir",
                  (scratch.Path() / "out").string(), source.string()},
                 settings.timeLimit);
  // The word processor names its output after the input's base name, so the fixed name
  // "document.rtf" makes the result "document" plus the format extension, e.g. "out/document.pdf".
  const fs::path converted = scratch.Path() / "out" / ("document" + Extension(format));
  std::error_code ec;
  // A program that could not be started is reported like a missing word processor.
  if (!run.started) {
    result.error = OfficeMissingMessage();
  } else if (run.timedOut) {
    const std::string seconds = std::to_string(settings.timeLimit.count());
    result.error = Failure("Zeitlimit von " + seconds + " Sekunden überschritten",
                           "superato il limite di tempo di " + seconds + " secondi");
  } else if (run.exitCode != 0 || !fs::is_regular_file(converted, ec) ||
             fs::file_size(converted, ec) == 0) {
    const std::string detail = LastLine(run.output);
    result.error = Failure(detail.empty() ? "keine Ausgabe" : detail,
                           detail.empty() ? "nessun risultato" : detail);
  } else if (!files::CopyFileReplacing(converted, output)) {
    result.error = {"Fehler beim Speichern der Datei", "Errore nella scritura del file"};
  } else {
    result.ok = true;
  }
  return result;
}

}  // namespace valmor::office
