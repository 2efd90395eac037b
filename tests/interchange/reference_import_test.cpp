// Reading reference price lists into the standard texts: the code forms of
// the list, both modes, the currency of the list, faulty rows reported by
// their number with nothing written, and a failing write that leaves the
// archive as it was, byte for byte.
#include "interchange/reference_import.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "interchange/catalogue_workbook.h"
#include "platform/interaction/scripted_interaction.h"
#include "platform/sheet/xlsx_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "store/backup_files.h"
#include "store/main_db.h"
#include "support/temp_folder.h"

namespace valmor::testing {
namespace {

using interchange::ReferenceMode;
using store::TextKind;

// The same key format is given to SetKeyFormat and to Create in SetUp. TearDown sets it again, so
// each test starts from the same format.
constexpr const char* kStructure = "4M0SN2SN2SN2SN2";

// One row of a list: code, short texts, long texts, units, price (a text
// cell unless it reads as a number), the alternative long texts.
struct ListRow {
  // An empty string leaves its cell unset in ListOf. The brace initialisers below may therefore
  // stop early, and the remaining fields stay empty.
  std::string code, shortDe, shortIt, longDe, longIt, unitDe, unitIt, price, altDe, altIt;
};

// Builds a one-sheet list. Row 0 is the header: "Kode/Codice" in column 0 and the currency name in
// column 7, the price column. Each ListRow fills the next row, with code, short texts, long texts
// and units in columns 0 to 6 and the alternative texts in 8 and 9. The Lire test passes another
// currency name into the same header cell.
sheet::Workbook ListOf(const std::vector<ListRow>& rows, const std::string& currency = "Euro") {
  sheet::Workbook book;
  sheet::Sheet& sheet = book.AddSheet("Tabelle1");
  sheet.SetText(0, 0, "Kode/Codice");
  sheet.SetText(0, 7, currency);
  // Data starts at row index 1, so list entry i lands on sheet row i + 1, which the import reports
  // as row i + 2. For example, the second entry of the faulty-rows test is reported as "Zeile 3".
  int r = 1;
  for (const ListRow& row : rows) {
    const std::string texts[] = {row.code,   row.shortDe, row.shortIt, row.longDe,
                                 row.longIt, row.unitDe,  row.unitIt};
    for (int c = 0; c < 7; ++c) {
      if (!texts[c].empty()) sheet.SetText(r, c, texts[c]);
    }
    // A price becomes a number cell only when strtod consumes the whole string. In the default C
    // locale "7" becomes the number 7, while "12,5" stops at the comma and stays text, so comma
    // prices go through the import's own text parsing.
    char* end = nullptr;
    const double number = std::strtod(row.price.c_str(), &end);
    // The empty check is needed because strtod on "" also ends at the terminator and would
    // otherwise put a 0 into the cell. An empty price leaves column 7 without any cell.
    if (!row.price.empty() && *end == '\0') {
      sheet.SetNumber(r, 7, number);
    } else if (!row.price.empty()) {
      sheet.SetText(r, 7, row.price);
    }
    if (!row.altDe.empty()) sheet.SetText(r, 8, row.altDe);
    if (!row.altIt.empty()) sheet.SetText(r, 9, row.altIt);
    ++r;
  }
  return book;
}

class ReferenceImportTest : public ::testing::Test {
 protected:
  // SetKeyFormat is asserted first because the archive is created with that key format. The "d"
  // folder must exist before Create places the archive at d/std. Open must return a non-empty
  // result, so every test starts with the archive open.
  void SetUp() override {
    ASSERT_TRUE(SetKeyFormat(kStructure));
    Display().showEuro = true;
    std::filesystem::create_directories(folder_.Path() / "d");
    texts_.SetTextsFolder(folder_.Path());
    ASSERT_TRUE(texts_.Create(Archive(), true, TextKind::kStandard, kStructure, euro_));
    ASSERT_FALSE(texts_.Open(Archive(), TextKind::kStandard).empty());
  }
  // Disarm keeps a failure armed in the write-failure test from reaching the next test. CloseAll
  // releases the archive first.
  void TearDown() override {
    texts_.CloseAll();
    store::FailureInjection::Disarm();
    SetKeyFormat(kStructure);
  }
  std::filesystem::path Archive() const { return folder_.Path() / "d" / "std"; }

