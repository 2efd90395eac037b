// TStVarMask: its two variant tabs, the stored option set "VarSet" and what
// "Drucken" does, in both dialog languages.
#include <gtest/gtest.h>

#include "../cost_estimate_fixture.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "qt_test_app.h"
#include "reports/ui/variant_comparison_mask.h"

namespace valmor {
namespace {

// The fixture builds on the cost-estimate fixture, whose project and source the mask reads, and
// records every message text.
class VariantComparisonMaskTest : public testing::CostEstimateTest {
 protected:
  VariantComparisonMaskTest() {
    testing::TestApp();
    SetMessageScript([this](MessageKind, const QString& text) {
      messages.push_back(text.toStdString());
      return true;
    });
  }
  ~VariantComparisonMaskTest() override { SetMessageScript({}); }

  // Each call opens a new options profile, valmor32.ini, in the fixture folder, so stored sets
  // written through the mask can be read back from that file.
  std::unique_ptr<TStVarMask> MakeMask() {
    options_ = std::make_unique<ProfileFile>(folder_.Path() / "valmor32.ini");
    TStVarMask::Context context;
    context.source = &source_;
    context.projectFolder = project_.string();
    context.programSettings = folder_.Path() / "valmor.ini";
    context.options = options_.get();
    context.workingFile = folder_.Path() / "valmor.rtf";
    context.highestVariant = 2;
    context.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      handedOver.push_back(file.filename().string() + " " + name);
    };
    // Each search request is recorded and answered with position 01.02 in the variant the request
    // asked for.
    context.pickPosition = [this](const estimate::TSearchRequest& request) {
      searched.push_back(request);
      return estimate::TPickedPosition{true, "01.02", request.variant};
    };
    return std::make_unique<TStVarMask>(std::move(context));
  }

  std::unique_ptr<ProfileFile> options_;
  std::vector<std::string> messages;
  std::vector<std::string> handedOver;
  std::vector<estimate::TSearchRequest> searched;
};

// The range may be bounded by a position of either variant: the search
// opens on the first variant with its tabs free.
TEST_F(VariantComparisonMaskTest, SearchOpensOnTheFirstVariantWithTheTabsFree) {
  auto mask = MakeMask();
  mask->FirstTabs()->setCurrentIndex(1);
  mask->SecondTabs()->setCurrentIndex(2);
  // The buttons and fields are reached by their object names. BtSuchenBis fills EdBis with the
  // picked code.
  mask->findChild<QPushButton*>("BtSuchenBis")->click();
  ASSERT_EQ(searched.size(), 1u);
  EXPECT_EQ(searched[0].variant, 1);
  EXPECT_FALSE(searched[0].variantFixed);
  EXPECT_EQ(mask->findChild<TEntryField*>("EdBis")->text().toStdString(), "01.02");
}

TEST_F(VariantComparisonMaskTest, SameVariantTwiceIsRefusedInTheDialogLanguage) {
  SmallProject();
  Put("01.01.01.01", 10, {"=3"}, 1);
  auto mask = MakeMask();
  EXPECT_EQ(mask->FirstTabs()->count(), 3);
  EXPECT_EQ(mask->SecondTabs()->count(), 3);
  // Both tabs start on the original estimate.
  EXPECT_FALSE(mask->Print());
  ASSERT_EQ(messages.size(), 1u);
  // The expected text is checked exactly as the mask produces it.
  EXPECT_EQ(messages[0], "Die beiden Varianen müssen verschieden sein!");
  EXPECT_TRUE(handedOver.empty());

  // The message language follows the global UI language at Print time, without rebuilding the
  // mask.
  Languages().uiLanguage = Language::Italian;
  EXPECT_FALSE(mask->Print());
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "Le due varianti devono essere diverse tra loro!");

  // Variant 1 against the original, from the Italian dialog.
  mask->FirstTabs()->setCurrentIndex(1);
  ASSERT_TRUE(mask->Print());
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver[0], "valmor.rtf stima_compar1-0.rtf");
  const std::string written = testing::ReadBytes(folder_.Path() / "valmor.rtf");
  EXPECT_NE(written.find("VERGLEICHENDE KOSTENBERECHNUNG"), std::string::npos);
  EXPECT_NE(written.find("Vergleich zwischen der Variante 1 und der urspr"), std::string::npos);
}

