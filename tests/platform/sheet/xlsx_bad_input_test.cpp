// The reader refuses damaged and hostile files with a message in both
// languages and never crashes or allocates without bound.
#include <gtest/gtest.h>

#include "platform/sheet/xlsx_reader.h"
#include "platform/sheet/zip_fixture.h"
#include "support/temp_folder.h"

namespace valmor::sheet {
namespace {

using testing::MinimalWorkbook;
using testing::Parts;
using testing::WriteZip;
using valmor::testing::TempFolder;

// The default sheet body is one numeric cell, A1 = 1, so each bad case differs from a readable
// workbook only in its own damage.
const std::string kOneCell = "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>";

// If this fixture fails to read, every refusal below would prove nothing.
TEST(XlsxBadInputTest, TheMinimalFixtureIsReadable) {
  TempFolder dir;
  const auto file = dir.Path() / "ok.xlsx";
  // It covers a shared string, an inline string with spaces, an error cell and a string formula
  // with its cached value. The "&amp;" is the XML form of "&".
  ASSERT_TRUE(WriteZip(
      file, MinimalWorkbook(
                "<dimension ref=\"A1:B2\"/><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                "<c t=\"inlineStr\"><is><t> x </t></is></c></row>"
                "<row><c r=\"B2\" t=\"e\"><v>#DIV/0!</v></c><c "
                "t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c></row>"
                "</sheetData>",
                "<si><t>erste</t></si>")));
  const ReadResult r = ReadXlsx(file);
  ASSERT_TRUE(r.workbook) << r.error.german;
  const Sheet& s = r.workbook->SheetAt(0);
  EXPECT_EQ(s.Find(0, 0)->text, "erste");
  EXPECT_EQ(s.Find(0, 1)->text, " x ");  // a cell without a name follows the one before
  EXPECT_EQ(s.Find(1, 1)->kind, CellKind::Error);
  EXPECT_EQ(s.Find(1, 1)->text, "#DIV/0!");
  // The cell without a name after B2 lands in C2, which is row 1, column 2.
  EXPECT_EQ(s.Find(1, 2)->text, "ab");
  // The formula comes back with the entity turned into "&".
  EXPECT_EQ(s.Find(1, 2)->Formula(), "\"a\"&\"b\"");
}

struct BadCase {
  const char* what;
  Parts parts;
  const char* germanWord;  // a word the German message must contain
};

// Each case starts from MinimalWorkbook and replaces or drops one part, so the expected word pins
// which kind of refusal the reader chose.
std::vector<BadCase> BadCases() {
  std::vector<BadCase> cases;
  // It replaces one part's content, and the sheet body defaults to kOneCell.
  auto with = [](const std::string& part, const std::string& content,
                 const std::string& sheet = kOneCell) {
    Parts parts = MinimalWorkbook(sheet);
    parts[part] = content;
    return parts;
  };
  auto without = [](const std::string& part) {
    Parts parts = MinimalWorkbook(kOneCell);
    parts.erase(part);
    return parts;
  };
  // An archive without workbook parts gets the "not Excel" message, not the "damaged" one.
  cases.push_back({"a zip of something else", {{"readme.txt", "hello"}}, "keine Excel"});
  cases.push_back({"no workbook part", without("xl/workbook.xml"), "keine Excel"});
  cases.push_back({"workbook without sheets",
                   with("xl/workbook.xml", "<workbook><sheets/></workbook>"), "keine Excel"});
  // With the workbook part present, a missing sheet part counts as damage rather than as a foreign
  // file.
  cases.push_back({"sheet part missing", without("xl/worksheets/sheet1.xml"), "beschädigt"});
  cases.push_back(
      {"sheet names an unknown relation",
       with(
           "xl/workbook.xml",
           "<workbook xmlns:r=\"x\"><sheets><sheet name=\"A\" r:id=\"rId9\"/></sheets></workbook>"),
       "beschädigt"});
  cases.push_back({"broken sheet XML",
                   with("xl/worksheets/sheet1.xml", "<worksheet><sheetData><row>"), "beschädigt"});
  cases.push_back(
      {"broken workbook XML", with("xl/workbook.xml", "<workbook><sheets"), "beschädigt"});
  cases.push_back(
      {"broken shared strings", with("xl/sharedStrings.xml", "<sst><si><t>a</si>"), "beschädigt"});
  // The styles part is only looked at when a relationship names it, so one is inserted before the
  // closing tag. Without it the broken styles.xml would be ignored and the case would test
  // nothing.
  cases.push_back({"broken styles",
                   [] {
                     Parts p = MinimalWorkbook(kOneCell);
                     p["xl/_rels/workbook.xml.rels"].insert(
                         p["xl/_rels/workbook.xml.rels"].find("</Relationships>"),
                         "<Relationship Id=\"rId3\" Type=\"x/styles\" Target=\"styles.xml\"/>");
                     p["xl/styles.xml"] = "<styleSheet><fonts>";
                     return p;
                   }(),
                   "beschädigt"});
  // The table holds one entry, so index 5 is beyond it.
  cases.push_back(
      {"shared string beyond the table",
       MinimalWorkbook("<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row></sheetData>",
                       "<si><t>a</t></si>"),
       "beschädigt"});
  cases.push_back(
      {"negative shared string",
       MinimalWorkbook(
           "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>-1</v></c></row></sheetData>"),
       "beschädigt"});
  // Trailing letters after the digits make the value no number at all.
  cases.push_back(
      {"number that is no number",
       MinimalWorkbook("<sheetData><row r=\"1\"><c r=\"A1\"><v>12abc</v></c></row></sheetData>"),
       "beschädigt"});
  // Only the declared size is huge, and it must be refused from the declaration without building
  // the rows.
  cases.push_back({"a billion rows declared",
                   MinimalWorkbook("<dimension ref=\"A1:G1000000000\"/>" + kOneCell), "Zeilen"});
  cases.push_back(
      {"a row numbered a billion",
       MinimalWorkbook("<sheetData><row r=\"1000000000\"><c><v>1</v></c></row></sheetData>"),
       "Zeilen"});
  // A row number too long for any integer type gets the row-count message, not a damage message.
  cases.push_back({"a row number beyond every integer",
                   MinimalWorkbook("<sheetData><row r=\"99999999999999999999999\"/></sheetData>"),
                   "Zeilen"});
  // Row 1048576 is the last one allowed, so 1048577 is one past it.
  cases.push_back({"one row past the largest sheet",
                   MinimalWorkbook("<sheetData><row r=\"1048577\"/></sheetData>"), "Zeilen"});
  cases.push_back(
      {"a cell named beyond the last row",
       MinimalWorkbook(
           "<sheetData><row r=\"1\"><c r=\"A5000000000\"><v>1</v></c></row></sheetData>"),
       "Zeilen"});
  cases.push_back(
      {"a cell named beyond the last column",
       MinimalWorkbook("<sheetData><row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row></sheetData>"),
       "Zeilen"});
  // A malformed name is damage, while a well-formed name beyond the sheet gets the row message.
  cases.push_back(
      {"a cell name that is no name",
       MinimalWorkbook("<sheetData><row r=\"1\"><c r=\"1A\"><v>1</v></c></row></sheetData>"),
       "beschädigt"});
  // Rows are numbered from 1, so zero is damage.
  cases.push_back(
      {"row zero", MinimalWorkbook("<sheetData><row r=\"0\"/></sheetData>"), "beschädigt"});
  return cases;
}

TEST(XlsxBadInputTest, RefusesDamagedAndHostileWorkbooks) {
  TempFolder dir;
  int n = 0;
  for (const BadCase& c : BadCases()) {
    // Each case gets its own file name, so the check below proves the message names this very
    // file.
    const auto file = dir.Path() / ("bad" + std::to_string(n++) + ".xlsx");
    ASSERT_TRUE(WriteZip(file, c.parts)) << c.what;
    const ReadResult r = ReadXlsx(file);
    EXPECT_FALSE(r.workbook) << c.what;
    EXPECT_NE(r.error.german.find(c.germanWord), std::string::npos)
        << c.what << ": " << r.error.german;
    EXPECT_FALSE(r.error.italian.empty()) << c.what;
    EXPECT_NE(r.error.german.find(file.filename().string()), std::string::npos) << c.what;
  }
}

// Empty bytes, CSV-like text and a cut-off zip start must all get the "not an Excel workbook"
// message in both languages.
TEST(XlsxBadInputTest, RefusesFilesThatAreNoZip) {
  TempFolder dir;
  for (const std::string& bytes : {std::string(), std::string("Kode;Beschreibung\n01;x\n"),
                                   std::string("PK\x03\x04 truncated", 16)}) {
    const auto file = dir.Write("no.xlsx", bytes);
    const ReadResult r = ReadXlsx(file);
    EXPECT_FALSE(r.workbook);
    EXPECT_NE(r.error.german.find("keine Excel"), std::string::npos) << r.error.german;
    EXPECT_NE(r.error.italian.find("non è una cartella"), std::string::npos) << r.error.italian;
    // Reading from memory must refuse the same bytes as reading from a file.
    EXPECT_FALSE(ReadXlsxBytes(bytes).workbook);
  }
  EXPECT_FALSE(ReadXlsx(dir.Path() / "missing.xlsx").workbook);
}

TEST(XlsxBadInputTest, StopsPartsThatInflateBeyondTheLimit) {
  TempFolder dir;
  const auto file = dir.Path() / "bomb.xlsx";
  // Eight megabytes of blanks inside the sheet compress to a few kilobytes.
  ASSERT_TRUE(WriteZip(file, MinimalWorkbook(std::string(8u << 20, ' ') + kOneCell)));
  // The archive stays small, so the limit must apply to the inflated size, not the stored one.
  EXPECT_LT(std::filesystem::file_size(file), 100000u);
  ReadLimits limits;
  // A 1 MiB limit per part is below the 8 MiB sheet part.
  limits.partBytes = 1u << 20;
  ReadResult r = ReadXlsx(file, limits);
  EXPECT_FALSE(r.workbook);
  EXPECT_NE(r.error.german.find("zu groß"), std::string::npos) << r.error.german;
  EXPECT_NE(r.error.italian.find("troppo grande"), std::string::npos) << r.error.italian;
  // The same parts within the limits are read.
  limits.partBytes = 16u << 20;
  // At 16 MiB per part, the 8 MiB sheet fits.
  EXPECT_TRUE(ReadXlsx(file, limits).workbook);
  // All parts together count too.
  limits.totalBytes = 4u << 20;
  // A 4 MiB total is below the 8 MiB sheet alone, so it is refused even though the per-part limit
  // allows it.
  EXPECT_FALSE(ReadXlsx(file, limits).workbook);
}

TEST(XlsxBadInputTest, StopsSheetsThatWouldHoldTooManyCells) {
  TempFolder dir;
  // Few bytes, but each row reaches its last column: the model would hold
  // sixteen thousand places for every row.
  std::string rows = "<sheetData>";
  // 200 rows, each reaching XFD (16384 columns), make 200 × 16384 = 3,276,800 places, well above
  // the 1,048,576 allowed below.
  for (int r = 1; r <= 200; ++r) {
    rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) +
            "\"><v>1</v></c></row>";
  }
  rows += "</sheetData>";
  const auto file = dir.Path() / "wide.xlsx";
  ASSERT_TRUE(WriteZip(file, MinimalWorkbook(rows)));
  ReadLimits limits;
  limits.cells = 1u << 20;
  ReadResult r = ReadXlsx(file, limits);
  EXPECT_FALSE(r.workbook);
  EXPECT_NE(r.error.german.find("Zellen"), std::string::npos) << r.error.german;

