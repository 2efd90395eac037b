// The measurement-book print dialog as the user works with it: choosing a
// book presets the range and date, a wrong range is refused, the range and
// the numbering as printed, the stored option boxes, the footer boxes, a
// working document that cannot be written, and the same document as the
// command line writes for the same choices.
#include <QApplication>
#include <QTest>

#include "accounting/ui/book_window_fixture.h"
#include "accounting/ui/msbu_print_mask.h"
#include "platform/profile/profile_file.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/message_boxes.h"
#include "qt_test_app.h"
#include "reports/font_metrics.h"

namespace valmor::accounting {
namespace {

using ::valmor::testing::ReadBytes;

// How often `piece` occurs in `text`.
int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  // Searching again from one past each match counts overlapping occurrences, so "aa" occurs twice
  // in "aaa".
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// Book 1 gets entries 1 and 2 in March 2024, and book 2 gets entries 1 to 3 on 1 to 3 April 2024,
// all of code 01020304. The final argument of Entry, when given, chooses the book.
class MsbuPrintMaskTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    Text("01020304", 10);
    Position("01020304", 10);
    Entry(1, "01020304", {"=2*3"}, 10, {2024, 3, 1});
    Entry(2, "01020304", {"=1"}, 10, {2024, 3, 9});
    for (int n = 1; n <= 3; ++n) Entry(n, "01020304", {"=1"}, 10, {2024, 4, n}, 2);
    // The working document sits in its own subfolder, created here; the blocked-folder test points
    // it elsewhere before building the dialog.
    working_ = folder_.Path() / "work" / "valmor.rtf";
    std::filesystem::create_directories(working_.parent_path());
  }
  void TearDown() override {
    mask_.reset();
    BookWindowTest::TearDown();
  }
  // Each call builds a new dialog and destroys the one before, so a reference returned by an
  // earlier call no longer holds.
  TStMsbuMask& Mask(TitleLanguage title = TitleLanguage::Bilingual) {
    TStMsbuMask::Context context{TBookPrintProject{books_, massen_, texts_, project_.string(),
                                                   folder_.Path() / "valmor.ini", title},
                                 "MUSTER"};
    // The option boxes are saved to and loaded from valmor32.ini in the temporary folder.
    context.options = &user_;
    context.workingFile = working_;
    context.metrics = &metrics_;
    // Nothing is opened here; only the output name of each handed document is kept.
    context.handOver = [this](const std::filesystem::path&, const std::string& name) {
      handed_.push_back(name);
    };
    // Stands in for the entry picker. It records the book asked for and always answers entry 2 of
    // that book.
    context.pick = [this](int book) -> std::optional<PickedMeasurement> {
      picked_.push_back(book);
      return PickedMeasurement{book, 2};
    };
    mask_ = std::make_unique<TStMsbuMask>(std::move(context));
    return *mask_;
  }
  void Range(const char* from, const char* to) {
    mask_->FromField()->setText(from);
    mask_->ToField()->setText(to);
  }
  // The document written by the last print.
  std::string Printed() const { return ReadBytes(working_); }

  ApproximateFontMetrics metrics_;
  ProfileFile user_{folder_.Path() / "valmor32.ini"};
  std::filesystem::path working_;
  std::vector<std::string> handed_;
  std::vector<int> picked_;
  std::unique_ptr<TStMsbuMask> mask_;
};

