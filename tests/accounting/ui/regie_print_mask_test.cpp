// The daywork and rental list print dialog as the user works with it: the
// statement tabs and the list tabs they rebuild, the period and document
// date of a list, a preselected list, printing to the working document, the
// stored option box, a statement without lists and both languages.
#include <QApplication>
#include <QTest>

#include "accounting/ui/book_window_fixture.h"
#include "accounting/ui/regie_print_mask.h"
#include "platform/profile/profile_file.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/translate_form.h"
#include "qt_test_app.h"
#include "reports/font_metrics.h"
#include "store/regie_db.h"

namespace valmor::accounting {
namespace {

using ::valmor::testing::ReadBytes;

// The fixture has one text code at price 10 and entries in statements 1 and 2, and both list
// stores are created and opened. Statement 1 gets daywork lists 1 and 2 and statement 2 only a
// rental list, so each kind of dialog meets one statement without lists.
class RegiePrintMaskTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    Text("01020304", 10);
    Entry(1, "01020304", {"=1"}, 10, {2024, 3, 1}, 1);
    Entry(1, "01020304", {"=1"}, 10, {2024, 4, 1}, 2);
    // Each slot is created and then opened, because Add writes into the open slots; TearDown
    // closes the same two.
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
      ASSERT_TRUE(lists_.Create(project_, true, slot));
      ASSERT_TRUE(lists_.Open(project_, true, slot));
    }
    // Statement 1: daywork lists 1 and 2; statement 2: one rental list.
    Add(store::kDayworkSlot, 1, 1, "Huber", {2024, 3, 4}, 3);
    // Gruber's 5 at the price of 10 makes 50,00, the list total the print test looks for.
    Add(store::kDayworkSlot, 1, 2, "Gruber", {2024, 3, 11}, 5);
    Add(store::kRentalSlot, 2, 1, "", {2024, 4, 8}, 2);
    // The working document's folder has to exist before a print can write into it.
    working_ = folder_.Path() / "work" / "valmor.rtf";
    std::filesystem::create_directories(working_.parent_path());
  }
  void TearDown() override {
    // The dialog goes first, before the lists it was built from are closed.
    mask_.reset();
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) lists_.Close(slot);
    BookWindowTest::TearDown();
  }
  // Writes one list entry on code 01020304 at 10 in euro, whose single dated quantity equals its
  // quantity, and then recomputes that list's total. The dialog shows that date as the list's
  // period and document date.
  void Add(int slot, int statement, int list, const std::string& name, CalendarDate date,
           double quantity) {
    store::TRegie e;
    e.statement = statement;
    e.list = list;
    e.name = name;
    e.code = "01020304";
    e.price = 10;
    e.euro = true;
    e.quantity = quantity;
    e.pairs = {{DateToEngine(date), quantity}};
    ASSERT_TRUE(lists_.Write(e, slot));
    ASSERT_TRUE(lists_.ComputeTotal(statement, list, slot));
  }
  // Builds a new dialog on each call and destroys the previous one, so a reference returned
  // earlier must not be used after the next call.
  TStRegieMask& Mask(int kind, TitleLanguage title = TitleLanguage::Bilingual) {
    TStRegieMask::Context context(TRegiePrintProject{lists_, books_, texts_, project_.string(),
                                                     folder_.Path() / "valmor.ini", title});
    context.options = &user_;
    context.workingFile = working_;
    context.metrics = &metrics_;
    // Records only the handed-over file name, so tests can check which document name a print
    // chose.
    context.handOver = [this](const std::filesystem::path&, const std::string& name) {
      handed_.push_back(name);
    };
    mask_ = std::make_unique<TStRegieMask>(std::move(context), kind);
    return *mask_;
  }
  std::string Printed() const { return ReadBytes(working_); }

  store::TRegieDB lists_{mainDb_.Engine()};
  ApproximateFontMetrics metrics_;
  ProfileFile user_{folder_.Path() / "valmor32.ini"};
  std::filesystem::path working_;
  std::vector<std::string> handed_;
  std::unique_ptr<TStRegieMask> mask_;
};

