#include "texts/ui/worktxt_mask.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <fstream>

#include "../catalogue_fixture.h"
#include "foundation/formatting.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/status_panels.h"
#include "qt_test_app.h"
#include "texts/catalogue_tree.h"
#include "texts/ui/imp_fxt_mask.h"
#include "texts/ui/imp_text_mask.h"
#include "texts/ui/new_txt_mask.h"
#include "texts/ui/suche_t_mask.h"

namespace valmor {
namespace {

using store::TextKind;
using texts::Layout;

// The editor on a standard archive made in the test, with the message boxes
// scripted: questions are answered from `answers_`, every message recorded.
class WorktxtMaskTest : public texts::CatalogueFixture {
 protected:
  // Message box questions take their answers from the front of answers_, one for each question,
  // and count as No once answers_ is empty. Every text shown is recorded in messages_.
  void SetUp() override {
    testing::TestApp();
    CatalogueFixture::SetUp();
    Display().showEuro = false;
    SetMessageScript([this](MessageKind kind, const QString& text) {
      messages_.push_back(text.toStdString());
      if (kind != MessageKind::kQuestion) return true;
      const bool yes = !answers_.empty() && answers_.front();
      if (!answers_.empty()) answers_.erase(answers_.begin());
      return yes;
    });
    MakeArchive(TextKind::kStandard, "cat");
    Put(TextKind::kStandard, "01.00.00.00", "Erdarbeiten", "Scavi");
    Put(TextKind::kStandard, "01.02.03.04", "Aushub", "Scavo", 10000);
    TextEditorContext context;
    context.texts = &texts_;
    context.textsFolder = folder_.Path();
    context.projectStandardName = "cat";
    editor_ = std::make_unique<TWorktxtMask>(context);
    // Prepare names the archive and its slot, then LoadLists fills the lists. Tests that change
    // the archive or the context call the pair again.
    editor_->Prepare("cat", TextKind::kStandard);
    editor_->LoadLists();
  }
  void TearDown() override {
    SetMessageScript({});
    editor_.reset();
    CatalogueFixture::TearDown();
  }

  // Returns the lower list's node for a dotted code, through InsertTextNode on the code's storage
  // form.
  TTreeNode* Node(const char* code) {
    return texts::InsertTextNode(editor_->Lower()->Rows(), CodeToStorage(code));
  }
  // Focusing a node is how the tests pick the entry that EditFocused, DeleteFocused and
  // CopyFocused act on.
  void Focus(const char* code) { editor_->Lower()->SetFocusedNode(Node(code)); }

  std::unique_ptr<TWorktxtMask> editor_;
  std::vector<std::string> messages_;
  std::vector<bool> answers_;
};

// The same input is saved once as a position and once as a heading. Only the position shows its
// price in the list, although both had 10.000 typed.
TEST_P(WorktxtMaskTest, InsertPositionAndHeading) {
  struct Case {
    const char* code;
    char kind;
    const char* price;
  };
  for (const Case& c :
       {Case{"01.02.03.05", kKindPosition, "10.000"}, Case{"01.03.00.00", kKindHeading, ""}}) {
    SCOPED_TRACE(c.code);
    editor_->InsertRecord();
    ASSERT_TRUE(editor_->OnEditPage());
    editor_->CodeField()->setText(c.code);
    editor_->UnitGerman()->setEditText("m³");
    editor_->UnitItalian()->setEditText("mc");
    editor_->PriceLire()->setText("10.000");
    // setText does not emit editingFinished, so the signal is raised by hand to run the euro
    // conversion: 10.000 lire show as 5,16.
    emit editor_->PriceLire()->editingFinished();
    EXPECT_EQ(editor_->PriceEuro()->text(), "5,16");
    editor_->GermanText()->setPlainText("Neu\nzweite Zeile");
    editor_->ItalianText()->setPlainText("Nuovo");
    editor_->Save();  // F12
    EXPECT_FALSE(editor_->OnEditPage());
    const auto stored = texts_.Read(c.code, TextKind::kStandard);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->price, 10000);
    // The plain text's "\n" is stored as "\r\n".
    EXPECT_EQ(stored->fullGerman, "Neu\r\nzweite Zeile");
    EXPECT_EQ(stored->unitItalian, "mc");
    TTreeNode* node = editor_->Lower()->FocusedNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Value(texts::kCodeColumn), c.code);
    EXPECT_EQ(node->Kind(), c.kind);
    EXPECT_EQ(node->Value(texts::kPriceColumn), c.price);
    // The text column shows only the first line of the German text.
    EXPECT_EQ(node->Value(texts::kTextColumn), "Neu");
  }
  // A taken or malformed code keeps the page open.
  editor_->InsertRecord();
  editor_->CodeField()->setText("01.02.03.04");
  EXPECT_FALSE(editor_->SaveRecord());
  EXPECT_TRUE(editor_->OnEditPage());
  EXPECT_EQ(editor_->StatusPanels()->PanelText(0), "Kode schon vorhanden");
}

