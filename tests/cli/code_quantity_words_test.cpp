// The commands code, quantity and words of valmor-cli, run as a user runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_cli.h"

namespace {

struct CliRun {
  int status;
  std::string out;
};

// Runs valmor-cli with the arguments (already quoted for the shell) and the
// given standard input.
CliRun RunCli(const std::string& arguments, const std::string& input = "",
              const std::string& environment = "") {
  // Standard input comes from a file named with the process id, because popen opened for reading
  // gives no way to write to the child. The file is removed after the run.
  const auto inputFile =
      std::filesystem::temp_directory_path() / ("valmor_cli_input_" + std::to_string(::getpid()));
  std::ofstream(inputFile, std::ios::binary) << input;
  // The environment prefix, such as "env X=... ", goes before the program. Standard error is
  // dropped, so out holds standard output only.
  const std::string command = environment + std::string(VALMOR_CLI) + " " + arguments + " < " +
                              inputFile.string() + " 2>/dev/null";
  CliRun run{-1, ""};
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int raw = ::pclose(pipe);
    // A run killed by a signal, or one whose popen failed, keeps status -1, which no test expects.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::filesystem::remove(inputFile);
  return run;
}

TEST(CliQuantity, LinesKindsValuesAndTotal) {
  // Auxiliary and text lines are listed but not summed: 6 + 4.500 = 4.506, with the 10 of the "?"
  // line left out.
  const CliRun run = RunCli("quantity", "=2*3\nErdgeschoss\n?10\n=1000*4,5\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "1\tcalculation\t6,00\n2\ttext\t\n3\tauxiliary\t10,00\n4\tcalculation\t4.500,00\n"
            "total\t4.506,00\n");
}

TEST(CliQuantity, FaultyLineGivesItsPositionAndFailure) {
  const CliRun run = RunCli("quantity", "=1\n=2+\n=(2)3\n");
  EXPECT_EQ(run.status, 1);
  // Both faulty lines are reported with status 1 and counted nowhere, so the total is the 1,00 of
  // the only good line.
  EXPECT_EQ(run.out, "1\tcalculation\t1,00\n2\terror\t3\n3\terror\t4\ntotal\t1,00\n");
}

TEST(CliQuantity, LabelFilter) {
  const std::string text = "=1\n!A\n=2\n!B\n=4\n";
  EXPECT_EQ(RunCli("quantity --labels '!A'", text).out,
            "2\tlabel\t\n3\tcalculation\t2,00\ntotal\t2,00\n");
  EXPECT_EQ(RunCli("quantity --labels '-!A'", text).out,
            "4\tlabel\t\n5\tcalculation\t4,00\ntotal\t4,00\n");
  EXPECT_EQ(RunCli("quantity --labels '!A;!!B'", text).status, 1);
}

TEST(CliCode, FormsOrValidationMessage) {
  const CliRun run = RunCli("code 1.2.3.4 01.02.03.04a 01.02.00.00 01.02.03.4a");
  // One invalid code makes the status 1, yet the valid codes before it are still printed with all
  // their forms.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "1.2.3.4\t01.02.03.04\t01020304 \t01020304            \t01.02.03.04\tposition\n"
            "01.02.03.04a\t01.02.03.04a\t01020304a\t01020304a           \t01.02.03.04a\tposition\n"
            "01.02.00.00\t01.02.00.00\t01020000 \t01020000            \t01.02.00.00\theading\n"
            "01.02.03.4a\tKode ist nicht korrekt\n");
  // --structure changes the code format for this run alone, and --lang it turns the validation
  // message Italian.
  const CliRun tn = RunCli("code --structure '5  SA1sN2sN2sN4sN3' --lang it A.1 AB");
  EXPECT_EQ(tn.out,
            "A.1\tA.1\tA 1         \tA 1                 \tA.1\theading\n"
            "AB\tCodice non corretto\n");
  EXPECT_EQ(RunCli("code --structure 'Reg. TOSCANA' 1.2.0.0").out,
            "1.2.0.0\t1.2.0.0\t  1 2 0 0\t  1 2 0 0           \t1.2.0.0\theading\n");
  // With "Nullen am Ende der Kodes nicht drucken" chosen, printed codes drop
  // their trailing zero levels, also where levels are not zero-filled.
  const auto config =
      std::filesystem::temp_directory_path() / ("valmor_cli_config_" + std::to_string(::getpid()));
  std::filesystem::create_directories(config / "valmor32");
  // XDG_CONFIG_HOME points valmor-cli to this folder, and the setting reaches only the run given
  // env below.
  std::ofstream(config / "valmor32" / "valmor32.ini") << "[interface]\r\nprtcorti=1\r\n";
  const std::string env = "env XDG_CONFIG_HOME=" + config.string() + " ";
  EXPECT_EQ(RunCli("code --structure 'Reg. TOSCANA' 1.2.0.0 1.0.3.0", "", env).out,
            "1.2.0.0\t1.2.0.0\t  1 2 0 0\t  1 2 0 0           \t1.2\theading\n"
            "1.0.3.0\t1.0.3.0\t  1 0 3 0\t  1 0 3 0           \t1.0.3\theading\n");
  std::filesystem::remove_all(config);
  // A structure that cannot be read is a usage error, status 2.
  EXPECT_EQ(RunCli("code --structure 9X 1").status, 2);
}