  // One cell far down: the rows above it count too.
  const auto deep = dir.Path() / "deep.xlsx";
  ASSERT_TRUE(WriteZip(
      deep, MinimalWorkbook(
                "<sheetData><row r=\"1048576\"><c r=\"A1048576\"><v>1</v></c></row></sheetData>")));
  limits.cells = 1u << 20;
  // At 1u << 20 the rows down to 1048576 are refused, and at 2u << 20 they are read.
  r = ReadXlsx(deep, limits);
  EXPECT_FALSE(r.workbook);
  limits.cells = 2u << 20;
  r = ReadXlsx(deep, limits);
  ASSERT_TRUE(r.workbook) << r.error.german;
  // The empty rows above the single cell are part of the model.
  EXPECT_EQ(r.workbook->SheetAt(0).RowCount(), kMaxRows);

  // One long shared text used by many cells.
  std::string cells = "<sheetData>";
  for (int r = 1; r <= 100; ++r) {
    cells += "<row r=\"" + std::to_string(r) + "\"><c t=\"s\"><v>0</v></c></row>";
  }
  cells += "</sheetData>";
  const auto texts = dir.Path() / "texts.xlsx";
  ASSERT_TRUE(WriteZip(
      texts, MinimalWorkbook(cells, "<si><t>" + std::string(1u << 20, 'x') + "</t></si>")));
  // Resetting drops the cell limit set above, so only the text limit can refuse this file.
  limits = {};
  limits.textBytes = 32u << 20;
  r = ReadXlsx(texts, limits);
  EXPECT_FALSE(r.workbook);
  EXPECT_NE(r.error.german.find("Text"), std::string::npos) << r.error.german;

