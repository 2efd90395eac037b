// The catalogue list on small archives made here: which entries it prints,
// how each entry is written, its head with and without title page, and its
// currencies.
#include "reports/catalogue_report.h"

#include <gtest/gtest.h>

#include "foundation/active_code_structure.h"
#include "platform/interaction/scripted_interaction.h"
#include "reports/catalogue_files.h"
#include "reports/rtf_catalogue_entry.h"
#include "reports/rtf_text.h"
#include "store/main_db.h"
#include "store/text_db.h"
#include "support/temp_folder.h"

namespace valmor {
namespace {

using store::TextKind;

// One archive entry as the fixture writes it: its code, its full German and Italian texts and its
// price.
struct Entry {
  const char* code;
  const char* german;
  const char* italian;
  double price;
};

// Builds a real text archive in a temporary folder and reports over it. Make must run before
// Build, because Build reads whichever slot Make last filled through slot_.
class CatalogueReportTest : public ::testing::Test {
 protected:
  // A new-layout archive of `kind` holding `entries`, open in its slot.
  void Make(TextKind kind, bool euro, const std::vector<Entry>& entries) {
    // Sets the process-wide key format to the same default that the archive below is created with.
    SetKeyFormat(kDefaultKeyFormat);
    const auto folder = folder_.MakeFolder(kind == TextKind::kSpecial ? "sp" : "d");
    const auto path = folder / "kat";
    ASSERT_TRUE(texts_.Create(path, true, kind, kDefaultKeyFormat, euro));
    // Open returns an empty value when it fails, so a non-empty result means the archive is open
    // in the slot of `kind`.
    ASSERT_FALSE(texts_.Open(path, kind).empty());
    // Every entry gets the units Stk and pz, which the unit-line checks below expect to find after
    // the code.
    for (const Entry& e : entries) {
      store::TText text;
      text.code = e.code;
      text.unitGerman = "Stk";
      text.unitItalian = "pz";
      text.fullGerman = e.german;
      text.fullItalian = e.italian;
      text.price = e.price;
      ASSERT_TRUE(texts_.Write(kind, text));
    }
    // slot_ is set only after every write has succeeded, since a failed ASSERT returns from Make
    // early.
    slot_ = kind;
  }

  // The archive is named kat in the source, which is why titles such as SONDERPOSITIONEN kat
  // appear; the catalogue kind defaults to special.
  TCatalogueResult Build(const TCatalogueOptions& options,
                         CatalogueKind kind = CatalogueKind::kSpecial) {
    TCatalogueSource source{texts_,  slot_,    kind, "kat", heading_, LayoutSettings(CatalogueLayoutFamily()),
                            metrics_, TitleLanguage::Bilingual, {}};
    return BuildCatalogue(options, source);
  }

  static std::string Bytes(const TCatalogueResult& r) { return r.document.Bytes(); }
  // The unit lines of the document: what follows each "\keepn " up to "\par".
  static std::vector<std::string> UnitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (auto at = bytes.find("\\keepn "); at != std::string::npos;
         at = bytes.find("\\keepn ", at + 1)) {
      // Skips the seven characters of "\keepn ", so "\keepn *01.02\tab Stk..." yields "*01.02\tab
      // Stk...". Without a following "\par", find gives npos and substr takes the rest of the
      // bytes.
      const auto start = at + 7;
      lines.push_back(bytes.substr(start, bytes.find("\\par", start) - start));
    }
    return lines;
  }