  // Writes one standard text with the same text in both languages, unit "m" and record number
  // store::kFindOrAppend. An ASSERT inside this void helper ends only the helper: the test is
  // marked failed but its body goes on.
  void Entry(const std::string& code, const std::string& text, double price) {
    store::TText entry;
    entry.code = code;
    entry.fullGerman = entry.fullItalian = text;
    entry.unitGerman = entry.unitItalian = "m";
    entry.price = price;
    entry.recordNumber = store::kFindOrAppend;
    ASSERT_TRUE(texts_.Write(TextKind::kStandard, entry));
  }

  // The StopRequest defaults to empty, so only the stop-button test passes one.
  interchange::ReferenceImportResult Import(const sheet::Workbook& book, ReferenceMode mode,
                                            const interchange::StopRequest& stop = {}) {
    return interchange::ImportReferencePrices(book, mode, texts_, ui_, stop);
  }

  // The archive's files (not their backups) with their bytes.
  std::map<std::string, std::string> ArchiveBytes() const {
    // Keys are file names, so comparing two maps catches changed bytes as well as added or removed
    // files. Names that store::IsBackupName accepts are left out, so only the archive's own files
    // count.
    std::map<std::string, std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(folder_.Path() / "d")) {
      const std::string name = item.path().filename().string();
      if (!store::IsBackupName(name)) files[name] = ReadBytes(item.path());
    }
    return files;
  }

