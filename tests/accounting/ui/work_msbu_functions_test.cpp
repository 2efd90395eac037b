// The measurement-book editor's book-wide functions and the searches and
// keys of its entry page, as the user works with them: the import from a
// variant, the summary, the list print, the header clicks, editing in the
// details panel, the code searches and the calculation keys.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "accounting/book_list.h"
#include "accounting/book_summary.h"
#include "accounting/ui/book_summary_mask.h"
#include "accounting/ui/book_window_fixture.h"
#include "accounting/ui/compare_mask.h"
#include "accounting/ui/variant_import_mask.h"
#include "accounting/ui/work_msbu_mask.h"
#include "estimate/ui/line_editor.h"
#include "interchange/ui/excel_exp_mask.h"
#include "interchange/ui/workbook_save.h"
#include "platform/sheet/xlsx_reader.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/tree_list.h"
#include "qt_test_app.h"

namespace valmor::accounting {
namespace {

class MsbuFunctionsTest : public BookEditorTest {
 protected:
  // Printouts go to a working file in the project's folder and are handed
  // over by name.
  void Prepare(TWorkMsbuContext& context) override {
    printed_ = folder_.Path() / "work" / "valmor.rtf";
    std::filesystem::create_directories(printed_.parent_path());
    context.projectFolder = folder_.Path();
    context.printing = {printed_, [this](const std::filesystem::path&, const std::string& name) {
                          handed_.push_back(name);
                        }};
    // A default-built answer stands for a cancelled search.
    context.pickPosition = [this](const estimate::TSearchRequest& request) {
      searched_.push_back(request);
      return searchAnswer_;
    };
  }
  // Entry numbers of the list's rows, top to bottom.
  std::vector<int> ShownNumbers() const {
    std::vector<int> numbers;
    TTreeRows& rows = mask_->BookList()->Rows();
    for (int i = 0; i < rows.TopCount(); ++i) {
      // The entry number lives in a hidden column of each top-level row, not in the shown text.
      numbers.push_back(std::stoi(rows.Top(i)->Hidden(kBookHiddenEntryNumber)));
    }
    return numbers;
  }
  void Focus(int number) {
    TTreeList* list = mask_->BookList();
    // Finds the row by that hidden number and focuses it; EditDetails and the pickers work on the
    // focused row.
    list->SetFocusedNode(list->Rows().FindByHidden(kBookHiddenEntryNumber, std::to_string(number)));
  }
  QAction* Action(const char* name) const { return mask_->findChild<QAction*>(name); }
  // Runs `work` on the modal dialog of type T that `open` shows.
  template <typename T>
  void OnModal(const std::function<void()>& open, const std::function<void(T&)>& work) {
    bool reached = false;
    // The zero timer fires inside the dialog's own event loop once open() has shown it; rejecting
    // the dialog ends that loop so open() returns, and reached proves the dialog appeared. A
    // failed ASSERT inside leaves only the lambda.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      reached = true;
      work(*dialog);
      dialog->reject();
    });
    open();
    EXPECT_TRUE(reached);
  }

  std::filesystem::path printed_;
  std::vector<std::string> handed_;
  // What the position search was asked and answers.
  std::vector<estimate::TSearchRequest> searched_;
  estimate::TPickedPosition searchAnswer_;
};

