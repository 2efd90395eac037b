// TStTxtMask: how it opens for a range and for one entry, its captions in
// both languages, its page layout, and what "Drucken" does.
#include "reports/ui/catalogue_mask.h"

#include <gtest/gtest.h>

#include "foundation/active_code_structure.h"
#include "platform/interaction/scripted_interaction.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "qt_test_app.h"
#include "reports/ui/page_layout_mask.h"
#include "store/main_db.h"
#include "store/text_db.h"
#include "support/temp_folder.h"

namespace valmor {
namespace {

using store::TextKind;

// Each test gets a special-text archive "spez" holding two entries and a project folder P1. Every
// message box is answered by the script, which keeps its text in messages and returns true.
class CatalogueMaskTest : public testing::QtFixture {
 protected:
  CatalogueMaskTest() {
    // Message boxes go to this script instead of the screen, so tests can check what was said;
    // returning true answers each box.
    SetMessageScript([this](MessageKind, const QString& text) {
      messages.push_back(text.toStdString());
      return true;
    });
    SetKeyFormat(kDefaultKeyFormat);
    const auto path = folder_.MakeFolder("sp") / "spez";
    // The archive is created in folder sp and then opened as special texts, with the default key
    // format set before either step.
    texts_.Create(path, true, TextKind::kSpecial, kDefaultKeyFormat, false);
    texts_.Open(path, TextKind::kSpecial);
    for (const char* code : {"01.02.03.04", "01.02.03.05"}) {
      store::TText text;
      text.code = code;
      text.fullGerman = std::string("Text ") + code;
      text.fullItalian = std::string("Testo ") + code;
      // Both entries cost 1000; the print test expects this to appear as "0,52" once the euro is
      // chosen.
      text.price = 1000;
      texts_.Write(TextKind::kSpecial, text);
    }
    // The project's beschr.ini sets pgleft to 33 under RtfTxt, which the layout mask is expected
    // to report for this project.
    folder_.Write("P1/beschr.ini", "[fix]\r\nprojkode=P1\r\n[RtfTxt]\r\npgleft=33\r\n");
  }
  // The script is dropped and the UI language reset to German, because CaptionsInBothLanguages
  // switches it and the setting outlives the fixture.
  ~CatalogueMaskTest() override {
    SetMessageScript({});
    Languages().uiLanguage = Language::German;
  }

  // handOver records "file name|document name" instead of opening a word processor. The title
  // language decides the starting print language: Bilingual gives German, ItalianOnly gives
  // Italian.
  std::unique_ptr<TStTxtMask> Make(TitleLanguage title = TitleLanguage::Bilingual) {
    TStTxtMask::Context context;
    context.texts = &texts_;
    context.projectFolder = (folder_.Path() / "P1").string();
    context.programSettings = folder_.Path() / "valmor.ini";
    context.workingFile = folder_.Path() / "valmor.rtf";
    context.titleLanguage = title;
    context.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      handedOver.push_back(file.filename().string() + "|" + name);
    };
    return std::make_unique<TStTxtMask>(std::move(context));
  }