  // Declaration order matters: texts_ is built from mainDb_ and ui_, which are declared, and
  // therefore constructed, before it.
  TempFolder folder_;
  // Passed to Create in SetUp. The Lire test expects its converted price in the archive created
  // with this value.
  bool euro_ = true;
  store::TMainDB mainDb_;
  ScriptedInteraction ui_;
  store::TTextDB texts_{mainDb_, ui_};
};

TEST(ReferenceCodes, FourteenCharacterCodesBecomeSuffixLetters) {
  const std::pair<const char*, const char*> cases[] = {
      {"01.02.03.04.01", "01.02.03.04.A"},
      {"01.02.03.04.26", "01.02.03.04.Z"},
      {"01.02.03.04.27", "01.02.03.05.A"},
      {"01.02.03.04.52", "01.02.03.05.Z"},
      {"01.02.03.04.00", ""},
      {"01.02.03.04.53", ""},
      {"01.02.03.X4.01", ""},
      {"01.02.03.04.1A", ""},
      {"01.02.03.04A", "01.02.03.04A"},
  };
  for (const auto& [code, expected] : cases) {
    EXPECT_EQ(interchange::ReferenceCodeText(code), expected) << code;
  }
}

// Either mark may be the decimal point, and either may also group thousands, as in "1.234,56" and
// "1,234.56". Blanks around the number and one leading sign are allowed, and an empty text reads
// as 0.
TEST(ReferenceCodes, PriceCellsReadAsNumbersOrFail) {
  sheet::Sheet sheet("s");
  const std::pair<const char*, double> good[] = {
      {"12,50", 12.5}, {"12.50", 12.5}, {"1.234,56", 1234.56}, {"1,234.56", 1234.56}, {" 7 ", 7},
      {"", 0},         {"-3", -3},      {"+4,5", 4.5}};
  int row = 0;
  for (const auto& [text, value] : good) {
    sheet.SetText(row, 7, text);
    // Starting at -1 shows that a successful read really sets the price, including the 0 for an
    // empty text.
    double price = -1;
    EXPECT_TRUE(interchange::ReferencePrice(sheet, row, price)) << text;
    EXPECT_DOUBLE_EQ(price, value) << text;
    ++row;
  }
  // Words, a currency sign, an out-of-range exponent, trailing letters and a doubled sign all make
  // the read fail.
  for (const char* text : {"zwölf", "12 €", "1e999", "12,5x", "--1"}) {
    sheet.SetText(row, 7, text);
    double price = 0;
    EXPECT_FALSE(interchange::ReferencePrice(sheet, row, price)) << text;
    ++row;
  }
  double price = -1;
  // Row 999 was never set, so its cell is missing, and that reads like an empty text: success with
  // price 0.
  EXPECT_TRUE(interchange::ReferencePrice(sheet, 999, price));  // empty cell
  EXPECT_EQ(price, 0);
}

// The heading row "01" has no price and still counts, so four rows give written 4. Short and long
// text are joined with "\r\n", and a "\n" inside the long text also becomes "\r\n"; with a long
// text, headingGerman is set. The suffix code ".02.03" is stored as "02C". In the last row the
// long texts are empty, so the alternative text follows the short text and headingGerman stays
// false.
TEST_F(ReferenceImportTest, FullImportWritesTextsUnitsAndPrices) {
  Entry("01.01.01.01", "alt", 1);
  const auto result = Import(
      ListOf(
          {{"01", "ERDARBEITEN", "MOVIMENTI", "", "", "", "", ""},
           {"01.01.01.01", "Aushub", "Scavo", "in Erdreich\nbis 2 m", "in terreno", "m³", "m³",
            "12,5"},
           {"01.01.01.02.03", "Suffix", "Suffisso", "", "", "St", "pz", "7"},
           {"01.01.01.03", "Kurz", "Breve", "", "", "m", "m", "2", "Alternativ", "Alternativo"}}),
      ReferenceMode::kFull);
  EXPECT_EQ(result.written, 4);
  EXPECT_FALSE(result.stopped);
  const auto aushub = texts_.Read("01.01.01.01", TextKind::kStandard);
  ASSERT_TRUE(aushub);
  // An entry already there is replaced, not doubled.
  EXPECT_TRUE(texts_.DuplicateCodes(TextKind::kStandard).empty());
  EXPECT_EQ(aushub->fullGerman, "Aushub\r\nin Erdreich\r\nbis 2 m");
  EXPECT_EQ(aushub->fullItalian, "Scavo\r\nin terreno");
  EXPECT_TRUE(aushub->headingGerman);
  EXPECT_EQ(aushub->unitItalian, "m³");
  EXPECT_DOUBLE_EQ(aushub->price, 12.5);
  const auto suffix = texts_.Read("01.01.01.02C", TextKind::kStandard);
  ASSERT_TRUE(suffix);
  EXPECT_EQ(suffix->fullItalian, "Suffisso");
  const auto alternative = texts_.Read("01.01.01.03", TextKind::kStandard);
  ASSERT_TRUE(alternative);
  EXPECT_EQ(alternative->fullGerman, "Kurz\r\nAlternativ");
  EXPECT_FALSE(alternative->headingGerman);
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Information),
            std::vector<std::string>{"Import beendet"});
}

// The header cell "Lire" marks the list's currency. The list value 19362,7 must arrive as 10,
// within 1e-9, in this archive.
TEST_F(ReferenceImportTest, ListInLireIsConvertedToTheArchiveCurrency) {
  Import(ListOf({{"01.01.01.01", "Aushub", "Scavo", "", "", "m", "m", "19362,7"}}, "Lire"),
         ReferenceMode::kFull);
  EXPECT_NEAR(texts_.Read("01.01.01.01", TextKind::kStandard)->price, 10, 1e-9);
}

