// Every family of page-layout windows: its window, its keys with their
// defaults, its fonts, its border boxes and the paragraph styles its
// documents are built with, in order. All of them share the four margins of
// 20 mm and the header and title fonts.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "reports/book_layout.h"
#include "reports/catalogue_layout.h"
#include "reports/page_layout_build.h"
#include "reports/regie_layout.h"
#include "reports/register_layout.h"
#include "reports/register_layout_family.h"
#include "reports/statement_layout.h"

namespace valmor {
namespace {

// The style names of a style sheet, in order.
std::vector<std::string> StyleNames(const std::string& sheet) {
  std::vector<std::string> names;
  // Each style entry's name follows this marker and runs up to the next ';'. For example,
  // "\sbasedon0\snext0 TEXT;" yields TEXT. Entries without the marker are not counted. If the ';'
  // is missing, the name runs to the end of the sheet.
  const std::string marker = "\\sbasedon0\\snext0 ";
  // Searching from at + 1 keeps the loop from finding the same marker again.
  for (auto at = sheet.find(marker); at != std::string::npos; at = sheet.find(marker, at + 1)) {
    const auto start = at + marker.size();
    names.push_back(sheet.substr(start, sheet.find(';', start) - start));
  }
  return names;
}

// One row of expectations per layout family: its window name, how to reach it, its number keys
// with their defaults, its fonts keyed by name key, whether it has borders, how to build its style
// sheet, and the style names expected in order.
struct FamilyCase {
  const char* window;
  std::function<const LayoutFamily&()> family;
  std::map<std::string, int> numbers;  // besides the four margins
  std::map<std::string, FontChoice> fonts;
  bool borders;
  // Builds the family's whole layout from the given settings and keeps only the style sheet.
  std::function<std::string(const LayoutSettings&)> styleSheet;
  std::vector<std::string> styles;
};

const FontChoice kArial10{"Arial", 10}, kArial9{"Arial", 9}, kCourier10{"Courier New", 10};

std::vector<FamilyCase> Cases() {
  // The returned lambdas use metrics after Cases returns. A static local outlives the call and
  // needs no capture.
  static const ApproximateFontMetrics metrics;
  const std::map<std::string, FontChoice> accounting = {
      {"headerfn", kArial10},  {"titelfn", {"Arial", 14}}, {"titelvarfn", kArial10},
      {"testofn", kArial9},    {"formulefn", kArial9},     {"impresafn", kArial10},
      {"doctypefn", kArial10}, {"burofn", kArial10},       {"footerfn", kArial10}};
  // The register family has no text font of its own, and the book family prints text in Arial 10
  // and formulas in Courier New 10. The regie, statement and summary families take the accounting
  // fonts unchanged.
  auto withoutText = accounting;
  withoutText.erase("testofn");
  auto book = accounting;
  book["testofn"] = kArial10;
  book["formulefn"] = kCourier10;
  return {
      {"TRtfStPrzMask",
       EstimateLayoutFamily,
       {{"nummarg", 15},
        {"kodeleft", 0},
        {"testoleft", 23},
        {"testoright", 40},
        {"formuleleft", 23},
        {"formuleright", 60},
        {"formuleimp", 30},
        {"qntqnt", 50},
        {"qntzu", 70},
        {"qntprezzo", 120},
        {"qnttotale", 20},
        {"totaledescr", 65},
        {"totaleimporto", 20}},
       {{"headerfn", kArial10},
        {"titelfn", {"Arial", 14}},
        {"testofn", kArial10},
        {"formulefn", kCourier10},
        {"qntfn", kArial10},
        {"totalefn", kArial10},
        {"doctypefn", kArial10},
        {"burofn", kArial10},
        {"footerfn", kArial10}},
       true,
       [](const LayoutSettings& s) { return BuildEstimateLayout(s, false, false, metrics).styleSheet; },
       {"TEXT", "FORMELN", "FORMELDESCR", "MENGEN", "MASSEINHEIT", "SUMME", "GESAMT", "GESAMTVAR",
        "TEXTTAB", "TEXTVTAB", "FORMVTAB"}},
      {"TRtfStTxtMask",
       CatalogueLayoutFamily,
       {{"nummarg", 15}, {"kodeleft", 0}, {"testoleft", 23}, {"testoright", 15}, {"qntprezzo", 120}},
       {{"headerfn", kArial10},
        {"titelfn", {"Arial", 14}},
        {"testofn", kArial10},
        {"doctypefn", kArial10},
        {"burofn", kArial10},
        {"footerfn", kArial10}},
       true,
       [](const LayoutSettings& s) { return BuildCatalogueLayout(s, metrics).styleSheet; },
       {"TEXT", "MASSEINHEIT"}},
      {"TRtfStMsbuMask",
       BookLayoutFamily,
       {},
       book,
       true,
       [](const LayoutSettings& s) { return BuildBookLayout(s, metrics, 11).document.styleSheet; },
       {"FORMELN", "FORMELDESCR", "FORMELTOT", "TEXT"}},
      {"TRtfStRegieMask",
       RegieLayoutFamily,
       {},
       accounting,
       true,
       [](const LayoutSettings& s) { return BuildRegieLayout(s, metrics).document.styleSheet; },
       {"FORMELN", "TEXT", "SUMME"}},
      {"TRtfStSalMask",
       StatementLayoutFamily,
       {},
       accounting,
       true,
       [](const LayoutSettings& s) {
         return BuildStatementLayout(s, metrics, StatementFormat::kVertical).document.styleSheet;
       },
       {"FORMELN", "SUMME", "TEXT"}},
      {"TRtfStRegMask",
       RegisterLayoutFamily,
       {},
       withoutText,
       true,
       // The register's texts are written in the formula font under the
       // statement's styles.
       [](const LayoutSettings& s) {
         return BuildRegisterLayout(s, metrics, RegisterFormat::kMonolingual)
             .base.document.styleSheet;
       },
       {"FORMELN", "SUMME", "TEXT"}},
      {"TRtfStSomMask",
       SummaryLayoutFamily,
       {},
       accounting,
       true,
       [](const LayoutSettings& s) { return BuildSummaryLayout(s, metrics).base.document.styleSheet; },
       {"FORMELN", "SUMME", "TEXT"}},
  };
}

TEST(LayoutFamilies, KeysDefaultsFontsBordersAndStylesOfEveryMember) {
  for (const FamilyCase& c : Cases()) {
    SCOPED_TRACE(c.window);
    const LayoutFamily& family = c.family();
    EXPECT_EQ(family.windowName, c.window);
    EXPECT_EQ(family.hasBorders, c.borders);

    std::map<std::string, int> numbers;
    for (const auto& n : family.numbers) {
      // emplace returns false for a key already present, so a key listed twice fails here. Each
      // label must be filled in both languages.
      EXPECT_TRUE(numbers.emplace(n.key, n.defaultValue).second) << "twice: " << n.key;
      EXPECT_FALSE(n.label.german.empty() || n.label.italian.empty()) << n.key;
    }
    auto expected = c.numbers;
    // The four margins default to 20 in every family, so the family's keys must be exactly these
    // plus the listed ones.
    for (const char* margin : {"pgleft", "pgright", "pgtop", "pgbottom"}) expected[margin] = 20;
    EXPECT_EQ(numbers, expected);

    std::map<std::string, FontChoice> fonts;
    for (const auto& f : family.fonts) {
      // A font's name key and size key may differ only in their last character.
      EXPECT_EQ(f.sizeKey.substr(0, f.sizeKey.size() - 1), f.nameKey.substr(0, f.nameKey.size() - 1));
      EXPECT_TRUE(fonts.emplace(f.nameKey, f.defaultFont).second) << "twice: " << f.nameKey;
      EXPECT_FALSE(f.label.german.empty() || f.label.italian.empty()) << f.nameKey;
    }
    EXPECT_EQ(fonts, c.fonts);

    // LayoutSettings(family) holds the family's defaults, so this checks the styles built from the
    // defaults.
    EXPECT_EQ(StyleNames(c.styleSheet(LayoutSettings(family))), c.styles);
  }
}

// The catalogue list's formats are placed like the estimate's item text and
// unit line, with the catalogue's own keys; its unit line is in its text font.
TEST(LayoutFamilies, CatalogueFormatsFromItsOwnKeys) {
  const ApproximateFontMetrics metrics;
  LayoutSettings s(CatalogueLayoutFamily());
  const DocumentLayout defaults = BuildCatalogueLayout(s, metrics);
  // The paper is 11906 by 16838 twips, which is A4: 210 mm wide, less the two 20 mm margins,
  // leaves 170.
  EXPECT_EQ(defaults.printableWidth, 170);
  // The expected twips follow the millimetre keys at 56.8 twips each: testoleft 23 gives li1306
  // and qntprezzo 120 gives tx6816. \fs20 is 10 points, because RTF counts font sizes in
  // half-points.
  EXPECT_EQ(defaults.formats.itemText,
            "\\lang1024\\nowidctlpar\\widctlpar\\li1306\\ri852\\fi-1306\\qj\\f4\\fs20 ");
  EXPECT_EQ(defaults.formats.unit,
            "\\lang1024\\nowidctlpar\\widctlpar\\li0\\ri0\\tx1306\\tqr\\tx5112\\tqr\\tx6816"
            "\\tqr\\tx8520\\tx8633\\ql\\f4\\fs20 ");
  EXPECT_EQ(defaults.formats.footer, "\\lang1024\\li0\\ri0\\tqc\\tx4828\\tqr\\tx9599\\f4\\fs20 ");
  EXPECT_NE(defaults.prologue.find("\\paperw11906\\paperh16838"), std::string::npos);
  // The defaults use only the fixed fonts. Choosing DejaVu Sans below adds exactly one entry to
  // the font table.
  EXPECT_EQ(defaults.fonts.names.size(), FixedFonts().size());

  s.SetNumber("testoleft", 30);
  s.SetNumber("kodeleft", 2);
  s.SetNumber("qntprezzo", 100);
  s.SetFont("testofn", {"DejaVu Sans", 9});
  s.borderFollowingPages = true;
  const DocumentLayout changed = BuildCatalogueLayout(s, metrics);
  EXPECT_EQ(changed.fonts.names.size(), FixedFonts().size() + 1);
  // testoleft 30 gives li1704 (30 × 56.8). The first-line indent becomes -1590, the text column
  // less kodeleft 2 (1704 − 114). qntprezzo 100 moves its tab to 5680 and the one before it from
  // 5112 to 3976, both by 20 mm. \fs18 is the new 9-point size.
  EXPECT_EQ(changed.formats.itemText,
            "\\lang1024\\nowidctlpar\\widctlpar\\li1704\\ri852\\fi-1590\\qj\\f6\\fs18 ");
  EXPECT_EQ(changed.formats.unit,
            "\\lang1024\\nowidctlpar\\widctlpar\\li0\\ri0\\tx1704\\tqr\\tx3976\\tqr\\tx5680"
            "\\tqr\\tx8520\\tx8633\\ql\\f6\\fs18 ");
  // Setting borderFollowingPages in the settings carries over to the built frame.
  EXPECT_TRUE(changed.frame.borderFollowingPages);
}

}  // namespace
}  // namespace valmor
