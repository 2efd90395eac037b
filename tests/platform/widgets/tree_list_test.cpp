/*
 * Checks TTreeList, a tree view with its model TTreeListModel over TTreeRows. The tests cover
 * model consistency under Qt's model tester, lazy branches loaded once through a branch loader,
 * display roles and colours per column, footers that follow the rows and the language, forwarded
 * keys, selection order, edits decided by the owner through signals, drops carried in an encoded
 * mime payload, and rows filled on demand from a TRowSource. Most tests use the fixture's tree:
 * chapter 01 with sub-chapter 01.02 and its positions 01.02.01 and 01.02.03, plus a lazy chapter
 * 02. Results are checked through lambdas connected to the list's signals, the model's data and
 * the node values. German number text is expected throughout (comma decimals, dot thousands).
 */
#include "platform/widgets/tree_list.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

#include "foundation/formatting.h"
#include "platform/widgets/form_look.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/translate_form.h"
#include "platform/widgets/tree_list_model.h"
#include "qt_test_app.h"

// PrintTo is placed in the namespace QString lives in, so gtest finds it by argument-dependent
// lookup when printing a failed comparison.
QT_BEGIN_NAMESPACE
// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }
QT_END_NAMESPACE

namespace valmor {
namespace {

// Each entry gives a "German#Italian" caption and a width, then optionally a kind, an alignment
// and a flag. Only Menge (3) and Preis (4) pass true, and the tests show column 4 editable and
// column 5 not.
std::vector<TTreeColumn> EstimateColumns() {
  return {{"Kode#Codice", 90},
          {"Text#Testo", 200, TColumnKind::Memo},
          {"Maß.#Unità", 40},
          {"Menge#Quantità", 70, TColumnKind::Number, TColumnAlign::Default, true},
          {"Preis#Prezzo", 70, TColumnKind::Number, TColumnAlign::Default, true},
          {"Gesamt#Totale", 80, TColumnKind::Number}};
}

// Fills column 0 with the code, column 1 with "Text " plus the code, column 2 with "m", leaves
// quantity and price empty and puts the total in column 5. Hidden value 0 becomes "key " plus the
// code, which the drag tests read back.
TTreeNode* AddRow(TTreeRows& rows, TTreeNode* parent, char kind, const std::string& code,
                  const std::string& total = "") {
  TTreeNode* node = rows.Add(parent);
  node->SetKind(kind);
  node->SetValues({code, "Text " + code, "m", "", "", total});
  node->SetHidden(0, "key " + code);
  return node;
}

// Two chapters, one with a sub-chapter of two positions, one lazy.
class TreeListTest : public testing::QtFixture {
 protected:
  // German is set first because the captions, footers and number texts below are expected in
  // German.
  void SetUp() override {
    Languages().uiLanguage = Language::German;
    list.SetColumns(EstimateColumns());
    TTreeRows& rows = list.Rows();
    // The bulk update lasts until the end of SetUp and groups all the additions.
    TTreeRowsUpdate bulk(rows);
    chapter = AddRow(rows, nullptr, kKindHeading, "01");
    subChapter = AddRow(rows, chapter, kKindHeading, "01.02");
    first = AddRow(rows, subChapter, kKindPosition, "01.02.01", "1.000,50");
    second = AddRow(rows, subChapter, kKindPosition, "01.02.03", "10,25");
    lazy = AddRow(rows, nullptr, kKindHeading, "02");
    // Chapter 02 has no children yet, but as a lazy branch it still reports some (checked in the
    // lazy test).
    rows.MakeLazy(lazy);
  }