// On the last entry, moving next shows "Ende der Liste" and keeps the page. Leaving with a change
// asks whether to save, with Yes as the default: No drops the change, Yes stores it.
TEST_P(WorktxtMaskTest, EditLeaveAndWalk) {
  Focus("01.02.03.04");
  editor_->EditFocused();
  ASSERT_TRUE(editor_->OnEditPage());
  EXPECT_TRUE(editor_->CodeField()->isReadOnly());
  EXPECT_EQ(editor_->GermanText()->toPlainText(), "Aushub");
  EXPECT_FALSE(editor_->RecordModified());
  editor_->MoveToNeighbour(true);
  EXPECT_EQ(messages_, std::vector<std::string>{"Ende der Liste"});
  EXPECT_TRUE(editor_->OnEditPage());

  editor_->GermanText()->setPlainText("Aushub geändert");
  answers_ = {false};  // "Wollen Sie die Änderungen speichern" - No
  editor_->reject();   // Esc
  // The default answer is what Enter would choose in the real box; the script only records it.
  EXPECT_EQ(LastQuestionDefault(), QuestionDefault::kYes) << "Enter would have saved";
  EXPECT_FALSE(editor_->OnEditPage());
  EXPECT_EQ(texts_.Read("01.02.03.04", TextKind::kStandard)->fullGerman, "Aushub");

  editor_->EditFocused();
  editor_->GermanText()->setPlainText("Aushub geändert");
  answers_ = {true};
  editor_->reject();
  EXPECT_EQ(texts_.Read("01.02.03.04", TextKind::kStandard)->fullGerman, "Aushub geändert");

  // Previous skips the missing headings and lands on the first heading;
  // asked about a change on the way, Enter saves.
  editor_->EditFocused();
  editor_->GermanText()->setPlainText("Aushub zuletzt");
  answers_ = {true};
  // Moving back with a change saves it on Yes, then passes over the missing headings 01.02.03 and
  // 01.02 and lands on 01.00.00.00.
  editor_->MoveToNeighbour(false);
  EXPECT_EQ(LastQuestionDefault(), QuestionDefault::kYes);
  EXPECT_EQ(texts_.Read("01.02.03.04", TextKind::kStandard)->fullGerman, "Aushub zuletzt");
  EXPECT_EQ(editor_->CodeField()->text(), "01.00.00.00");
}

TEST_P(WorktxtMaskTest, OpeningReportsCodesHeldTwiceAndMendsThemOnConsent) {
  // Puts a second record under a code that is already held, so the archive holds that code twice.
  Put(TextKind::kStandard, "01.02.03.04", "Aushub, zweite Fassung", "Scavo bis", 1);
  ui_.AddAnswer(true);
  editor_->Prepare("cat", TextKind::kStandard);
  editor_->LoadLists();
  const auto questions = ui_.Texts(ScriptedInteraction::Kind::Question);
  ASSERT_EQ(questions.size(), 1u);
  // This question goes to the fixture's ui_, not to the message box script, and ui_ answers Yes.
  EXPECT_NE(questions[0].find("mehrmals vorhanden"), std::string::npos);
  EXPECT_NE(questions[0].find("01.02.03.04"), std::string::npos);
  EXPECT_TRUE(texts_.DuplicateCodes(TextKind::kStandard).empty());
  // Mending keeps the first record, "Aushub", and drops the second version.
  EXPECT_EQ(texts_.Read("01.02.03.04", TextKind::kStandard)->fullGerman, "Aushub");
  editor_->LoadLists();
  // A second LoadLists without Prepare does not ask again.
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Question).size(), 1u) << "once per opening";
}

