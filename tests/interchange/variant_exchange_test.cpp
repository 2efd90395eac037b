// The variant exchange file: its reader, the export, the import with its
// questions, the round trip and the import's restore after a failure.
#include "interchange/variant_exchange.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "interchange/variant_text.h"
#include "platform/dbase/table.h"
#include "platform/interaction/scripted_interaction.h"
#include "store/backup_files.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/text_db.h"
#include "support/temp_folder.h"

namespace valmor::interchange {
namespace {

namespace fs = std::filesystem;

// Block texts as the writer puts them.
std::string Block(const std::string& code, const std::string& price,
                  const std::vector<std::string>& lines) {
  // Tests the variant exchange text format from both ends: the block writer and reader, then
  // export from and import into a positions database in a temporary project folder. Block builds
  // the exact bytes the writer produces: a start marker line, the code, the price and the formula
  // lines, each ended by CR LF, then an end marker and one empty line. That lets expected files be
  // compared byte for byte. ScriptedImportDialog answers questions from a queue and calls the
  // import off when the queue is empty. Records reads the table directly, so round trips and
  // restores can be compared field by field.
  std::string text = "#a@?$\r\n" + code + "\r\n" + price + "\r\n";
  for (const auto& line : lines) text += line + "\r\n";
  return text + "#z@?$\r\n\r\n";
}

TEST(VariantText, WriterPutsOneEmptyLineAfterEachBlockInAnsi) {
  std::string file;
  // 1234.5 becomes "1234,50": a decimal comma, two places and no thousands separator. "Wände" is
  // written with a single ANSI byte for ä, not in UTF-8.
  AppendVariantBlock(file, "01.02.03.04a", 1234.5, {"Wände", "=2*3"});
  // -0.004 rounds to zero and is written as "0,00" without a minus sign. An empty line list gives
  // a block with no formula lines.
  AppendVariantBlock(file, "01.02.03.05", -0.004, {});
  EXPECT_EQ(file, Block("01.02.03.04a", "1234,50", {"W\xE4nde", "=2*3"}) +
                      Block("01.02.03.05", "0,00", {}));
}

TEST(VariantText, ReaderFindsBlocksAndReportsWhereTheyAreCut) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> expected;  // "code|price|lines|tooLong" per block, then the end
  };
  const std::string longLine(65, 'x');
  // Lines outside blocks are skipped and an empty line inside a block is kept. The price stays as
  // written text. Bare LF line ends work. A block cut off by the end of input is still returned,
  // and a trailing start marker yields nothing.
  const Case cases[] = {
      {"no marker", "text\r\nmore\r\n", {"end"}},
      {"two blocks and noise",
       "vorher\r\n" + Block("01", "1,00", {"a", ""}) + "zwischen\n" + Block("02", "2", {}),
       {"01|1,00|a,|0", "02|2||0", "end"}},
      {"line ends without CR", "#a@?$\n03\n3,5\n=1\n#z@?$\n", {"03|3,5|=1|0", "end"}},
      {"missing end marker", "#a@?$\r\n04\r\n4\r\n=1\r\n=2", {"04|4|=1,=2|0", "end"}},
      {"only a code", "#a@?$\r\n05\r\n", {"missing price at 3"}},
      {"marker at the end", "x\r\n#a@?$\r\n", {"end"}},
      {"too long line cuts the block",
       Block("06", "6", {"=1", longLine, "=2"}) + Block("07", "7", {std::string(64, 'y')}),
       {"06|6|=1|5", "07|7|" + std::string(64, 'y') + "|0", "end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TVariantTextReader reader(c.file);
    std::vector<std::string> got;
    TVariantBlock block;
    for (;;) {
      // Next fills block and reports whether a block was read, the input ended, or the price line
      // is missing. In the last case, MissingPriceLine gives the one-based line, 3 for a block
      // that stops after its code.
      const TVariantRead read = reader.Next(block);
      if (read == TVariantRead::kEnd) {
        got.push_back("end");
        break;
      }
      if (read == TVariantRead::kMissingPrice) {
        got.push_back("missing price at " + std::to_string(reader.MissingPriceLine()));
        break;
      }
      std::string lines;
      for (size_t i = 0; i < block.lines.size(); ++i) lines += (i ? "," : "") + block.lines[i];
      got.push_back(block.code + "|" + block.priceText + "|" + lines + "|" +
                    std::to_string(block.tooLongLine));
    }
    EXPECT_EQ(got, c.expected);
  }
}

// Answers from a list; records the questions and the codes shown.
class ScriptedImportDialog : public TVariantImportDialog {
 public:
  explicit ScriptedImportDialog(std::deque<TImportAnswer> answers = {})
      : answers_(std::move(answers)) {}
  // With no scripted answer left, the dialog calls the import off.
  TImportAnswer Ask(const std::string& question) override {
    questions.push_back(question);
    if (answers_.empty()) return TImportAnswer::kCallOff;
    const TImportAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  void ShowCode(const std::string& code) override { codes.push_back(code); }

  std::vector<std::string> questions;
  std::vector<std::string> codes;

 private:
  std::deque<TImportAnswer> answers_;
};

class VariantExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SetKeyFormat("4M0SN2SN2SN2SN2"));
    Languages().uiLanguage = Language::German;
    project_ = MakeProject("p", true);
  }
  void TearDown() override {
    massen_.Close(0);
    SetKeyFormat("4M0SN2SN2SN2SN2");
  }