  TTreeList list;
  TTreeNode* chapter = nullptr;
  TTreeNode* subChapter = nullptr;
  TTreeNode* first = nullptr;
  TTreeNode* second = nullptr;
  TTreeNode* lazy = nullptr;
};

// Any complaint of the model tester fails the test that caused it.
std::vector<std::string>* tester_complaints = nullptr;
// qInstallMessageHandler takes a plain function, so the target list is reached through a global
// pointer; while it is set, every Qt message of any type is recorded.
void CollectComplaints(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (tester_complaints != nullptr) tester_complaints->push_back(message.toStdString());
}

TEST_F(TreeListTest, ModelStaysConsistentThroughEveryKindOfChange) {
  std::vector<std::string> complaints;
  tester_complaints = &complaints;
  // The previous handler is kept so it can be put back once the tester is gone.
  const QtMessageHandler previous = qInstallMessageHandler(CollectComplaints);
  {
    // In warning mode the tester reports through Qt's message log instead of stopping the program,
    // so CollectComplaints receives its complaints.
    QAbstractItemModelTester tester(list.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    TTreeRows& rows = list.Rows();
    // For branch "02" the loader adds 02.01, 02.02 and 02.03, then makes the third lazy again, so
    // expanding it later triggers a nested load.
    rows.SetBranchLoader([](TTreeRows& owner, TTreeNode& branch) {
      for (int i = 1; i <= 3; ++i) {
        AddRow(owner, &branch, kKindPosition, branch.Value(0) + ".0" + std::to_string(i), "1");
      }
      owner.MakeLazy(branch.Child(2));
    });
    list.Expand(chapter, true);
    // Inserts a new row under a branch that already has children, as one more kind of change for
    // the tester to watch.
    rows.FindOrInsertChild(subChapter, 0, "01.02.02").node->SetKind(kKindPosition);
    first->SetValue(5, "2,00");
    first->SetColors(0, {Rgb(0, 0, 255), Rgb(255, 255, 0), kNoColor});
    list.Expand(lazy);
    // The lazy chapter holds exactly the three loaded rows.
    EXPECT_EQ(list.Model()->rowCount(list.Model()->IndexOf(lazy)), 3);
    list.Expand(lazy->Child(2));
    rows.Remove(second);
    // Making a branch that has children lazy is another structural change the tester must see
    // reported consistently.
    rows.MakeLazy(subChapter);
    {
      // Clearing and adding are done once inside a bulk update and once outside one, to cover both
      // paths.
      TTreeRowsUpdate bulk(rows);
      rows.Clear();
      AddRow(rows, nullptr, kKindHeading, "03");
    }
    rows.Clear();
  }
  // The tester's scope has already ended, so anything it reports while being destroyed is still
  // collected.
  qInstallMessageHandler(previous);
  tester_complaints = nullptr;
  // gtest evaluates the streamed message only when the check fails, so front() runs only on a
  // non-empty list.
  EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(TreeListTest, LazyBranchLoadsOnceWhenTheUserExpandsIt) {
  int loads = 0;
  // Counts the loader's calls; the check at the end expects one.
  list.Rows().SetBranchLoader([&](TTreeRows& owner, TTreeNode& branch) {
    ++loads;
    for (int i = 1; i <= 3; ++i) AddRow(owner, &branch, kKindPosition, "02.0" + std::to_string(i));
  });
  // The list is shown so that expanding through the view follows the same path as a click.
  testing::ShowActive(list);
  EXPECT_TRUE(list.Model()->hasChildren(list.Model()->IndexOf(lazy))) << "shows an expander";
  int announced = 0;
  // The inserted range is inclusive: rows from..to count to - from + 1.
  QObject::connect(list.Model(), &QAbstractItemModel::rowsInserted,
                   [&](const QModelIndex& parent, int from, int to) {
                     if (list.Model()->NodeOf(parent) == lazy) announced += to - from + 1;
                   });
  std::vector<TTreeNode*> expanded;
  QObject::connect(&list, &TTreeList::Expanded, [&](TTreeNode* node) { expanded.push_back(node); });
  // Expanding through the view, not through list.Expand, must still load the branch, tell the view
  // about the new rows and emit Expanded once.
  list.View()->expand(list.Model()->IndexOf(lazy));  // as a click on the expander
  EXPECT_EQ(lazy->Count(), 3);
  EXPECT_EQ(announced, 3) << "the view hears of the loaded rows";
  EXPECT_EQ(expanded, std::vector<TTreeNode*>{lazy});
  // Collapsing and expanding again must not call the loader a second time.
  list.Collapse(lazy);
  list.Expand(lazy);
  EXPECT_EQ(loads, 1);
}

TEST_F(TreeListTest, ShowsEachColumnKindAndTheCellColours) {
  // In the memo column every line is shown and "\r\n" is shown as "\n".
  first->SetValue(1, "NP 3\r\nLanger Text\r\nzweite Zeile");
  // Column 2 is a plain text column: only the first line is displayed, while the edit role returns
  // the whole stored value.
  first->SetValue(2, "m2\nRest");
  first->SetColors(0, {Rgb(0, 0, 255), Rgb(255, 255, 0), Rgb(1, 2, 3)});
  const TTreeListModel& model = *list.Model();
  struct Case {
    int column;
    int role;
    QVariant expected;
  };
  // Number column 5 is right-aligned and column 0 left-aligned. The three colours of a cell set
  // map to the foreground, the selected-text and the background roles. A cell without colours
  // gives an empty QVariant, and kKindPosition is reported as "P".
  const Case cases[] = {
      {1, Qt::DisplayRole, "NP 3\nLanger Text\nzweite Zeile"},  // memo: every line
      {2, Qt::DisplayRole, "m2"},                               // text: first line
      {2, Qt::EditRole, "m2\nRest"},                            // edited as stored
      {5, Qt::TextAlignmentRole,
       QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter))},
      {0, Qt::TextAlignmentRole,
       QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter))},
      {0, Qt::ForegroundRole, QColor(0, 0, 255)},
      {0, TTreeListModel::SelectedTextColorRole, QColor(255, 255, 0)},
      {0, Qt::BackgroundRole, QColor(1, 2, 3)},
      {1, Qt::ForegroundRole, QVariant()},  // unset: the list's colour
      {0, TTreeListModel::KindRole, "P"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(model.data(model.IndexOf(first, c.column), c.role), c.expected)
        << "column " << c.column << " role " << c.role;
  }
  // Column 4 has the editable flag set in EstimateColumns and column 5 does not.
  EXPECT_TRUE(model.flags(model.IndexOf(first, 4)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model.flags(model.IndexOf(first, 5)) & Qt::ItemIsEditable);
}

TEST_F(TreeListTest, FooterFollowsTheRowsAndTheLanguage) {
  // The German piece keeps its trailing space ("Gesamt: "), and the Italian one reads "Totale:".
  list.SetFooter(4, FooterCaption("Gesamt: #Totale:"));
  // Only position rows in column 5 are summed: 1.000,50 + 10,25 = 1.010,75.
  list.SetFooter(5, FooterSum(5, 2));
  EXPECT_EQ(list.FooterText(4), "Gesamt: ");
  EXPECT_EQ(list.FooterText(5), "1.010,75");

  // A new position of 0,25 raises the sum to 1.011,00.
  AddRow(list.Rows(), subChapter, kKindPosition, "01.02.04", "0,25");
  EXPECT_EQ(list.FooterText(5), "1.011,00");
  // 0,50 + 10,25 + 0,25 = 11,00.
  first->SetValue(5, "0,50");
  EXPECT_EQ(list.FooterText(5), "11,00");
  // Removing 10,25 leaves 0,50 + 0,25 = 0,75.
  list.Rows().Remove(second);
  EXPECT_EQ(list.FooterText(5), "0,75");
  AddRow(list.Rows(), chapter, kKindHeading, "01.09", "99,00");
  EXPECT_EQ(list.FooterText(5), "0,75") << "headings are not summed";

  QWidget form;
  // The list joins a form so TranslateForm reaches it, and it is detached at the end because a
  // QWidget deletes its children, which would destroy this fixture member a second time.
  list.setParent(&form);
  TranslateForm(&form, Language::Italian);
  EXPECT_EQ(list.FooterText(4), "Totale:");
  // The column headers are relabelled along with the footer.
  EXPECT_EQ(list.Model()->headerData(3, Qt::Horizontal, Qt::DisplayRole), "Quantità");
  list.setParent(nullptr);
}

TEST_F(TreeListTest, AmountFooterFollowsTheShownCurrency) {
  // The two totals add up to 3872,27: shown as 3.872,27 with showEuro set and as 3.872 without it.
  first->SetValue(5, "1.936");
  second->SetValue(5, "1.936,27");
  list.SetFooter(5, FooterAmountSum(5));
  // The global display setting is saved here and restored after the loop, so other tests are not
  // affected.
  const bool wasEuro = Display().showEuro;
  for (const auto& [euro, expected] : {std::pair{false, "3.872"}, std::pair{true, "3.872,27"}}) {
    Display().showEuro = euro;
    // The footer is computed when it is set, so it is set again after each switch.
    list.SetFooter(5, FooterAmountSum(5));  // recomputed when set
    EXPECT_EQ(list.FooterText(5), expected);
  }
  Display().showEuro = wasEuro;
}

TEST_F(TreeListTest, TextDisplayKeepsTheListFontInItsViewWhenRelabelled) {
  FormLook look;
  look.textFont = QFont("DejaVu Sans", 13);
  look.textBackground = QColor(255, 255, 224);
  // A global form look is set here and reset to the default at the end of the test.
  SetCurrentFormLook(look);
  QWidget form;
  list.setParent(&form);
  // After the relabel, the view must keep the 13-point font and the light base colour of the
  // text-display look.
  MarkTextDisplay(&list);
  TranslateForm(&form, Language::German);
  EXPECT_EQ(list.View()->font().pointSize(), 13);
  EXPECT_EQ(list.View()->palette().color(QPalette::Base), QColor(255, 255, 224));
  EXPECT_EQ(list.Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole), "Kode");
  list.setParent(nullptr);
  SetCurrentFormLook(FormLook{});
}

// Events are processed after the key so that deferred reactions, such as an editor closing, finish
// before the checks.
void Press(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QApplication::processEvents();
}

TEST_F(TreeListTest, ForwardsCommandKeysToTheOwner) {
  std::vector<std::string> heard;
  QObject::connect(&list, &TTreeList::NodeActivated,
                   [&](TTreeNode* node) { heard.push_back("open " + node->Value(0)); });
  QObject::connect(&list, &TTreeList::InsertPressed, [&] { heard.push_back("insert"); });
  QObject::connect(&list, &TTreeList::DeletePressed, [&] { heard.push_back("delete"); });
  QObject::connect(&list, &TTreeList::KeyPressed, [&](int key, Qt::KeyboardModifiers) {
    // For example Key_F5 - Key_F1 + 1 = 5 gives "F5".
    heard.push_back("F" + std::to_string(key - Qt::Key_F1 + 1));
  });
  // Return and Enter act on the focused row, so both should report 01.02.03.
  list.SetFocusedNode(second);
  for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_F5,
                  Qt::Key_F12, Qt::Key_F2}) {
    Press(list.View(), key);
  }
  const std::vector<std::string> expected = {
      "open 01.02.03", "open 01.02.03", "insert", "delete", "F5", "F12"};
  EXPECT_EQ(heard, expected) << "F2 stays the edit key";
}

