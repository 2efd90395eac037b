// TStMssMask: the dependencies between its controls, the stored option set
// and what "Drucken" does.
#include <gtest/gtest.h>

#include "../cost_estimate_fixture.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "qt_test_app.h"
#include "reports/ui/quantity_calculation_mask.h"

namespace valmor {
namespace {

// This fixture is the same as the other mask tests': message boxes recorded, and a new profile and
// hand-over log for each mask.
class QuantityMaskTest : public testing::CostEstimateTest {
 protected:
  QuantityMaskTest() {
    testing::TestApp();
    SetMessageScript([this](MessageKind, const QString& text) {
      messages.push_back(text.toStdString());
      return true;
    });
  }
  ~QuantityMaskTest() override { SetMessageScript({}); }

  // An empty workingFile means valmor.rtf in the temp folder. highestVariant 2 gives three tabs.
  std::unique_ptr<TStMssMask> MakeMask(std::filesystem::path workingFile = {}) {
    options_ = std::make_unique<ProfileFile>(folder_.Path() / "valmor32.ini");
    TStMssMask::Context context;
    context.source = &source_;
    context.projectFolder = project_.string();
    context.programSettings = folder_.Path() / "valmor.ini";
    context.options = options_.get();
    context.workingFile = workingFile.empty() ? folder_.Path() / "valmor.rtf" : workingFile;
    context.highestVariant = 2;
    context.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      handedOver.push_back(file.filename().string() + " " + name);
    };
    return std::make_unique<TStMssMask>(std::move(context));
  }