TEST_P(WorktxtMaskTest, DeleteAsksAndFollowsTheLock) {
  // A second database engine opens the same archive, as another program would.
  store::TMainDB otherEngine;
  store::TTextDB other(otherEngine, ui_);
  other.SetTextsFolder(folder_.Path());
  // Open returns the archive's structure, and an empty string when the archive cannot be opened.
  ASSERT_FALSE(other.Open(folder_.Path() / "d" / "cat", TextKind::kStandard).empty());
  Focus("01.02.03.04");
  answers_ = {true};
  editor_->DeleteFocused();
  // While the other engine holds the archive, the delete is refused with a message about other
  // users, even though Yes was answered.
  EXPECT_TRUE(texts_.Exists("01.02.03.04", TextKind::kStandard)) << "another program reads";
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("anderen Benutzer"), std::string::npos);
  other.Close(TextKind::kStandard);

  messages_.clear();
  answers_ = {true};
  editor_->DeleteFocused();
  EXPECT_EQ(messages_, std::vector<std::string>{"Position löschen?"});
  EXPECT_FALSE(texts_.Exists("01.02.03.04", TextKind::kStandard));
  TTreeNode* node = editor_->Lower()->FocusedNode();
  // The deleted entry stays in the list as a missing node with a placeholder text.
  EXPECT_EQ(node->Kind(), kKindMissing);
  EXPECT_EQ(node->Value(texts::kTextColumn), "--- NICHT VORHANDEN ---");
  messages_.clear();
  editor_->DeleteFocused();
  editor_->EditFocused();
  // On a missing node, delete and edit open no message and no page.
  EXPECT_TRUE(messages_.empty()) << "a missing node only beeps";
  EXPECT_FALSE(editor_->OnEditPage());
}

TEST_P(WorktxtMaskTest, CopyFromTheOtherArchiveAndUnderAnotherCode) {
  MakeArchive(TextKind::kStandardSecond, "other");
  Put(TextKind::kStandardSecond, "01.02.03.04", "schon da");
  Put(TextKind::kStandardSecond, "01.02.03.07", "Beton", "calcestruzzo", 7);
  Put(TextKind::kStandardSecond, "01.02.03.08", "Stahl", "acciaio", 8);
  // The other archive is closed in the fixture's database so that OpenOtherTable opens it itself.
  texts_.Close(TextKind::kStandardSecond, store::TextTable::kItalian);
  texts_.Close(TextKind::kStandardSecond);
  ASSERT_TRUE(editor_->OpenOtherTable(TextKind::kStandardSecond, folder_.Path() / "d" / "other",
                                      "Standardtexte other"));
  // The group import action appears once another archive is open.
  EXPECT_TRUE(editor_->Action("GroupImport")->isVisible());

  TTreeRows& upper = editor_->Upper()->Rows();
  std::vector<TTreeNode*> nodes;
  for (const char* code : {"01.02.03.04", "01.02.03.07", "01.02.03.08"}) {
    nodes.push_back(texts::InsertTextNode(upper, CodeToStorage(code)));
  }
  editor_->CopyFromUpper(nodes);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(texts_.Read("01.02.03.07", TextKind::kStandard)->fullItalian, "calcestruzzo");
  EXPECT_EQ(texts_.Read("01.02.03.04", TextKind::kStandard)->fullGerman, "Aushub");
  editor_->CopyFromUpper({nodes[0]});
  // Copying that code on its own reports it instead.
  EXPECT_EQ(messages_, std::vector<std::string>{"Text schon vorhanden"});

  editor_->SetNewCodeAsker([](const std::string&) { return CodeToStorage("01.02.03.09"); });
  Focus("01.02.03.04");
  editor_->CopyFocused();
  EXPECT_EQ(texts_.Read("01.02.03.09", TextKind::kStandard)->fullGerman, "Aushub");
  EXPECT_EQ(editor_->Lower()->FocusedNode()->Value(texts::kCodeColumn), "01.02.03.09");
  EXPECT_TRUE(texts_.Exists("01.02.03.04", TextKind::kStandard));

  // The same archive cannot be opened beside itself.
  EXPECT_FALSE(editor_->OpenOtherTable(TextKind::kStandardSecond, folder_.Path() / "d" / "cat",
                                       "Standardtexte cat"));
  EXPECT_EQ(messages_.back(), "Nicht die gleichen Standardtexte öffnen");
}

