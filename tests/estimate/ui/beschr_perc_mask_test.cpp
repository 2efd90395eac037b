/*
 * Drives the percentages dialog against a description file written into a temporary folder, where
 * var0 has VAT, contingencies and nullen. Loading a variant shows its own settings or var0's where
 * it has none. Saving writes the variant's section and so changes the cost total computed from
 * that file. Checks stop a save with a message. Every message box goes into messages_ and is
 * answered with answer_, so a reply to a question must be set before Save.
 */
#include "estimate/ui/beschr_perc_mask.h"

#include <gtest/gtest.h>

#include <fstream>

#include "estimate/cost_summary.h"
#include "foundation/bilingual.h"
#include "platform/profile/profile_file.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/message_boxes.h"
#include "qt_test_app.h"
#include "support/temp_folder.h"

namespace valmor::estimate {
namespace {

// A description file whose initial estimate has 10 % VAT and 2 %
// contingencies; variant 2 has a remark but no percentages of its own.
class BeschrPercMaskTest : public testing::QtFixture {
 protected:
  BeschrPercMaskTest() {
    Languages().uiLanguage = Language::German;
    FieldRegistry::Instance().Reset();
    std::ofstream(path_) << "[var0]\r\niva=10.000\r\nrundung=2.000\r\nnullen=3\r\n"
                            "[var2]\r\nanmerkung=Nachtrag\r\nangelegt=01022005\r\n";
    // The script records each message text and replies with whatever answer_ holds at that moment.
    SetMessageScript([this](MessageKind, const QString& text) {
      messages_.push_back(text.toStdString());
      return answer_;
    });
  }
  // The script captures this, so it is cleared before the fixture goes away.
  ~BeschrPercMaskTest() override { SetMessageScript({}); }

  void Type(const std::string& key, const QString& text) { mask_.Field(key)->setText(text); }
  // The cost total of works 10000 under the variant's percentages, read afresh from the file each
  // call.
  double Total(int variant) const {
    TCostInputs inputs;
    inputs.works = 10000;
    return ComputeCostSummary(inputs, LoadPercentages(ProfileFile(path_), variant)).total;
  }

  ::valmor::testing::TempFolder folder_;
  std::filesystem::path path_ = folder_.Path() / "beschr.ini";
  std::vector<std::string> messages_;
  bool answer_ = true;
  TBeschrPercMask mask_;
};

// Variant 2 shows var0's VAT as "10,000", its own remark, and its date as "01.02.2005"; nullen is
// hidden there and shown only for variant 0.
TEST_F(BeschrPercMaskTest, AVariantWithoutItsOwnSettingsShowsThoseOfTheInitialEstimate) {
  mask_.Load(path_, 2);
  EXPECT_EQ(mask_.windowTitle(), "Prozentsätze Variante 2");
  EXPECT_EQ(mask_.Field("iva")->text(), "10,000");
  EXPECT_EQ(mask_.Field("anmerkung")->text(), "Nachtrag");
  EXPECT_EQ(mask_.Field("angelegt")->text(), "01.02.2005");
  EXPECT_TRUE(mask_.Field("nullen")->isHidden());
  mask_.Load(path_, 0);
  EXPECT_EQ(mask_.windowTitle(), "Prozentsätze Ursprünglich");
  EXPECT_FALSE(mask_.Field("nullen")->isHidden());
  EXPECT_EQ(mask_.Field("nullen")->text(), "3");
}

// A surcharge of -10 lowers variant 2's total, while var0's total stays equal to the earlier one;
// the save also writes var0's VAT into var2, and not nullen.
TEST_F(BeschrPercMaskTest, SavingASurchargeChangesTheVariantsTotal) {
  const double before = Total(2);
  mask_.Load(path_, 2);
  Type("aufschlag", "-10");
  mask_.Save();
  EXPECT_TRUE(mask_.Saved());
  EXPECT_TRUE(messages_.empty());
  const ProfileFile file(path_);
  EXPECT_EQ(file.ReadString("var2", "aufschlag"), "-10.000");
  // The variant now has its own settings, the initial estimate's kept.
  EXPECT_EQ(file.ReadString("var2", "iva"), "10.000");
  EXPECT_EQ(file.ReadString("var0", "aufschlag"), "");
  EXPECT_FALSE(file.HasKey("var2", "nullen"));
  EXPECT_LT(Total(2), before);
  EXPECT_EQ(Total(0), before);
}

// Variant 1 has no section; each refused save leaves the file without var1.
TEST_F(BeschrPercMaskTest, ChecksBeforeSaving) {
  mask_.Load(path_, 1);
  Type("techspesen", "10");
  Type("techspesenbetr", "500");
  mask_.Save();
  EXPECT_FALSE(mask_.Saved());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "Technische Spesen: entweder Prozent oder Betrag eingeben!");
  EXPECT_FALSE(ProfileFile(path_).HasSection("var1"));

  // Safety costs in percent need a yes.
  messages_.clear();
  Type("techspesenbetr", "0");
  Type("sicherheit", "3");
  // With the safety question answered no, nothing is saved; answered yes, "3.000" is written to
  // var1.
  answer_ = false;
  mask_.Save();
  EXPECT_FALSE(mask_.Saved());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].starts_with("ACHTUNG: verwenden Sie die Sicherheitskosten"));
  answer_ = true;
  mask_.Save();
  EXPECT_TRUE(mask_.Saved());
  EXPECT_EQ(ProfileFile(path_).ReadString("var1", "sicherheit"), "3.000");

  // A date that is none keeps the dialog open.
  mask_.Load(path_, 1);
  // A date field that cannot be read also refuses the save.
  Type("angelegt", "31.02.x");
  mask_.Save();
  EXPECT_FALSE(mask_.Saved());
}

// German is restored so later tests read German captions.
TEST_F(BeschrPercMaskTest, ItalianCaptions) {
  Languages().uiLanguage = Language::Italian;
  mask_.Load(path_, 0);
  mask_.show();
  EXPECT_EQ(mask_.windowTitle(), "Percentuali Computo originale");
  mask_.hide();
  Languages().uiLanguage = Language::German;
}

}  // namespace
}  // namespace valmor::estimate
