/*
 * Gathers what a measurement-book printout needs from an open project. It builds the print source
 * with its layout, presets the entry range of a chosen book, reads and saves the two yes/no
 * options, and fills in the footer. The dialog and the command line both call these functions, so
 * the same choices produce the same document.
 */
#include "reports/book_print_setup.h"

#include "platform/profile/profile_file.h"
#include "reports/page_layout_settings.h"
#include "reports/print_footer.h"
#include "reports/rtf_title_pages.h"
#include "shell/description_file.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"

namespace valmor {

TBookPrintSource BookPrintSource(const TBookPrintProject& project, const FontMetrics& metrics) {
  // The layout loads from the project's description file, with the program settings passed in as
  // well.
  const ProfileFile description(shell::DescriptionPath(project.projectFolder));
  const ProfileFile program(project.programSettings);
  return BookPrintSource(
      project, metrics,
      LoadLayout(BookLayoutFamily(), description, program, kBookLayoutSection).settings);
}

TBookPrintSource BookPrintSource(const TBookPrintProject& project, const FontMetrics& metrics,
                                 const LayoutSettings& layout) {
  const ProfileFile description(shell::DescriptionPath(project.projectFolder));
  store::TMassenDB& massen = project.massen;
  store::TMsbuDB& books = project.books;
  // The label lambdas hold references to the project's databases, so the source must not outlive
  // them. Books are read from slot 0.
  return TBookPrintSource{books,
                          0,
                          project.texts,
                          [&massen](std::string_view code) { return massen.SafetyLabel(code); },
                          [&books](std::string_view code) { return books.NewPrices().Label(code); },
                          ReadProjectHeading(description),
                          layout,
                          metrics,
                          project.titleLanguage,
                          {}};
}

bool PresetBookRange(store::TMsbuDB& books, int book, TBookPrintOptions& options) {
  TBookRange range;
  // Nothing is written into options until the range has been found.
  if (!BookRange(books, book, 0, range)) return false;
  options.book = book;
  options.from = range.from;
  options.to = range.to;
  options.documentDate = range.lastDate;
  return true;
}

Language BookDocumentLanguage(TitleLanguage titleLanguage) {
  // Only ItalianOnly gives Italian. Bilingual and every other choice give German.
  return titleLanguage == TitleLanguage::ItalianOnly ? Language::Italian : Language::German;
}

void ReadBookPrintSettings(const ProfileFile& settings, TBookPrintOptions& options) {
  // Any stored value other than "1", including a missing key, reads as false.
  options.newPriceCodes = settings.ReadString(kBookOptionSection, "kodenp", "0") == "1";
  options.continuous = settings.ReadString(kBookOptionSection, "seqnum", "0") == "1";
}

bool SaveBookPrintSettings(const TBookPrintOptions& options, ProfileFile& settings) {
  // Both writes are always attempted. The result is true only when both succeed.
  const bool codes =
      settings.WriteString(kBookOptionSection, "kodenp", options.newPriceCodes ? "1" : "0");
  const bool numbering =
      settings.WriteString(kBookOptionSection, "seqnum", options.continuous ? "1" : "0");
  return codes && numbering;
}

void SetBookFooter(const std::string& projectFolder, const std::string& name,
                   const std::string& outputPath, TBookPrintOptions& options) {
  SetPrintFooter(projectFolder, name, outputPath, options.footer);
}

}  // namespace valmor
