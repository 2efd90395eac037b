/*
 * Gives each test a fresh standard text archive and positions table in a temporary folder, opened
 * through TTextDB and TMassenDB. Text and Put fill them, and Shape flattens a tree of rows for
 * comparison. Members are initialised in declaration order: texts_ needs mainDb_ and ui_, massen_
 * needs texts_, and source_ needs both, so that order must be kept. The key format, language
 * settings and Display().showEuro outlive a single fixture, so SetUp and TearDown set them to
 * known values.
 */
#pragma once
// A project made by code for the list and sums tests: a standard archive
// and a positions table in a temporary folder, opened through the stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimate/list_columns.h"
#include "estimate/list_source.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/interaction/scripted_interaction.h"
#include "platform/rows/tree_rows.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/text_db.h"
#include "support/positions.h"
#include "support/temp_folder.h"

namespace valmor::estimate {

class EstimateTest : public ::testing::Test {
 protected:
  void SetUp() override { UseStructure("4M0SN2SN2SN2SN2"); }
  // Tables are closed before the key format and languages are reset, so no open table meets a
  // changed format.
  void TearDown() override {
    massen_.Close(0);
    texts_.CloseAll();
    SetKeyFormat("4M0SN2SN2SN2SN2");
    Languages().textLanguage = Language::German;
    Languages().uiLanguage = Language::German;
  }

  // Fresh, empty archive and positions table under `descriptor`.
  void UseStructure(const std::string& descriptor) {
    // UseStructure can run again inside a test, as the parameterised insert test does. The tables
    // from the previous call are closed first.
    massen_.Close(0);
    texts_.CloseAll();
    // The key format is set before the archive is created with the same descriptor.
    ASSERT_TRUE(SetKeyFormat(descriptor));
    Display().showEuro = true;
    // The counter gives each call new folders, d1/std and p1 on the first call and d2/std and p2
    // on the second. A structure switch therefore never reuses files from the earlier one.
    const auto archive = folder_.Path() / ("d" + std::to_string(++tables_)) / "std";
    std::filesystem::create_directories(archive.parent_path());
    ASSERT_TRUE(texts_.Create(archive, true, store::TextKind::kStandard, descriptor, true));
    ASSERT_FALSE(texts_.Open(archive, store::TextKind::kStandard).empty());
    project_ = folder_.Path() / ("p" + std::to_string(tables_));
    std::filesystem::create_directories(project_);
    ASSERT_TRUE(massen_.Create(project_ / "massen", true));
    // The positions table is opened at 0 in euro, the slot and currency most tests read from.
    ASSERT_TRUE(massen_.Open(project_, 0, true));
  }

  // An empty Italian text takes the German one. The full, short and long forms all get the same
  // text, and the catalogue price is always flagged euro.
  void Text(const std::string& code, const std::string& german, const std::string& italian = "",
            const std::string& unit = "", double price = 0) {
    store::TText text;
    text.code = code;
    text.fullGerman = text.shortGerman = text.longGerman = german;
    text.fullItalian = text.shortItalian = text.longItalian = italian.empty() ? german : italian;
    text.unitGerman = text.unitItalian = unit;
    text.price = price;
    text.euro = true;
    text.recordNumber = store::kFindOrAppend;
    ASSERT_TRUE(texts_.Write(store::TextKind::kStandard, text)) << code;
  }

  void Put(const std::string& code, double price, std::vector<std::string> lines, int variant = 0) {
    ::valmor::testing::WritePosition(massen_, code, price, std::move(lines), variant);
  }

  // Every row as "depth kind code", depth first.
  static std::vector<std::string> Shape(const TTreeRows& rows) {
    std::vector<std::string> shape;
    rows.ForEach([&](TTreeNode& row) {
      shape.push_back(std::to_string(row.Level()) + " " + std::string(1, row.Kind()) + " " +
                      row.Value(kColCode));
    });
    return shape;
  }

  testing::TempFolder folder_;
  store::TMainDB mainDb_;
  ScriptedInteraction ui_;
  store::TTextDB texts_{mainDb_, ui_};
  store::TMassenDB massen_{mainDb_, texts_, ui_};
  TListSource source_{massen_, texts_, ui_};
  std::filesystem::path project_;
  int tables_ = 0;
};

}  // namespace valmor::estimate