TEST_F(TreeListTest, SelectionIsReportedInListOrder) {
  list.SetMultiSelect(true);
  // The rows are selected in the order second, chapter, first, but they are reported in list
  // order.
  list.SetSelected(second, true);
  list.SetSelected(chapter, true);
  list.SetSelected(first, true);
  EXPECT_EQ(list.SelectedNodes(), (std::vector<TTreeNode*>{chapter, first, second}));

  list.SetFocusedNode(first);
  EXPECT_EQ(list.FocusedNode(), first);
  // Focusing a row drops the other selected rows and expands its ancestors.
  EXPECT_EQ(list.SelectedNodes(), std::vector<TTreeNode*>{first}) << "focusing selects only it";
  EXPECT_TRUE(list.IsExpanded(subChapter)) << "the focused row is made visible";

  list.SetMultiSelect(false);
  list.SetSelected(second, true);
  // With single selection the one selected row is cleared, leaving none.
  list.ClearSelection();
  EXPECT_TRUE(list.SelectedNodes().empty());
}

// Opens the editor of a cell, types, and closes it with Enter.
void TypeIntoCell(TTreeList& list, TTreeNode* node, int column, const QString& text) {
  // ASSERT_NE inside this void helper only leaves the helper, so the calling test goes on and
  // fails at its own checks.
  list.EditCell(node, column);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr) << "no editor opened";
  editor->setText(text);
  Press(editor, Qt::Key_Return);
}