  // Merged ranges beyond the limit; overlapping ones within it are left out.
  std::string merges = kOneCell + "<mergeCells>";
  for (int r = 1; r <= 50; ++r) {
    merges += "<mergeCell ref=\"A" + std::to_string(r) + ":C" + std::to_string(r) + "\"/>";
  }
  // B1:B2 and A:A both overlap the per-row merges made before them.
  merges += "<mergeCell ref=\"B1:B2\"/><mergeCell ref=\"A:A\"/></mergeCells>";
  const auto merged = dir.Path() / "merges.xlsx";
  ASSERT_TRUE(WriteZip(merged, MinimalWorkbook(merges)));
  limits = {};
  limits.merges = 40;
  // The 50 non-overlapping merges alone exceed the limit of 40.
  r = ReadXlsx(merged, limits);
  EXPECT_FALSE(r.workbook);
  EXPECT_NE(r.error.german.find("verbundene"), std::string::npos) << r.error.german;
  limits.merges = 100;
  r = ReadXlsx(merged, limits);
  ASSERT_TRUE(r.workbook) << r.error.german;
  // The two overlapping merges are dropped without failing the read, leaving the 50 per-row ones.
  EXPECT_EQ(r.workbook->SheetAt(0).Merges().size(), 50u);
}

}  // namespace
}  // namespace valmor::sheet
