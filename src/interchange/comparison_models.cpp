/*
 * Builds the two comparison models in code and finds the file to use at run time.
 * BuildComparisonModel lays out sixteen columns, A to P: number, code, text and unit, then two
 * groups of quantity, unit price and amount (F–H and J–L) and the difference pair N–O, with narrow
 * spacers between. It also writes the three heading rows and the print setup. FindComparisonModel
 * prefers the models folder over the shipped copies.
 */
#include "interchange/comparison_models.h"

#include <array>

#include "platform/files/file_ops.h"

namespace valmor::interchange {
namespace {

namespace fs = std::filesystem;
using sheet::CellRange;
using sheet::CellStyle;
using sheet::HorizontalAlign;
using sheet::VerticalAlign;

// Widths of columns A to P; the 1.5-wide columns E, I, M and P only separate the groups.
constexpr std::array<double, 16> kWidths = {5, 13, 48, 7, 1.5, 11, 12, 14, 1.5,
                                            11, 12, 14, 1.5, 14, 14, 1.5};

struct Heading {
  int column;
  const char* text;
};

}  // namespace

const char* ComparisonModelName(ComparisonKind kind) {
  return kind == ComparisonKind::kVariants ? "vergleich.xlsx" : "perizia.xlsx";
}

sheet::Workbook BuildComparisonModel(ComparisonKind kind) {
  const bool variants = kind == ComparisonKind::kVariants;
  sheet::Workbook book;
  sheet::Sheet& s = book.AddSheet(variants ? "Vergleich-Comparazione" : "Perizia-Vergleich");

  CellStyle base;
  base.font.name = "Arial";
  base.font.size = 9;
  base.vertical = VerticalAlign::Top;
  CellStyle text = base;
  text.wrap = true;
  CellStyle centred = base;
  centred.horizontal = HorizontalAlign::Center;
  CellStyle quantity = base;
  quantity.numberFormat = "#,##0.00";
  CellStyle money = base;
  money.numberFormat = "#,##0.00 \"€\"";
  CellStyle heading = base;
  heading.font.bold = true;
  heading.wrap = true;
  heading.horizontal = HorizontalAlign::Center;
  heading.vertical = VerticalAlign::Center;
  heading.left = heading.right = heading.top = heading.bottom = sheet::BorderLine::Thin;
  CellStyle title = heading;
  title.font.size = 11;

  // One style per column, in the order of the widths: quantity format for F and J, euro format for
  // G, H, K, L, N and O.
  const sheet::StyleId styles[16] = {
      book.AddStyle(centred), book.AddStyle(base),  book.AddStyle(text),  book.AddStyle(centred),
      book.AddStyle(base),    book.AddStyle(quantity), book.AddStyle(money), book.AddStyle(money),
      book.AddStyle(base),    book.AddStyle(quantity), book.AddStyle(money), book.AddStyle(money),
      book.AddStyle(base),    book.AddStyle(money), book.AddStyle(money), book.AddStyle(base)};
  for (int c = 0; c < 16; ++c) {
    s.SetColumnWidth(c, kWidths[c]);
    s.SetColumnStyle(c, styles[c]);
  }
  const sheet::StyleId headingStyle = book.AddStyle(heading);
  const sheet::StyleId titleStyle = book.AddStyle(title);

  // Row 1: the title and the column groups (the variant comparison writes
  // its variants' names into F1 and J1).
  s.SetText(0, 0,
            variants ? "Vergleichende Kostenberechnung\nComputo metrico comparativo"
                     : "Kostenvergleich\nPerizia di variante");
  s.Merge(CellRange{0, 0, 0, 3});
  s.SetStyle(CellRange{0, 0, 0, 3}, titleStyle);
  // Only the cost comparison gets fixed group names; the variant export writes its headings into
  // these same merged ranges F1:H1 and J1:L1.
  if (!variants) {
    s.SetText(0, 5, "PROJEKT / PROGETTO");
    s.SetText(0, 9, "AUSGEFÜHRT / ESEGUITO");
  }
  s.Merge(CellRange{0, 5, 0, 7});
  s.SetStyle(CellRange{0, 5, 0, 7}, headingStyle);
  s.Merge(CellRange{0, 9, 0, 11});
  s.SetStyle(CellRange{0, 9, 0, 11}, headingStyle);
  s.SetText(0, 13, "Differenz\nDifferenza");
  s.Merge(CellRange{0, 13, 0, 14});
  s.SetStyle(CellRange{0, 13, 0, 14}, headingStyle);
  s.SetRowHeight(0, 48);

  // Row 2: the column headings; row 3: how the amounts come about.
  const Heading second[] = {
      {0, "Nr."},
      {1, "Kode\nCodice"},
      {2, "Beschreibung\nDescrizione"},
      {3, "Einheit\nUnità"},
      {5, "Menge\nQuantità"},
      {6, "Einheitspreis\nPrezzo unitario"},
      {7, "Betrag\nImporto"},
      {9, "Menge\nQuantità"},
      {10, "Einheitspreis\nPrezzo unitario"},
      {11, "Betrag\nImporto"},
      {13, "weniger\nin meno"},
      {14, "mehr\nin più"},
  };
  // Row 3 names how each amount and difference follows from the lettered columns.
  const Heading third[] = {{5, "F"}, {6, "G"}, {7, "H = F × G"}, {9, "J"}, {10, "K"},
                           {11, "L = J × K"}, {13, "N = H − L"}, {14, "O = L − H"}};
  for (const Heading& h : second) s.SetText(1, h.column, h.text);
  for (const Heading& h : third) s.SetText(2, h.column, h.text);
  // All sixteen cells of rows 2 and 3 take the bordered heading style, spacer columns included.
  for (int c = 0; c < 16; ++c) {
    s.SetStyle(1, c, headingStyle);
    s.SetStyle(2, c, headingStyle);
  }
  s.SetRowHeight(1, 26);

  // The three heading rows stay frozen on screen and repeat on every printed page.
  s.freezeRows = 3;
  s.page.landscape = true;
  s.page.paperSize = 9;
  // One page wide, with as many pages down as the rows need.
  s.page.fitToWidth = 1;
  s.page.fitToHeight = 0;
  s.page.marginLeft = s.page.marginRight = 0.4;
  s.page.marginTop = s.page.marginBottom = 0.6;
  s.page.printTitleRows = std::make_pair(0, 2);
  s.page.printArea = CellRange::Columns(0, 15);
  s.page.footer.center = "&P / &N";
  return book;
}

fs::path FindComparisonModel(ComparisonKind kind, const std::string& modelsFolder,
                             const std::string& programFolder) {
  const std::string name = ComparisonModelName(kind);
  const fs::path own = fs::path(modelsFolder) / name;
  // With an empty models folder this step is skipped; a hit must both resolve and exist as a file.
  if (!modelsFolder.empty()) {
    if (auto found = files::FindExisting(own); found && files::FileExists(*found)) return *found;
  }
  std::vector<fs::path> shipped;
  if (!programFolder.empty()) shipped.push_back(fs::path(programFolder) / "data" / "templates");
  std::error_code ec;
  // The running program's path comes from /proc/self/exe; if it cannot be read, this candidate is
  // left out.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) shipped.push_back(exe.parent_path() / "data" / "templates");
  for (const fs::path& folder : shipped) {
    if (auto found = files::FindExisting(folder / name); found && files::FileExists(*found))
      return *found;
  }
  // When nothing is found, the models folder's path is returned for the message; with no models
  // folder this is the bare file name.
  return own;
}

}  // namespace valmor::interchange
