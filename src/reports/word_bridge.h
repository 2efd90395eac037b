#pragma once
// The hand-over of a finished document to the word processor: preview as
// PDF, printing on a chosen printer, opening in the word processor, saving as
// Rich Text, PDF, OpenDocument text or Word document. The windows
// (TWordPrtMask, TWprevMask) and the command line call this; every failure is
// reported through the interaction in the dialogue language and returned as
// false, never passed off as success.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/interaction/interaction.h"
#include "platform/office/document_conversion.h"
#include "platform/profile/profile_file.h"

namespace valmor {

class WordBridge {
 public:
  explicit WordBridge(Interaction& interaction, office::OfficeSettings settings = {});
  ~WordBridge();
  WordBridge(const WordBridge&) = delete;
  WordBridge& operator=(const WordBridge&) = delete;

  // The document just written and the name a report proposes for saving it
  // ("stima2.rtf").
  void SetDocument(std::filesystem::path workingFile, std::string suggestedName);
  const std::filesystem::path& WorkingFile() const { return working_; }
  const std::string& SuggestedName() const { return suggested_; }

  // True when the word processor is installed; without it only SaveRtf works.
  bool OfficeAvailable() const;
  // Says what is missing (once per call), when the word processor is.
  void ReportOfficeMissing();

  // The suggested name with the extension of `format` ("stima2.rtf" gives
  // "stima2.odt"); a name without ".rtf" gets the extension appended.
  std::string SuggestedNameFor(office::DocumentFormat format) const;

  // Copies the working file to `target`, which then becomes the working file
  // (later actions work on the saved copy).
  bool SaveRtf(const std::filesystem::path& target);
  // Converts the working file into `target` (PDF, OpenDocument, Word). The
  // working file stays the Rich Text document.
  bool SaveAs(office::DocumentFormat format, const std::filesystem::path& target);
  // The working file as PDF in a private temporary folder, for the preview
  // window; nullopt after a reported failure. The file lives until the next
  // preview or the end of the bridge.
  std::optional<std::filesystem::path> MakePreview();
  // Converts to PDF and prints it on `printer` ("" for the default printer).
  bool Print(const std::string& printer, int copies, bool collate);
  // Opens the working file in the word processor (or the desktop's program
  // for Rich Text when the word processor is missing); the program stays open.
  bool OpenInOffice();

 private:
  void ShowError(const office::OfficeMessage& message);
  std::optional<std::filesystem::path> ConvertToTemporary(office::DocumentFormat format);

  Interaction& interaction_;
  office::OfficeSettings settings_;
  std::filesystem::path working_;
  std::string suggested_;
  std::filesystem::path scratch_;  // private temporary folder, created on first use
  int scratchCounter_ = 0;
};

// The printer chosen last, stored in the user settings (section "printer",
// key "last").
std::string ReadLastPrinter(const ProfileFile& userSettings);
bool StoreLastPrinter(ProfileFile& userSettings, const std::string& printer);

}  // namespace valmor
