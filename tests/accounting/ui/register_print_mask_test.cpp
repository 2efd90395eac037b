// The accounting register and register summary print dialogs as the user
// works with them: statement and variant tabs, the document date they set,
// the bilingual table's currency, the Italian preset of an Italian title
// page, the options gathered for the computation, printing to the working
// document (the same document the command line writes for the same
// choices), the refusals and the stored options.
#include <QApplication>
#include <QTest>
#include <sstream>

#include "accounting/ui/book_window_fixture.h"
#include "accounting/ui/register_print_mask.h"
#include "accounting/ui/summary_print_mask.h"
#include "platform/profile/profile_file.h"
#include "platform/widgets/entry_field.h"
#include "qt_test_app.h"
#include "reports/font_metrics.h"
#include "reports/print_footer.h"
#include "reports/rtf_sinks.h"
#include "store/regie_db.h"

namespace valmor::accounting {
namespace {

using ::valmor::testing::ReadBytes;

// The fixture has two text codes and three entries. Statement 1 has 01020304 on 1 March and
// 01020305 on 4 March, and statement 2 has 01020304 on 1 April. Both list stores exist but hold no
// lists.
class RegisterPrintMaskTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    Text("01020304", 10);
    Text("01020305", 4);
    Entry(1, "01020304", {"=2"}, 10, {2024, 3, 1}, 1);
    Entry(2, "01020305", {"=5"}, 4, {2024, 3, 4}, 1);
    Entry(1, "01020304", {"=3"}, 10, {2024, 4, 1}, 2);
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
      ASSERT_TRUE(lists_.Create(project_, true, slot));
      ASSERT_TRUE(lists_.Open(project_, true, slot));
    }
    // Context copies working_ when a dialog is built, so the refusal test's new path reaches only
    // the dialogs built after it is set.
    working_ = folder_.Path() / "work" / "valmor.rtf";
    std::filesystem::create_directories(working_.parent_path());
  }
  void TearDown() override {
    // Both dialogs are destroyed before the list stores they were built from are closed.
    register_.reset();
    summary_.reset();
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) lists_.Close(slot);
    BookWindowTest::TearDown();
  }
  // Built anew on each call from the fixture members, so the title_ set before Register() or
  // Summary() decides that dialog's title language.
  TStatementPrintProject Project() {
    return TStatementPrintProject{
        books_, lists_, massen_, texts_, project_.string(), folder_.Path() / "valmor.ini", title_};
  }
  template <typename Mask>
  typename Mask::Context Context() {
    typename Mask::Context context(Project());
    context.options = &user_;
    context.workingFile = working_;
    context.metrics = &metrics_;
    context.handOver = [this](const std::filesystem::path&, const std::string& name) {
      handed_.push_back(name);
    };
    return context;
  }
  TStRegMask& Register() {
    register_ = std::make_unique<TStRegMask>(Context<TStRegMask>());
    return *register_;
  }
  TStSomMask& Summary() {
    summary_ = std::make_unique<TStSomMask>(Context<TStSomMask>());
    return *summary_;
  }
  // Emits ItemChosen as well as setting the index. That runs whatever the dialog ties to the
  // signal, such as the currency group state the tab test checks.
  static void ChooseFormat(TStRegMask& mask, int index) {
    mask.FormatGroup()->SetItemIndex(index);
    emit mask.FormatGroup()->ItemChosen(index);
  }
  // What the command line writes with these options (its own layout source).
  std::string CommandLineRegister(const TRegisterPrintOptions& options, bool comparison = false) {
    RegisterOptions compute;
    compute.comparison = comparison;
    compute.statement = options.statement;
    compute.paid = options.paid;
    compute.showEuro = options.euro;
    const RegisterResult result = ComputeProjectRegister(Project(), compute);
    TRegisterPrintOptions print = options;
    print.documentDate = {};
    print.footer = {};
    SetPrintFooter(project_.string(), RegisterPrintoutFileName(options.statement), "",
                   print.footer);
    TStatementPrintSource source = RegisterPrintSource(Project(), metrics_);
    std::ostringstream out;
    RtfStreamSink sink(out);
    EXPECT_TRUE(StreamRegisterPrintout(result, print, source, sink));
    return out.str();
  }
  std::string CommandLineSummary(const TSummaryPrintOptions& options) {
    // The summary counterpart: statement and withLists drive the computation, and the layout comes
    // from kSummaryLayoutSection.
    const SummaryResult result =
        ComputeProjectSummary(Project(), {options.statement, options.withLists});
    TSummaryPrintOptions print = options;
    print.documentDate = {};
    print.footer = {};
    SetPrintFooter(project_.string(), SummaryPrintoutFileName(options.statement), "", print.footer);
    TStatementPrintSource source = RegisterPrintSource(Project(), metrics_, kSummaryLayoutSection);
    std::ostringstream out;
    RtfStreamSink sink(out);
    EXPECT_TRUE(StreamSummaryPrintout(result, print, source, sink));
    return out.str();
  }
  // Keeps a layout of the project's own under `section`.
  void StoreLayout(const char* section) {
    ProfileFile description(project_ / "beschr.ini");
    for (const auto& [key, value] :
         {std::pair{"pgleft", "12"}, std::pair{"pgright", "14"}, std::pair{"formulefn", "Verdana"},
          std::pair{"formulefs", "8"}, std::pair{"testofn", "Garamond"}}) {
      ASSERT_TRUE(description.WriteString(section, key, value));
    }
  }

  store::TRegieDB lists_{mainDb_.Engine()};
  ApproximateFontMetrics metrics_;
  ProfileFile user_{folder_.Path() / "valmor32.ini"};
  // Project() reads this on each call, and the tests change it between dialogs.
  TitleLanguage title_ = TitleLanguage::Bilingual;
  std::filesystem::path working_;
  std::vector<std::string> handed_;
  std::unique_ptr<TStRegMask> register_;
  std::unique_ptr<TStSomMask> summary_;
};

