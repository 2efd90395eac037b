#pragma once
// Reads a written document back the way a user sees it: converted to PDF by
// the word processor, then to text. Tests that use it skip themselves when
// the word processor or the PDF tools are not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/office/document_conversion.h"
#include "platform/office/process_runner.h"
#include "reports/rtf_output.h"
#include "support/temp_folder.h"

namespace valmor::testing {

inline bool OfficeInstalled() {
  return !office::OfficeProgram().empty() && !office::FindProgram("pdftotext").empty();
}

#define VALMOR_SKIP_WITHOUT_OFFICE()                                                      \
  if (!::valmor::testing::OfficeInstalled())                                              \
  GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed; the document is " \
                  "not read back"

// The text of a PDF file, page by page in reading order.
inline std::string PdfText(const std::filesystem::path& pdf) {
  const auto run =
      office::RunProcess({"pdftotext", "-layout", pdf.string(), "-"}, std::chrono::seconds(60));
  return run.Succeeded() ? run.output : std::string();
}

// Writes `document`, converts it to PDF (kept as `pdfOut` when given) and
// returns its text; an empty text when the conversion failed.
inline std::string ReadBack(const RtfOutput& document, const TempFolder& folder,
                            const std::string& name, std::filesystem::path* pdfOut = nullptr) {
  const auto rtf = folder.Path() / (name + ".rtf");
  const auto pdf = folder.Path() / (name + ".pdf");
  if (!SaveRtfDocument(document, rtf)) return {};
  const auto result = office::ConvertDocument(rtf, pdf, office::DocumentFormat::Pdf);
  EXPECT_TRUE(result.ok) << result.error.german;
  if (!result.ok) return {};
  if (pdfOut) *pdfOut = pdf;
  // To look at the pages: VALMOR_KEEP_DOCUMENTS=folder keeps a copy of each PDF.
  if (const char* keep = std::getenv("VALMOR_KEEP_DOCUMENTS")) {
    std::error_code ec;
    std::filesystem::copy_file(pdf, std::filesystem::path(keep) / (name + ".pdf"),
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  return PdfText(pdf);
}

}  // namespace valmor::testing
