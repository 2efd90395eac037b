// The measurement-book printout over books made in the test: its columns and
// formats, the entries with their calculation lines and quantities, the
// numbering, the range, the label filter, the articles of new prices and
// safety positions, and the closing lines in both languages.
#include "reports/book_printout.h"

#include <gtest/gtest.h>

#include <numeric>

#include "estimate/estimate_fixture.h"
#include "foundation/active_code_structure.h"
#include "reports/rtf_text.h"
#include "store/msbu_db.h"

namespace valmor {
namespace {

TEST(BookLayout, ColumnsFillThePrintableWidthAndFollowTheTextFont) {
  LayoutSettings settings(BookLayoutFamily());
  ApproximateFontMetrics metrics;
  const BookLayout layout = BuildBookLayout(settings, metrics, 11);
  // Arial 10: 2 mm a digit; 6, 12, 13 and 13 digits, the rest for the text.
  EXPECT_EQ((std::vector<int>(layout.columns, layout.columns + 5)),
            (std::vector<int>{12, 24, 26, 82, 26}));
  // Calculation values and quantities end 1 mm before the right edge (169 mm).
  EXPECT_NE(layout.formula.find("\\li3521\\ri0\\tqr\\tx8065\\tx8179\\tqr\\tx9599"),
            std::string::npos)
      << layout.formula;
  EXPECT_NE(layout.sum.find("\\tx3521\\tx8179\\tqr\\tx9599"), std::string::npos) << layout.sum;
  EXPECT_NE(layout.formula.find("\\f5\\fs20 "), std::string::npos);  // Courier New
  EXPECT_GT(layout.formulaCharLimit, 20);
  // The closing lines never leave the place and date alone on a last page.
  EXPECT_NE(layout.closing.find("\\keepn"), std::string::npos);
  const std::string& sheet = layout.document.styleSheet;
  const auto at = [&sheet](const char* name) { return sheet.find(name); };
  EXPECT_LT(at("FORMELN;"), at("FORMELDESCR;"));
  EXPECT_LT(at("FORMELDESCR;"), at("FORMELTOT;"));
  EXPECT_LT(at("FORMELTOT;"), at("TEXT;"));

  // A larger text font widens the fixed columns; too large for the page,
  // they shrink alike so that the text keeps a third and the row the page.
  settings.SetFont("testofn", {"Arial", 20});
  const BookLayout wide = BuildBookLayout(settings, metrics, 11);
  EXPECT_GT(wide.columns[0], layout.columns[0]);
  EXPECT_GE(wide.columns[3], 170 / 3);
  EXPECT_EQ(std::accumulate(wide.columns, wide.columns + 5, 0), 170);
}

class BookPrintoutTest : public estimate::EstimateTest {
 protected:
  void SetUp() override {
    EstimateTest::SetUp();
    Text("01.01.01.01", "Aushub", "Scavo", "m³", 10);
    Text("02.01.01.01", "Beton", "Calcestruzzo", "m³", 100);
    ASSERT_TRUE(books_.Create(project_, true));
    ASSERT_TRUE(books_.Open(project_, true));
    // Book 1: three entries; entry 2 refers to entry 1.
    Add(1, 1, "01.01.01.01", {"Baugrube", "=2*3"}, {2024, 4, 8});
    Add(1, 2, "01.01.01.01", {"!A", "=[1]*2"}, {2024, 4, 12});
    Add(1, 3, "02.01.01.01", {"=1.5"}, {2024, 4, 22});
    // Book 2: two entries.
    Add(2, 1, "02.01.01.01", {"=4"}, {2024, 5, 2});
    Add(2, 2, "01.01.01.01", {"=7"}, {2024, 5, 30});
    heading_.placeGerman = "Lana";
    heading_.placeItalian = "Lana I";
  }
  void TearDown() override {
    books_.Close();
    EstimateTest::TearDown();
  }
  void Add(int book, int number, const std::string& code, std::vector<std::string> lines,
           CalendarDate date) {
    store::TMsbu e;
    e.book = book;
    e.number = number;
    e.code = CodeToStorage(code);
    e.price = 10;
    e.euro = true;
    e.date = date;
    e.lines = std::move(lines);
    ASSERT_TRUE(books_.Write(e, ui_)) << number;
  }
  TBookPrintResult Print(TBookPrintOptions options, RtfSink* sink = nullptr) {
    TBookPrintSource source{books_,
                            0,
                            texts_,
                            [this](std::string_view code) {
                              return code == safety_ ? std::string("SIC 3") : std::string();
                            },
                            [this](std::string_view code) {
                              return code == newPrice_ ? std::string("NP 1") : std::string();
                            },
                            heading_,
                            LayoutSettings(BookLayoutFamily()),
                            metrics_,
                            TitleLanguage::Bilingual,
                            {}};
    return sink != nullptr ? BuildBookPrintout(options, source, *sink)
                           : BuildBookPrintout(options, source);
  }
  static TBookPrintOptions Options(int book, int from, int to,
                                   Language language = Language::German) {
    TBookPrintOptions o;
    o.book = book;
    o.from = from;
    o.to = to;
    o.language = language;
    o.documentDate = {2024, 6, 3};
    return o;
  }
  static bool Holds(const TBookPrintResult& r, const std::string& utf8) {
    return r.document.Bytes().find(RtfBytes(utf8)) != std::string::npos;
  }
  static std::size_t Count(const TBookPrintResult& r, const std::string& utf8) {
    std::size_t n = 0;
    const std::string needle = RtfBytes(utf8);
    for (auto at = r.document.Bytes().find(needle); at != std::string::npos;
         at = r.document.Bytes().find(needle, at + 1))
      ++n;
    return n;
  }

