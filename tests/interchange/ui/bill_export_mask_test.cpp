// The tender workbook window: its labels in both languages, its defaults,
// and an export through the save step (file chosen by the test).
#include "interchange/ui/bill_export_mask.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "interchange/bill_fixture.h"
#include "interchange/ui/workbook_save.h"
#include "platform/sheet/xlsx_reader.h"
#include "platform/widgets/message_boxes.h"
#include "qt_test_app.h"

namespace valmor::testing {
namespace {

using interchange::TExcelLeistNewMask;

class BillExportMaskTest : public BillWorkbookTest {
 protected:
  // TestApp() runs in the constructor, before SetUp and before any window a test builds.
  BillExportMaskTest() { TestApp(); }
  // The file chooser hook and the message script are global, so both are reset before the base
  // TearDown to keep them from reaching the next test.
  void TearDown() override {
    interchange::SetChooseWorkbookFile({});
    SetMessageScript({});
    BillWorkbookTest::TearDown();
  }
  // The mask keeps pointers to the fixture's source_ and description_, so it must not outlive the
  // fixture.
  TExcelLeistNewMask::Context Context() {
    return {&source_, &description_, project_.string()};
  }
  std::vector<QString> messages_;
};

// After this Put the window shows two variant tabs, the second named "Variante 1" in both
// languages. The default options are the same in either interface language: German, with prices,
// no other box set and no password.
TEST_F(BillExportMaskTest, LabelsInBothLanguagesAndDefaults) {
  SmallProject();
  Put("01.01.01.01", 12, {"=1"}, 1);
  struct Case {
    Language language;
    const char* caption;
    const char* firstTab;
    const char* exportButton;
    const char* box;
  };
  const Case cases[] = {
      {Language::German, "Export des Leistungsverzeichnisses nach Excel", "Ursprünglich",
       "Exportieren", "Sicherheitskosten gesondert drucken"},
      {Language::Italian, "Export dell'elenco delle prestazioni in Excel", "Originale",
       "Esportare", "Stampare le spese di sicurezza separatamente"},
  };
  for (const Case& c : cases) {
    Languages().uiLanguage = c.language;
    TExcelLeistNewMask mask(Context());
    mask.show();
    EXPECT_EQ(mask.windowTitle().toStdString(), c.caption);
    ASSERT_EQ(mask.VariantTabs()->count(), 2);
    EXPECT_EQ(mask.VariantTabs()->tabText(0).toStdString(), c.firstTab);
    EXPECT_EQ(mask.VariantTabs()->tabText(1).toStdString(), "Variante 1");
    EXPECT_EQ(mask.ExportButton()->text().toStdString(), c.exportButton);
    EXPECT_EQ(mask.Box("sicSeparat")->text().toStdString(), c.box);
    EXPECT_EQ(mask.PasswordField()->maxLength(), 10);
    const interchange::BillOptions options = mask.Options();
    EXPECT_EQ(options.language, Language::German);
    EXPECT_TRUE(options.withPrices);
    EXPECT_FALSE(options.safetySeparate || options.renumber || options.include98_99 ||
                 options.withBasePriceList);
    EXPECT_TRUE(options.password.empty());
    mask.hide();
  }
}

// Choosing index 1 of the language group puts the header "Codice Art." into the saved sheet. The
// suggested name passed to the chooser is still "P7_Ursprünglich_leist.xlsx". The password "abc"
// turns sheet protection on.
TEST_F(BillExportMaskTest, ExportSavesTheWorkbookSaysSoAndCloses) {
  SmallProject();
  description_.projkode = "P7";
  std::string suggested;
  const auto file = folder_.Path() / "chosen.xlsx";
  interchange::SetChooseWorkbookFile(
      [&](QWidget*, const std::filesystem::path&, const std::string& name) {
        suggested = name;
        return file;
      });
  SetMessageScript([this](MessageKind, const QString& text) {
    messages_.push_back(text);
    return true;
  });
  TExcelLeistNewMask mask(Context());
  mask.show();
  mask.LanguageGroup()->SetItemIndex(1);
  mask.Box("sicSeparat")->setChecked(true);
  mask.PasswordField()->setText("abc");
  EXPECT_TRUE(mask.Export());
  EXPECT_EQ(suggested, "P7_Ursprünglich_leist.xlsx");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].toStdString(), "Export beendet");
  EXPECT_FALSE(mask.isVisible());
  const auto read = sheet::ReadXlsx(file);
  ASSERT_TRUE(read.workbook);
  const sheet::Sheet& sheet = read.workbook->SheetAt(0);
  EXPECT_EQ(sheet.Find(77, 1)->text, "Codice Art.");
  EXPECT_TRUE(sheet.protection.on);
}

// The chooser returns an empty path. Export then returns false, shows no success message and
// leaves the window open.
TEST_F(BillExportMaskTest, CancelledFileDialogLeavesTheWindowOpen) {
  SmallProject();
  interchange::SetChooseWorkbookFile(
      [](QWidget*, const std::filesystem::path&, const std::string&) {
        return std::filesystem::path();
      });
  TExcelLeistNewMask mask(Context());
  mask.show();
  EXPECT_FALSE(mask.Export());
  EXPECT_TRUE(mask.isVisible());
}

}  // namespace
}  // namespace valmor::testing