TEST_F(MsbuPrintMaskTest, ChoosingABookPresetsRangeAndDateAndTheSearchFillsTheField) {
  TStMsbuMask& mask = Mask();
  ASSERT_EQ(mask.BookTabs()->count(), 2);
  struct Case {
    int tab;
    const char* to;
    QDate date;
  };
  // Every round first sets a range no book has, so the values seen must come from the tab change.
  // Tab 1 comes first because the dialog opens on tab 0, and choosing the current tab again emits
  // no change in Qt. The date is that of the book's newest entry.
  for (const Case& c : {Case{1, "3", QDate(2024, 4, 3)}, Case{0, "2", QDate(2024, 3, 9)}}) {
    Range("7", "8");
    mask.BookTabs()->setCurrentIndex(c.tab);
    EXPECT_EQ(mask.FromField()->text(), "1") << c.tab;
    EXPECT_EQ(mask.ToField()->text(), c.to) << c.tab;
    EXPECT_EQ(mask.DateField()->date(), c.date) << c.tab;
  }
  // The bilingual title selects item 0, and Italian only selects item 1.
  EXPECT_EQ(mask.LanguageGroup()->ItemIndex(), 0);
  EXPECT_EQ(Mask(TitleLanguage::ItalianOnly).LanguageGroup()->ItemIndex(), 1);

  // From here on, `mask` refers to the destroyed first dialog, so the second one is reached
  // through `mask_`.
  mask_->BookTabs()->setCurrentIndex(1);
  mask_->FromField()->clear();
  // The stub answers book 2 with entry 2, which lands in the cleared From field.
  mask_->SearchFrom();
  EXPECT_EQ(picked_, std::vector<int>{2});
  EXPECT_EQ(mask_->FromField()->text(), "2");
}

TEST_F(MsbuPrintMaskTest, AWrongRangeIsRefusedInTheDialogueLanguageAndNothingIsPrinted) {
  Languages().uiLanguage = Language::Italian;
  TStMsbuMask& mask = Mask();
  ::valmor::testing::ShowActive(mask);
  // Each is refused: a From above To, a From of 0 and an empty From.
  for (const auto& [from, to] : {std::pair{"5", "3"}, {"0", "2"}, {"", "2"}}) {
    messages_.clear();
    Range(from, to);
    // Focus is moved away first, so the check below shows that the refusal puts it back on the
    // From field.
    mask.LabelField()->setFocus();
    EXPECT_FALSE(mask.Print()) << from << "-" << to;
    EXPECT_EQ(messages_, std::vector<std::string>{"No. non corretto"}) << from << "-" << to;
    EXPECT_EQ(QApplication::focusWidget(), mask.FromField()) << from << "-" << to;
  }
  EXPECT_TRUE(handed_.empty());
  // Refused before anything is written, so the working document never comes to exist.
  EXPECT_FALSE(std::filesystem::exists(working_));
  mask.Quit();
}

TEST_F(MsbuPrintMaskTest, ARangeBeyondTheLastEntryPrintsTheBookToItsEnd) {
  TStMsbuMask& mask = Mask();
  mask.BookTabs()->setCurrentIndex(1);
  // Book 2 has entries 1 to 3, so the range 2 to 99 prints entries 2 and 3, each with one total
  // line.
  Range("2", "99");
  ASSERT_TRUE(mask.Print());
  EXPECT_EQ(handed_, std::vector<std::string>{"massbuch2.rtf"});
  EXPECT_EQ(Count(Printed(), "\\tab Gesamt\\tab "), 2);
  EXPECT_TRUE(mask.CurrentEntryField()->text().isEmpty()) << "cleared once written";
}

TEST_F(MsbuPrintMaskTest, ContinuousNumberingCountsTheEntriesOfTheBooksBefore) {
  TStMsbuMask& mask = Mask();
  mask.BookTabs()->setCurrentIndex(1);
  // Book 1's two entries come before book 2, so continuous numbering starts book 2 at 3. Without
  // it, book 2 runs 1 to 3 and no 4 may appear; with it, no 1 may appear.
  for (const auto& [continuous, first] :
       {std::pair{false, "{\\qr 1\\cell"}, {true, "{\\qr 3\\cell"}}) {
    mask.ContinuousBox()->setChecked(continuous);
    ASSERT_TRUE(mask.Print());
    const std::string printed = Printed();
    EXPECT_NE(printed.find(first), std::string::npos) << continuous;
    EXPECT_EQ(printed.find(continuous ? "{\\qr 1\\cell" : "{\\qr 4\\cell"), std::string::npos)
        << continuous;
  }
}