  fs::path MakeProject(const std::string& name, bool euro) {
    // Any open project is closed first, so a test can switch to a new project in its own folder.
    // The euro flag chooses the currency the positions are kept in.
    massen_.Close(0);
    const fs::path folder = folder_.Path() / name;
    fs::create_directories(folder);
    EXPECT_TRUE(massen_.Create(folder / "massen", true));
    EXPECT_TRUE(massen_.Open(folder, 0, euro));
    return folder;
  }

  void Put(const std::string& code, double price, std::vector<std::string> lines,
           int variant = 0) {
    if (variant > massen_.HighestVariant(0)) ASSERT_TRUE(massen_.NewVariant(variant));
    store::TMassen position;
    position.code = code;
    position.variant = variant;
    position.price = price;
    position.euro = massen_.Euro(0);
    position.lines = std::move(lines);
    position.recordNumber = store::kFindOrAppend;
    ASSERT_TRUE(massen_.Write(position)) << code;
  }

  std::vector<std::string> Lines(const std::string& code, int variant = 0) {
    const auto position = massen_.Read(code, variant, 0, store::MassenRead::kAllLines);
    // "(absent)" stands for a position that cannot be read, so tests can compare absence like any
    // line list.
    return position ? position->lines : std::vector<std::string>{"(absent)"};
  }