TEST_F(RegisterPrintMaskTest, TabsSetTheStatementDateAndVariantWhileTheBilingualTableForcesEuro) {
  Position("01020304", 10, {"=4"}, 1);
  TStRegMask& mask = Register();
  ASSERT_EQ(mask.StatementTabs()->count(), 2);
  // The document date is the latest entry date of the statement: 1 and 4 March give 4 March, and
  // statement 2 gives 1 April.
  EXPECT_EQ(mask.DateField()->date(), QDate(2024, 3, 4)) << "the last entry of book 1";
  mask.StatementTabs()->setCurrentIndex(1);
  EXPECT_EQ(mask.DateField()->date(), QDate(2024, 4, 1));
  EXPECT_EQ(mask.Options().statement, 2);

  ASSERT_EQ(mask.VariantTabs()->count(), 2);
  EXPECT_EQ(mask.VariantTabs()->tabText(0).toStdString(), "Ursprünglich");
  EXPECT_EQ(mask.VariantTabs()->tabText(1).toStdString(), "Variante 1");
  EXPECT_FALSE(mask.ComputeOptions().comparison);
  mask.VariantTabs()->setCurrentIndex(1);
  mask.ComparisonBox()->setChecked(true);
  mask.NewPricesInVariantBox()->setChecked(true);
  mask.PaidBox()->setChecked(true);
  // ComputeOptions trims the spaces around the label filter, giving "A".
  mask.FilterField()->setText(" A ");
  const RegisterOptions compute = mask.ComputeOptions();
  EXPECT_EQ(compute.statement, 2);
  EXPECT_TRUE(compute.comparison);
  EXPECT_EQ(compute.comparisonVariant, 1);
  EXPECT_TRUE(compute.newPricesInVariant);
  EXPECT_TRUE(compute.paid);
  EXPECT_EQ(compute.labelFilter, "A");

  EXPECT_EQ(mask.FormatGroup()->ItemIndex(), 1) << "the bilingual table by default";
  EXPECT_FALSE(mask.CurrencyGroup()->isEnabled());
  // Format 2 is the monolingual table and enables the currency choice. Index 0 there turns euro
  // off in both the print options and the compute options.
  ChooseFormat(mask, 2);
  EXPECT_TRUE(mask.CurrencyGroup()->isEnabled());
  mask.CurrencyGroup()->SetItemIndex(0);
  EXPECT_FALSE(mask.Options().euro);
  EXPECT_FALSE(mask.ComputeOptions().showEuro);
  EXPECT_EQ(mask.Options().format, RegisterFormat::kMonolingual);
  // Going back to the bilingual table resets the currency to index 1, so showEuro is on again.
  ChooseFormat(mask, 1);
  EXPECT_EQ(mask.CurrencyGroup()->ItemIndex(), 1);
  EXPECT_TRUE(mask.ComputeOptions().showEuro);
}

TEST_F(RegisterPrintMaskTest, AnItalianTitlePagePresetsItalianInBothDialogs) {
  // Only an Italian-only title page presets language index 1. German-only and bilingual both give
  // 0, in either dialog.
  for (const auto& [title, index] :
       {std::pair{TitleLanguage::ItalianOnly, 1}, std::pair{TitleLanguage::GermanOnly, 0},
        std::pair{TitleLanguage::Bilingual, 0}}) {
    title_ = title;
    EXPECT_EQ(Register().LanguageGroup()->ItemIndex(), index);
    EXPECT_EQ(Summary().LanguageGroup()->ItemIndex(), index);
  }
  // A dialog kept open across changes of the title page asks again.
  title_ = TitleLanguage::Bilingual;
  TStRegMask::Context context = Context<TStRegMask>();
  TitleLanguage now = TitleLanguage::Bilingual;
  // The callback copies now into the context when the dialog is shown, so the change made after
  // construction appears as index 1. now is declared before kept and so outlives it.
  context.refresh = [&now](TStRegMask::Context& c) { c.project.titleLanguage = now; };
  TStRegMask kept(std::move(context));
  EXPECT_EQ(kept.LanguageGroup()->ItemIndex(), 0);
  now = TitleLanguage::ItalianOnly;
  ::valmor::testing::ShowActive(kept);
  EXPECT_EQ(kept.LanguageGroup()->ItemIndex(), 1);
  kept.Quit();
}