TEST_F(MsbuFunctionsTest, VariantImportDialogMakesEntriesAndTheListShowsThem) {
  // Three positions of variant 1; the second has no quantity and is left out, so at most two
  // entries are made.
  Position("01010101", 4, {"=2"}, 1);
  Position("01010102", 5, {"Text"}, 1);  // quantity 0: left out
  Position("01010103", 6, {"=3"}, 1);
  ASSERT_TRUE(Action("AusVariante")->isEnabled());
  OnModal<TVariantImportMask>(
      [this] { mask_->ImportFromVariantClick(); },
      [this](TVariantImportMask& dialog) {
        ASSERT_EQ(dialog.Tabs()->count(), 2);
        EXPECT_EQ(dialog.Tabs()->tabText(1), "Variante 1");
        EXPECT_EQ(dialog.DateField()->date(), QDate(2024, 3, 1)) << "the newest entry's date";
        EXPECT_EQ((std::vector<bool>{
                      dialog.ConfirmBox()->isChecked(), dialog.NoQuantitiesBox()->isChecked(),
                      dialog.KeepLabelsBox()->isChecked(), dialog.IgnoreZeroBox()->isChecked()}),
                  (std::vector<bool>{false, false, false, true}));
        // "Suchen": the position search on the chosen variant, fixed, at
        // the code of "Bis Position".
        dialog.Tabs()->setCurrentIndex(1);
        dialog.ToField()->setText("01.01.01.03");
        // The search starts at the To field's code on the chosen variant, which it may not change,
        // and its answer fills the From field.
        ASSERT_TRUE(dialog.FromSearch()->isEnabled());
        searchAnswer_ = {true, "01.01.01.01", 1};
        dialog.FromSearch()->click();
        EXPECT_EQ(dialog.FromField()->text().toStdString(), "01.01.01.01");
        ASSERT_EQ(searched_.size(), 1u);
        EXPECT_EQ(searched_[0].variant, 1);
        EXPECT_TRUE(searched_[0].variantFixed);
        EXPECT_EQ(searched_[0].initialCode, "01.01.01.03");
        searchAnswer_ = {};  // cancelled: the field keeps its code
        dialog.ToSearch()->click();
        EXPECT_EQ(dialog.ToField()->text().toStdString(), "01.01.01.03");
        struct Case {
          QDate date;
          std::string message;
          int made;
        };
        // A date before the newest entry's 1 March is refused with nothing made; 2 March makes the
        // two entries that have a quantity.
        const Case cases[] = {
            {QDate(2024, 2, 29), "Datum muß nach dem 01/03/2024 liegen", 0},
            {QDate(2024, 3, 2), "Import beendet.", 2},
        };
        for (const Case& c : cases) {
          messages_.clear();
          dialog.DateField()->setDate(c.date);
          EXPECT_EQ(dialog.Import(), c.made);
          EXPECT_EQ(messages_, std::vector<std::string>{c.message});
        }
      });
  // The new entries, 2 at price 4 and 3 at price 6, add 8 and 18 to the book's 70, giving the
  // footer 96,00; the reloaded list shows the newest first.
  EXPECT_EQ(Book(), (std::vector<std::string>{"01020304:6.00", "01020304:1.00", "01010101:2.00",
                                              "01010103:3.00"}));
  EXPECT_EQ(Read(4).date, (CalendarDate{2024, 3, 2}));
  EXPECT_EQ(ShownNumbers(), (std::vector<int>{4, 3, 2, 1})) << "the list is reloaded";
  EXPECT_EQ(Footer(), "96,00");
}

TEST_F(MsbuFunctionsTest, VariantImportAsksEachPositionAndStopsWhenInterrupted) {
  Position("01010101", 4, {"=2"}, 1);
  Position("01010103", 6, {"=3"}, 1);
  // Built directly rather than through the editor, so Import runs in the test's own flow without a
  // timer.
  TVariantImportMask dialog(book_, mask_.get());
  dialog.show();
  dialog.Tabs()->setCurrentIndex(1);
  dialog.DateField()->setDate(QDate(2024, 3, 2));
  dialog.ConfirmBox()->setChecked(true);
  // "Unterbrechen" during the first question: that position is still made.
  onQuestion_ = [&dialog] { dialog.InterruptButton()->click(); };
  // Only the first position is made; the second is never asked, and the run ends with the closing
  // message.
  EXPECT_EQ(dialog.Import(), 1);
  EXPECT_EQ(messages_, (std::vector<std::string>{"Position einfügen?", "Import beendet."}));
  EXPECT_EQ(Book().size(), 3u);
  EXPECT_FALSE(dialog.InterruptButton()->isEnabled()) << "only while an import runs";
}

TEST_F(MsbuFunctionsTest, SummaryWindowShowsTheBookTotalFirstAndRecalculates) {
  // The first row holds the book total: 6 and 1 at price 10 give 70,00, and a new entry of 4
  // raises it to 110,00 after Recalculate.
  TBookSummaryMask summary(book_, mask_.get());
  EXPECT_EQ(summary.windowTitle(), "Zusammenfassung");
  TTreeList* list = summary.List();
  ASSERT_EQ(static_cast<int>(list->Columns().size()), BookSummaryColumnCount());
  EXPECT_EQ(list->Columns().back().caption, "Euro#Euro");
  EXPECT_EQ(list->Rows().Top(0)->Value(1), "Gesamt");
  EXPECT_EQ(list->Rows().Top(0)->Value(BookSummaryColumn(0)), "70,00");
  Entry(3, "01020304", {"=4"});
  summary.Recalculate();
  EXPECT_EQ(list->Rows().Top(0)->Value(BookSummaryColumn(0)), "110,00");
  EXPECT_TRUE(Action("Summieren")->isEnabled());
}

