/*
 * Tests how estimate page layouts are loaded, saved and turned into RTF formats. LoadLayout looks
 * for the named section in the project profile, then in the program profile, and otherwise uses
 * the defaults of the layout family. A malformed value falls back to its default and its key is
 * reported. SaveLayout writes every key of the section and leaves other sections alone.
 * BuildEstimateLayout and SetTableColumns derive twip positions, font numbers, prologue markup and
 * column widths from those settings, and the font-metric helpers turn one digit's pixel width into
 * twips, millimetres and character counts.
 */
#include <gtest/gtest.h>

#include "reports/font_metrics.h"
#include "reports/page_layout_build.h"
#include "reports/page_layout_settings.h"
#include "support/temp_folder.h"

namespace valmor {
namespace {

// Every test here uses this family as the source of keys and default values, and as the reference
// for what the defaults are.
const LayoutFamily& Estimate() { return EstimateLayoutFamily(); }

TEST(PageLayoutLoad, ProjectThenProgramSettingsThenDefaults) {
  const auto project = ProfileFile::FromText("[RtfKst]\r\npgleft=25\r\ntestofn=DejaVu Sans\r\n");
  const auto program = ProfileFile::FromText(
      "[RtfKst]\r\npgleft=30\r\npgright=12\r\n"
      "[RtfPrz]\r\npgleft=31\r\nbrdrfrst=1\r\n");
  // The lowercase "rtfkst" still finds the project's [RtfKst] section. Once the project has the
  // section, keys it lacks take the defaults, so pgright is 20 and not the program's 12. A font
  // given by name alone keeps its default 10 points.
  const auto own = LoadLayout(Estimate(), project, program, "rtfkst");
  EXPECT_TRUE(own.fromProject);
  EXPECT_EQ(own.settings.Number("pgleft"), 25);
  EXPECT_EQ(own.settings.Number("pgright"), 20);  // not taken from the program settings
  EXPECT_EQ(own.settings.Font("testofn"), (FontChoice{"DejaVu Sans", 10}));

  // [RtfPrz] exists only in the program profile, so fromProject is false, its pgleft of 31 is used
  // and brdrfrst=1 turns the title-page border on.
  const auto fallback = LoadLayout(Estimate(), project, program, "RtfPrz");
  EXPECT_FALSE(fallback.fromProject);
  EXPECT_EQ(fallback.settings.Number("pgleft"), 31);
  EXPECT_TRUE(fallback.settings.borderTitlePage);

  // [RtfMss] is in neither profile, so the loaded settings equal a freshly built LayoutSettings:
  // formulas in Courier New 10, titles in Arial 14.
  const auto defaults = LoadLayout(Estimate(), project, program, "RtfMss");
  EXPECT_EQ(defaults.settings, LayoutSettings(Estimate()));
  EXPECT_EQ(defaults.settings.Font("formulefn"), (FontChoice{"Courier New", 10}));
  EXPECT_EQ(defaults.settings.Font("titelfn"), (FontChoice{"Arial", 14}));
}

TEST(PageLayoutLoad, MalformedValuesFallBackToTheirDefaults) {
  const auto project = ProfileFile::FromText(
      "[RtfKst]\r\npgleft=2O\r\npgright=-5\r\npgtop=1000\r\npgbottom=+18\r\n"
      "testoleft=99999999999\r\nqntfs=0\r\ntotalefs=abc\r\nheaderfs=12\r\nbrdrresto=yes\r\n");
  // Each rejected value is put back to its default and listed in replacedKeys in file order: "2O",
  // "-5", "1000", an overflowing number, a zero font size and "abc". "+18" is read as 18 and
  // headerfs=12 is kept. "yes" leaves brdrresto off without being listed.
  const auto loaded = LoadLayout(Estimate(), project, ProfileFile::FromText(""), "RtfKst");
  EXPECT_EQ(loaded.settings.Number("pgleft"), 20);
  EXPECT_EQ(loaded.settings.Number("pgright"), 20);
  EXPECT_EQ(loaded.settings.Number("pgtop"), 20);
  EXPECT_EQ(loaded.settings.Number("pgbottom"), 18);
  EXPECT_EQ(loaded.settings.Number("testoleft"), 23);
  EXPECT_EQ(loaded.settings.Font("qntfn").points, 10);
  EXPECT_EQ(loaded.settings.Font("headerfn").points, 12);
  EXPECT_FALSE(loaded.settings.borderFollowingPages);
  EXPECT_EQ(loaded.replacedKeys, (std::vector<std::string>{"pgleft", "pgright", "pgtop",
                                                           "testoleft", "qntfs", "totalefs"}));
}

TEST(PageLayoutSave, WritesEveryKeyAndReadsBackTheSame) {
  testing::TempFolder t;
  // The [fix] section written first must still be there after the save.
  t.Write("beschr.ini", "[fix]\r\ntit1it=Scuola\r\n");
  ProfileFile file(t.Path() / "beschr.ini");
  LayoutSettings settings(Estimate());
  settings.SetNumber("pgleft", 25);
  settings.SetFont("formulefn", {"DejaVu Sans Mono", 9});
  settings.borderTitlePage = true;
  ASSERT_TRUE(SaveLayout(settings, file, "RtfKst"));

  const ProfileFile reread(t.Path() / "beschr.ini");
  EXPECT_EQ(reread.ReadString("RtfKst", "brdrfrst"), "1");
  EXPECT_EQ(reread.ReadString("RtfKst", "brdrresto"), "0");
  EXPECT_EQ(reread.ReadString("RtfKst", "formulefs"), "9");
  EXPECT_EQ(reread.ReadString("fix", "tit1it"), "Scuola");
  // One key per number, two per font (name and size, such as formulefn and formulefs), plus the
  // two border flags brdrfrst and brdrresto.
  EXPECT_EQ(reread.Keys("RtfKst").size(),
            Estimate().numbers.size() + 2 * Estimate().fonts.size() + 2);
  // Reloading with an empty program profile must reproduce exactly the settings that were saved.
  EXPECT_EQ(LoadLayout(Estimate(), reread, ProfileFile::FromText(""), "RtfKst").settings, settings);
}

TEST(PageLayoutBuild, PortraitDefaults) {
  const ApproximateFontMetrics metrics;
  const auto layout = BuildEstimateLayout(LayoutSettings(Estimate()), false, false, metrics);
  // 170 mm is the A4 width of 210 mm less the 20 mm default margins. The prologue writes each
  // margin as 1136 twips, and the 23 mm text indent becomes \li1306, both at 56.8 twips a
  // millimetre.
  EXPECT_EQ(layout.printableWidth, 170);
  // The centre tab at 4828 twips is 85 mm, half of the 170 mm printable width.
  EXPECT_EQ(layout.formats.footer, "\\lang1024\\li0\\ri0\\tqc\\tx4828\\tqr\\tx9599\\f4\\fs20 ");
  EXPECT_EQ(layout.formats.itemText,
            "\\lang1024\\nowidctlpar\\widctlpar\\li1306\\ri2272\\fi-1306\\qj\\f4\\fs20 ");
  EXPECT_EQ(layout.formats.formula,
            "\\lang1024\\nowidctlpar\\widctlpar\\li1306\\ri0\\tqr\\tx6248\\tx6361\\tqr\\tx7952"
            "\\ql\\f5\\fs20 ");
  EXPECT_EQ(layout.formats.title, "\\lang1024\\li1704\\ri1704\\qc\\f4\\fs28 ");
  EXPECT_NE(layout.styleSheet.find("{\\s1\\lang1024\\nowidctlpar\\widctlpar\\li1306\\ri2272"
                                   "\\fi-1306\\qj\\f4\\fs20 \\sbasedon0\\snext0 TEXT;}"),
            std::string::npos);
  EXPECT_NE(layout.styleSheet.find("\\snext0 FORMVTAB;}\r\n}\r\n"), std::string::npos);
  EXPECT_EQ(layout.halfWidth, 77);
  // 87 mm for formulas in Courier New 10 pt: 1440 div (600 div 50) = 120 twips a digit.
  EXPECT_EQ(layout.formulaCharLimit, MmToTwips(87) / 120);
  EXPECT_NE(layout.prologue.find("\\margl1136\\margr1136\\margt1136\\margb1136\\horzdoc"),
            std::string::npos);
}

TEST(PageLayoutBuild, LandscapeAndNumberingShiftTheColumns) {
  const ApproximateFontMetrics metrics;
  LayoutSettings settings(Estimate());
  settings.SetFont("testofn", {"DejaVu Sans", 11});
  const auto layout = BuildEstimateLayout(settings, true, true, metrics);
  // Landscape widens the printable width to 257 mm, and the numbering column shifts the text and
  // quantity stops.
  EXPECT_EQ(layout.horizontalOffset, 80);
  EXPECT_EQ(layout.printableWidth, 257);
  // Text starts at 80 + 23 + 15 mm; the quantity's right edge moves by 60 mm only.
  EXPECT_NE(layout.formats.itemText.find("\\li" + std::to_string(MmToTwips(118))),
            std::string::npos);
  // The 11-point DejaVu Sans becomes font 6 at \fs22, because RTF sizes are in half points. The
  // same font is declared in the font table checked below.
  EXPECT_NE(layout.formats.itemText.find("\\f6\\fs22 "), std::string::npos);
  // The match must start right after the indents, so the quantity's right tab is the first stop of
  // its format.
  EXPECT_EQ(layout.formats.quantity.find("\\tqr\\tx" + std::to_string(MmToTwips(60 + 50 + 15))),
            std::string("\\lang1024\\nowidctlpar\\widctlpar\\li0\\ri0").size());
  EXPECT_NE(layout.prologue.find("\\landscape"), std::string::npos);
  EXPECT_NE(layout.fonts.markup.find("{\\f6\\fnil DejaVu Sans;}"), std::string::npos);
}

TEST(PageLayoutBuild, TableColumnsOfEachType) {
  LayoutSettings s(Estimate());
  s.SetNumber("pgleft", 25);
  s.SetNumber("pgright", 15);  // W = 170
  // Widths are whole millimetres of the 170 mm page. Each table type sets only the cells it uses,
  // and the test checks just those.
  const auto t0 = SetTableColumns(s, 0);
  EXPECT_EQ((std::vector<int>{t0.half, t0.unitCell, t0.priceWordCell, t0.currencyCell, t0.labelCell,
                              t0.formulaCell}),
            (std::vector<int>{57, 35, 46, 15, 127, 114}));
  const auto t2 = SetTableColumns(s, 2);
  EXPECT_EQ((std::vector<int>{t2.half, t2.unitCell, t2.priceWordCell, t2.extraCell, t2.labelCell}),
            (std::vector<int>{71, 49, 32, 15, 122}));
  const auto t3 = SetTableColumns(s, 3);
  // Type 3's label takes the whole width less 71 and 6 mm.
  EXPECT_EQ(t3.labelCell, 170 - 71 - 6);
  EXPECT_EQ(SetTableColumns(s, 1).labelCell, 112);
}

// Returns the same digit width for any font and size, so a test can feed in a chosen pixel and
// resolution pair.
class FixedMetrics : public FontMetrics {
 public:
  explicit FixedMetrics(DigitWidth w) : w_(w) {}
  DigitWidth ZeroWidth(std::string_view, int) const override { return w_; }

