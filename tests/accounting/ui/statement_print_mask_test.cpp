// The progress statement print dialog as the user works with it: the
// statement tabs and the document date they set, the bilingual table's
// currency, printing to the working document with the totals kept, a bad
// label filter, the stored options and both languages.
#include <QApplication>
#include <QTest>

#include "accounting/ui/book_window_fixture.h"
#include "accounting/ui/statement_print_mask.h"
#include "platform/profile/profile_file.h"
#include "platform/widgets/entry_field.h"
#include "qt_test_app.h"
#include "reports/font_metrics.h"
#include "store/regie_db.h"

namespace valmor::accounting {
namespace {

using ::valmor::testing::ReadBytes;

// Exercises the progress statement print dialog on a book fixture with one text and two entries
// dated 1 March and 1 April, which give the two statement tabs. The daywork and rental lists are
// opened for it. Mask builds the dialog over the fixture's books, lists, quantities and texts with
// a bilingual title, the user profile for stored options, a working RTF file and a hand-over that
// only records names. Tests print, then read the working file and the project's description to see
// the document and the stored totals.
class StatementPrintMaskTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    Text("01020304", 10);
    Entry(1, "01020304", {"=2"}, 10, {2024, 3, 1}, 1);
    Entry(1, "01020304", {"=3"}, 10, {2024, 4, 1}, 2);
    // Both list slots must exist and be open before the dialog is built; TearDown closes them only
    // after the mask is gone.
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
      ASSERT_TRUE(lists_.Create(project_, true, slot));
      ASSERT_TRUE(lists_.Open(project_, true, slot));
    }
    working_ = folder_.Path() / "work" / "valmor.rtf";
    // Only the folder is created; the file is left for a print to write, so a refused print leaves
    // nothing on disk.
    std::filesystem::create_directories(working_.parent_path());
  }
  void TearDown() override {
    mask_.reset();
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) lists_.Close(slot);
    BookWindowTest::TearDown();
  }
  PrintProgressStatement& Mask() {
    PrintProgressStatement::Context context(
        TStatementPrintProject{books_, lists_, massen_, texts_, project_.string(),
                               folder_.Path() / "valmor.ini", TitleLanguage::Bilingual});
    // Stored options go to valmor32.ini in the test folder.
    context.options = &user_;
    context.workingFile = working_;
    context.metrics = &metrics_;
    context.handOver = [this](const std::filesystem::path&, const std::string& name) {
      handed_.push_back(name);
    };
    mask_ = std::make_unique<PrintProgressStatement>(std::move(context));
    return *mask_;
  }
  // The project's description, where printing stores each statement's total.
  std::string Description() const { return ReadBytes(project_ / "beschr.ini"); }

  // Shares the engine of the fixture's main database.
  store::TRegieDB lists_{mainDb_.Engine()};
  ApproximateFontMetrics metrics_;
  ProfileFile user_{folder_.Path() / "valmor32.ini"};
  std::filesystem::path working_;
  std::vector<std::string> handed_;
  std::unique_ptr<PrintProgressStatement> mask_;
};

TEST_F(StatementPrintMaskTest, TabsDateTheDocumentAndTheBilingualTableForcesEuro) {
  PrintProgressStatement& mask = Mask();
  ASSERT_EQ(mask.StatementTabs()->count(), 2);
  // Each tab sets the document date to its statement's entry date: 1 March for the first, 1 April
  // for the second.
  EXPECT_EQ(mask.DateField()->date(), QDate(2024, 3, 1));
  mask.StatementTabs()->setCurrentIndex(1);
  EXPECT_EQ(mask.DateField()->date(), QDate(2024, 4, 1));

  EXPECT_EQ(mask.FormatGroup()->ItemIndex(), 1) << "the bilingual table by default";
  // The bilingual table, item 1, locks the currency; item 2 frees it, and choosing item 1 again
  // forces currency 1, which Options reads as euro.
  EXPECT_FALSE(mask.CurrencyGroup()->isEnabled());
  mask.FormatGroup()->SetItemIndex(2);
  // Setting the index alone does not run the handler, so the signal is emitted as the user's
  // choice would emit it.
  emit mask.FormatGroup()->ItemChosen(2);
  EXPECT_TRUE(mask.CurrencyGroup()->isEnabled());
  mask.CurrencyGroup()->SetItemIndex(0);
  EXPECT_FALSE(mask.Options().euro);
  mask.FormatGroup()->SetItemIndex(1);
  emit mask.FormatGroup()->ItemChosen(1);
  EXPECT_EQ(mask.CurrencyGroup()->ItemIndex(), 1);
  EXPECT_TRUE(mask.Options().euro);
}