TEST_F(RegiePrintMaskTest, StatementTabsRebuildTheListTabsAndAListDatesTheDocument) {
  TStRegieMask& mask = Mask(kDayworkKind);
  ASSERT_EQ(mask.StatementTabs()->count(), 2);
  EXPECT_EQ(mask.StatementTabs()->currentIndex(), 0);
  EXPECT_EQ(mask.ListTabs()->count(), 2);
  // The first list's only date, 4 March, starts the period.
  EXPECT_EQ(mask.FromField()->text(), "04.03.2024");
  // Choosing list 2 moves the period end to Gruber's 11 March, and the document date follows it.
  mask.ListTabs()->setCurrentIndex(1);
  EXPECT_EQ(mask.ToField()->text(), "11.03.2024");
  EXPECT_EQ(mask.DateField()->date(), QDate(2024, 3, 11));
  // Statement 2 has no daywork list: no list tab, nothing to print.
  mask.StatementTabs()->setCurrentIndex(1);
  EXPECT_EQ(mask.ListTabs()->count(), 0);
  EXPECT_TRUE(mask.FromField()->text().isEmpty());
  EXPECT_FALSE(mask.Print());
  EXPECT_EQ(messages_, std::vector<std::string>{"Diese Liste existiert nicht"});
  EXPECT_TRUE(handed_.empty());

  // This call replaces the daywork dialog. The rental dialog opens on statement 1, which has no
  // rental list.
  TStRegieMask& rentals = Mask(kRentalKind, TitleLanguage::ItalianOnly);
  EXPECT_EQ(rentals.ListTabs()->count(), 0);
  rentals.StatementTabs()->setCurrentIndex(1);
  EXPECT_EQ(rentals.ListTabs()->count(), 1);
  EXPECT_EQ(rentals.DateField()->date(), QDate(2024, 4, 8));
  EXPECT_EQ(rentals.LanguageGroup()->ItemIndex(), 1) << "Italian title page only";
}

TEST_F(RegiePrintMaskTest, PrintsTheChosenListToTheWorkingDocument) {
  TStRegieMask& mask = Mask(kDayworkKind);
  mask.Preselect(1, 2);
  EXPECT_EQ(mask.ListTabs()->currentIndex(), 1);
  mask.AnnexField()->setText("A3");
  mask.DateField()->setDate(QDate(2024, 6, 3));
  ASSERT_TRUE(mask.Print());
  // The handed-over name is built from statement 1 and list 2.
  EXPECT_EQ(handed_, std::vector<std::string>{"regliste1_2.rtf"});
  const std::string printed = Printed();
  // Each expected piece comes from one input: Gruber's row, the 5 × 10 = 50,00 total, the date set
  // above and the annex text. List 1's Huber must stay out.
  for (const char* expected :
       {"Liste der Regiearbeiten Nr. 2", "\\tab 1\\tab Gruber\\tab 01.02.03.04\\par ",
        "\\tab Summe der Regiearbeiten Euro\\tab\\tab 50,00", ", am 03.06.2024", "A3"}) {
    EXPECT_NE(printed.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(printed.find("Huber"), std::string::npos);
  EXPECT_TRUE(mask.CurrentEntryField()->text().isEmpty()) << "cleared once written";

  // Italian, in lire, named by the dialogue language.
  Languages().uiLanguage = Language::Italian;
  // Language index 1 with currency index 0 gives the Italian total in lire, and the second print
  // overwrites the same working document.
  mask.LanguageGroup()->SetItemIndex(1);
  mask.CurrencyGroup()->SetItemIndex(0);
  ASSERT_TRUE(mask.Print());
  EXPECT_EQ(handed_.back(), "lav_econ1_2.rtf");
  EXPECT_NE(Printed().find("Totale mano d'opera Lit."), std::string::npos);
}

TEST_F(RegiePrintMaskTest, TheNewPriceBoxIsStoredAndLoaded) {
  TStRegieMask& mask = Mask(kRentalKind);
  mask.NewPriceCodesBox()->setChecked(true);
  ASSERT_TRUE(mask.SaveSettings());
  // The checked box is stored as "1" under RegieSet/kodenp, and LoadSettings brings it back after
  // unchecking.
  EXPECT_EQ(user_.ReadString("RegieSet", "kodenp", ""), "1");
  mask.NewPriceCodesBox()->setChecked(false);
  mask.LoadSettings();
  EXPECT_TRUE(mask.NewPriceCodesBox()->isChecked());
}

TEST_F(RegiePrintMaskTest, CaptionsInBothLanguagesAndEscapeCloses) {
  struct Case {
    int kind;
    Language language;
    const char* title;
  };
  for (const Case& c :
       {Case{kDayworkKind, Language::German, "  Listen der Regiearbeiten"},
        Case{kDayworkKind, Language::Italian, "  Liste dei lavori in economia"},
        Case{kRentalKind, Language::German, "  Listen der Lieferungen und Mieten"},
        Case{kRentalKind, Language::Italian, "  Liste dei noli e delle provviste"}}) {
    // The language is set before Mask builds the dialog whose caption is checked, and each pass
    // replaces the previous dialog.
    Languages().uiLanguage = c.language;
    TStRegieMask& mask = Mask(c.kind);
    EXPECT_EQ(mask.windowTitle().toStdString(), c.title);
    ::valmor::testing::ShowActive(mask);
    QTest::keyClick(&mask, Qt::Key_Escape);
    EXPECT_FALSE(mask.isVisible());
  }
}

}  // namespace
}  // namespace valmor::accounting
