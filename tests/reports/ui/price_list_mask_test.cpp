// TStPrzMask: the boxes of each mode, the dependencies between its
// controls, the mode's option set and what "Drucken" does.
#include <gtest/gtest.h>

#include "../cost_estimate_fixture.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "qt_test_app.h"
#include "reports/ui/price_list_mask.h"

namespace valmor {
namespace {

// This fixture is the same as the cost-estimate mask's, with recorded message boxes.
class PriceListMaskTest : public testing::CostEstimateTest {
 protected:
  PriceListMaskTest() {
    testing::TestApp();
    SetMessageScript([this](MessageKind, const QString& text) {
      messages.push_back(text.toStdString());
      return true;
    });
  }
  ~PriceListMaskTest() override { SetMessageScript({}); }

  // The mode decides the caption, which boxes show and the profile section used for the options.
  // highestVariant 1 gives two variant tabs.
  std::unique_ptr<TStPrzMask> MakeMask(PriceListMode mode) {
    options_ = std::make_unique<ProfileFile>(folder_.Path() / "valmor32.ini");
    TStPrzMask::Context context;
    context.source = &source_;
    context.projectFolder = project_.string();
    context.programSettings = folder_.Path() / "valmor.ini";
    context.options = options_.get();
    context.workingFile = folder_.Path() / "valmor.rtf";
    context.highestVariant = 1;
    context.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      handedOver.push_back(file.filename().string() + " " + name);
    };
    return std::make_unique<TStPrzMask>(mode, std::move(context));
  }

