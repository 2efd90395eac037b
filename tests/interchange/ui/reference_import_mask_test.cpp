// The reference price window: its captions by mode in both languages, the
// stop button hidden until reading starts, a file that does not open
// leaving the window open, and an import that writes and closes.
#include "interchange/ui/reference_import_mask.h"

#include <gtest/gtest.h>

#include "estimate/estimate_fixture.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/widgets/message_boxes.h"
#include "qt_test_app.h"

namespace valmor::testing {
namespace {

using interchange::ReferenceMode;
using interchange::TExcelPrzMask;

// Tests the reference price window on the estimate fixture's standard archive, reopened from the
// test folder. A message script collects each message text instead of showing boxes. The first
// test builds the window in each mode and language and checks its captions and its idle state. The
// second feeds it an unreadable file and then a small workbook through the file chooser hook. It
// checks that only the successful import closes the window and writes the price.
class ReferenceImportMaskTest : public estimate::EstimateTest {
 protected:
  // The Qt application is created before the base fixture runs, since widgets cannot be built
  // without it.
  ReferenceImportMaskTest() { TestApp(); }
  void SetUp() override {
    EstimateTest::SetUp();
    // Reopened with its reader counted, so that it may be edited.
    const auto archive = texts_.PathOf(store::TextKind::kStandard);
    texts_.Close(store::TextKind::kStandard);
    texts_.SetTextsFolder(folder_.Path());
    ASSERT_FALSE(texts_.Open(archive, store::TextKind::kStandard).empty());
    SetMessageScript([this](MessageKind, const QString& text) {
      messages_.push_back(text.toStdString());
      return true;
    });
  }
  void TearDown() override {
    SetMessageScript({});
    EstimateTest::TearDown();
  }
  std::vector<std::string> messages_;
};

TEST_F(ReferenceImportMaskTest, CaptionsByModeInBothLanguages) {
  struct Case {
    Language language;
    ReferenceMode mode;
    const char* caption;
    const char* abort;
  };
  const Case cases[] = {
      {Language::German, ReferenceMode::kFull, "Import der Richtpreise", "Unterbrechen"},
      {Language::German, ReferenceMode::kPricesOnly, "Import der neuen Preise aus Richtpreisen",
       "Unterbrechen"},
      {Language::Italian, ReferenceMode::kFull, "Import del prezzario", "Interrompere"},
      {Language::Italian, ReferenceMode::kPricesOnly, "Aggiornamento prezzi da prezzario",
       "Interrompere"},
  };
  for (const Case& c : cases) {
    Languages().uiLanguage = c.language;
    TExcelPrzMask mask(c.mode, texts_, folder_.Path());
    mask.show();
    EXPECT_EQ(mask.windowTitle().toStdString(), c.caption);
    EXPECT_EQ(mask.AbortButton()->text().toStdString(), c.abort);
    EXPECT_FALSE(mask.AbortButton()->isVisible());
    // Progress runs on a 0 to 100 scale and starts empty before any file is read.
    EXPECT_EQ(mask.ProgressBar()->maximum(), 100);
    EXPECT_EQ(mask.ProgressBar()->value(), 0);
    mask.hide();
  }
}

TEST_F(ReferenceImportMaskTest, UnreadableFileKeepsTheWindowOpenAndAGoodOneImports) {
  // Plain text stored under an .xlsx name, so opening it as a workbook fails.
  const auto bad = folder_.Write("kaputt.xlsx", "not a workbook");
  TExcelPrzMask mask(ReferenceMode::kFull, texts_, folder_.Path());
  mask.SetChooseFile([&](QWidget*, const std::filesystem::path&) { return bad; });
  mask.show();
  EXPECT_FALSE(mask.Import());
  EXPECT_TRUE(mask.isVisible());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "Fehler beim Öffnen der Datei!");

  sheet::Workbook book;
  sheet::Sheet& sheet = book.AddSheet("Tabelle1");
  // Row 0 holds a caption in column 7. Row 1 holds one entry with its code, its text and the price
  // 12 in column 7.
  sheet.SetText(0, 7, "Euro");
  sheet.SetText(1, 0, "01.01.01.01");
  sheet.SetText(1, 1, "Aushub");
  sheet.SetNumber(1, 7, 12);
  const auto good = folder_.Path() / "richtpreise.xlsx";
  ASSERT_TRUE(sheet::WriteXlsx(book, good).ok);
  mask.SetChooseFile([&](QWidget*, const std::filesystem::path&) { return good; });
  EXPECT_TRUE(mask.Import());
  EXPECT_FALSE(mask.isVisible());
  // Written counts the entries stored, one here.
  EXPECT_EQ(mask.Written(), 1);
  EXPECT_EQ(messages_.back(), "Import beendet");
  // The price from column 7 is now the archive entry's price.
  EXPECT_EQ(texts_.Read("01.01.01.01", store::TextKind::kStandard)->price, 12);
}

}  // namespace
}  // namespace valmor::testing
