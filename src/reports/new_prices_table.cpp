/*
 * Turns the stored new prices into rows with both languages' short texts and a euro price, reports
 * the numbers of the first and last row, and writes the rows of a chosen range as an RTF table.
 * Each printed row carries its own definition of four bordered cells.
 */
#include "reports/new_prices_table.h"

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "reports/rtf_text.h"
#include "reports/short_texts.h"
#include "store/new_prices.h"
#include "store/text_db.h"

namespace valmor {
namespace {

// Right edges in twips of the columns 12, 100, 20 and 20 mm wide.
constexpr int kMillimetres[] = {12, 100, 20, 20};

// Right edges are cumulative and converted at 1440 twips per 25.4 mm with integer division: the 12
// mm edge gives 680, the 112 mm edge gives 6349.
std::string RowDefinition() {
  std::string out = "\\trowd\\trgaph70\\trpaddt114\\trpaddb57\\trpaddft3\\trpaddfb3";
  int edgeMm = 0;
  for (int mm : kMillimetres) {
    edgeMm += mm;
    out +=
        "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
        "\\clbrdrr\\brdrs\\brdrw10\\cellx" +
        std::to_string(edgeMm * 1440 * 10 / 254);
  }
  return out + "\r\n";
}

// The number is centred, the text and unit stand left and the price right; the arguments go in
// unescaped, so callers escape texts taken from the rows.
std::string Row(const std::string& number, const std::string& text, const std::string& unit,
                const std::string& price) {
  return RowDefinition() + "\\pard\\intbl\\qc " + number + "\\cell \\pard\\intbl\\ql " + text +
         "\\cell \\pard\\intbl\\ql " + unit + "\\cell \\pard\\intbl\\qr " + price +
         "\\cell \\row\r\n";
}

}  // namespace

std::vector<NewPriceRow> ReadNewPriceRows(store::TNewPrices& prices, store::TTextDB& texts,
                                          bool storeInEuro) {
  std::vector<NewPriceRow> rows;
  for (int i = 0; i < prices.Count(); ++i) {
    const std::optional<store::NewPrice> entry = prices.Entry(i);
    if (!entry) continue;
    NewPriceRow row;
    row.number = entry->number;
    const ShortTexts own = ReadShortTexts(texts, entry->code);
    const std::string base = CodeWithoutSuffix(entry->code, CodeForm::kStorage);
    // No prefix when the code has no suffix (the base equals the code) or no base is found.
    if (!base.empty() && base != entry->code) {
      const ShortTexts parent = ReadShortTexts(texts, base);
      row.italian = parent.italian + " ";
      row.german = parent.german + " ";
    }
    row.italian += own.italian;
    row.german += own.german;
    row.unitGerman = own.unitGerman;
    row.priceEuro = ToCurrency(storeInEuro, true, entry->price);
    rows.push_back(std::move(row));
  }
  return rows;
}

NewPriceRange RangeOfNewPrices(const std::vector<NewPriceRow>& rows) {
  if (rows.empty()) return {};
  return {rows.front().number, rows.back().number};
}

std::string NewPricesTableMarkup(const std::vector<NewPriceRow>& rows, int from, int to) {
  std::string out = Row("Nr.", "Descrizione/Beschreibung", "", "Prezzo / Preis");
  for (const NewPriceRow& row : rows) {
    // Rows below `from` are skipped and the loop stops at the first row above `to`, so rows listed
    // after it are not printed even when their numbers lie in the range.
    if (row.number < from) continue;
    if (row.number > to) break;
    out += Row("NP " + std::to_string(row.number),
               RtfEscape(row.italian) + "\\par " + RtfEscape(row.german),
               "E/" + RtfEscape(row.unitGerman), FormatNumber(row.priceEuro, 2));
  }
  if (rows.empty()) {
    for (int i = 0; i < 6; ++i) out += Row("", "", "", "");
  }
  return out + "\\pard \r\n";
}

}  // namespace valmor