  std::string Export(const TVariantExportOptions& options) {
    const fs::path file = folder_.Path() / "export.txt";
    // The old file is removed so that an export that wrote nothing cannot pass by leaving an
    // earlier file in place.
    fs::remove(file);
    EXPECT_EQ(ExportVariantText(massen_, options, file, ui_), TExportOutcome::kWritten);
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TImportResult Import(const std::string& bytes, const TVariantImportOptions& options,
                       std::deque<TImportAnswer> answers = {}) {
    ScriptedImportDialog dialog(std::move(answers));
    const TImportResult result = ImportVariantText(massen_, bytes, options, dialog, ui_);
    questions_ = dialog.questions;
    return result;
  }

  // Every field of every record of a positions table, memo text included,
  // in key order; the sentinel left out.
  std::vector<std::map<std::string, std::string>> Records(const fs::path& folder) {
    std::vector<std::map<std::string, std::string>> records;
    auto table = dbase::Table::Open(mainDb_.Engine(), folder / "massen");
    EXPECT_TRUE(table);
    if (!table) return records;
    for (int rc = table->Top(); rc == dbase::kSuccess; rc = table->Skip(1)) {
      if (table->Deleted()) continue;
      std::map<std::string, std::string> record;
      for (const char* name : {"CODICE", "VARIANTE", "PREIS", "ISEURO", "QNTTOT", "CFORMULA"}) {
        record[name] = table->Str(table->Field(name));
      }
      record["FORMULE"] = table->MemoStr(table->Field("FORMULE"));
      if (record["CODICE"].starts_with("a9999999")) continue;
      records.push_back(record);
    }
    return records;
  }

  testing::TempFolder folder_;
  store::TMainDB mainDb_;
  ScriptedInteraction ui_;
  store::TTextDB texts_{mainDb_, ui_};
  store::TMassenDB massen_{mainDb_, texts_, ui_};
  fs::path project_;
  std::vector<std::string> questions_;
};

TEST_F(VariantExchangeTest, ExportWritesTheRangeWithEuroPrices) {
  Put("01.01.01.01", 12.5, {"!A", "Wand", "=2*3"});
  Put("01.01.01.02", 3, {});
  Put("01.01.02.01", 7, {"=1"});
  TVariantExportOptions options;
  options.range = {"01.01.01.02", "01.01.01.99"};
  EXPECT_EQ(Export(options), Block("01.01.01.02", "3,00", {}));
  options.range = {};
  EXPECT_EQ(Export(options), Block("01.01.01.01", "12,50", {"Wand", "=2*3"}) +
                                 Block("01.01.01.02", "3,00", {}) +
                                 Block("01.01.02.01", "7,00", {"=1"}));
  // With withLabels set, the "!A" label line is written too. Without it, only text and formula
  // lines appear.
  options.withLabels = true;
  EXPECT_TRUE(Export(options).starts_with(Block("01.01.01.01", "12,50", {"!A", "Wand", "=2*3"})));
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Information).back(), "Export beendet.");

  // A range starting at 02 matches nothing, so the export writes no file and gives a warning
  // instead.
  options.range = {"02", ""};
  EXPECT_EQ(ExportVariantText(massen_, options, folder_.Path() / "none.txt", ui_),
            TExportOutcome::kNoPosition);
  EXPECT_FALSE(fs::exists(folder_.Path() / "none.txt"));
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Warning).back(),
            "Keine entsprechende Position gefunden.");
}

TEST_F(VariantExchangeTest, LirePricesAreWrittenAndReadInEuro) {
  MakeProject("lire", false);
  Put("01.01.01.01", 100000, {"=1"});
  // The file carries euro with two decimals, so the 100000 lire price is written as 51,65. Reading
  // 51,65 back converts to 100008 lire, not the original value.
  EXPECT_EQ(Export({}), Block("01.01.01.01", "51,65", {"=1"}));
  const TImportResult result = Import(Block("01.01.01.02", "51,65", {"=1"}), {});
  EXPECT_EQ(result.inserted, 1);
  EXPECT_DOUBLE_EQ(massen_.Read("01.01.01.02", 0)->price, 100008);
}

TEST_F(VariantExchangeTest, ImportStopsAtAFaultAndReportsTheLine) {
  ASSERT_TRUE(SetKeyFormat("4 0SN2SN2SN2SN2"));  // no suffix letters
  const std::string file = Block("01.01.01.01", "1", {"=1"}) +
                           Block("01.01.01.02a", "2", {"=2"}) + Block("01.01.01.03", "3", {});
  const TImportResult result = Import(file, {});
  EXPECT_EQ(result.outcome, TImportOutcome::kStopped);
  EXPECT_EQ(result.inserted, 1);
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Error),
            std::vector<std::string>{"Kode ist nicht korrekt; Zeile: 8"});
  // The first block stays written, and the third is never reached.
  EXPECT_EQ(Lines("01.01.01.01"), std::vector<std::string>{"=1"});
  EXPECT_EQ(Lines("01.01.01.03"), std::vector<std::string>{"(absent)"});

  const TImportResult noPrice = Import("#a@?$\r\n01.01.01.04\r\n", {});
  EXPECT_EQ(noPrice.outcome, TImportOutcome::kStopped);
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Error).back(),
            "Preis nicht angegeben; Zeile: 3");
}