 private:
  DigitWidth w_;
};

TEST(FontMetrics, DigitWidthsNeverDivideByZero) {
  struct Case {
    DigitWidth width;
    int twips;
    int mm;
    int inFiveCm;
  };
  // Twips are 1440 divided by the whole digits an inch holds, so 600/33 gives 18 and 80 twips, not
  // 78. A glyph wider than the resolution scales directly: 700 × 1440 / 600 = 1680. Millimetres
  // round up (120 twips is 3 mm). 2840 twips (50 mm) hold 23 digits of 120 twips. A zero pixel
  // width or a zero resolution yields 0 instead of a division by zero.
  const Case cases[] = {
      {{50, 600}, 120, 3, 2840 / 120},  // 600 div 50 = 12 digits an inch
      {{33, 600}, 80, 2, 2840 / 80},    // 600 div 33 = 18: integer steps as measured
      {{0, 600}, 0, 0, 0},              // no glyph
      {{700, 600}, 1680, 30, 1},        // wider than an inch
      {{50, 0}, 0, 0, 0},               // no resolution
  };
  for (const auto& c : cases) {
    const FixedMetrics metrics(c.width);
    EXPECT_EQ(ZeroWidthTwips(c.width), c.twips) << c.width.pixels;
    EXPECT_EQ(CharWidthMm(metrics, "Arial", 10), c.mm) << c.width.pixels;
    EXPECT_EQ(CharsInWidth(metrics, "Arial", 10, 2840), c.inFiveCm) << c.width.pixels;
  }
  LayoutSettings s(Estimate());
  // 13 formula characters at 3 mm each take 39 mm.
  EXPECT_EQ(FormulaCharsToMm(s, FixedMetrics({50, 600}), 13), 39);
}

}  // namespace
}  // namespace valmor