  testing::TempFolder folder_;
  store::TMainDB mainDb_;
  ScriptedInteraction quiet_;
  store::TTextDB texts_{mainDb_, quiet_};
  TextKind slot_ = TextKind::kSpecial;
  ProjectHeading heading_;
  ApproximateFontMetrics metrics_;
};

const std::vector<Entry> kThree = {
    {"01.02.00.00", "Innenputz", "Intonaci", 0},
    {"01.02.03.04", "Putz\r\nInnen", "Intonaco\r\nInterno", 12.5},
    {"01.02.03.05", "Estrich", "Massetto", 0},
    {"01.03.01.01", "Fliesen", "Piastrelle", 1234.5},
};

TEST_F(CatalogueReportTest, RangesPickTheirEntries) {
  Make(TextKind::kSpecial, true, kThree);
  struct Case {
    const char* from;
    const char* to;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {"", "", {"*01.02.00.00", "*01.02.03.04", "*01.02.03.05", "*01.03.01.01"}},
      {"01.02.03.05", "01.02.03.05", {"*01.02.03.05"}},  // one entry, exactly
      {"01.02.03.04", "01.02.03.05", {"*01.02.03.04", "*01.02.03.05"}},
      {"01.02.03.045", "", {"*01.02.03.05", "*01.03.01.01"}},
      {"", "01.02", {"*01.02.00.00", "*01.02.03.04", "*01.02.03.05"}},  // a group takes in its entries
      {"01.02", "01.02", {"*01.02.00.00"}},  // one heading alone
      {"01.02.00.00", "01.02.03.04", {"*01.02.00.00", "*01.02.03.04"}},
      {"01.02.03.06", "01.02.03.06", {}},  // missing entry: the head only
  };
  for (const Case& c : cases) {
    TCatalogueOptions o;
    o.fromCode = c.from;
    o.toCode = c.to;
    const TCatalogueResult r = Build(o);
    ASSERT_EQ(r.status, TCatalogueStatus::kOk) << c.from;
    std::vector<std::string> codes;
    // The code is the unit line up to its first tab; special entries carry a leading asterisk.
    for (const std::string& line : UnitLines(Bytes(r))) codes.push_back(line.substr(0, line.find("\\tab")));
    EXPECT_EQ(codes, c.codes) << c.from << " " << c.to;
    // r.entries counts the printed entries, so it is zero for the missing entry.
    EXPECT_EQ(r.entries, static_cast<int>(c.codes.size()));
    // Every document, even one with no entry, ends with the same closing bytes.
    EXPECT_TRUE(Bytes(r).ends_with("\\par }\r\n"));
  }
}

TEST_F(CatalogueReportTest, NothingAtOrAfterTheFromCodeWritesNothing) {
  Make(TextKind::kSpecial, true, kThree);
  TCatalogueOptions o;
  // 02 lies past every code in the archive. That is a failure with no bytes at all, unlike a
  // missing entry inside the range, which still writes the head.
  o.fromCode = "02";
  const TCatalogueResult r = Build(o);
  EXPECT_EQ(r.status, TCatalogueStatus::kNoPosition);
  EXPECT_TRUE(Bytes(r).empty());
  EXPECT_EQ(CatalogueStatusMessage(r.status, Language::German), "Keine Position gefunden");
}

TEST_F(CatalogueReportTest, AMissingEntryLeavesOnlyTheHead) {
  Make(TextKind::kSpecial, true, kThree);
  for (bool noTitle : {false, true}) {
    TCatalogueOptions o;
    o.fromCode = o.toCode = "01.02.03.06";
    o.noTitlePage = noTitle;
    const std::string bytes = Bytes(Build(o));
    // The first "\s2" must be the one followed by "\lang", so no unit paragraph with that style
    // comes before it.
    EXPECT_EQ(bytes.find("\\s2"), bytes.find("\\s2\\lang"));  // only in the style sheet
    EXPECT_EQ(bytes.find("\\keepn"), std::string::npos);
    EXPECT_NE(bytes.find("{\\header"), std::string::npos);
  }
}

TEST_F(CatalogueReportTest, PricesInTheChosenCurrency) {
  struct Case {
    bool archiveEuro;
    bool printEuro;
    Language language;
    double price;
    const char* printed;
  };
  // Lire print without decimals and euros with two, with a dot between thousands and a comma
  // before decimals. Converting uses the fixed rate of 1936,27 lire to the euro: 1936.27 lire give
  // 1,00 Euro, and 1 euro gives 1.936 Lire. The currency word follows the language: Lire in
  // German, lire in Italian.
  const Case cases[] = {
      {true, true, Language::German, 0, "0,00\\tab Euro"},
      {true, false, Language::German, 0, "0\\tab Lire"},
      {true, false, Language::Italian, 0, "0\\tab lire"},
      {false, false, Language::German, 0, "0\\tab Lire"},
      {false, true, Language::Italian, 0, "0,00\\tab Euro"},
      {false, true, Language::German, 1936.27, "1,00\\tab Euro"},
      {true, false, Language::German, 1, "1.936\\tab Lire"},
      {true, true, Language::German, 1234567.891, "1.234.567,89\\tab Euro"},
  };
  for (const Case& c : cases) {
    // The special slot is closed before Make opens a new archive in it for this case.
    texts_.Close(TextKind::kSpecial);
    Make(TextKind::kSpecial, c.archiveEuro, {{"01.02.03.04", "Putz", "Intonaco", c.price}});
    TCatalogueOptions o;
    o.euro = c.printEuro;
    o.language = c.language;
    const auto lines = UnitLines(Bytes(Build(o)));
    ASSERT_EQ(lines.size(), 1u);
    const std::string unit = c.language == Language::German ? "Stk" : "pz";
    EXPECT_EQ(lines[0], "*01.02.03.04\\tab " + unit + "\\tab " + c.printed) << c.price;
  }
}

TEST_F(CatalogueReportTest, TextsByLanguageLengthAndBilingual) {
  Make(TextKind::kSpecial, true, {{"01.02.03.04", "Putz\r\nInnen", "Intonaco\r\nInterno", 1}});
  struct Case {
    Language language;
    bool longText;
    bool bilingual;
    const char* text;
  };
  // A short text keeps only the first line, a long text keeps all of them. Bilingual writes the
  // document language first, then the other one.
  const Case cases[] = {
      {Language::German, false, false, "Putz\\par \r\n"},
      {Language::German, true, false, "Putz\\par \r\nInnen\\par \r\n"},
      {Language::Italian, false, false, "Intonaco\\par \r\n"},
      {Language::German, false, true, "Putz\\par \r\nIntonaco\\par \r\n"},
      {Language::Italian, true, true,
       "Intonaco\\par \r\nInterno\\par \r\nPutz\\par \r\nInnen\\par \r\n"},
  };
  for (const Case& c : cases) {
    TCatalogueOptions o;
    o.language = c.language;
    o.longText = c.longText;
    o.bilingual = c.bilingual;
    const std::string bytes = Bytes(Build(o));
    // The text starts after the line break that follows the first paragraph in text style \s1. It
    // ends before the closing empty paragraph.
    const auto body = bytes.find("\r\n", bytes.find("\\pard\\plain\\s1")) + 2;
    EXPECT_EQ(bytes.substr(body, bytes.find("\\par \r\n\\par }") - body), c.text)
        << c.longText << c.bilingual;
  }
}

TEST_F(CatalogueReportTest, TitlePageOrListStart) {
  Make(TextKind::kSpecial, true, kThree);
  heading_.projectCode = "P-17";
  TCatalogueOptions o;
  // The annex number must reach the title page.
  o.annexNumber = "A7";
  const std::string titled = Bytes(Build(o));
  EXPECT_NE(titled.find("SONDERPOSITIONEN kat"), std::string::npos);
  EXPECT_NE(titled.find("TESTI SPECIALI kat"), std::string::npos);
  EXPECT_NE(titled.find("\\margtsxn"), std::string::npos);
  EXPECT_NE(titled.find("A7"), std::string::npos);
  EXPECT_LT(titled.find("SONDERPOSITIONEN"), titled.find("\\keepn"));

  // Without a title page, the archive title and \margtsxn disappear. The page label follows the
  // language, and in bilingual mode the document language comes first.
  o.noTitlePage = true;
  const std::string plain = Bytes(Build(o));
  EXPECT_EQ(plain.find("SONDERPOSITIONEN"), std::string::npos);
  EXPECT_EQ(plain.find("\\margtsxn"), std::string::npos);
  // The running header and footer come before the first entry, on page 1.
  EXPECT_LT(plain.find("{\\header"), plain.find("\\keepn"));
  EXPECT_LT(plain.find("{\\footer"), plain.find("\\keepn"));
  EXPECT_NE(plain.find("Seite"), std::string::npos);

  o.bilingual = true;
  EXPECT_NE(Bytes(Build(o)).find("Seite/pagina"), std::string::npos);
  o.language = Language::Italian;
  EXPECT_NE(Bytes(Build(o)).find("Pagina/Seite"), std::string::npos);
}

TEST_F(CatalogueReportTest, StandardTextsHaveNoMarkerAndTitlesFollowTheKind) {
  Make(TextKind::kStandard, true, kThree);
  // Standard entries print their code without the asterisk that special entries carry.
  const auto lines = UnitLines(Bytes(Build({}, CatalogueKind::kStandard)));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[1].starts_with("01.02.03.04\\tab Stk"));
  EXPECT_NE(Bytes(Build({}, CatalogueKind::kStandard)).find("STANDARDTEXTE kat"),
            std::string::npos);

