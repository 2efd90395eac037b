// The payment certificate window: the figures it opens with, the instalment
// computed again when a deduction is left, saving, lire fields and Esc on
// changed figures, and printing.
#include <QTest>

#include "accounting/ui/certificate_mask.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/language_bridge.h"
#include "qt_test_app.h"
#include "support/temp_folder.h"

namespace valmor::accounting {
namespace {

using ::valmor::testing::ReadBytes;

// Book in euros with article 27. The two totals, 100.000 and 50.000, make the 150.000,00 of works
// the mask opens with. Statement 1 already holds 99.000,00 paid, 500,00 of guarantee kept and a
// date, so statement 2 starts from those figures.
constexpr const char* kSecond =
    "[buch]\r\neuro=1\r\nartikel=27\r\n"
    "[sal]\r\ntot1=100000.000\r\ntot2=50000.000\r\n"
    "[anw]\r\nbetrag1=99000.000\r\nabgarantieimp1=500.000\r\ndatum1=15042024\r\n";

// Each test writes its own beschr.ini into a temporary folder and opens the mask on one statement
// of it.
class CertificateMaskTest : public ::valmor::testing::QtFixture {
 protected:
  void SetUp() override {
    // Cleared first so that fields registered by an earlier test's mask do not carry over.
    FieldRegistry::Instance().Reset();
    // Records every message text. Questions get `answer_`, and any other message is acknowledged
    // with true.
    SetMessageScript([this](MessageKind kind, const QString& text) {
      messages_.push_back(text.toStdString());
      return kind == MessageKind::kQuestion ? answer_ : true;
    });
    Languages().uiLanguage = Language::German;
  }
  void TearDown() override {
    // The mask is destroyed while the message script is still installed.
    mask_.reset();
    SetMessageScript({});
    // Put back because the print test switches the dialogue language to Italian.
    Languages().uiLanguage = Language::German;
  }
  Tanwfix& Mask(const std::string& file, int statement) {
    // Every call overwrites the file and replaces any earlier mask. The print test fills
    // `printing_` before calling it.
    path_ = folder_.Write("beschr.ini", file);
    mask_ = std::make_unique<Tanwfix>(Tanwfix::Context{path_, {}, printing_});
    mask_->Open(statement);
    return *mask_;
  }
  // Types `text` over the field and leaves it.
  void Type(TEntryField* field, const QString& text) {
    field->setText(text);
    // The mask recomputes on this signal, which is the one leaving the field would emit.
    emit field->editingFinished();
  }
  // The file as stored on disk, so a test sees only what was saved.
  std::string Stored() const { return ReadBytes(path_); }