TEST_F(MsbuFunctionsTest, ListPrintIsTitledWithProjectAndTabAndHandedOver) {
  ASSERT_TRUE(Action("ListeDrucken")->isEnabled());
  // The title joins the project code and the current tab's caption.
  EXPECT_EQ(mask_->PrintTitle(), "MUSTER: Massbuch 1");
  ASSERT_TRUE(mask_->PrintListClick());
  EXPECT_EQ(handed_.size(), 1u);
  const std::string rtf = ::valmor::testing::ReadBytes(printed_);
  EXPECT_NE(rtf.find("MUSTER: Massbuch 1"), std::string::npos);
  EXPECT_NE(rtf.find("01.02.03.04"), std::string::npos);
}

// The export window is modal: it is driven from inside its own loop.
TEST_F(MsbuFunctionsTest, ListExportStartsWithTheOldestEntryWhileOrderedByNumber) {
  Entry(3, "01020304", {"=4"});
  mask_->FillList();
  // The list shows the newest entry first.
  ASSERT_EQ(ShownNumbers(), (std::vector<int>{3, 2, 1}));
  std::string suggested;
  // The chooser is replaced so the export writes buch.xlsx in the test folder and the suggested
  // name can be checked.
  interchange::SetChooseWorkbookFile(
      [&](QWidget*, const std::filesystem::path& folder, const std::string& name) {
        suggested = name;
        return folder / "buch.xlsx";
      });
  const auto exportNow = [this](bool formula) {
    // Scheduled before the action so it runs inside the export window's modal loop.
    QTimer::singleShot(0, [formula] {
      auto* window = qobject_cast<interchange::TExcelExpMask*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      window->UseFormula()->setChecked(formula);
      window->Export();
    });
    Action("ListeExcel")->trigger();
    sheet::ReadResult read = sheet::ReadXlsx(folder_.Path() / "buch.xlsx");
    EXPECT_TRUE(read.workbook) << read.error.german;
    return read;
  };
  const sheet::ReadResult byNumber = exportNow(true);
  ASSERT_TRUE(byNumber.workbook);
  const sheet::Sheet& sheet = byNumber.workbook->SheetAt(0);
  EXPECT_EQ(suggested, "MUSTER_Massbuch 1.xlsx");
  EXPECT_EQ(sheet.Find(0, 0)->text, "Nr.");
  // Ordered by number, the export runs oldest first although the list shows the newest first.
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(std::stoi(sheet.Find(row, 0)->text), row) << "oldest first";
    // With formulas on, the total cell multiplies columns F and G of its own row; sheet row 1 is
    // spreadsheet row 2, so F2*G2.
    EXPECT_EQ(sheet.Find(row, kBookColTotal)->Formula(),
              "F" + std::to_string(row + 1) + "*G" + std::to_string(row + 1));
  }
  // Ordered by code the list goes out as shown.
  mask_->HeaderClicked(kBookColCode);
  const std::vector<int> shown = ShownNumbers();
  const sheet::ReadResult byCode = exportNow(false);
  ASSERT_TRUE(byCode.workbook);
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(std::stoi(byCode.workbook->SheetAt(0).Find(row, 0)->text), shown[row - 1]);
  }
  // The chooser hook is global and is put back for the other tests.
  interchange::SetChooseWorkbookFile({});
}

TEST_F(MsbuFunctionsTest, ComparisonIsPrintedWhereTheEditorHandsItOn) {
  TCompareMask compare(book_, mask_.get());
  auto* print = compare.findChild<QPushButton*>("ListeDrucken");
  EXPECT_FALSE(print->isEnabled()) << "nowhere to hand the document to";
  // Setting the printing target and project code enables the button; the document title begins
  // with that code.
  compare.SetPrinting({printed_, [this](const std::filesystem::path&,
                                        const std::string& name) { handed_.push_back(name); }},
                      "MUSTER");
  ASSERT_TRUE(print->isEnabled());
  compare.Recalculate();
  print->click();
  ASSERT_EQ(handed_.size(), 1u);
  const std::string rtf = ::valmor::testing::ReadBytes(printed_);
  EXPECT_NE(rtf.find("MUSTER: Vergleich mit Massenberechnung - Urspr"), std::string::npos);
  EXPECT_NE(rtf.find("Bauab. 1"), std::string::npos);
}

