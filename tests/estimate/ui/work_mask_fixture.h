/*
 * Builds, for each window test, a euro project in a temporary folder: a standard text archive with
 * prices in lire, a quantity store with two positions, and the estimate editor with its source
 * window, both wired to that data. Message boxes go through a script that records each text in
 * messages_ and answers questions with answer_. The editor's printing and position-search hooks
 * record into printed_ and searched_, and the search answers with whatever picked_ holds at the
 * time. Members are built in declaration order, so each store is declared after what it takes and
 * the editor comes last.
 */
#pragma once
// The estimate editor on a project made by code, for the window tests.
#include <gtest/gtest.h>

#include "estimate/list_columns.h"
#include "estimate/position_list.h"
#include "estimate/ui/source_mask.h"
#include "estimate/ui/work_mask.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/interaction/scripted_interaction.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "qt_test_app.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"
#include "store/text_db.h"
#include "support/temp_folder.h"

namespace valmor::estimate {

namespace fs = std::filesystem;
using store::TextKind;

// A euro project whose variant 0 holds 01.02.03.04 (2,50 x 6) and
// 01.02.03.06, whose second line cannot be evaluated; a standard archive in
// lire holds the texts of both and of 01.02.03.05 (1.000 lire).
class WorkMaskTest : public testing::QtFixture {
 protected:
  WorkMaskTest() {
    // The same format string is passed when the archive is created below, so the codes written
    // there and the ones the editor reads agree.
    SetKeyFormat("4M0SN2SN2SN2SN2");
    Display().showEuro = true;
    Languages().uiLanguage = Language::German;
    Languages().textLanguage = Language::German;
    // The registry is process-wide, so it is reset to keep fields of windows from an earlier test
    // out of this one.
    FieldRegistry::Instance().Reset();
    SetMessageScript([this](MessageKind kind, const QString& text) {
      messages_.push_back(text.toStdString());
      // Any message that is not a question counts as acknowledged, so only questions depend on
      // answer_.
      return kind == MessageKind::kQuestion ? answer_ : true;
    });
    fs::create_directories(folder_.Path() / "d");
    texts_.SetTextsFolder(folder_.Path());  // where the archives' reader counts are kept
    const fs::path catalogue = folder_.Path() / "d" / "cat";
    EXPECT_TRUE(texts_.Create(catalogue, true, TextKind::kStandard, "4M0SN2SN2SN2SN2", false));
    EXPECT_FALSE(texts_.Open(catalogue, TextKind::kStandard).empty());
    // Headings are written with price 0. The three positions get lire prices (5000, 1000, 2000)
    // that the euro project converts, for example 1000 lire to 0,52.
    PutText("01.00.00.00", "Erdarbeiten", 0);
    PutText("01.02.00.00", "Aushub", 0);
    PutText("01.02.03.00", "Maschinell", 0);
    PutText("01.02.03.04", "Aushub mit Bagger", 5000);
    PutText("01.02.03.05", "Aushub von Hand", 1000);
    PutText("01.02.03.06", "Abtransport", 2000);
    EXPECT_TRUE(massen_.Create(folder_.Path() / "massen", true));
    EXPECT_TRUE(massen_.Open(folder_.Path(), 0, true));
    // The price is in euro: 2,50 x (2*3) = 15,00 in the list.
    PutPosition("01.02.03.04", 2.5, {"=2*3"});
    // The second line cannot be evaluated and adds nothing, so 1,00 x 2 = 2,00, and the list
    // footer is 15,00 + 2,00 = 17,00.
    PutPosition("01.02.03.06", 1, {"=2", "=1/0"});
    // Opens variant 0 and fills the lists, so every test starts with the estimate list already
    // built.
    mask_.OpenVariant(0);
    mask_.FillLists();
  }
  // The editor is hidden before the source window is deleted. data() is null if that window is
  // already gone, and deleting null does nothing.
  ~WorkMaskTest() override {
    mask_.hide();
    // The source window goes with the editor that opened it last.
    delete sourceMask_.data();
    // The default script is restored because this fixture's script captures this object, which is
    // about to be destroyed.
    SetMessageScript({});
  }

  // Writes the same text to every German and Italian field so that either language shows it. The
  // price is in lire.
  void PutText(const std::string& code, const std::string& german, double lire) {
    store::TText text;
    text.code = code;
    text.fullGerman = text.shortGerman = text.longGerman = german;
    text.fullItalian = text.shortItalian = text.longItalian = german;
    text.unitGerman = text.unitItalian = "m3";
    text.price = lire;
    text.recordNumber = store::kFindOrAppend;
    ASSERT_TRUE(texts_.Write(TextKind::kStandard, text));
  }
  // Unlike PutText, the price is given in euro and the position is marked as euro.
  void PutPosition(const std::string& code, double euro, std::vector<std::string> lines) {
    store::TMassen position;
    position.code = code;
    position.price = euro;
    position.euro = true;
    position.archiveKind = TextKind::kStandard;
    position.lines = std::move(lines);
    position.recordNumber = store::kFindOrAppend;
    ASSERT_TRUE(massen_.Write(position));
  }
  TTreeNode* Row(const std::string& code) {
    return FindNodeByCode(code, mask_.EstimateList()->Rows());
  }
  // Returns -1 when no position is stored, which can never be mistaken for a stored quantity of
  // zero.
  double StoredQuantity(const std::string& code) {
    const auto position = massen_.Read(code, 0);
    return position ? position->quantity : -1;
  }

  std::vector<std::string> messages_;
  bool answer_ = true;
  std::vector<std::string> printed_;  // suggested names of the documents handed over
  // What the position search was asked and answers.
  std::vector<TSearchRequest> searched_;
  TPickedPosition picked_;
  ::valmor::testing::TempFolder folder_;
  store::TMainDB mainDb_;
  ScriptedInteraction storeUi_;
  // The stores take references to members declared above them, so this order must be kept: mainDb_
  // and storeUi_ come first, then texts_, then massen_.
  store::TTextDB texts_{mainDb_, storeUi_};
  store::TMassenDB massen_{mainDb_, texts_, storeUi_};
  store::TMsbuDB msbu_{mainDb_.Engine()};
  int highestVariant_ = 0;  // what the source window offers
  // Created with new and tracked by QPointer. The destructor deletes it explicitly, and the
  // pointer turns null if Qt destroys it first.
  QPointer<TSourceMask> sourceMask_ = new TSourceMask(
      TSourceContext{.massen = massen_,
                     .texts = texts_,
                     .books = &msbu_,
                     .projectCode = [] { return "MUSTER"; },
                     .highestVariant = [this] { return highestVariant_; }});
  // Declared last because it uses every member above, including the callbacks' targets printed_,
  // searched_ and picked_.
  TWorkMask mask_{TWorkContext{
      .massen = massen_,
      .texts = texts_,
      .projectCode = "MUSTER",
      .euro = true,
      .msbu = &msbu_,
      .printing = {folder_.Path() / "liste.rtf",
                   [this](const fs::path&, const std::string& name) { printed_.push_back(name); }},
      .pickPosition =
          [this](const TSearchRequest& request) {
            // Every request is kept for the test to inspect. The answer is picked_ as it stands
            // when the search runs, so a test sets picked_ before triggering it.
            searched_.push_back(request);
            return picked_;
          },
      .sourceWindow = sourceMask_.data(),
  }};
};

}  // namespace valmor::estimate
