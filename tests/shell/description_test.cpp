/*
 * Checks the stored text forms of dates, amounts, flags and counts, and how the description record
 * moves through the beschr.ini profile file. Reads and writes go through ProfileFile sections such
 * as buch and fix, and a write keeps keys it does not own. Reading fills defaults and fallbacks,
 * clamps the contract count and rounds amounts, so that a later save changes nothing. Further
 * tests cover the open marker, stored folder links, the key listing, remark text files and general
 * data.
 */
#include <gtest/gtest.h>

#include "platform/interaction/scripted_interaction.h"
#include "platform/profile/profile_file.h"
#include "shell/description_fields.h"
#include "shell/description_file.h"
#include "shell/description_values.h"
#include "shell/general_data.h"
#include "shell/remark_texts.h"
#include "support/temp_folder.h"

namespace valmor::shell {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

TEST(DescriptionValues, StoredFormsReadAndWrite) {
  // Dates are stored as day, month and four-digit year, with leading zeros. An empty date stores
  // as an empty string.
  EXPECT_EQ(DateToStored({2004, 2, 1}), "01022004");
  EXPECT_EQ(DateToStored({}), "");
  struct DateCase {
    const char* stored;
    CalendarDate date;
  };
  // Reading rejects an impossible day (31 February), a seven-digit form and letters, all of which
  // give the empty date. Surrounding spaces are ignored, and 29 February 2000 is accepted as a
  // leap day.
  for (const auto& c : {DateCase{"01022004", {2004, 2, 1}}, DateCase{"", {}},
                        DateCase{"31022004", {}}, DateCase{"1022004", {}},
                        DateCase{"ab022004", {}}, DateCase{" 29022000 ", {2000, 2, 29}}}) {
    EXPECT_EQ(DateFromStored(c.stored), c.date) << c.stored;
  }
  struct AmountCase {
    double value;
    const char* stored;
  };
  // Amounts keep three decimals, rounded: -12.3456 gives "-12.346", -0.0001 gives "0.000" without
  // a minus sign, and 1e9 is written in full without an exponent.
  for (const auto& c : {AmountCase{1234.5, "1234.500"}, AmountCase{0, "0.000"},
                        AmountCase{-0.0001, "0.000"}, AmountCase{-12.3456, "-12.346"},
                        AmountCase{1e9, "1000000000.000"}}) {
    EXPECT_EQ(AmountToStored(c.value), c.stored) << c.value;
  }
  EXPECT_DOUBLE_EQ(AmountFromStored("1234.500"), 1234.5);
  EXPECT_DOUBLE_EQ(AmountFromStored("0.0"), 0);
  // A comma is taken as the decimal separator, and text that is not a finite number reads as 0.
  EXPECT_DOUBLE_EQ(AmountFromStored("12,5"), 12.5);
  EXPECT_DOUBLE_EQ(AmountFromStored("abc"), 0);
  EXPECT_DOUBLE_EQ(AmountFromStored("nan"), 0);
  EXPECT_TRUE(FlagFromStored("1"));
  // Only "1" reads as set.
  EXPECT_FALSE(FlagFromStored("yes"));
  EXPECT_EQ(CountFromStored("3", 1), 3);
  EXPECT_EQ(CountFromStored("x", 1), 1);
  // A count that is not a number, or that does not fit, returns the given default.
  EXPECT_EQ(CountFromStored("99999999999", 1), 1);
}

// Fills fields in several sections: a negative amount, several dates and two supplementary
// contracts, so that znum matches the slots in use.
Description SampleRecord() {
  Description d;
  d.tit1ge = "Schule Müller";
  d.tit1it = "Scuola";
  d.arbeitenit = "Lavori";
  d.ortge = "Bozen";
  d.projkode = "P-7";
  d.datum = {2004, 2, 1};
  d.stndtext = "STD";
  d.haproj = true;
  d.projname = "P1";
  d.buchname = "P1";
  d.keyfmt = "4  SN3SN2SN2SN2";
  d.baufirma = "Bau GmbH";
  d.salbetrag = 1234.5;
  d.vaufab = -12.345;
  d.vaufabregm = true;
  d.gdatum = {2003, 12, 31};
  d.genehmGE = "Beschluss";
  d.vgenehmGE = "Dekret";
  d.vgdatum = {2004, 1, 5};
  d.znum = 2;
  d.contracts[0].amount = 100;
  d.contracts[1].amount = 200.25;
  d.contracts[1].additionalDays = 30;
  d.contracts[1].contractDate = {2005, 6, 7};
  return d;
}

TEST(DescriptionFile, RecordSurvivesWriteAndReadWithForeignSectionsKept) {
  TempFolder dir;
  // Keys the record does not own ([var1], fremd in [fix] and [sal]) are written first, so the test
  // can show that a save keeps them.
  dir.Write("beschr.ini",
            "[var1]\r\nbezge=Erste\r\n[fix]\r\nfremd=bleibt\r\n[sal]\r\nbetrag1=5.000\r\n");
  const std::string folder = dir.Path().string();
  Description written = SampleRecord();
  ASSERT_TRUE(WriteDescription(folder, written));
  ASSERT_TRUE(WriteAccountingData(folder, written));

  Description read;
  // After both reads, the full record must compare equal to what was written.
  ReadAccountingData(folder, read);
  ReadDescription(folder, read);
  // "euro" and "newfmt" are not written by a save: they read as their defaults.
  written.euro = true;
  written.newfmt = true;
  EXPECT_EQ(read, written);

  const ProfileFile file(DescriptionPath(folder));
  EXPECT_EQ(file.ReadString("var1", "bezge"), "Erste");
  EXPECT_EQ(file.ReadString("fix", "fremd"), "bleibt");
  EXPECT_EQ(file.ReadString("sal", "betrag1"), "5.000");
  EXPECT_EQ(file.ReadString("fix", "datum"), "01022004");
  EXPECT_EQ(file.ReadString("buch", "salbetrag"), "1234.500");
  // The second contract is stored under zsumme_2. Nothing is stored beyond znum, so zsumme_3 is
  // absent.
  EXPECT_EQ(file.ReadString("buch", "zsumme_2"), "200.250");
  EXPECT_EQ(file.ReadString("buch", "vaufabregm"), "1");
  EXPECT_FALSE(file.HasKey("buch", "zsumme_3"));
  EXPECT_FALSE(file.HasKey("buch", "euro"));
}

TEST(DescriptionFile, MissingKeysTakeDefaultsAndContractApprovalFallsBack) {
  auto file = ProfileFile::FromText(
      "[buch]\r\ngenehmGE=Beschluss\r\ngnummer=12\r\ngdatum=05012004\r\nvgenehmIT=\r\n"
      "znum=9\r\nzsumme=1.5\r\n[fix]\r\narbeitenit=aus fix\r\n");
  Description d;
  d.standardTextsChanged = d.specialPositionsChanged = true;
  // Missing keys take defaults: the three flags become true, keyfmt takes the default format and a
  // missing amount reads as 0.
  ReadAccountingData(file, d);
  EXPECT_TRUE(d.haproj);
  EXPECT_TRUE(d.euro);
  EXPECT_TRUE(d.newfmt);
  EXPECT_EQ(d.keyfmt, kDefaultKeyFormat);
  // When their keys are missing, the contract approval fields fall back to the project approval:
  // vgenehmGE, vgnummer and vgdatum come from genehmGE, gnummer and gdatum.
  EXPECT_EQ(d.vgenehmGE, "Beschluss");
  EXPECT_EQ(d.vgnummer, "12");
  EXPECT_EQ(d.vgenehmIT, "");  // present though empty: no fallback
  EXPECT_EQ(d.vgdatum, (CalendarDate{2004, 1, 5}));
  EXPECT_EQ(d.znum, kMaxSupplementaryContracts);  // a hand-edited count stays within the slots
  // The first contract's amount is stored under plain zsumme.
  EXPECT_DOUBLE_EQ(d.contracts[0].amount, 1.5);
  EXPECT_DOUBLE_EQ(d.salbetrag, 0);
  ReadDescription(file, d);
  EXPECT_EQ(d.arbeitenit, "aus fix");
  // Reading the description clears both changed flags.
  EXPECT_FALSE(d.standardTextsChanged);
  EXPECT_FALSE(d.specialPositionsChanged);

  Description none;
  ReadAccountingData(ProfileFile::FromText("[buch]\r\nznum=1\r\nzsumme=4\r\n"), none);
  none.contracts[3].amount = 9;  // slots above znum are emptied by the next read
  // The second read sets znum to 0 and resets every slot, both the one the first read filled and
  // the one set by hand.
  ReadAccountingData(ProfileFile::FromText("[buch]\r\nznum=0\r\n"), none);
  EXPECT_EQ(none.znum, 0);
  EXPECT_EQ(none.contracts[0], SupplementaryContract{});
  EXPECT_EQ(none.contracts[3], SupplementaryContract{});
}

TEST(DescriptionFile, AmountsReadAsASaveWritesThem) {
  // More decimals than the stored form keeps, from a hand edit or another
  // program: the value read is the one a save writes, so that reading,
  // saving and reading again changes nothing.
  const std::string text =
      "[buch]\r\nsalbetrag=12.34567\r\nvaufab=-0.00049\r\nvgesamt=2.0005\r\n"
      "znum=1\r\nzsumme=1e300\r\n";
  Description read;
  ReadAccountingData(ProfileFile::FromText(text), read);
  // On read, 12.34567 is rounded to 12.346 and -0.00049 becomes 0. The value 1e300 cannot be
  // written with three decimals, so it reads as 0.
  EXPECT_EQ(read.salbetrag, 12.346);
  EXPECT_EQ(read.vaufab, 0);
  EXPECT_EQ(AmountToStored(read.salbetrag), "12.346");
  EXPECT_EQ(AmountFromStored(AmountToStored(read.vgesamt)), read.vgesamt);
  EXPECT_EQ(read.contracts[0].amount, 0);  // too large for the stored form

  auto copy = ProfileFile::FromText(text);
  // Writing into the file the text came from replaces the long form with the three-decimal one,
  // and a second read of those bytes gives the same record.
  WriteAccountingData(copy, read);
  EXPECT_EQ(copy.ReadString("buch", "salbetrag"), "12.346");
  Description again;
  ReadAccountingData(ProfileFile::FromText(copy.ToBytes()), again);
  EXPECT_EQ(again, read);
}

TEST(DescriptionFile, OpenMarkerNeverCreatesAFile) {
  TempFolder dir;
  const std::string folder = dir.Path().string();
  EXPECT_FALSE(IsOpen(folder));
  // Without a description file, setting the marker fails and creates no file.
  EXPECT_FALSE(SetOpen(folder, true));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "beschr.ini"));
  // A file name in upper case is found and used, so no lower-case copy appears.
  dir.Write("BESCHR.INI", "[fix]\r\nstndtext=STD\r\n");
  EXPECT_TRUE(SetOpen(folder, true));
  EXPECT_TRUE(IsOpen(folder));
  EXPECT_TRUE(SetOpen(folder, false));
  EXPECT_FALSE(IsOpen(folder));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "beschr.ini"));  // the existing file was used
}

