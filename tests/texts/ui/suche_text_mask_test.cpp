#include "texts/ui/suche_text_mask.h"

#include "../catalogue_fixture.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/tree_list_drag.h"
#include "platform/widgets/tree_list_view.h"
#include "qt_test_app.h"

namespace valmor {
namespace {

using store::TextKind;
using texts::Layout;

class SucheTextMaskTest : public texts::CatalogueFixture {
 protected:
  // The test application is set up before the fixture, since the window and its widgets need one.
  void SetUp() override {
    testing::TestApp();
    CatalogueFixture::SetUp();
    // Every message box is recorded and answered with true, so no dialog waits for input.
    SetMessageScript([this](MessageKind, const QString& text) {
      messages_.push_back(text.toStdString());
      return true;
    });
  }
  // The script is cleared before teardown, because its lambda captures this fixture, which will be
  // gone for the next test.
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
  // The three names give three tabs. The window starts on the project slot, and tab 2 chooses the
  // special archive "sp".
  window.Reset({"std", "sp", "P1"});
  ASSERT_EQ(window.Tabs()->count(), 3);
  EXPECT_EQ(window.Slot(), TextKind::kProject);
  window.Tabs()->setCurrentIndex(2);
  EXPECT_EQ(window.windowTitle(), "Suche in Sonderpositionen sp");
  // The uppercase "BETON" finds "Beton", so the search ignores case.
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
  // With Italian checked only the Italian texts are searched, and "calcestruzzo" does not contain
  // "Beton".
  window.Italian()->setChecked(true);
  window.RunSearch(false);
  EXPECT_EQ(messages_, std::vector<std::string>{"Keine Beschreibung gefunden"});
}

TEST_P(SucheTextMaskTest, OpensBesideItsOpenerAndGoesWithIt) {
  MakeArchive(TextKind::kStandard, "std");
  Put(TextKind::kStandard, "01.01.01.01", "Beton", "calcestruzzo", 5);
  Put(TextKind::kStandard, "01.01.00.00", "Beton allgemein", "calcestruzzo in genere");
  // The dialogue language decides which text language is checked when the window opens.
  Languages().uiLanguage = Language::Italian;
  TSucheTextMask window(texts_);
  {
    // Scoped so that the opener is destroyed before the window is shown again with no opener.
    QDialog opener;
    opener.show();
    window.ShowWordSearch({"std", "", "P1"}, &opener);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_TRUE(window.Italian()->isChecked()) << "the dialogue language";
    // An empty special name leaves out the special tab, so only two tabs remain.
    EXPECT_EQ(window.Tabs()->count(), 2) << "no special positions";
    EXPECT_EQ(window.Slot(), TextKind::kProject);

    window.Tabs()->setCurrentIndex(1);
    window.Expression()->setText("calcestruzzo");
    window.AllWords()->setChecked(true);
    window.RunSearch(false);
    // The heading "calcestruzzo in genere" and the position both contain the word, so two rows
    // come back, the heading first.
    ASSERT_EQ(window.Results()->Rows().TopCount(), 2);
    // What a drop on the estimate editor receives: the drag tag names no
    // archive, the rows carry kind and display code.
    const auto* view = dynamic_cast<TTreeListView*>(window.Results()->View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->DragTag(), kWordSearchDragTag);
    const TDraggedRow row = DraggedRowOf(*window.Results()->Rows().Top(1));
    EXPECT_EQ(row.kind, kKindPosition);
    EXPECT_EQ(row.values[0], "01.01.01.01");
    EXPECT_EQ(window.Results()->Rows().Top(0)->Kind(), kKindHeading);

    // The window's own close button does nothing; the opener closing does.
    window.close();
    EXPECT_TRUE(window.isVisible());
    window.Tabs()->setCurrentIndex(0);
    // Changing the tab after a search does not move the results to another archive.
    EXPECT_EQ(window.ResultsSlot(), TextKind::kStandard) << "the results keep their archive";
    opener.hide();
    EXPECT_FALSE(window.isVisible());

    // Opened again: the opening state.
    window.ShowWordSearch({"std", "", "P1"}, &opener);
    // Reopening resets the options, the results and Continue, even for the same opener.
    EXPECT_FALSE(window.AllWords()->isChecked());
    EXPECT_EQ(window.Results()->Rows().TopCount(), 0);
    EXPECT_FALSE(window.ContinueAction()->isEnabled());
    window.reject();  // "Zurück"
    EXPECT_FALSE(window.isVisible());
  }
  // The opener is gone; the window is still there to be opened again.
  window.ShowWordSearch({"std", "", "P1"}, nullptr);
  EXPECT_TRUE(window.isVisible());
  window.CloseWordSearch();
  EXPECT_FALSE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Layouts, SucheTextMaskTest, ::testing::Values(Layout::kNew, Layout::kOld),
                         texts::LayoutName);

}  // namespace
}  // namespace valmor
