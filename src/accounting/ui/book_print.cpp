/*
 * Prints the open book. It finds the book's entry range, gathers the texts, safety and new-price
 * labels, project heading, stored layout and font metrics, builds the printout, saves it as RTF to
 * the working file and hands it over. Each failure shows a message in the dialogue language and
 * returns false.
 */
#include "accounting/ui/book_print.h"

#include "platform/profile/profile_file.h"
#include "reports/book_layout.h"
#include "reports/book_printout.h"
#include "reports/page_layout_settings.h"
#include "reports/project_heading.h"
#include "reports/rtf_output.h"
#include "reports/rtf_title_pages.h"
#include "reports/ui/qt_font_metrics.h"
#include "shell/description_file.h"

namespace valmor::accounting {

bool PrintBook(BookContext& context, const TBookPrintContext& print) {
  const Language language = Languages().uiLanguage;
  TBookRange range;
  // Without a range there is nothing to print, so it is reported as no book and nothing is
  // written.
  if (!BookRange(context.books, context.book, 0, range)) {
    context.ui.ShowError(BookPrintoutStatusMessage(TBookPrintStatus::kNoBook, language));
    return false;
  }
  const ProfileFile description(shell::DescriptionPath(print.projectFolder.string()));
  const ProfileFile program(print.programSettings);
  QtFontMetrics metrics;
  TBookPrintSource source{
      context.books,
      0,
      context.texts,
      [&context](std::string_view code) { return context.massen.SafetyLabel(code); },
      [&context](std::string_view code) { return context.books.NewPrices().Label(code); },
      ReadProjectHeading(description),
      LoadLayout(BookLayoutFamily(), description, program, kBookLayoutSection).settings,
      metrics,
      print.titleLanguage,
      {}};
  TBookPrintOptions options;
  options.book = context.book;
  options.from = range.from;
  options.to = range.to;
  options.documentDate = range.lastDate;
  // Without per-user settings, both flags keep the options' defaults. A missing key reads as "0",
  // so that flag stays off.
  if (print.options != nullptr) {
    options.newPriceCodes = print.options->ReadString("MsbuSet", "kodenp", "0") == "1";
    options.continuous = print.options->ReadString("MsbuSet", "seqnum", "0") == "1";
  }
  options.language = language;
  const std::string name = BookPrintoutFileName(context.book, language);
  options.footer.printedOn = PrintingDay();
  // The footer names the project folder plus the printout's name, while the document itself is
  // written to the working file.
  options.footer.documentPath = (print.projectFolder / name).string();
  TBookPrintResult result = BuildBookPrintout(options, source);
  if (result.status != TBookPrintStatus::kOk) {
    context.ui.ShowError(BookPrintoutStatusMessage(result.status, language));
    return false;
  }
  TextPair error;
  if (!SaveRtfDocument(result.document, print.workingFile, &error)) {
    context.ui.ShowError(UiText(error));
    return false;
  }
  // Without a hand-over the document just stays in the working file, and the call still counts as
  // done.
  if (print.handOver) print.handOver(print.workingFile, name);
  return true;
}

}  // namespace valmor::accounting
