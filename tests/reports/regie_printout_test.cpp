// The daywork and rental list printouts over lists made in the test: the
// layout's columns and styles, the entries with their dated lines and
// amounts, the list total, the contract rate, the description of the works,
// several lists in one document and the file names.
#include "reports/regie_printout.h"

#include <gtest/gtest.h>

#include <numeric>

#include "estimate/estimate_fixture.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "reports/rtf_text.h"
#include "store/regie_db.h"

namespace valmor {
namespace {

TEST(RegieLayout, ColumnsReachTheRightMarginAndStylesKeepTheirOrder) {
  LayoutSettings settings(RegieLayoutFamily());
  ApproximateFontMetrics metrics;
  const RegieLayout layout = BuildRegieLayout(settings, metrics);
  int sum = 0;
  for (int width : layout.columns) {
    EXPECT_GT(width, 0);
    sum += width;
  }
  // The column widths, in millimetres, fill exactly the 170 mm between the margins.
  EXPECT_EQ(sum, 170);
  const std::string& sheet = layout.document.styleSheet;
  // The style sheet lists FORMELN before TEXT and TEXT before SUMME.
  EXPECT_LT(sheet.find("FORMELN;"), sheet.find("TEXT;"));
  EXPECT_LT(sheet.find("TEXT;"), sheet.find("SUMME;"));
  // Totals end 1 mm before the right margin (169 mm).
  EXPECT_NE(layout.line.find("\\tqr\\tx9599"), std::string::npos) << layout.line;
  EXPECT_NE(layout.sum.find("\\tqr\\tx9599"), std::string::npos) << layout.sum;
  // Arial 9: 2 mm a digit, 5 for the number. A formula font too large for
  // the page shrinks every column to fit.
  EXPECT_EQ(layout.columns[0], 10);
  settings.SetFont("formulefn", {"Arial", 40});
  const RegieLayout huge = BuildRegieLayout(settings, metrics);
  // huge.columns is summed as an array of seven widths. Even with a 40-point formula font, it must
  // still fit in 170 mm.
  EXPECT_LE(std::accumulate(huge.columns, huge.columns + 7, 0), 170);
}

class RegiePrintoutTest : public estimate::EstimateTest {
 protected:
  void SetUp() override {
    EstimateTest::SetUp();
    // Two texts with prices of 10 and 50 per hour are used by the daywork and rental entries
    // below.
    Text("01.01.01.01", "Facharbeiter", "Operaio specializzato", "h", 10);
    Text("02.01.01.01", "Bagger", "Escavatore", "h", 50);
    // Each list store is created and then opened before any entry is written to it.
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
      ASSERT_TRUE(lists_.Create(project_, true, slot));
      ASSERT_TRUE(lists_.Open(project_, true, slot));
    }
    // Statement 1: one daywork list of one entry (3 and 5 hours at 10,00),
    // one rental list; statement 2: a daywork list of 1.000,00.
    Add(store::kDayworkSlot, 1, 1, "Huber Franz", "01.01.01.01", 10,
        {{{2024, 4, 8}, 3}, {{2024, 4, 9}, 5}});
    Add(store::kRentalSlot, 1, 1, "", "02.01.01.01", 50, {{{2024, 4, 10}, 2}});
    Add(store::kDayworkSlot, 2, 1, "Gruber Max", "01.01.01.01", 10, {{{2024, 5, 6}, 100}});
    // The place names appear in the signature line, as "Lana, am …" in German and "Lana I, lì …"
    // in Italian.
    heading_.placeGerman = "Lana";
    heading_.placeItalian = "Lana I";
  }
  // Both list slots are closed before the base fixture's teardown runs.
  void TearDown() override {
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) lists_.Close(slot);
    EstimateTest::TearDown();
  }
  struct Day {
    CalendarDate date;
    double quantity;
  };
  // Writes one entry to the given slot. Each day becomes a pair of engine date and quantity, and
  // the quantities add up to the entry's total, for example 3 + 5 = 8 hours. The list total is
  // recomputed after every write, so printed sums include the new entry.
  void Add(int slot, int statement, int list, const std::string& name, const std::string& code,
           double price, const std::vector<Day>& days) {
    store::TRegie e;
    e.statement = statement;
    e.list = list;
    e.name = name;
    e.code = CodeToStorage(code);
    e.price = price;
    e.euro = true;
    for (const Day& d : days) {
      e.pairs.push_back({DateToEngine(d.date), d.quantity});
      e.quantity += d.quantity;
    }
    ASSERT_TRUE(lists_.Write(e, slot)) << name << code;
    ASSERT_TRUE(lists_.ComputeTotal(statement, list, slot));
  }
  // Gathers everything a printout reads, with titles in both languages. The code lookup returns
  // "NP 4" for the code held in newPrice_ and an empty label for every other code.
  TRegiePrintSource Source() {
    return TRegiePrintSource{lists_,
                             texts_,
                             [this](std::string_view code) {
                               return code == newPrice_ ? std::string("NP 4") : std::string();
                             },
                             heading_,
                             LayoutSettings(RegieLayoutFamily()),
                             metrics_,
                             TitleLanguage::Bilingual,
                             rate_,
                             {}};
  }
  // A fresh source on every call lets changes to rate_, newPrice_ or heading_ take effect in the
  // next printout.
  TRegiePrintResult Print(const TRegiePrintOptions& options) {
    TRegiePrintSource source = Source();
    return BuildRegiePrintout(options, source);
  }
  static TRegiePrintOptions Options(int kind, int statement, int list,
                                    Language language = Language::German) {
    TRegiePrintOptions o;
    o.kind = kind;
    o.statement = statement;
    o.list = list;
    o.language = language;
    return o;
  }
  // The search text is converted to RTF bytes first, so accented words match.
  static bool Holds(const TRegiePrintResult& r, const std::string& utf8) {
    return r.document.Bytes().find(RtfBytes(utf8)) != std::string::npos;
  }

