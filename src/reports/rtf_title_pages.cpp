/*
 * Writes the title sections, body-section starts and closing blocks of the Rich Text reports, one
 * markup line at a time through RtfOutput. The public writers combine private helpers: header
 * lines chosen by title language, the office footer, print-date and file-name lines, and a running
 * header with the page number. Strings from ProjectHeading and the page structs go through
 * RtfEscape, while formats from ParagraphFormats and the pages' format fields go in as markup.
 * Section words (margins, header and footer distances, borders) come before the header and footer
 * groups, which come before the body text; a new section is opened with "\sect" followed by
 * "\sectd \pgnrestart".
 */
#include "reports/rtf_title_pages.h"

#include <ctime>

#include "reports/rtf_prologue.h"
#include "reports/rtf_text.h"

namespace valmor {
namespace {

// Italian lines print on Italian-only and bilingual pages, German lines on German-only and
// bilingual pages, so a bilingual page gets both.
bool ItalianLines(TitleLanguage t) { return t != TitleLanguage::GermanOnly; }
bool GermanLines(TitleLanguage t) { return t != TitleLanguage::ItalianOnly; }

std::string Twips(int mm) { return std::to_string(MmToTwips(mm)); }

// The header sits at the frame's top margin and the footer at its bottom margin.
void WriteHeaderFooterDistances(RtfOutput& out, const PageFrame& frame) {
  out.Line("\\headery" + Twips(frame.marginTop) + "\\footery" + Twips(frame.marginBottom));
}

void WriteBorderLines(RtfOutput& out, bool withHeadAndFoot) {
  if (withHeadAndFoot) out.Line("\\pgbrdrhead\\pgbrdrfoot");
  for (const char* side : {"t", "b", "l", "r"}) {
    out.Line(std::string("\\pgbrdr") + side + "\\brdrs\\brdrw10\\brsp480");
  }
}

// The date of printing in the form of the title-page language (Italian
// first on bilingual pages).
std::string PrintedOn(TitleLanguage t, const FooterOptions& options) {
  // A bilingual page uses the Italian date form, matching its "Stampato il" label that comes
  // first.
  const Language language = t == TitleLanguage::GermanOnly ? Language::German : Language::Italian;
  return RtfEscape(FormatDate(language, options.printedOn));
}

// The print-date line; `germanAm` gives the German text "Gedruckt am:" (the
// running footers) instead of "Gedruckt:" (the estimate title page).
std::string PrintDateLine(TitleLanguage t, bool germanAm, const FooterOptions& options) {
  // Example: GermanOnly with germanAm false gives "Gedruckt: " followed by the escaped date and
  // "\par".
  std::string label;
  switch (t) {
    case TitleLanguage::ItalianOnly:
      label = "Stampato il: ";
      break;
    case TitleLanguage::GermanOnly:
      label = germanAm ? "Gedruckt am: " : "Gedruckt: ";
      break;
    case TitleLanguage::Bilingual:
      label = "Stampato il/Gedruckt am: ";
      break;
  }
  return label + PrintedOn(t, options) + "\\par";
}

// The document's name, with its folder when asked for.
std::string DocumentName(const FooterOptions& options) {
  const std::string& path = options.documentPath;
  // With withPath the stored path is returned whole; otherwise only what follows the last "/" or
  // "\", so "jobs\a.rtf" gives "a.rtf", and a path without a separator is returned unchanged.
  if (options.withPath) return path;
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileNameLine(TitleLanguage t, const FooterOptions& options) {
  std::string label;
  switch (t) {
    case TitleLanguage::ItalianOnly:
      label = "Archivio: ";
      break;
    case TitleLanguage::GermanOnly:
      label = "Datei: ";
      break;
    case TitleLanguage::Bilingual:
      label = "Archivio/Datei: ";
      break;
  }
  // The line is a group, so the small size "\fs12" (six points, as font sizes count half-points)
  // stays inside it.
  return std::string("{") + (options.smallFont ? "\\fs12 " : "") + label +
         RtfEscape(DocumentName(options)) + "}";
}

void WriteTitleHeader(RtfOutput& out, TitleLanguage t, const ProjectHeading& p,
                      const ParagraphFormats& f) {
  // Opens the header group, closed by the "}" written at the end of this function.
  out.Line("{\\header \\pard\\plain " + f.header);
  if (ItalianLines(t)) {
    out.Line("Comune di " + RtfEscape(p.communeItalian) + "\\tab \\tab Provincia di " +
             RtfEscape(p.provinceItalian) + "\\par ");
  }
  if (GermanLines(t)) {
    out.Line("Gemeinde " + RtfEscape(p.communeGerman) + "\\tab \\tab Provinz " +
             RtfEscape(p.provinceGerman) + "\\par ");
  }
  out.Line("}");
}

// The office, annex, date and address lines of a title-page footer.
void WriteOfficeLines(RtfOutput& out, Language language, const std::string& annexNumber,
                      const CalendarDate& date, const ProjectHeading& p) {
  out.Line("\\tab " + RtfEscape(p.office) + "\\par ");
  std::string label;
  // The label stays empty without an annex number, but the blank before the number is still
  // written.
  if (!annexNumber.empty()) label = language == Language::German ? "Anlage Nr." : "Allegato no.:";
  out.Line(RtfEscape(p.Place(language)) + "\\tab " + RtfEscape(p.engineer) + "\\tab " + label +
           " " + RtfEscape(annexNumber) + "\\par ");
  // Reads address[0] through address[2], one per line, beside the date, the project code and an
  // otherwise empty line.
  out.Line(RtfEscape(FormatDate(language, date)) + "\\tab " + RtfEscape(p.address[0]) + "\\par ");
  out.Line(RtfEscape(p.projectCode) + "\\tab " + RtfEscape(p.address[1]) + "\\par ");
  out.Line("\\tab " + RtfEscape(p.address[2]) + "\\par ");
}

// The print-date and file-name lines of a title-page footer.
void WriteTitleFooterExtras(RtfOutput& out, TitleLanguage t, const FooterOptions& o,
                            const ParagraphFormats& f, bool germanAm) {
  // Nothing is written when neither line is wanted; title footers put the paragraph break before
  // the footer format, while running footers put it after.
  if (!o.printDate && !o.fileName) return;
  out.Line("\\par ");
  out.Line(f.footer);
  if (o.printDate) out.Line(PrintDateLine(t, germanAm, o));
  if (o.fileName) out.Line(FileNameLine(t, o));
}

// The running footer of the body pages.
void WriteRunningFooterExtras(RtfOutput& out, TitleLanguage t, const FooterOptions& o,
                              const ParagraphFormats& f, bool fileNameAllowed) {
  if (!o.printDate && !o.fileName) return;
  out.Line(f.footer);
  out.Line("\\par ");
  if (o.printDate) out.Line(PrintDateLine(t, true, o));
  // Callers pass false here to keep the file name on the title page only.
  if (o.fileName && fileNameAllowed) out.Line(FileNameLine(t, o));
}

void WriteRunningHeader(RtfOutput& out, const std::string& pageWord, const ProjectHeading& p,
                        const ParagraphFormats& f) {
  out.Line("{\\header \\pard\\plain " + f.header);
  // "\chpgn" is the current page number, so a page reads like "Seite - 3 -", a tab, then the
  // project code.
  out.Line(RtfEscape(pageWord) + " - \\chpgn  -\\tab " + RtfEscape(p.projectCode) + "\\par\\par}");
}

void WriteVariantNote(RtfOutput& out, TitleLanguage t, const VariantNote& note,
                      const ComparedVariants* comparison) {
  // Writes nothing when the first comment is empty, even if the compared variant has one; the
  // second comment is joined only for a comparison, so "A" and "B" with " cfr. " give "(A cfr.
  // B)".
  auto commentLine = [&](const std::string& first, const std::string& second, const char* joiner) {
    if (first.empty()) return;
    std::string text = first;
    if (comparison && !second.empty()) text += joiner + second;
    out.Line("(" + RtfEscape(text) + ")\\par ");
  };
  // Without a comparison `other` is null and the lambda gets empty second comments.
  const VariantNote* other = comparison ? &comparison->secondNote : nullptr;
  commentLine(note.italianComment, other ? other->italianComment : "", " cfr. ");
  // The Italian comment is tried on every page; the German one only on German-only and bilingual
  // pages.
  if (t != TitleLanguage::ItalianOnly) {
    commentLine(note.germanComment, other ? other->germanComment : "", " vs. ");
  }
  // Unlike PrintedOn, a bilingual page shows this date in German form.
  const Language dateLanguage =
      t == TitleLanguage::ItalianOnly ? Language::Italian : Language::German;
  out.Line(RtfEscape(FormatDate(dateLanguage, note.created)) + "\\par ");
}

void WriteComparisonLines(RtfOutput& out, TitleLanguage t, const ComparedVariants& c) {
  // `first` adds the conjunction between the two names; first 0 and second 2 give "Confronto tra
  // il computo metrico originale e la variante 2".
  auto italian = [](int variant, bool first) {
    if (variant == 0)
      return std::string(first ? "il computo metrico originale e "
                               : "il computo metrico originale");
    return "la variante " + std::to_string(variant) + (first ? " e " : "");
  };
  auto german = [](int variant, bool first) {
    if (variant == 0) {
      return std::string(first ? "der ursprünglichen Kostenberechnung und "
                               : "der ursprünglichen Kostenberechnung");
    }
    return "der Variante " + std::to_string(variant) + (first ? " und " : "");
  };
  out.Line("\\par ");
  if (ItalianLines(t)) {
    out.Line("Confronto tra " + italian(c.first, true) + italian(c.second, false) + "\\par ");
  }
  if (GermanLines(t)) {
    out.Line("Vergleich zwischen " + german(c.first, true) + german(c.second, false) + "\\par ");
  }
}

// CIG then CUP, joined by two blanks when both are set; empty when both are empty.
std::string IdentifierLine(const ProjectHeading& p) {
  std::string line;
  if (!p.cig.empty()) line = "CIG: " + RtfEscape(p.cig);
  if (!p.cup.empty()) {
    if (!line.empty()) line += "  ";
    line += "CUP: " + RtfEscape(p.cup);
  }
  return line;
}

// The words of the contract block in one language.
struct ContractWords {
  Language language;
  const char* contract;       // "\\tab Contratto: No. "
  const char* dated;          // " del "
  const char* registeredAt;   // " registrato a "
  const char* underNumber;    // "\\tab sotto il No. "
  const char* on;             // " il "
  const char* supplementary;  // "\\tab Contratto suppl.: No. "
};

// Italian words of the contract block, in the order of the ContractWords fields.
const ContractWords kItalianContract{Language::Italian,
                                     "\\tab Contratto: No. ",
                                     " del ",
                                     " registrato a ",
                                     "\\tab sotto il No. ",
                                     " il ",
                                     "\\tab Contratto suppl.: No. "};
// German counterparts of the same fields, in the same order.
const ContractWords kGermanContract{Language::German,           "\\tab Vertrag: Nr. ",  " vom ",
                                    " registriert in ",         "\\tab unter der Nr. ", " am ",
                                    "\\tab Zusatzvertrag: Nr. "};

// The contract, its registration and every supplementary contract with a number.
void WriteContractBlock(RtfOutput& out, const ProjectHeading& p, const ContractWords& w) {
  // Every date of the block is formatted in the block's own language.
  const auto date = [&w](const CalendarDate& d) { return RtfEscape(FormatDate(w.language, d)); };
  const auto& c = p.contract;
  const std::string& place = w.language == Language::German ? c.placeGerman : c.placeItalian;
  out.Line(w.contract + RtfEscape(c.number) + w.dated + date(c.date) + w.registeredAt +
           RtfEscape(place) + "\\par ");
  out.Line(w.underNumber + RtfEscape(c.registrationNumber) + w.on + date(c.registrationDate) +
           ", Serie " + RtfEscape(c.series) + "\\par ");
  // Supplementary contracts without a number are skipped.
  for (const auto& s : p.supplementary) {
    if (!s.number.empty()) {
      out.Line(w.supplementary + RtfEscape(s.number) + w.dated + date(s.date) + "\\par ");
    }
  }
}

}  // namespace

// localtime_r counts years from 1900 and months from 0, hence the +1900 and +1.
CalendarDate PrintingDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void WriteEstimateTitlePage(RtfOutput& out, const EstimateTitlePage& page,
                            const ProjectHeading& project, const ParagraphFormats& f) {
  const TitleLanguage t = page.titleLanguage;
  // Title-section top margin: 60 mm for landscape, 80 mm for portrait.
  out.Line("\\margtsxn" + Twips(page.landscape ? 60 : 80));
  WriteHeaderFooterDistances(out, page.frame);
  if (page.frame.borderTitlePage) WriteBorderLines(out, true);
  WriteTitleHeader(out, t, project, f);

  // The footer group is closed by the "}" written after the footer extras.
  out.Line("{\\footer \\pard\\plain " + f.office);
  WriteOfficeLines(out, page.documentLanguage, page.annexNumber, project.projectDate, project);
  // False gives the German label "Gedruckt:" on the estimate title page.
  WriteTitleFooterExtras(out, t, page.footer, f, false);
  out.Line("}");

  out.Line(f.title);
  // Four project title lines, Italian before German; empty ones leave no blank line.
  for (const auto* line : {&project.title1Italian, &project.title2Italian, &project.title1German,
                           &project.title2German}) {
    if (!line->empty()) out.Line(RtfEscape(*line) + "\\par ");
  }
  if (page.variantNote) {
    WriteVariantNote(out, t, *page.variantNote, page.comparison ? &*page.comparison : nullptr);
  }
  out.Line(f.documentType);
  out.Line("\\par");
  out.Line(IdentifierLine(project));
  out.Line("\\par\\par");
  // Portrait pages get five more paragraph breaks, pushing the document title further down.
  if (!page.landscape) out.Line("\\par\\par\\par\\par\\par ");
  out.Line("{\\b ");
  if (ItalianLines(t)) out.Line(RtfEscape(page.italianTitle) + "\\par");
  if (GermanLines(t)) out.Line(RtfEscape(page.germanTitle) + "\\par");
  out.Line("}");
  if (page.comparison) WriteComparisonLines(out, t, *page.comparison);

  // The break to the body section sits in its own group; "\sectd" then resets the section
  // properties and "\pgnrestart" starts the body's page numbers at 1.
  out.Line("{\\par \\sect }");
  out.Line("\\sectd \\pgnrestart");
  out.Line("\\margt" + Twips(page.frame.marginTop));
  out.Line("\\margb" + Twips(page.frame.marginBottom));
  WriteHeaderFooterDistances(out, page.frame);
  if (page.frame.borderFollowingPages) WriteBorderLines(out, false);
  WriteRunningHeader(out, page.pageWord, project, f);
  out.Line("{\\footer \\pard\\plain ");
  // The running footer omits the file name when fileNameTitleOnly is set.
  WriteRunningFooterExtras(out, t, page.footer, f, !page.footer.fileNameTitleOnly);
  out.Line("}");
}

void WriteRegisterTitlePage(RtfOutput& out, const RegisterTitlePage& page,
                            const ProjectHeading& project, const ParagraphFormats& f) {
  const TitleLanguage t = page.titleLanguage;
  const Language language = page.documentLanguage;
  // The register title section always has a 50 mm top margin.
  out.Line("\\margtsxn" + Twips(50));
  WriteHeaderFooterDistances(out, page.frame);
  if (page.frame.borderTitlePage) WriteBorderLines(out, true);
  WriteTitleHeader(out, t, project, f);

  // The automatic page count is used only when neither replacement text is given.
  const bool countPages = page.italianPageCount.empty() && page.germanPageCount.empty();
  out.Line("{\\footer \\pard\\plain " + f.office);
  if (countPages) {
    // NUMPAGES field whose instruction is hidden text ("\v") and whose result is empty.
    out.Line("{\\field{\\*\\fldinst {\\v NUMPAGES  \\\\* MERGEFORMAT }}{\\fldrslt}}");
  }
  WriteOfficeLines(out, language, page.annexNumber, page.documentDate, project);
  // True gives "Gedruckt am:" on German-only register title pages.
  WriteTitleFooterExtras(out, t, page.footer, f, true);
  out.Line("}");

  out.Line(f.title);
  for (const auto* line : {&project.accountingTitle1Italian, &project.accountingTitle2Italian,
                           &project.accountingTitle1German, &project.accountingTitle2German}) {
    if (!line->empty()) out.Line(RtfEscape(*line) + "\\par ");
  }
  out.Line("\\pard");
  out.Line(page.bodyFormat1);
  out.Line("\\par ");
  out.Line("\\tab " + IdentifierLine(project));
  out.Line("\\par\\par\\par ");

  // The contractor's name follows the Italian label; a German-only page has
  // no Italian line, so there the name follows the German label.
  if (ItalianLines(t)) out.Line("Impresa  -\\tab " + RtfEscape(project.contractor) + "\\par ");
  if (t == TitleLanguage::GermanOnly) {
    out.Line("Baufirma  -\\tab " + RtfEscape(project.contractor) + "\\par ");
  } else if (GermanLines(t)) {
    out.Line("Baufirma\\par ");
  }
  out.Line("\\par\\par\\par\\par\\par ");
  out.Line(page.bodyFormat2);

  if (ItalianLines(t)) WriteContractBlock(out, project, kItalianContract);
  if (GermanLines(t)) WriteContractBlock(out, project, kGermanContract);

  out.Line("\\par\\par ");
  out.Line(page.bodyFormat3);
  out.Line("{");
  // "\b" holds until this group closes, so when the Italian line is written the German title after
  // it is bold too; on a German-only page the title is not bold.
  if (ItalianLines(t)) out.Line("\\tab \\b " + RtfEscape(page.italianTitle) + "\\par ");
  if (GermanLines(t)) out.Line("\\tab " + RtfEscape(page.germanTitle) + "\\par ");
  out.Line("}\\par ");

  // Either the given page-count texts, or a sentence with a NUMPAGES field for each language
  // printed.
  if (!countPages) {
    if (ItalianLines(t)) out.Line("\\tab " + RtfEscape(page.italianPageCount) + "\\par ");
    if (GermanLines(t)) out.Line("\\tab " + RtfEscape(page.germanPageCount) + "\\par ");
  } else {
    if (ItalianLines(t)) {
      out.Line(
          "\\tab composta da {\\field{\\*\\fldinst { NUMPAGES  \\\\* MERGEFORMAT }}{\\fldrslt}} "
          "pagine\\par ");
    }
    if (GermanLines(t)) {
      out.Line(
          "\\tab bestehend aus {\\field{\\*\\fldinst { NUMPAGES  \\\\* MERGEFORMAT }}{\\fldrslt}} "
          "Seiten\\par ");
    }
  }

  out.Line("\\par\\par\\par\\par");
  out.Line(f.footer);
  if (ItalianLines(t))
    out.Line("L'impresa appaltatrice: \\tab \\tab Il direttore dei lavori\\par ");
  if (GermanLines(t)) {
    out.Line("Die Übernehmerfirma: \\tab \\tab Der Bauleiter\\~\\~\\~\\~\\~\\par ");
  }
  out.Line("\\par\\par");
  std::string rule;
  // Thirty-five non-breaking spaces, underlined below, form each of the two signature lines.
  for (int i = 0; i < 35; ++i) rule += "\\~";
  out.Line("{\\ul" + rule + "}\\tab \\tab {\\ul" + rule + "}\\par ");

  // Without newSection the function ends here and later content stays in the title section.
  if (!page.newSection) return;
  out.Line("{\\par \\sect }");
  out.Line("\\sectd \\pgnrestart");
  // Landscape body pages of 16838 by 11906 twips, that is 297 by 210 millimetres.
  if (page.landscapeBody) out.Line("\\lndscpsxn\\pgwsxn16838\\pghsxn11906");
  out.Line("\\margtsxn" + Twips(page.frame.marginTop));
  out.Line("\\margbsxn" + Twips(page.frame.marginBottom));
  WriteHeaderFooterDistances(out, page.frame);
  if (page.frame.borderFollowingPages) WriteBorderLines(out, false);
  // Landscape bodies use their own header and footer formats instead of the shared ones.
  out.Line("{\\header \\pard\\plain " +
           (page.landscapeBody ? page.landscapeHeaderFormat : f.header));
  // An empty writeBodyHeader leaves the body header with only its closing paragraph.
  if (page.writeBodyHeader) page.writeBodyHeader(out, language);
  out.Line("\\par }");
  out.Line("{\\footer \\pard\\plain " +
           (page.landscapeBody ? page.landscapeFooterFormat : f.footer));
  // Signature labels follow the document language; two more breaks separate them from the
  // print-date or file-name lines when either is printed.
  if (page.signatures) {
    const bool german = language == Language::German;
    out.Line(std::string("\\par\\par\\par ") + (german ? "BAUFIRMA" : "IMPRESA") + "\\tab \\tab " +
             (german ? "BAULEITUNG" : "IL DIRETTORE DEI LAVORI") + "\\par\\par\\par\\par\\par ");
    if (page.footer.printDate || page.footer.fileName) out.Line("\\par\\par ");
  } else {
    out.Line("\\par ");
  }
  if (page.footer.printDate) out.Line(PrintDateLine(t, true, page.footer));
  if (page.footer.fileName && !page.footer.fileNameTitleOnly) {
    out.Line(FileNameLine(t, page.footer));
  }
  out.Line("}");
}

void WriteListSectionStart(RtfOutput& out, const ListSectionStart& start,
                           const ProjectHeading& project, const ParagraphFormats& f) {
  // No section break is written: the current section gets the list's margins, header and footer.
  out.Line("\\margt" + Twips(start.frame.marginTop));
  out.Line("\\margb" + Twips(start.frame.marginBottom));
  WriteHeaderFooterDistances(out, start.frame);
  if (start.frame.borderFollowingPages) WriteBorderLines(out, false);
  WriteRunningHeader(out, start.pageWord, project, f);
  out.Line("{\\footer \\pard\\plain ");
  WriteRunningFooterExtras(out, start.titleLanguage, start.footer, f, true);
  out.Line("}");
}

void WriteClosingBlock(RtfOutput& out, Language documentLanguage, const std::string& format,
                       const ProjectHeading& project) {
  // Starts a fresh paragraph in the given format, then four blank lines before the office,
  // engineer, place and date.
  out.Line("\\pard\\plain " + format);
  out.Line("\\par\\par\\par\\par\\tab " + RtfEscape(project.office) + "\\par ");
  out.Line("\\tab " + RtfEscape(project.engineer) + "\\par ");
  out.Line("\\tab " + RtfEscape(project.Place(documentLanguage)) + "  " +
           RtfEscape(FormatDate(documentLanguage, project.projectDate)) + "\\par ");
}

}  // namespace valmor
