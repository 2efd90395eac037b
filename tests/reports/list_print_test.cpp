// The list printout as Rich Text: escaped texts, bold headings, indented
// codes, the positions-only choice and the footer row.
#include <gtest/gtest.h>

#include "foundation/active_code_structure.h"
#include "list_print_fixture.h"
#include "reports/rtf_prologue.h"
#include "reports/rtf_text.h"

namespace valmor {
namespace {

std::string Document(bool positionsOnly) {
  TTreeRows rows;
  testing::FillSmallList(rows);
  return WriteListDocument(rows, testing::SmallListDocument(positionsOnly),
                           ApproximateFontMetrics())
      .Bytes();
}

bool Contains(const std::string& bytes, const std::string& markup) {
  return bytes.find(RtfBytes(markup)) != std::string::npos;
}

TEST(ListPrint, AllRowsWithEscapedTextsBoldHeadingsAndFooter) {
  const std::string bytes = Document(false);
  EXPECT_EQ(bytes.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(bytes.find("\\paperw11906\\paperh16838"), std::string::npos) << "portrait A4";
  EXPECT_EQ(bytes.find("\\landscape"), std::string::npos);
  // Title on top and in the page header, with the page number.
  EXPECT_TRUE(Contains(bytes, "\\b\\sa240 P-17: Ursprünglich\\par"));
  // The title's bold does not run on into the table.
  EXPECT_TRUE(Contains(bytes, "Ursprünglich\\par\r\n\\pard\\plain "));
  EXPECT_TRUE(Contains(bytes, "P-17: Ursprünglich\\tab Seite \\chpgn"));
  // The stored text's braces and backslash are text, not markup.
  EXPECT_TRUE(Contains(bytes, "Baugrube \\{\\\\\\} ausheben\\cell"));
  EXPECT_EQ(bytes.find("{\\}"), std::string::npos);
  // Column headings and heading rows bold, positions not; codes indented by depth.
  for (const char* markup : {"{\\ql\\b Kode\\cell", "{\\qr\\b Gesamt\\cell", "{\\ql\\b 01\\cell",
                             "{\\ql\\b \\~\\~\\~01.01\\cell",
                             "{\\ql \\~\\~\\~\\~\\~\\~01.01.01.01a\\cell", "{\\qr 250,00\\cell"}) {
    EXPECT_TRUE(Contains(bytes, markup)) << markup;
  }
  // Lines of a text stay apart within the cell; the umlaut is one byte.
  EXPECT_NE(bytes.find("Gr\xF6\xDF"
                       "e\\line zweite Zeile\\cell"),
            std::string::npos);
  // The footer comes last, bold.
  const auto footer = bytes.find(RtfBytes("{\\qr\\b 2.253,45\\cell"));
  ASSERT_NE(footer, std::string::npos);
  EXPECT_GT(footer, bytes.find("3,45\\cell"));
  // Every line ends in CR LF, and the document is closed.
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
    ASSERT_GT(at, 0u);
    ASSERT_EQ(bytes[at - 1], '\r') << "at byte " << at;
  }
  EXPECT_TRUE(bytes.ends_with("\\par }\r\n"));
}

TEST(ListPrint, PositionsOnlyLeavesHeadingsOut) {
  const std::string bytes = Document(true);
  EXPECT_FALSE(Contains(bytes, "ERDARBEITEN"));
  EXPECT_FALSE(Contains(bytes, "Aushub"));
  for (const char* code : {"01.01.01.01a", "01.01.01.02", "01.01.01.03"}) {
    EXPECT_TRUE(Contains(bytes, std::string("{\\ql ") + code + "\\cell")) << code;
  }
  EXPECT_TRUE(Contains(bytes, "{\\qr\\b 2.253,45\\cell"));
}

TEST(ListPrint, PositionKinds) {
  TTreeRows rows;
  for (const char kind : {kKindHeading, kKindPosition, kKindBaseText, kKindMissing, kKindSpecial}) {
    rows.Add()->SetKind(kind);
  }
  std::string printed;
  rows.ForEach([&](TTreeNode& row) {
    if (IsPrintedPosition(row)) printed += row.Kind();
  });
  EXPECT_EQ(printed, "PS");
}

// A font whose every glyph is 100 twips wide, 120 in bold: columns follow
// the metrics they are given, not a fixed guess.
class WideMetrics : public FontMetrics {
 public:
  DigitWidth ZeroWidth(std::string_view, int) const override { return {100, 600}; }
  int TextWidthTwips(std::string_view, int, bool bold, std::string_view text) const override {
    int glyphs = 0;
    for (const char c : text) glyphs += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return glyphs * (bold ? 120 : 100);
  }
};

// The right edges (\cellx) of the first table row.
std::vector<int> CellEdges(const std::string& bytes) {
  std::vector<int> edges;
  const std::size_t rowEnd = bytes.find("\\row");
  for (std::size_t at = bytes.find("\\cellx"); at < rowEnd; at = bytes.find("\\cellx", at + 1)) {
    edges.push_back(std::stoi(bytes.substr(at + 6)));
  }
  return edges;
}

// Every column holds its bold heading in both languages and its figures,
// the summed column the bold total and any sum up to 999.999.999,99 on one
// line (a total over 10.000 used to wrap its last digit, "Quantità" its
// "à"); the table still spans the printable width.
TEST(ListPrint, ColumnsHoldTheirHeadingsAndTheWidestAmount) {
  const ApproximateFontMetrics approximate;
  const WideMetrics wide;
  const char* widestFigures[] = {"", "", "", "12,50", "1.000,00", "2.000,00"};
  const std::vector<std::vector<std::string>> headings = {
      {"Kode", "Text", "Maß.", "Menge", "Preis", "Gesamt"},
      {"Codice", "Testo", "Unità", "Quantità", "Prezzo", "Totale"}};
  for (const FontMetrics* metrics :
       {static_cast<const FontMetrics*>(&approximate), static_cast<const FontMetrics*>(&wide)}) {
    for (const auto& names : headings) {
      TTreeRows rows;
      testing::FillSmallList(rows);
      TListDocument list = testing::SmallListDocument(false);
      for (std::size_t i = 0; i < names.size(); ++i) list.columns[i].heading = names[i];
      list.footer = {"", "", "", "", "Totale:", "13.984,93"};
      const std::vector<int> edges = CellEdges(WriteListDocument(rows, list, *metrics).Bytes());
      ASSERT_EQ(edges.size(), names.size());
      EXPECT_NEAR(edges.back(), MmToTwips(170), 6) << "the printable width";
      for (std::size_t i = 0; i < names.size(); ++i) {
        const int inner = edges[i] - (i == 0 ? 0 : edges[i - 1]) - 2 * 70;
        EXPECT_GE(inner, metrics->TextWidthTwips("Arial", 9, true, names[i])) << names[i];
        EXPECT_GE(inner, metrics->TextWidthTwips("Arial", 9, false, widestFigures[i])) << names[i];
      }
      const int total = edges[5] - edges[4] - 2 * 70;
      for (const char* amount : {"999.999.999,99", "13.984,93"}) {
        EXPECT_GE(total, metrics->TextWidthTwips("Arial", 9, true, amount)) << amount;
      }
      EXPECT_GE(edges[4] - edges[3] - 2 * 70, metrics->TextWidthTwips("Arial", 9, true, "Totale:"));
    }
  }
}

// A left-aligned column of dates or codes with a small share still holds
// its one-word cells on one line; a text of several words may wrap and
// gives up the room.
TEST(ListPrint, OneWordCellsOfALeftColumnDoNotWrap) {
  const ApproximateFontMetrics metrics;
  TTreeRows rows;
  for (const char* date : {"08.04.2024", "22.04.2024"}) {
    TTreeNode* row = rows.Add(nullptr);
    row->SetValues({date, "Aushub in Erdreich aller Art mit einem langen Text über viele Zeilen"});
    row->SetKind(kKindPosition);
  }
  TListDocument list;
  list.title = "P-17: Massbuch 1";
  list.pageWord = "Seite";
  list.columns = {{0, "Datum", 10}, {1, "Text", 400}};
  const std::vector<int> widths = ListCellWidths(rows, list, metrics);
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_GE(MmToTwips(widths[0]) - 2 * 70, metrics.TextWidthTwips("Arial", 9, false, "22.04.2024"));
  EXPECT_EQ(widths[0] + widths[1], 170) << "the printable width";
}

// The approximate measure counts bold wider, skips the bytes that continue
// a UTF-8 letter and is generous with figures: a bold amount of fourteen
// signs takes more room than fourteen plain "0" (the wider sans fonts a
// viewer may substitute print bold figures up to a quarter wider).
TEST(FontMetrics, ApproximateTextWidths) {
  const ApproximateFontMetrics metrics;
  const int zero = ZeroWidthTwips(metrics.ZeroWidth("Arial", 9));
  const int amount = metrics.TextWidthTwips("Arial", 9, true, "999.999.999,99");
  EXPECT_GT(amount, metrics.TextWidthTwips("Arial", 9, false, "999.999.999,99"));
  EXPECT_GE(amount * 100, 14 * zero * 110);
  EXPECT_EQ(metrics.TextWidthTwips("Arial", 9, false, "Quantità"),
            metrics.TextWidthTwips("Arial", 9, false, "Quantita"));
  EXPECT_EQ(metrics.TextWidthTwips("Arial", 9, true, ""), 0);
}

TEST(ListPrint, TitleAndHeadingsAreEscaped) {
  TTreeRows rows;
  TListDocument list;
  list.title = "X}{\\rtf1";
  list.columns = {{0, "A{b}"}};
  const std::string bytes = WriteListDocument(rows, list, ApproximateFontMetrics()).Bytes();
  EXPECT_EQ(bytes.find("X}{"), std::string::npos);
  EXPECT_NE(bytes.find("X\\}\\{\\\\rtf1"), std::string::npos);
  EXPECT_NE(bytes.find("A\\{b\\}"), std::string::npos);
}

}  // namespace
}  // namespace valmor