TEST_F(TreeListTest, OwnerDecidesAboutEveryEdit) {
  testing::ShowActive(list);
  list.Expand(chapter, true);
  struct Case {
    TEditVerdict verdict;
    const char* reformatted;  // the owner's text, nullptr: as typed
    const char* stored;
    bool editorReopened;
  };
  // Accept with no new text stores what was typed; Accept with the owner's text stores "12,50";
  // Refuse keeps "8,00"; KeepEditing also keeps "8,00" and reopens the editor holding the typed
  // text.
  const Case cases[] = {
      {TEditVerdict::Accept, nullptr, "12,5", false},
      {TEditVerdict::Accept, "12,50", "12,50", false},
      {TEditVerdict::Refuse, nullptr, "8,00", false},
      {TEditVerdict::KeepEditing, nullptr, "8,00", true},
  };
  for (const Case& c : cases) {
    // Each case starts from the same stored value.
    first->SetValue(4, "8,00");
    std::vector<std::string> heard;
    // The connection is removed at the end of each pass, because the lambda refers to that pass's
    // case and vector.
    auto connection = QObject::connect(
        &list, &TTreeList::Edited, [&](TTreeNode* node, int column, TEditOutcome* outcome) {
          heard.push_back(node->Value(0) + " " + std::to_string(column) + " " +
                          outcome->text.toStdString());
          outcome->verdict = c.verdict;
          if (c.reformatted != nullptr) outcome->text = c.reformatted;
        });
    TypeIntoCell(list, first, 4, "12,5");
    // The verdict may be acted on later, for example by reopening the editor, so pending events
    // run before the checks.
    QApplication::processEvents();
    EXPECT_EQ(heard, std::vector<std::string>{"01.02.01 4 12,5"});
    EXPECT_EQ(first->Value(4), c.stored);
    auto* reopened = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_EQ(reopened != nullptr, c.editorReopened);
    if (reopened != nullptr) {
      EXPECT_EQ(reopened->text(), "12,5") << "the typed text is kept";
      // Escape closes the reopened editor so that the next case starts without one.
      Press(reopened, Qt::Key_Escape);
    }
    QObject::disconnect(connection);
  }
}