TEST_P(WorktxtMaskTest, EditPageFieldsFollowTheEntryFieldRules) {
  // The registry is reset so that only this editor's fields are listed. show() registers them, in
  // tab order.
  FieldRegistry::Instance().Reset();
  editor_->show();
  const std::vector<TEntryField*> fields = FieldRegistry::Instance().Fields(editor_.get());
  std::vector<std::string> names;
  for (TEntryField* field : fields) names.push_back(field->objectName().toStdString());
  EXPECT_EQ(names, (std::vector<std::string>{"EdKode", "EdMassDeutsch", "EdMassItalienisch",
                                             "EdPreisLire", "EdPreisEuro"}));

  editor_->InsertRecord();
  TStatusPanels* status = FieldRegistry::Instance().StatusOf(editor_.get());
  ASSERT_NE(status, nullptr);
  // Status panel 2 names the mode of the edit page: insert here, and modify after EditFocused.
  EXPECT_EQ(status->PanelText(2), "Inserimento");
  // Enter leaves the code for the German unit.
  editor_->CodeField()->setFocus();
  editor_->CodeField()->setText("01.02.03.05");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor_->CodeField(), &enter);
  // Enter on the code moves to the next field of the registry, the German unit's line edit.
  EXPECT_EQ(FieldRegistry::Instance().Neighbour(editor_->CodeField(), true),
            editor_->UnitGerman()->lineEdit());
  // The price of the archive's currency (lire) takes its default and
  // decimals on leaving; the other one only shows.
  TEntryField* price = editor_->PriceLire();
  price->setText("  ");
  // Leaving a blank price fills in 0, and "1234,5" is rounded to the archive's lire with no
  // decimals and a thousands dot: "1.235". The euro field is read-only.
  EXPECT_TRUE(price->ApplyLeaveRules());
  EXPECT_EQ(price->text(), "0");
  price->setText("1234,5");
  price->ApplyLeaveRules();
  EXPECT_EQ(price->text(), "1.235");
  EXPECT_TRUE(editor_->PriceEuro()->isReadOnly());
  editor_->LeaveEditPage();

  Focus("01.02.03.04");
  editor_->EditFocused();
  EXPECT_EQ(status->PanelText(2), "Modifica");
  editor_->LeaveEditPage();
  EXPECT_EQ(status->PanelText(2), "");
  editor_->hide();
}

// A refused code keeps the focus and its message stands in the status bar;
// the field's hint, shown as the focus comes back, does not replace it.
TEST_P(WorktxtMaskTest, CodeErrorsStayReadableWhenEnterLeavesTheCode) {
  FieldRegistry::Instance().Reset();
  // The window is shown active so that hasFocus can report true.
  testing::ShowActive(*editor_);
  TStatusPanels* status = FieldRegistry::Instance().StatusOf(editor_.get());
  ASSERT_NE(status, nullptr);
  for (const auto& [typed, message] :
       {std::pair{"01.02.03.04", "Kode schon vorhanden"}, {"XY", "Kode ist nicht korrekt"}}) {
    SCOPED_TRACE(typed);
    editor_->InsertRecord();
    editor_->CodeField()->setFocus();
    // Focus changes are delivered through the event loop, so events are processed before focus is
    // checked.
    QApplication::processEvents();
    ASSERT_TRUE(editor_->CodeField()->hasFocus());
    editor_->CodeField()->setText(typed);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor_->CodeField(), &enter);
    QApplication::processEvents();
    EXPECT_TRUE(editor_->CodeField()->hasFocus());
    // Both the taken code and the malformed code keep the focus on the code field and leave their
    // message in panel 0.
    EXPECT_EQ(status->PanelText(0), message);
    // Saving with the same code shows the message again.
    EXPECT_FALSE(editor_->SaveRecord());
    EXPECT_EQ(status->PanelText(0), message);
    // The code is cleared before leaving so that the next round starts from an empty page.
    editor_->CodeField()->clear();
    editor_->LeaveEditPage();
  }
  // A good code passes on to the German unit, whose hint takes the panel.
  editor_->InsertRecord();
  editor_->CodeField()->setFocus();
  editor_->CodeField()->setText("01.02.03.09");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor_->CodeField(), &enter);
  QApplication::processEvents();
  EXPECT_TRUE(editor_->UnitGerman()->lineEdit()->hasFocus());
  // Once a good code passes, the German unit's hint takes over panel 0.
  EXPECT_EQ(status->PanelText(0), "Maßeinheit deutsch");
  editor_->LeaveEditPage();
  editor_->hide();
}

