// The layout keys of the register and its summary: the register has no text
// font and writes its texts in the formula font (a text font stored by the
// measurement book under the same section is not read); with the defaults
// both documents are laid out as with the statement's keys.
#include "reports/register_layout_family.h"

#include <gtest/gtest.h>

#include "reports/layout_fonts.h"
#include "reports/register_layout.h"

namespace valmor {
namespace {

std::string Laid(const LayoutSettings& settings, RegisterFormat format) {
  ApproximateFontMetrics metrics;
  const RegisterLayout r = BuildRegisterLayout(settings, metrics, format);
  return r.base.document.prologue + "|" + r.row + "|" + r.total + "|" + r.tabs + "|" + r.base.line +
         "|" + r.base.entry + "|" + r.base.sum + "|" + r.base.closing;
}

TEST(RegisterLayoutFamily, DefaultsLayOutAsTheStatementsKeys) {
  for (RegisterFormat format :
       {RegisterFormat::kPlain, RegisterFormat::kBilingual, RegisterFormat::kMonolingual}) {
    EXPECT_EQ(Laid(LayoutSettings(RegisterLayoutFamily()), format),
              Laid(LayoutSettings(StatementLayoutFamily()), format));
  }
  ApproximateFontMetrics metrics;
  const SummaryLayout summary = BuildSummaryLayout(LayoutSettings(SummaryLayoutFamily()), metrics);
  const SummaryLayout statement =
      BuildSummaryLayout(LayoutSettings(StatementLayoutFamily()), metrics);
  EXPECT_EQ(summary.base.document.prologue, statement.base.document.prologue);
  EXPECT_EQ(summary.tabs, statement.tabs);
}

TEST(RegisterLayoutFamily, TheRegisterWritesItsTextsInTheFormulaFont) {
  const ProfileFile stored = ProfileFile::FromText(
      "[RtfMsbu]\r\npgleft=20\r\ntestofn=Garamond\r\ntestofs=12\r\n"
      "formulefn=Verdana\r\nformulefs=8\r\n");
  const LayoutSettings settings =
      LoadLayout(RegisterLayoutFamily(), stored, ProfileFile::FromText(""), "RtfMsbu").settings;
  DocumentLayout document;
  const AccountingFonts fonts(settings, document);
  EXPECT_EQ(fonts(AccountingFonts::kText), fonts(AccountingFonts::kFormula));
  EXPECT_NE(fonts(AccountingFonts::kFormula).find("\\fs16 "), std::string::npos);
  const std::string laid = Laid(settings, RegisterFormat::kBilingual);
  EXPECT_EQ(laid.find("Garamond"), std::string::npos);
  EXPECT_NE(laid.find("Verdana"), std::string::npos);

  // The summary keeps a text font of its own.
  const LayoutSettings summary = LoadLayout(SummaryLayoutFamily(),
                                            ProfileFile::FromText("[RtfSum]\r\npgleft=20\r\n"
                                                                  "testofn=Garamond\r\n"),
                                            ProfileFile::FromText(""), "RtfSum")
                                     .settings;
  DocumentLayout summaryDocument;
  const AccountingFonts summaryFonts(summary, summaryDocument);
  EXPECT_NE(summaryFonts(AccountingFonts::kText), summaryFonts(AccountingFonts::kFormula));
}

}  // namespace
}  // namespace valmor
