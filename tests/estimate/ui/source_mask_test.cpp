// The source window beside the estimate editor: opened by "&Drag && drop"
// with the tabs of the estimate mode, rows dragged from its catalogue and
// variants lists dropped onto the estimate list (the payload its lists
// make, handed to the editor's drop handling), its lists kept between
// showings, closed with the editor, and its captions in both languages.
#include "estimate/ui/source_mask.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTabBar>

#include "estimate/source_window.h"
#include "work_mask_fixture.h"

namespace valmor::estimate {
namespace {

class SourceMaskTest : public WorkMaskTest {
 protected:
  SourceMaskTest() {
    // Raised to 1 so the project counts a variant beside the initial estimate; the first test
    // expects the variant bar to show exactly the two tabs "Urspr." and "1".
    highestVariant_ = 1;
    // Variant 1 holds 01.02.03.05 with two labelled groups.
    store::TMassen position;
    position.code = "01.02.03.05";
    position.variant = 1;
    position.price = 7.25;
    position.euro = true;
    position.archiveKind = TextKind::kStandard;
    // Two labelled groups: "!A" starts the group holding "=10" and "!B" the one holding "=100". A
    // drop with the label A copies only {"!A", "=10"}, as the calculations test checks.
    position.lines = {"=1", "!A", "=10", "!B", "=100"};
    position.recordNumber = store::kFindOrAppend;
    EXPECT_TRUE(massen_.Write(position));
  }

  // The editor is shown first and its "DragDrop" action must be enabled before it is triggered.
  // The ASSERTs here end only this helper, not the calling test, so a failure shows up again in
  // the caller's own checks.
  void OpenSource() {
    mask_.show();
    QAction* open = mask_.Action("DragDrop");
    ASSERT_TRUE(open->isEnabled());
    open->trigger();
    ASSERT_TRUE(sourceMask_->isVisible());
  }
  // Collects the captions in tab order so that a whole tab row can be compared in one EXPECT_EQ.
  static std::vector<std::string> TabTexts(QTabBar* bar) {
    std::vector<std::string> texts;
    for (int i = 0; i < bar->count(); ++i) texts.push_back(bar->tabText(i).toStdString());
    return texts;
  }
  // What a drag of the selected rows of the source list of `tab` carries.
  TDraggedRows Payload(TSourceTab tab, const std::vector<std::string>& codes) {
    TTreeList* list = sourceMask_->List(tab);
    TDraggedRows dragged;
    // The tag comes from both the tab and the window's current mode, so the same tab yields a
    // different tag after the window is reopened in another mode. DragOf later looks the drag up
    // by this tag.
    dragged.sourceTag = SourceDragTag(DragSourceOf(tab, sourceMask_->Mode()));
    for (const std::string& code : codes) {
      TTreeNode* row = FindNodeByCode(code, list->Rows());
      EXPECT_NE(row, nullptr) << code;
      // A code that is not in the list is reported with its name and skipped, so the payload can
      // hold fewer rows than were asked for.
      if (row != nullptr) dragged.rows.push_back(DraggedRowOf(*row));
    }
    return dragged;
  }
  // The drop onto the estimate list, as the list hands it on: refused or
  // taken.
  bool DropOnEstimate(const TDraggedRows& dragged, TSourceTab tab) {
    TTreeList* estimate = mask_.EstimateList();
    // The check starts out as "accepted", and any handler of DropChecking may clear it.
    // RowsDropped is only emitted when the flag is still set, which is the order the list keeps
    // itself. The null node stands for a drop that is not onto a particular row.
    bool accepted = true;
    emit estimate->DropChecking(dragged, nullptr, sourceMask_->List(tab), &accepted);
    if (accepted) emit estimate->RowsDropped(dragged, nullptr, sourceMask_->List(tab));
    return accepted;
  }
  void ChooseVariant(int variant) {
    QTabBar* bar = sourceMask_->VariantBar();
    // The tab is matched by the variant number in its data rather than by its index, because index
    // 0 is the initial estimate. An unknown number leaves the selection unchanged.
    for (int i = 0; i < bar->count(); ++i) {
      if (bar->tabData(i).toInt() == variant) bar->setCurrentIndex(i);
    }
  }
};

TEST_F(SourceMaskTest, OpensInTheEstimateModeWithTheVariantsOfTheProject) {
  OpenSource();
  EXPECT_EQ(sourceMask_->Mode(), TSourceMode::kEstimate);
  EXPECT_EQ(sourceMask_->windowTitle(), "Kopieren aus Projekt MUSTER");
  EXPECT_EQ(TabTexts(sourceMask_->Tabs()),
            (std::vector<std::string>{"Standardtexte", "Projekttexte", "Sondertexte", "Varianten"}));
  EXPECT_EQ(sourceMask_->Tabs()->currentIndex(), kSourceTabVariants);
  EXPECT_EQ(TabTexts(sourceMask_->VariantBar()), (std::vector<std::string>{"Urspr.", "1"}));
  // The checkbox is visible in the estimate mode; after the window is reopened in the book mode it
  // is hidden.
  EXPECT_TRUE(sourceMask_->CopyCalculations()->isVisibleTo(sourceMask_));
  // The initial estimate's positions.
  EXPECT_EQ(sourceMask_->ShownVariant(), 0);
  EXPECT_NE(FindNodeByCode("01.02.03.04", sourceMask_->List(kSourceTabVariants)->Rows()),
            nullptr);

  ChooseVariant(1);
  EXPECT_EQ(sourceMask_->ShownVariant(), 1);
  EXPECT_EQ(FindNodeByCode("01.02.03.04", sourceMask_->List(kSourceTabVariants)->Rows()),
            nullptr);
  EXPECT_NE(FindNodeByCode("01.02.03.05", sourceMask_->List(kSourceTabVariants)->Rows()),
            nullptr);
}

TEST_F(SourceMaskTest, AVariantPositionDroppedWithItsCalculationsUnderTheLabelLine) {
  OpenSource();
  ChooseVariant(1);
  sourceMask_->CopyCalculations()->setChecked(true);
  // The spaces are trimmed and a "!" is put in front, so " A " becomes the label line "!A"
  // recorded with the drag.
  sourceMask_->LabelLine()->setText(" A ");
  const TDraggedRows dragged = Payload(kSourceTabVariants, {"01.02.03.05"});
  // The label line and the variant are fixed in the drag when it starts, and they are looked up
  // later by the payload's tag.
  const auto drag = sourceMask_->DragOf(dragged.sourceTag);
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->labelLine, "!A");
  EXPECT_EQ(drag->variant, 1);

