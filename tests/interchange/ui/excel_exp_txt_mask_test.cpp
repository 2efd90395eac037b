// The catalogue export window: caption, suggested name and the workbook.
#include "interchange/ui/excel_exp_txt_mask.h"

#include <gtest/gtest.h>

#include "interchange/ui/workbook_save.h"
#include "platform/sheet/xlsx_reader.h"
#include "platform/widgets/message_boxes.h"
#include "qt_test_app.h"
#include "texts/catalogue_fixture.h"

namespace valmor::interchange {
namespace {

// Checks the catalogue export window against a special-text archive built by the catalogue
// fixture. It tests the caption in German and Italian, then runs one export and reads the workbook
// back. The chooser stub records the suggested name and accepts it inside the offered folder, so
// the workbook lands under the archive's name. The suite runs once for each layout value given,
// here only the new layout.
class ExcelExpTxtMaskTest : public texts::CatalogueFixture {
 protected:
  void SetUp() override {
    valmor::testing::TestApp();
    CatalogueFixture::SetUp();
    SetMessageScript([this](MessageKind, const QString& text) {
      messages_.push_back(text.toStdString());
      return true;
    });
    SetChooseWorkbookFile(
        [this](QWidget*, const std::filesystem::path& folder, const std::string& name) {
          suggested_ = name;
          return folder / name;
        });
  }
  void TearDown() override {
    SetMessageScript({});
    SetChooseWorkbookFile({});
    CatalogueFixture::TearDown();
  }
  std::vector<std::string> messages_;
  std::string suggested_;
};

TEST_P(ExcelExpTxtMaskTest, ExportsTheArchiveUnderItsName) {
  MakeArchive(TextKind::kSpecial, "sonder", true);
  Put(TextKind::kSpecial, "01", "Erdarbeiten", "Scavi");
  // The 8.5 given here is read back as a number in column index 7 of this entry's row.
  Put(TextKind::kSpecial, "01.01.01.01", "Aushub", "Scavo", 8.5);
  for (Language language : {Language::German, Language::Italian}) {
    Languages().uiLanguage = language;
    TExcelExpTxtMask mask(texts_);
    mask.Prepare("sonder", TextKind::kSpecial, folder_.Path());
    mask.show();
    EXPECT_EQ(mask.windowTitle().toStdString(), language == Language::German
                                                    ? "Export nach Excel für STR"
                                                    : "Export in Excel per STR");
    mask.hide();
  }
  Languages().uiLanguage = Language::German;
  TExcelExpTxtMask mask(texts_);
  mask.Prepare("sonder", TextKind::kSpecial, folder_.Path());
  mask.show();
  ASSERT_TRUE(mask.Export());
  // The suggested name is the archive name "sonder" with .xlsx added.
  EXPECT_EQ(suggested_, "sonder.xlsx");
  EXPECT_EQ(messages_, std::vector<std::string>{"Export beendet"});
  const sheet::ReadResult read = sheet::ReadXlsx(folder_.Path() / "sonder.xlsx");
  ASSERT_TRUE(read.workbook) << read.error.german;
  const sheet::Sheet& s = read.workbook->SheetAt(0);
  // Row 0 holds bilingual captions joined by a slash. "Aushub", the second entry put in, sits in
  // row 2.
  EXPECT_EQ(s.Find(0, 0)->text, "Kode/Codice");
  EXPECT_EQ(s.Find(2, 1)->text, "Aushub");
  EXPECT_DOUBLE_EQ(s.Find(2, 7)->number, 8.5);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ExcelExpTxtMaskTest, ::testing::Values(texts::Layout::kNew),
                         texts::LayoutName);

}  // namespace
}  // namespace valmor::interchange