// Every faulty row is collected rather than only the first: an invalid code, a price that is not a
// number, a code already used in row 2, and a suffix with a letter in it. The first row is valid,
// yet nothing is written and the archive's bytes stay the same.
TEST_F(ReferenceImportTest, FaultyRowsAreReportedByNumberAndNothingIsWritten) {
  Entry("01.01.01.01", "alt", 1);
  const auto before = ArchiveBytes();
  const auto result = Import(ListOf({{"01.01.01.01", "A", "A", "", "", "", "", "3"},
                                     {"01.01.1.01.01.01", "B", "B", "", "", "", "", "3"},
                                     {"01.01.01.02", "C", "C", "", "", "", "", "drei"},
                                     {"01.01.01.01", "D", "D", "", "", "", "", "4"},
                                     {"01.01.01.04.X1", "E", "E", "", "", "", "", "4"}}),
                             ReferenceMode::kFull);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.written, 0);
  std::vector<int> rows;
  for (const auto& problem : result.problems) rows.push_back(problem.row);
  // Rows count from the header as 1, so the five list entries sit on rows 2 to 6 and only the
  // first is clean.
  EXPECT_EQ(rows, (std::vector<int>{3, 4, 5, 6}));
  ASSERT_EQ(result.problems.size(), 4u);
  EXPECT_EQ(result.problems[0].message.german,
            "Zeile 3: Die Kodenummer \"01.01.1.01.01.01\" ist nicht gültig!");
  EXPECT_EQ(result.problems[1].message.italian,
            "Riga 4: Il prezzo per codice \"01.01.01.02\" non è valido!");
  EXPECT_EQ(result.problems[2].message.german,
            "Zeile 5: Die Kodenummer \"01.01.01.01\" steht schon in Zeile 2!");
  // Only one error message is shown, and it contains the last faulty row, "Zeile 6".
  const auto errors = ui_.Texts(ScriptedInteraction::Kind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Zeile 6:"), std::string::npos);
  EXPECT_EQ(ArchiveBytes(), before);
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Information),
            std::vector<std::string>{"Import unterbrochen"});
}

TEST_F(ReferenceImportTest, FailingWriteAtAnyStepRestoresTheArchiveByteForByte) {
  Entry("01.01.01.01", "alt", 1);
  Entry("01.01.01.02", "alt", 2);
  const auto before = ArchiveBytes();
  const sheet::Workbook list = ListOf({{"01.01.01.01", "Neu", "Nuovo", "", "", "m", "m", "5"},
                                       {"01.01.01.03", "Neu", "Nuovo", "", "", "m", "m", "6"},
                                       {"01.01.01.02", "Neu", "Nuovo", "", "", "m", "m", "7"}});
  // Each pass arms FailureInjection at a different step. Disarm runs right after the import, so
  // the checks that follow read the archive without an injected failure. Every pass must leave the
  // bytes and the open archive as before, or the next pass would start from a different state.
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE("failure at step " + std::to_string(step));
    store::FailureInjection::Arm(step);
    const auto result = Import(list, ReferenceMode::kFull);
    store::FailureInjection::Disarm();
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.written, 0);
    EXPECT_EQ(ArchiveBytes(), before);
    // The archive is open again and reads as before.
    EXPECT_EQ(texts_.Read("01.01.01.01", TextKind::kStandard)->fullGerman, "alt");
    EXPECT_FALSE(texts_.Exists("01.01.01.03", TextKind::kStandard));
  }
  // Unarmed, the same list writes all three rows, so the failed runs left an archive that still
  // takes writes.
  const auto result = Import(list, ReferenceMode::kFull);
  EXPECT_EQ(result.written, 3);
  EXPECT_EQ(texts_.Read("01.01.01.03", TextKind::kStandard)->price, 6);
}

// Of the three rows, only "04.A", converted to the existing "04A", is written: it gets 9,5 and
// keeps its text. The existing plain "04" keeps its price 1, and the unknown "04B" is not created;
// these two count as skipped.
TEST_F(ReferenceImportTest, PricesOnlyTouchesSuffixCodesThatExist) {
  Entry("01.01.01.04", "ohne Buchstabe", 1);
  Entry("01.01.01.04A", "mit Buchstabe", 1);
  const auto result = Import(ListOf({{"01.01.01.04", "", "", "", "", "", "", "9"},
                                     {"01.01.01.04.A", "", "", "", "", "", "", "9,5"},
                                     {"01.01.01.04B", "", "", "", "", "", "", "8"}}),
                             ReferenceMode::kPricesOnly);
  EXPECT_EQ(result.written, 1);
  EXPECT_EQ(result.skipped, 2);
  EXPECT_EQ(texts_.Read("01.01.01.04", TextKind::kStandard)->price, 1);
  const auto updated = texts_.Read("01.01.01.04A", TextKind::kStandard);
  EXPECT_EQ(updated->price, 9.5);
  EXPECT_EQ(updated->fullGerman, "mit Buchstabe");
  EXPECT_FALSE(texts_.Exists("01.01.01.04B", TextKind::kStandard));
}