TEST_P(WorktxtMaskTest, ProjectTextsComeFromTheProjectPicker) {
  const std::filesystem::path project = folder_.Path() / "Schule Brixen";
  std::filesystem::create_directories(project);
  // A second project archive is created in a project folder for the chooser to return.
  ASSERT_TRUE(texts_.Create(project / "text", NewLayout(), TextKind::kProjectSecond,
                            std::string(kDefaultKeyFormat), NewLayout()));
  int asked = 0;
  // The chooser is asked once, and its path with a trailing slash is enough to open the project's
  // texts without a message.
  editor_->SetProjectChooser([&] {
    ++asked;
    return project.string() + "/";
  });
  editor_->OpenOtherArchive(TextKind::kProjectSecond);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(editor_->OtherSlot(), TextKind::kProjectSecond);
  EXPECT_TRUE(messages_.empty());
}

// "Drucken" prints the edited archive, "Anderen Text drucken" the other one,
// "Position drucken" one entry; without the catalogue list they stay disabled.
TEST_P(WorktxtMaskTest, PrintEntriesHandTheArchiveAndTheEntryOn) {
  // Before a context supplies printCatalogue, Print is disabled.
  EXPECT_FALSE(editor_->Action("Print")->isEnabled());
  std::vector<std::string> printed;
  TextEditorContext context;
  context.texts = &texts_;
  context.textsFolder = folder_.Path();
  context.projectStandardName = "cat";
  // Each print is recorded as the slot number, the code, and whether a code picker was passed.
  context.printCatalogue = [&](TextKind slot, const std::string& code,
                               TextEditorContext::CodePicker pick) {
    printed.push_back(std::to_string(static_cast<int>(slot)) + " " + code + " " +
                      (pick ? "picker" : "none"));
  };
  editor_->SetContext(context);
  editor_->Prepare("cat", TextKind::kStandard);
  editor_->LoadLists();
  ASSERT_TRUE(editor_->Action("Print")->isEnabled());
  editor_->Action("Print")->trigger();
  // "Drucken" gives an empty code and PrintCatalogue gives the storage code. Both go to slot 0,
  // the edited archive, and both carry a picker.
  editor_->PrintCatalogue(TextKind::kStandard, CodeToStorage("01.02.03.04"));
  EXPECT_FALSE(editor_->Action("PrintOther")->isVisible());
  // With no other archive open, the action is hidden and triggering it records nothing.
  editor_->Action("PrintOther")->trigger();  // no other archive: nothing

  MakeArchive(TextKind::kStandardSecond, "other");
  texts_.Close(TextKind::kStandardSecond, store::TextTable::kItalian);
  texts_.Close(TextKind::kStandardSecond);
  ASSERT_TRUE(editor_->OpenOtherTable(TextKind::kStandardSecond, folder_.Path() / "d" / "other",
                                      "Standardtexte other"));
  EXPECT_TRUE(editor_->Action("PrintOther")->isVisible());
  editor_->Action("PrintOther")->trigger();
  // The third record, slot 1 with no code, comes from "Anderen Text drucken" once the other
  // archive is open.
  EXPECT_EQ(printed, (std::vector<std::string>{"0  picker", "0 " + CodeToStorage("01.02.03.04") +
                                                                 " picker",
                                               "1  picker"}));
}

INSTANTIATE_TEST_SUITE_P(Layouts, WorktxtMaskTest, ::testing::Values(Layout::kNew, Layout::kOld),
                         texts::LayoutName);

// Dialog tests on the catalogue fixture, without an editor.
class TextDialogsTest : public texts::CatalogueFixture {
 protected:
  void SetUp() override {
    testing::TestApp();
    CatalogueFixture::SetUp();
  }
};

