/*
 * Writes the accounting register as RTF in one pass over a computed RegisterResult. Printer writes
 * the prologue and the title page. Then, for each printed statement, it writes a section with its
 * page header, headings, footer, carried amount, entry rows and section totals. Last come the
 * overall total lines, the place-and-date line, the optional comparison and the closing brace. In
 * the bilingual table the document language is the other of the chosen one, and many lines go out
 * twice, the chosen language first. BuildRegisterPrintout keeps the result in memory;
 * StreamRegisterPrintout sends it into a sink.
 */
#include "reports/register_printout.h"

#include <cmath>
#include <unordered_map>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "reports/comparison_printout.h"
#include "reports/rtf_prologue.h"
#include "reports/rtf_text.h"
#include "reports/rtf_title_pages.h"
#include "reports/short_texts.h"

namespace valmor {
namespace {

using accounting::RegisterResult;
using accounting::RegisterRow;
using accounting::RegisterSection;
using accounting::StatementTotalLine;
using accounting::TotalLineKind;

Language Other(Language l) { return l == Language::German ? Language::Italian : Language::German; }

class Printer {
 public:
  Printer(const RegisterResult& result, const TRegisterPrintOptions& o, TStatementPrintSource& s,
          RtfOutput& out)
      : r_(result),
        o_(o),
        s_(s),
        out_(out),
        layout_(BuildRegisterLayout(s.layout, s.metrics, o.format)),
        both_(o.format == RegisterFormat::kBilingual),
        doc_(RegisterDocumentLanguage(o)) {}

  // Without full, only the chosen statement's section is printed; with it, every section is, and
  // all but the chosen one end with carry lines. first is true only for the first section written,
  // so page numbers restart only there.
  void Document() {
    out_.Line(layout_.base.document.prologue);
    TitlePage();
    bool first = true;
    for (const RegisterSection& section : r_.sections) {
      const bool last = section.statement == o_.statement;
      if (!o_.full && !last) continue;
      SectionStart(section, first);
      first = false;
      for (const RegisterRow& row : section.rows) Row(row);
      SectionEnd(section, last);
    }
    Totals();
    Closing();
    if (r_.comparison) WriteRegisterComparison(out_, *r_.comparison, o_, s_);
    out_.Line("\\par }");
  }

 private:
  // Short texts are read once per code per printout. Row keeps one returned reference across a
  // second call that may insert. References to unordered_map elements stay valid through
  // rehashing, so the first one stays usable.
  const ShortTexts& TextsOf(const std::string& code) {
    auto it = texts_.find(code);
    if (it == texts_.end()) it = texts_.emplace(code, ReadShortTexts(s_.texts, code)).first;
    return it->second;
  }
  // Amount takes a value already in the print currency. StoreAmount passes the store's currency as
  // the source, for the figures taken from the books.
  std::string Amount(double shown) const { return FormatAmount(o_.euro, o_.euro, shown); }
  std::string StoreAmount(double amount) const {
    return FormatAmount(r_.storeEuro, o_.euro, amount);
  }
  std::string Word(const char* german, const char* italian) const {
    return RtfEscape(PickText(german, italian, doc_));
  }
  std::string Currency() const { return o_.euro ? "Euro" : "Lire"; }
  // A total line ("%s\tab \tab %s\par "); in the bilingual table first in
  // the chosen language, kept with the next.
  void TotalLine(const std::string& german, const std::string& italian, const std::string& amount,
                 const std::string& firstItalian = {}) {
    // In the bilingual table a first copy goes out in the chosen language, using firstItalian when
    // given, and \keepn holds it to the second copy in the document language. The other formats
    // write only the second copy.
    if (both_) {
      const std::string first = o_.language == Language::German
                                    ? german
                                    : (firstItalian.empty() ? italian : firstItalian);
      out_.Line("\\keepn " + RtfEscape(first) + "\\tab \\tab " + amount + "\\par ");
    }
    out_.Line(RtfEscape(PickText(german, italian, doc_)) + "\\tab \\tab " + amount + "\\par ");
  }
  void Underline() { out_.Line("\\keepn\\tab \\tab \\tab {\\ul\\tab }\\par "); }
  void TotalsParagraph() { out_.Line("\\pard\\plain " + layout_.total); }

  void TitlePage();
  void SectionStart(const RegisterSection& section, bool first);
  void Row(const RegisterRow& row);
  void SectionEnd(const RegisterSection& section, bool last);
  void Totals();
  void Closing();