// The answer is queued before the import because the question comes during it. The request returns
// true only on its second call, and answering no lets the import write all three rows after asking
// exactly once. In the second run the request always returns true, and the queued yes stops the
// import with nothing written.
TEST_F(ReferenceImportTest, StopButtonAsksAndNoGoesOn) {
  const sheet::Workbook list = ListOf({{"01.01.01.01", "A", "A", "", "", "", "", "1"},
                                       {"01.01.01.02", "B", "B", "", "", "", "", "2"},
                                       {"01.01.01.03", "C", "C", "", "", "", "", "3"}});
  int asked = 0;
  ui_.AddAnswer(false);
  auto result = Import(list, ReferenceMode::kFull, [&] { return ++asked == 2; });
  EXPECT_EQ(result.written, 3);
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Question),
            std::vector<std::string>{"Unterbrechen?"});

  ui_.AddAnswer(true);
  asked = 0;
  result = Import(list, ReferenceMode::kFull, [&] { return true; });
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.written, 0);
}

// A second TTextDB keeps the same archive open for the whole test. The import then stops with one
// warning and leaves the bytes unchanged.
TEST_F(ReferenceImportTest, AnotherUserOfTheArchiveStopsTheImport) {
  store::TTextDB other(mainDb_, ui_);
  other.SetTextsFolder(folder_.Path());
  ASSERT_FALSE(other.Open(Archive(), TextKind::kStandard).empty());
  const auto before = ArchiveBytes();
  const auto result =
      Import(ListOf({{"01.01.01.01", "A", "A", "", "", "", "", "1"}}), ReferenceMode::kFull);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Warning).size(), 1u);
  EXPECT_EQ(ArchiveBytes(), before);
}

// A catalogue written by the list export reads back into a fresh archive as
// the same entries.
TEST_F(ReferenceImportTest, CatalogueExportReadsBackIntoAnotherArchive) {
  Entry("01", "ERDARBEITEN", 0);
  Entry("01.01.01.01", "Aushub\r\nin Erdreich\r\nbis 2 m", 12.5);
  Entry("01.01.01.02A", "Suffix", 3);
  std::map<std::string, store::TText> exportedEntries;
  for (const char* code : {"01", "01.01.01.01", "01.01.01.02A"}) {
    // Copies are taken now, because the archive is created again below.
    exportedEntries[code] = *texts_.Read(code, TextKind::kStandard);
  }
  const auto exported = interchange::BuildCatalogueWorkbook(texts_, TextKind::kStandard);
  const auto file = folder_.Path() / "katalog.xlsx";
  ASSERT_TRUE(sheet::WriteXlsx(exported.workbook, file).ok);
  // The archive is closed, created again at the same path and reopened. The entries read back
  // afterwards must then come from the exported file through ReadReferenceWorkbook and Import.
  texts_.CloseAll();
  ASSERT_TRUE(texts_.Create(Archive(), true, TextKind::kStandard, kStructure, true));
  ASSERT_FALSE(texts_.Open(Archive(), TextKind::kStandard).empty());

  const auto read = interchange::ReadReferenceWorkbook(file);
  ASSERT_TRUE(read.workbook);
  const auto result = Import(*read.workbook, ReferenceMode::kFull);
  // The heading "01", with price 0, is among the three rows written.
  EXPECT_EQ(result.written, 3);
  // Entries without a heading line come back as they were, not with their
  // first line twice.
  for (const auto& [code, before] : exportedEntries) {
    SCOPED_TRACE(code);
    const auto after = texts_.Read(code, TextKind::kStandard);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->fullGerman, before.fullGerman);
    EXPECT_EQ(after->fullItalian, before.fullItalian);
    EXPECT_EQ(after->headingGerman, before.headingGerman);
    EXPECT_EQ(after->unitItalian, before.unitItalian);
    EXPECT_DOUBLE_EQ(after->price, before.price);
  }
}

}  // namespace
}  // namespace valmor::testing
