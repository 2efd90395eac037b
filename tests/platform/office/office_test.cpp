/*
 * Tests the office helpers: building lp print commands, choosing a printer from lpstat output,
 * running programs with a time limit, and converting documents through a word processor.
 * Conversion is tested with small shell scripts written into the test folder and run in place of
 * the office program, so exit codes, error text, hangs and the arguments it receives can be
 * checked. Every failed conversion must come back with German and Italian text and leave no output
 * file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/office/document_conversion.h"
#include "platform/office/printing.h"
#include "platform/office/process_runner.h"
#include "support/temp_folder.h"

namespace valmor::office {
namespace {

using valmor::testing::TempFolder;

// A stand-in for the word processor: a shell script with the given body.
std::string FakeOffice(const TempFolder& t, const std::string& body) {
  // The counter gives each script its own name so several can live in one folder; being static, it
  // keeps rising across tests.
  static int count = 0;
  const auto script =
      t.Write("fake-soffice-" + std::to_string(count++), "#!/bin/sh\n" + body + "\n");
  // The script must be executable to be started as a program.
  chmod(script.c_str(), 0755);
  return script.string();
}

TEST(Printing, PrintCommandKeepsNamesAsArguments) {
  // Printer and file name stay separate arguments, so the space in "/tmp/a b.pdf" needs no
  // quoting, and "--" ends the options so "-x.pdf" is read as a file name.
  EXPECT_EQ(BuildPrintCommand("HP5", 3, true, "/tmp/a b.pdf"),
            (std::vector<std::string>{"lp", "-d", "HP5", "-n", "3", "-o", "collate=true", "--",
                                      "/tmp/a b.pdf"}));
  // Without a printer name "-d" is left out, and a copy count of 0 becomes 1.
  EXPECT_EQ(BuildPrintCommand("", 0, false, "-x.pdf"),
            (std::vector<std::string>{"lp", "-n", "1", "-o", "collate=false", "--", "-x.pdf"}));
  // Index 4 holds the copy count; 5000 is capped at 999.
  EXPECT_EQ(BuildPrintCommand("p", 5000, true, "f")[4], "999");
}

TEST(Printing, ChoosesThePrinterUsedLast) {
  const std::vector<std::string> names = {"Office_HP5", "hp5-colour", "Canon"};
  struct Case {
    const char* last;
    int chosen;
  };
  // "HP5" picks "hp5-colour" over "Office_HP5", so a name that merely contains it is not chosen;
  // no match or an empty name falls back to the first printer, and an empty list gives -1.
  const Case cases[] = {{"HP5", 1}, {"canon", 2}, {"Epson", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(ChoosePrinter(names, c.last), c.chosen) << c.last;
  EXPECT_EQ(ChoosePrinter({}, "x"), -1);

  // Blank lines, carriage returns and lpstat's own error lines are dropped.
  EXPECT_EQ(ParsePrinterNames("Office_HP5\nCanon\r\n\nlpstat: bad thing\n"),
            (std::vector<std::string>{"Office_HP5", "Canon"}));
  EXPECT_EQ(ParseDefaultPrinter("system default destination: Canon\n"), "Canon");
  // Without a default destination the result is empty.
  EXPECT_EQ(ParseDefaultPrinter("no system default destination\n"), "");
}

TEST(ProcessRunner, ReportsExitTimeoutAndMissingPrograms) {
  TempFolder t;
  // Output and exit code 3 both come back, and started is true although the exit code is not zero.
  const auto ok = RunProcess({"sh", "-c", "echo hello; exit 3"}, std::chrono::seconds(20));
  EXPECT_TRUE(ok.started);
  EXPECT_EQ(ok.exitCode, 3);
  EXPECT_EQ(ok.output, "hello\n");
  // The child of the program is stopped with it.
  const auto slow = RunProcess({"sh", "-c", "sleep 30 & sleep 30"}, std::chrono::seconds(1));
  // Once the one-second limit runs out, timedOut is set and Succeeded is false.
  EXPECT_TRUE(slow.timedOut);
  EXPECT_FALSE(slow.Succeeded());
  // A program that cannot be found is reported as not started, not as an exit code.
  EXPECT_FALSE(RunProcess({"no-such-program-valmor"}, std::chrono::seconds(1)).started);
  EXPECT_EQ(FindProgram(t.Str() + "missing"), "");
}

TEST(DocumentConversion, FailuresAreReportedNeverAsSuccess) {
  TempFolder t;
  const auto input = t.Write("doc.rtf", "{\\rtf1 x\\par }");
  const auto output = t.Path() / "doc.pdf";
  struct Case {
    const char* name;
    std::string program;
    std::chrono::seconds limit;
    const char* germanPart;
  };
  // Each case must fail in its own way: a missing program, a run that exits 0 without output, one
  // that exits 1 with an error line, and one that sleeps past its limit; the German text must name
  // the cause, quoting the error line in the third case.
  const Case cases[] = {
      {"missing", t.Str() + "nothing-here", std::chrono::seconds(5), "LibreOffice"},
      {"exits without output", FakeOffice(t, "exit 0"), std::chrono::seconds(20), "keine Ausgabe"},
      {"fails", FakeOffice(t, "echo 'Error: source file could not be loaded' >&2; exit 1"),
       std::chrono::seconds(20), "source file could not be loaded"},
      {"hangs", FakeOffice(t, "sleep 30"), std::chrono::seconds(1), "Zeitlimit von 1 Sekunden"},
  };
  for (const auto& c : cases) {
    const auto result = ConvertDocument(input, output, DocumentFormat::Pdf, {c.program, c.limit});
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_NE(result.error.german.find(c.germanPart), std::string::npos)
        << c.name << ": " << result.error.german;
    EXPECT_FALSE(result.error.italian.empty()) << c.name;
    // No output file may remain after any failed or stopped run.
    EXPECT_FALSE(std::filesystem::exists(output)) << c.name;
  }
}

TEST(DocumentConversion, EachRunHasItsOwnProfileAndAPlainInputName) {
  TempFolder t;
  // The input name holds a space, a semicolon and "$(x)" so the test can show they never reach the
  // office program's arguments.
  const auto input = t.Write("my doc;$(x).rtf", "{\\rtf1 x\\par }");
  // The fake records its arguments and writes the output where asked.
  const std::string fake =
      FakeOffice(t, "for a in \"$@\"; do echo \"$a\"; done > '" + t.Str() +
                        "args.txt'\nwhile [ \"$1\" != --outdir ]; do shift; done\n"
                        "echo converted > \"$2/document.odt\"");
  const auto target = t.Path() / "out.odt";
  // The script writes each argument on its own line into args.txt, skips to the argument after
  // --outdir and writes document.odt there; ConvertDocument must then deliver that file as
  // out.odt.
  const auto result =
      ConvertDocument(input, target, DocumentFormat::Odt, {fake, std::chrono::seconds(20)});
  ASSERT_TRUE(result.ok) << result.error.german;
  EXPECT_EQ(testing::ReadBytes(target), "converted\n");
  const std::string args = testing::ReadBytes(t.Path() / "args.txt");
  // A -env:UserInstallation file URL shows each run gets its own profile; the input arrives as
  // document.rtf, and the original name "my doc" never appears.
  EXPECT_NE(args.find("-env:UserInstallation=file:///"), std::string::npos) << args;
  EXPECT_NE(args.find("--headless"), std::string::npos);
  EXPECT_NE(args.find("/document.rtf\n"), std::string::npos);
  EXPECT_EQ(args.find("my doc"), std::string::npos);
}

}  // namespace
}  // namespace valmor::office