  std::unique_ptr<ProfileFile> options_;
  std::vector<std::string> messages;
  std::vector<std::string> handedOver;
};

TEST_F(PriceListMaskTest, EachModeShowsItsOwnBoxes) {
  // Each case lists the expected caption and which of the four mode-specific boxes are visible.
  // CbVorspann shows in every mode.
  struct Case {
    PriceListMode mode;
    const char* caption;
    bool quantity, price, noUnit, wordsLine;
  };
  const Case cases[] = {
      {PriceListMode::kPriceList, "Preisliste", false, false, false, false},
      {PriceListMode::kPlanned, "Verzeichnis der vorgesehenen Positionen", true, true, true, false},
      {PriceListMode::kBill, "Leistungsverzeichnis", false, false, false, true},
  };
  for (const Case& c : cases) {
    auto mask = MakeMask(c.mode);
    EXPECT_EQ(mask->windowTitle().toStdString(), c.caption);
    // isHidden reflects explicit hiding, so it works although the window is never shown.
    EXPECT_EQ(!mask->Box("CbMenge")->isHidden(), c.quantity) << c.caption;
    EXPECT_EQ(!mask->Box("CbPreis")->isHidden(), c.price) << c.caption;
    EXPECT_EQ(!mask->Box("CbOhneEinheit")->isHidden(), c.noUnit) << c.caption;
    EXPECT_EQ(!mask->Box("CbZeileGesamt")->isHidden(), c.wordsLine) << c.caption;
    EXPECT_FALSE(mask->Box("CbVorspann")->isHidden());
    EXPECT_EQ(mask->VariantTabs()->count(), 2);
  }
}

TEST_F(PriceListMaskTest, ControlsFollowEachOther) {
  auto mask = MakeMask(PriceListMode::kPlanned);
  EXPECT_FALSE(mask->LayoutGroup()->isEnabled());
  // The layout group starts disabled with no item chosen (-1), and the currency starts as euro.
  EXPECT_EQ(mask->LayoutGroup()->ItemIndex(), -1);
  EXPECT_EQ(mask->Options().common.currency, CurrencyMode::kEuro);
  // The price goes with the quantity.
  EXPECT_FALSE(mask->Box("CbPreis")->isEnabled());
  mask->Box("CbMenge")->setChecked(true);
  EXPECT_TRUE(mask->Box("CbPreis")->isEnabled());
  mask->Box("CbPreis")->setChecked(true);
  // Unchecking the quantity also unchecks the price.
  mask->Box("CbMenge")->setChecked(false);
  EXPECT_FALSE(mask->Box("CbPreis")->isChecked());

  mask->CurrencyGroup()->SetItemIndex(0);
  mask->Box("CbBilingue")->setChecked(true);
  EXPECT_TRUE(mask->LayoutGroup()->isEnabled());
  mask->LayoutGroup()->SetItemIndex(1);
  // The vertical table forces currency item 1 and locks the currency and the numbering box.
  emit mask->LayoutGroup()->ItemChosen(1);  // "Tabelle vertikal"
  EXPECT_EQ(mask->CurrencyGroup()->ItemIndex(), 1);
  EXPECT_FALSE(mask->CurrencyGroup()->isEnabled());
  EXPECT_FALSE(mask->Box("CbNummerierung")->isEnabled());
  EXPECT_EQ(mask->Options().common.layout, BilingualLayout::kVertical);
  mask->LayoutGroup()->SetItemIndex(0);
  // The horizontal table unlocks both again.
  emit mask->LayoutGroup()->ItemChosen(0);  // "Tabelle horizontal"
  EXPECT_TRUE(mask->CurrencyGroup()->isEnabled());
  EXPECT_TRUE(mask->Box("CbNummerierung")->isEnabled());
  EXPECT_EQ(mask->Options().common.layout, BilingualLayout::kHorizontal);
  mask->LayoutGroup()->SetItemIndex(1);
  emit mask->LayoutGroup()->ItemChosen(1);
  // Leaving bilingual after a vertical table clears the layout to -1 rather than item 0. It also
  // disables the group, frees the numbering box and reports kNoTable.
  mask->Box("CbBilingue")->setChecked(false);
  EXPECT_EQ(mask->LayoutGroup()->ItemIndex(), -1);
  EXPECT_FALSE(mask->LayoutGroup()->isEnabled());
  EXPECT_TRUE(mask->Box("CbNummerierung")->isEnabled());
  EXPECT_EQ(mask->Options().common.layout, BilingualLayout::kNoTable);

  // Only a catalogue with both chapters leaves the choice free.
  EXPECT_FALSE(mask->ChapterGroup()->isEnabled());
}

TEST_F(PriceListMaskTest, ChapterChoiceFollowsTheCatalogue) {
  // SmallProject plus a chapter 50 text leave only chapter 50. The group stays disabled until
  // chapter 00 is added as well.
  SmallProject();
  Text("50", "VORSPANN", "PREMESSA");
  auto only50 = MakeMask(PriceListMode::kPriceList);
  EXPECT_FALSE(only50->ChapterGroup()->isEnabled());
  EXPECT_EQ(only50->Options().chapter, PreliminaryChapter::k50);
  Text("00", "ALLGEMEINES", "GENERALITÀ");
  auto both = MakeMask(PriceListMode::kPriceList);
  EXPECT_TRUE(both->ChapterGroup()->isEnabled());
}

TEST_F(PriceListMaskTest, OptionsAreStoredInTheModesSet) {
  // Bill options go to LeistSet, and no PreisSet section is written.
  auto bill = MakeMask(PriceListMode::kBill);
  bill->Box("CbZeileGesamt")->setChecked(true);
  bill->Box("CbMenge0")->setChecked(true);
  bill->CurrencyGroup()->SetItemIndex(2);
  ASSERT_TRUE(bill->SaveSettings());
  const ProfileFile stored(folder_.Path() / "valmor32.ini");
  EXPECT_EQ(stored.ReadString("LeistSet", "zeilegesamt"), "1");
  EXPECT_EQ(stored.ReadString("LeistSet", "auchmenge0"), "1");
  EXPECT_EQ(stored.ReadString("LeistSet", "wahrungen"), "2");
  EXPECT_FALSE(stored.HasSection("PreisSet"));

  bill->Box("CbZeileGesamt")->setChecked(false);
  bill->LoadOptions();  // as on every show
  EXPECT_TRUE(bill->Box("CbZeileGesamt")->isChecked());
  EXPECT_EQ(bill->Options().common.currency, CurrencyMode::kLireAndEuro);
  // The price list keeps its own set.
  auto prices = MakeMask(PriceListMode::kPriceList);
  // A price-list mask reads its own set, so the bill's auchmenge0 does not reach it.
  EXPECT_FALSE(prices->Box("CbMenge0")->isChecked());
}

TEST_F(PriceListMaskTest, PrintWritesTheWorkingFileAndHandsItOver) {
  SmallProject();
  auto mask = MakeMask(PriceListMode::kBill);
  // The bill is handed over as leistverz0.rtf, and the written file holds "GESAMTBETRAG ANGEBOT".
  ASSERT_TRUE(mask->Print());
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver[0], "valmor.rtf leistverz0.rtf");
  EXPECT_NE(testing::ReadBytes(folder_.Path() / "valmor.rtf").find("GESAMTBETRAG ANGEBOT"),
            std::string::npos);

  // A malformed label stops the print with exactly one message.
  mask->LabelField()->setText("A+");
  EXPECT_FALSE(mask->Print());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Fehler in der Kürzelangabe");

  mask->LabelField()->clear();
  // From "05" finds nothing; the status panel says so and nothing more is handed over.
  mask->FromField()->setText("05");
  EXPECT_FALSE(mask->Print());
  EXPECT_EQ(mask->StatusPanels()->PanelText(1), "Keine Position gefunden");
  EXPECT_EQ(handedOver.size(), 1u);
}

}  // namespace
}  // namespace valmor
