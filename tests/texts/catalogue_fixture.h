#pragma once
// Catalogues made through the text store for the tests of the catalogue
// logic: a texts folder with one standard archive (in either table layout)
// and a second archive to copy from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/active_code_structure.h"
#include "platform/interaction/scripted_interaction.h"
#include "store/main_db.h"
#include "store/text_db.h"
#include "support/temp_folder.h"

namespace valmor::texts {

enum class Layout { kNew, kOld };

inline std::string LayoutName(const ::testing::TestParamInfo<Layout>& info) {
  return info.param == Layout::kNew ? "NewLayout" : "OldLayout";
}

class CatalogueFixture : public ::testing::TestWithParam<Layout> {
 protected:
  using TextKind = store::TextKind;

  void SetUp() override {
    SetKeyFormat(kDefaultKeyFormat);
    Languages() = LanguageState{};
    texts_.SetTextsFolder(folder_.Path());
  }
  void TearDown() override { SetKeyFormat(kDefaultKeyFormat); }

  bool NewLayout() const { return GetParam() == Layout::kNew; }

  // Creates and opens the archive `name` of `kind` ("d" or "sp"; kinds 0/1
  // old layout with their "i" table).
  void MakeArchive(TextKind kind, const std::string& name, bool euro = false,
                   std::string structure = std::string(kDefaultKeyFormat)) {
    const bool standard = kind == TextKind::kStandard || kind == TextKind::kStandardSecond;
    const std::filesystem::path folder = folder_.Path() / (standard ? "d" : "sp");
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(folder_.Path() / "i");
    const bool newLayout = NewLayout() || euro;
    ASSERT_TRUE(texts_.Create(folder / name, newLayout, kind, structure, euro));
    ASSERT_FALSE(texts_.Open(folder / name, kind).empty());
    if (standard && !newLayout) {
      ASSERT_FALSE(
          texts_.Open(folder_.Path() / "i" / name, kind, store::TextTable::kItalian).empty());
    }
  }

  void Put(TextKind kind, const std::string& code, const std::string& german,
           const std::string& italian = "", double price = 0, const std::string& unit = "m") {
    store::TText text;
    text.code = CodeToStorage(code);
    text.fullGerman = german;
    text.fullItalian = italian.empty() ? german : italian;
    text.unitGerman = unit;
    text.unitItalian = unit;
    text.price = price;
    text.euro = texts_.EuroOf(kind);
    ASSERT_TRUE(texts_.Write(kind, text)) << code;
  }

  testing::TempFolder folder_;
  store::TMainDB mainDb_;
  ScriptedInteraction ui_{{}, true};
  store::TTextDB texts_{mainDb_, ui_};
};

}  // namespace valmor::texts