  ASSERT_TRUE(DropOnEstimate(dragged, kSourceTabVariants));
  // The copy lands in variant 0, the estimate. It holds only the A group: from
  // {"=1","!A","=10","!B","=100"} come "!A" and "=10", which gives the quantity 10 checked below.
  const auto copied = massen_.Read("01.02.03.05", 0, 0, store::MassenRead::kAllLines);
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->lines, (std::vector<std::string>{"!A", "=10"}));
  EXPECT_DOUBLE_EQ(copied->price, 7.25);  // the variant's, not the catalogue's
  TTreeNode* row = Row("01.02.03.05");
  ASSERT_NE(row, nullptr);
  // The new row takes the focus in the estimate list.
  EXPECT_EQ(mask_.EstimateList()->FocusedNode(), row);
  EXPECT_EQ(row->Value(kColQuantity), FormatQuantity(10));

  // The same position again: refused with the editor's message.
  messages_.clear();
  DropOnEstimate(dragged, kSourceTabVariants);
  EXPECT_EQ(messages_, std::vector<std::string>{"Position schon vorhanden"});
}

TEST_F(SourceMaskTest, AVariantPositionWithoutCalculationsAndAnInvalidLabelLine) {
  OpenSource();
  ChooseVariant(1);
  const TDraggedRows dragged = Payload(kSourceTabVariants, {"01.02.03.05"});

  sourceMask_->CopyCalculations()->setChecked(true);
  // "A;!!B" is not a label the window accepts. The drop is refused with a message, and variant 0
  // gets no copy of the position.
  sourceMask_->LabelLine()->setText("A;!!B");
  DropOnEstimate(dragged, kSourceTabVariants);
  EXPECT_FALSE(massen_.Exists("01.02.03.05", 0));
  EXPECT_EQ(messages_, std::vector<std::string>{"Fehler in der Kürzelangabe"});

  // With copying switched off, the same invalid label no longer blocks the drop. The position
  // arrives without lines but still carries the variant's price of 7.25.
  sourceMask_->CopyCalculations()->setChecked(false);
  DropOnEstimate(dragged, kSourceTabVariants);
  const auto copied = massen_.Read("01.02.03.05", 0, 0, store::MassenRead::kAllLines);
  ASSERT_TRUE(copied);
  EXPECT_TRUE(copied->lines.empty());
  EXPECT_DOUBLE_EQ(copied->price, 7.25);
}

TEST_F(SourceMaskTest, AStandardTextDroppedGetsItsCataloguePriceInEuro) {
  OpenSource();
  sourceMask_->Tabs()->setCurrentIndex(kSourceTabStandard);
  // Selecting the tab is enough to load the standard catalogue.
  EXPECT_TRUE(sourceMask_->Loaded(kSourceTabStandard));
  // The rows are expanded before they are looked up by code, just as the variants list is in the
  // copy-calculations test.
  sourceMask_->List(kSourceTabStandard)->ExpandAll();
  ASSERT_TRUE(DropOnEstimate(Payload(kSourceTabStandard, {"01.02.03.05"}), kSourceTabStandard));
  const auto position = massen_.Read("01.02.03.05", 0);
  ASSERT_TRUE(position);
  EXPECT_DOUBLE_EQ(position->price, 0.52);  // 1.000 lire
  // The copy records the archive of the tab it came from.
  EXPECT_EQ(position->archiveKind, TextKind::kStandard);
}