TEST_F(RegisterPrintMaskTest, PrintsWhatTheCommandLineWritesForTheSameChoices) {
  StoreLayout("RtfMsbu");
  struct Case {
    int statement;
    int format;
    int language;
    bool full;
    bool paid;
    // Defaults to false, so the first three cases leave comparison off.
    bool comparison = false;
  } cases[] = {
      {2, 1, 0, true, false},         // bilingual, German first: the whole register
      {2, 2, 1, false, true},         // Italian table, statement 2 only, paid
      {1, 0, 0, false, false},        // without table
      {2, 2, 0, false, false, true},  // German table closed by the comparison table
  };
  for (const Case& c : cases) {
    handed_.clear();
    // Each pass builds a fresh dialog, so no choice carries over from the case before.
    TStRegMask& mask = Register();
    mask.StatementTabs()->setCurrentIndex(c.statement - 1);
    ChooseFormat(mask, c.format);
    mask.LanguageGroup()->SetItemIndex(c.language);
    mask.FullBox()->setChecked(c.full);
    mask.PaidBox()->setChecked(c.paid);
    mask.ComparisonBox()->setChecked(c.comparison);
    mask.AnnexField()->setText("B7");
    ASSERT_TRUE(mask.Print()) << (messages_.empty() ? "" : messages_.back());
    // One file per print, named after the chosen statement.
    EXPECT_EQ(handed_, std::vector<std::string>{"regist" + std::to_string(c.statement) + ".rtf"});
    const std::string printed = ReadBytes(working_);
    // The dialog's document must equal, byte for byte, what CommandLineRegister writes from the
    // same options and comparison flag. The comparison heading appears exactly when that flag is
    // set.
    EXPECT_EQ(printed, CommandLineRegister(mask.Options(), c.comparison))
        << c.statement << " " << c.format;
    EXPECT_EQ(printed.find("Vergleichaufstellung, Baufortschritt") != std::string::npos,
              c.comparison);
    EXPECT_NE(printed.find("Verdana"), std::string::npos) << "the project's own layout";
    EXPECT_EQ(printed.find("Garamond"), std::string::npos) << "the register has no text font";
    EXPECT_TRUE(mask.CurrentField()->text().isEmpty()) << "cleared once written";
  }
}

TEST_F(RegisterPrintMaskTest, ShowsItsProgressAndNamesStaleEarlierStatements) {
  TStRegMask& mask = Register();
  // Collects every text the progress field shows during the print.
  std::vector<QString> shown;
  QObject::connect(mask.CurrentField(), &QLineEdit::textChanged,
                   [&](const QString& text) { shown.push_back(text); });
  mask.StatementTabs()->setCurrentIndex(1);
  ASSERT_TRUE(mask.Print());
  for (const char* place : {"1 - 2", "2 - 1"}) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), QString(place)), shown.end()) << place;
  }
  // One message names statement 1, yet the print goes on and hands over one file.
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Baufortschritte 1 "), std::string::npos) << messages_[0];
  EXPECT_EQ(handed_.size(), 1u);
}

TEST_F(RegisterPrintMaskTest, RefusalsPrintNothing) {
  // A bad label filter.
  TStRegMask& mask = Register();
  // A semicolon in the filter is refused before anything is written, so the working document is
  // never created.
  mask.FilterField()->setText("A;B");
  EXPECT_FALSE(mask.Print());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(working_));

  // A working document that cannot be written: the message in the
  // document language (the bilingual table's is the language not chosen).
  working_ = folder_.Path() / "no" / "such" / "folder" / "valmor.rtf";
  struct Case {
    int format;
    int language;
    const char* message;
  } cases[] = {{1, 0, "Errore nell'apertura del file"},
               {2, 0, "Fehler beim Öffnen der Datei"},
               {2, 1, "Errore nell'apertura del file"}};
  // With the bilingual table (format 1) and language 0 the message is Italian. With the
  // monolingual table (format 2) it follows the chosen language.
  for (const Case& c : cases) {
    messages_.clear();
    TStRegMask& unwritable = Register();
    ChooseFormat(unwritable, c.format);
    unwritable.LanguageGroup()->SetItemIndex(c.language);
    EXPECT_FALSE(unwritable.Print());
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find(c.message), std::string::npos) << messages_[0];
  }
  messages_.clear();
  Languages().uiLanguage = Language::Italian;
  // With language index 0 under the bilingual title page, the summary reports in German even
  // though the dialogue is in Italian.
  EXPECT_FALSE(Summary().Print());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Fehler beim Öffnen der Datei"), std::string::npos)
      << "German document: " << messages_[0];
  EXPECT_TRUE(handed_.empty());
}

