/*
 * Writes the whole RTF document of a progress statement from a computed result. A Printer is made
 * for one document; it builds the layout for the chosen format and writes the parts in a fixed
 * order. That order is the prologue, the title page with the table headings, the positions grouped
 * into categories with their totals, the statement's total lines, the insurance attestation for a
 * final statement, and the closing lines. The texts of each code are read once and kept for the
 * whole document.
 */
#include "reports/statement_printout.h"

#include <algorithm>
#include <unordered_map>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "reports/rtf_text.h"
#include "reports/rtf_title_pages.h"
#include "reports/short_texts.h"
#include "reports/text_lines.h"

namespace valmor {
namespace {

using accounting::StatementPosition;
using accounting::StatementResult;
using accounting::StatementTotalLine;

// Holds references to the result, options, source and output, which must outlive it; the category
// state below is shared by Rows, CategoryHeading, CategoryTotal and Row.
class Printer {
 public:
  Printer(const StatementResult& result, const TStatementPrintOptions& o, TStatementPrintSource& s,
          RtfOutput& out)
      : r_(result),
        o_(o),
        s_(s),
        out_(out),
        layout_(BuildStatementLayout(s.layout, s.metrics, o.format)),
        both_(o.format == StatementFormat::kBilingual),
        euro_(o.euro) {}

  void Document() {
    out_.Line(layout_.document.prologue);
    TitlePage();
    Rows();
    Totals();
    if (o_.final) Attestation();
    Closing();
    out_.Line("\\par }");
  }

 private:
  // Reads a code's texts on first use and keeps them, so repeated codes and category headings read
  // the archive once.
  const ShortTexts& TextsOf(const std::string& code) {
    auto it = texts_.find(code);
    if (it == texts_.end()) it = texts_.emplace(code, ReadShortTexts(s_.texts, code)).first;
    return it->second;
  }
  // A caption in the language(s) of the document: the cells of the
  // description columns.
  void PutCaption(std::vector<std::string>& cells, const std::string& german,
                  const std::string& italian) {
    if (both_) {
      cells[kStmtDescription] = RtfEscape(italian);
      cells[kStmtDescriptionGerman] = RtfEscape(german);
    } else {
      cells[kStmtDescription] = RtfEscape(PickText(german, italian, o_.language));
    }
  }
  // A line break inside the description column.
  std::string Break() const {
    // Without a table, the new line starts at the margin, and the two tabs reach the description
    // column past the article stop.
    return o_.format == StatementFormat::kPlain ? "\\line\\tab \\tab " : "\\line ";
  }
  // A text of the description column. Without a table it cannot wrap by
  // itself and would run into the quantity: a text wider than the column is
  // broken at blanks into lines that fit, each continued under the last.
  std::string Fitted(const std::string& text) const {
    if (o_.format != StatementFormat::kPlain) return RtfEscape(text);
    // Measured in the formula font the rows use, against the description column less 1 mm (at
    // least 1 mm); an 80 mm column allows 79 mm, in twips.
    const FontChoice font = s_.layout.Font("formulefn");
    const int width = MmToTwips(std::max(1, layout_.columns[kStmtDescription] - 1));
    if (s_.metrics.TextWidthTwips(font.name, font.points, false, text) <= width) {
      return RtfEscape(text);
    }
    std::string joined;
    // Breaking works on the raw text, and each line is escaped on its own afterwards.
    for (const std::string& line : BreakIntoLines(s_.metrics, font.name, font.points, text, width)) {
      if (!joined.empty()) joined += Break();
      joined += RtfEscape(line);
    }
    return joined;
  }
  // Amounts are already in the shown currency, so the stored and shown currencies given here are
  // the same.
  std::string Amount(double shown) const { return FormatAmount(euro_, euro_, shown); }
  std::string Date() const;

  void TitlePage();
  void Rows();
  void CategoryHeading(const StatementPosition& row);
  void CategoryTotal();
  void Row(const StatementPosition& row, int number, double shown);
  void Totals();
  void Attestation();
  void Closing();