  // texts_ is built from mainDb_ and quiet_, so these members must stay declared before it;
  // members are constructed in declaration order.
  testing::TempFolder folder_;
  store::TMainDB mainDb_;
  ScriptedInteraction quiet_;
  store::TTextDB texts_{mainDb_, quiet_};
  std::vector<std::string> messages, handedOver;
};

TEST_F(CatalogueMaskTest, OpensForARangeOrForOneEntry) {
  auto mask = Make();
  // Without a code both range fields stay empty.
  mask->Prepare(TextKind::kSpecial, "spez", "");
  EXPECT_TRUE(mask->FromField()->text().isEmpty());
  EXPECT_TRUE(mask->ToField()->text().isEmpty());
  EXPECT_FALSE(mask->SearchFromButton()->isEnabled());  // no picker given
  EXPECT_EQ(mask->Options().language, Language::German);
  EXPECT_FALSE(mask->Options().euro);  // the archive's currency: lire
  EXPECT_EQ(mask->LayoutMask()->objectName().toStdString(), "TRtfStTxtMask");
  EXPECT_EQ(mask->LayoutMask()->Settings().Number("pgleft"), 33);  // the project's layout
  // testoright is absent from the project's file, yet reads 15.
  EXPECT_EQ(mask->LayoutMask()->Settings().Number("testoright"), 15);

  // Given a code, both fields take it. The picker receives the From field's text and returns it
  // with "9" appended, which replaces the From field.
  mask->Prepare(TextKind::kSpecial, "spez", "01.02.03.05",
                [](const std::string& initial) { return initial + "9"; });
  EXPECT_EQ(mask->FromField()->text().toStdString(), "01.02.03.05");
  EXPECT_EQ(mask->ToField()->text().toStdString(), "01.02.03.05");
  ASSERT_TRUE(mask->SearchFromButton()->isEnabled());
  mask->SearchFromButton()->click();
  EXPECT_EQ(mask->FromField()->text().toStdString(), "01.02.03.059");

  auto italian = Make(TitleLanguage::ItalianOnly);
  italian->Prepare(TextKind::kSpecial, "spez", "");
  EXPECT_EQ(italian->Options().language, Language::Italian);
}

TEST_F(CatalogueMaskTest, CaptionsInBothLanguages) {
  // Window title and the no-title-page box follow uiLanguage as set when the mask is made.
  for (auto [language, title, box] : {std::tuple{Language::German, "Texte", "Ohne Titelblatt"},
                                      {Language::Italian, "Testi", "Senza frontespizio"}}) {
    Languages().uiLanguage = language;
    auto mask = Make();
    mask->Prepare(TextKind::kSpecial, "spez", "");
    EXPECT_EQ(mask->windowTitle().toStdString(), title);
    EXPECT_EQ(mask->NoTitleBox()->text().toStdString(), box);
  }
}

TEST_F(CatalogueMaskTest, PrintWritesTheWorkingFileOrSaysNothingWasFound) {
  auto mask = Make();
  mask->Prepare(TextKind::kSpecial, "spez", "01.02.03.05");
  // Bilingual, currency item 1 and the print date make Options() report bilingual, euro and
  // printDate.
  mask->BilingualBox()->setChecked(true);
  mask->CurrencyGroup()->SetItemIndex(1);
  mask->FooterBoxes().printDate->setChecked(true);
  const TCatalogueOptions o = mask->Options();
  EXPECT_TRUE(o.bilingual);
  EXPECT_TRUE(o.euro);
  EXPECT_TRUE(o.footer.printDate);
  ASSERT_TRUE(mask->Print());
  // This mask hands the file over with an empty document name.
  EXPECT_EQ(handedOver, (std::vector<std::string>{"valmor.rtf|"}));
  const std::string written = testing::ReadBytes(folder_.Path() / "valmor.rtf");
  // Only entry 05 lies in the range. Its row starts with a star and shows the euro price. The
  // Italian text appears because bilingual is set. The heading names the archive.
  EXPECT_NE(written.find("*01.02.03.05\\tab \\tab 0,52\\tab Euro"), std::string::npos);
  EXPECT_NE(written.find("Testo 01.02.03.05"), std::string::npos);
  EXPECT_EQ(written.find("01.02.03.04"), std::string::npos);
  EXPECT_NE(written.find("SONDERPOSITIONEN spez"), std::string::npos);

  handedOver.clear();
  // From "02" with an empty To matches no entry, so Print returns false, hands nothing over and
  // says so in status panel 1.
  mask->FromField()->setText("02");
  mask->ToField()->clear();
  EXPECT_FALSE(mask->Print());
  EXPECT_TRUE(handedOver.empty());
  EXPECT_EQ(mask->StatusPanels()->PanelText(1).toStdString(), "Keine Position gefunden");
}

}  // namespace
}  // namespace valmor