// For special archives the dialog starts with euro, and the layout choice is enabled only for
// lire. The archive is created with structure row 2, and opening it returns the structure of the
// chosen layout. A second save under the same name is refused with a message and creates nothing.
TEST_P(TextDialogsTest, NewArchiveDialogFollowsTheCurrency) {
  TNewTxtMask dialog(texts_, folder_.Path());
  dialog.Prepare(TextKind::kSpecial);
  EXPECT_TRUE(dialog.Euro()->isChecked());
  EXPECT_FALSE(dialog.NewLayout()->isEnabled());
  dialog.Lire()->setChecked(true);
  EXPECT_TRUE(dialog.NewLayout()->isEnabled());
  dialog.NewLayout()->setChecked(NewLayout());
  dialog.NameField()->setText("neu");
  dialog.Structures()->setCurrentRow(2);
  dialog.Save();
  EXPECT_EQ(dialog.Created(), "neu");
  const std::string opened = texts_.Open(folder_.Path() / "sp" / "neu", TextKind::kSpecial);
  EXPECT_EQ(opened, NewLayout() ? "N4  SN3SN2SN2SN2" : "O4M0SN2SN2SN2SN2");
  std::vector<std::string> messages;
  SetMessageScript([&](MessageKind, const QString& text) {
    messages.push_back(text.toStdString());
    return true;
  });
  dialog.Prepare(TextKind::kSpecial);
  dialog.NameField()->setText("neu");
  dialog.Save();
  SetMessageScript({});
  EXPECT_EQ(messages, std::vector<std::string>{"Datei mit diesem Name schon vorhanden"});
  EXPECT_TRUE(dialog.Created().empty());
}

// A picker asked for positions refuses a heading with a status message and accepts a position.
// Preparing again reuses the built tree; Refresh rebuilds it, and after ResetCodePicker the next
// Prepare rebuilds it too.
TEST_P(TextDialogsTest, CodePickerAcceptsPositionsOnlyAndCachesItsTree) {
  MakeArchive(TextKind::kSpecial, "sp");
  Put(TextKind::kSpecial, "01.00.00.00", "Kapitel");
  Put(TextKind::kSpecial, "01.01.01.01", "Position", "", 3);
  TSucheTMask picker(texts_);
  picker.Prepare(true, TextKind::kSpecial, "01.00.00.00", nullptr);
  picker.Save();
  EXPECT_TRUE(picker.Result().empty()) << "a heading where positions are asked for";
  EXPECT_EQ(picker.StatusPanels()->PanelText(0), "Nur Texte für Positionen wählen");
  picker.List()->SetFocusedNode(texts::FindNodeByCode(picker.List()->Rows(), "01.01.01.01"));
  picker.Save();
  EXPECT_EQ(picker.Result(), "01.01.01.01");
  picker.Prepare(false, TextKind::kSpecial, "", nullptr);
  EXPECT_EQ(picker.BuildCount(), 1);
  picker.Refresh();
  EXPECT_EQ(picker.BuildCount(), 2);
  picker.ResetCodePicker();
  picker.Prepare(false, TextKind::kSpecial, "", nullptr);
  EXPECT_EQ(picker.BuildCount(), 3);
}

TEST_P(TextDialogsTest, CodePickerCopyOfALazyListLoadsTheBranchesNotExpandedYet) {
  MakeArchive(TextKind::kStandard, "std");
  Put(TextKind::kStandard, "01.00.00.00", "Erdarbeiten");
  Put(TextKind::kStandard, "01.02.03.04", "Aushub", "", 5);
  Put(TextKind::kStandard, "02.00.00.00", "Mauerwerk");
  Put(TextKind::kStandard, "02.01.01.01", "Ziegel", "", 7);
  TTreeList source;
  // Branches of the lazy tree load only when asked for. Only chapter 02 is loaded, as if the
  // caller had expanded it.
  texts::BuildLazyCatalogueTree(source.Rows(), texts_, TextKind::kStandard);
  // The caller expanded chapter 02 only.
  ASSERT_TRUE(source.Rows().Top(0)->IsLazy());
  source.Rows().LoadBranch(source.Rows().Top(1));
  TSucheTMask picker(texts_);
  // The picker copies the caller's list, keeping the branch already loaded and the lazy rows that
  // were not.
  picker.Prepare(true, TextKind::kStandard, "", &source);
  TTreeRows& rows = picker.List()->Rows();
  ASSERT_EQ(rows.TopCount(), 2);
  EXPECT_NE(texts::FindNodeByCode(rows, "02.01.00.00"), nullptr) << "the expanded branch";
  // Expanding the branches of the copy (the view may have begun) reaches
  // the positions of the chapter the caller never opened.
  for (TTreeNode* row = rows.First(); row != nullptr; row = rows.Next(row)) {
    if (row->IsLazy()) rows.LoadBranch(row);
  }
  TTreeNode* position = texts::FindNodeByCode(rows, "01.02.03.04");
  ASSERT_NE(position, nullptr);
  picker.List()->SetFocusedNode(position);
  picker.Save();
  EXPECT_EQ(picker.Result(), "01.02.03.04");
}