  EXPECT_EQ(CatalogueTitle(CatalogueKind::kStandard, "kat"),
            (TextPair{"STANDARDTEXTE kat", "TESTI STANDARD kat"}));
  EXPECT_EQ(CatalogueTitle(CatalogueKind::kSpecial, "sp1"),
            (TextPair{"SONDERPOSITIONEN sp1", "TESTI SPECIALI sp1"}));
  EXPECT_EQ(CatalogueTitle(CatalogueKind::kProject, "P-17"),
            (TextPair{"PROJEKTTEXTE P-17", "TESTI PROGETTO P-17"}));
  // Each second slot maps to the same catalogue kind as its first.
  for (auto [slot, kind] : {std::pair{TextKind::kStandard, CatalogueKind::kStandard},
                            {TextKind::kStandardSecond, CatalogueKind::kStandard},
                            {TextKind::kSpecialSecond, CatalogueKind::kSpecial},
                            {TextKind::kProject, CatalogueKind::kProject},
                            {TextKind::kProjectSecond, CatalogueKind::kProject}}) {
    EXPECT_EQ(CatalogueKindOf(slot), kind);
  }
}

TEST(CatalogueEntry, WritesTheUnitLineAndTheTextLines) {
  struct Case {
    const char* text;
    const char* lines;
  };
  // Each of \r\n, \n and \r ends a line, and an empty line in the middle gives an empty "\par".
  // Braces and backslashes are escaped. An empty text still writes a blank before its "\par".
  const Case cases[] = {
      {"", " \\par \r\n"},
      {"Eins", "Eins\\par \r\n"},
      {"Eins\r\nZwei\nDrei\rVier", "Eins\\par \r\nZwei\\par \r\nDrei\\par \r\nVier\\par \r\n"},
      {"A\r\n\r\nB", "A\\par \r\n\\par \r\nB\\par \r\n"},
      {"{x}\\y", "\\{x\\}\\\\y\\par \r\n"},
  };
  for (const Case& c : cases) {
    RtfOutput out;
    // Price 0 prints as 0,00, and the braces in the unit are escaped like those in the text.
    WriteCatalogueEntry(out, {"\\s2", "U "}, {"\\s1", "T "},
                        {"*01.02", "m{2}", 0, 2, "Euro", c.text});
    EXPECT_EQ(out.Bytes(), std::string("\\pard\\plain\\s2U \\keepn *01.02\\tab m\\{2\\}\\tab "
                                       "0,00\\tab Euro\\par\r\n\\pard\\plain\\s1T \r\n") +
                               c.lines + "\\par \r\n")
        << c.text;
  }
}

