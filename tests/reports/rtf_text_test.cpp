#include "reports/rtf_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/rtf_output.h"
#include "reports/rtf_prologue.h"
#include "support/temp_folder.h"

namespace valmor {
namespace {

TEST(RtfEscape, StoredTextCannotChangeTheDocumentStructure) {
  struct Case {
    const char* text;
    const char* escaped;  // UTF-8 markup
  };
  const Case cases[] = {
      {"plain 1.234,50", "plain 1.234,50"},
      {"a\\par b", "a\\\\par b"},
      {"}{\\b x}", "\\}\\{\\\\b x\\}"},
      {"a\tb", "a\\tab b"},
      {"line\r\nbreak", "line  break"},
      {"nul\x01\x1f\x7f", "nul"},
      {"Größe Città €", "Größe Città €"},           // Windows-1252 characters stay
      {"\xC2\x81", ""},                             // C1 control: no text
      {"Łódź", "\\u321?ód\\u378?"},                 // Ł and ź are not in Windows-1252
      {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},  // above the BMP: surrogate pair
      {"bad \xFF\xC3", "bad ??"},                   // not UTF-8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RtfEscape(c.text), c.escaped) << c.text;
    // Written straight into a document: the same text as its bytes.
    RtfOutput out;
    out.Fragment("x");
    out.Text(c.text);
    EXPECT_EQ(out.Bytes(), "x" + RtfBytes(c.escaped)) << c.text;
  }
}

// Plain text is passed over eight bytes at a time: a character needing
// markup is escaped wherever it stands in a long plain run, also in its last
// bytes shorter than eight.
TEST(RtfEscape, MarkupCharactersAnywhereInALongPlainRun) {
  struct Case {
    const char* character;
    const char* escaped;  // UTF-8 markup
  };
  const Case cases[] = {
      {"\\", "\\\\"}, {"{", "\\{"}, {"}", "\\}"}, {"\t", "\\tab "}, {"\n", " "}, {"\x01", ""},
      {"\x1f", ""},   {"\x7f", ""}, {"ü", "ü"},   {"ł", "\\u322?"}, {" ", " "},  {"~", "~"},
  };
  for (const Case& c : cases) {
    for (std::size_t at = 0; at <= 19; ++at) {
      const std::string before(at, 'x');
      const std::string after(19 - at, 'y');
      EXPECT_EQ(RtfEscape(before + c.character + after), before + c.escaped + after)
          << c.character << " at " << at;
    }
  }
}

TEST(RtfEscape, FontNamesCannotEndTheirEntry) {
  EXPECT_EQ(RtfFontName("Evil;}{\\fonttbl\tX"), "EvilfonttblX");
  EXPECT_EQ(RtfFontName("DejaVu Sans"), "DejaVu Sans");
}

TEST(RtfOutput, WritesWindows1252WithCrLf) {
  RtfOutput out;
  out.Fragment("{\\b ");
  out.Line(RtfEscape("Über € ł"));
  // Long markup, ASCII or not, converted whole.
  out.Line("\\tx2840\\tx2953\\tx3976 Summe für");
  EXPECT_EQ(out.Bytes(),
            "{\\b \xDC"
            "ber \x80 \\u322?\r\n"
            "\\tx2840\\tx2953\\tx3976 Summe f\xFCr\r\n");
}

// A document streamed into a sink arrives in order, in chunks of about the
// fixed size, byte for byte as when held whole; a sink that refuses a chunk
// makes the document incomplete.
TEST(RtfOutput, StreamedDocumentArrivesInChunksAsWhenHeldWhole) {
  class Chunks : public RtfSink {
   public:
    bool Take(std::string_view bytes) override {
      sizes.push_back(bytes.size());
      all.append(bytes);
      return !refuse;
    }
    std::vector<std::size_t> sizes;
    std::string all;
    bool refuse = false;
  };
  RtfOutput piece;
  piece.Line("\\pard\\plain Fläche\\par ");
  const auto write = [&](RtfOutput& out) {
    out.Line("{\\rtf1 ");
    for (int i = 0; i < 20000; ++i) {
      out.Fragment("\\tab ");
      out.Text("a{b}\\c € ł ");
      out.Append(piece);
      out.EndLine();
    }
    out.Line("}");
  };
  RtfOutput whole;
  write(whole);
  for (const bool refuse : {false, true}) {
    Chunks sink;
    sink.refuse = refuse;
    RtfOutput out;
    out.Line("before the sink");
    out.StreamTo(sink);
    write(out);
    EXPECT_EQ(out.Finish(), !refuse);
    EXPECT_TRUE(out.Bytes().empty());
    EXPECT_TRUE(sink.all == "before the sink\r\n" + whole.Bytes());
    ASSERT_GT(sink.sizes.size(), 2u);
    for (const std::size_t size : sink.sizes) EXPECT_LT(size, RtfOutput::kChunkBytes + 64);
  }
  EXPECT_TRUE(whole.Finish()) << "without a sink the document stays whole";
  EXPECT_FALSE(whole.Bytes().empty());
}

TEST(RtfOutput, ReportsAFileThatCannotBeWritten) {
  testing::TempFolder t;
  RtfOutput out;
  out.Line("{\\rtf1 x}");
  TextPair error;
  EXPECT_FALSE(SaveRtfDocument(out, t.Path() / "missing" / "valmor.rtf", &error));
  EXPECT_EQ(error.italian, "Errore nell'apertura del file. (Forse è già aperto nell'editore)");
  ASSERT_TRUE(SaveRtfDocument(out, t.Path() / "valmor.rtf"));
  EXPECT_EQ(testing::ReadBytes(t.Path() / "valmor.rtf"), "{\\rtf1 x}\r\n");
}

TEST(RtfPrologue, FontTableAppendsUnknownFontsOnce) {
  const auto defaults = BuildFontTable({"Arial", "courier new"});
  EXPECT_EQ(defaults.numbers, (std::vector<int>{4, 5}));
  EXPECT_EQ(defaults.names.size(), 6u);

  const auto table = BuildFontTable({"Arial", "DejaVu Sans", "dejavu sans", "Courier New"});
  EXPECT_EQ(table.numbers, (std::vector<int>{4, 6, 6, 5}));
  EXPECT_EQ(table.markup,
            "{\\fonttbl{\\f0\\fnil MS Sans Serif;}\r\n{\\f1\\fnil Symbol;}\r\n"
            "{\\f2\\fnil System;}\r\n{\\f3\\fnil Times New Roman;}\r\n{\\f4\\fnil Arial;}\r\n"
            "{\\f5\\fnil Courier New;}\r\n{\\f6\\fnil DejaVu Sans;}\r\n}\r\n");
}

TEST(RtfPrologue, PaperAndMarginsInTwips) {
  EXPECT_EQ(MmToTwips(20), 1136);
  EXPECT_EQ(MmToTwips(80), 4544);
  const std::string portrait = BuildPrologue("F", "S", {20, 20, 20, 20}, false);
  EXPECT_EQ(portrait,
            "{\\rtf1\\ansi\\deff0\\deftab720F{\\colortbl\\red0\\green0\\blue0;}\r\nS"
            "\\paperw11906\\paperh16838\\margl1136\\margr1136\\margt1136\\margb1136\\horzdoc\r\n"
            "\\deflang1024\\pard\r\n");
  EXPECT_NE(BuildPrologue("F", "S", {10, 15, 20, 25}, true)
                .find("\\paperw16838\\paperh11906\\landscape\\margl568\\margr852\\margt1136"
                      "\\margb1420\\horzdoc"),
            std::string::npos);
}

}  // namespace
}  // namespace valmor
