// Filling a model workbook in place: texts stay texts (also when they look
// like formulas), open parentheses of formulas are closed, awkward
// characters survive, and a damaged model is refused with a message.
#include <gtest/gtest.h>

#include "platform/sheet/model_fill.h"
#include "platform/sheet/xlsx_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "support/temp_folder.h"

namespace {

using namespace valmor::sheet;

// The model is written first with the ordinary writer, so ModelFill works on a real file and the
// result is checked with the ordinary reader.
TEST(ModelFill, TextsNeverBecomeFormulasAndFormulasAreClosed) {
  valmor::testing::TempFolder t;
  Workbook model;
  Sheet& s = model.AddSheet("Modell");
  s.SetText(0, 0, "Kopf");
  s.SetFormula(5, 3, "B2+1", 0);  // overwritten below
  s.SetText(7, 0, "bleibt");
  ASSERT_TRUE(WriteXlsx(model, t.Path() / "m.xlsx").ok);

  SheetMessage error;
  auto fill = ModelFill::Open(t.Path() / "m.xlsx", error);
  ASSERT_TRUE(fill) << error.german;
  fill->SetText(3, 2, "=SUM(A1:A3)");
  // Ampersand, angle brackets, a control character and a sequence shaped like an escaped character
  // must all come back byte for byte, not unescaped.
  fill->SetText(3, 1, " _x0041_ \x01 & <b> ");
  // The leading "=" is dropped and the missing ")" is added, giving "SUM(H4:H6)".
  fill->SetFormula(4, 7, "=SUM(H4:H6");
  // The "(" inside quotes is not counted, so only IF( and (2 stay open and two ")" are appended.
  fill->SetFormula(4, 8, "IF(A1=\"(\",1,(2");
  fill->SetText(5, 3, "war Formel");
  fill->SetNumber(2, 0, 1.25);
  // A negative row leaves Save able to succeed.
  fill->SetText(-1, 0, "outside");
  ASSERT_TRUE(fill->Save(t.Path() / "f.xlsx").ok);

  const ReadResult read = ReadXlsx(t.Path() / "f.xlsx");
  ASSERT_TRUE(read.workbook) << read.error.german;
  const Sheet& r = read.workbook->SheetAt(0);
  EXPECT_EQ(r.Find(3, 2)->kind, CellKind::Text);
  EXPECT_EQ(r.Find(3, 2)->text, "=SUM(A1:A3)");
  EXPECT_EQ(r.Find(3, 1)->text, " _x0041_ \x01 & <b> ");
  EXPECT_EQ(r.Find(4, 7)->Formula(), "SUM(H4:H6)");
  EXPECT_EQ(r.Find(4, 8)->Formula(), "IF(A1=\"(\",1,(2))");
  // The text set later replaces the formula written into the model.
  EXPECT_EQ(r.Find(5, 3)->kind, CellKind::Text);
  EXPECT_EQ(r.Find(2, 0)->number, 1.25);
  // Cells the fill never touched keep what the model held.
  EXPECT_EQ(r.Find(0, 0)->text, "Kopf");
  EXPECT_EQ(r.Find(7, 0)->text, "bleibt");
}

TEST(ModelFill, RefusesWhatIsNoWorkbook) {
  valmor::testing::TempFolder t;
  SheetMessage error;
  EXPECT_FALSE(ModelFill::OpenBytes("PK\x03\x04 nothing", error));
  EXPECT_FALSE(error.german.empty());
  // A missing file is refused too, and the message also comes in Italian.
  EXPECT_FALSE(ModelFill::Open(t.Path() / "missing.xlsx", error));
  EXPECT_FALSE(error.italian.empty());
}

TEST(ClosedFormula, CountsOnlyParenthesesOutsideQuotes) {
  EXPECT_EQ(ClosedFormula("SUM(A1:A3"), "SUM(A1:A3)");
  EXPECT_EQ(ClosedFormula("A1*(B1+(C1"), "A1*(B1+(C1))");
  // The "(" inside the quoted sheet name is skipped, so only SUM( is closed.
  EXPECT_EQ(ClosedFormula("SUM('a(b'!A1"), "SUM('a(b'!A1)");
  // A surplus ")" is left as it is, not removed.
  EXPECT_EQ(ClosedFormula("A1)"), "A1)");
}

}  // namespace