TEST_F(VariantExchangeTest, FileWithoutBlocksImportsNothing) {
  const TImportResult result = Import("nur Text\r\n", {});
  EXPECT_EQ(result.outcome, TImportOutcome::kCompleted);
  EXPECT_EQ(result.inserted + result.changed, 0);
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Information).back(), "Import beendet.");
}

TEST_F(VariantExchangeTest, LongLinesAreReportedAndTheBlockKeepsTheLinesBefore) {
  const std::string ok(64, 'a');
  const std::string file = Block("01.01.01.01", "1", {ok, std::string(65, 'b'), "=3"});
  const TImportResult result = Import(file, {});
  EXPECT_EQ(result.outcome, TImportOutcome::kCompleted);
  EXPECT_EQ(Lines("01.01.01.01"), std::vector<std::string>{ok});
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Error),
            std::vector<std::string>{"Zeile ist zu lang; Zeile: 5"});
}

TEST_F(VariantExchangeTest, ExistingPositionsAreExtendedOrReplacedAsAnswered) {
  Put("01.01.01.01", 1, {"alt", "=1"});
  const std::string file = Block("01.01.01.01", "2,5", {"=2"});
  TVariantImportOptions options;
  options.confirmExisting = false;
  // With confirmation off, each import extends the position without asking, so two runs append
  // "=2" twice. The price takes the file's 2,5, and the quantity becomes 1 + 2 + 2 = 5 from the
  // formula lines; the text line "alt" adds nothing.
  Import(file, options);
  Import(file, options);
  EXPECT_EQ(Lines("01.01.01.01"), (std::vector<std::string>{"alt", "=1", "=2", "=2"}));
  EXPECT_DOUBLE_EQ(massen_.Read("01.01.01.01", 0)->price, 2.5);
  EXPECT_DOUBLE_EQ(massen_.Read("01.01.01.01", 0)->quantity, 5);

  options.confirmExisting = true;
  options.replaceExisting = true;
  // On replace, the new lines start with the label "!B" and the title line, followed by the file's
  // formulas.
  options.targetLabel = "B";
  options.title = "Nachtrag";
  // No leaves the position unchanged, and Yes replaces it.
  EXPECT_EQ(Import(file, options, {TImportAnswer::kNo}).changed, 0);
  EXPECT_EQ(questions_, std::vector<std::string>{"Bestehende Berechnungen überschre5ben?"});
  EXPECT_EQ(Import(file, options, {TImportAnswer::kYes}).changed, 1);
  EXPECT_EQ(Lines("01.01.01.01"), (std::vector<std::string>{"!B", "Nachtrag", "=2"}));

  options.replaceExisting = false;
  options.confirmNew = true;
  const std::string two = Block("01.01.01.01", "2", {"=9"}) + Block("01.01.01.05", "5", {"=1"});
  // Interrupt on the first question stops the import at once, so the second block's new position
  // is never written.
  const TImportResult interrupted = Import(two, options, {TImportAnswer::kInterrupt});
  EXPECT_EQ(interrupted.outcome, TImportOutcome::kInterrupted);
  EXPECT_EQ(questions_, std::vector<std::string>{"Berechnungen zu den bestehenden summieren?"});
  EXPECT_EQ(Lines("01.01.01.05"), std::vector<std::string>{"(absent)"});
  EXPECT_EQ(Import(two, options, {TImportAnswer::kNo, TImportAnswer::kYes}).inserted, 1);
  EXPECT_EQ(questions_.back(), "Position einfügen?");
}

