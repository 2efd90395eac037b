// The estimate editor's lists as the user meets them: rows referring to a
// changed position, the "NP" and "SIC" annotations, the legend and the
// loading window, and the keys and commands that open a text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "platform/widgets/loading_window.h"
#include "platform/widgets/tree_list.h"
#include "work_mask_fixture.h"

namespace valmor::estimate {
namespace {

using ::valmor::testing::ReadBytes;

TEST_F(WorkMaskTest, RowsReferringToAChangedPositionAreShownAndPrintedUpToDate) {
  PutPosition("01.02.03.05", 1, {"=[01.02.03.04]+1"});
  mask_.FillLists();
  ASSERT_EQ(Row("01.02.03.05")->Value(kColQuantity), "7,00");
  ASSERT_EQ(mask_.FooterTotal(), "24,00");

  mask_.OpenCalculation(false, "01.02.03.04");
  ASSERT_TRUE(mask_.TypeLine(1, "=4"));
  ASSERT_TRUE(mask_.SaveCalculation());
  EXPECT_EQ(Row("01.02.03.05")->Value(kColQuantity), "11,00");
  EXPECT_EQ(Row("01.02.03.05")->Value(kColTotal), "11,00");
  EXPECT_EQ(mask_.FooterTotal(), "38,00");

  // Yes to the print question, so the list is written to the working file.
  answer_ = true;
  mask_.PrintList(false);
  const std::string printed = ReadBytes(folder_.Path() / "liste.rtf");
  // The written document must carry the recalculated values, each ending an RTF table cell.
  EXPECT_NE(printed.find("11,00\\cell"), std::string::npos);
  EXPECT_NE(printed.find("38,00\\cell"), std::string::npos) << "the footer total";
}

TEST_F(WorkMaskTest, NewPricesAndSafetyPositionsAreAnnotated) {
  // Codes here are given in storage form, without the dots.
  msbu_.NewPrices().Add("01020304", 2.5);
  massen_.SafetyAdd("01020306", 1);
  mask_.FillLists();
  // The annotation comes first in the text column, followed by a line break and then the text.
  EXPECT_TRUE(Row("01.02.03.04")->Value(kColText).starts_with("NP 1\r\n"))
      << Row("01.02.03.04")->Value(kColText);
  EXPECT_TRUE(Row("01.02.03.06")->Value(kColText).starts_with("SIC 1\r\n"));
}

TEST_F(WorkMaskTest, AChangedCodeTakesItsSafetyEntryAlongWhenAskedTo) {
  massen_.SafetyAdd("01020304", 2.5);
  mask_.FillLists();
  // The asker stub supplies the new code in storage form, as if the user had typed it.
  mask_.SetCodeAsker([](const std::string&) { return std::string("01020305"); });
  mask_.EstimateList()->SetFocusedNode(Row("01.02.03.04"));
  // Yes to moving the safety entry along with the code.
  answer_ = true;
  mask_.ChangeCodeOfFocused();
  EXPECT_EQ(massen_.SafetyLabel("01020305"), "SIC 1");
  ASSERT_NE(Row("01.02.03.05"), nullptr);
  EXPECT_TRUE(Row("01.02.03.05")->Value(kColText).starts_with("SIC 1\r\n"));
  // The transfer question is the last message raised by the code change.
  EXPECT_EQ(messages_.back(),
            "Der alte Kode ist in den Sicherheitskosten eingetragen. Soll der Eintrag auf den "
            "neuen Kode übertragen werden?");
}

TEST_F(WorkMaskTest, LegendAndLoadingWindow) {
  auto* legend = mask_.findChild<QWidget*>("PanelLegende");
  ASSERT_NE(legend, nullptr);
  // The labels are read again on each call, so the captions are seen after the legend is rebuilt.
  const auto captions = [legend] {
    std::vector<std::string> texts;
    for (const QLabel* label : legend->findChildren<QLabel*>()) {
      texts.push_back(label->text().toStdString());
    }
    return texts;
  };
  EXPECT_EQ(captions(), (std::vector<std::string>{"Standardtexte", "Projekttexte",
                                                  "Sonderpositionen", "Kode von Positionen"}));
  Languages().uiLanguage = Language::Italian;
  mask_.hide();
  // The Italian captions appear after the editor is hidden and the variant reopened.
  mask_.OpenVariant(0);
  EXPECT_EQ(captions(), (std::vector<std::string>{"Testi standard", "Testi progetto",
                                                  "Testi speciali", "Codice di voci"}));
  // German is restored for the rest of this test, since the language settings are global.
  Languages().uiLanguage = Language::German;

  const int before = mask_.LoadingUi().Opened();
  mask_.FillLists();
  // Each FillLists opens the loading window once, and it is closed again once the lists are
  // filled.
  EXPECT_EQ(mask_.LoadingUi().Opened(), before + 1);
  EXPECT_FALSE(mask_.LoadingUi().Window()->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
  ASSERT_NE(Row("01.02.03.04"), nullptr);
}

TEST_F(WorkMaskTest, EnterOnACatalogueRowAndInsertOnAnEmptyListOpenTheTextPage) {
  mask_.ShowTab(kTabStandard);
  TTreeList* standard = mask_.StandardTextsList();
  ASSERT_GT(standard->Rows().TopCount(), 0);
  standard->SetFocusedNode(standard->Rows().Top(0));
  QTest::keyClick(standard->focusProxy(), Qt::Key_Return);
  ASSERT_TRUE(mask_.TextShown());
  EXPECT_EQ(mask_.TextCodeField()->text(), "01.00.00.00");
  // A text taken from the archive keeps its code read-only.
  EXPECT_TRUE(mask_.TextCodeField()->isReadOnly());
  mask_.LeaveText();
  ASSERT_FALSE(mask_.TextShown());

  // The project texts of this project are empty.
  mask_.ShowTab(kTabProjectTexts);
  TTreeList* project = mask_.ProjectTextsList();
  ASSERT_TRUE(project->Rows().IsEmpty());
  // Insert on the empty project list starts a new text whose code field is empty and editable.
  QTest::keyClick(project->focusProxy(), Qt::Key_Insert);
  ASSERT_TRUE(mask_.TextShown());
  EXPECT_TRUE(mask_.TextCodeField()->text().isEmpty());
  EXPECT_FALSE(mask_.TextCodeField()->isReadOnly());
  EXPECT_EQ(mask_.TextOrigin()->text(), "Projektext");
  mask_.LeaveText();
}

TEST_F(WorkMaskTest, EditingTheTextOfAPositionWithoutOneStartsAProjectText) {
  // This code has no archive text, so editing its text starts a project text under the position's
  // code.
  PutPosition("01.02.04.01", 1, {"=1"});
  mask_.FillLists();
  ASSERT_NE(Row("01.02.04.01"), nullptr);
  mask_.EditTextOfRow(Row("01.02.04.01"));
  ASSERT_TRUE(mask_.TextShown());
  EXPECT_EQ(mask_.TextCodeField()->text(), "01.02.04.01");
  EXPECT_FALSE(mask_.TextCodeField()->isReadOnly());
  EXPECT_EQ(mask_.TextOrigin()->text(), "Projektext");
  mask_.LeaveText();

  // A position whose text an archive holds opens that text.
  mask_.EditTextOfRow(Row("01.02.03.04"));
  ASSERT_TRUE(mask_.TextShown());
  // For a code the archive holds, the code stays read-only and the origin shows the standard
  // archive.
  EXPECT_TRUE(mask_.TextCodeField()->isReadOnly());
  EXPECT_EQ(mask_.TextOrigin()->text(), "Standard-Text");
  mask_.LeaveText();
}

}  // namespace
}  // namespace valmor::estimate