TEST_F(RegisterPrintMaskTest, TheSummaryStartsOnTheLastStatementAndPrintsWhatTheCommandLineWrites) {
  StoreLayout("RtfSum");
  // The register starts on statement 1, but the summary starts on the last statement.
  TStSomMask& mask = Summary();
  ASSERT_EQ(mask.StatementTabs()->count(), 2);
  EXPECT_EQ(mask.StatementTabs()->currentIndex(), 1);
  EXPECT_EQ(mask.DateField()->date(), QDate(2024, 4, 1));
  mask.StatementTabs()->setCurrentIndex(0);
  EXPECT_EQ(mask.DateField()->date(), QDate(2024, 3, 4));
  mask.StatementTabs()->setCurrentIndex(1);
  mask.DatesBox()->setChecked(true);
  mask.LanguageGroup()->SetItemIndex(1);
  ASSERT_TRUE(mask.Print()) << (messages_.empty() ? "" : messages_.back());
  EXPECT_EQ(handed_, std::vector<std::string>{"sumreg2.rtf"});
  const std::string printed = ReadBytes(working_);
  // Same byte comparison as the register, using the summary's own layout section.
  EXPECT_EQ(printed, CommandLineSummary(mask.Options()));
  EXPECT_NE(printed.find("Totale al S.A.L. 2"), std::string::npos);
  EXPECT_NE(printed.find("Garamond"), std::string::npos) << "the summary's text font";
}

TEST_F(RegisterPrintMaskTest, OptionsAreStoredAndLoaded) {
  TStRegMask& reg = Register();
  reg.FullBox()->setChecked(true);
  reg.NewPriceCodesBox()->setChecked(true);
  ASSERT_TRUE(reg.SaveSettings());
  TStSomMask& sum = Summary();
  sum.ListsBox()->setChecked(true);
  ASSERT_TRUE(sum.SaveSettings());
  // alsbezahlt is stored as 0 because the paid box was left unchecked. SommSet/kodenp is 0 because
  // the summary has its own box.
  struct Key {
    const char* section;
    const char* key;
    const char* value;
  } keys[] = {{"RegSet", "prttutto", "1"},   {"RegSet", "alsbezahlt", "0"},
              {"RegSet", "kodenp", "1"},     {"SommSet", "auchdatum", "0"},
              {"SommSet", "auchregie", "1"}, {"SommSet", "kodenp", "0"}};
  for (const Key& k : keys) EXPECT_EQ(user_.ReadString(k.section, k.key, ""), k.value) << k.key;

  reg.FullBox()->setChecked(false);
  reg.PaidBox()->setChecked(true);
  // LoadSettings overwrites both boxes from the profile, and Options() then reflects the loaded
  // state.
  reg.LoadSettings();
  EXPECT_TRUE(reg.FullBox()->isChecked());
  EXPECT_FALSE(reg.PaidBox()->isChecked());
  EXPECT_TRUE(reg.Options().full);
  sum.ListsBox()->setChecked(false);
  sum.LoadSettings();
  EXPECT_TRUE(sum.Options().withLists);
}

TEST_F(RegisterPrintMaskTest, CaptionsInBothLanguagesAndEscapeCloses) {
  for (const auto& [language, reg, sum] : {std::tuple{Language::German, "Buchhaltungsregister",
                                                      "Buchhaltunsregister: Zusammenfassung"},
                                           std::tuple{Language::Italian, "Registro di contabilità",
                                                      "Sommario del registro di contabilità"}}) {
    Languages().uiLanguage = language;
    // Both dialogs are built after the language is set, and each pass replaces the previous ones.
    QDialog* masks[] = {&Register(), &Summary()};
    EXPECT_EQ(masks[0]->windowTitle().toStdString(), reg);
    EXPECT_EQ(masks[1]->windowTitle().toStdString(), sum);
    for (QDialog* mask : masks) {
      ::valmor::testing::ShowActive(*mask);
      QTest::keyClick(mask, Qt::Key_Escape);
      EXPECT_FALSE(mask->isVisible());
    }
  }
  // register_ still holds the dialog from the Italian pass, so its first variant tab is Italian.
  EXPECT_EQ(register_->VariantTabs()->tabText(0).toStdString(), "Originale");
}

}  // namespace
}  // namespace valmor::accounting