TEST_F(MsbuFunctionsTest, HeaderClicksOrderByNumberOrCodeOnly) {
  // A second text with a lower code and a new entry 3 for it make code order differ from number
  // order.
  Text("01020301", 3);
  Entry(3, "01020301", {"=1"});
  mask_->FillList();
  QHeaderView* header = mask_->BookList()->View()->header();
  // Clicks the middle of the header section, then lets the sort it starts run.
  const auto click = [header](int column) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    QApplication::processEvents();
  };
  struct Case {
    int column;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {kBookColCode, {3, 1, 2}},    // 01.02.03.01 first, then entries 1 and 2 of 01.02.03.04
      {kBookColText, {3, 1, 2}},    // other headers keep the order
      {kBookColNumber, {3, 2, 1}},  // newest first again
  };
  // Cases run in order, each starting from the order the previous click left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    click(c.column);
    EXPECT_EQ(ShownNumbers(), c.numbers);
  }
}

TEST_F(MsbuFunctionsTest, DetailsPanelEditsAndSavesTheLines) {
  // The action shows the panel; editing takes the focused entry 1, disables the list and swaps the
  // exit action for the save action.
  Action("Details")->trigger();
  Focus(1);
  mask_->EditDetails();
  ASSERT_TRUE(mask_->DetailsEditing());
  EXPECT_FALSE(mask_->BookList()->isEnabled());
  EXPECT_TRUE(Action("DetailsSpeichern")->isVisible());
  EXPECT_FALSE(Action("Beenden")->isVisible());
  EXPECT_EQ(mask_->DetailsLines()->Lines(), std::vector<std::string>{"=2*3"});
  // Adding =4 to =2*3 makes 10, at price 10 a total of 100,00; once saved the footer goes from 70
  // to 110.
  ASSERT_TRUE(mask_->DetailsLines()->TypeLine(1, "=4"));
  EXPECT_TRUE(mask_->findChild<QLabel*>("DetailsZahlen")->text().endsWith("Gesamt Euro: 100,00"))
      << "the total follows the typed lines";
  Action("DetailsSpeichern")->trigger();
  EXPECT_FALSE(mask_->DetailsEditing());
  EXPECT_TRUE(mask_->BookList()->isEnabled());
  EXPECT_FALSE(Action("DetailsSpeichern")->isVisible());
  EXPECT_TRUE(Action("Beenden")->isVisible());
  EXPECT_EQ(Read(1).lines, (std::vector<std::string>{"=2*3", "=4"}));
  EXPECT_EQ(Read(1).quantity, 10);
  EXPECT_EQ(Footer(), "110,00");
  EXPECT_TRUE(mask_->isVisible());
  // Hiding the editor also unchecks the Details action.
  mask_->hide();
  EXPECT_FALSE(Action("Details")->isChecked()) << "the panel closes with the editor";
}

TEST_F(MsbuFunctionsTest, LeavingChangedDetailsAsksWithYesAsDefault) {
  Action("Details")->trigger();
  // No keeps entry 2 at quantity 1 and Yes saves the typed =5; both leave the editor open.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    messages_.clear();
    defaults_.clear();
    answer_ = yes;
    Focus(2);
    mask_->EditDetails();
    ASSERT_TRUE(mask_->DetailsLines()->TypeLine(0, "=5"));
    Press(Qt::Key_Escape);
    ASSERT_EQ(messages_,
              std::vector<std::string>{"Wollen Sie die Änderungen speichern JA / NEIN?"});
    EXPECT_EQ(defaults_[0], QuestionDefault::kYes) << "Enter keeps the work";
    EXPECT_FALSE(mask_->DetailsEditing());
    EXPECT_EQ(Read(2).quantity, yes ? 5 : 1);
    EXPECT_TRUE(mask_->isVisible()) << "Esc leaves only the panel's editing";
  }
  // Unchanged lines leave without a question; a hidden panel cannot edit.
  messages_.clear();
  mask_->EditDetails();
  mask_->LeaveDetails();
  EXPECT_TRUE(messages_.empty());
  // The second trigger hides the panel, after which EditDetails starts nothing.
  Action("Details")->trigger();
  mask_->EditDetails();
  EXPECT_FALSE(mask_->DetailsEditing());
}

