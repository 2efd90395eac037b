/*
 * Builds the accounting register's page layout and writes its heading and entry rows as RTF.
 * BuildRegisterLayout takes the statement layout's fonts and formats and copies the column widths
 * of the chosen table. For the format without table it also turns the plain widths into tab stops.
 * WriteRegisterRow fills the layout's mutable row definition and alignment words on first use and
 * reuses them for every later row, so one layout object serves a whole printout.
 * WriteRegisterHeadings writes either two tab-separated lines or a group row over joined columns
 * followed by a column row.
 */
#include "reports/register_layout.h"

#include <algorithm>
#include <iterator>

#include "reports/accounting_columns.h"
#include "reports/rtf_prologue.h"
#include "reports/rtf_table.h"
#include "reports/rtf_text.h"
#include "reports/ruled_rows.h"

namespace valmor {
namespace {

// The running number and every column from the book number up to, but not including, the notes are
// right-aligned: book, entry, both quantities, price, liquidated and paid. Date, article,
// descriptions and notes stay left.
bool RightAligned(int c) { return c == kRegNumber || (c >= kRegBook && c < kRegNotes); }

}  // namespace

RegisterLayout BuildRegisterLayout(const LayoutSettings& settings, const FontMetrics& metrics,
                                   RegisterFormat format) {
  RegisterLayout r;
  r.format = format;
  // Both table formats share the bilingual statement format. Only the bilingual table takes its
  // own widths; the monolingual table and the format without table start from the register
  // table's.
  r.base = BuildStatementLayout(
      settings, metrics,
      format == RegisterFormat::kPlain ? StatementFormat::kPlain : StatementFormat::kBilingual);
  const int width = r.base.width;
  const AccountingTable table = format == RegisterFormat::kBilingual
                                    ? AccountingTable::kRegisterBilingual
                                    : AccountingTable::kRegisterTable;
  const std::vector<int> widths = AccountingColumnWidths(table, settings, metrics, width);
  std::copy(widths.begin(), widths.end(), r.columns);
  if (format == RegisterFormat::kPlain) {
    // Without table the page is portrait: number, date, article and
    // description on the first line of an entry; unit (under the article),
    // book and entry numbers, quantity, price and amount on the second,
    // the figures right-aligned at the ends of their columns.
    r.columns[kRegPaid] = r.columns[kRegNotes] = 0;
    const std::vector<int> plain =
        AccountingColumnWidths(AccountingTable::kRegisterPlain, settings, metrics, width);
    int at = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      // Left stops go at the starts of plain columns 1 to 3 and right stops at the ends of columns
      // 4 to 8. descriptionStart is the end of column 2, where the description begins. With plain
      // widths 8, 20 and 25 mm first, the left stops fall at 8, 28 and 53 mm, and descriptionStart
      // is 53.
      if (i >= 1 && i <= 3) r.tabs += TabAt(at);
      at += plain[i];
      if (i >= 4 && i <= 8) r.tabs += RightTabAt(at);
      if (i == 2) r.descriptionStart = at;
    }
  }
  r.row = r.base.line;
  // Total lines get a left stop at three quarters of the width and a right stop 1 mm inside the
  // edge, where the amount ends. A width of 277 mm gives stops at 207 mm (integer division) and
  // 276 mm.
  r.total = r.base.sum + "\\tx" + std::to_string(MmToTwips(width * 3 / 4)) + "\\tqr\\tx" +
            std::to_string(MmToTwips(width - 1));
  return r;
}

void WriteRegisterRow(RtfOutput& out, const RegisterLayout& layout,
                      const std::vector<std::string>& cells, const std::string& size) {
  // The register writes thousands of these rows: the row's definition and
  // its cells' alignment words are made once, and the cells go out as they
  // are, without copies.
  if (layout.rowDefinition.empty()) {
    std::vector<int> widths;
    for (int i = 0; i < kRegColumnCount; ++i) {
      if (layout.Has(static_cast<RegisterColumn>(i))) widths.push_back(layout.columns[i]);
    }
    layout.rowDefinition = RuledRowDefinition(widths);
  }
  std::string* words = layout.cellWords;
  // The words are rebuilt when the size changes, and on the very first call. There an empty size
  // matches the empty cellWordsSize, and only the empty words[0] shows that they are unset. After
  // the headings' "\fs14" row, the next entry row without a size rebuilds them again.
  if (layout.cellWordsSize != size || words[0].empty()) {
    for (int i = 0; i < kRegColumnCount; ++i) words[i] = (RightAligned(i) ? "\\qr" : "\\ql") + size;
    layout.cellWordsSize = size;
  }
  out.Fragment("\\pard\\plain ");
  out.Fragment(layout.row);
  out.Line(size);
  out.Fragment(layout.rowDefinition);
  BeginCellParagraph(out, 0, 0, "", 'l', "");
  static const std::string kEmpty;
  // Cells are indexed by column, not by position. Entries of columns without width are dropped,
  // and a shorter list leaves the remaining cells empty.
  for (int i = 0; i < kRegColumnCount; ++i) {
    if (!layout.Has(static_cast<RegisterColumn>(i))) continue;
    WriteCell(out, words[i], static_cast<std::size_t>(i) < cells.size() ? cells[i] : kEmpty);
  }
  EndTableRow(out);
}

