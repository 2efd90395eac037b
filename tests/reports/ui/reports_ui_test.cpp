/*
 * Exercises the report windows against a running Qt application. It covers the page-layout mask
 * loading, repairing and saving margins and fonts, and the print window when the configured office
 * program does not exist. It also checks that the print and preview windows ignore Esc and close
 * from their own controls, that the preview shows the converted pages (skipped where no office
 * program is installed), and that font metrics come from real fonts. The fixture routes every
 * message-box text into `messages` through a message script, so each test can assert what would
 * have been shown, or that nothing was.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include "../office_readback.h"
#include "platform/widgets/message_boxes.h"
#include "qt_test_app.h"
#include "reports/rtf_prologue.h"
#include "reports/ui/page_layout_mask.h"
#include "reports/ui/preview_mask.h"
#include "reports/ui/qt_font_metrics.h"
#include "reports/ui/word_print_mask.h"
#include "support/temp_folder.h"

namespace valmor {
namespace {

using testing::QtFixture;
using testing::TempFolder;

class ReportsUiTest : public QtFixture {
 protected:
  ReportsUiTest() {
    // The script records each message text and returns true, so any question is answered yes and
    // no dialog blocks the test.
    SetMessageScript([this](MessageKind, const QString& text) {
      messages.push_back(text.toStdString());
      return true;
    });
  }
  // Clearing the script keeps later code from writing into this fixture's `messages` after it is
  // destroyed.
  ~ReportsUiTest() override { SetMessageScript({}); }

  // Each test writes its ini, rtf and pdf files into this folder.
  TempFolder t;
  std::vector<std::string> messages;
};

TEST_F(ReportsUiTest, LayoutWindowLoadsRepairsAndSaves) {
  const auto beschr = t.Write("beschr.ini", "[RtfKst]\r\npgleft=abc\r\npgright=30\r\n");
  const auto valmorIni = t.Write("valmor.ini", "");
  int picks = 0;
  // The font chooser only counts its calls and answers with a size of 500, which is above what the
  // panel may show.
  TRtfStPrzMask mask(EstimateLayoutFamily(), nullptr, [&picks](const FontChoice&) {
    ++picks;
    return std::optional<FontChoice>(FontChoice{"DejaVu Serif", 500});
  });
  // The project profile is the first file and the program-wide profile the second. The section
  // name selects which group of keys is read.
  mask.LoadLayout(beschr, valmorIni, "RtfKst");
  EXPECT_EQ(mask.NumberField("pgleft")->value(), 20);
  EXPECT_EQ(mask.NumberField("pgright")->value(), 30);
  // 160 and, after the change, 155 both equal 210 minus the two margins (210 − 20 − 30 and 210 −
  // 25 − 30).
  EXPECT_TRUE(mask.WidthLabel()->text().contains("160"));
  mask.NumberField("pgleft")->setValue(25);
  EXPECT_TRUE(mask.WidthLabel()->text().contains("155"));

  mask.ChooseFont("testofn");
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(mask.FontPanel("testofn")->text(), "DejaVu Serif  200");  // clamped to the range
  mask.BorderTitleBox()->setChecked(true);
  ASSERT_TRUE(mask.SaveProject());

  const ProfileFile saved(beschr);
  EXPECT_EQ(saved.ReadString("RtfKst", "pgleft"), "25");
  EXPECT_EQ(saved.ReadString("RtfKst", "testofn"), "DejaVu Serif");
  // Only the first border checkbox was ticked, so brdrfrst is 1 and brdrresto stays 0.
  EXPECT_EQ(saved.ReadString("RtfKst", "brdrfrst"), "1");
  EXPECT_EQ(saved.ReadString("RtfKst", "brdrresto"), "0");
  EXPECT_FALSE(ProfileFile(valmorIni).HasSection("RtfKst"));
  // SaveDefault is the call that copies the layout into the program-wide profile.
  ASSERT_TRUE(mask.SaveDefault());
  EXPECT_EQ(ProfileFile(valmorIni).ReadString("RtfKst", "pgright"), "30");
  EXPECT_TRUE(messages.empty());
}

TEST_F(ReportsUiTest, PrintWindowWithoutWordProcessorStillSavesRichText) {
  const auto working = t.Write("valmor.rtf", "{\\rtf1 x\\par }");
  auto settings = ProfileFile::FromText("[printer]\r\nlast=hp5\r\n");
  std::vector<QString> proposals;
  TWordPrtMask::Context context;
  context.userSettings = &settings;
  context.projectFolder = t.Path();
  // The office program path points at a file that does not exist. The window must therefore fall
  // back to offering only the rich-text save.
  context.office = {t.Str() + "no-soffice", std::chrono::seconds(5)};
  context.listPrinters = [] {
    return office::PrinterList{{"Canon", "HP5_Office", "Epson"}, "Epson"};
  };
  // The callback records the proposed name and answers with a path that has no extension.
  context.chooseSaveFile = [&](const QString&, const QString& proposed, const QString&) {
    proposals.push_back(proposed);
    return QString::fromStdString((t.Path() / "copy").string());
  };
  TWordPrtMask mask(context);
  mask.Prepare(working, "stima2.rtf");

  EXPECT_EQ(mask.PrinterBox()->currentText(), "HP5_Office");
  EXPECT_EQ(mask.CopiesBox()->value(), 1);
  EXPECT_TRUE(mask.CollateBox()->isChecked());
  EXPECT_FALSE(mask.PrintButton()->isEnabled());
  EXPECT_FALSE(mask.PreviewButton()->isEnabled());
  EXPECT_FALSE(mask.SavePdfButton()->isEnabled());
  EXPECT_TRUE(mask.SaveRtfButton()->isEnabled());
  EXPECT_FALSE(mask.MissingLabel()->isHidden());
  EXPECT_TRUE(mask.MissingLabel()->text().contains("LibreOffice"));

  ASSERT_TRUE(mask.SaveRtf());
  ASSERT_EQ(proposals.size(), 1u);
  // The proposal joins the project folder with the document name given to Prepare.
  EXPECT_EQ(proposals[0].toStdString(), (t.Path() / "stima2.rtf").string());
  // ".rtf" is appended to the chosen path, and that copy becomes the bridge's working file.
  EXPECT_EQ(mask.Bridge().WorkingFile(), t.Path() / "copy.rtf");
  EXPECT_EQ(testing::ReadBytes(t.Path() / "copy.rtf"), "{\\rtf1 x\\par }");

  // Choosing Canon before a failing print still stores Canon as the last printer in the user
  // settings.
  mask.PrinterBox()->setCurrentIndex(0);
  EXPECT_FALSE(mask.Print());  // reported, not passed off as printed
  EXPECT_EQ(settings.ReadString("printer", "last"), "Canon");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("LibreOffice"), std::string::npos);
}

TEST_F(ReportsUiTest, PrintWindowAndPreviewCloseOnlyThroughTheirMenu) {
  TWordPrtMask::Context context;
  context.office = {t.Str() + "no-soffice", std::chrono::seconds(5)};
  context.listPrinters = [] { return office::PrinterList{}; };
  TWordPrtMask mask(context);
  mask.Prepare(t.Write("valmor.rtf", "{\\rtf1 x\\par }"), "doc.rtf");
  mask.show();
  // Esc is sent directly to the dialog as a key press.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&mask, &escape);
  EXPECT_TRUE(mask.isVisible());  // Esc does not close it
  mask.QuitButton()->click();
  EXPECT_FALSE(mask.isVisible());
  // Closing through the quit button ends the dialog as Rejected.
  EXPECT_EQ(mask.result(), QDialog::Rejected);

  TWprevMask preview;
  // Loading a missing pdf still builds the menu that the loop below retitles.
  preview.Load(t.Path() / "none.pdf", true);
  const auto* menu = preview.findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  // The same menu pointer, taken before the loop, is expected to be retitled on each Load in the
  // current UI language.
  for (const Language language : {Language::German, Language::Italian}) {
    Languages().uiLanguage = language;
    preview.Load(t.Path() / "none.pdf", true);
    // Removing '&' drops the mnemonic marker from the title.
    EXPECT_EQ(menu->title().remove('&'), language == Language::German ? "Drucken" : "Stampa");
  }
  // The UI language is global, so it is put back for the tests that follow.
  Languages().uiLanguage = Language::German;
}

TEST_F(ReportsUiTest, PreviewShowsTheConvertedPages) {
  VALMOR_SKIP_WITHOUT_OFFICE();
  const auto working =
      t.Write("valmor.rtf", "{\\rtf1\\ansi Seite eins\\par\\page Seite zwei\\par }");
  int pages = 0;
  TWordPrtMask::Context context;
  context.listPrinters = [] { return office::PrinterList{}; };
  context.showPreview = [&pages](const std::filesystem::path& pdf) {
    TWprevMask preview;
    EXPECT_TRUE(preview.Load(pdf, false));
    // Load was called with false, so the action that saves and prints must stay disabled.
    EXPECT_FALSE(preview.SaveAndPrintAction()->isEnabled());
    pages = preview.PageCount();
    return false;  // ended without printing
  };
  TWordPrtMask mask(context);
  mask.Prepare(working, "doc.rtf");
  // Preview reports success even though the preview callback ended without printing.
  EXPECT_TRUE(mask.Preview());
  EXPECT_EQ(pages, 2);
  EXPECT_TRUE(messages.empty());
}

TEST_F(ReportsUiTest, FontMetricsMeasureRealFonts) {
  const QtFontMetrics metrics;
  const auto ten = metrics.ZeroWidth("DejaVu Sans Mono", 10);
  const auto twenty = metrics.ZeroWidth("DejaVu Sans Mono", 20);
  EXPECT_EQ(ten.pixelsPerInch, QtFontMetrics::kResolution);
  EXPECT_GT(ten.pixels, 40);  // about 0.6 em of 83 pixels
  EXPECT_LT(ten.pixels, 60);
  EXPECT_GT(twenty.pixels, ten.pixels);
  // A size of 0 measures as 0 pixels rather than failing.
  EXPECT_EQ(metrics.ZeroWidth("DejaVu Sans", 0).pixels, 0);
  // 87 mm is converted to twips before asking how many zeros fit.
  EXPECT_GT(CharsInWidth(metrics, "DejaVu Sans Mono", 10, MmToTwips(87)), 30);
  // Texts in the real font, bold wider than regular.
  const int amount = metrics.TextWidthTwips("DejaVu Sans", 9, false, "999.999.999,99");
  // The string has 14 glyphs, and a 9-point em is 9 × 20 = 180 twips. One third of an em per glyph
  // gives 14 × 180 / 3 = 840 twips.
  EXPECT_GT(amount, 14 * 9 * 20 / 3);  // more than a third of an em a glyph
  EXPECT_GT(metrics.TextWidthTwips("DejaVu Sans", 9, true, "999.999.999,99"), amount);
  // As with ZeroWidth, a size of 0 gives a width of 0 even in bold.
  EXPECT_EQ(metrics.TextWidthTwips("DejaVu Sans", 0, true, "9"), 0);
}

}  // namespace
}  // namespace valmor
