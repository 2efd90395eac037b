#include "texts/ui/suche_text_mask.h"

#include "../catalogue_fixture.h"
#include "platform/widgets/message_boxes.h"
#include "qt_test_app.h"

namespace valmor {
namespace {

using store::TextKind;
using texts::Layout;

class SucheTextMaskTest : public texts::CatalogueFixture {
 protected:
  void SetUp() override {
    testing::TestApp();
    CatalogueFixture::SetUp();
    SetMessageScript([this](MessageKind, const QString& text) {
      messages_.push_back(text.toStdString());
      return true;
    });
  }
  void TearDown() override {
    SetMessageScript({});
    CatalogueFixture::TearDown();
  }
  std::vector<std::string> messages_;
};

TEST_P(SucheTextMaskTest, SearchesTheChosenArchiveAndContinues) {
  MakeArchive(TextKind::kSpecial, "sp");
  for (int i = 1; i <= 5; ++i) {
    Put(TextKind::kSpecial, "01.01.01.0" + std::to_string(i), "Beton " + std::to_string(i),
        "calcestruzzo", i);
  }
  TSucheTextMask window(texts_);
  window.Reset({"std", "sp", "P1"});
  ASSERT_EQ(window.Tabs()->count(), 3);
  EXPECT_EQ(window.Slot(), TextKind::kProject);
  window.Tabs()->setCurrentIndex(2);
  EXPECT_EQ(window.windowTitle(), "Suche in Sonderpositionen sp");
  window.Expression()->setText("BETON");
  window.Maximum()->setValue(2);
  window.RunSearch(false);
  EXPECT_EQ(window.Results()->Rows().TopCount(), 3);
  EXPECT_TRUE(window.ContinueAction()->isEnabled());
  EXPECT_EQ(messages_, std::vector<std::string>{"Max. Anzahl Resultate üverschritten"});
  window.RunSearch(true);
  EXPECT_EQ(window.Results()->Rows().Top(0)->Value(0), "01.01.01.03");
  EXPECT_EQ(window.Results()->Rows().TopCount(), 3);
  window.RunSearch(true);
  EXPECT_EQ(window.Results()->Rows().TopCount(), 1);
  EXPECT_FALSE(window.ContinueAction()->isEnabled());

  messages_.clear();
  window.Italian()->setChecked(true);
  window.RunSearch(false);
  EXPECT_EQ(messages_, std::vector<std::string>{"Keine Beschreibung gefunden"});
}

INSTANTIATE_TEST_SUITE_P(Layouts, SucheTextMaskTest, ::testing::Values(Layout::kNew, Layout::kOld),
                         texts::LayoutName);

}  // namespace
}  // namespace valmor
