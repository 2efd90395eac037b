/*
 * Lays out the part of the tender sheet above the list: the column widths and header row, the
 * cover page, the offer form in which the bidder names itself and declares the kind of contract,
 * and the preamble on the cover. Rows are absolute numbers, so each writer fills its own fixed
 * band and the callers can run them in any order. Every text goes through BillSheet's Pick, so the
 * same code writes the German and the Italian sheet. Merged lines that can wrap are fitted in
 * height to their text.
 */
#include "interchange/bill_front.h"

#include <algorithm>

#include "foundation/dates.h"
#include "interchange/bill_texts.h"
#include "interchange/workbook_formats.h"
#include "platform/sheet/row_height.h"

namespace valmor::interchange {
namespace {

using sheet::CellStyle;
using sheet::Font;
using sheet::HorizontalAlign;
using sheet::TextRun;
using sheet::VerticalAlign;

// The minimum height of the offer form's lines.
constexpr double kLineHeight = 25;

CellStyle Centred(double size = 0, bool bold = false) {
  CellStyle style;
  style.font.size = size;
  style.font.bold = bold;
  style.horizontal = HorizontalAlign::Center;
  style.vertical = VerticalAlign::Center;
  return style;
}

CellStyle LeftWrapped(bool bold = false, bool italic = false) {
  CellStyle style;
  style.font.bold = bold;
  style.font.italic = italic;
  style.horizontal = HorizontalAlign::Left;
  style.vertical = VerticalAlign::Top;
  style.wrap = true;
  return style;
}

// `text` in `font`, with the first occurrence of `underlined` underlined
// (the whole text in one piece when it does not occur).
std::vector<TextRun> WithUnderlined(const std::string& text, const std::string& underlined,
                                    const Font& font) {
  // An empty part, or one that is not found, leaves the text as a single run in the given font.
  const size_t at = underlined.empty() ? std::string::npos : text.find(underlined);
  if (at == std::string::npos) return {{text, font}};
  Font marked = font;
  marked.underline = true;
  // E.g. text "a b c" with part "b" gives the runs "a ", underlined "b" and " c"; an empty leading
  // or trailing piece gets no run.
  std::vector<TextRun> runs;
  if (at > 0) runs.push_back({text.substr(0, at), font});
  runs.push_back({underlined, marked});
  if (at + underlined.size() < text.size()) runs.push_back({text.substr(at + underlined.size()), font});
  return runs;
}

// A fitted line over A:G whose text has one underlined part.
void UnderlinedLine(BillSheet& out, int row, const std::string& text,
                    const std::string& underlined, bool boldItalic) {
  const CellStyle style = LeftWrapped(boldItalic, boldItalic);
  out.MergedText(row, kColA, kColG, text, out.Style(style));
  // The sheet's own row indices count from 0, hence row - 1 for the same merged cell.
  out.sheet.SetRichText(row - 1, kColA, WithUnderlined(text, underlined, style.font));
  out.FitRow(row, text, kWidthAtoG, boldItalic);
}

}  // namespace

void SetUpBillSheet(BillSheet& out) {
  sheet::Sheet& sheet = out.sheet;
  sheet.defaultFontSize = kSheetFontSize;
  // Counting from 0, this makes the header row repeat at the top of every printed page.
  sheet.page.printTitleRows = std::make_pair(kBillHeaderRow - 1, kBillHeaderRow - 1);
  // C to G add up to 30 + 6 + 10 + 10 + 10 = 66, the width WriteOfferForm fits its choice texts
  // to.
  const std::pair<int, double> widths[] = {{kColA, 5},  {kColB, 12}, {kColC, 30},
                                           {kColD, 6},  {kColE, 10}, {kColF, 10},
                                           {kColG, 10}, {kColY, kWidthAtoG}, {kColZ, kWidthBtoF}};
  for (const auto& [column, width] : widths) {
    sheet.SetColumnWidth(column, width);
    sheet.SetColumnStyle(column, out.Style(out.ColumnStyle(column)));
  }
  const TextPair headers[] = {{"Nr", "N° ord."},
                              {"Kode", "Codice Art."},
                              {"Beschreibung", "Descrizione"},
                              {"Maß- einheit", "Un. di mis."},
                              {"Menge", "Quantità"},
                              {"Einheitspreis", "Prezzo unitario"},
                              {"Betrag", "Importo"}};
  // headers is indexed by the column itself, so kColA to kColG must be the indices 0 to 6 of its
  // seven entries.
  for (int column = kColA; column <= kColG; ++column) {
    CellStyle style = out.ColumnStyle(column);
    // The column's number format is cleared, so header texts above number columns are not
    // formatted.
    style.numberFormat.clear();
    style.horizontal = HorizontalAlign::Center;
    style.vertical = VerticalAlign::Center;
    style.wrap = true;
    out.Text(kBillHeaderRow, column, out.Pick(headers[column]), out.Style(style));
  }
  out.Height(kBillHeaderRow, 25);
}

void WriteBillCover(BillSheet& out, const shell::Description& d) {
  const sheet::StyleId title = out.Style(Centred(11, true));
  const sheet::StyleId heading = out.Style(Centred(10, true));
  const sheet::StyleId plain = out.Style(Centred(10));
  CellStyle asText = Centred(10);
  // The text format keeps the project code as typed instead of letting the sheet read it as a
  // number.
  asText.numberFormat = kTextFormat;
  const std::pair<int, const std::string*> titles[] = {
      {16, &d.tit1it}, {17, &d.tit2it}, {18, &d.tit1ge}, {19, &d.tit2ge}};
  for (const auto& [row, text] : titles) out.MergedText(row, kColA, kColG, *text, title);
  out.MergedText(26, kColA, kColG, "LISTA DELLE CATEGORIE DI LAVORI E FORNITURE - (TESTO BREVE)",
                 heading);
  out.MergedText(27, kColA, kColG,
                 "VERZEICHNIS DER KATEGORIEN DER ARBEITEN UND LIEFERUNGEN - (KURZTEXT)", heading);
  const std::pair<int, const std::string*> designer[] = {{34, &d.buro},  {35, &d.ing},
                                                         {36, &d.addr1}, {37, &d.addr2},
                                                         {38, &d.addr3}, {39, &d.ortge}};
  for (const auto& [row, text] : designer) out.MergedText(row, kColA, kColG, *text, plain);
  // The date is always in German form, on both sheets.
  out.MergedText(40, kColA, kColG, FormatDate(Language::German, d.datum), plain);
  out.MergedText(41, kColA, kColG, d.projkode, out.Style(asText));
  // Counting from 0, 49 is row 50, so the offer form starting at row 51 begins on a new page.
  out.sheet.page.rowBreaks.push_back(50 - 1);
}

void WriteOfferForm(BillSheet& out) {
  int r = 51;
  out.MergedText(r, kColA, kColG,
                 out.Pick("Beilage 3 -  Verzeichnis der Arbeiten und der Lieferungen",
                          "Allegato 3 - lista delle lavorazioni e forniture"),
                 out.Style(Centred(0, true)));
  out.Height(r, kLineHeight);
  r += 2;
  out.Text(r, kColA, out.Pick("Angebotsformular", "Modulo dell'offerta"),
           out.Style(Centred(0, true)));
  out.Box(r, r, kColA, kColG, out.Style(Centred(0, true)));
  out.Height(r, kLineHeight);
  r += 2;

  CellStyle left;
  left.horizontal = HorizontalAlign::Left;
  left.vertical = VerticalAlign::Center;
  const sheet::StyleId leftId = out.Style(left);
  for (const TextPair& line : BidderLines()) {
    out.MergedText(r, kColA, kColG, out.Pick(line), leftId);
    out.Height(r, kLineHeight);
    ++r;
  }
  out.MergedText(r, kColA, kColG,
                 out.Pick("welches in folgender Form an der Ausschreibung teilnimmt: ",
                          "la quale partecipa alla gara, come:"),
                 leftId);
  out.Height(r, kLineHeight);
  ++r;

  // The two forms of taking part, each with a box to tick.
  CellStyle box = Centred();
  // The box is the B cell's character drawn in this symbol font, so that style and text belong
  // together.
  box.font.name = "Wingdings 2";
  box.font.size = 12;
  const sheet::StyleId boxId = out.Style(box);
  const sheet::StyleId letterId = out.Style(Centred());
  CellStyle choice = LeftWrapped();
  choice.vertical = VerticalAlign::Center;
  const sheet::StyleId choiceId = out.Style(choice);
  auto Choice = [&](int row, const char* letter, const char* german, const char* italian) {
    out.Text(row, kColA, letter, letterId);
    out.Text(row, kColB, "£", boxId);
    const std::string text = out.Pick(german, italian);
    out.MergedText(row, kColC, kColG, text, choiceId);
    // 66 is the width of C:G set in SetUpBillSheet, so a long choice text makes its row taller
    // than 25.
    out.Height(row, std::max(kLineHeight, sheet::FittedRowHeight(text, 66, kSheetFontSize)));
  };
  Choice(r, "A)",
         "als einzelnes Unternehmen (in keiner Vereinigung mit anderen Unternehmen) ",
         "impresa singola (non raggruppata con altre ditte)  ");
  ++r;
  out.MergedText(r, kColA, kColB, out.Pick("oder", "ovvero"), letterId);
  ++r;
  Choice(r, "B)",
         "als Mandatar (federführendes Unternehmen) einer/eines Bietergemeinschaft bzw. "
         "Unternehmenskonsortiums",
         "impresa mandataria (capogruppo) di una Riunione Temporanea di Imprese (RTI) ");
  // Leaves an empty row before "erklärt".
  r += 2;

  out.MergedText(r, kColA, kColG, out.Pick("erklärt", "dichiara"), out.Style(Centred(0, true)));
  r += 2;

  UnderlinedLine(out, r,
                 out.Pick("(PS falls es sich um einen Vertrag mit ausschließlicher "
                          "Pauschalvergütung handelt, andernfalls streichen):",
                          "(PS qualora trattasi di contratto con corrispettivo da stipulare "
                          "esclusivamente \"a corpo\", altrimenti cancellare)"),
                 out.Pick("Pauschalvergütung", "\"a corpo\""), true);
  ++r;
  UnderlinedLine(out, r, out.Pick(LumpSumDeclaration()), "", false);
  r += 2;
  UnderlinedLine(out, r,
                 out.Pick("(PS falls es sich um einen Vertrag mit Vergütung teils als Pauschale "
                          "und teils nach Aufmass handelt, andernfalls streichen):",
                          "(PS qualora trattasi di contratto con corrispettivo da stipulare "
                          "\"parte a corpo e parte a misura\"  altrimenti cancellare)"),
                 out.Pick("teils als Pauschale und teils nach Aufmass",
                          "\"parte a corpo e parte a misura\""),
                 true);
  ++r;
  // The Italian sheet underlines nothing here, since an empty part leaves the text as one run.
  UnderlinedLine(out, r, out.Pick(MixedDeclaration()), out.Pick(" pauschal ", ""), false);
}

void WriteBillPreamble(BillSheet& out, const TextPair& remark) {
  std::string text = out.Pick("Vorbemerkung\n", "Preambolo\n");
  text += "\n";
  const std::string& own = out.Pick(remark);
  // CR LF pairs become a single LF, while a CR without a following LF is kept; e.g. "a", CR, LF,
  // "b" becomes "a", LF, "b".
  for (size_t i = 0; i < own.size(); ++i) {
    if (own[i] == '\r' && i + 1 < own.size() && own[i + 1] == '\n') continue;
    text += own[i];
  }
  CellStyle style = LeftWrapped(true);
  // A copy is kept for FitRow because text is moved into the merged cell.
  const std::string fitted = text;
  out.MergedText(44, kColB, kColF, std::move(text), out.Style(style));
  out.FitRow(44, fitted, kWidthBtoF, true);
}

}  // namespace valmor::interchange
