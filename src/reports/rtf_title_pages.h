#pragma once
// Title pages, section starts and closing blocks with their running headers
// and footers. Which lines a title page prints follows the title-page
// language (Italian only, German only or both, Italian first); place, annex
// label and dates follow the document language.
#include <functional>
#include <optional>
#include <string>

#include "foundation/bilingual.h"
#include "foundation/dates.h"
#include "reports/project_heading.h"
#include "reports/rtf_formats.h"
#include "reports/rtf_output.h"

namespace valmor {

// The comment of a variant printed under the title, with its creation date.
struct VariantNote {
  std::string italianComment;  // "Commento"
  std::string germanComment;   // "Anmerkung"
  CalendarDate created;        // "Angelegt am"
};

// The two variants of a comparison title (0 is the original estimate).
struct ComparedVariants {
  int first = 0;
  int second = 0;
  VariantNote secondNote;  // its comments join the first variant's ones
};

struct EstimateTitlePage {
  Language documentLanguage = Language::German;
  TitleLanguage titleLanguage = TitleLanguage::Bilingual;
  std::string annexNumber;  // may be empty
  bool landscape = false;
  std::string pageWord;                    // "Seite", "Pagina", "Pagina/Seite", ...
  std::optional<VariantNote> variantNote;  // printed when set
  std::optional<ComparedVariants> comparison;
  std::string italianTitle;  // "STIMA DEI LAVORI"
  std::string germanTitle;   // "KOSTENBERECHNUNG"
  FooterOptions footer;
  PageFrame frame;
};

// Today in the local time: the date of printing the footers show.
CalendarDate PrintingDay();

// Writes the title section and opens the body section, whose page numbers
// start at 1.
void WriteEstimateTitlePage(RtfOutput& out, const EstimateTitlePage& page,
                            const ProjectHeading& project, const ParagraphFormats& formats);

struct RegisterTitlePage {
  Language documentLanguage = Language::German;
  TitleLanguage titleLanguage = TitleLanguage::Bilingual;
  std::string annexNumber;
  CalendarDate documentDate;  // printed in the footer
  std::string italianTitle;
  std::string germanTitle;
  // Texts replacing the automatic page count; both empty: count the pages.
  std::string italianPageCount;
  std::string germanPageCount;
  // The three body formats: before the contract block, before the contractor
  // line, before the document title.
  std::string bodyFormat1, bodyFormat2, bodyFormat3;
  FooterOptions footer;
  PageFrame frame;
  bool newSection = false;  // open a body section with its own header and footer
  bool landscapeBody = false;
  std::string landscapeHeaderFormat, landscapeFooterFormat;
  bool signatures = false;  // signature labels in the body footer
  // Writes the content of the body header (receives the document language).
  std::function<void(RtfOutput&, Language)> writeBodyHeader;
};

// The title section of the accounting documents.
void WriteRegisterTitlePage(RtfOutput& out, const RegisterTitlePage& page,
                            const ProjectHeading& project, const ParagraphFormats& formats);

struct ListSectionStart {
  TitleLanguage titleLanguage = TitleLanguage::Bilingual;
  std::string pageWord;
  FooterOptions footer;  // fileNameTitleOnly is not used
  PageFrame frame;       // borderFollowingPages is used
};

// Opens the body of a document without title page.
void WriteListSectionStart(RtfOutput& out, const ListSectionStart& start,
                           const ProjectHeading& project, const ParagraphFormats& formats);

// The place/date/signature block after the last item; `format` is the
// running-footer format.
void WriteClosingBlock(RtfOutput& out, Language documentLanguage, const std::string& format,
                       const ProjectHeading& project);

}  // namespace valmor