  // The list store runs on the fixture's main database engine.
  store::TRegieDB lists_{mainDb_.Engine()};
  ProjectHeading heading_;
  ApproximateFontMetrics metrics_;
  ContractRate rate_;
  std::string newPrice_;
};

TEST_F(RegiePrintoutTest, DayworkListInBothLanguages) {
  struct Case {
    Language language;
    std::vector<const char*> expected;
  };
  // The German print also carries the Italian title lines, because the source asks for bilingual
  // titles. Dates are written 08.04.2024 in German and 08/04/2024 in Italian. The amounts trace as
  // 3 × 10,00 = 30,00 and 5 × 10,00 = 50,00, for a list total of 80,00. Without a document date,
  // the signature is dated with the last working day.
  const Case cases[] = {
      {Language::German,
       {"Liste der Regiearbeiten Nr. 1", "Lista in economia No. 1",
        "Vom 08.04.2024 bis zum 09.04.2024 Baufortschritt Nr. 1",
        "Dal 08/04/2024 al 09/04/2024 S.A.L. No. 1", "Name\\cell", "Kode-Nr. Artikel\\cell",
        "Gesamtsumme\\cell", "\\tab 1\\tab Huber Franz\\tab 01.01.01.01\\par ",
        "\\tab \\tab Facharbeiter\\par ", "\\tab \\tab h\\par",
        "\\tab Montag\\tab 08.04.2024\\tab 3,00\\tab 10,00\\tab 30,00\\par ",
        "\\tab Dienstag\\tab 09.04.2024\\tab 5,00\\tab 10,00\\tab 50,00\\par ",
        "\\tab \\tab \\tab \\tab {\\ul\\tab }\\tab 80,00\\par\\par ",
        "\\tab Summe der Regiearbeiten Euro\\tab\\tab 80,00\\par\\par ",
        "\\tab Ausgeführte Arbeiten bis einschließlich 09.04.2024 - 1. Baufortschritt\\par\\par ",
        "\\tab Lana, am 09.04.2024\\par "}},
      {Language::Italian,
       {"Nome\\cell", "Codice articolo\\cell", "Imp. tot.\\cell",
        "\\tab \\tab Operaio specializzato\\par ",
        "\\tab lunedì\\tab 08/04/2024\\tab 3,00\\tab 10,00\\tab 30,00\\par ",
        "\\tab Totale mano d'opera Euro\\tab\\tab 80,00\\par\\par ",
        "\\tab Lavori eseguiti a tutto 09/04/2024 - 1o stato d'avanzamento\\par\\par ",
        "\\tab Lana I, lì 09/04/2024\\par "}},
  };
  for (const Case& c : cases) {
    const auto r = Print(Options(kDayworkKind, 1, 1, c.language));
    ASSERT_EQ(r.status, TRegiePrintStatus::kOk);
    EXPECT_EQ(r.printed, 1);
    for (const char* expected : c.expected) EXPECT_TRUE(Holds(r, expected)) << expected;
    EXPECT_TRUE(r.document.Bytes().ends_with("\\par }\r\n"));
    EXPECT_FALSE(Holds(r, "Ribasso")) << "no rate without the project's rate";
  }
}

