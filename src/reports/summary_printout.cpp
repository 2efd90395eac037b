/*
 * Writes the register summary as RTF. A Printer, bound to one SummaryResult, its options and the
 * print source, writes the layout's prologue, the title page, one block per position and the
 * closing line, then a final closing brace. The title page calls back into Headings, so the
 * running page heading and the five-column heading row are written through the title page's body
 * header. Each position block prints its article and description, its unit price with unit, then
 * one line per summary line according to its kind. Short texts are read from the text store once
 * per code and cached in the Printer. BuildSummaryPrintout keeps the output in memory;
 * StreamSummaryPrintout sends it to a sink and returns Finish's result.
 */
#include "reports/summary_printout.h"

#include <unordered_map>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "reports/register_layout.h"
#include "reports/rtf_prologue.h"
#include "reports/rtf_table.h"
#include "reports/rtf_text.h"
#include "reports/rtf_title_pages.h"
#include "reports/short_texts.h"

namespace valmor {
namespace {

using accounting::SummaryLine;
using accounting::SummaryLineKind;
using accounting::SummaryPosition;
using accounting::SummaryResult;

// Holds references to the result, options, source and output, so it must not outlive any of them;
// layout_ is built once, at construction, from the source's layout settings and font metrics.
class Printer {
 public:
  Printer(const SummaryResult& result, const TSummaryPrintOptions& o, TStatementPrintSource& s,
          RtfOutput& out)
      : r_(result), o_(o), s_(s), out_(out), layout_(BuildSummaryLayout(s.layout, s.metrics)) {}

  // The order is fixed: prologue, then the title page, which starts a new section, then the
  // positions in result order, then the closing; nothing is written after the final brace.
  void Document() {
    out_.Line(layout_.base.document.prologue);
    TitlePage();
    for (const SummaryPosition& position : r_.positions) Position(position);
    Closing();
    out_.Line("\\par }");
  }

 private:
  std::string Word(const char* german, const char* italian) const {
    return RtfEscape(PickText(german, italian, o_.language));
  }
  // Passes both the stored currency (storeEuro) and the chosen print currency to FormatAmount.
  std::string Amount(double amount) const { return FormatAmount(r_.storeEuro, o_.euro, amount); }
  // An unset document date falls back to the result's last date; the title page, the page heading
  // and the closing all call this, so all three show the same date.
  CalendarDate DocumentDate() const {
    return o_.documentDate.IsNone() ? r_.lastDate : o_.documentDate;
  }
  // The first request for a code reads its texts from the store; later requests return the cached
  // entry. References stay valid when later insertions rehash the map, so Position can keep one
  // while it looks up the base code.
  const ShortTexts& TextsOf(const std::string& code) {
    auto it = texts_.find(code);
    if (it == texts_.end()) it = texts_.emplace(code, ReadShortTexts(s_.texts, code)).first;
    return it->second;
  }
  // \pard\plain resets paragraph and character formatting before the layout's line format and tab
  // stops are applied; `extra` adds further control words.
  void Paragraph(const std::string& extra = {}) {
    out_.Line("\\pard\\plain " + layout_.base.line + layout_.tabs + extra);
  }

  void TitlePage();
  void Headings(RtfOutput& out);
  void Position(const SummaryPosition& position);
  void Closing();

