// The pieces the list exports are made of: the list taken from tree rows,
// the captions, the cell texts and the formula pattern.
#include <gtest/gtest.h>

#include "interchange/cell_texts.h"
#include "interchange/exported_list.h"

namespace valmor::interchange {
namespace {

// The position is added under the chapter, so depth-first order is chapter, position, then the
// second top-level node. Each row gets one cell per column, so the position's fourth value "2,00"
// is dropped and "02" is padded with empty cells.
TEST(ExportedList, RowsInDepthFirstOrderWithTheirKinds) {
  TTreeRows rows;
  TTreeNode* chapter = rows.Add();
  chapter->SetValues({"01", "Erdarbeiten"});
  chapter->SetValue(kKindColumn, "T");
  TTreeNode* position = rows.Add(chapter);
  position->SetValues({"01.01", "Aushub", "m³", "2,00"});
  position->SetValue(kKindColumn, "P");
  TTreeNode* noColumn = rows.Add();
  noColumn->SetValues({"02"});
  noColumn->SetKind('N');
  const ExportedList list = ListFromRows(rows, {{"Kode", 100}, {"Text", 300}, {"Maß.", 50}});
  ASSERT_EQ(list.rows.size(), 3u);
  EXPECT_EQ(list.rows[0].kind, "T");
  EXPECT_EQ(list.rows[1].kind, "P");
  EXPECT_EQ(list.rows[2].kind, "N") << "the kind letter where the column is empty";
  EXPECT_EQ(list.rows[1].cells, (std::vector<std::string>{"01.01", "Aushub", "m³"}));
  EXPECT_EQ(list.rows[2].cells, (std::vector<std::string>{"02", "", ""}));
}

// Captions are separated by '£', and each one holds German and Italian on either side of '#'.
// "Nr." has no '#' and reads the same in both languages. Only three widths are given for four
// captions. With 2, column 1 stays left-aligned and column 2 is right-aligned.
TEST(ExportedList, CaptionsInEitherLanguage) {
  const std::string captions = "Kode#Codice£Text#Testo£Gesamt#Totale£Nr.";
  for (bool german : {true, false}) {
    const auto columns = ColumnsFromCaptions(captions, {170, 400, 110}, 2, german);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[0].caption, german ? "Kode" : "Codice");
    EXPECT_EQ(columns[2].caption, german ? "Gesamt" : "Totale");
    EXPECT_EQ(columns[3].caption, "Nr.");
    EXPECT_EQ(columns[1].width, 400);
    EXPECT_FALSE(columns[1].rightAligned);
    EXPECT_TRUE(columns[2].rightAligned);
  }
}

TEST(ExportedList, PositionKinds) {
  // A position kind is "P", "M" or "M" followed by digits, and case matters.
  for (const char* kind : {"P", "M", "M12"}) EXPECT_TRUE(IsPositionKind(kind)) << kind;
  for (const char* kind : {"", "T", "N", "S", "P1", "p"})
    EXPECT_FALSE(IsPositionKind(kind)) << kind;
}

// FirstCharacters counts UTF-8 characters: "Grö" is three characters but four bytes.
// WithoutCarriageReturns drops every CR, while CrLfToLf drops only a CR that stands before a LF.
TEST(CellTexts, Shaping) {
  EXPECT_EQ(FirstCharacters("Größe", 3), "Grö");
  EXPECT_EQ(FirstCharacters("ab", 5), "ab");
  EXPECT_EQ(FirstCharacters("€€", 1), "€");
  EXPECT_EQ(WithoutCarriageReturns("a\r\nb\rc\n"), "a\nbc\n");
  EXPECT_EQ(CrLfToLf("a\r\nb\rc\r\n"), "a\nb\rc\n");
  EXPECT_EQ(FormulaForRow("=D%d*E%d", 12), "=D12*E12");
  EXPECT_EQ(FormulaForRow("=F%d*G%d%", 3), "=F3*G3%");
  EXPECT_EQ(FormulaForRow("=%s%n", 3), "=%s%n") << "only %d is filled in";
}

// kCellTextLimit - 1 ASCII bytes plus the two bytes of "ü" come to one byte over the limit. The
// whole "ü" is dropped rather than half of it, leaving limit - 1 bytes.
TEST(CellTexts, OverlongTextCutAtACharacter) {
  std::string text(kCellTextLimit - 1, 'a');
  text += "ü";  // two bytes across the limit
  const std::string fitted = FitInCell(text);
  EXPECT_EQ(fitted.size(), kCellTextLimit - 1);
  EXPECT_EQ(FitInCell("kurz"), "kurz");
}

}  // namespace
}  // namespace valmor::interchange
