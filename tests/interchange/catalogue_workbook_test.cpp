// The catalogue export: every entry in key order, headings included.
#include "interchange/catalogue_workbook.h"

#include <gtest/gtest.h>

#include "interchange/workbook_formats.h"
#include "texts/catalogue_fixture.h"

namespace valmor::interchange {
namespace {

using texts::CatalogueFixture;
using texts::Layout;

// Through the instantiation at the end, each test below runs once for Layout::kNew and once for
// Layout::kOld. MakeArchive, Put and texts_ come from CatalogueFixture.
class CatalogueWorkbook : public CatalogueFixture {};

// Gives an empty string when the cell is missing or holds no text. An expected empty header, as in
// column 5, therefore also passes for an absent cell.
std::string TextAt(const sheet::Sheet& sheet, int row, int column) {
  const sheet::Cell* cell = sheet.Find(row, column);
  return cell != nullptr && cell->kind == sheet::CellKind::Text ? cell->text : "";
}

TEST_P(CatalogueWorkbook, EveryEntryInKeyOrder) {
  MakeArchive(TextKind::kStandard, "stdtxt");
  // Written out of order: the sheet follows the keys.
  Put(TextKind::kStandard, "01.02.03.04a", "Aushub\r\nvon Hand\r\nTiefe 2 m", "Scavo\r\na mano",
      1936.27, "m³");
  Put(TextKind::kStandard, "01", "Erdarbeiten", "Scavi");
  Put(TextKind::kStandard, "01.02", "Aushub allgemein", "Scavo generale");
  const CatalogueExport result = BuildCatalogueWorkbook(texts_, TextKind::kStandard);
  EXPECT_TRUE(result.walkError.empty());
  EXPECT_EQ(result.entries, 3);
  const sheet::Sheet& sheet = result.workbook.SheetAt(0);
  const char* headers[] = {"Kode/Codice",  "Bezeichnung", "Denominazione",
                           "Beschreibung", "Descrizione", "",
                           "U.M.",         "Euro"};
  const int widths[] = {20, 40, 40, 40, 40, 10, 10, 20};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(TextAt(sheet, 0, c), headers[c]);
    EXPECT_EQ(sheet.ColumnWidth(c), widths[c]);
    // Row 3 holds the last entry. Every column there is top-aligned, with the amount format only
    // in column 7 (Euro) and the text format everywhere else.
    const sheet::CellStyle& style = result.workbook.StyleAt(sheet, 3, c);
    EXPECT_EQ(style.vertical, sheet::VerticalAlign::Top) << c;
    EXPECT_EQ(style.numberFormat, c == 7 ? kAmountFormat : kTextFormat) << c;
  }
  // The expected code is the typed one, passed through CodeToStorage and back through
  // CodeToDisplay, so it is the display form of the stored code.
  EXPECT_EQ(TextAt(sheet, 1, 0), CodeToDisplay(CodeToStorage("01")));
  EXPECT_EQ(TextAt(sheet, 1, 1), "Erdarbeiten");
  EXPECT_EQ(TextAt(sheet, 1, 2), "Scavi");
  EXPECT_EQ(TextAt(sheet, 2, 0), CodeToDisplay(CodeToStorage("01.02")));
  EXPECT_EQ(TextAt(sheet, 3, 0), CodeToDisplay(CodeToStorage("01.02.03.04a")));
  // Column 1 gets just the first line of the German text, not the whole text.
  EXPECT_EQ(TextAt(sheet, 3, 1), "Aushub");
  // Long texts with plain line feeds.
  EXPECT_EQ(TextAt(sheet, 3, 3).find('\r'), std::string::npos);
  EXPECT_NE(TextAt(sheet, 3, 3).find("von Hand\nTiefe 2 m"), std::string::npos);
  // The unit appears twice, in columns 5 and 6, and the header above column 5 is empty.
  EXPECT_EQ(TextAt(sheet, 3, 5), "m³");
  EXPECT_EQ(TextAt(sheet, 3, 6), "m³");
  // Lire archives give their prices in euro.
  const sheet::Cell* price = sheet.Find(3, 7);
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->kind, sheet::CellKind::Number);
  // 1936.27 lire is the fixed lire-to-euro rate, so the stored price becomes 1 euro, allowed to
  // miss by half a cent.
  EXPECT_NEAR(price->number, 1.0, 0.005);
  // One header row and three entry rows.
  EXPECT_EQ(sheet.RowCount(), 4);
}

TEST_P(CatalogueWorkbook, EuroArchiveKeepsItsPrices) {
  MakeArchive(TextKind::kSpecial, "sonder", /*euro=*/true);
  Put(TextKind::kSpecial, "01.01.01.01", "Sonderposition", "Posizione speciale", 12.5);
  const CatalogueExport result = BuildCatalogueWorkbook(texts_, TextKind::kSpecial);
  ASSERT_EQ(result.entries, 1);
  // With the euro flag set, 12.5 reaches row 1, column 7 without conversion.
  EXPECT_DOUBLE_EQ(result.workbook.SheetAt(0).Find(1, 7)->number, 12.5);
}

TEST_P(CatalogueWorkbook, EmptyArchiveGivesTheHeadersOnly) {
  MakeArchive(TextKind::kStandard, "leer");
  const CatalogueExport result = BuildCatalogueWorkbook(texts_, TextKind::kStandard);
  EXPECT_EQ(result.entries, 0);
  // The header row is still written when there are no entries.
  EXPECT_EQ(result.workbook.SheetAt(0).RowCount(), 1);
}

// LayoutName turns each Layout value into the instance's name.
INSTANTIATE_TEST_SUITE_P(Layouts, CatalogueWorkbook, ::testing::Values(Layout::kNew, Layout::kOld),
                         texts::LayoutName);

}  // namespace
}  // namespace valmor::interchange