TEST_F(TreeListTest, OwnerMayRefuseToOpenAnEditorAndUnchangedTextIsNoEdit) {
  testing::ShowActive(list);
  list.Expand(chapter, true);
  int edits = 0;
  QObject::connect(&list, &TTreeList::Edited, [&] { ++edits; });
  auto refusal =
      QObject::connect(&list, &TTreeList::EditStarting,
                       [](TTreeNode*, int column, bool* allowed) { *allowed = column != 3; });
  list.EditCell(first, 3);
  EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
  // Column 5 stays closed even though the owner has not refused it.
  list.EditCell(first, 5);  // not an editable column
  EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
  QObject::disconnect(refusal);
  first->SetValue(4, "8,00");
  // Committing the same text that is already stored must not emit Edited.
  TypeIntoCell(list, first, 4, "8,00");
  EXPECT_EQ(edits, 0);
}

TEST_F(TreeListTest, TypingOnARowEditsItsTypingColumnAndEnterTakesTheTextOnce) {
  testing::ShowActive(list);
  list.Expand(chapter, true);
  // Typing on a row edits column 4, wherever the current cell is.
  list.SetTypingColumn(4);
  std::vector<std::string> heard;
  QObject::connect(&list, &TTreeList::Edited,
                   [&](TTreeNode* node, int column, TEditOutcome* outcome) {
                     heard.push_back(node->Value(0) + " " + std::to_string(column) + " " +
                                     outcome->text.toStdString());
                   });
  // Collects Qt's warnings for the rest of the test; none may mention the editor.
  testing::QtWarnings warnings;
  // The row is focused on another column, as a click there leaves it.
  list.View()->setCurrentIndex(list.Model()->IndexOf(first, 1));
  list.View()->setFocus();
  // Each character goes to whichever widget has the focus, so the first key opens the editor and
  // the others land in it; all three must arrive.
  testing::TypeKeys(list.View(), "7,5");
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr) << "typing opened the editor";
  EXPECT_EQ(editor->text(), "7,5") << "no typed character is lost";
  Press(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(heard, std::vector<std::string>{"01.02.01 4 7,5"});
  EXPECT_EQ(first->Value(4), "7,5");
  // After Return the editor is gone and the text was reported exactly once.
  EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
  EXPECT_EQ(warnings.About("editor"), std::vector<std::string>{});

  // Without a typing column, typing only searches the rows.
  list.SetTypingColumn(-1);
  list.View()->setFocus();
  // With the typing column at -1, a key must not open any editor.
  testing::TypeKeys(list.View(), "9");
  EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
}