TEST(DescriptionFile, FolderLinksByNameOrFullPath) {
  TempFolder dir;
  const std::string projects = dir.Str();
  const std::string inside = (dir.Path() / "Alpha").string();
  const std::string outside = (dir.Path() / "other" / "Beta").string();
  dir.MakeFolder("ALPHA");
  // A folder inside the projects folder is stored by its name alone; with the flag set, the name
  // takes the case found on disk, "ALPHA".
  EXPECT_EQ(StoredFolderName(inside, projects), "Alpha");
  EXPECT_EQ(StoredFolderName(inside, projects, true), "ALPHA");
  // A folder elsewhere keeps its full path.
  EXPECT_EQ(StoredFolderName(outside, projects), outside);
  // Resolving finds the folder whatever its case.
  EXPECT_EQ(ResolveStoredFolder("alpha", dir.Path().string(), "/home/u/"),
            (dir.Path() / "ALPHA").string());
  // A drive-letter path is mapped under the home folder, with the drive dropped and backslashes
  // turned into slashes.
  EXPECT_EQ(ResolveStoredFolder("c:\\data\\x", "/p", "/home/u/"), "/home/u/data/x");
  EXPECT_EQ(ResolveStoredFolder("", "/p", "/home/u/"), "");
}

TEST(DescriptionFile, DescribeListsRecordKeysInFileOrder) {
  auto file = ProfileFile::FromText(
      "[buch]\r\nbaufirma=X\r\nfremd=1\r\n[fix]\r\nprojkode=A\r\n[flag]\r\nisopen=0\r\n");
  Description d;
  ReadAccountingData(file, d);
  ReadDescription(file, d);
  // Keys follow file order within each section, and keys the file lacks follow in their section.
  // Keys the record does not own, such as "fremd", are left out.
  const auto listing = DescribeRecord(file, d, false);
  ASSERT_GE(listing.size(), 4u);
  EXPECT_EQ(listing[0], (DescribedKey{"buch", "baufirma", "X"}));
  EXPECT_EQ(listing[1].section, "buch");  // keys the file lacks follow in their section
  for (const auto& k : listing) EXPECT_NE(k.key, "fremd");
  auto at = [&](const std::string& section, const std::string& key) {
    for (std::size_t i = 0; i < listing.size(); ++i) {
      if (listing[i].section == section && listing[i].key == key) return static_cast<int>(i);
    }
    return -1;
  };
  EXPECT_LT(at("buch", "znum"), at("fix", "projkode"));
  EXPECT_LT(at("fix", "projkode"), at("flag", "isopen"));
  // zsumme is listed with its stored form, while zsumme_2 is not listed for this record.
  EXPECT_EQ(listing[at("buch", "zsumme")].value, "0.000");
  EXPECT_EQ(at("buch", "zsumme_2"), -1);
}

