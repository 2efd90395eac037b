#pragma once
// Converting documents with the word processor (LibreOffice, run without a
// window). Every conversion runs with its own, fresh user profile, so it
// neither waits for nor disturbs a word processor the user has open, and it
// is stopped at a time limit. A conversion succeeds only when the converted
// file really exists and is not empty.
#include <chrono>
#include <filesystem>
#include <string>

namespace valmor::office {

// A message in German and Italian (the caller picks the dialogue language).
struct OfficeMessage {
  std::string german;
  std::string italian;
};

enum class DocumentFormat { Rtf, Pdf, Odt, Docx, Text };

// The file extension (".pdf") of a format.
std::string Extension(DocumentFormat format);

struct OfficeSettings {
  // The word processor's program; empty: look for "soffice", then
  // "libreoffice" in PATH.
  std::string program;
  std::chrono::seconds timeLimit{120};
};

// The program that would run conversions, or "" when none is installed.
std::string OfficeProgram(const OfficeSettings& settings = {});

struct ConversionResult {
  bool ok = false;
  OfficeMessage error;  // what went wrong, in both languages, when not ok
};

// Converts `input` (Rich Text) into `output` in `format`, replacing `output`
// only on success.
ConversionResult ConvertDocument(const std::filesystem::path& input,
                                 const std::filesystem::path& output, DocumentFormat format,
                                 const OfficeSettings& settings = {});

// The message shown when no word processor is installed.
OfficeMessage OfficeMissingMessage();

}  // namespace valmor::office