TEST_F(SourceMaskTest, KeepsItsListsForTheSameModeAndClosesWithTheEditor) {
  OpenSource();
  ChooseVariant(1);
  sourceMask_->Tabs()->setCurrentIndex(kSourceTabStandard);
  // Hiding the editor also hides the source window.
  mask_.hide();
  EXPECT_FALSE(sourceMask_->isVisible());

  // Reopening the window in the same mode keeps the chosen variant and the standard list that was
  // already loaded.
  OpenSource();
  EXPECT_EQ(sourceMask_->ShownVariant(), 1) << "lists and tabs kept";
  EXPECT_TRUE(sourceMask_->Loaded(kSourceTabStandard));

  // Reset unloads the lists. Opening the window in the book mode then builds seven tabs instead of
  // four, shows variant 0 again and hides the copy-calculations checkbox.
  sourceMask_->Reset();
  EXPECT_FALSE(sourceMask_->Loaded(kSourceTabStandard));
  sourceMask_->Open(TSourceMode::kBook, &mask_);
  EXPECT_EQ(sourceMask_->Tabs()->count(), 7);
  EXPECT_EQ(sourceMask_->ShownVariant(), 0);
  EXPECT_FALSE(sourceMask_->CopyCalculations()->isVisibleTo(sourceMask_));
}

TEST_F(SourceMaskTest, CopyingCalculationsWantsASinglePosition) {
  OpenSource();
  TTreeList* list = sourceMask_->List(kSourceTabVariants);
  // The clipboard is filled with a marker so the test can show that a refused copy leaves the
  // clipboard untouched.
  QApplication::clipboard()->setText("unchanged");
  list->ExpandAll();
  TTreeNode* first = FindNodeByCode("01.02.03.04", list->Rows());
  TTreeNode* second = FindNodeByCode("01.02.03.06", list->Rows());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  list->SetSelected(first, true);
  list->SetSelected(second, true);
  // Two selected positions are refused, because only a single position's lines can be copied.
  EXPECT_FALSE(sourceMask_->CopyCalculationsOf(list));
  EXPECT_EQ(messages_, std::vector<std::string>{"Eine einzelne Position wählen"});
  EXPECT_EQ(QApplication::clipboard()->text(), "unchanged");

  list->ClearSelection();
  // When only a heading is selected, the copy is refused as if no position had been chosen.
  list->SetSelected(first->Parent(), true);
  EXPECT_FALSE(sourceMask_->CopyCalculationsOf(list));
  EXPECT_EQ(messages_.back(), "Keine Position gewählt");

  list->ClearSelection();
  list->SetSelected(first, true);
  // With a single position selected, the copy puts that position's stored line "=2*3" on the
  // clipboard.
  EXPECT_TRUE(sourceMask_->CopyCalculationsOf(list));
  EXPECT_TRUE(QApplication::clipboard()->text().contains("=2*3"));
}

TEST_F(SourceMaskTest, DoubleClickOnAPositionShowsItsCalculation) {
  OpenSource();
  std::vector<TViewedLine> shown;
  // The callback replaces the calculation window, so the lines that would be shown can be
  // captured.
  sourceMask_->SetCalculationViewer([&](const std::vector<TViewedLine>& lines) { shown = lines; });
  TTreeList* list = sourceMask_->List(kSourceTabVariants);
  // Activate does what a double click does: the position's stored lines go to the viewer.
  sourceMask_->Activate(kSourceTabVariants, FindNodeByCode("01.02.03.04", list->Rows()));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "=2*3");
}

TEST_F(SourceMaskTest, CaptionsInItalian) {
  Languages().uiLanguage = Language::Italian;
  OpenSource();
  EXPECT_EQ(sourceMask_->windowTitle(), "Copiare da progetto MUSTER");
  EXPECT_EQ(TabTexts(sourceMask_->Tabs()),
            (std::vector<std::string>{"Testo standard", "Testo progetto", "Testi speciali",
                                      "Varianti"}));
  EXPECT_EQ(TabTexts(sourceMask_->VariantBar()), (std::vector<std::string>{"Orig.", "1"}));
  EXPECT_EQ(sourceMask_->CopyCalculations()->text(), "copiare calcoli");
  // The language setting lives on after this test, so German is set back here for the tests that
  // follow.
  Languages().uiLanguage = Language::German;
}

}  // namespace
}  // namespace valmor::estimate