namespace valmor {
namespace {

// "Nullen am Ende der Kodes nicht drucken" applies to the codes of a list
// printout as to every printed code; other columns (a safety list's
// numbers) stay as they are.
TEST(ListPrint, CodeColumnPrintedWithoutTrailingZerosWhenAsked) {
  SetKeyFormat("4M0SN2SN2SN2SN2");
  TTreeRows rows;
  TTreeNode* heading = rows.Add(nullptr);
  heading->SetValues({"1", "01.02.00.00", "Aushub"});
  heading->SetKind(kKindHeading);
  TTreeNode* position = rows.Add(heading);
  position->SetValues({"2", "01.02.03.04", "Baugrube"});
  position->SetKind(kKindPosition);
  TListDocument list;
  list.columns = {{0, "Nr."}, {1, "Kode", 1, false, true}, {2, "Text"}};
  SetSuppressTrailingZeros(true);
  const std::string suppressed = WriteListDocument(rows, list, ApproximateFontMetrics()).Bytes();
  SetSuppressTrailingZeros(false);
  const std::string full = WriteListDocument(rows, list, ApproximateFontMetrics()).Bytes();
  EXPECT_NE(suppressed.find(" 01.02\\cell"), std::string::npos) << suppressed;
  EXPECT_EQ(suppressed.find("01.02.00.00"), std::string::npos);
  EXPECT_NE(suppressed.find("01.02.03.04\\cell"), std::string::npos);
  EXPECT_NE(suppressed.find("1\\cell"), std::string::npos);  // the number stays
  EXPECT_NE(full.find("01.02.00.00\\cell"), std::string::npos);
}

}  // namespace
}  // namespace valmor
