// The new-prices minute and "Dokument ausfüllen": the refused range, the
// supplementary-contract and variant tabs, and what "Drucken" fills and
// hands to the word processor.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/file_ops.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "qt_test_app.h"
#include "reports/ui/document_fill_mask.h"
#include "reports/ui/new_prices_mask.h"
#include "support/temp_folder.h"

namespace valmor {
namespace {

// The fixture starts the shared test application and records message texts. It also writes two
// templates into the program folder: neupreis.rtf spans two CRLF-separated lines, and doc.rtf has
// one line.
class TemplateMasksTest : public ::testing::Test {
 protected:
  TemplateMasksTest() {
    testing::TestApp();
    SetMessageScript([this](MessageKind, const QString& text) {
      messages.push_back(text.toStdString());
      return true;
    });
    std::ofstream(folder_.Str() + "neupreis.rtf", std::ios::binary)
        << "{\\rtf1 #188 #331 #143\r\n#187 #999}";
    std::ofstream(folder_.Str() + "doc.rtf", std::ios::binary) << "{\\rtf1 #193 #199}";
  }
  ~TemplateMasksTest() override {
    SetMessageScript({});
    // Tests switch the global UI language, so it is reset here for the next one.
    Languages().uiLanguage = Language::German;
  }

  // Each call builds a fresh context, so a test may replace single callbacks before moving it into
  // the mask.
  TNeuePreiseMask::Context NewPricesContext() {
    TNeuePreiseMask::Context context;
    context.loadData = [] {
      TemplateData data;
      // Only contract index 1 has a number, so its appearance in the output shows which tab was
      // printed.
      data.description.contracts[1].contractNumber = "Z-2";
      return data;
    };
    context.rows = [] {
      return std::vector<NewPriceRow>{{2, "muro", "Mauer", "m", 10}, {4, "tetto", "Dach", "m", 5}};
    };
    context.contracts = 3;
    context.programFilesFolder = folder_.Str();
    context.workingFile = folder_.Path() / "valmor.rtf";
    // The chooser echoes the preset path, so the template that is read is neupreis.rtf from the
    // program folder.
    context.chooseTemplate = [this](const QString& preset) {
      presets.push_back(preset.toStdString());
      return preset;
    };
    // Each hand-over is recorded as the working file's name followed by the document name.
    context.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      handedOver.push_back(file.filename().string() + " " + name);
    };
    return context;
  }

  valmor::testing::TempFolder folder_;
  std::vector<std::string> messages, presets, handedOver;
};

TEST_F(TemplateMasksTest, NewPricesRangeTabsAndPrint) {
  Languages().uiLanguage = Language::Italian;
  TNeuePreiseMask mask(NewPricesContext());
  mask.show();
  EXPECT_EQ(mask.FromBox()->value(), 2);
  EXPECT_EQ(mask.ToBox()->value(), 4);
  ASSERT_EQ(mask.ContractTabs()->count(), 3);
  EXPECT_EQ(mask.ContractTabs()->tabText(2).toStdString(), "Contratto suppl. 3");
  EXPECT_EQ(mask.ContractTabs()->currentIndex(), 0);

  mask.FromBox()->setValue(4);
  mask.ToBox()->setValue(3);
  EXPECT_FALSE(mask.Print());
  EXPECT_EQ(mask.StatusPanels()->PanelText(0).toStdString(), "Intervallo scorretto");
  EXPECT_TRUE(handedOver.empty());
  EXPECT_TRUE(presets.empty());

  mask.FromBox()->setValue(4);
  mask.ToBox()->setValue(4);
  mask.NumberBox()->setValue(7);
  mask.DateBox()->setDate(QDate(2024, 3, 5));
  // Tab 1 selects the contract numbered Z-2.
  mask.ContractTabs()->setCurrentIndex(1);
  EXPECT_TRUE(mask.Print());
  ASSERT_EQ(presets.size(), 1u);
  EXPECT_TRUE(presets[0].ends_with("neupreis.rtf"));
  EXPECT_EQ(handedOver, std::vector<std::string>{"valmor.rtf nuoviPrezzi.rtf"});
  const std::string doc = files::ReadWholeFile(folder_.Path() / "valmor.rtf").value_or("");
  // With number 7, the date and tab 1 set, the template's first codes become "7 05/03/2024 Z-2",
  // the date printed day first.
  EXPECT_NE(doc.find("{\\rtf1 7 05/03/2024 Z-2"), std::string::npos) << doc;
  // The range 4 to 4 keeps row 4 and drops row 2.
  EXPECT_NE(doc.find("NP 4"), std::string::npos);
  EXPECT_EQ(doc.find("NP 2"), std::string::npos);
  EXPECT_NE(doc.find("#999}"), std::string::npos);
  ASSERT_EQ(messages.size(), 1u);
  // The unknown code is reported once, with the template line (2) on which it stands.
  EXPECT_EQ(messages[0], "Il modello contiene il codice #999 non riconosciuto.\nriga 2");
}

TEST_F(TemplateMasksTest, CancelledTemplateChoiceWritesNothing) {
  TNeuePreiseMask::Context context = NewPricesContext();
  // An empty answer from the chooser stands for a cancelled choice.
  context.chooseTemplate = [](const QString&) { return QString(); };
  TNeuePreiseMask mask(std::move(context));
  EXPECT_FALSE(mask.Print());
  // A cancelled choice leaves no working file behind.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "valmor.rtf"));
  EXPECT_TRUE(handedOver.empty());
}

TEST_F(TemplateMasksTest, DocumentFillingLoadsTheChosenVariant) {
  TDokAusfMask::Context context;
  std::vector<int> loaded;
  // The loader records which variant it was asked for and tags both values with it.
  context.loadData = [&](int variant) {
    loaded.push_back(variant);
    TemplateData data;
    data.percentages.iva = 10 + variant;
    data.percentages.commento = "v{" + std::to_string(variant) + "}";
    return data;
  };
  // A highest variant of 2 gives three tabs, with tab 0 for the original.
  context.highestVariant = [] { return 2; };
  context.programFilesFolder = folder_.Str();
  context.workingFile = folder_.Path() / "valmor.rtf";
  context.chooseTemplate = [this](const QString& preset) {
    presets.push_back(preset.toStdString());
    return QString::fromStdString(folder_.Str() + "doc.rtf");
  };
  context.handOver = [this](const std::filesystem::path& file, const std::string& name) {
    handedOver.push_back(file.filename().string() + " " + name);
  };
  TDokAusfMask mask(std::move(context));
  mask.show();
  ASSERT_EQ(mask.VariantTabs()->count(), 3);
  EXPECT_EQ(mask.VariantTabs()->tabText(0).toStdString(), "Ursprünglich");
  EXPECT_EQ(mask.VariantTabs()->tabText(2).toStdString(), "Variante 2");
  mask.VariantTabs()->setCurrentIndex(2);
  EXPECT_TRUE(mask.Print());
  // Data are loaded only on Print, and only for the selected variant.
  EXPECT_EQ(loaded, std::vector<int>{2});
  EXPECT_EQ(handedOver, std::vector<std::string>{"valmor.rtf doc.rtf"});
  EXPECT_EQ(files::ReadWholeFile(folder_.Path() / "valmor.rtf").value_or(""),
            "{\\rtf1 12,00 v\\{2\\}}");
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace valmor