// A rental list has no name column and uses its own total wording: 2 × 50,00 = 100,00. The
// document date and annex number set in the options replace the last day's date.
TEST_F(RegiePrintoutTest, RentalListHasNoNameAndItsOwnTotal) {
  TRegiePrintOptions o = Options(kRentalKind, 1, 1);
  o.documentDate = {2024, 6, 3};
  o.annexNumber = "B7";
  const auto r = Print(o);
  ASSERT_EQ(r.status, TRegiePrintStatus::kOk);
  for (const char* expected :
       {"Liste der Lieferungen und der Mieten Nr. 1", "Lista dei noli e delle provviste No. 1",
        "\\tab 1\\tab 02.01.01.01\\par ", "\\tab Mittwoch\\tab 10.04.2024\\tab 2,00\\tab 50,00",
        "\\tab Summe der Lieferungen und Mieten Euro\\tab\\tab 100,00\\par\\par ",
        "\\tab Lana, am 03.06.2024\\par ", "B7"}) {
    EXPECT_TRUE(Holds(r, expected)) << expected;
  }
  EXPECT_FALSE(Holds(r, "Name\\cell"));
  EXPECT_FALSE(Holds(r, "Huber"));
}

TEST_F(RegiePrintoutTest, ContractRateByKindAndSign) {
  struct Case {
    double percent;
    bool daywork, rentals;
    Language language;
    std::vector<const char*> expected;  // empty: no rate lines
  };
  // Statement 2's daywork list totals 1.000,00. At −10 % that gives a Ribasso of 100,00, leaving
  // 900,00; at +5 % an Aufgebot of 50,00, giving 1.050,00. A rate set only for rentals, or one of
  // 0 %, adds no lines to a daywork list.
  const Case cases[] = {
      {-10,
       true,
       false,
       Language::Italian,
       {"\\tab Ribasso di 10,00 su 1.000,00  Euro\\tab\\tab 100,00\\par",
        "\\tab\\tab{\\ul\\tab }\\par ", "\\tab\\tab\\tab 900,00\\par"}},
      {5,
       true,
       false,
       Language::German,
       {"\\tab Aufgebot von 5,00 von 1.000,00  Euro\\tab\\tab 50,00\\par",
        "\\tab\\tab\\tab 1.050,00\\par"}},
      {-10, false, true, Language::Italian, {}},
      {0, true, true, Language::Italian, {}},
  };
  for (const Case& c : cases) {
    rate_ = {c.percent, c.daywork, c.rentals};
    const auto r = Print(Options(kDayworkKind, 2, 1, c.language));
    ASSERT_EQ(r.status, TRegiePrintStatus::kOk);
    // The list total before any rate is printed in every case.
    EXPECT_TRUE(Holds(r, c.language == Language::German ? "Regiearbeiten Euro\\tab\\tab 1.000,00"
                                                        : "d'opera Euro\\tab\\tab 1.000,00"));
    for (const char* expected : c.expected) EXPECT_TRUE(Holds(r, expected)) << expected;
    if (c.expected.empty()) {
      for (const char* word : {"Ribasso", "Aumento", "Abgebot", "Aufgebot"}) {
        EXPECT_FALSE(Holds(r, word)) << c.percent << " " << word;
      }
    }
  }
}

TEST_F(RegiePrintoutTest, DescriptionOfTheWorksOnlyWhenTheListHasOne) {
  auto r = Print(Options(kDayworkKind, 1, 1, Language::Italian));
  EXPECT_FALSE(Holds(r, "Descrizione dei lavori"));
  // An empty description counts as none: no heading is printed.
  ASSERT_TRUE(lists_.SetDescription(1, 1, "", store::kDayworkSlot));  // stored as one blank
  r = Print(Options(kDayworkKind, 1, 1, Language::Italian));
  EXPECT_FALSE(Holds(r, "Descrizione dei lavori"));
  ASSERT_TRUE(lists_.SetDescription(1, 1, "Scavo fondazioni\r\nMuro {nord}", store::kDayworkSlot));
  r = Print(Options(kDayworkKind, 1, 1, Language::Italian));
  // Each CRLF-separated line of the description becomes its own paragraph, braces are escaped, and
  // the block comes before "Lavori eseguiti".
  EXPECT_TRUE(Holds(r,
                    "\\tab Descrizione dei lavori\\par\\par\r\nScavo fondazioni\\par \r\n"
                    "Muro \\{nord\\}\\par "));
  EXPECT_LT(r.document.Bytes().find("Descrizione dei lavori"),
            r.document.Bytes().find("Lavori eseguiti"));
}

