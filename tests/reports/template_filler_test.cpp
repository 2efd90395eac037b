// Reading templates: what is copied, what is replaced, and the faults with
// their lines, the faulty text always left visible.
#include "reports/template_filler.h"

#include <gtest/gtest.h>

#include <map>

namespace valmor {
namespace {

class FixedValues : public TemplateValues {
 public:
  std::map<int, std::string> values;
  int certificate = 3;
  std::optional<std::string> CodeValue(int code) const override {
    const auto it = values.find(code);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  std::string HistoryValue(char letter, int k) const override {
    if (k >= certificate) return {};
    return letter == 'A' ? std::to_string(k) : std::string(1, letter) + std::to_string(k);
  }
};

TEST(TemplateFiller, CopiesReplacesAndReportsByLine) {
  FixedValues values;
  values.values = {{102, "05/03/2004"}, {202, "05.03.2004"}, {303, ""}, {-12, "minus"}};
  struct Case {
    std::string in;
    std::string out;
    std::vector<TemplateFault> faults;
  } cases[] = {
      {"{\\rtf1 plain text\r\n\\par}", "{\\rtf1 plain text\r\n\\par}", {}},
      {"", "", {}},
      {"am #102 / #202.", "am 05/03/2004 / 05.03.2004.", {}},
      {"[#303]", "[]", {}},
      {"#-12", "minus", {}},
      // history: two characters, the third copied after the value
      {"#A1x #B2y #C3z", "1x B2y z", {}},
      {"#A1", "1", {}},
      {"#A1#102", "1#102", {}},  // the third character is plain text, even a "#"
      {"#A0x", "#A0x", {{TemplateFaultKind::kUnrecognised, 1, "A0x"}}},
      {"a\r\n#999 b", "a\r\n#999 b", {{TemplateFaultKind::kUnknownCode, 2, "999"}}},
      {"x\ny\n#1a5", "x\ny\n#1a5", {{TemplateFaultKind::kIncorrectIdentifier, 3, "1a5"}}},
      {"#abc", "#abc", {{TemplateFaultKind::kUnrecognised, 1, "abc"}}},
      {"# 12", "# 12", {{TemplateFaultKind::kIncorrectIdentifier, 1, " 12"}}},
      // a "#" too close to the end of its line or of the file stays as it is
      {"#10\r\n#102", "#10\r\n05/03/2004", {{TemplateFaultKind::kIncomplete, 1, "10"}}},
      {"end #", "end #", {{TemplateFaultKind::kIncomplete, 1, ""}}},
      {"a\rb #1\n", "a\rb #1\n", {{TemplateFaultKind::kIncomplete, 2, "1"}}},
      // "##102" reads "#10" as the code, then copies "2"
      {"##102", "##102", {{TemplateFaultKind::kIncorrectIdentifier, 1, "#10"}}},
  };
  for (const Case& c : cases) {
    const FilledTemplate filled = FillTemplateBytes(c.in, values);
    EXPECT_EQ(filled.bytes, c.out) << c.in;
    EXPECT_EQ(filled.faults, c.faults) << c.in;
  }
}

TEST(TemplateFiller, HistoryBeforeTheFirstCertificateWritesNothing) {
  FixedValues values;
  values.certificate = 1;
  EXPECT_EQ(FillTemplateBytes("#A1x", values).bytes, "x");
}

TEST(TemplateFiller, ValuesBecomeTheDocumentsCodePage) {
  FixedValues values;
  values.values = {{100, "Br\xC3\xBCnn \\{x\\}"}};
  // Template bytes are never converted; values are.
  EXPECT_EQ(FillTemplateBytes("\xE8 #100", values).bytes, "\xE8 Br\xFCnn \\{x\\}");
}

TEST(TemplateFiller, Messages) {
  EXPECT_EQ(TemplateFaultMessage({TemplateFaultKind::kUnknownCode, 1, "999"}, Language::German),
            "Il modello contiene il codice #999 non riconosciuto.");
  EXPECT_EQ(TemplateFaultMessage({TemplateFaultKind::kIncorrectIdentifier, 1, "1a5"},
                                 Language::German),
            "Il modello contiene un identificativo (1a5) scorretto. Controllare il documento "
            "prodotto");
  EXPECT_EQ(TemplateFaultMessage({TemplateFaultKind::kUnrecognised, 1, "abc"}, Language::Italian),
            "Un codice appare scorretto, controlli il documento e riscriva il codice non "
            "riempito correttamente");
}

}  // namespace
}  // namespace valmor