TEST_F(MsbuPrintMaskTest, TheLabelFilterChoosesTheEntriesPrinted) {
  TStMsbuMask& mask = Mask();
  mask.BookTabs()->setCurrentIndex(1);
  struct Case {
    const char* labels;
    bool printed;
    int entries;
  };
  // An empty filter prints all three entries. "!X" still prints the document, with its heading but
  // no entry. "X" prints nothing and gives one message.
  for (const Case& c : {Case{"", true, 3}, Case{"!X", true, 0}, Case{"X", false, 0}}) {
    messages_.clear();
    handed_.clear();
    // Removed each round so that a document from the round before cannot pass the checks.
    std::filesystem::remove(working_);
    mask.LabelField()->setText(c.labels);
    EXPECT_EQ(mask.Print(), c.printed) << c.labels;
    EXPECT_EQ(handed_.size(), c.printed ? 1u : 0u) << c.labels;
    if (!c.printed) {
      EXPECT_EQ(messages_.size(), 1u) << c.labels << " is refused with a message";
      continue;
    }
    const std::string printed = Printed();
    EXPECT_EQ(Count(printed, "\\tab Gesamt\\tab "), c.entries) << c.labels;
    // The heading is present even when no entry passes the filter.
    EXPECT_NE(printed.find("Ausgef\xFChrte Arbeiten"), std::string::npos) << c.labels;
  }
}

TEST_F(MsbuPrintMaskTest, TheOptionBoxesAreStoredAndReadBack) {
  TStMsbuMask& mask = Mask();
  EXPECT_FALSE(mask.NewPriceCodesBox()->isChecked());
  EXPECT_FALSE(mask.ContinuousBox()->isChecked());
  // Both combinations are saved, so each box is seen storing both 1 and 0.
  for (const auto& [codes, continuous] : {std::pair{true, false}, {false, true}}) {
    mask.NewPriceCodesBox()->setChecked(codes);
    mask.ContinuousBox()->setChecked(continuous);
    ASSERT_TRUE(mask.SaveSettings());
    // A fresh reader on the same path shows what actually reached the file.
    const ProfileFile stored(user_.Path());
    EXPECT_EQ(stored.ReadString("MsbuSet", "kodenp", ""), codes ? "1" : "0");
    EXPECT_EQ(stored.ReadString("MsbuSet", "seqnum", ""), continuous ? "1" : "0");
    // Flipped before loading, so only the stored values can put them back.
    mask.NewPriceCodesBox()->setChecked(!codes);
    mask.ContinuousBox()->setChecked(!continuous);
    mask.LoadSettings();
    EXPECT_EQ(mask.NewPriceCodesBox()->isChecked(), codes);
    EXPECT_EQ(mask.ContinuousBox()->isChecked(), continuous);
  }
}

TEST_F(MsbuPrintMaskTest, FileNameDetailsFollowTheFileNameBox) {
  const TFooterBoxes& footer = Mask().Footer();
  for (bool on : {true, false}) {
    // The path, title-only and small-font boxes follow the file-name box, while the print-date box
    // stays enabled either way.
    footer.fileName->setChecked(on);
    for (QCheckBox* box : {footer.withPath, footer.titleOnly, footer.smallFont}) {
      EXPECT_EQ(box->isEnabled(), on) << box->objectName().toStdString();
    }
    EXPECT_TRUE(footer.printDate->isEnabled());
  }
}

TEST_F(MsbuPrintMaskTest, AWorkingDocumentThatCannotBeWrittenIsReportedInTheDocumentLanguage) {
  // A plain file named blocked takes the place of the folder, so the working document cannot be
  // created there.
  working_ = folder_.Path() / "blocked" / "valmor.rtf";
  folder_.Write("blocked", "a file where the folder should be");
  TStMsbuMask& mask = Mask();
  // Item 1 chooses the Italian document, which is why the error message is Italian.
  mask.LanguageGroup()->SetItemIndex(1);
  EXPECT_FALSE(mask.Print());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].starts_with("Errore nell'apertura del file.")) << messages_[0];
  EXPECT_TRUE(handed_.empty());
}

}  // namespace
}  // namespace valmor::accounting

#include "platform/interaction/scripted_interaction.h"
#include "shell/project_opening.h"
#include "shell/store_project_stores.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"
#include "support/run_cli.h"