TEST_F(RegiePrintoutTest, NewPriceLabelAndLireCurrency) {
  // The code is given in its stored, dotless form. Entries with this code show the label "NP 4" on
  // their name line instead of the code.
  newPrice_ = "01010101";
  TRegiePrintOptions o = Options(kDayworkKind, 1, 1, Language::Italian);
  auto r = Print(o);
  EXPECT_TRUE(Holds(r, "\\tab Huber Franz\\tab NP 4\\par "));
  EXPECT_TRUE(Holds(r, "\\tab \\tab Operaio specializzato\\par "));
  // With newPriceCodes set, the code moves in front of the text.
  o.newPriceCodes = true;
  o.euro = false;
  r = Print(o);
  EXPECT_TRUE(Holds(r, "\\tab \\tab 01.01.01.01 Operaio specializzato\\par "));
  // 10 euro are 19.363 lire; 8 hours 154.902 lire.
  EXPECT_TRUE(Holds(r, "\\tab 3,00\\tab 19.363\\tab 58.088\\par "));
  EXPECT_TRUE(Holds(r, "\\tab Totale mano d'opera Lit.\\tab\\tab 154.902\\par\\par "));
  o.language = Language::German;
  // German names the currency "Lire", while Italian writes "Lit.".
  EXPECT_TRUE(Holds(Print(o), "Summe der Regiearbeiten Lire\\tab\\tab 154.902"));
}

TEST_F(RegiePrintoutTest, SeveralListsInOneDocumentAndMissingLists) {
  TRegiePrintSource source = Source();
  auto r = BuildRegiePrintouts(
      {Options(kDayworkKind, 1, 1), Options(kRentalKind, 1, 1, Language::Italian)}, source);
  ASSERT_EQ(r.status, TRegiePrintStatus::kOk);
  EXPECT_EQ(r.printed, 2);
  const std::string& bytes = r.document.Bytes();
  // Lists print in the order requested, separated by a section break, under a single RTF header.
  EXPECT_LT(bytes.find("Huber Franz"), bytes.find("\\sect \\sectd"));
  EXPECT_LT(bytes.find("\\sect \\sectd"), bytes.find("Totale mezzi d'opera"));
  EXPECT_EQ(bytes.find("{\\rtf"), bytes.rfind("{\\rtf"));
  EXPECT_TRUE(bytes.ends_with("\\par }\r\n"));

  struct Missing {
    int kind, statement, list;
  };
  // Each request pairs an existing list with one that does not exist. Any missing list fails the
  // whole call with kNoList and an empty document, even though the first list exists.
  for (const Missing& m : {Missing{kRentalKind, 2, 1}, Missing{kDayworkKind, 1, 2},
                           Missing{kDayworkKind, 3, 1}, Missing{kDayworkKind, 1, 0}}) {
    r = BuildRegiePrintouts({Options(kDayworkKind, 1, 1), Options(m.kind, m.statement, m.list)},
                            source);
    EXPECT_EQ(r.status, TRegiePrintStatus::kNoList) << m.kind << m.statement << m.list;
    EXPECT_TRUE(r.document.Bytes().empty());
  }
}

// Lines of the same quantity keep their own entry's price, and a list
// printed again in another currency or language is written anew.
TEST_F(RegiePrintoutTest, EachLineTakesItsEntrysPriceAndTheListsCurrency) {
  // Two more entries share Huber's day and hours but differ in price. Each line is priced at its
  // own entry's rate, so the list totals 36 + 80 + 30 = 146,00.
  Add(store::kDayworkSlot, 1, 1, "Anker Eva", "01.01.01.01", 12, {{{2024, 4, 8}, 3}});
  Add(store::kDayworkSlot, 1, 1, "Zorn Udo", "01.01.01.01", 10, {{{2024, 4, 8}, 3}});
  TRegiePrintSource source = Source();
  TRegiePrintOptions lire = Options(kDayworkKind, 1, 1, Language::Italian);
  lire.euro = false;
  // The same list is printed first in euro, then in lire. The lire copy is written anew with
  // converted prices, such as 12 euro giving 23.235.
  const auto r = BuildRegiePrintouts({Options(kDayworkKind, 1, 1), lire}, source);
  ASSERT_EQ(r.status, TRegiePrintStatus::kOk);
  for (const char* expected :
       {"\\tab 1\\tab Anker Eva", "\\tab 2\\tab Huber Franz", "\\tab 3\\tab Zorn Udo",
        "\\tab Montag\\tab 08.04.2024\\tab 3,00\\tab 12,00\\tab 36,00\\par ",
        "\\tab Montag\\tab 08.04.2024\\tab 3,00\\tab 10,00\\tab 30,00\\par ",
        "\\tab Summe der Regiearbeiten Euro\\tab\\tab 146,00",
        "\\tab lunedì\\tab 08/04/2024\\tab 3,00\\tab 23.235\\tab 69.706\\par ",
        "\\tab lunedì\\tab 08/04/2024\\tab 3,00\\tab 19.363\\tab 58.088\\par "}) {
    EXPECT_TRUE(Holds(r, expected)) << expected;
  }
}

