#include "texts/catalogue_editing.h"

#include "catalogue_fixture.h"
#include "store/reader_counts.h"

namespace valmor::texts {
namespace {

class CatalogueEditingTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    MakeArchive(TextKind::kStandard, "edit");
    Put(TextKind::kStandard, "01.02.03.04", "Aushub", "Scavo", 10000);
  }
  std::vector<std::string> Warnings() const {
    return ui_.Texts(ScriptedInteraction::Kind::Warning);
  }
  // Built with the fixture, before SetUp makes the archive; the tests rely on it reaching that
  // archive later through texts_.
  CatalogueEditing editing_{texts_, TextKind::kStandard, ui_};
};

TEST_P(CatalogueEditingTest, ChangesAreRefusedWhileAnotherProgramReads) {
  // A second program instance opens the same archive: the count becomes 2.
  store::TMainDB otherEngine;
  store::TTextDB other(otherEngine, ui_);
  other.SetTextsFolder(folder_.Path());
  // Opening must succeed so that the archive counts a second reader.
  ASSERT_FALSE(other.Open(folder_.Path() / "d" / "edit", TextKind::kStandard).empty());

  store::TText text = *texts_.Read("01.02.03.04", TextKind::kStandard);
  text.price = 1;
  // A yes is queued so that a refused Delete cannot come from the user saying no; the zero
  // question count below shows it was never taken.
  ui_.AddAnswer(true);  // would confirm the deletion
  EXPECT_FALSE(editing_.Save(text));
  EXPECT_FALSE(editing_.Delete("01.02.03.04"));
  EXPECT_FALSE(editing_.Rename("01.02.03.04", "01.02.03.05"));
  EXPECT_FALSE(editing_.CopyUnderCode("01.02.03.04", "01.02.03.05"));
  // One warning for each of the four refused calls: Save, Delete, Rename and CopyUnderCode.
  EXPECT_EQ(Warnings().size(), 4u);
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Question).size(), 0u)
      << "deleting is refused before asking";
  EXPECT_EQ(texts_.PriceOf("01.02.03.04", TextKind::kStandard), 10000);
  EXPECT_FALSE(texts_.Exists("01.02.03.05", TextKind::kStandard));

  // After taking the archive over, the save goes through.
  texts_.TakeOver(TextKind::kStandard);
  EXPECT_TRUE(editing_.Save(text));
  EXPECT_EQ(texts_.PriceOf("01.02.03.04", TextKind::kStandard), 1);

  // The fourth argument forbids price-list edits through the configuration, independent of other
  // readers.
  CatalogueEditing forbidden(texts_, TextKind::kStandard, ui_, true);
  EXPECT_FALSE(forbidden.MayChange()) << "configuration forbidding price-list edits";
  // Refused for the configuration, and the message says so rather than
  // blaming another user.
  EXPECT_FALSE(forbidden.Save(text));
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Information),
            std::vector<std::string>{
                "In dieser Konfiguration kann die Preisliste nicht bearbeitet werden."});
  // Still four: the configuration refusal reports through an Information message only.
  EXPECT_EQ(Warnings().size(), 4u);
}

TEST_P(CatalogueEditingTest, DeleteAsksAndRemoves) {
  // Each Delete of a present code asks one question and takes the next queued answer: no keeps the
  // entry, yes removes it.
  ui_.AddAnswer(false);
  EXPECT_FALSE(editing_.Delete("01.02.03.04"));
  EXPECT_TRUE(texts_.Exists("01.02.03.04", TextKind::kStandard));
  ui_.AddAnswer(true);
  EXPECT_TRUE(editing_.Delete("01.02.03.04"));
  EXPECT_FALSE(texts_.Exists("01.02.03.04", TextKind::kStandard));
  EXPECT_FALSE(editing_.Delete("01.02.03.04")) << "already gone";
}

TEST_P(CatalogueEditingTest, RenameMovesAndCopyDuplicates) {
  struct Case {
    const char* newCode;
    bool ok;
    const char* status;
  };
  // Renaming onto the existing code is refused as a duplicate, and "xx" fails the key format; each
  // refusal shows its own status text.
  const Case refused[] = {{"01.02.03.04", false, "Kode schon vorhanden"},
                          {"xx", false, "Kode ist nicht korrekt"}};
  for (const Case& c : refused) {
    EXPECT_FALSE(editing_.Rename("01.02.03.04", c.newCode));
    EXPECT_EQ(ui_.StatusText(), c.status);
  }
  ASSERT_TRUE(editing_.CopyUnderCode("01.02.03.04", "01.02.03.06"));
  ASSERT_TRUE(editing_.Rename("01.02.03.04", "01.02.03.05"));
  EXPECT_FALSE(texts_.Exists("01.02.03.04", TextKind::kStandard));
  for (const char* code : {"01.02.03.05", "01.02.03.06"}) {
    const auto text = texts_.Read(code, TextKind::kStandard);
    ASSERT_TRUE(text) << code;
    EXPECT_EQ(text->fullItalian, "Scavo");
  }
}

TEST_P(CatalogueEditingTest, CopyFromOtherArchiveConvertsAndSkipsPresentCodes) {
  // A euro archive; euro also forces the new layout in MakeArchive, whatever the parameter.
  MakeArchive(TextKind::kStandardSecond, "euro", true);
  Put(TextKind::kStandardSecond, "01.02.03.04", "schon da", "", 1);
  Put(TextKind::kStandardSecond, "01.02.03.07", "Beton", "calcestruzzo", 5.16);
  Put(TextKind::kStandardSecond, "01.02.03.08", "Stahl", "acciaio", 1);

  const auto written = editing_.CopyFrom(
      TextKind::kStandardSecond,
      {CodeToStorage("01.02.03.04"), CodeToStorage("01.02.03.07"), CodeToStorage("01.02.03.08")});
  EXPECT_EQ(written.size(), 2u);
  EXPECT_TRUE(ui_.Texts(ScriptedInteraction::Kind::Error).empty()) << "no message among several";
  EXPECT_EQ(texts_.Read("01.02.03.04", TextKind::kStandard)->fullGerman, "Aushub");
  // Euro to lire: the edited archive keeps whole lire.
  EXPECT_EQ(texts_.PriceOf("01.02.03.07", TextKind::kStandard), 9991);

  // With a single code the skipped entry is reported as an error, unlike the quiet skip among
  // several.
  EXPECT_TRUE(editing_.CopyFrom(TextKind::kStandardSecond, {CodeToStorage("01.02.03.04")}).empty());
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Error),
            std::vector<std::string>{"Text schon vorhanden"});
}

INSTANTIATE_TEST_SUITE_P(Layouts, CatalogueEditingTest,
                         ::testing::Values(Layout::kNew, Layout::kOld), LayoutName);

}  // namespace
}  // namespace valmor::texts
