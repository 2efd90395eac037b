/*
 * Connects an RTF working file to the office suite and the user. An RTF save copies the file,
 * other formats are converted, and previews and printing convert to PDF in a scratch folder of
 * this object that the destructor removes. Opening hands the file to the office program or to the
 * desktop's opener. SetDocument must come first, since every action reads the working file; after
 * a successful RTF save the working file is the saved copy. Errors reach the Interaction as
 * bilingual messages, and the last printer is stored in the user settings.
 */
#include "reports/word_bridge.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <system_error>

#include "foundation/bilingual.h"
#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/office/printing.h"
#include "platform/office/process_runner.h"

namespace valmor {
namespace fs = std::filesystem;

WordBridge::WordBridge(Interaction& interaction, office::OfficeSettings settings)
    : interaction_(interaction), settings_(std::move(settings)) {}

WordBridge::~WordBridge() {
  if (!scratch_.empty()) {
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    std::error_code ec;
    fs::remove_all(scratch_, ec);
  }
}

void WordBridge::SetDocument(fs::path workingFile, std::string suggestedName) {
  working_ = std::move(workingFile);
  suggested_ = std::move(suggestedName);
}

bool WordBridge::OfficeAvailable() const { return !office::OfficeProgram(settings_).empty(); }

void WordBridge::ReportOfficeMissing() {
  if (!OfficeAvailable()) ShowError(office::OfficeMissingMessage());
}

std::string WordBridge::SuggestedNameFor(office::DocumentFormat format) const {
  // Without a suggested name "doc.rtf" is used. A trailing ".rtf" in any case is replaced by the
  // format's extension, so "Vergl.RTF" becomes "Vergl" plus the extension.
  std::string base = suggested_.empty() ? "doc.rtf" : suggested_;
  if (base.size() >= 4) {
    std::string tail = base.substr(base.size() - 4);
    for (auto& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == ".rtf") base.resize(base.size() - 4);
  }
  return base + office::Extension(format);
}

void WordBridge::ShowError(const office::OfficeMessage& message) {
  interaction_.ShowError(UiText(message.german, message.italian));
}

bool WordBridge::SaveRtf(const fs::path& target) {
  // Existing files are found whatever the case of their name, so a name
  // that differs from the working file's only in case is the working file:
  // nothing to copy (a copy onto itself would fail).
  const fs::path existing = files::ResolveExisting(target);
  std::error_code ec;
  // Errors go into ec and equivalent then returns false, so the copy below is attempted.
  if (fs::equivalent(existing, working_, ec)) {
    working_ = existing;
    return true;
  }
  if (!files::CopyFileReplacing(working_, target)) {
    ShowError({"Fehler beim Speichern der Datei", "Errore nella scritura del file"});
    return false;
  }
  // Later conversions, previews and opens use the saved copy.
  working_ = files::ResolveExisting(target);  // the file as it is named on disk
  return true;
}

bool WordBridge::SaveAs(office::DocumentFormat format, const fs::path& target) {
  // RTF is only copied; other formats go through the office conversion.
  if (format == office::DocumentFormat::Rtf) return SaveRtf(target);
  interaction_.SetStatusText(
      UiText("Dokument wird umgewandelt ...", "Conversione del documento ..."));
  const auto result = office::ConvertDocument(working_, target, format, settings_);
  // The status text is cleared whether or not the conversion succeeded.
  interaction_.SetStatusText("");
  if (!result.ok) ShowError(result.error);
  return result.ok;
}

std::optional<fs::path> WordBridge::ConvertToTemporary(office::DocumentFormat format) {
  if (scratch_.empty()) {
    // The process id plus a process-wide counter keep the folders of different processes and of
    // several bridges in one process apart.
    static std::atomic<int> counter{0};
    scratch_ = fs::path(files::TempFolder()) /
               ("valmor-preview-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    // A failed creation is not reported here; it then shows up as a failed save into the folder.
    fs::create_directories(scratch_, ec);
  }
  // A new name each time: a preview window may still hold the previous file.
  const fs::path target =
      scratch_ / ("preview" + std::to_string(scratchCounter_++) + office::Extension(format));
  if (!SaveAs(format, target)) return std::nullopt;
  return target;
}

std::optional<fs::path> WordBridge::MakePreview() {
  return ConvertToTemporary(office::DocumentFormat::Pdf);
}

bool WordBridge::Print(const std::string& printer, int copies, bool collate) {
  // Each print converts afresh to a new PDF; a failed conversion has already shown its error.
  const auto pdf = ConvertToTemporary(office::DocumentFormat::Pdf);
  if (!pdf) return false;
  const auto result = office::PrintPdf(printer, copies, collate, pdf->string());
  if (!result.ok) ShowError(result.error);
  return result.ok;
}

bool WordBridge::OpenInOffice() {
  const std::string program = office::OfficeProgram(settings_);
  // An absolute path starts with "/", so no file name is taken for an option.
  const std::string file = fs::absolute(working_).string();
  // With no office program found, the desktop's default opener is started instead.
  const bool started = program.empty()
                           ? office::StartDetached({"xdg-open", file})
                           : office::StartDetached({program, "--writer", "--norestore", file});
  if (!started) {
    ShowError({"Das Dokument kann nicht geöffnet werden: kein Programm für Rich Text gefunden",
               "Il documento non può essere aperto: nessun programma per Rich Text trovato"});
  }
  return started;
}

std::string ReadLastPrinter(const ProfileFile& userSettings) {
  return userSettings.ReadString("printer", "last");
}

// Writes the same section and key that ReadLastPrinter reads.
bool StoreLastPrinter(ProfileFile& userSettings, const std::string& printer) {
  return userSettings.WriteString("printer", "last", printer);
}

}  // namespace valmor
