// The list export window: its caption in both languages and layouts, its
// controls starting afresh on every show, and what "Exportieren" writes.
#include "interchange/ui/excel_exp_mask.h"

#include <gtest/gtest.h>

#include <QCheckBox>

#include "foundation/bilingual.h"
#include "interchange/ui/list_export.h"
#include "interchange/ui/workbook_save.h"
#include "platform/sheet/xlsx_reader.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/tree_list.h"
#include "qt_test_app.h"
#include "support/temp_folder.h"

namespace valmor::interchange {
namespace {

using valmor::testing::TempFolder;

// Drives the list export window through its public controls with a fixed two-row list and a
// stubbed file chooser, then reads back the workbook it saves. Each test builds an ExportedList
// with TwoRows and a ListExportCall with GenericCall, and passes both to Prepare before showing
// the window, because the controls are reset on show. The fixture collects every message text. Its
// chooser answers with chosen_ inside the offered folder, or with an empty path once chosen_ is
// cleared. The last test checks ListOfTree, which turns a tree list into the same ExportedList
// shape.
ExportedList TwoRows() {
  ExportedList list;
  list.columns = {{"Kode", 150, false},
                  {"Text", 300, false},
                  {"Menge", 90, true},
                  {"Preis", 90, true},
                  {"Gesamt", 90, true}};
  // The title row's text holds a CR LF pair. In the position row, quantity 2,00 times price 3,00
  // gives the 6,00 total, and only this row reaches the export test's sheet.
  list.rows = {{"T", {"01", "Erdarbeiten\r\nund mehr", "", "", ""}},
               {"P", {"01.01", "Aushub von Hand", "2,00", "3,00", "6,00"}}};
  return list;
}

ListExportCall GenericCall(const TempFolder& dir, std::string pattern = "=C%d*D%d") {
  ListExportCall call;
  // textColumn and formulaColumn count from one. Column 2 is "Text", the column the text length
  // cuts, and column 5 is "Gesamt", which lands at sheet column index 4.
  call.textColumn = 2;
  // This .xls name is offered to the chooser with its extension changed to .xlsx.
  call.fileName = "B12_Variante 1.xls";
  call.formulaColumn = 5;
  call.formulaPattern = std::move(pattern);
  call.folder = dir.Path();
  return call;
}

class ExcelExpMaskTest : public valmor::testing::QtFixture {
 protected:
  void SetUp() override {
    Languages().uiLanguage = Language::German;
    SetMessageScript([this](MessageKind, const QString& text) {
      messages_.push_back(text.toStdString());
      return true;
    });
    // Stands in for the save dialog, so no dialog opens. The suggested name is kept for checks,
    // and an empty path is returned when chosen_ is empty.
    SetChooseWorkbookFile(
        [this](QWidget*, const std::filesystem::path& folder, const std::string& suggested) {
          suggested_ = suggested;
          return chosen_.empty() ? std::filesystem::path() : folder / chosen_;
        });
  }
  // The hooks and the language are set through free functions rather than on one window, so they
  // are put back for the tests that follow.
  void TearDown() override {
    SetMessageScript({});
    SetChooseWorkbookFile({});
    Languages().uiLanguage = Language::German;
  }

