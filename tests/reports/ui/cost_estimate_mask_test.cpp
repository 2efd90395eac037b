// TStKstMask: the dependencies between its controls, the stored option set
// and what "Drucken" does.
#include <gtest/gtest.h>

#include "../cost_estimate_fixture.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "qt_test_app.h"
#include "reports/ui/cost_estimate_mask.h"

namespace valmor {
namespace {

// The shared cost-estimate fixture supplies source_, project_, folder_ and SmallProject. Message
// boxes are recorded as in the other mask tests.
class CostEstimateMaskTest : public testing::CostEstimateTest {
 protected:
  CostEstimateMaskTest() {
    testing::TestApp();
    SetMessageScript([this](MessageKind, const QString& text) {
      messages.push_back(text.toStdString());
      return true;
    });
  }
  ~CostEstimateMaskTest() override { SetMessageScript({}); }

  // Each call makes a new ProfileFile over valmor32.ini. An empty workingFile means valmor.rtf in
  // the temp folder; an explicit path lets a test point into a missing folder. highestVariant 2
  // gives three variant tabs.
  std::unique_ptr<TStKstMask> MakeMask(std::filesystem::path workingFile = {}) {
    options_ = std::make_unique<ProfileFile>(folder_.Path() / "valmor32.ini");
    TStKstMask::Context context;
    context.source = &source_;
    context.projectFolder = project_.string();
    context.programSettings = folder_.Path() / "valmor.ini";
    context.options = options_.get();
    context.workingFile = workingFile.empty() ? folder_.Path() / "valmor.rtf" : workingFile;
    context.highestVariant = 2;
    context.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      handedOver.push_back(file.filename().string() + " " + name);
    };
    return std::make_unique<TStKstMask>(std::move(context));
  }

  std::unique_ptr<ProfileFile> options_;
  std::vector<std::string> messages;
  std::vector<std::string> handedOver;
};

// Variants added and the title-page language changed while the window
// exists are there the next time it opens.
TEST_F(CostEstimateMaskTest, EachOpeningTakesTheProjectsVariantsAndTitleLanguage) {
  // refresh captures highest and title by reference, so changing them between shows changes what
  // the next show reads.
  int highest = 2;
  TitleLanguage title = TitleLanguage::Bilingual;
  options_ = std::make_unique<ProfileFile>(folder_.Path() / "valmor32.ini");
  TStKstMask::Context context;
  context.source = &source_;
  context.projectFolder = project_.string();
  context.options = options_.get();
  context.handOver = [](const std::filesystem::path&, const std::string&) {};
  // refresh fills the mask's own context. The changing tab counts below show it runs on each show.
  context.refresh = [&](TStKstMask::Context& c) {
    c.highestVariant = highest;
    c.titleLanguage = title;
  };
  TStKstMask mask(std::move(context));
  mask.show();
  // There is one tab per variant from 0 to highestVariant: 2 gives 3 tabs, 4 gives 5, 1 gives 2.
  EXPECT_EQ(mask.VariantTabs()->count(), 3);
  EXPECT_EQ(mask.Options().language, Language::German);
  // Quit closes the window so that the next show opens it afresh.
  mask.Quit();

  highest = 4;
  title = TitleLanguage::ItalianOnly;
  mask.show();
  ASSERT_EQ(mask.VariantTabs()->count(), 5);
  EXPECT_FALSE(mask.VariantTabs()->tabText(4).isEmpty());
  EXPECT_EQ(mask.Options().language, Language::Italian);  // starts from the new title language
  mask.VariantTabs()->setCurrentIndex(4);
  EXPECT_EQ(mask.Options().variant, 4);
  mask.Quit();

  highest = 1;  // a variant deleted
  mask.show();
  EXPECT_EQ(mask.VariantTabs()->count(), 2);
  mask.Quit();
}

// "Suchen" opens the search on the chosen variant, fixed, at the field's
// code (else the other field's), and puts the chosen code into its field.
TEST_F(CostEstimateMaskTest, SearchButtonsPickACodeOfTheChosenVariant) {
  std::vector<estimate::TSearchRequest> asked;
  bool accept = true;
  options_ = std::make_unique<ProfileFile>(folder_.Path() / "valmor32.ini");
  TStKstMask::Context context;
  context.source = &source_;
  context.projectFolder = project_.string();
  context.options = options_.get();
  context.highestVariant = 2;
  context.pickPosition = [&](const estimate::TSearchRequest& request) {
    asked.push_back(request);
    return estimate::TPickedPosition{accept, "01.02.03.0" + std::to_string(asked.size()), 1};
  };
  TStKstMask mask(std::move(context));
  auto* searchTo = mask.findChild<QPushButton*>("BtSuchenBis");
  ASSERT_TRUE(mask.SearchFromButton()->isEnabled());
  ASSERT_TRUE(searchTo->isEnabled());
  // Variant 2 is chosen and only the To field holds a code, so the From button must fall back to
  // it.
  mask.VariantTabs()->setCurrentIndex(2);
  mask.ToField()->setText("01.09");

  mask.SearchFromButton()->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].variant, 2);
  EXPECT_TRUE(asked[0].variantFixed);
  // Slot 0 is the From field's search.
  EXPECT_EQ(asked[0].slot, 0);
  EXPECT_EQ(asked[0].initialCode, "01.09");  // the other field's code
  EXPECT_EQ(mask.FromField()->text().toStdString(), "01.02.03.01");

  searchTo->click();
  EXPECT_EQ(asked[1].initialCode, "01.09");  // its own code
  EXPECT_EQ(mask.ToField()->text().toStdString(), "01.02.03.02");

  accept = false;  // cancelled: the field keeps its code
  searchTo->click();
  EXPECT_EQ(mask.ToField()->text().toStdString(), "01.02.03.02");
}

