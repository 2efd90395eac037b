/*
 * Checks the bridge that turns the working rich-text report into other formats through
 * LibreOffice, and the last-printer setting. SetDocument comes first: it names the working file
 * and the suggested name from which SuggestedNameFor derives a name per format. Without the word
 * processor, SaveRtf still works, while the other actions tested fail and each reports an error
 * naming LibreOffice. SaveRtf moves the working file to the saved copy; SaveAs leaves it where it
 * was.
 */
#include "reports/word_bridge.h"

#include <gtest/gtest.h>

#include "office_readback.h"
#include "platform/interaction/scripted_interaction.h"

namespace valmor {
namespace {

using office::DocumentFormat;
using testing::TempFolder;

// A minimal rich-text document with escaped non-ASCII characters; the PDF test below checks that
// they come through as text.
constexpr const char* kDocument = "{\\rtf1\\ansi Dokument f\\'fcr die Br\\'fccke\\par }";

TEST(WordBridge, SuggestedNamesPerFormat) {
  ScriptedInteraction ui;
  WordBridge bridge(ui);
  struct Case {
    const char* suggested;
    DocumentFormat format;
    const char* name;
  };
  // The extension is swapped whatever its case ("kosten3.RTF" gives "kosten3.docx") and added when
  // missing ("liste" gives "liste.pdf"). An empty suggestion falls back to "doc" plus the format's
  // extension.
  const Case cases[] = {
      {"stima2.rtf", DocumentFormat::Odt, "stima2.odt"},
      {"kosten3.RTF", DocumentFormat::Docx, "kosten3.docx"},
      {"doc.rtf", DocumentFormat::Pdf, "doc.pdf"},
      {"liste", DocumentFormat::Pdf, "liste.pdf"},
      {"", DocumentFormat::Rtf, "doc.rtf"},
  };
  for (const auto& c : cases) {
    bridge.SetDocument("/tmp/valmor.rtf", c.suggested);
    EXPECT_EQ(bridge.SuggestedNameFor(c.format), c.name) << c.suggested;
  }
}

TEST(WordBridge, WithoutTheWordProcessorRichTextIsStillSaved) {
  TempFolder t;
  const auto working = t.Write("valmor.rtf", kDocument);
  ScriptedInteraction ui;
  // The office path names no program inside the temporary folder, so the bridge behaves as if
  // LibreOffice were not installed.
  WordBridge bridge(ui, {t.Str() + "no-soffice", std::chrono::seconds(5)});
  bridge.SetDocument(working, "stima1.rtf");
  EXPECT_FALSE(bridge.OfficeAvailable());
  // Reporting the missing word processor is the first of the four errors counted below.
  bridge.ReportOfficeMissing();

  const auto saved = t.MakeFolder("project") / "stima1.rtf";
  ASSERT_TRUE(bridge.SaveRtf(saved));
  EXPECT_EQ(bridge.WorkingFile(), saved);  // later actions work on the saved copy
  EXPECT_EQ(testing::ReadBytes(saved), kDocument);

  // Each of these three office actions fails without writing a file and adds its own error, which
  // makes four with the report above.
  EXPECT_FALSE(bridge.SaveAs(DocumentFormat::Pdf, t.Path() / "stima1.pdf"));
  EXPECT_FALSE(bridge.MakePreview());
  EXPECT_FALSE(bridge.Print("", 1, true));
  EXPECT_FALSE(std::filesystem::exists(t.Path() / "stima1.pdf"));
  const auto errors = ui.Texts(ScriptedInteraction::Kind::Error);
  ASSERT_EQ(errors.size(), 4u);
  for (const auto& e : errors) EXPECT_NE(e.find("LibreOffice"), std::string::npos) << e;

  // A save into a folder that does not exist fails and keeps the earlier saved copy as the working
  // file.
  EXPECT_FALSE(bridge.SaveRtf(t.Path() / "missing" / "x.rtf"));
  EXPECT_EQ(bridge.WorkingFile(), saved);
}

TEST(WordBridge, SavingOntoANameThatDiffersInCaseSaves) {
  TempFolder t;
  const auto working = t.Write("valmor.rtf", kDocument);
  ScriptedInteraction ui;
  WordBridge bridge(ui, {t.Str() + "no-soffice", std::chrono::seconds(5)});
  bridge.SetDocument(working, "stima1.rtf");
  // Files are found whatever the case of their names: this is the working
  // file itself, saved as it is, not a failed copy onto itself.
  ASSERT_TRUE(bridge.SaveRtf(t.Path() / "VALMOR.rtf"));
  EXPECT_EQ(testing::ReadBytes(working), kDocument);
  EXPECT_EQ(bridge.WorkingFile(), working);
  // A project file whose name differs in case is replaced, not doubled.
  const auto project = t.Write("STIMA1.rtf", "old");
  ASSERT_TRUE(bridge.SaveRtf(t.Path() / "stima1.rtf"));
  EXPECT_EQ(testing::ReadBytes(project), kDocument);
  EXPECT_FALSE(std::filesystem::exists(t.Path() / "stima1.rtf"));
  EXPECT_EQ(bridge.WorkingFile(), project);  // later actions find the saved copy
  EXPECT_TRUE(ui.Texts(ScriptedInteraction::Kind::Error).empty());
}

TEST(WordBridge, SavesPdfOpenDocumentAndWord) {
  // Runs only where LibreOffice is installed, because these conversions go through the real
  // program.
  VALMOR_SKIP_WITHOUT_OFFICE();
  TempFolder t;
  ScriptedInteraction ui;
  WordBridge bridge(ui);
  bridge.SetDocument(t.Write("valmor.rtf", kDocument), "stima2.rtf");

  const auto pdf = t.Path() / "stima2.pdf";
  ASSERT_TRUE(bridge.SaveAs(DocumentFormat::Pdf, pdf));
  EXPECT_NE(testing::PdfText(pdf).find("Dokument für die Brücke"), std::string::npos);

  const auto odt = t.Path() / "stima2.odt";
  ASSERT_TRUE(bridge.SaveAs(DocumentFormat::Odt, odt));
  const std::string odtBytes = testing::ReadBytes(odt);
  // OpenDocument and Word files are both zip archives, hence the "PK" start; the content markers
  // tell the two apart.
  EXPECT_EQ(odtBytes.substr(0, 2), "PK");
  EXPECT_NE(odtBytes.find("application/vnd.oasis.opendocument.text"), std::string::npos);
  // Unlike SaveRtf, SaveAs leaves the working file on the original rich text.
  EXPECT_EQ(bridge.WorkingFile(), t.Path() / "valmor.rtf");

  const auto docx = t.Path() / "stima2.docx";
  ASSERT_TRUE(bridge.SaveAs(DocumentFormat::Docx, docx));
  const std::string docxBytes = testing::ReadBytes(docx);
  EXPECT_EQ(docxBytes.substr(0, 2), "PK");
  EXPECT_NE(docxBytes.find("word/document.xml"), std::string::npos);
  EXPECT_TRUE(ui.Texts(ScriptedInteraction::Kind::Error).empty());
}

TEST(WordBridge, LastPrinterInTheUserSettings) {
  // The last printer is key "last" in section "printer"; storing a new name replaces the old one,
  // and the new name reads back.
  auto settings = ProfileFile::FromText("[printer]\r\nlast=HP5\r\n");
  EXPECT_EQ(ReadLastPrinter(settings), "HP5");
  ASSERT_TRUE(StoreLastPrinter(settings, "Canon"));
  EXPECT_EQ(ReadLastPrinter(settings), "Canon");
}

}  // namespace
}  // namespace valmor