  std::unique_ptr<ProfileFile> options_;
  std::vector<std::string> messages;
  std::vector<std::string> handedOver;
};

TEST_F(QuantityMaskTest, VerticalTableAndBilingualDecideLanguageAndNumbering) {
  auto mask = MakeMask();
  EXPECT_FALSE(mask->SearchFromButton()->isEnabled());
  EXPECT_EQ(mask->VariantTabs()->count(), 3);
  EXPECT_FALSE(mask->LayoutGroup()->isEnabled());

  // Language item 1 and numbering are set first, so that the vertical table is seen overriding
  // both.
  mask->LanguageGroup()->SetItemIndex(1);
  mask->Box("CbNummerierung")->setChecked(true);
  mask->Box("CbBilingue")->setChecked(true);
  EXPECT_TRUE(mask->LayoutGroup()->isEnabled());
  mask->LayoutGroup()->SetItemIndex(1);
  emit mask->LayoutGroup()->ItemChosen(1);
  // The vertical table forces the language to item 0 and locks it. It also disables numbering and
  // the first-number field.
  EXPECT_EQ(mask->LanguageGroup()->ItemIndex(), 0);  // "Deutsch"
  EXPECT_FALSE(mask->LanguageGroup()->isEnabled());
  EXPECT_FALSE(mask->Box("CbNummerierung")->isEnabled());
  EXPECT_FALSE(mask->FirstNumberField()->isEnabled());
  EXPECT_EQ(mask->Options().layout, QuantityLayout::kVertical);

  mask->LayoutGroup()->SetItemIndex(0);
  // The horizontal table, item 0, unlocks the language, numbering and the first-number field.
  emit mask->LayoutGroup()->ItemChosen(0);
  EXPECT_TRUE(mask->LanguageGroup()->isEnabled());
  EXPECT_TRUE(mask->Box("CbNummerierung")->isEnabled());
  EXPECT_TRUE(mask->FirstNumberField()->isEnabled());

  mask->LayoutGroup()->SetItemIndex(1);
  emit mask->LayoutGroup()->ItemChosen(1);
  // Leaving bilingual resets the layout to item 0 and disables the group, while numbering and
  // language stay enabled.
  mask->Box("CbBilingue")->setChecked(false);  // back to one language
  EXPECT_EQ(mask->LayoutGroup()->ItemIndex(), 0);
  EXPECT_FALSE(mask->LayoutGroup()->isEnabled());
  EXPECT_TRUE(mask->Box("CbNummerierung")->isEnabled());
  EXPECT_TRUE(mask->LanguageGroup()->isEnabled());
}

TEST_F(QuantityMaskTest, AllLabelsEmptiesTheLabelFieldAndSafetyBoxesFollow) {
  auto mask = MakeMask();
  mask->LabelField()->setText("!A");
  // Checking CbAlleKuerzel empties and disables the label field, and unchecking it enables the
  // field again.
  mask->Box("CbAlleKuerzel")->setChecked(true);
  EXPECT_TRUE(mask->LabelField()->text().isEmpty());
  EXPECT_FALSE(mask->LabelField()->isEnabled());
  EXPECT_TRUE(mask->Options().allLabels);
  mask->Box("CbAlleKuerzel")->setChecked(false);
  EXPECT_TRUE(mask->LabelField()->isEnabled());

  // CbSicSeparat is enabled only while CbAuchSic is checked.
  EXPECT_FALSE(mask->Box("CbSicSeparat")->isEnabled());
  mask->Box("CbAuchSic")->setChecked(true);
  EXPECT_TRUE(mask->Box("CbSicSeparat")->isEnabled());
  mask->Box("CbAuchSic")->setChecked(false);
  EXPECT_FALSE(mask->Box("CbSicSeparat")->isEnabled());

  // The long-text boxes exclude each other, as in the cost-estimate mask; CbPfad needs
  // CbDateiname.
  mask->Box("CbLangerText")->setChecked(true);
  mask->Box("CbLangerTextPos")->setChecked(true);
  EXPECT_FALSE(mask->Box("CbLangerText")->isChecked());
  EXPECT_FALSE(mask->Box("CbPfad")->isEnabled());
  mask->Box("CbDateiname")->setChecked(true);
  EXPECT_TRUE(mask->Box("CbPfad")->isEnabled());
}

TEST_F(QuantityMaskTest, OptionsAreStoredAndReadAgainWithTheLayoutReset) {
  auto mask = MakeMask();
  mask->Box("CbAuchSic")->setChecked(true);
  mask->Box("CbSicSeparat")->setChecked(true);
  mask->Box("CbBilingue")->setChecked(true);
  // Layout item 1 and headings item 1 are chosen. The headings choice is stored as titel "1".
  mask->LayoutGroup()->SetItemIndex(1);
  mask->HeadingsGroup()->SetItemIndex(1);
  ASSERT_TRUE(mask->SaveSettings());
  const ProfileFile stored(folder_.Path() / "valmor32.ini");
  EXPECT_EQ(stored.ReadString("MassenSet", "auchsic"), "1");
  EXPECT_EQ(stored.ReadString("MassenSet", "sicseparat"), "1");
  EXPECT_EQ(stored.ReadString("MassenSet", "bilingue"), "1");
  EXPECT_EQ(stored.ReadString("MassenSet", "titel"), "1");

  mask->Box("CbAuchSic")->setChecked(false);
  // The boxes come back from MassenSet and CbSicSeparat is enabled again. The layout always
  // returns to item 0, and the group is enabled because bilingual was stored as "1".
  mask->LoadOptions();  // as on every show
  EXPECT_TRUE(mask->Box("CbAuchSic")->isChecked());
  EXPECT_TRUE(mask->Box("CbSicSeparat")->isEnabled());
  EXPECT_EQ(mask->LayoutGroup()->ItemIndex(), 0);  // "Ohne Tabelle" on every show
  EXPECT_TRUE(mask->LayoutGroup()->isEnabled());
}

TEST_F(QuantityMaskTest, PrintWritesTheWorkingFileAndHandsItOver) {
  SmallProject();
  auto mask = MakeMask();
  // With variant 0 chosen the file is handed over as var0.rtf. It holds the heading and a "Gesamt"
  // total.
  mask->VariantTabs()->setCurrentIndex(0);
  ASSERT_TRUE(mask->Print());
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver[0], "valmor.rtf var0.rtf");
  const std::string written = testing::ReadBytes(folder_.Path() / "valmor.rtf");
  EXPECT_NE(written.find("MASSENBERECHNUNG"), std::string::npos);
  EXPECT_NE(written.find("Gesamt"), std::string::npos);

  // A malformed label stops the print with exactly one message.
  mask->LabelField()->setText("A+");
  EXPECT_FALSE(mask->Print());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Fehler in der Kürzelangabe");

  mask->LabelField()->clear();
  // From "05" finds nothing, so no second hand-over follows.
  mask->FromField()->setText("05");
  EXPECT_FALSE(mask->Print());
  EXPECT_EQ(mask->StatusPanels()->PanelText(1), "Keine Position gefunden");
  EXPECT_EQ(handedOver.size(), 1u);
}

TEST_F(QuantityMaskTest, UnwritableWorkingFileStopsBeforeTheWordProcessor) {
  SmallProject();
  // The working file lies in a missing folder, so the write fails with one error message and
  // nothing is handed over.
  auto mask = MakeMask(folder_.Path() / "missing" / "valmor.rtf");
  EXPECT_FALSE(mask->Print());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Fehler beim"), std::string::npos) << messages[0];
  EXPECT_TRUE(handedOver.empty());
}

}  // namespace
}  // namespace valmor
