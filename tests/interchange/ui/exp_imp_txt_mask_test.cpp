// The exchange dialog: export and import of a variant, the import's
// question asked in the dialog's own question area.
#include "interchange/ui/exp_imp_txt_mask.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <fstream>

#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "platform/interaction/scripted_interaction.h"
#include "platform/widgets/entry_field.h"
#include "qt_test_app.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/text_db.h"
#include "support/temp_folder.h"

namespace valmor::interchange {
namespace {

namespace fs = std::filesystem;

// Exercises the exchange dialog against a real positions database in a temporary folder, holding
// one position with the formula line =2*3. The constructor opens the database and writes that
// position. It gives the dialog a scripted interaction and two file choosers that both answer with
// file_, so an export and a following import use the same file. The dialog's context carries the
// database, the folder and a refresh callback that sets refreshed_. Members are built in declared
// order, so folder_ must come before file_, and the databases must come before mask_.
class ExpImpTxtMaskTest : public testing::QtFixture {
 protected:
  ExpImpTxtMaskTest() {
    SetKeyFormat("4M0SN2SN2SN2SN2");
    Languages().uiLanguage = Language::German;
    EXPECT_TRUE(massen_.Create(folder_.Path() / "massen", true));
    EXPECT_TRUE(massen_.Open(folder_.Path(), 0, true));
    Put("01.02.03.04", 2.5, {"=2*3"});
    mask_.SetInteraction(ui_);
    mask_.SetChooseExportFile([this](QWidget*, const fs::path&) { return file_; });
    mask_.SetChooseImportFile([this](QWidget*, const fs::path&) { return file_; });
    mask_.Reset();
  }

  void Put(const std::string& code, double price, std::vector<std::string> lines) {
    store::TMassen position;
    position.code = code;
    position.price = price;
    position.euro = true;
    position.lines = std::move(lines);
    position.recordNumber = store::kFindOrAppend;
    ASSERT_TRUE(massen_.Write(position));
  }

  testing::TempFolder folder_;
  fs::path file_ = folder_.Path() / "variante.txt";
  store::TMainDB mainDb_;
  ScriptedInteraction ui_;
  store::TTextDB texts_{mainDb_, ui_};
  store::TMassenDB massen_{mainDb_, texts_, ui_};
  bool refreshed_ = false;
  TExpImpTxtMask mask_{TExpImpTxtContext{&massen_, folder_.Path(), [this] { refreshed_ = true; }}};
};

TEST_F(ExpImpTxtMaskTest, OpensResetWithTheExistingConfirmationChecked) {
  // Changes each kind of control so that Reset has something to undo.
  mask_.Check("CbUeberschreiben")->setChecked(true);
  mask_.Check("CbBestehendeBestaetigung")->setChecked(false);
  mask_.Field("EdVon")->setText("01");
  mask_.Reset();
  EXPECT_TRUE(mask_.Check("CbBestehendeBestaetigung")->isChecked());
  EXPECT_FALSE(mask_.Check("CbUeberschreiben")->isChecked());
  EXPECT_TRUE(mask_.Field("EdVon")->text().isEmpty());
  EXPECT_EQ(mask_.Tabs()->tabText(0).toStdString(), "Ursprünglich");
  EXPECT_EQ(mask_.windowTitle().toStdString(), "Importieren");
  EXPECT_FALSE(mask_.Button("BtWeiter")->isEnabled());
}

TEST_F(ExpImpTxtMaskTest, ImportAsksInTheQuestionAreaAndExtendsOnYes) {
  // Exporting the single position first means the import meets an existing position and must ask
  // about it.
  ASSERT_EQ(mask_.Export(), TExportOutcome::kWritten);
  std::string asked;
  // Import waits inside the call for an answer in the dialog's question area. This zero-delay
  // timer runs during that wait, reads the question and answers Yes.
  QTimer::singleShot(0, &mask_, [this, &asked] {
    asked = mask_.QuestionLabel()->text().toStdString();
    EXPECT_TRUE(mask_.Button("BtJa")->isEnabled());
    mask_.Button("BtJa")->click();
  });
  const TImportResult result = mask_.Import();
  EXPECT_EQ(asked, "Berechnungen zu den bestehenden summieren?");
  // Yes extends the position, so its formula line appears twice, and the question area is cleared
  // afterwards.
  EXPECT_EQ(result.changed, 1);
  EXPECT_TRUE(mask_.QuestionLabel()->text().isEmpty());
  EXPECT_EQ(massen_.Read("01.02.03.04", 0, 0, store::MassenRead::kAllLines)->lines,
            (std::vector<std::string>{"=2*3", "=2*3"}));
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Information),
            (std::vector<std::string>{"Export beendet.", "Import beendet."}));
}

TEST_F(ExpImpTxtMaskTest, ClosesOnlyThroughFinish) {
  testing::ShowActive(mask_);
  // reject, as sent by Escape, leaves the window shown. Only Finish closes it and runs the refresh
  // callback.
  mask_.reject();
  EXPECT_TRUE(mask_.isVisible());
  mask_.Finish();
  EXPECT_FALSE(mask_.isVisible());
  EXPECT_TRUE(refreshed_);
}

TEST_F(ExpImpTxtMaskTest, CaptionsInItalian) {
  Languages().uiLanguage = Language::Italian;
  mask_.Reset();
  EXPECT_EQ(mask_.Tabs()->tabText(0).toStdString(), "Originale");
  EXPECT_EQ(mask_.Button("BtUnterbrechen")->text().toStdString(), "Interrompere");
  EXPECT_EQ(mask_.Check("CbKuerzel")->text().toStdString(), "Copiare anche le sigle");
  // The language is set back here because the fixture does not restore it.
  Languages().uiLanguage = Language::German;
}

}  // namespace
}  // namespace valmor::interchange