// Builds a drag-enter or a drop event with the copy action at a viewport point; the tests send the
// enter before the drop, as a real drag does.
void SendDrop(QWidget* viewport, QEvent::Type type, const QMimeData& mime, QPoint at) {
  if (type == QEvent::DragEnter) {
    QDragEnterEvent event(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  } else {
    QDropEvent event(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }
}

TEST_F(TreeListTest, DropsHandTheDraggedRowsToTheOwnerWhoMayRefuse) {
  TTreeList target;
  target.SetColumns(EstimateColumns());
  TTreeNode* onto = AddRow(target.Rows(), nullptr, kKindHeading, "09");
  // Only a list marked as a drop target takes drops; it is shown at a fixed size so its row has an
  // on-screen rectangle.
  target.SetDropTarget(true);
  target.resize(400, 300);
  testing::ShowActive(target);

  list.Expand(chapter, true);
  TDraggedRows dragged{7, {DraggedRowOf(*first), DraggedRowOf(*second)}};
  QMimeData mime;
  mime.setData(kTreeRowsMimeType, EncodeDraggedRows(dragged));
  QMimeData damaged;
  // Only the first 20 bytes of a valid payload: the mime type is right but the data is cut short.
  damaged.setData(kTreeRowsMimeType, EncodeDraggedRows(dragged).left(20));
  QMimeData foreign;
  foreign.setText("01.02.01");

  struct Case {
    const QMimeData* mime;
    bool ownerAccepts;
    bool dropped;
  };
  // Only a valid payload accepted by the owner is dropped: refused, cut-short and plain-text drops
  // all produce nothing.
  const Case cases[] = {
      {&mime, true, true}, {&mime, false, false}, {&damaged, true, false}, {&foreign, true, false}};
  // The centre of the target's only row, so that row is where the drop lands.
  const QPoint overFirstRow = target.View()->visualRect(target.Model()->IndexOf(onto)).center();
  for (const Case& c : cases) {
    std::vector<TDraggedRows> drops;
    TTreeNode* dropTarget = nullptr;
    auto check = QObject::connect(&target, &TTreeList::DropChecking,
                                  [&](const TDraggedRows&, TTreeNode*, TTreeList*, bool* accepted) {
                                    *accepted = c.ownerAccepts;
                                  });
    auto drop = QObject::connect(&target, &TTreeList::RowsDropped,
                                 [&](const TDraggedRows& rows, TTreeNode* at, TTreeList*) {
                                   drops.push_back(rows);
                                   dropTarget = at;
                                 });
    SendDrop(target.View()->viewport(), QEvent::DragEnter, *c.mime, overFirstRow);
    SendDrop(target.View()->viewport(), QEvent::Drop, *c.mime, overFirstRow);
    // ASSERT stops the test when the count is wrong, so drops[0] is read only when a drop was
    // recorded.
    ASSERT_EQ(drops.size(), c.dropped ? 1u : 0u);
    if (c.dropped) {
      EXPECT_EQ(drops[0], dragged);
      // Hidden values travel with the dragged rows.
      EXPECT_EQ(drops[0].rows[1].hidden[0], "key 01.02.03");
      EXPECT_EQ(dropTarget, onto);
    }
    // The handlers refer to this pass's locals, so they are removed before the next pass.
    QObject::disconnect(check);
    QObject::disconnect(drop);
  }
}

// Rows filled on demand: a shown list writes the texts of the rows it
// paints and of rows the owner reads, not of every row, and shows them as
// rows filled at once.
struct NumberedSource : TRowSource {
  // Mutable because Fill is const; it records the key of every row filled.
  mutable std::vector<std::size_t> filled;
  void Fill(std::size_t key, TTreeNode& row) const override {
    filled.push_back(key);
    const std::string code = "01." + std::to_string(key);
    // Fills columns 0, 1 and 5 and hidden value 0, and sets the kind to position; key 4321 gives
    // "01.4321", "Text\r\n01.4321" and "4.321,00".
    row.FillNew({{0, code}, {1, "Text\r\n" + code}, {5, FormatQuantity(double(key))}},
                {{0, "key " + code}}, kKindPosition);
    row.SetColors(0, {Rgb(0, 0, 255), kNoColor, kNoColor});
  }
};

TEST(TreeListOnDemand, ShownListWritesOnlyTheRowsItReads) {
  testing::TestApp();
  TTreeList list;
  list.SetColumns(EstimateColumns());
  list.resize(600, 300);
  auto source = std::make_shared<NumberedSource>();
  {
    TTreeRowsUpdate bulk(list.Rows());
    list.Rows().SetRowSource(source);
    // The row at each top-level index gets that index as its key, so Top(4321) is filled from key
    // 4321.
    for (std::size_t key = 0; key < 5000; ++key) list.Rows().Add()->FillOnDemand(key, 'P');
  }
  testing::ShowActive(list);
  // Painting now fills only the visible rows: some are filled, but fewer than 200 of the 5000.
  list.View()->viewport()->repaint();
  EXPECT_FALSE(source->filled.empty()) << "the rows painted";
  EXPECT_LT(source->filled.size(), 200u) << "rows out of sight stay unwritten";

  const TTreeListModel& model = *list.Model();
  TTreeNode* far = list.Rows().Top(4321);
  EXPECT_EQ(model.data(model.IndexOf(far, 0), Qt::DisplayRole), QString("01.4321"));
  // The memo column shows the stored "\r\n" as "\n".
  EXPECT_EQ(model.data(model.IndexOf(far, 1), Qt::DisplayRole), QString("Text\n01.4321"));
  EXPECT_EQ(model.data(model.IndexOf(far, 5), Qt::DisplayRole), QString("4.321,00"));
  EXPECT_EQ(model.data(model.IndexOf(far, 0), Qt::ForegroundRole), QColor(0, 0, 255));
  EXPECT_EQ(model.data(model.IndexOf(far, 0), TTreeListModel::KindRole), QString("P"));
  // Searching by hidden value must also reach rows that have not been filled yet.
  EXPECT_EQ(list.Rows().FindByHidden(0, "key 01.4999"), list.Rows().Top(4999));
  list.SetFocusedNode(list.Rows().Top(4998));
  // Reading the focused row's value fills that row.
  EXPECT_EQ(list.FocusedNode()->Value(0), "01.4998");
}

// Decoding returns a value that tests false on failure and compares equal to the encoded rows on
// success.
TEST(TreeListDrag, DamagedBytesNeverDecode) {
  TDraggedRows rows{3, {{'P', {"01.02", "Text\r\nmehr", "m"}, {"", "0102"}}, {'T', {}, {}}}};
  const QByteArray bytes = EncodeDraggedRows(rows);
  EXPECT_EQ(DecodeDraggedRows(bytes), rows);
  // Every prefix is rejected, the empty one included.
  for (qsizetype length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(DecodeDraggedRows(bytes.left(length))) << "cut at " << length;
  }
  QByteArray trailing = bytes + "x";
  // One extra byte after valid data is rejected too.
  EXPECT_FALSE(DecodeDraggedRows(trailing));
  QByteArray huge = bytes;
  huge[12] = '\x7f';  // row count far beyond any drag
  EXPECT_FALSE(DecodeDraggedRows(huge));
}

}  // namespace
}  // namespace valmor
