// valmor-cli print cost-estimate on the sample project of a fresh workspace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/office/document_conversion.h"
#include "platform/office/process_runner.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

// project_ joins the quoted sample path and the --texts option, so every command gets both by
// appending one string.
class PrintCli : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(valmor::testing::InitSampleWorkspace(t_.Str()).status, 0);
    project_ =
        "'" + t_.Str() + "home/valmor32/proj/beispiel' --texts '" + t_.Str() + "home/valmor32/txt'";
  }
  valmor::testing::CliResult Run(const std::string& args) {
    return valmor::testing::RunCliAt(t_.Str(), args);
  }
  TempFolder t_;
  std::string project_;
};

TEST_F(PrintCli, RichTextToStandardOutputOrFile) {
  // Without --output the RTF goes to standard output. German only, it carries the first heading's
  // amount 1.829,63, the total 8.238,06 and the German summary, but never the Italian RIEPILOGO.
  const auto out = Run("print cost-estimate " + project_ + " --variant 0");
  ASSERT_EQ(out.status, 0) << out.out;
  EXPECT_TRUE(out.out.starts_with("{\\rtf1")) << out.out.substr(0, 200);
  for (const char* expected :
       {"KOSTENBERECHNUNG", "Erdarbeiten", "1.829,63", "8.238,06", "AUSSCHREIBUNGSSUMME"}) {
    EXPECT_NE(out.out.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(out.out.find("RIEPILOGO"), std::string::npos);

  const std::string file = t_.Str() + "both.rtf";
  // --lang both with --tables, written to a file, adds landscape pages and the summary in both
  // languages.
  const auto both = Run("print cost-estimate " + project_ +
                        " --variant 0 --lang both --tables --output '" + file + "'");
  ASSERT_EQ(both.status, 0) << both.out;
  const std::string bytes = ReadBytes(file);
  // "\xDC" ends its own literal because the following B is a hex digit and would otherwise be read
  // as part of the escape.
  for (const char* expected : {"\\landscape", "RIEPILOGO IN EURO",
                               "\xDC"
                               "BERSICHT IN EURO",
                               "Movimenti di terra", "Erdarbeiten"}) {
    EXPECT_NE(bytes.find(expected), std::string::npos) << expected;
  }
}

// The sample's variant 1 changes the excavation, adds a rock share and drops
// the formwork of variant 0.
TEST_F(PrintCli, ComparisonOfTwoVariants) {
  // Comparing variant 0 with 1 in German gives the comparison title, the per-group sum and the
  // summary, but no Italian summary.
  const auto out = Run("print comparison " + project_ + " --variant 0 --with 1");
  ASSERT_EQ(out.status, 0) << out.out.substr(0, 400);
  for (const char* expected :
       {"VERGLEICHENDE KOSTENBERECHNUNG", "Vergleich zwischen der urspr", "lt.Variante",
        "nicht vorgesehen", "Unterschied", "SUMME HAUPTKATEGORIE 01", "ZUSAMMENFASSUNG"}) {
    EXPECT_NE(out.out.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(out.out.find("RIEPILOGO"), std::string::npos);

  const std::string file = t_.Str() + "both.rtf";
  // With the order reversed and both languages, the document names variant 1 as the base and
  // carries the Italian summary.
  const auto both = Run("print comparison " + project_ + " --variant 1 --with 0 --lang both" +
                        " --output '" + file + "'");
  ASSERT_EQ(both.status, 0) << both.out;
  const std::string bytes = ReadBytes(file);
  for (const char* expected : {"RIEPILOGO IN EURO", "neu/nuovo", "Vergleich zwischen der Variante 1"}) {
    EXPECT_NE(bytes.find(expected), std::string::npos) << expected;
  }

  struct Case {
    const char* args;
    int status;
    const char* message;
  };
  // Comparing a variant with itself gives 1 with a message. A missing --with, a non-numeric one
  // and 25 are usage errors (2).
  const Case cases[] = {
      {" --variant 1 --with 1", 1, "verschieden"},
      {" --variant 0", 2, "--with"},
      {" --variant 0 --with x", 2, "--with"},
      {" --variant 0 --with 25", 2, "--with"},
  };
  for (const Case& c : cases) {
    const auto refused = Run("print comparison " + project_ + c.args);
    EXPECT_EQ(refused.status, c.status) << c.args;
    EXPECT_NE(refused.out.find(c.message), std::string::npos) << c.args << refused.out;
  }
}

TEST_F(PrintCli, PdfThroughTheWordProcessor) {
  // The PDF test is skipped when no office program or pdftotext is found, since both are needed to
  // make and read the PDF.
  if (valmor::office::OfficeProgram().empty() || valmor::office::FindProgram("pdftotext").empty()) {
    GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
  }
  const std::string pdf = t_.Str() + "stima.pdf";
  // A .pdf output makes the program convert the document with the word processor.
  const auto run =
      Run("print cost-estimate " + project_ + " --variant 0 --lang it --output '" + pdf + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  const auto text =
      valmor::office::RunProcess({"pdftotext", "-layout", pdf, "-"}, std::chrono::seconds(60));
  for (const char* expected :
       {"STIMA DEI LAVORI", "Movimenti di terra", "8.238,06", "RIEPILOGO GENERALE"}) {
    EXPECT_NE(text.output.find(expected), std::string::npos) << expected << text.output;
  }
  // The temporary RTF used for the conversion, named after the PDF, has to be gone afterwards.
  EXPECT_FALSE(std::filesystem::exists(t_.Str() + "stima.valmor-tmp.rtf"));
}

TEST_F(PrintCli, EstimateListWithEveryRowOrPositionsOnly) {
  // Without --positions the list prints every row, headings included, with German labels and the
  // total 8.238,06.
  const auto all = Run("print list " + project_ + " --variant 0");
  ASSERT_EQ(all.status, 0) << all.out;
  for (const char* expected : {"FW-2024: Urspr\xFCnglich", "Erdarbeiten", "01.01.01.01\\cell",
                               "1.829,63\\cell", "Gesamt:", "8.238,06\\cell"}) {
    EXPECT_NE(all.out.find(expected), std::string::npos) << expected;
  }
  // --positions drops the headings, so the Italian heading text is absent while positions and the
  // Italian total remain.
  const auto positions = Run("print list " + project_ + " --variant 0 --positions --lang it");
  ASSERT_EQ(positions.status, 0) << positions.out;
  EXPECT_EQ(positions.out.find("Movimenti di terra"), std::string::npos);
  for (const char* expected : {"FW-2024: Originale", "Totale:", "02.01.01.02\\cell"}) {
    EXPECT_NE(positions.out.find(expected), std::string::npos) << expected;
  }
  // --tables is accepted for the cost estimate but is a usage error for the list.
  EXPECT_EQ(Run("print list " + project_ + " --variant 0 --tables").status, 2);
}

// Without a word processor a PDF cannot be made: an error, never success.
TEST_F(PrintCli, FailedConversionIsAnError) {
  // PATH is saved and then pointed at a folder that does not exist, so no word processor can be
  // found. It is restored right after the run and before any check can stop the test.
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  ::setenv("PATH", (t_.Str() + "nothing").c_str(), 1);
  const auto run =
      Run("print cost-estimate " + project_ + " --variant 0 --output '" + t_.Str() + "x.pdf'");
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("Das Dokument konnte nicht geschrieben werden / Non"), std::string::npos)
      << run.out;
  // A failed conversion must leave no PDF at the target path.
  EXPECT_FALSE(std::filesystem::exists(t_.Str() + "x.pdf"));
}

// The default page layout of "valmor.ini" beside the program applies to a
// project without a layout of its own, as in the program; so do the user's
// "Nullen am Ende der Kodes nicht drucken" and the footer's document name.
TEST_F(PrintCli, ProgramDefaultsAndUserSettingsApply) {
  // A copy of the program in a folder of its own finds its own "valmor.ini".
  const std::string program = t_.Str() + "prog/valmor-cli";
  // VALMOR_CLI gives the program file that is copied, so the copy runs from the prog folder and
  // reads the valmor.ini next to it.
  std::filesystem::copy_file(VALMOR_CLI, program);
  {
    // Opening in append mode keeps whatever valmor.ini already held and adds the [RtfKst] left
    // margin.
    std::ofstream ini(t_.Str() + "prog/valmor.ini", std::ios::app);
    ini << "[RtfKst]\r\npgleft=35\r\n";
  }
  std::filesystem::create_directories(t_.Str() + "config/valmor32");
  // prtcorti=1 in the user's settings file under config/valmor32 turns on the short-code printing.
  std::ofstream(t_.Str() + "config/valmor32/valmor32.ini") << "[interface]\r\nprtcorti=1\r\n";
  ::setenv("HOME", (t_.Str() + "home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (t_.Str() + "config").c_str(), 1);
  const std::string file = t_.Str() + "stima.rtf";
  std::string out;
  // system() runs the copied program rather than the one RunCliAt uses. Its output is discarded
  // and WEXITSTATUS reads the exit code.
  const int status = ::system(("'" + program + "' print cost-estimate " + project_ +
                               " --variant 0 --output '" + file + "' >/dev/null 2>&1")
                                  .c_str());
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const std::string bytes = ReadBytes(file);
  EXPECT_NE(bytes.find("\\margl1988\\margr1136"), std::string::npos);   // 35 mm on the left
  EXPECT_NE(bytes.find("\\b 01\\tab Erdarbeiten"), std::string::npos);  // not 01.00.00.00
  EXPECT_EQ(bytes.find("01.00.00.00"), std::string::npos);

  const auto list = Run("print list " + project_ + " --variant 0");
  EXPECT_NE(list.out.find("\\~01.01\\cell"), std::string::npos);
  EXPECT_EQ(list.out.find("01.01.00.00"), std::string::npos);
}

TEST_F(PrintCli, UsageAndProjectErrors) {
  // Each call is a usage error with status 2: no subcommand, an unknown printout, a .doc output,
  // and an unknown language.
  for (const char* args : {"print", "print prices x --variant 0",
                           "print cost-estimate x --variant 0 --output a.doc",
                           "print cost-estimate x --lang fr --variant 0"}) {
    EXPECT_EQ(Run(args).status, 2) << args;
  }
  // A project folder that does not exist gives 1.
  EXPECT_EQ(Run("print cost-estimate '" + t_.Str() + "none' --variant 0").status, 1);
  // A variant without positions: nothing to print.
  const auto empty = Run("print cost-estimate " + project_ + " --variant 7");
  EXPECT_EQ(empty.status, 1) << empty.out;
  EXPECT_NE(empty.out.find("Keine Position gefunden"), std::string::npos) << empty.out;
}

// The print window's choices on the command line: a range lowered to the
// book's end, a refused range, the annex number, and bad values.
TEST_F(PrintCli, MeasurementBookWithTheWindowsChoices) {
  // --to 99 lies past the book's end and is lowered. --from 2 leaves out measurement 1 but keeps
  // 3, and the annex A7 is printed.
  const auto part = Run("print book " + project_ + " --statement 1 --from 2 --to 99 --annex A7");
  ASSERT_EQ(part.status, 0) << part.out;
  EXPECT_EQ(part.out.find("{\\qr 1\\cell"), std::string::npos);
  EXPECT_NE(part.out.find("{\\qr 3\\cell"), std::string::npos);
  EXPECT_NE(part.out.find("A7"), std::string::npos);

  // A reversed range gives status 1 with the Italian message, not a usage error.
  const auto refused = Run("print book " + project_ + " --statement 1 --from 5 --to 3 --lang it");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("No. non corretto"), std::string::npos) << refused.out;

  // An option without a value, a non-numeric or negative number, and --labels or --annex without
  // values are usage errors.
  for (const char* args : {" --from", " --from x", " --to -1", " --labels", " --annex"}) {
    EXPECT_EQ(Run("print book " + project_ + " --statement 1" + args).status, 2) << args;
  }
}

// The measurement-book printout of the sample project's first book, in
// each language, to a file or as PDF, and its usage errors; the book is
// only read.
TEST_F(PrintCli, MeasurementBookInEachLanguage) {
  const std::string book = t_.Str() + "home/valmor32/proj/beispiel/massbuch.dbf";
  // The book's table is read now and compared after the printouts, showing that printing only
  // reads it.
  const std::string before = ReadBytes(book);
  const auto german = Run("print book " + project_ + " --statement 1");
  ASSERT_EQ(german.status, 0) << german.out;
  EXPECT_TRUE(german.out.starts_with("{\\rtf1")) << german.out.substr(0, 200);
  // The texts are single-byte characters, split into separate literals where a following hex
  // digit, such as b in "buch", would extend the escape. The measurement 6.5*8.2*2.1 gives 53.3 ×
  // 2.1 = 111,93.
  for (const char* expected : {"Ma\xDF"
                               "buch Nr. 1",
                               "Ma\xDF"
                               "buch Baufortschritt 1",
                               "{\\qr 1\\cell \r\n}08.04.2024", "Aushub in Erdreich aller Art",
                               "6.5*8.2*2.1\\tab \\tab \\tab 111,93\\par",
                               "\\tab Gesamt\\tab m\xB3", "\\tab \\tab \\tab 12,00\\par\\par",
                               "Ausgef\xFC"
                               "hrte Arbeiten bis einschlie\xDF"
                               "lich 22.04.2024 - 1. Baufortschritt"}) {
    EXPECT_NE(german.out.find(expected), std::string::npos) << expected;
  }
  // The German-only printout has no Italian text.
  EXPECT_EQ(german.out.find("Lavori eseguiti"), std::string::npos);

  const auto italian = Run("print book " + project_ + " --statement 1 --lang it");
  ASSERT_EQ(italian.status, 0) << italian.out;
  for (const char* expected :
       {"Libretto delle misure S.A.L. 1", "Scavo in terreno di qualsiasi natura", "08/04/2024",
        "\\tab Totale\\tab ", "Lavori eseguiti a tutto 22/04/2024 - 1o stato d'avanzamento"}) {
    EXPECT_NE(italian.out.find(expected), std::string::npos) << expected;
  }

  const std::string file = t_.Str() + "libretto.rtf";
  ASSERT_EQ(
      Run("print book " + project_ + " --statement 1 --lang both --output '" + file + "'").status,
      0);
  const std::string both = ReadBytes(file);
  for (const char* expected : {"Aushub in Erdreich aller Art\\par Scavo in terreno",
                               "Gesamt/Totale", "Baufortschritt", "stato d'avanzamento"}) {
    EXPECT_NE(both.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(ReadBytes(book), before);

  // Each call is a usage error with status 2: no statement, statement 0, a non-numeric statement,
  // --tables, and a .doc output.
  for (const char* args :
       {"print book x", "print book x --statement 0", "print book x --statement eins",
        "print book x --statement 1 --tables", "print book x --statement 1 --output a.doc"}) {
    EXPECT_EQ(Run(args).status, 2) << args;
  }
  const auto missing = Run("print book " + project_ + " --statement 4");
  EXPECT_EQ(missing.status, 1) << missing.out;
  // The error text is matched as UTF-8 bytes ("\xC3\x9F"), unlike the single-byte characters
  // inside the RTF.
  EXPECT_NE(missing.out.find("Dieses Ma\xC3\x9F"
                             "buch existiert nicht"),
            std::string::npos)
      << missing.out;
  // The books command gets only the quoted project path, cut off before " --texts".
  EXPECT_EQ(Run("books " + project_.substr(0, project_.find(" --texts"))).status, 0);
  // Running with no arguments prints the usage text, which lists the print book form.
  EXPECT_NE(Run("").out.find("print book PROJECTDIR --statement S"), std::string::npos);

  // The PDF part comes last, so a skip here still leaves the RTF checks above counted.
  if (valmor::office::OfficeProgram().empty() || valmor::office::FindProgram("pdftotext").empty()) {
    GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
  }
  const std::string pdf = t_.Str() + "libretto.pdf";
  ASSERT_EQ(
      Run("print book " + project_ + " --statement 1 --lang it --output '" + pdf + "'").status, 0);
  const auto text =
      valmor::office::RunProcess({"pdftotext", "-layout", pdf, "-"}, std::chrono::seconds(60));
  for (const char* expected : {"Libretto delle misure No. 1", "Indicazioni dei lavori", "111,93",
                               "1o stato d'avanzamento"}) {
    EXPECT_NE(text.output.find(expected), std::string::npos) << expected << text.output;
  }
}

}  // namespace

// The daywork list of the sample project's first statement: every list of
// the statement, one kind, one list, both languages, and the usage errors;
// the lists are only read.
TEST_F(PrintCli, DayworkAndRentalLists) {
  // The daywork table is snapshotted and compared later, showing that printing only reads it.
  const std::string table = t_.Str() + "home/valmor32/proj/beispiel/regp.dbf";
  const std::string before = ReadBytes(table);
  const auto german = Run("print lists " + project_ + " --statement 1");
  ASSERT_EQ(german.status, 0) << german.out;
  EXPECT_TRUE(german.out.starts_with("{\\rtf1")) << german.out.substr(0, 200);
  // Hours times rate: 8,00 × 38,50 = 308,00. The list closes at 539,00 and the daywork sum at
  // 787,00.
  for (const char* expected :
       {"Liste der Regiearbeiten Nr. 1", "Vom 09.04.2024 bis zum 10.04.2024 Baufortschritt Nr. 1",
        "\\tab 1\\tab Facharbeiter\\tab \\par ",
        "\\tab Dienstag\\tab 09.04.2024\\tab 8,00\\tab 38,50\\tab 308,00\\par ",
        "{\\ul\\tab }\\tab 539,00\\par\\par ",
        "\\tab Summe der Regiearbeiten Euro\\tab\\tab 787,00\\par\\par ",
        "\\tab Beschreibung der Arbeiten\\par\\par\r\nRegiearbeiten Baugrube\\par "}) {
    EXPECT_NE(german.out.find(expected), std::string::npos) << expected;
  }
  // find equal to rfind means the Italian title occurs at most once; both are npos when it is
  // absent.
  EXPECT_EQ(german.out.find("Lista in economia"), german.out.rfind("Lista in economia"));

  // Restricting to one kind and one list with both languages and lire gives the Italian weekday
  // and section breaks between the two language parts.
  const auto both = Run("print lists " + project_ +
                        " --statement 1 --kind daywork --list 1 "
                        "--lang both --currency lire");
  ASSERT_EQ(both.status, 0) << both.out;
  for (const char* expected : {"Summe der Regiearbeiten Lire", "Totale mano d'opera Lit.",
                               "\\tab marted\xEC\\tab 09/04/2024", "\\sect \\sectd"}) {
    EXPECT_NE(both.out.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(ReadBytes(table), before);

  // The statement has no rental list, which gives status 1 with the Italian message, as does the
  // missing list 2.
  const auto none = Run("print lists " + project_ + " --statement 1 --kind rental --lang it");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.out.find("Questa lista non esiste"), std::string::npos) << none.out;
  EXPECT_EQ(Run("print lists " + project_ + " --statement 1 --list 2").status, 1);

  // The document goes to the file as it is written and takes the file's
  // place only when complete: the same bytes as on standard output; a
  // failed printout keeps what the file held; an unwritable target fails.
  const std::string file = t_.Str() + "lists.rtf";
  ASSERT_EQ(Run("print lists " + project_ + " --statement 1 --output '" + file + "'").status, 0);
  // The file gets exactly the bytes that standard output got for the same call.
  EXPECT_EQ(ReadBytes(file), german.out);
  // A failing printout aimed at the existing file leaves its earlier content in place.
  EXPECT_EQ(Run("print lists " + project_ + " --statement 1 --list 2 --output '" + file + "'")
                .status,
            1);
  EXPECT_EQ(ReadBytes(file), german.out);
  // A target folder that does not exist gives 1 and the write-failure message.
  const auto unwritable = Run("print lists " + project_ + " --statement 1 --output '" + t_.Str() +
                              "no/such/folder/l.rtf'");
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.out.find("Das Dokument konnte nicht geschrieben werden"), std::string::npos)
      << unwritable.out;
  // Each option is a usage error with status 2: --kind without a value, the kind "both", list 0, a
  // non-numeric list, an unknown currency, --annex without a value, and --tables.
  for (const char* args : {" --kind", " --kind both", " --list 0", " --list x",
                           " --currency dollar", " --annex", " --tables"}) {
    EXPECT_EQ(Run("print lists " + project_ + " --statement 1" + args).status, 2) << args;
  }
  // Leaving out --statement is a usage error.
  EXPECT_EQ(Run("print lists " + project_).status, 2);
  // The lists command takes only the quoted project path, cut off before " --texts".
  EXPECT_EQ(Run("lists " + project_.substr(0, project_.find(" --texts"))).status, 0);
  EXPECT_NE(Run("").out.find("print lists PROJECTDIR --statement S"), std::string::npos);
}
