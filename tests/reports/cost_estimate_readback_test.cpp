// Cost estimates read back through the word processor: what a user sees in
// the converted document.
#include <gtest/gtest.h>

#include "cost_estimate_fixture.h"
#include "office_readback.h"

namespace valmor {
namespace {

using testing::CostEstimateTest;

class CostEstimateReadBack : public CostEstimateTest {
 protected:
  // The small project's first text is rewritten with braces and a backslash, so the escaping must
  // survive the conversion. Worked numbers: 10 m³ at 10 is 100, plus 2 m² at 250 is 500, which
  // makes 600. The description's iva of 10 adds 60, for 660 in all.
  std::string Read(const TCostEstimateOptions& options, const std::string& name) {
    SmallProject();
    Text("01.01.01.01", "Aushub {\\} in Erdreich", "Scavo {\\} in terreno", "m³", 10);
    const auto result = Build(options, "[var0]\r\niva=10.000\r\n");
    EXPECT_EQ(result.status, TCostEstimateStatus::kOk);
    return testing::ReadBack(result.document, folder_, name);
  }
};

TEST_F(CostEstimateReadBack, BilingualWithoutTable) {
  // Skips the test where no word processor is available to convert the document.
  VALMOR_SKIP_WITHOUT_OFFICE();
  TCostEstimateOptions options;
  options.bilingual = true;
  options.formulas = true;
  const std::string text = Read(options, "bilingual");
  for (const char* expected :
       {"KOSTENBERECHNUNG", "STIMA DEI LAVORI", "ERDARBEITEN", "MOVIMENTI DI TERRA",
        "Aushub {\\} in Erdreich", "Scavo {\\} in terreno", "2*5", "HAUPTKATEGORIE / CATEGORIA",
        "ÜBERSICHT IN EURO", "RIEPILOGO IN EURO", "AUSSCHREIBUNGSSUMME", "IMPORTO A BASE D'ASTA",
        "600,00", "60,00", "660,00", "GESAMTBETRAG DER ARBEITEN",
        "IMPORTO COMPLESSIVO DEI LAVORI"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

TEST_F(CostEstimateReadBack, ItalianInTheVerticalTable) {
  VALMOR_SKIP_WITHOUT_OFFICE();
  TCostEstimateOptions options;
  options.language = Language::Italian;
  options.bilingual = true;
  // Vertical bilingual layout with Italian first; numbering from 41 must show both "- 41 -" and "-
  // 42 -" in the converted text.
  options.layout = BilingualLayout::kVertical;
  options.numbering = true;
  options.firstNumber = 41;
  const std::string text = Read(options, "vertical");
  for (const char* expected :
       {"STIMA DEI LAVORI", "MOVIMENTI DI TERRA", "ERDARBEITEN", "Scavo {\\} in terreno",
        "Aushub {\\} in Erdreich", "- 41 -", "- 42 -", "Zu/a Euro", "100,00", "500,00",
        "RIEPILOGO IN EURO", "ÜBERSICHT IN EURO", "660,00"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

}  // namespace
}  // namespace valmor
