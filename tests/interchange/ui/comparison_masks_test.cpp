// The comparison workbook windows: captions and tabs in both languages, and
// exports over a small project through the save step (file chosen by the
// test) into the program's own models, read back.
#include <gtest/gtest.h>

#include <QTimer>

#include "interchange/bill_fixture.h"
#include "interchange/comparison_models.h"
#include "interchange/ui/exp_perizia_mask.h"
#include "interchange/ui/exp_vergleich_mask.h"
#include "interchange/ui/workbook_save.h"
#include "platform/sheet/xlsx_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/widgets/message_boxes.h"
#include "qt_test_app.h"

namespace valmor::testing {
namespace {

using interchange::ComparisonKind;

class ComparisonMasksTest : public BillWorkbookTest {
 protected:
  // TestApp() runs in the constructor, before SetUp and before any window a test builds.
  ComparisonMasksTest() { TestApp(); }
  // The file chooser hook and the message script are global, so both are reset before the base
  // TearDown.
  void TearDown() override {
    interchange::SetChooseWorkbookFile({});
    SetMessageScript({});
    BillWorkbookTest::TearDown();
  }
  // Each call writes both model workbooks into "models" again, so a test that deletes one must do
  // so after building its mask. EXPECT is used because ASSERT cannot return from a function that
  // returns a value. vaufab gives -12,5, which the variant sheet shows as a 12,500 % discount.
  // variantNotes supplies the German and Italian note under each variant heading.
  interchange::ComparisonMaskContext Context() {
    const auto models = folder_.Path() / "models";
    std::filesystem::create_directories(models);
    for (auto kind : {ComparisonKind::kVariants, ComparisonKind::kMeasured}) {
      EXPECT_TRUE(sheet::WriteXlsx(interchange::BuildComparisonModel(kind),
                                   models / interchange::ComparisonModelName(kind))
                      .ok);
    }
    interchange::ComparisonMaskContext c;
    c.massen = &massen_;
    c.texts = &texts_;
    c.projectFolder = project_.string();
    c.modelsFolder = models.string();
    c.vaufab = [] { return -12.5; };
    c.variantNotes = [](int v) {
      return std::make_pair("Bemerkung " + std::to_string(v), "nota " + std::to_string(v));
    };
    return c;
  }
  // Chooses `name` in the test folder and records the suggested name and
  // the messages.
  std::filesystem::path Choose(const std::string& name) {
    const auto file = folder_.Path() / name;
    interchange::SetChooseWorkbookFile(
        [this, file](QWidget*, const std::filesystem::path&, const std::string& suggested) {
          suggested_ = suggested;
          return file;
        });
    // Messages are stored as std::string so tests can compare them with plain string literals.
    SetMessageScript([this](MessageKind, const QString& text) {
      messages_.push_back(text.toStdString());
      return true;
    });
    return file;
  }
  std::string suggested_;
  std::vector<std::string> messages_;
};

// Both windows are built in each language. The '&' is removed from the button text because Qt uses
// it as a shortcut marker. Perizia shows no book tabs for a project without measurement books,
// shows two variant tabs, and has the new-prices box checked. The language is set back to German
// at the end, so later tests start from it.
TEST_F(ComparisonMasksTest, CaptionsAndTabsInBothLanguages) {
  SmallProject();
  Put("01.01.01.01", 12, {"=1"}, 1);
  struct Case {
    Language language;
    const char *variants, *costs, *first, *box, *exportButton;
  };
  const Case cases[] = {
      {Language::German, "Vergleich zwischen Varianten", "Vergleich", "Ursprünglich",
       "Neue Preise schon in Variante vohanden", "Exportieren"},
      {Language::Italian, "Compoarazione tra varianti", "Perizia", "Originale",
       "Prezzi Nuovi già compresi nella variante", "Esportare"},
  };
  for (const Case& c : cases) {
    Languages().uiLanguage = c.language;
    interchange::TExpVergleichMask vergleich(Context());
    vergleich.show();
    EXPECT_EQ(vergleich.windowTitle().toStdString(), c.variants);
    ASSERT_EQ(vergleich.FirstTabs()->count(), 2);
    EXPECT_EQ(vergleich.SecondTabs()->tabText(0).toStdString(), c.first);
    EXPECT_EQ(vergleich.SecondTabs()->tabText(1).toStdString(), "Variante 1");
    EXPECT_EQ(vergleich.LabelsField()->maxLength(), 100);
    EXPECT_EQ(vergleich.ExportButton()->text().remove('&').toStdString(), c.exportButton);
    vergleich.hide();
    interchange::TExpPeriziaMask perizia(Context());
    perizia.show();
    EXPECT_EQ(perizia.windowTitle().toStdString(), c.costs);
    EXPECT_EQ(perizia.BookTabs()->count(), 0) << "no measurement books";
    EXPECT_EQ(perizia.VariantTabs()->count(), 2);
    EXPECT_TRUE(perizia.NewPricesInVariant()->isChecked());
    EXPECT_EQ(perizia.NewPricesInVariant()->text().toStdString(), c.box);
    perizia.hide();
  }
  Languages().uiLanguage = Language::German;
}

TEST_F(ComparisonMasksTest, VariantComparisonFillsTheModel) {
  // Variant 1 first: the table's first variant mark starts a new safety list.
  Put("01.01.01.01", 14, {"=3"}, 1);
  SmallProject();
  Languages().uiLanguage = Language::German;
  const auto file = Choose("v.xlsx");
  interchange::TExpVergleichMask mask(Context());
  mask.show();
  // Index 1 selects "Variante 1" as the second variant, hence the "_0_1" in the suggested name.
  mask.SecondTabs()->setCurrentIndex(1);
  ASSERT_TRUE(mask.Export());
  EXPECT_EQ(suggested_, "Vergleich zwischen Varianten_0_1.xlsx");
  EXPECT_EQ(messages_, std::vector<std::string>{"Export beendet"});
  EXPECT_FALSE(mask.isVisible());
  const auto read = sheet::ReadXlsx(file);
  ASSERT_TRUE(read.workbook);
  const sheet::Sheet& s = read.workbook->SheetAt(0);
  // Column headings join the upper-case variant name with the two notes from variantNotes.
  EXPECT_EQ(s.Find(0, 5)->text, "URSPRÜNGLICH / ORIGINALE\nBemerkung 0\nnota 0");
  EXPECT_EQ(s.Find(0, 9)->text, "VARIANTE 1\nBemerkung 1\nnota 1");
  // Five codes of variant 0; only the first is in variant 1 (3 at 14,00).
  EXPECT_EQ(s.Find(3, 1)->text, "01.01.01.01");
  EXPECT_EQ(s.Find(3, 2)->text, "Aushub in Erdreich\nScavo in terreno");
  EXPECT_EQ(s.Find(3, 3)->text, "m³");
  // Columns 9 and 10 hold variant 1's quantity 3 and price 14. Row index 3 is sheet row 4, which
  // is why the formula in column 13 reads H4-L4.
  EXPECT_EQ(s.Find(3, 5)->number, 10);
  EXPECT_EQ(s.Find(3, 9)->number, 3);
  EXPECT_EQ(s.Find(3, 10)->number, 14);
  EXPECT_EQ(s.Find(3, 13)->Formula(), "H4-L4");
  // The safety position: its label in B, its code above the Italian text.
  EXPECT_EQ(s.Find(7, 1)->text, "SIC 1");
  EXPECT_EQ(s.Find(7, 2)->text, "Gerüst\n02.01.01.02\nPonteggio");
  // The sum at row index 8 (sheet row 9) covers H4 to H8. The discount line two rows below takes
  // 12.500% of that H9, written with a comma in the text and a dot in the formula.
  EXPECT_EQ(s.Find(8, 7)->Formula(), "SUM(H4:H8)");
  EXPECT_EQ(s.Find(10, 2)->text, "ribasso del 12,500 %\ngewährter Abschlag von 12,500 %");
  EXPECT_EQ(s.Find(10, 7)->Formula(), "H9*12.500%");
}

// Both failures keep the window open and write no file. First the labels "((" are rejected; then,
// with empty labels, the removed "perizia.xlsx" model makes opening the template fail. The model
// is removed after the mask is built because Context() writes the models again.
TEST_F(ComparisonMasksTest, InvalidLabelsAndMissingModelKeepTheWindowOpen) {
  SmallProject();
  Choose("x.xlsx");
  interchange::TExpPeriziaMask mask(Context());
  mask.show();
  mask.LabelsField()->setText("((");
  EXPECT_FALSE(mask.Export());
  mask.LabelsField()->setText("");
  std::filesystem::remove(folder_.Path() / "models" / "perizia.xlsx");
  EXPECT_FALSE(mask.Export());
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0], "Fehler in der Kürzelangabe");
  // Only the start of this message is fixed, so rfind at 0 checks the prefix.
  EXPECT_EQ(messages_[1].rfind("Fehler beim Öffnen der Vorlage! ", 0), 0u) << messages_[1];
  EXPECT_TRUE(mask.isVisible());
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "x.xlsx"));
}

}  // namespace
}  // namespace valmor::testing