  const StatementResult& r_;
  const TStatementPrintOptions& o_;
  TStatementPrintSource& s_;
  RtfOutput& out_;
  StatementLayout layout_;
  const bool both_;
  const bool euro_;
  std::unordered_map<std::string, ShortTexts> texts_;
  bool inCategory_ = false;
  bool safetyCategory_ = false;
  std::string category_;
  double categoryTotal_ = 0;
};

std::string Printer::Date() const {
  // With no document date given, the result's last date is used.
  return FormatDate(o_.language, o_.documentDate.IsNone() ? r_.lastDate : o_.documentDate);
}

void Printer::TitlePage() {
  const std::string n = std::to_string(o_.statement);
  RegisterTitlePage page;
  page.documentLanguage = o_.language;
  page.titleLanguage = s_.titleLanguage;
  page.annexNumber = o_.annexNumber;
  page.documentDate = o_.documentDate.IsNone() ? r_.lastDate : o_.documentDate;
  // Only a progress statement carries its number: statement 3 reads "Baufortschritt Nr. 3 bis
  // einschließlich <date>", a final one "Endstand bis einschließlich <date>".
  page.germanTitle = (o_.final ? std::string("Endstand ") : "Baufortschritt Nr. " + n + " ") +
                     "bis einschließlich " + FormatDate(Language::German, r_.lastDate);
  page.italianTitle =
      (o_.final ? std::string("Stato finale ") : "Stato d'avanzamento No. " + n + " ") +
      "a tutto il " + FormatDate(Language::Italian, r_.lastDate);
  page.bodyFormat1 = layout_.contractor;
  page.bodyFormat2 = layout_.contract;
  page.bodyFormat3 = layout_.documentTitle;
  page.footer = o_.footer;
  page.frame = layout_.document.frame;
  page.newSection = true;
  page.landscapeBody = both_;
  page.landscapeHeaderFormat = layout_.landscapeHeader;
  page.landscapeFooterFormat = layout_.landscapeFooter;
  // The title page calls back for the table headings in the language it is writing; the callback
  // uses this Printer, so the page must be written while the Printer lives.
  page.writeBodyHeader = [this](RtfOutput& out, Language language) {
    WriteStatementHeadings(out, layout_, language, euro_);
  };
  WriteRegisterTitlePage(out_, page, s_.heading, layout_.document.formats);
}

void Printer::Rows() {
  const auto& rows = r_.positions.rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const StatementPosition& row = rows[i];
    // A new category begins on the first row, when the rows switch between safety and other
    // positions, or when a non-safety row's category code changes; all safety rows form one
    // category. Categories A, A, B followed by two safety rows give three headings, and each
    // earlier category is closed by its total.
    if (!inCategory_ || row.IsSafety() != safetyCategory_ ||
        (!row.IsSafety() && row.category != category_)) {
      if (inCategory_) CategoryTotal();
      CategoryHeading(row);
    }
    // A row without a shown amount prints 0, and numbers run over the whole list, not per
    // category.
    const double shown = i < r_.shownAmounts.size() ? r_.shownAmounts[i] : 0;
    Row(row, static_cast<int>(i) + 1, shown);
  }
  if (inCategory_) CategoryTotal();
}

void Printer::CategoryHeading(const StatementPosition& row) {
  inCategory_ = true;
  safetyCategory_ = row.IsSafety();
  category_ = row.category;
  categoryTotal_ = 0;
  std::vector<std::string> cells(kStmtColumnCount);
  if (safetyCategory_) {
    PutCaption(cells, "Sicherheitsmaßnahmen", "Spese di sicurezza");
  } else {
    const ShortTexts& texts = TextsOf(category_);
    cells[kStmtArticle] = RtfEscape(CodeToPrint(category_));
    PutCaption(cells, texts.german, texts.italian);
  }
  // Only the description cells are bolded, and only when they are filled.
  for (std::string* c : {&cells[kStmtDescription], &cells[kStmtDescriptionGerman]}) {
    if (!c->empty()) *c = "{\\b " + *c + "}";
  }
  // An empty paragraph separates the heading from the rows above it.
  out_.Line("\\pard\\plain " + layout_.entry + "\\par ");
  WriteStatementRow(out_, layout_, layout_.entry, cells, false, true);
}

void Printer::CategoryTotal() {
  std::vector<std::string> cells(kStmtColumnCount);
  if (safetyCategory_) {
    PutCaption(cells, "SUMME SICHERHEITSKOSTEN ", "SOMMA SPESE DI SICUREZZA ");
  } else {
    const std::string code = CodeToPrint(category_);
    PutCaption(cells, "GESAMT KATEGORIE " + code, "TOTALE CATEGORIA " + code);
  }
  // The sum of the shown amounts of the category's rows since its heading.
  cells[kStmtTotal] = Amount(categoryTotal_);
  WriteStatementRow(out_, layout_, layout_.sum, cells, true, true);
}

void Printer::Row(const StatementPosition& row, int number, double shown) {
  const std::string display = CodeToPrint(row.code);
  // Passes each position to `showPosition` as it is written, when one is set.
  if (s_.showPosition) s_.showPosition(CodeToDisplay(row.code));
  const ShortTexts& texts = TextsOf(row.code);
  std::vector<std::string> cells(kStmtColumnCount);
  cells[kStmtNumber] = std::to_string(number);
  std::string prefix;  // put before the short text
  if (row.IsSafety()) {
    // Safety rows show their safety number in the article column and put the code before the short
    // text.
    cells[kStmtArticle] = "SIC " + std::to_string(row.safetyNumber);
    prefix = display + " ";
  } else if (row.newPriceNumber > 0) {
    // A new price shows "NP" and its number, with the code before it only when the option asks for
    // it.
    cells[kStmtArticle] = RtfEscape((o_.newPriceCodes ? display + " " : std::string()) + "NP " +
                                    std::to_string(row.newPriceNumber));
  } else {
    // Project texts and special positions are marked with an asterisk.
    cells[kStmtArticle] = RtfEscape((texts.ownOrSpecial ? "*" : "") + display);
  }
  // The heading above the position, a line break, its short text.
  const std::string base = CodeWithoutSuffix(row.code, CodeForm::kStorage);
  // A code with a suffix also shows the texts of its base code above its own; a code that is its
  // own base shows none.
  const ShortTexts* heading = base.empty() || base == row.code ? nullptr : &TextsOf(base);
  auto describe = [&](Language l) {
    std::string text;
    if (heading != nullptr) text = Fitted(heading->Text(l)) + Break();
    return text + Fitted(prefix + texts.Text(l));
  };
  if (both_) {
    cells[kStmtDescription] = describe(Language::Italian);
    cells[kStmtDescriptionGerman] = describe(Language::German);
  } else {
    cells[kStmtDescription] = describe(o_.language);
  }
  const bool storeEuro = r_.positions.storeEuro;
  cells[kStmtQuantity] = FormatNumber(row.quantity, 2);
  // Unit prices are formatted with the positions' stored-currency flag, while amounts use the
  // shown currency only.
  cells[kStmtPrice] = FormatAmount(storeEuro, euro_, row.unitPrice);
  cells[kStmtPartial] = Amount(shown);
  WriteStatementRow(out_, layout_, layout_.line, cells);
  categoryTotal_ += shown;
}

void Printer::Totals() {
  out_.Line("\\pard\\plain " + layout_.sum + "\\par ");
  // Each total line fills the description cells and the total cell; a line without an amount
  // leaves the total cell empty.
  for (const StatementTotalLine& line : r_.totals.lines) {
    std::vector<std::string> cells(kStmtColumnCount);
    if (both_) {
      cells[kStmtDescription] = RtfEscape(line.italian);
      cells[kStmtDescriptionGerman] = RtfEscape(line.german);
      if (!line.germanDetail.empty()) {
        cells[kStmtDescription] += Break() + RtfEscape(line.italianDetail);
        cells[kStmtDescriptionGerman] += Break() + RtfEscape(line.germanDetail);
      }
    } else {
      const bool german = o_.language == Language::German;
      cells[kStmtDescription] = RtfEscape(german ? line.german : line.italian);
      const std::string& detail = german ? line.germanDetail : line.italianDetail;
      if (!detail.empty()) cells[kStmtDescription] += Break() + RtfEscape(detail);
    }
    if (line.amount) cells[kStmtTotal] = Amount(*line.amount);
    WriteStatementRow(out_, layout_, layout_.sum, cells, false, true);
  }
}

void Printer::Attestation() {
  const Insurance& i = s_.insurance;
  auto text = [&](Language l) {
    const bool german = l == Language::German;
    return RtfEscape(std::string(german ? "Es wird bestätigt, dass die Baufirma ihre Angestellten "
                                          "versichert hat bei "
                                        : "Si attesta che l'impresa stessa ha assicurato i suoi "
                                          "operai presso ") +
                     i.insurer + (german ? " unter Police Nr. " : " con polizza n. ") + i.policy +
                     (german ? " am " : " in data ") + FormatDate(l, i.date));
  };
  // The attestation follows the totals after two empty paragraphs in the closing format; the
  // bilingual table writes Italian first.
  out_.Line("\\pard\\plain " + layout_.closing + "\\par\\par ");
  if (both_) {
    out_.Line(text(Language::Italian) + "\\par\\par ");
    out_.Line(text(Language::German) + "\\par ");
  } else {
    out_.Line(text(o_.language) + "\\par ");
  }
}

void Printer::Closing() {
  out_.Line("\\pard\\plain " + layout_.closing + "\\par\\par ");
  const CalendarDate date = o_.documentDate.IsNone() ? r_.lastDate : o_.documentDate;
  std::string line;
  if (both_) {
    // The bilingual line joins both places and both date words.
    line = RtfEscape(s_.heading.placeItalian + "/" + s_.heading.placeGerman) + ", am/lì " +
           FormatDate(o_.language, date);
  } else if (o_.language == Language::German) {
    line = RtfEscape(s_.heading.placeGerman) + ", am " + Date();
  } else {
    line = RtfEscape(s_.heading.placeItalian) + ", lì " + Date();
  }
  // Three paragraph ends leave room before the signatures; the two titles sit at the closing
  // format's two tab stops.
  out_.Line("\\tab " + line + "\\par\\par\\par ");
  if (both_) {
    out_.Line("\\tab IMPRESA / BAUFIRMA\\tab IL DIRETTORE DEI LAVORI / BAULEITUNG\\par ");
  } else {
    const bool german = o_.language == Language::German;
    out_.Line(std::string("\\tab ") + (german ? "BAUFIRMA" : "IMPRESA") + "\\tab " +
              (german ? "BAULEITUNG" : "IL DIRETTORE DEI LAVORI") + "\\par ");
  }
}

}  // namespace

RtfOutput BuildStatementPrintout(const StatementResult& result,
                                 const TStatementPrintOptions& options,
                                 TStatementPrintSource& source) {
  RtfOutput out;
  // Reserves 16384 plus 1200 for each row, so 100 rows reserve 136384.
  out.Reserve(16384 + result.positions.rows.size() * 1200);
  Printer(result, options, source, out).Document();
  return out;
}

bool StatementShowsEuro(StatementFormat format, bool euroChosen) {
  // The bilingual table always shows euro, whatever was chosen.
  return format == StatementFormat::kBilingual || euroChosen;
}

std::string StatementPrintoutFileName(int statement, Language dialogLanguage) {
  // Statement 3 gives "baufort3.rtf" in German and "sal3.rtf" in Italian.
  return PickText("baufort", "sal", dialogLanguage) + std::to_string(statement) + ".rtf";
}

}  // namespace valmor