  store::TMsbuDB books_{mainDb_.Engine()};
  ProjectHeading heading_;
  ApproximateFontMetrics metrics_;
  std::string safety_, newPrice_;
};

TEST_F(BookPrintoutTest, EntriesWithTheirLinesQuantitiesAndClosingLines) {
  const auto r = Print(Options(1, 1, 99));
  ASSERT_EQ(r.status, TBookPrintStatus::kOk);
  EXPECT_EQ(r.printed, 3);  // "to" beyond the last entry is lowered to it
  for (const char* expected :
       {"Maßbuch Nr. 1", "Libretto delle misure No. 1", "Maßbuch Baufortschritt 1",
        "Angaben und Formeln bezüglich der Messung", "{\\qr 2\\cell \r\n}12.04.2024\\cell ",
        "{\\ql 01.01.01.01\\cell \r\n}{\\qj Aushub\\cell ", "Baugrube\\par",
        "2*3\\tab \\tab \\tab 6,00\\par", "[1]*2\\tab \\tab \\tab 12,00\\par",
        "\\tab Gesamt\\tab m³\\~ {\\ul\\tab }\\par ", "\\tab \\tab \\tab 12,00\\par\\par",
        "\\tab Ausgeführte Arbeiten bis einschließlich 22.04.2024 - 1. Baufortschritt\\par\\par ",
        "\\tab Lana, am 03.06.2024\\par "}) {
    EXPECT_TRUE(Holds(r, expected)) << expected;
  }
  EXPECT_FALSE(Holds(r, "Lavori eseguiti"));
  EXPECT_TRUE(r.document.Bytes().ends_with("\\par }\r\n"));
}

TEST_F(BookPrintoutTest, ItalianClosingPutsTheLetterRightAfterTheNumber) {
  const auto r = Print(Options(2, 1, 2, Language::Italian));
  ASSERT_EQ(r.status, TBookPrintStatus::kOk);
  for (const char* expected :
       {"Libretto delle misure S.A.L. 2", "N.ro prog.", "{\\qj Calcestruzzo\\cell ", "02/05/2024",
        "\\tab Totale\\tab ",
        "\\tab Lavori eseguiti a tutto 30/05/2024 - 2o stato d'avanzamento\\par\\par ",
        "\\tab Lana I, lì 03/06/2024\\par "}) {
    EXPECT_TRUE(Holds(r, expected)) << expected;
  }
  EXPECT_FALSE(Holds(r, "Ausgeführte"));
}

TEST_F(BookPrintoutTest, ContinuousNumberingCountsTheEarlierBooks) {
  TBookPrintOptions o = Options(2, 1, 2);
  EXPECT_TRUE(Holds(Print(o), "{\\qr 1\\cell "));
  o.continuous = true;
  const auto r = Print(o);
  EXPECT_TRUE(Holds(r, "{\\qr 4\\cell ")) << "3 entries in book 1";
  EXPECT_TRUE(Holds(r, "{\\qr 5\\cell "));
  EXPECT_FALSE(Holds(r, "{\\qr 1\\cell "));
}

TEST_F(BookPrintoutTest, RefusedRangesAndMissingBooksWriteNothing) {
  struct Case {
    int book, from, to;
    TBookPrintStatus status;
  };
  for (const Case& c :
       {Case{1, 5, 3, TBookPrintStatus::kWrongRange}, Case{1, 0, 3, TBookPrintStatus::kWrongRange},
        Case{3, 1, 1, TBookPrintStatus::kNoBook}}) {
    const auto r = Print(Options(c.book, c.from, c.to));
    EXPECT_EQ(r.status, c.status) << c.book << " " << c.from << "-" << c.to;
    EXPECT_TRUE(r.document.Bytes().empty());
  }
  EXPECT_EQ(BookPrintoutStatusMessage(TBookPrintStatus::kWrongRange, Language::Italian),
            "No. non corretto");
  // A partial range prints only its entries.
  const auto r = Print(Options(1, 2, 2));
  EXPECT_EQ(r.printed, 1);
  EXPECT_FALSE(Holds(r, "08.04.2024"));
}

TEST_F(BookPrintoutTest, LabelFilterSkipsEntriesButKeepsTitleAndClosing) {
  TBookPrintOptions o = Options(1, 1, 3);
  o.labelFilter = "!ZZ";
  auto r = Print(o);
  ASSERT_EQ(r.status, TBookPrintStatus::kOk);
  EXPECT_EQ(r.printed, 0);
  EXPECT_TRUE(Holds(r, "Maßbuch Nr. 1"));
  EXPECT_TRUE(Holds(r, "Ausgeführte Arbeiten"));
  // Only entry 2 holds group "!A".
  o.labelFilter = "!A";
  r = Print(o);
  EXPECT_EQ(r.printed, 1);
  EXPECT_TRUE(Holds(r, "12.04.2024"));
  o.labelFilter = "A";
  EXPECT_EQ(Print(o).status, TBookPrintStatus::kLabelFilterError);
}

TEST_F(BookPrintoutTest, NewPricesAndSafetyPositionsPrintTheirLabels) {
  // The stores read codes without trailing blanks.
  newPrice_ = "02010101";
  safety_ = "01010101";
  TBookPrintOptions o = Options(1, 1, 3);
  auto r = Print(o);
  EXPECT_TRUE(Holds(r, "{\\ql NP 1\\cell \r\n}{\\qj Beton\\cell "));
  // A safety position: its key, the code before the text, no unit.
  EXPECT_TRUE(Holds(r, "{\\ql SIC 3\\cell \r\n}{\\qj 01.01.01.01 Aushub\\cell "));
  EXPECT_EQ(Count(r, "\\tab Gesamt\\tab \\~ {"), 2u);
  o.newPriceCodes = true;
  r = Print(o);
  EXPECT_TRUE(Holds(r, "{\\ql NP 1\\cell \r\n}{\\qj 02.01.01.01 Beton\\cell "));
}

TEST_F(BookPrintoutTest, BilingualPrintsBothLanguagesDocumentLanguageFirst) {
  TBookPrintOptions o = Options(1, 1, 1, Language::Italian);
  o.bilingual = true;
  const auto r = Print(o);
  for (const char* expected : {"{\\qj Scavo\\par Aushub\\cell ", "Totale/Gesamt", "Pagina/Seite",
                               "N.ro prog.\\line Lauf Nr.", "Lavori eseguiti a tutto 22/04/2024",
                               "Ausgeführte Arbeiten bis einschließlich 22.04.2024"}) {
    EXPECT_TRUE(Holds(r, expected)) << expected;
  }
  EXPECT_LT(r.document.Bytes().find("Lavori eseguiti"),
            r.document.Bytes().find(RtfBytes("Ausgeführte")));
}

// Streamed into a sink, a book spanning several chunks comes out as the
// same bytes as the document held whole, each entry with its own code's
// article; a sink refusing a chunk leaves the result incomplete.
TEST_F(BookPrintoutTest, StreamedBookIsTheDocumentHeldWhole) {
  for (int n = 4; n <= 200; ++n) {
    const std::string k = std::to_string(n);
    Add(1, n, n % 3 == 0 ? "02.01.01.01" : "01.01.01.01",
        {"Achse " + k, "=2*" + k, "=[" + std::to_string(n - 1) + "]/2"}, {2024, 5, 1 + n % 28});
  }
  const auto whole = Print(Options(1, 1, 999));
  ASSERT_EQ(whole.status, TBookPrintStatus::kOk);
  EXPECT_EQ(Count(whole, "{\\ql 02.01.01.01\\cell "), 1u + 65u);
  EXPECT_EQ(Count(whole, "{\\ql 01.01.01.01\\cell "), 2u + 132u);

  RtfStringSink sink;
  const auto streamed = Print(Options(1, 1, 999), &sink);
  EXPECT_TRUE(streamed.complete);
  EXPECT_EQ(streamed.printed, whole.printed);
  EXPECT_GT(sink.Bytes().size(), 2 * RtfOutput::kChunkBytes);
  EXPECT_TRUE(sink.Bytes() == whole.document.Bytes());
  EXPECT_TRUE(streamed.document.Bytes().empty());

  class Refusing : public RtfSink {
   public:
    bool Take(std::string_view) override { return false; }
  } refusing;
  EXPECT_FALSE(Print(Options(1, 1, 999), &refusing).complete);
}

}  // namespace
}  // namespace valmor