// Streamed into a sink, lists spanning many chunks come out as the same
// bytes as the document held whole; a missing list writes nothing at all.
// Each dated line keeps its own day, quantity and amount, however many of
// them an entry has.
TEST_F(RegiePrintoutTest, StreamedListsAreTheDocumentHeldWhole) {
  std::vector<Day> days;
  for (int d = 0; d < 300; ++d) {
    // Day d falls in year 2024 + d/200, month 1 + (d/28) % 12 and day 1 + d % 28, with quantity d
    // + 0,25. For d = 71 that is 16.03.2024 with 71,25; for d = 299 it is 20.11.2025 with 299,25.
    days.push_back({{2024 + d / 200, 1 + d / 28 % 12, 1 + d % 28}, d + 0.25});
  }
  for (int n = 0; n < 20; ++n) {
    // Twenty entries of 300 lines each are priced at 10 to 29, so the last entry's lines carry
    // 29,00.
    Add(store::kDayworkSlot, 1, 1, "Arbeiter " + std::to_string(n), "01.01.01.01", 10 + n, days);
  }
  const std::vector<TRegiePrintOptions> chosen{Options(kDayworkKind, 1, 1),
                                               Options(kRentalKind, 1, 1, Language::Italian),
                                               Options(kDayworkKind, 1, 1, Language::Italian)};
  TRegiePrintSource source = Source();
  const TRegiePrintResult whole = BuildRegiePrintouts(chosen, source);
  RtfStringSink sink;
  const TRegiePrintResult streamed = BuildRegiePrintouts(chosen, source, sink);
  ASSERT_EQ(streamed.status, TRegiePrintStatus::kOk);
  EXPECT_TRUE(streamed.complete);
  EXPECT_EQ(streamed.printed, whole.printed);
  // The output runs past four chunks, so the streamed bytes cross several chunk boundaries.
  EXPECT_GT(sink.Bytes().size(), 4 * RtfOutput::kChunkBytes);
  EXPECT_TRUE(sink.Bytes() == whole.document.Bytes());
  // When a sink is given, the bytes go only to the sink and the result's document stays empty.
  EXPECT_TRUE(streamed.document.Bytes().empty());

  for (const auto& [day, quantity] :
       {Day{{2024, 1, 1}, 0.25}, Day{{2024, 1, 2}, 1.25}, Day{{2024, 3, 16}, 71.25},
        Day{{2024, 3, 17}, 72.25}, Day{{2025, 11, 20}, 299.25}}) {
    // For example, 299,25 × 29 = 8.678,25.
    const std::string line = "\\tab " + FormatDate(Language::German, day) + "\\tab " +
                             FormatNumber(quantity, 2) + "\\tab 29,00\\tab " +
                             FormatNumber(quantity * 29, 2) + "\\par ";
    EXPECT_TRUE(Holds(whole, line)) << line;
  }

  RtfStringSink none;
  const TRegiePrintResult missing =
      BuildRegiePrintouts({Options(kDayworkKind, 1, 1), Options(kDayworkKind, 1, 5)}, source, none);
  EXPECT_EQ(missing.status, TRegiePrintStatus::kNoList);
  EXPECT_TRUE(none.Bytes().empty());
}

TEST(RegiePrintoutFileName, ByKindAndDialogueLanguage) {
  // File names are built from a prefix for the kind and dialogue language, then the statement and
  // list numbers joined by "_".
  EXPECT_EQ(RegiePrintoutFileName(kDayworkKind, 2, 3, Language::German), "regliste2_3.rtf");
  EXPECT_EQ(RegiePrintoutFileName(kDayworkKind, 2, 3, Language::Italian), "lav_econ2_3.rtf");
  EXPECT_EQ(RegiePrintoutFileName(kRentalKind, 1, 4, Language::German), "mieten1_4.rtf");
  EXPECT_EQ(RegiePrintoutFileName(kRentalKind, 1, 4, Language::Italian), "noli1_4.rtf");
}

}  // namespace
}  // namespace valmor