TEST_F(VariantComparisonMaskTest, FailuresOfThePrintRun) {
  SmallProject();
  Put("01.01.01.01", 10, {"=3"}, 1);
  auto mask = MakeMask();
  mask->SecondTabs()->setCurrentIndex(1);
  // "A+" is refused as a label filter with a message, and nothing is written.
  mask->LabelField()->setText("A+");
  EXPECT_FALSE(mask->Print());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Fehler in der Kürzelangabe");

  mask->LabelField()->clear();
  // A From code of "05" lies past the project's positions. The failure goes to status panel 1
  // rather than to a message box.
  mask->FromField()->setText("05");
  EXPECT_FALSE(mask->Print());
  EXPECT_EQ(mask->StatusPanels()->PanelText(1), "Keine Position gefunden");
  EXPECT_TRUE(handedOver.empty());
}

TEST_F(VariantComparisonMaskTest, OptionsAreStoredInTheirOwnSet) {
  auto mask = MakeMask();
  // With nothing stored, the options start in Euro.
  EXPECT_EQ(mask->Options().estimate.currency, CurrencyMode::kEuro);  // nothing stored yet
  mask->Box("CbSicSeparat")->setChecked(true);
  mask->Box("CbLangerText")->setChecked(true);
  mask->CurrencyGroup()->SetItemIndex(0);
  mask->SumLevelGroup()->SetItemIndex(2);
  mask->HeadingsGroup()->SetItemIndex(1);
  ASSERT_TRUE(mask->SaveSettings());
  const ProfileFile stored(folder_.Path() / "valmor32.ini");
  EXPECT_EQ(stored.ReadString("VarSet", "sicseparat"), "1");
  EXPECT_EQ(stored.ReadString("VarSet", "langertext"), "1");
  EXPECT_EQ(stored.ReadString("VarSet", "wahrungen"), "0");
  EXPECT_EQ(stored.ReadString("VarSet", "summepro"), "2");
  EXPECT_EQ(stored.ReadString("VarSet", "titel"), "1");
  // The comparison writes only its own set, so the KostenSet of the cost estimate gets no key.
  EXPECT_EQ(stored.ReadString("KostenSet", "sicseparat", "none"), "none");

  mask->Box("CbSicSeparat")->setChecked(false);
  // Loading overwrites the just-unticked box with the stored value.
  mask->LoadOptions();  // as on every show
  EXPECT_TRUE(mask->Box("CbSicSeparat")->isChecked());
  EXPECT_EQ(mask->Options().estimate.currency, CurrencyMode::kLire);
  EXPECT_EQ(mask->Options().estimate.headings, HeadingChoice::kCategoriesOnly);

  // Without a stored " Summe pro " the window starts from "Kategorie".
  ProfileFile other(folder_.Path() / "other.ini");
  TVariantComparisonOptions read;
  read.estimate.sumLevel = SumLevel::kMainPosition;
  // A profile without the key resets the sum level to category, replacing the main-position value
  // set beforehand.
  ReadComparisonOptions(other, read);
  EXPECT_EQ(read.estimate.sumLevel, SumLevel::kCategory);
}

TEST_F(VariantComparisonMaskTest, FileNameDetailsFollowTheFileNameBox) {
  auto mask = MakeMask();
  // The path and small-print boxes are enabled only while the file-name box is ticked.
  EXPECT_FALSE(mask->Box("CbPfad")->isEnabled());
  mask->Box("CbDateiname")->setChecked(true);
  EXPECT_TRUE(mask->Box("CbPfad")->isEnabled());
  EXPECT_TRUE(mask->Box("CbKleineSchrift")->isEnabled());
  // The first-number field is enabled only while the numbering box is ticked.
  EXPECT_FALSE(mask->FirstNumberField()->isEnabled());
  mask->Box("CbNummerierung")->setChecked(true);
  EXPECT_TRUE(mask->FirstNumberField()->isEnabled());
}

}  // namespace
}  // namespace valmor