  const SummaryResult& r_;
  const TSummaryPrintOptions& o_;
  TStatementPrintSource& s_;
  RtfOutput& out_;
  SummaryLayout layout_;
  std::unordered_map<std::string, ShortTexts> texts_;
};

// Signatures are off. The body-header callback captures this, so it is only usable while the
// Printer exists; WriteRegisterTitlePage uses it during this call.
void Printer::TitlePage() {
  RegisterTitlePage page;
  page.documentLanguage = o_.language;
  page.titleLanguage = s_.titleLanguage;
  page.annexNumber = o_.annexNumber;
  page.documentDate = DocumentDate();
  page.italianTitle = "SOMMARIO DEL REGISTRO DI CONTABILITÀ";
  page.germanTitle = "BUCHHALTUNGSREGISTER: ZUSAMMENFASSUNG";
  page.bodyFormat1 = layout_.base.contractor;
  page.bodyFormat2 = layout_.base.contract;
  page.bodyFormat3 = layout_.base.documentTitle;
  page.footer = o_.footer;
  page.frame = layout_.base.document.frame;
  page.newSection = true;
  page.signatures = false;
  page.writeBodyHeader = [this](RtfOutput& out, Language) { Headings(out); };
  WriteRegisterTitlePage(out_, page, s_.heading, layout_.base.document.formats);
}

// Page number (\chpgn field), title and date, then the column headings as a table row.
void Printer::Headings(RtfOutput& out) {
  const std::string date = FormatDate(o_.language, DocumentDate());
  out.Line(Word("Seite", "Pagina") + " - \\chpgn  -\\tab " +
           RtfEscape(PickText("Buchhaltungsregister: Zusammenfassung ",
                              "Sommario del registro di contabilità ", o_.language) +
                     date) +
           "\\par\\par ");
  const bool german = o_.language == Language::German;
  const char* words[] = {
      german ? "Artikel Kode Nr." : "Articolo dell'elenco",
      german ? "Einheitspreis / Maßeinheit" : "Prezzo unitario / unità di misura",
      german ? "Nr. Buchhaltungs-register" : "No. nel registro di contabilità",
      german ? "Menge" : "Quantità",
      german ? "Menge mal Einheitspreis" : "Quantità per prezzo unitario"};
  // A table row of the five columns, so that long headings wrap in theirs.
  out.Line("\\pard\\plain " + layout_.base.headingRow);
  BeginTableRow(out, 'l');
  int edge = 0;
  std::vector<std::string> texts, alignment;
  for (int i = 0; i < 5; ++i) {
    CellBorders borders;
    // Each heading cell gets a bottom border of width 10 to underline the headings.
    borders.bottom = 10;
    DefineCell(out, true, borders, 0, -layout_.columns[i], i == 4, edge);
    texts.push_back(RtfEscape(words[i]));
    // The quantity and amount headings are right-aligned like their figures; the other three are
    // left-aligned.
    alignment.push_back(i >= 3 ? "\\qr" : "\\ql");
  }
  WriteTableRow(out, 0, 0, texts, alignment, "", 'l');
  out.Line("\\pard\\plain \\par ");
}

void Printer::Position(const SummaryPosition& p) {
  // Safety rows report their key, all others their display code.
  if (s_.showPosition) s_.showPosition(p.IsSafety() ? p.key : CodeToDisplay(p.code));
  const Language l = o_.language;
  const std::string display = CodeToPrint(p.code);
  const ShortTexts& texts = TextsOf(p.code);
  std::string article, prefix;
  // Safety rows print "SIC n" with the printed code before the text; new prices print "NP n" (for
  // example "NP 3"), with the code only when newPriceCodes is set; other rows print the code,
  // starred when the texts mark it as own or special.
  if (p.IsSafety()) {
    article = "SIC " + std::to_string(p.safetyNumber);
    prefix = display + " ";
  } else if (p.newPriceNumber > 0) {
    article = "NP " + std::to_string(p.newPriceNumber);
    if (o_.newPriceCodes) prefix = display + " ";
  } else {
    article = (texts.ownOrSpecial ? "*" : "") + display;
  }
  // When a code carries a suffix, the text of its base code is printed first, followed by a line
  // break.
  const std::string base = CodeWithoutSuffix(p.code, CodeForm::kStorage);
  std::string description;
  // An empty or all-blank code also lands here, since find_first_not_of then returns npos.
  if (p.code.find_first_not_of(' ') == std::string::npos) {
    // Daywork entries kept without a code: no article and no text to show.
    article.clear();
  } else {
    if (!base.empty() && base != p.code) description = RtfEscape(TextsOf(base).Text(l)) + "\\line ";
    description += RtfEscape(prefix + texts.Text(l));
  }
  // Hanging indent: the left indent equals the first column's width in twips and the first line
  // starts that far back, so the article sits at the margin and wrapped description lines align
  // with the second column.
  const int indent = MmToTwips(layout_.columns[0]);
  Paragraph("\\li" + std::to_string(indent) + "\\fi-" + std::to_string(indent) + " ");
  out_.Line("\\keepn " + RtfEscape(article) + "\\tab " + description + "\\tab \\par\\par ");
  Paragraph();
  out_.Line("\\keepn\\tab " + std::string(o_.euro ? "Euro" : "Lire") + "\\tab " + Amount(p.price) +
            "\\tab / " + RtfEscape(texts.Unit(l)) + "\\par\\par ");
  // Each entry line carries \keepn, but among the statement lines only the first does, so a page
  // can break between later statement lines.
  bool firstStatementLine = true;
  for (const SummaryLine& line : p.lines) {
    const std::string quantity = FormatNumber(line.quantity, 2);
    switch (line.kind) {
      case SummaryLineKind::kDaywork:
      case SummaryLineKind::kRental:
        out_.Line("\\keepn\\tab \\tab " +
                  (line.kind == SummaryLineKind::kDaywork
                       ? Word("Liste der Regiearbeiten Nr.", "Lista dei lavori in economia No.")
                       : Word("Liste der Lieferungen und Mieten Nr.",
                              "Lista dei noli e delle provviste No.")) +
                  " " + std::to_string(line.number) + "\\tab " + quantity + "\\tab " +
                  Amount(line.amount) + "\\par");
        break;
      case SummaryLineKind::kEntry:
        // The register number, followed by the entry date only when entryDates is set.
        out_.Line("\\keepn\\tab \\tab " + std::to_string(line.number) +
                  (o_.entryDates ? " - " + FormatDate(l, line.date) : std::string()) + "\\tab " +
                  quantity + "\\tab " + Amount(line.amount) + "\\par");
        break;
      case SummaryLineKind::kStatement:
        out_.Line(std::string(firstStatementLine ? "\\keepn" : "") + "\\tab " +
                  RtfEscape(FormatDate(l, line.date) +
                            PickText(" Summe für Bauabschnitt ", " Totale al S.A.L. ", l) +
                            std::to_string(line.statement)) +
                  "\\tab \\tab " + quantity + "\\tab " + Amount(line.amount) + "\\par");
        firstStatementLine = false;
        break;
    }
  }
  // An empty paragraph separates this position from the next.
  out_.Line("\\par ");
}

// The place and the connecting word ("am" or "lì") follow the document language.
void Printer::Closing() {
  const bool german = o_.language == Language::German;
  const std::string place = german ? s_.heading.placeGerman : s_.heading.placeItalian;
  out_.Line("\\pard\\plain " + layout_.base.closing + "\\par " + RtfEscape(place) +
            (german ? ", am " : ", lì ") + FormatDate(o_.language, DocumentDate()) + "\\par ");
}

}  // namespace

RtfOutput BuildSummaryPrintout(const SummaryResult& result, const TSummaryPrintOptions& options,
                               TStatementPrintSource& source) {
  RtfOutput out;
  Printer(result, options, source, out).Document();
  return out;
}

// The output goes to the sink as it is written; the return value is Finish's.
bool StreamSummaryPrintout(const SummaryResult& result, const TSummaryPrintOptions& options,
                           TStatementPrintSource& source, RtfSink& sink) {
  RtfOutput out;
  out.StreamTo(sink);
  Printer(result, options, source, out).Document();
  return out.Finish();
}

// For example, statement 4 gives "sumreg4.rtf".
std::string SummaryPrintoutFileName(int statement) {
  return "sumreg" + std::to_string(statement) + ".rtf";
}

}  // namespace valmor