TEST(RemarkTexts, WriteTrimsDeletesAndReadsBack) {
  TempFolder dir;
  const std::string folder = dir.Path().string();
  ScriptedInteraction ui;
  RemarkPairs pairs;
  // Slot 0 maps to the "preis" files and slot 2 to the "leist" files. The existing file
  // vorb_vorg_ge.txt belongs to no filled slot and is deleted by the write.
  pairs[0] = {"Zeile 1\r\nZeile 2\r\n\r\n\r\n", "Riga è\r\n"};
  pairs[2] = {"\r\n", ""};
  dir.Write("vorb_vorg_ge.txt", "alt");
  ASSERT_TRUE(WriteRemarkGroup(folder, RemarkGroup::Preliminary, pairs, ui));
  // Trailing line breaks are trimmed from the German text, and the Italian "è" is stored as a
  // single byte.
  EXPECT_EQ(ReadBytes(dir.Path() / "vorb_preis_ge.txt"), "Zeile 1\r\nZeile 2");
  EXPECT_EQ(ReadBytes(dir.Path() / "vorb_preis_it.txt"), "Riga \xE8");
  // A text that is only a line break is written as it is, while the empty Italian text leaves no
  // file.
  EXPECT_EQ(ReadBytes(dir.Path() / "vorb_leist_ge.txt"), "\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "vorb_vorg_ge.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "vorb_leist_it.txt"));

  const auto read = ReadRemarkGroup(folder, RemarkGroup::Preliminary, ui);
  // Reading turns that byte back into "è".
  EXPECT_EQ(read[0].italian, "Riga è");
  // GetRemark puts a "Vorbemerkung" heading line before the text, and an index with no stored
  // texts returns an empty pair.
  EXPECT_EQ(GetRemark(folder, 0, true, ui).german, "Vorbemerkung\r\nZeile 1\r\nZeile 2");
  EXPECT_EQ(GetRemark(folder, 5, true, ui), TextPair{});
  EXPECT_TRUE(ui.Texts(ScriptedInteraction::Kind::Error).empty());
}

