/*
 * Lays out the head of an annex sheet and the pieces its other parts share. A table of seven
 * column entries gives each column its width, number format and alignment. AnnexColumnStyle hands
 * out that style as the base that callers change, and WriteAnnexHead applies it to whole columns
 * before it writes the title banner, the project title, the CIG line and the headings. FrameCells
 * and AnnexSumRow restyle cells in place for the sums of the list and for the closing part.
 */
#include "interchange/annex_layout.h"

#include "interchange/workbook_formats.h"
#include "platform/sheet/row_height.h"

namespace valmor::interchange {

using sheet::CellStyle;
using sheet::HorizontalAlign;
using sheet::VerticalAlign;

namespace {

struct AnnexColumn {
  double width;
  const char* format;
  HorizontalAlign horizontal;
};

// There is one entry per column, A to G in order; AnnexColumnStyle and WriteAnnexHead index it
// with the column value itself.
constexpr AnnexColumn kColumns[] = {
    {4, kWholeFormat, HorizontalAlign::Right},      {12, kTextFormat, HorizontalAlign::General},
    {25, kTextFormat, HorizontalAlign::General},    {14, kTextFormat, HorizontalAlign::Center},
    {10, kQuantityFormat, HorizontalAlign::Center}, {10, kMoneyFormat, HorizontalAlign::Center},
    {13, kMoneyFormat, HorizontalAlign::Right},
};

constexpr double kHeadFontSize = 11;

std::string Blank(std::string text) {
  // A text of only spaces and tabs counts as empty. So a title whose two parts are both blank is
  // joined as " " and falls back to the other language.
  return text.find_first_not_of(" \t") == std::string::npos ? std::string() : text;
}

// The project title in the sheet's language, the other language's when
// that is blank.
std::string ProjectTitle(const BillSheet& out, const shell::Description& d) {
  const std::string german = Blank(d.tit1ge + " " + d.tit2ge);
  const std::string italian = Blank(d.tit1it + " " + d.tit2it);
  // Example: a German sheet with a blank German title shows the Italian one; the title is empty
  // only when both are blank.
  if (out.language == Language::German) return german.empty() ? italian : german;
  return italian.empty() ? german : italian;
}

void WritePageSetup(BillSheet& out, const shell::Description& d) {
  sheet::PageSetup& page = out.sheet.page;
  page.landscape = true;
  page.header.left = sheet::HeaderLiteral(out.Pick("Gemeinde ", "Comune di ") +
                                          out.Pick(d.comunge.c_str(), d.comunit.c_str()));
  page.header.right = sheet::HeaderLiteral(out.Pick("Provinz ", "Provincia di ") +
                                           out.Pick(d.provge.c_str(), d.provit.c_str()));
  page.footer.left = sheet::HeaderLiteral(d.projkode);
  // These are spreadsheet header codes for the page number and the page count, as in 3/12.
  page.footer.right = "&P/&N";
  // Rows here are zero-based, so this repeats heading row 7 on every printed page.
  page.printTitleRows = std::make_pair(kAnnexHeaderRow - 1, kAnnexHeaderRow - 1);
  out.sheet.defaultFontSize = kSheetFontSize;
}

constexpr const char* kHeadings[][2] = {
    {"Nr.", "No."},
    {"LV-Pos. Nr.", "Pos. n."},
    {"Bezeichnung", "Denominazione"},
    {"Maßeinheit DE", "Unità di misura DE"},
    {"Menge", "Quantità"},
    {"Einheitspreis", "Prezzo unitario"},
    {"Gesamtpreis\n(Menge x\nEinheitspreis)", "Prezzo totale\n(quantità per\nprezzo unitario)"},
};

}  // namespace

CellStyle AnnexColumnStyle(int column) {
  CellStyle style;
  // A column outside A to G gets the default style instead of reading past the table.
  if (column < kColA || column > kColG) return style;
  style.numberFormat = kColumns[column].format;
  style.horizontal = kColumns[column].horizontal;
  return style;
}

void WriteAnnexHead(BillSheet& out, const shell::Description& description) {
  for (int column = kColA; column <= kColG; ++column) {
    out.sheet.SetColumnWidth(column, kColumns[column].width);
    out.sheet.SetColumnStyle(column, out.Style(AnnexColumnStyle(column)));
  }
  WritePageSetup(out, description);

  CellStyle banner;
  banner.font.size = kHeadFontSize;
  banner.font.bold = true;
  banner.horizontal = HorizontalAlign::Center;
  banner.wrap = true;
  banner.fill = kAnnexFill;
  out.MergedText(1, kColA, kColG,
                 out.Pick("\nANLAGE C1\nVERZEICHNIS DER ARBEITEN UND DER LIEFERUNGEN\nANGEBOT MIT "
                          "EINHEITSPREISEN\n",
                          "\nALLEGATO C1\nLISTA DELLE CATEGORIE DI LAVORAZIONE E FORNITURE\n"
                          "OFFERTA CON PREZZI UNITARI\n"),
                 out.Style(banner));
  out.Height(1, 70);
  // This is changed after row 1's style is made, so it affects the project title row.
  banner.vertical = VerticalAlign::Center;
  out.MergedText(3, kColA, kColG, ProjectTitle(out, description), out.Style(banner));
  out.Height(3, 70);

  CellStyle cig = AnnexColumnStyle(kColA);
  cig.horizontal = HorizontalAlign::Left;
  cig.vertical = VerticalAlign::Center;
  cig.fill = kAnnexCigFill;
  out.Text(5, kColA, out.Pick("CIG-Kodex:", "Codice CIG:"), out.Style(cig));
  CellStyle cigB = AnnexColumnStyle(kColB);
  cigB.fill = kAnnexCigFill;
  out.SetStyle(5, kColB, out.Style(cigB));
  CellStyle cigC = AnnexColumnStyle(kColC);
  cigC.vertical = VerticalAlign::Center;
  cigC.fill = kAnnexCigFill;
  out.Text(5, kColC, description.cig, out.Style(cigC));
  out.Height(5, 25);

  for (int column = kColA; column <= kColG; ++column) {
    CellStyle heading = AnnexColumnStyle(column);
    // Headings are text whatever the column's number format, and they are centred and wrapped so
    // the multi-line headings fit.
    heading.numberFormat = kTextFormat;
    heading.horizontal = HorizontalAlign::Center;
    heading.vertical = VerticalAlign::Center;
    heading.wrap = true;
    heading.fill = kAnnexFill;
    out.Text(kAnnexHeaderRow, column, out.Pick(kHeadings[column][0], kHeadings[column][1]),
             out.Style(heading));
  }
  // Tall enough for the three lines of the last heading.
  out.Height(kAnnexHeaderRow, sheet::RowHeightForLines(3, kSheetFontSize));
}

void FrameCells(BillSheet& out, int firstRow, int lastRow, int firstColumn, int lastColumn) {
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      // Each cell keeps its current style. A cell not yet present takes its column's style
      // instead, so framed empty cells still get the column format.
      CellStyle style = out.book.StyleAt(out.sheet, row - 1, column);
      if (out.sheet.Find(row - 1, column) == nullptr) style = AnnexColumnStyle(column);
      // Every cell gets all four lines, so two neighbouring cells both draw the line between them.
      style.left = style.right = style.top = style.bottom = sheet::BorderLine::Thin;
      out.SetStyle(row, column, out.Style(style));
    }
  }
}

void AnnexSumRow(BillSheet& out, int row, const std::string& text, const std::string& formula,
                 double shown, bool bold, double height) {
  CellStyle label = AnnexColumnStyle(kColC);
  label.fill = kAnnexFill;
  label.font.bold = bold;
  label.horizontal = HorizontalAlign::Left;
  label.vertical = VerticalAlign::Center;
  out.MergedText(row, kColC, kColF, text, out.Style(label));
  CellStyle sum = AnnexColumnStyle(kColG);
  sum.fill = kAnnexFill;
  sum.vertical = VerticalAlign::Center;
  if (formula.empty()) {
    // Without a formula, G holds 0 whatever `shown` is.
    out.Number(row, kColG, 0, out.Style(sum));
  } else {
    out.Formula(row, kColG, formula, shown, out.Style(sum));
  }
  FrameCells(out, row, row, kColC, kColG);
  if (height > 0) out.Height(row, height);
}

}  // namespace valmor::interchange
