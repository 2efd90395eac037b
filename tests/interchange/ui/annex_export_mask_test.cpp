// The annex C1 window: its labels in both languages, its defaults, the
// suggested file name by the chosen language, and an export through the
// save step (file chosen by the test).
#include "interchange/ui/annex_export_mask.h"

#include <gtest/gtest.h>

#include "foundation/active_code_structure.h"
#include "interchange/annex_fixture.h"
#include "interchange/ui/workbook_save.h"
#include "platform/sheet/xlsx_reader.h"
#include "platform/widgets/message_boxes.h"
#include "qt_test_app.h"

namespace valmor::testing {
namespace {

using interchange::TExcelKostenBZNeuMask;

class AnnexExportMaskTest : public AnnexWorkbookTest {
 protected:
  // TestApp() runs in the constructor, before SetUp and before any window a test builds.
  AnnexExportMaskTest() { TestApp(); }
  // The file chooser hook, the message script and the trailing-zero setting are global, so they
  // are reset here to keep one test from seeing another's. The base TearDown comes last.
  void TearDown() override {
    interchange::SetChooseWorkbookFile({});
    SetMessageScript({});
    SetSuppressTrailingZeros(false);
    AnnexWorkbookTest::TearDown();
  }
  // The mask gets pointers to the fixture's source_ and description_, so no mask may outlive the
  // fixture.
  TExcelKostenBZNeuMask::Context Context() { return {&source_, &description_, project_.string()}; }
  std::vector<QString> messages_;
};

// For each interface language, the defaults are German output, no prices and a password of at most
// ten characters. The suggested name is project code, first tab and "_beilageC1.xlsx", and it
// changes to "_allegatoC1.xlsx" once Italian is chosen; for Italian this gives
// "P7_Originale_allegatoC1.xlsx".
TEST_F(AnnexExportMaskTest, LabelsInBothLanguagesAndDefaults) {
  SmallProject();
  description_.projkode = "P7";
  struct Case {
    Language language;
    const char* caption;
    const char* firstTab;
    const char* prices;
    const char* italianButton;
    const char* note;
  };
  const Case cases[] = {
      {Language::German, "Export der Anlage C1 nach Excel", "Ursprünglich", "Preise einfügen",
       "Italienisch", "Die Funktion kann einige Minuten dauern"},
      {Language::Italian, "Export dell'allegato C1 in Excel", "Originale", "Inserire i prezzi",
       "Italiano", "La funzione può durare alcuni minuti"},
  };
  for (const Case& c : cases) {
    Languages().uiLanguage = c.language;
    TExcelKostenBZNeuMask mask(Context());
    mask.show();
    EXPECT_EQ(mask.windowTitle().toStdString(), c.caption);
    EXPECT_EQ(mask.VariantTabs()->tabText(0).toStdString(), c.firstTab);
    EXPECT_EQ(mask.PricesBox()->text().toStdString(), c.prices);
    EXPECT_EQ(mask.ItalianButton()->text().toStdString(), c.italianButton);
    // rfind at position 0 checks only that the note starts with the expected sentence.
    EXPECT_EQ(mask.findChild<QLabel*>("note")->text().toStdString().rfind(c.note, 0), 0u);
    EXPECT_TRUE(mask.GermanButton()->isChecked());
    EXPECT_FALSE(mask.PricesBox()->isChecked());
    EXPECT_EQ(mask.PasswordField()->maxLength(), 10);
    EXPECT_EQ(mask.SuggestedName(), std::string("P7_") + c.firstTab + "_beilageC1.xlsx");
    mask.ItalianButton()->setChecked(true);
    EXPECT_EQ(mask.SuggestedName(), std::string("P7_") + c.firstTab + "_allegatoC1.xlsx");
    mask.hide();
  }
}

// The chooser returns a fixed file, and the message script records each text and answers true.
// With Italian and prices chosen, the first sheet is still named "Anlage C1". Exactly one message,
// "Export beendet", comes before the window hides.
TEST_F(AnnexExportMaskTest, ExportSavesBothSheetsWhateverTheLanguageAndCloses) {
  SmallProject();
  const auto file = folder_.Path() / "chosen.xlsx";
  interchange::SetChooseWorkbookFile(
      [&](QWidget*, const std::filesystem::path&, const std::string&) { return file; });
  SetMessageScript([this](MessageKind, const QString& text) {
    messages_.push_back(text);
    return true;
  });
  TExcelKostenBZNeuMask mask(Context());
  mask.show();
  mask.ItalianButton()->setChecked(true);
  mask.PricesBox()->setChecked(true);
  EXPECT_TRUE(mask.Export());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].toStdString(), "Export beendet");
  EXPECT_FALSE(mask.isVisible());
  const auto read = sheet::ReadXlsx(file);
  ASSERT_TRUE(read.workbook);
  ASSERT_EQ(read.workbook->SheetCount(), 2);
  EXPECT_EQ(read.workbook->SheetAt(0).Name(), "Anlage C1");
  EXPECT_EQ(NumberAt(read.workbook->SheetAt(0), "F11"), 12);
}

}  // namespace
}  // namespace valmor::testing