TEST_F(VariantExchangeTest, CalledOffQuestionLeavesEveryFileAsItWas) {
  Put("01.01.01.02", 1, {"=1"});
  massen_.Close(0);
  const auto before = Records(project_);
  ASSERT_TRUE(massen_.Open(project_, 0, true));
  const std::string file = Block("01.01.01.01", "9", {"=9"}) + Block("01.01.01.02", "2", {"=2"});
  const TImportResult result = Import(file, {});
  EXPECT_EQ(result.outcome, TImportOutcome::kCalledOff);
  EXPECT_EQ(questions_.size(), 1u);
  massen_.Close(0);
  EXPECT_EQ(Records(project_), before);
  ASSERT_TRUE(massen_.Open(project_, 0, true));
}

TEST_F(VariantExchangeTest, ExportedVariantImportsBackByteForByte) {
  Put("01.01.01.01", 12.5, {"!A", "Wände aus Ziegel", "=2,5*4", "!B", "=1"});
  Put("01.01.01.02", 1234.56, {});
  Put("01.01.01.03a", 0.5, {"Ein langer Text, der nicht in das kurze Feld passt, weil",
                            "er mehrere Zeilen hat", "=3"});
  Put("01.01.02.01", 7, {"", "=1+1", "Äußeres"});
  Put("01.02.01.01", 2, {"=[01.01.01.01]"});
  // Variant 1 must stay out of the file, so the copy receives only the five variant-0 positions.
  Put("01.01.01.01", 99, {"=1"}, 1);  // another variant stays out
  TVariantExportOptions options;
  options.withLabels = true;
  const std::string file = Export(options);
  massen_.Close(0);
  std::vector<std::map<std::string, std::string>> expected;
  // Variant 0 is stored with VARIANTE "A". Those records, memo included, are what the copy must
  // equal.
  for (auto& record : Records(project_)) {
    if (record["VARIANTE"] == "A") expected.push_back(record);
  }

  const fs::path copy = MakeProject("copy", true);
  TVariantImportOptions import;
  EXPECT_EQ(Import(file, import).inserted, 5);
  massen_.Close(0);
  EXPECT_EQ(Records(copy), expected);
}

TEST_F(VariantExchangeTest, FailureAtAnyStepOfTheImportRestoresEveryFile) {
  Put("01.01.01.01", 1, {"=1"});
  Put("01.01.01.03", 3, {"=3"});
  const std::string file = Block("01.01.01.01", "2", {"=2"}) + Block("01.01.01.02", "2", {"=2"}) +
                           Block("01.01.01.03", "4", {"=4"});
  TVariantImportOptions options;
  options.confirmExisting = false;
  // The snapshot is taken with the database closed, so it reads the files as closing leaves them.
  massen_.Close(0);
  const auto snapshot = [&] {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(project_)) {
      const std::string name = entry.path().filename().string();
      // Backup files left by the import are ignored; only the project's own files must match.
      if (name.starts_with("bck_")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
  };
  const auto before = snapshot();
  ASSERT_TRUE(massen_.Open(project_, 0, true));
  // Arming step n makes the nth counted step fail. Once n passes the number of steps the import
  // saw, nothing failed and the loop ends. With four steps, steps 1 to 4 each fail and step 5
  // completes.
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failure at step " + std::to_string(step));
    store::FailureInjection::Arm(step);
    const TImportResult result = Import(file, options);
    const int seen = store::FailureInjection::StepsSeen();
    store::FailureInjection::Disarm();
    if (step > seen) {
      EXPECT_EQ(result.outcome, TImportOutcome::kCompleted);
      EXPECT_EQ(step, 5);  // the backup and three writes
      break;
    }
    EXPECT_EQ(result.outcome, TImportOutcome::kFailed);
    // After a failure the database is still open. It is closed here only to compare the files.
    EXPECT_TRUE(massen_.IsOpen(0));
    massen_.Close(0);
    EXPECT_EQ(snapshot(), before);
    ASSERT_TRUE(massen_.Open(project_, 0, true));
  }
}

}  // namespace
}  // namespace valmor::interchange