  valmor::testing::TempFolder folder_;
  std::filesystem::path path_;
  std::unique_ptr<Tanwfix> mask_;
  TemplatePrinting printing_;
  std::vector<std::string> messages_;
  bool answer_ = true;
};

TEST_F(CertificateMaskTest, OpensWithTheComputedFiguresAndRecomputesOnLeaving) {
  Mask(kSecond, 2);
  // Works is the sum of tot1 and tot2 from kSecond.
  EXPECT_EQ(mask_->Works()->text(), "150.000,00");
  // The previous payment and guarantee come from statement 1's betrag1 and abgarantieimp1.
  EXPECT_EQ(mask_->Previous()->text(), "99.000,00");
  EXPECT_EQ(mask_->PreviousGuarantees()->text(), "500,00");
  EXPECT_EQ(mask_->GuaranteeRate()->text(), "0,500");
  EXPECT_EQ(mask_->Instalment()->text(), "49.497,50");
  EXPECT_EQ(mask_->Article()->text(), "27");
  // Material 1.000: T = 151.000, U = 755,00, B = 50.492,50.
  Type(mask_->Material(), "1000");
  EXPECT_EQ(mask_->Instalment()->text(), "50.492,50");
  // A typed works amount is kept but computes nothing.
  Type(mask_->Works(), "1");
  Type(mask_->AccidentRate(), "0");
  EXPECT_EQ(mask_->Instalment()->text(), "51.247,50");

  // The date is stored as ddmmyyyy, so 1 July 2024 becomes datum2=01072024.
  mask_->Date()->setDate(QDate(2024, 7, 1));
  // F12 saves. The loop below finds the new instalment as betrag2, the rates and the material,
  // with statement 1's betrag1 left as it was.
  QTest::keyClick(mask_.get(), Qt::Key_F12);
  const std::string stored = Stored();
  for (const char* key : {"betrag2=51247.500", "abgarantieimp2=252.500", "datum2=01072024",
                          "material=1000.000", "abunfall=0.000", "abgarantie=0.500",
                          "artikel=27", "betrag1=99000.000"}) {
    EXPECT_NE(stored.find(key), std::string::npos) << key << "\n" << stored;
  }
  // Saved: Esc closes without a question.
  mask_->reject();
  EXPECT_TRUE(messages_.empty());
}

TEST_F(CertificateMaskTest, LireFieldsHoldWholeNumbers) {
  // euro=0 turns the fields to lire, shown without decimals.
  Mask("[buch]\r\neuro=0\r\n[sal]\r\ntot1=1000001\r\n", 1);
  EXPECT_EQ(mask_->Works()->text(), "1.000.001");
  // G = 5.000, U = 5.000 (5.000,005 rounded): B = 990.001.
  EXPECT_EQ(mask_->Instalment()->text(), "990.001");
  Type(mask_->Material(), "333");
  EXPECT_EQ(mask_->Instalment()->text(), "990.332");
}

TEST_F(CertificateMaskTest, LargeAmountsAreShownWhole) {
  // Two billion is still shown with all its digits and thousands separators.
  Mask("[buch]\r\neuro=1\r\n[sal]\r\ntot1=2000000000\r\n", 1);
  EXPECT_EQ(mask_->Works()->text(), "2.000.000.000,00");
  EXPECT_EQ(mask_->Instalment()->text(), "1.980.000.000,00");
}

TEST_F(CertificateMaskTest, EscOnChangedFiguresAsks) {
  Mask(kSecond, 2);
  const std::string before = Stored();
  Type(mask_->Material(), "5");
  // The first Esc is answered No, so the window must stay open.
  answer_ = false;
  mask_->show();
  QTest::keyClick(mask_.get(), Qt::Key_Escape);
  EXPECT_EQ(messages_, (std::vector<std::string>{"Änderungen ignorieren?"}));
  EXPECT_EQ(LastQuestionDefault(), QuestionDefault::kNo);
  EXPECT_TRUE(mask_->isVisible());
  answer_ = true;
  // A second Esc answered Yes closes the window. The file is byte for byte what it was, so the
  // changed material was never written.
  QTest::keyClick(mask_.get(), Qt::Key_Escape);
  EXPECT_FALSE(mask_->isVisible());
  EXPECT_EQ(Stored(), before);
}

TEST_F(CertificateMaskTest, PrintSavesAndFillsTheShownCertificate) {
  // The template holds three placeholders. The handed file shows them replaced by the statement
  // number, the instalment and the article.
  folder_.Write("models/anw.rtf", "#140 #141 #162");
  printing_.modelsFolder = folder_.Str() + "models";
  printing_.programFolder = folder_.Str() + "program";
  printing_.workingFile = folder_.Path() / "valmor.rtf";
  std::vector<std::string> handed;
  // Keeps the output name together with the content handed over.
  printing_.handOver = [&](const std::filesystem::path& file, const std::string& name) {
    handed.push_back(name + ": " + ReadBytes(file));
  };
  Mask(kSecond, 2);
  Type(mask_->Material(), "1000");  // B = 50.492,50
  EXPECT_TRUE(mask_->Print());
  // The output name follows the dialogue language: anweisung2.rtf in German, certificato2.rtf in
  // Italian.
  Languages().uiLanguage = Language::Italian;
  EXPECT_TRUE(mask_->Print());
  EXPECT_EQ(handed, (std::vector<std::string>{"anweisung2.rtf: 2 50.492,50 27",
                                              "certificato2.rtf: 2 50.492,50 27"}));
  // Printing saved first, so the stored betrag2 is the instalment after material 1.000.
  EXPECT_NE(Stored().find("betrag2=50492.500"), std::string::npos) << Stored();

  // A missing template is told after saving; nothing is handed over.
  std::filesystem::remove(folder_.Path() / "models/anw.rtf");
  Type(mask_->Material(), "0");
  // The material is set back to 0, and the stored betrag2 returns to the opening 49.497,50 even
  // though printing fails.
  EXPECT_FALSE(mask_->Print());
  EXPECT_EQ(handed.size(), 2u);
  EXPECT_NE(Stored().find("betrag2=49497.500"), std::string::npos);
  ASSERT_FALSE(messages_.empty());
  // The message is in Italian because the dialogue language is still the one set above.
  EXPECT_NE(messages_.back().find("anw.rtf non trovato"), std::string::npos) << messages_.back();
}

}  // namespace
}  // namespace valmor::accounting