  const RegisterResult& r_;
  const TRegisterPrintOptions& o_;
  TStatementPrintSource& s_;
  RtfOutput& out_;
  RegisterLayout layout_;
  const bool both_;
  const Language doc_;
  std::unordered_map<std::string, ShortTexts> texts_;
};

void Printer::TitlePage() {
  const std::string n = std::to_string(o_.statement);
  RegisterTitlePage page;
  page.documentLanguage = doc_;
  page.titleLanguage = s_.titleLanguage;
  page.annexNumber = o_.annexNumber;
  page.documentDate = o_.documentDate.IsNone() ? r_.documentDate : o_.documentDate;
  page.italianTitle = "Registro di contabilità No. " + n;
  page.germanTitle = "Buchhaltungsregister Nr. " + n;
  page.bodyFormat1 = layout_.base.contractor;
  page.bodyFormat2 = layout_.base.contract;
  page.bodyFormat3 = layout_.base.documentTitle;
  page.footer = o_.footer;
  page.frame = layout_.base.document.frame;
  page.newSection = false;  // each statement opens its own
  WriteRegisterTitlePage(out_, page, s_.heading, layout_.base.document.formats);
}

void Printer::SectionStart(const RegisterSection& section, bool first) {
  const int k = section.statement;
  // Page numbers restart only for the first section, and the table formats turn the page
  // landscape.
  out_.Line(RegisterSectionOpening(s_.layout, layout_.base.document.frame.borderFollowingPages,
                                   first, layout_.Table()));
  // Page header: the titles and the column headings.
  const ParagraphFormats& p = layout_.base.document.formats;
  const std::string n = std::to_string(k);
  out_.Line("{\\header \\pard\\plain " + p.header);
  // The table's header names the statement in both languages whatever the format. Without table,
  // only the document language is used.
  if (layout_.Table()) {
    out_.Line(RtfEscape("Registro di contabilità, S.A.L. " + n + " ") + "\\tab \\tab " +
              RtfEscape("Buchhaltungsregister, Baufortschritt " + n + " ") + "\\par ");
    out_.Line("\\tab Pagina/Seite - \\chpgn\\par\\par ");
  } else {
    out_.Line(Word("Seite", "Pagina") + " - \\chpgn  -\\tab " +
              RtfEscape(PickText("Buchhaltungsregister, Baufortschritt ",
                                 "Registro di contabilità, S.A.L. ", doc_) +
                        n) +
              "\\par\\par ");
  }
  WriteRegisterHeadings(out_, layout_, doc_, o_.euro);
  out_.Line("\\pard\\plain \\par }");
  out_.Line(RegisterSectionFooter(p.footer, doc_));
  // Statement 1 has nothing carried. Later statements open with the amount brought forward, in the
  // store's currency.
  if (k > 1) {
    TotalsParagraph();
    out_.Line("\\tab " + Word("  ÜBERTRAG ", "  RIPORTO ") + Currency() + " \\tab " +
              StoreAmount(section.carried) + "\\par\\par ");
  }
}

void Printer::Row(const RegisterRow& row) {
  if (s_.showPosition)
    s_.showPosition(std::to_string(row.book) + " - " + std::to_string(row.entry));
  const std::string display = CodeToPrint(row.code);
  const ShortTexts& texts = TextsOf(row.code);
  std::string article, prefix;
  // Safety rows show "SIC" and their number, with the code before the description. New prices show
  // "NP" and their number, with the code only when newPriceCodes is set. Other rows show the code,
  // starred for own or special texts. Safety number 3 gives the article "SIC 3".
  if (row.IsSafety()) {
    article = "SIC " + std::to_string(row.safetyNumber);
    prefix = display + " ";
  } else if (row.newPriceNumber > 0) {
    article = "NP " + std::to_string(row.newPriceNumber);
    if (o_.newPriceCodes) prefix = display + " ";
  } else {
    article = (texts.ownOrSpecial ? "*" : "") + display;
  }
  const std::string base = CodeWithoutSuffix(row.code, CodeForm::kStorage);
  // A code with a suffix has its base's text as a heading line before the description. An empty
  // base, or one equal to the code, adds nothing.
  const ShortTexts* heading = base.empty() || base == row.code ? nullptr : &TextsOf(base);
  const std::string lineBreak = layout_.Table() ? "\\line " : " ";
  auto describe = [&](Language l) {
    std::string text;
    if (heading != nullptr) text = RtfEscape(heading->Text(l)) + lineBreak;
    return text + RtfEscape(prefix + texts.Text(l));
  };
  // The table drops the quantity's sign and lets the sign choose the column, so -2.5 lands in the
  // negative column as 2.5. The format without table prints the quantity signed.
  const std::string quantity = FormatNumber(std::fabs(row.quantity), 2);
  const std::string price = StoreAmount(row.price);
  const std::string amount = StoreAmount(row.amount);
  if (layout_.Table()) {
    std::vector<std::string> cells(kRegColumnCount);
    cells[kRegNumber] = std::to_string(row.number);
    cells[kRegDate] = FormatDate(Language::Italian, row.date);
    cells[kRegArticle] = RtfEscape(article);
    if (both_) {
      cells[kRegDescription] = describe(Language::Italian);
      cells[kRegDescriptionGerman] = describe(Language::German);
    } else {
      cells[kRegDescription] = describe(doc_);
    }
    cells[kRegBook] = std::to_string(row.book);
    cells[kRegEntry] = std::to_string(row.entry);
    cells[row.quantity < 0 ? kRegNegative : kRegPositive] = quantity;
    cells[kRegPrice] = price;
    cells[o_.paid ? kRegPaid : kRegLiquidated] = amount;
    WriteRegisterRow(out_, layout_, cells);
    return;
  }
  // Wrapped descriptions stay under the description.
  const std::string hanging =
      "\\li" + std::to_string(MmToTwips(layout_.descriptionStart)) + "\\fi-" +
      std::to_string(MmToTwips(layout_.descriptionStart)) + " ";
  out_.Line("\\pard\\plain " + layout_.row + layout_.tabs + hanging + "\\keepn ");
  out_.Line(std::to_string(row.number) + "\\tab " + FormatDate(doc_, row.date) + "\\tab " +
            RtfEscape(article) + "\\tab " + describe(doc_) + "\\par ");
  out_.Line("\\pard\\plain " + layout_.row + layout_.tabs);
  // The first two tabs pass the date stop to the article stop, where the unit goes. The next two
  // pass the description stop to the first right stop. Book, entry, quantity, price and amount
  // then each end at their own stop.
  out_.Line("\\tab \\tab " + RtfEscape(texts.Unit(doc_)) + "\\tab \\tab " +
            std::to_string(row.book) + "\\tab " + std::to_string(row.entry) + "\\tab " +
            FormatNumber(row.quantity, 2) + "\\tab " + price + "\\tab " + amount + "\\pard\\par ");
}

void Printer::SectionEnd(const RegisterSection& section, bool last) {
  const std::string n = std::to_string(section.statement);
  TotalsParagraph();
  Underline();
  out_.Line("\\keepn " +
            Word("Summe der ausgeführten Arbeiten nach Aufmaß", "Totale dei lavori eseguiti") +
            "\\tab \\par ");
  out_.Line(Word("  Baufortschritt ", "  S.A.L. ") + n + "\\tab \\tab " +
            StoreAmount(section.total) + "\\par ");
  // The chosen statement's section ends with its own total. Every other section goes on to carry
  // its total to the next.
  if (last) return;
  // An earlier statement in a full printout: the works up to its last
  // entry, then its own total carried to the next section.
  Underline();
  out_.Line(Word("Summe der ausgeführten Arbeiten nach Aufmaß", "Totale dei lavori eseguiti") +
            "\\tab \\tab " + StoreAmount(section.upTo) + "\\par ");
  out_.Line(Word("  bis einschließlich ", "  a tutto il ") + FormatDate(doc_, section.lastDate) +
            "\\tab \\tab " + StoreAmount(section.total) + "\\par ");
  Underline();
  out_.Line(Word("  zu übertragen ", "  da riportare ") + Currency() + "\\tab \\tab " +
            StoreAmount(section.total) + "\\par ");
}

void Printer::Totals() {
  TotalsParagraph();
  out_.Line("\\par ");
  for (const StatementTotalLine& line : r_.totals.lines) {
    const std::string amount = line.amount ? Amount(*line.amount) : std::string();
    // Daywork and rental lines take two paragraphs: a heading, then the detail with the amount. A
    // line without an amount prints an empty one. The bilingual table writes both paragraphs in
    // the chosen language first.
    if (line.kind == TotalLineKind::kDaywork || line.kind == TotalLineKind::kRental) {
      if (both_) {
        out_.Line("\\keepn " + RtfEscape(PickText(line.german, line.italian, o_.language)) +
                  "\\tab \\par ");
        out_.Line("\\keepn " +
                  RtfEscape(PickText(line.germanDetail, line.italianDetail, o_.language)) +
                  "\\tab \\tab " + amount + "\\par ");
      }
      out_.Line("\\keepn " + RtfEscape(PickText(line.german, line.italian, doc_)) + "\\tab \\par ");
      out_.Line(RtfEscape(PickText(line.germanDetail, line.italianDetail, doc_)) + "\\tab \\tab " +
                amount + "\\par ");
      continue;
    }
    std::string firstItalian;
    if (line.kind == TotalLineKind::kGuaranteeEarlier) {
      // This is used only by the first copy of the bilingual table when Italian is chosen. The
      // first ten characters of the Italian text, the length of "Detrazione", give way to
      // "Destrazione".
      firstItalian = "Destrazione" + line.italian.substr(std::string("Detrazione").size());
    }
    TotalLine(line.german, line.italian, amount, firstItalian);
    if (line.kind == TotalLineKind::kGuaranteeEarlier || line.kind == TotalLineKind::kGuarantee) {
      out_.Line("\\par ");
    }
  }
}

void Printer::Closing() {
  const CalendarDate date = o_.documentDate.IsNone() ? r_.documentDate : o_.documentDate;
  const std::string& german = s_.heading.placeGerman;
  const std::string& italian = s_.heading.placeItalian;
  std::string line;
  // The bilingual table joins the heading's place names with the document language first. With
  // German, this gives the German place, "/", the Italian place and ", am/lì ", followed by the
  // date.
  if (both_) {
    line =
        RtfEscape(PickText(german, italian, doc_) + "/" + PickText(german, italian, o_.language)) +
        (doc_ == Language::German ? ", am/lì " : ", lì/am ") + FormatDate(doc_, date);
  } else if (doc_ == Language::German) {
    line = RtfEscape(german) + ", am " + FormatDate(doc_, date);
  } else {
    line = RtfEscape(italian) + ", lì " + FormatDate(doc_, date);
  }
  out_.Line("\\pard\\plain " + layout_.base.closing + "\\par " + line + "\\par ");
}

}  // namespace

std::string RegisterSectionOpening(const LayoutSettings& layout, bool pageBorders,
                                   bool restartNumbers, bool landscape) {
  const int top = MmToTwips(layout.Number("pgtop")), bottom = MmToTwips(layout.Number("pgbottom"));
  // Each section opens with a section break. Landscape sets a page of 16838 by 11906 twips, which
  // is 297 by 210 mm. The top and bottom margins are taken in mm from "pgtop" and "pgbottom" and
  // also set the header and footer distances.
  std::string start = "{\\par \\sect }\\sectd ";
  if (restartNumbers) start += "\\pgnrestart";
  if (landscape) start += "\\lndscpsxn\\pgwsxn16838\\pghsxn11906";
  start += "\\margtsxn" + std::to_string(top) + "\\margbsxn" + std::to_string(bottom) +
           "\\headery" + std::to_string(top) + "\\footery" + std::to_string(bottom);
  if (pageBorders) {
    start += "\\pgbrdrhead\\pgbrdrfoot";
    for (const char* side : {"t", "b", "l", "r"}) {
      start += std::string("\\pgbrdr") + side + "\\brdrs\\brdrw10\\brsp480";
    }
  }
  return start;
}

std::string RegisterSectionFooter(const std::string& footerFormat, Language language) {
  auto word = [&](const char* german, const char* italian) {
    return RtfEscape(PickText(german, italian, language));
  };
  // The contractor's signature label goes on the left, and the works management's after two tabs.
  return "{\\footer \\pard\\plain " + footerFormat + "\\par\\par\\par " +
         word("BAUFIRMA", "IMPRESA") + "\\tab \\tab " +
         word("BAULEITUNG", "IL DIRETTORE DEI LAVORI") + "\\par\\par\\par\\par\\par }";
}

Language RegisterDocumentLanguage(const TRegisterPrintOptions& options) {
  // With Italian chosen, the bilingual document is German, and its lines' first copies are in
  // Italian.
  return options.format == RegisterFormat::kBilingual ? Other(options.language) : options.language;
}

bool RegisterShowsEuro(RegisterFormat format, bool euroChosen) {
  return format == RegisterFormat::kBilingual || euroChosen;
}

RtfOutput BuildRegisterPrintout(const RegisterResult& result, const TRegisterPrintOptions& options,
                                TStatementPrintSource& source) {
  RtfOutput out;
  Printer(result, options, source, out).Document();
  return out;
}

bool StreamRegisterPrintout(const RegisterResult& result, const TRegisterPrintOptions& options,
                            TStatementPrintSource& source, RtfSink& sink) {
  RtfOutput out;
  // The output is set to stream before anything is written, so the document is never held whole.
  // The result is what Finish reports.
  out.StreamTo(sink);
  Printer(result, options, source, out).Document();
  return out.Finish();
}

std::string RegisterPrintoutFileName(int statement) {
  return "regist" + std::to_string(statement) + ".rtf";
}

}  // namespace valmor