TEST_F(CostEstimateMaskTest, ControlsFollowEachOther) {
  auto mask = MakeMask();
  EXPECT_FALSE(mask->SearchFromButton()->isEnabled());  // no position search given
  EXPECT_EQ(mask->VariantTabs()->count(), 3);
  EXPECT_FALSE(mask->LayoutGroup()->isEnabled());
  EXPECT_EQ(mask->Options().currency, CurrencyMode::kEuro);  // nothing stored yet

  // The layout group is enabled only while CbBilingue is checked.
  mask->Box("CbBilingue")->setChecked(true);
  EXPECT_TRUE(mask->LayoutGroup()->isEnabled());
  mask->CurrencyGroup()->SetItemIndex(0);
  mask->LayoutGroup()->SetItemIndex(2);
  // The test emits ItemChosen itself after SetItemIndex, to fire the reactions a user's choice
  // would. Item 2 forces currency item 1 and locks both the currency and the numbering box.
  emit mask->LayoutGroup()->ItemChosen(2);
  EXPECT_EQ(mask->CurrencyGroup()->ItemIndex(), 1);
  EXPECT_FALSE(mask->CurrencyGroup()->isEnabled());
  EXPECT_FALSE(mask->Box("CbNummerierung")->isEnabled());
  mask->LayoutGroup()->SetItemIndex(1);
  emit mask->LayoutGroup()->ItemChosen(1);
  EXPECT_TRUE(mask->CurrencyGroup()->isEnabled());
  EXPECT_TRUE(mask->Box("CbNummerierung")->isEnabled());
  // Unchecking bilingual puts the layout back to item 0.
  mask->Box("CbBilingue")->setChecked(false);
  EXPECT_EQ(mask->LayoutGroup()->ItemIndex(), 0);

  // The two long-text boxes exclude each other: checking CbLangerTextPos unchecks CbLangerText.
  // CbPfad is enabled only while CbDateiname is checked.
  mask->Box("CbLangerText")->setChecked(true);
  mask->Box("CbLangerTextPos")->setChecked(true);
  EXPECT_FALSE(mask->Box("CbLangerText")->isChecked());
  EXPECT_FALSE(mask->Box("CbPfad")->isEnabled());
  mask->Box("CbDateiname")->setChecked(true);
  EXPECT_TRUE(mask->Box("CbPfad")->isEnabled());
}

TEST_F(CostEstimateMaskTest, OptionsAreStoredAndReadAgain) {
  auto mask = MakeMask();
  // Options go to section KostenSet. A checked box is stored as "1" and an unchecked one as "0";
  // the currency is stored as its item index, so item 2 gives "2".
  mask->Box("CbFormeln")->setChecked(true);
  mask->Box("CbSicSeparat")->setChecked(true);
  mask->CurrencyGroup()->SetItemIndex(2);
  ASSERT_TRUE(mask->SaveSettings());
  const ProfileFile stored(folder_.Path() / "valmor32.ini");
  EXPECT_EQ(stored.ReadString("KostenSet", "auchformeln"), "1");
  EXPECT_EQ(stored.ReadString("KostenSet", "sicseparat"), "1");
  EXPECT_EQ(stored.ReadString("KostenSet", "wahrungen"), "2");
  EXPECT_EQ(stored.ReadString("KostenSet", "bilingue"), "0");

  mask->Box("CbFormeln")->setChecked(false);
  // Reading the profile again overrides the unsaved uncheck; currency item 2 reads back as
  // kLireAndEuro.
  mask->LoadOptions();  // as on every show
  EXPECT_TRUE(mask->Box("CbFormeln")->isChecked());
  EXPECT_EQ(mask->Options().currency, CurrencyMode::kLireAndEuro);
}

TEST_F(CostEstimateMaskTest, PrintWritesTheWorkingFileAndHandsItOver) {
  // SmallProject gives the estimate positions to print. The file is handed over under the document
  // name kosten0.rtf.
  SmallProject();
  auto mask = MakeMask();
  ASSERT_TRUE(mask->Print());
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver[0], "valmor.rtf kosten0.rtf");
  EXPECT_TRUE(testing::ReadBytes(folder_.Path() / "valmor.rtf").find("KOSTENBERECHNUNG") !=
              std::string::npos);

  // A malformed label "A+" stops the print with exactly one message and no hand-over.
  mask->LabelField()->setText("A+");
  EXPECT_FALSE(mask->Print());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Fehler in der Kürzelangabe");

  mask->LabelField()->clear();
  // From "05" matches no position. The status panel says so, and the hand-over count stays at the
  // one from the first print.
  mask->FromField()->setText("05");
  EXPECT_FALSE(mask->Print());
  EXPECT_EQ(mask->StatusPanels()->PanelText(1), "Keine Position gefunden");
  EXPECT_EQ(handedOver.size(), 1u);
}

TEST_F(CostEstimateMaskTest, UnwritableWorkingFileStopsBeforeTheWordProcessor) {
  SmallProject();
  // The working file lies in a folder that does not exist. Writing fails with one error message,
  // and the word processor never receives a file.
  auto mask = MakeMask(folder_.Path() / "missing" / "valmor.rtf");
  EXPECT_FALSE(mask->Print());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Fehler beim"), std::string::npos) << messages[0];
  EXPECT_TRUE(handedOver.empty());
}

}  // namespace
}  // namespace valmor