// On Yes the second position is not written; on No it is. The interrupt button is enabled only
// while the import runs.
TEST_P(TextDialogsTest, FxtImportStopsWhenUnterbrechenIsConfirmed) {
  MakeArchive(TextKind::kStandard, "fxt");
  texts::CatalogueEditing editing(texts_, TextKind::kStandard, ui_);
  const std::filesystem::path file = folder_.Path() / "neu.fxt";
  {
    // Written in binary so that the "\n" line ends reach the reader as they are.
    std::ofstream out(file, std::ios::binary);
    out << "@@01.01.01\n@#01\neins\n@#02\nzwei\n";
  }
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    TImpFxtMask dialog(editing, texts_);
    ScriptedInteraction ui({yes});
    dialog.SetInteraction(&ui);
    dialog.SetFileChooser([&] { return file.string(); });
    EXPECT_FALSE(dialog.InterruptButton()->isEnabled());
    // "Unterbrechen" is pressed once the import runs.
    QTimer::singleShot(0, &dialog, [&] {
      EXPECT_TRUE(dialog.InterruptButton()->isEnabled());
      dialog.InterruptButton()->click();
    });
    dialog.Save();
    EXPECT_EQ(ui.Texts(ScriptedInteraction::Kind::Question),
              std::vector<std::string>{"Wollen Sie wirklich unterbrechen?"});
    EXPECT_EQ(texts_.Exists("01.01.01.02", TextKind::kStandard), !yes);
    EXPECT_FALSE(dialog.InterruptButton()->isEnabled());
  }
}

// The group import keeps the window answering while it walks: "Unterbrechen"
// pressed while no question waits ends it before the next entry.
TEST_P(TextDialogsTest, GroupImportStopsWhenUnterbrechenIsPressedWhileItRuns) {
  // Sixty source entries give the import enough work to be interrupted. Real message handling lets
  // the click through while no question waits. The import stops before the first entry, reports
  // "Import beendet." and the dialog stays visible.
  MakeArchive(TextKind::kSpecial, "target");
  MakeArchive(TextKind::kSpecialSecond, "source");
  for (int i = 1; i <= 60; ++i) {
    Put(TextKind::kSpecialSecond, "01.01.01." + std::string(i < 10 ? "0" : "") + std::to_string(i),
        "neu");
  }
  QtInteraction qtUi;
  texts::CatalogueEditing editing(texts_, TextKind::kSpecial, qtUi);
  TSucheTMask picker(texts_);
  TImpTextMask dialog(editing, texts_, TextKind::kSpecialSecond, picker, "Sonderpositionen source");
  std::vector<std::string> messages;
  SetMessageScript([&](MessageKind, const QString& text) {
    messages.push_back(text.toStdString());
    return true;
  });
  dialog.show();
  // Pressed as soon as the import lets window messages run (first entry).
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_TRUE(dialog.InterruptButton()->isEnabled());
    dialog.InterruptButton()->click();
  });
  dialog.Save();
  SetMessageScript({});
  EXPECT_EQ(messages, std::vector<std::string>{"Import beendet."});
  EXPECT_FALSE(texts_.Exists("01.01.01.01", TextKind::kSpecial))
      << "interrupted before the first entry was written";
  EXPECT_FALSE(texts_.Exists("01.01.01.60", TextKind::kSpecial));
  EXPECT_TRUE(dialog.isVisible()) << "the dialog stays for another run";
  dialog.hide();
}

INSTANTIATE_TEST_SUITE_P(Layouts, TextDialogsTest, ::testing::Values(Layout::kNew, Layout::kOld),
                         texts::LayoutName);

}  // namespace
}  // namespace valmor