TEST(RemarkTexts, UnwritableFileIsReportedAndOthersStillWritten) {
  TempFolder dir;
  // A folder at the file's path makes that one write fail.
  dir.MakeFolder("nachb_preis_ge.txt");  // a folder where a file should go
  ScriptedInteraction ui;
  RemarkPairs pairs;
  pairs[0] = {"nicht möglich", "possibile"};
  // The group write returns false, but it still writes the Italian file and reports one error.
  EXPECT_FALSE(WriteRemarkGroup(dir.Path().string(), RemarkGroup::Closing, pairs, ui));
  EXPECT_EQ(ReadBytes(dir.Path() / "nachb_preis_it.txt"), "possibile");
  ASSERT_EQ(ui.Texts(ScriptedInteraction::Kind::Error).size(), 1u);
  EXPECT_TRUE(ui.Texts(ScriptedInteraction::Kind::Error)[0].starts_with("Fehler beim Öffnen der Datei "));
}

TEST(GeneralData, WrittenAndAppliedWithoutTouchingCodeAndDate) {
  TempFolder dir;
  // The values are given in GeneralData's declared order; ApplyGeneralData then copies them into
  // the record.
  GeneralData data{"Bozen", "Bolzano", "Meran", "Merano", "Ort", "Luogo", "Büro", "Ing. X",
                   "A1", "A2", "A3"};
  ASSERT_TRUE(WriteGeneralData(dir.Path().string(), data));
  EXPECT_EQ(ReadGeneralData(dir.Path().string()), data);
  Description d;
  d.projkode = "K";
  d.datum = {2001, 1, 1};
  ApplyGeneralData(data, d);
  EXPECT_EQ(d.comunit, "Merano");
  EXPECT_EQ(d.addr3, "A3");
  // The project code and the date stay as they were.
  EXPECT_EQ(d.projkode, "K");
  EXPECT_EQ(d.datum, (CalendarDate{2001, 1, 1}));
}

}  // namespace
}  // namespace valmor::shell