  TempFolder dir_;
  std::vector<std::string> messages_;
  std::string suggested_;
  std::string chosen_ = "liste.xlsx";
};

TEST_F(ExcelExpMaskTest, CaptionFollowsLayoutAndLanguage) {
  struct Case {
    Language language;
    ListLayout layout;
    const char* caption;
  };
  const Case cases[] = {{Language::German, ListLayout::kGeneric, "Export nach Excel"},
                        {Language::Italian, ListLayout::kGeneric, "Export in Excel"},
                        {Language::German, ListLayout::kStr, "Export nach Excel für STR"},
                        {Language::Italian, ListLayout::kStr, "Export in Excel per STR"}};
  for (const Case& c : cases) {
    Languages().uiLanguage = c.language;
    TExcelExpMask mask;
    ListExportCall call = GenericCall(dir_);
    call.layout = c.layout;
    mask.Prepare(TwoRows(), call);
    mask.show();
    EXPECT_EQ(mask.windowTitle().toStdString(), c.caption);
    mask.hide();
  }
}

TEST_F(ExcelExpMaskTest, ControlsStartAfreshOnEveryShow) {
  TExcelExpMask mask;
  mask.Prepare(TwoRows(), GenericCall(dir_));
  mask.show();
  EXPECT_EQ(mask.TextLength()->text(), "0");
  EXPECT_TRUE(mask.UseFormula()->isEnabled());
  mask.TextLength()->setText("20");
  mask.PositionsOnly()->setChecked(true);
  mask.UseFormula()->setChecked(true);
  // Options() reads the controls as they stand, so it reports 20 at once. Hiding and showing again
  // puts each control back to its start value.
  EXPECT_EQ(mask.Options().textLength, 20);
  EXPECT_TRUE(mask.Options().useFormula);
  mask.hide();
  mask.show();
  EXPECT_EQ(mask.TextLength()->text(), "0");
  EXPECT_FALSE(mask.PositionsOnly()->isChecked());
  EXPECT_FALSE(mask.UseFormula()->isChecked());
  // Without a pattern the formula cannot be chosen; the STR layout has
  // neither text length nor formula.
  mask.hide();
  mask.Prepare(TwoRows(), GenericCall(dir_, ""));
  mask.show();
  EXPECT_FALSE(mask.UseFormula()->isEnabled());
  // The disabled box can still be checked from code, but Options() ignores it while no pattern is
  // given.
  mask.UseFormula()->setChecked(true);
  EXPECT_FALSE(mask.Options().useFormula);
  mask.hide();
  ListExportCall str = GenericCall(dir_);
  str.layout = ListLayout::kStr;
  mask.Prepare(TwoRows(), str);
  mask.show();
  EXPECT_FALSE(mask.UseFormula()->isEnabled());
  EXPECT_FALSE(mask.TextLength()->isEnabled());
}

TEST_F(ExcelExpMaskTest, ExportWritesTheChosenOptions) {
  TExcelExpMask mask;
  mask.Prepare(TwoRows(), GenericCall(dir_));
  mask.show();
  // Text length 6 cuts "Aushub von Hand" to "Aushub". Positions only drops the "T" row, so the "P"
  // row becomes sheet row 1 under the caption row. The pattern's two %d take that row's one-based
  // number 2, giving C2*D2.
  mask.TextLength()->setText("6");
  mask.PositionsOnly()->setChecked(true);
  mask.UseFormula()->setChecked(true);
  ASSERT_TRUE(mask.Export());
  EXPECT_EQ(suggested_, "B12_Variante 1.xlsx");
  EXPECT_EQ(messages_, std::vector<std::string>{"Export beendet"});
  EXPECT_FALSE(mask.isVisible());
  const sheet::ReadResult read = sheet::ReadXlsx(dir_.Path() / "liste.xlsx");
  ASSERT_TRUE(read.workbook) << read.error.german;
  const sheet::Sheet& s = read.workbook->SheetAt(0);
  EXPECT_EQ(s.Find(1, 0)->text, "01.01");
  EXPECT_EQ(s.Find(1, 1)->text, "Aushub");
  EXPECT_EQ(s.Find(1, 4)->Formula(), "C2*D2");
}

TEST_F(ExcelExpMaskTest, CancelledSaveKeepsTheWindowOpen) {
  // With chosen_ empty, the chooser stub returns an empty path: the save is cancelled, so Export
  // returns false, shows no message and leaves the window open.
  chosen_.clear();
  TExcelExpMask mask;
  mask.Prepare(TwoRows(), GenericCall(dir_));
  mask.show();
  EXPECT_FALSE(mask.Export());
  EXPECT_TRUE(mask.isVisible());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ExcelExpMaskTest, TreeListColumnsAndRowsAsShown) {
  Languages().uiLanguage = Language::Italian;
  TTreeList list;
  // Each caption holds German and Italian text split at #, and the Italian UI picks the part after
  // it.
  list.SetColumns({{"Kode#Codice", 170},
                   {"Text#Testo", 400, TColumnKind::Memo},
                   {"Gesamt#Totale", 110, TColumnKind::Number},
                   {"Nr.#N.", 60, TColumnKind::Text, TColumnAlign::Right}});
  TTreeNode* row = list.Rows().Add();
  row->SetValues({"01", "Scavi", "1.000,00", "7"});
  // The value under kKindColumn becomes the exported row's kind.
  row->SetValue(kKindColumn, "T");
  const ExportedList exported = ListOfTree(list);
  ASSERT_EQ(exported.columns.size(), 4u);
  EXPECT_EQ(exported.columns[0].caption, "Codice");
  EXPECT_EQ(exported.columns[1].width, 400);
  // A Memo column is not right-aligned, while a Number column and a column given
  // TColumnAlign::Right are.
  EXPECT_FALSE(exported.columns[1].rightAligned);
  EXPECT_TRUE(exported.columns[2].rightAligned);
  EXPECT_TRUE(exported.columns[3].rightAligned);
  ASSERT_EQ(exported.rows.size(), 1u);
  EXPECT_EQ(exported.rows[0].kind, "T");
  EXPECT_EQ(exported.rows[0].cells[2], "1.000,00");
}

}  // namespace
}  // namespace valmor::interchange