TEST(CliWords, AsThePriceListPrintsThem) {
  struct Case {
    std::string arguments, out;
    int status;
  };
  // German spelling in UTF-8: "\xC3\x9F" is ß and "\xC3\xBC" is ü. Without --lang the words are
  // German.
  const std::string million =
      "eineMillionzweihundertvierunddrei\xC3\x9Fig"
      "tausendf\xC3\xBCnfhundertsiebenundsechzig";
  const Case cases[] = {
      {"words 1234,50 --lang de", "eintausendzweihundertvierunddrei\xC3\x9Fig,50\n", 0},
      {"words 1.234,50 --lang it", "milleduecentotrentaquattro,50\n", 0},
      {"words 0.75 --lang it", "zero,75\n", 0},
      {"words 2000000 --lang de", "zweiMillionen,00\n", 0},
      {"words 17 --lang it", "diciassette,00\n", 0},
      {"words 180,08 --lang it", "centottanta,08\n", 0},
      {"words 2000000000 --lang de", "zweiMilliarden,00\n", 0},
      // As users write amounts: "." between thousands, "," before the cents,
      // or a single "." before the cents.
      {"words 1.234.567,89", million + ",89\n", 0},
      {"words 1234567,89", million + ",89\n", 0},
      {"words 1234567.89", million + ",89\n", 0},
      {"words 1.234.567", million + ",00\n", 0},
      {"words 1234567,8", million + ",80\n", 0},
      {"words 1.500", "eintausendf\xC3\xBCnfhundert,00\n", 0},
      {"words 1.50", "eins,50\n", 0},
      {"words 0.750", "Null,75\n", 0},
      {"words ' 12,5 '", "zw\xC3\xB6lf,50\n", 0},
      {"words 1000000000000 --lang de", "", 1},
      {"words -5", "", 1},
      {"words 12 --lang fr", "", 2},
      {"words", "", 2},
      {"words 12 13", "", 2},
  };
  // Status 1 is for amounts out of range or negative, status 2 for usage errors. In both cases
  // nothing is printed on standard output.
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.out, c.out) << c.arguments;
    EXPECT_EQ(run.status, c.status) << c.arguments;
  }
}

// What is not an amount is a usage error, told in the language of --lang.
TEST(CliWords, GarbageIsAUsageError) {
  // "'1 234'" and "''" carry their own shell quotes, so each reaches the command as one argument,
  // the second an empty one.
  for (const char* amount :
       {"abc", "12a", "1,2,3", "1.23,45", "1..2", "1.2345,6", "12.34.567", "+5", "1e12", "0x10",
        "inf", ",5", "5,", "5.", ".5", "'1 234'", "''", "1.234,5x", "--5"}) {
    std::string out;
    // Both languages give status 2 with their own message, and without --lang the message is the
    // German one.
    EXPECT_EQ(valmor::testing::RunCli(std::string("words ") + amount + " --lang it", &out), 2)
        << amount;
    EXPECT_NE(out.find("Importo non valido"), std::string::npos) << amount << "\n" << out;
    EXPECT_EQ(valmor::testing::RunCli(std::string("words ") + amount, &out), 2) << amount;
    EXPECT_NE(out.find("Kein g\xC3\xBCltiger Betrag"), std::string::npos) << amount << "\n" << out;
  }
}

}  // namespace