TEST_F(MsbuFunctionsTest, PickedCodeFillsTheEntryAndKeepsASharedPrice) {
  Text("09090909", 3);  // in the archive only: asked before it is used
  std::vector<store::TextKind> asked;
  std::string picked;
  // The picker records the kind of list asked for and returns the code set by each case.
  mask_->SetCataloguePicker([&](store::TextKind kind, const std::string&) {
    asked.push_back(kind);
    return picked;
  });
  struct Case {
    const char* action;
    std::string code;
    store::TextKind kind;
    std::string price;
    bool priceEditable;
    std::vector<std::string> messages;
  };
  // A standard code in the book keeps the price 10,00 locked; a project code not used in the
  // project asks first and leaves its price 3,00 editable.
  const Case cases[] = {
      {"SucheStandard", "01.02.03.04", store::TextKind::kStandard, "10,00", false, {}},
      {"SucheProjekt",
       "09.09.09.09",
       store::TextKind::kProject,
       "3,00",
       true,
       {"Die Position wird im Projekt nicht verwendet. Wollen Sie sie trotzdem verwenden?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    messages_.clear();
    mask_->AppendEntry();
    picked = c.code;
    Action(c.action)->trigger();
    EXPECT_EQ(asked.back(), c.kind);
    EXPECT_EQ(mask_->CodeField()->text().toStdString(), c.code);
    EXPECT_EQ(mask_->findChild<QLineEdit*>("EditPreisEuro")->text().toStdString(), c.price);
    EXPECT_EQ(mask_->PriceEditable(), c.priceEditable);
    EXPECT_EQ(messages_, c.messages);
    messages_.clear();
    // The picked code counts as a change, so leaving asks; No leaves without saving.
    answer_ = false;
    mask_->LeaveEntryPage();  // the picked code is a change: asked before leaving
    answer_ = true;
    EXPECT_EQ(messages_,
              std::vector<std::string>{"Wollen Sie die Änderungen speichern JA / NEIN?"});
  }
  // With no special positions the Sonder search is hidden.
  EXPECT_FALSE(Action("SucheSonder")->isVisible()) << "the project has no special positions";
  EXPECT_TRUE(Action("SucheVarianten")->isEnabled());
}

TEST_F(MsbuFunctionsTest, LinesAndCodesComeFromPickedEntries) {
  Entry(1, "01020304", {"=5"}, 10, {2024, 3, 1}, 2);
  // Entry 2 refers to entry 1 as [1], so when taken from another book the reference is replaced by
  // that entry's value.
  Entry(2, "01020304", {"=[1]*2"}, 10, {2024, 3, 1}, 2);
  std::vector<int> startedOn;
  PickedMeasurement picked;
  mask_->SetEntryPicker([&](int book) -> std::optional<PickedMeasurement> {
    startedOn.push_back(book);
    return picked;
  });
  mask_->AppendEntry();
  picked = {2, 2};  // another book: its reference becomes the value it has there
  Action("AusMessung")->trigger();
  picked = {1, 1};
  Action("AusMessung")->trigger();
  // Entry 2 of book 2 yields =5*2 and entry 1 of book 1 yields =2*3, so the footer is 10 + 6 =
  // 16,00.
  EXPECT_EQ(mask_->Lines()->Lines(),
            (std::vector<std::string>{"", "", "=5*2", "", "", "=2*3", ""}));
  EXPECT_EQ(mask_->Lines()->Footer(), "16,00");
  EXPECT_EQ(startedOn, (std::vector<int>{1, 2})) << "the picker starts on the book used last";

  picked = {2, 1};
  // Taking the code from a book entry shares its price, so the saved entry 3 has quantity 16 and
  // price 10.
  Action("SucheMassbuecher")->trigger();
  EXPECT_EQ(mask_->CodeField()->text(), "01.02.03.04");
  EXPECT_FALSE(mask_->PriceEditable()) << "the book holds the code: its price is shared";
  ASSERT_TRUE(mask_->SaveEntryPage());
  EXPECT_EQ(Read(3).quantity, 16);
  EXPECT_EQ(Read(3).price, 10);
}

// The position search, for the code and for lines: it opens on the variant
// picked last; a position's references become their values in its variant.
TEST_F(MsbuFunctionsTest, LinesAndCodesComeFromPickedPositions) {
  Position("01020305", 4, {"=2", "=[01.02.03.04]*3"}, 1);
  Position("01020304", 10, {"=7"}, 1);
  mask_->AppendEntry();
  searchAnswer_ = {true, "01.02.03.05", 1};
  Action("AusPosition")->trigger();
  EXPECT_EQ(mask_->Lines()->Lines(), (std::vector<std::string>{"", "", "=2", "=7*3", ""}));
  EXPECT_EQ(mask_->Lines()->Footer(), "23,00");

  searchAnswer_ = {true, "01.02.03.04", 1};
  Action("SucheVarianten")->trigger();
  EXPECT_EQ(mask_->CodeField()->text(), "01.02.03.04");
  ASSERT_EQ(searched_.size(), 2u);
  // The first search opens on variant 0; after variant 1 was picked, the code search opens there,
  // limited to positions and free to change variant.
  EXPECT_EQ(searched_[0].variant, 0);
  EXPECT_EQ(searched_[1].variant, 1) << "the variant picked last";
  EXPECT_TRUE(searched_[1].positionsOnly);
  EXPECT_FALSE(searched_[1].variantFixed);

  searchAnswer_ = {};  // cancelled: nothing changes
  Action("AusPosition")->trigger();
  EXPECT_EQ(mask_->Lines()->Lines().size(), 5u);
}

TEST_F(MsbuFunctionsTest, CodeFieldTakesUpperCaseAndReportsToTheStatusBar) {
  mask_->AppendEntry();
  // The code field is registered as an entry field, names itself in the first status panel when
  // focused and turns typed letters to upper case.
  const auto fields = FieldRegistry::Instance().Fields(mask_.get());
  EXPECT_NE(std::find(fields.begin(), fields.end(), mask_->CodeField()), fields.end());
  mask_->CodeField()->setFocus();
  QApplication::processEvents();
  auto* status = mask_->findChild<TStatusPanels*>();
  EXPECT_EQ(status->PanelText(0), "Kode");
  QTest::keyClicks(mask_->CodeField(), "ab");
  EXPECT_EQ(mask_->CodeField()->text(), "AB");
}

TEST_F(MsbuFunctionsTest, CalculationKeysMoveLinesAndCopyModeIgnoresEditingKeys) {
  mask_->AppendEntry();
  estimate::TLineEditor* lines = mask_->Lines();
  lines->Load({"=1", "=2", "=3"});
  QTreeView* view = lines->List()->View();
  struct Case {
    bool copyMode;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::string> lines;
    int current;
  };
  const Case cases[] = {
      {false, Qt::Key_Return, Qt::ShiftModifier, {"=2", "=1", "=3"}, 1},
      {false, Qt::Key_Down, Qt::ShiftModifier, {"=2", "=3", "=1"}, 2},
      {false, Qt::Key_Up, Qt::ShiftModifier, {"=2", "=1", "=3"}, 1},
      {true, Qt::Key_Insert, Qt::NoModifier, {"=2", "=1", "=3"}, 0},
      {true, Qt::Key_Delete, Qt::ShiftModifier, {"=2", "=1", "=3"}, 0},
      {true, Qt::Key_Down, Qt::ShiftModifier, {"=2", "=1", "=3"}, 1},  // Shift does nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    if (c.copyMode) {
      mask_->findChild<QCheckBox*>("CheckCopyMode")->setChecked(true);
      lines->FocusLine(0, false);
    } else if (&c == &cases[0]) {
      lines->FocusLine(0, false);
    }
    view->setFocus();
    QTest::keyClick(view, c.key, c.modifiers);
    QApplication::processEvents();
    EXPECT_EQ(lines->Lines(), c.lines);
    EXPECT_EQ(lines->CurrentLine(), c.current);
  }
  QTest::keyClick(view, Qt::Key_X);  // copy mode: nothing is typed
  EXPECT_EQ(QApplication::focusWidget(), view);
  EXPECT_EQ(lines->Lines(), (std::vector<std::string>{"=2", "=1", "=3"}));
}

}  // namespace
}  // namespace valmor::accounting