TEST_F(StatementPrintMaskTest, PrintsToTheWorkingDocumentAndKeepsTheTotals) {
  PrintProgressStatement& mask = Mask();
  mask.AnnexField()->setText("A3");
  mask.DateField()->setDate(QDate(2024, 6, 3));
  ASSERT_TRUE(mask.Print()) << (messages_.empty() ? "" : messages_.front());
  // Statement 1, quantity 2 at price 10, prints 20,00 and stores tot1 with three decimals; in
  // German the output is named baufort1.
  EXPECT_EQ(handed_, std::vector<std::string>{"baufort1.rtf"});
  const std::string printed = ReadBytes(working_);
  for (const char* expected : {"Baufortschritt Nr. 1 bis einschlie", "TOTALE CATEGORIA 01",
                               "20,00\\cell", "am/l", "03.06.2024", "A3"}) {
    EXPECT_NE(printed.find(expected), std::string::npos) << expected;
  }
  EXPECT_NE(Description().find("tot1=20.000"), std::string::npos) << Description();
  EXPECT_TRUE(mask.CurrentField()->text().isEmpty()) << "cleared once written";

  // Statement 2, Italian, one language, named by the dialogue language.
  Languages().uiLanguage = Language::Italian;
  mask.StatementTabs()->setCurrentIndex(1);
  mask.LanguageGroup()->SetItemIndex(1);
  mask.FormatGroup()->SetItemIndex(2);
  ASSERT_TRUE(mask.Print());
  // In Italian the name becomes sal2; statement 2's quantity 3 at price 10 is stored as
  // tot2=30.000, and with one language chosen the German heading is absent.
  EXPECT_EQ(handed_.back(), "sal2.rtf");
  const std::string italian = ReadBytes(working_);
  EXPECT_NE(italian.find("Totale dei lavori eseguiti, S.A.L. 1"), std::string::npos)
      << "the stored total of statement 1";
  EXPECT_EQ(italian.find("GESAMT KATEGORIE"), std::string::npos);
  EXPECT_NE(Description().find("tot2=30.000"), std::string::npos);
}

TEST_F(StatementPrintMaskTest, ABadLabelFilterPrintsAndStoresNothing) {
  PrintProgressStatement& mask = Mask();
  const std::string before = Description();
  mask.FilterField()->setText("A;B");
  // The filter A;B is refused before anything is written: one message, no hand-over, no working
  // file and an unchanged description.
  EXPECT_FALSE(mask.Print());
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(handed_.empty());
  EXPECT_FALSE(std::filesystem::exists(working_));
  EXPECT_EQ(Description(), before);
}

TEST_F(StatementPrintMaskTest, OptionsAreStoredAndLoaded) {
  PrintProgressStatement& mask = Mask();
  mask.SummingBox()->setChecked(true);
  mask.NewPriceCodesBox()->setChecked(true);
  ASSERT_TRUE(mask.SaveSettings());
  // Checked boxes are written under SalSet as 1; unchecking them and loading restores the stored
  // state, which ComputeOptions then uses.
  EXPECT_EQ(user_.ReadString("SalSet", "sommatutti", ""), "1");
  EXPECT_EQ(user_.ReadString("SalSet", "kodenp", ""), "1");
  mask.SummingBox()->setChecked(false);
  mask.NewPriceCodesBox()->setChecked(false);
  mask.LoadSettings();
  EXPECT_TRUE(mask.SummingBox()->isChecked());
  EXPECT_TRUE(mask.NewPriceCodesBox()->isChecked());
  EXPECT_TRUE(mask.ComputeOptions().summing);
}

TEST_F(StatementPrintMaskTest, CaptionsInBothLanguagesAndEscapeCloses) {
  // A fresh mask per language: the title follows the global language, and Esc closes the shown
  // dialog.
  for (const auto& [language, title] :
       {std::pair{Language::German, "Baufortschritt"}, std::pair{Language::Italian, "S.A.L."}}) {
    Languages().uiLanguage = language;
    PrintProgressStatement& mask = Mask();
    EXPECT_EQ(mask.windowTitle().toStdString(), title);
    ::valmor::testing::ShowActive(mask);
    QTest::keyClick(&mask, Qt::Key_Escape);
    EXPECT_FALSE(mask.isVisible());
  }
}

}  // namespace
}  // namespace valmor::accounting