SummaryLayout BuildSummaryLayout(const LayoutSettings& settings, const FontMetrics& metrics) {
  SummaryLayout r;
  r.base = BuildStatementLayout(settings, metrics, StatementFormat::kVertical);
  // Article, price and unit, register number, quantity, amount; the second
  // column takes what the others leave.
  const std::vector<int> widths =
      AccountingColumnWidths(AccountingTable::kSummary, settings, metrics, r.base.width);
  std::copy(widths.begin(), widths.end(), r.columns);
  // Columns 1 and 2 get left stops at their starts, and columns 3 and 4 get right stops 1 mm
  // before their ends. Widths of 20, 80, 15, 25 and 30 mm give left stops at 20 and 100 mm and
  // right stops at 139 and 169 mm.
  int at = 0;
  for (int i = 0; i < 5; ++i) {
    const int end = at + r.columns[i];
    if (i == 1 || i == 2) r.tabs += TabAt(at);
    if (i >= 3) r.tabs += RightTabAt(end - 1);
    at = end;
  }
  return r;
}

void WriteRegisterHeadings(RtfOutput& out, const RegisterLayout& layout, Language language,
                           bool euro) {
  const std::string currency = euro ? "Euro" : "Lire";
  if (!layout.Table()) {
    const bool german = language == Language::German;
    const std::vector<std::string> top =
        german
            ? std::vector<std::string>{"Nr.", "Datum der",    "Artikel",   "",          "Maßbuch",
                                       "",    "Positive und", "Einheits-", "Betrag der"}
            : std::vector<std::string>{"No.",        "Data", "Articolo",          "",
                                       "Libretto",   "",     "Prodotti positivi", "Prezzo unitario",
                                       "Importo dei"};
    const std::vector<std::string> bottom =
        german ? std::vector<std::string>{"",
                                          "Messung",
                                          "Kodenr.",
                                          "",
                                          "Nr.",
                                          "Reg.",
                                          "negative Mengen",
                                          "preis " + currency,
                                          "Arbeiten " + currency}
               : std::vector<std::string>{"prog.",      "registraz.", "dell'elenco",
                                          "",           "No.",        "Reg.",
                                          "e negativi", currency,     "valori " + currency};
    for (const auto* line : {&top, &bottom}) {
      std::string text;
      for (std::size_t i = 0; i < line->size(); ++i) {
        if (i > 0) text += "\\tab ";
        text += RtfEscape((*line)[i]);
      }
      out.Line("\\pard\\plain " + layout.base.headingRow + layout.tabs);
      out.Line(text + "\\par ");
    }
    return;
  }
  const bool both = layout.format == RegisterFormat::kBilingual;
  auto pick = [&](const char* german, const char* italian) {
    return RtfEscape(PickText(german, italian, language));
  };
  std::vector<std::string> head(kRegColumnCount);
  // The group row: the first columns and the description(s) without
  // heading, then the book numbers, the quantities, the price, the amounts
  // and the notes, each group one cell.
  const int c[] = {kRegNumber,     kRegBook,  kRegNegative,   kRegPrice,
                   kRegLiquidated, kRegNotes, kRegColumnCount};
  const std::vector<std::string> group = {
      "",
      both ? "LIBRETTO BUCH" : pick("BUCH", "LIBRETTO"),
      both ? "\\par PRODOTTI MENGEN" : pick("MENGEN", "PRODOTTI"),
      "",
      both ? "\\par IMPORTO - BETRAG" : pick("BETRAG", "IMPORTO"),
      ""};
  std::vector<int> widths;
  for (int g = 0; g + 1 < static_cast<int>(std::size(c)); ++g) {
    int width = 0;
    for (int i = c[g]; i < c[g + 1]; ++i) width += layout.columns[i];
    widths.push_back(width);
  }
  const std::string euroWord = "\\par " + currency;
  // Each list holds one entry per RegisterColumn in enum order, and WriteRegisterRow skips those
  // whose column has no width.
  if (both) {
    head = {"N.\\par Nr.",
            "Data di registrazione\\par Datum der Registrierung",
            "Articoli di elenco\\par Artikel d. Verzeichn.",
            "\\par INDICAZIONE dei LAVORI e delle SOMMINISTRAZIONI",
            "\\par ANGABE der ARBEITEN und der LIEFERUNGEN",
            "\\par Nr.",
            "\\par Reg.",
            "-",
            "+",
            "Prezzo unitario\\par Einzelpreis" + euroWord,
            "\\par Liquidato\\par Liquidiert" + euroWord,
            "\\par Pagato\\par Bezahlt" + euroWord,
            "\\par Annotazioni\\par Anmerkungen"};
  } else {
    head = {pick("Nr.", "N."),
            pick("Datum der Registrierung", "Data di registrazione"),
            pick("Artikel d. Verzeichn.", "Articoli di elenco"),
            pick("ANGABE der ARBEITEN und der LIEFERUNGEN",
                 "INDICAZIONE dei LAVORI e delle SOMMINISTRAZIONI"),
            "",
            "Nr.",
            "Reg.",
            "-",
            "+",
            pick("Einzelpreis", "Prezzo unitario") + euroWord,
            pick("Liquidiert", "Liquidato") + euroWord,
            pick("Bezahlt", "Pagato") + euroWord,
            pick("Anmerkungen", "Annotazioni")};
  }
  // The group row gets its own definition from the joined widths, with no right-aligned cell, at
  // \fs16. The column row uses the register's row definition at \fs14.
  WriteRuledRow(out, layout.row, RuledRowDefinition(widths), group,
                std::vector<bool>(widths.size(), false), "\\fs16");
  WriteRegisterRow(out, layout, head, "\\fs14");
}

}  // namespace valmor