namespace valmor::accounting {
namespace {

// The sample project of a fresh workspace, opened here as the program opens
// it and printed by the command line beside it.
class MsbuPrintSampleTest : public ::valmor::testing::QtFixture {
 protected:
  void SetUp() override {
    // Sets up the sample workspace in the temporary folder; the helper must report status 0.
    ASSERT_EQ(::valmor::testing::InitSampleWorkspace(t_.Str()).status, 0);
    Languages().uiLanguage = Languages().textLanguage = Language::German;
    state_.folders.projectsFolder = t_.Str() + "home/valmor32/proj/";
    state_.folders.textsFolder = t_.Str() + "home/valmor32/txt/";
    // The settings file beside the command-line program, so the dialog reads the same valmor.ini
    // as the command line does.
    state_.folders.settingsFile =
        (std::filesystem::path(VALMOR_CLI).parent_path() / "valmor.ini").string();
    // A page layout of the project's own, which both must read.
    ProfileFile description(state_.folders.projectsFolder + "beispiel/beschr.ini");
    // Writes 35 under RtfMsbu/pgleft in the sample project's beschr.ini. The margin check below
    // shows that both printouts picked it up.
    ASSERT_TRUE(description.WriteString("RtfMsbu", "pgleft", "35"));
    stores_.ReadOnly();
    // Opened the way the program opens a project, which fills the stores the dialog reads below.
    ASSERT_TRUE(shell::OpenProject(session_, state_.folders.projectsFolder + "beispiel"));
  }
  void TearDown() override { shell::CloseProject(session_); }

  ::valmor::testing::TempFolder t_;
  ScriptedInteraction ui_;
  shell::StoreSet stores_{ui_};
  shell::StoreProjectStores projectStores_{stores_};
  shell::AppState state_;
  shell::Description record_;
  shell::ProjectSession session_{state_, record_, projectStores_, ui_, t_.Str() + "home/",
                                 {},     true};
};

TEST_F(MsbuPrintSampleTest, TheDialogWritesTheCommandLinesDocument) {
  const std::filesystem::path working = t_.Path() / "valmor.rtf";
  ApproximateFontMetrics metrics;
  // The same project folder and settings file the command line is given, with the bilingual title.
  TStMsbuMask::Context context{
      TBookPrintProject{stores_.Accounting().msbu, stores_.Estimate().massen,
                        stores_.Estimate().texts, state_.projectFolder, state_.folders.settingsFile,
                        TitleLanguage::Bilingual},
      "BEISPIEL"};
  context.workingFile = working;
  context.metrics = &metrics;
  context.handOver = [](const std::filesystem::path&, const std::string&) {};
  TStMsbuMask mask(std::move(context));
  mask.LoadSettings();  // as on opening: the project's page layout
  // The same choices in the window and on the command line.
  struct Case {
    const char* lang;
    const char* from;
    const char* to;
    const char* annex;
    const char* labels;
    bool continuous;
    const char* cli;
  };
  // The first case keeps the defaults on both sides. The second sets every option, together with
  // the flags the command line takes for them.
  for (const Case& c : {Case{"de", "1", "3", "", "", false, ""},
                        Case{"it", "2", "99", "A7", "!", true,
                             " --from 2 --to 99 --annex A7 --labels ! --continuous"}}) {
    // Item 1 of the language group is Italian, matching --lang it.
    mask.LanguageGroup()->SetItemIndex(std::string(c.lang) == "it" ? 1 : 0);
    mask.FromField()->setText(c.from);
    mask.ToField()->setText(c.to);
    mask.AnnexField()->setText(c.annex);
    mask.LabelField()->setText(c.labels);
    mask.ContinuousBox()->setChecked(c.continuous);
    ASSERT_TRUE(mask.Print()) << c.lang;
    const std::string cli = t_.Str() + "cli.rtf";
    // Runs the command line in the workspace folder on the same project, texts and choices,
    // writing to cli.rtf.
    const auto run = ::valmor::testing::RunCliAt(
        t_.Str(), "print book '" + state_.projectFolder + "' --texts '" +
                      state_.folders.textsFolder + "' --statement 1 --lang " + c.lang + c.cli +
                      " --output '" + cli + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string printed = ReadBytes(working);
    EXPECT_NE(printed.find("\\margl1988"), std::string::npos) << "35 mm on the left";
    // The two documents must match byte for byte.
    EXPECT_TRUE(printed == ReadBytes(cli)) << c.lang << c.cli;
  }
}

}  // namespace
}  // namespace valmor::accounting