TEST(CatalogueFiles, ArchiveNamesAndTheProjectsValues) {
  testing::TempFolder t;
  t.Write("proj/beschr.ini", "[fix]\r\nprojkode=P-17\r\n[RtfTxt]\r\npgleft=30\r\n");
  t.Write("valmor.ini", "[RtfTxt]\r\npgleft=25\r\ntestoright=9\r\n");
  // A standard archive's name drops the extension of its file.
  EXPECT_EQ(CatalogueArchiveName(CatalogueKind::kStandard, t.Path() / "d" / "preise.2024"),
            "preise");
  EXPECT_EQ(CatalogueArchiveName(CatalogueKind::kSpecial, t.Path() / "sp" / "spez"), "spez");
  // For a project archive, the name is projkode from beschr.ini in the archive's folder; without
  // that file, the folder name is used.
  EXPECT_EQ(CatalogueArchiveName(CatalogueKind::kProject, t.Path() / "proj" / "text"), "P-17");
  EXPECT_EQ(CatalogueArchiveName(CatalogueKind::kProject, t.Path() / "other" / "text"), "other");

  // pgleft in the project's beschr.ini (30) wins over valmor.ini (25). With a project folder,
  // testoright reads 15, although valmor.ini says 9.
  const TCatalogueFiles project = LoadCatalogueFiles((t.Path() / "proj").string(), t.Path() / "valmor.ini");
  EXPECT_EQ(project.heading.projectCode, "P-17");
  EXPECT_EQ(project.layout.Number("pgleft"), 30);
  EXPECT_EQ(project.layout.Number("testoright"), 15);
  const TCatalogueFiles none = LoadCatalogueFiles("", t.Path() / "valmor.ini");
  EXPECT_EQ(none.heading.projectCode, "");
  EXPECT_EQ(none.layout.Number("pgleft"), 25);
  EXPECT_EQ(none.layout.Number("testoright"), 9);
}

}  // namespace
}  // namespace valmor
