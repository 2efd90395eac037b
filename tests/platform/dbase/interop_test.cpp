// Tables, memos and indexes exchanged with independent xBase readers and
// writers: python3-dbf and Perl's XBase::Index.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "platform/dbase/table.h"
#include "platform/dbase/table_test_util.h"

namespace valmor::dbase {
namespace {

using testing::RunCommand;
using testing::TempDir;
using testing::WriteBytes;

// Each probe treats exit status 0 as the tool being present, so the tests below skip rather than
// fail where it is missing.
bool HavePythonDbf() { return RunCommand("/usr/bin/python3 -c 'import dbf' 2>/dev/null") == 0; }
bool HavePerlXBase() { return RunCommand("perl -MXBase::Index -e 1 2>/dev/null") == 0; }

class InteropTest : public ::testing::Test {
 protected:
  InteropTest() {
    engine.Options().autoOpen = false;
    engine.Options().createOverwrites = true;
  }
  Engine engine;
  TempDir dir;
};

TEST_F(InteropTest, ReadsTablesAndMemosWrittenByPythonDbf) {
  if (!HavePythonDbf()) GTEST_SKIP() << "python3-dbf is not installed";
  // The script writes three rows whose memos are a short text with a non-ASCII letter and a line
  // break, 511 bytes, and 1100 bytes. It then deletes the second row, since t[1] counts from zero.
  const std::string script = R"PY(
import dbf, datetime, sys
t = dbf.Table(sys.argv[1], 'CODICE C(20); VARIANTE C(1); PREIS N(12,2); DATA N(7,0); GIORNO D; FORMULE M',
              dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('01.02', 'A', 1234.5, 2453070, datetime.date(2004, 3, 5), 'Länge\n=2*3'))
t.append(('01.03', 'B', -0.25, 0, None, 'x' * 511))
t.append(('01.04', 'C', 7, 1, datetime.date(1999, 12, 31), ''.join(chr(65 + i % 26) for i in range(1100))))
with t[1] as r:
    dbf.delete(r)
t.close()
)PY";
  WriteBytes(dir / "make.py", script);
  ASSERT_EQ(RunCommand("/usr/bin/python3 " + (dir / "make.py").string() + " " +
                       (dir / "PY.DBF").string()),
            0);
  // The table is opened by the lowercase base name although the script wrote PY.DBF, and the open
  // must still succeed.
  auto t = Table::Open(engine, dir / "py");
  ASSERT_TRUE(t) << engine.LastError();
  ASSERT_EQ(t->RecCount(), 3u);
  const FieldHandle code = t->Field("CODICE"), variant = t->Field("VARIANTE"),
                    price = t->Field("PREIS"), data = t->Field("DATA"), day = t->Field("GIORNO"),
                    memo = t->Field("FORMULE");
  ASSERT_EQ(t->Go(1), kSuccess);
  // Character fields come back padded with blanks to their width, here 5 characters plus 15
  // blanks.
  EXPECT_EQ(t->Str(code), "01.02" + std::string(15, ' '));
  EXPECT_EQ(t->Char(variant), 'A');
  EXPECT_DOUBLE_EQ(t->Double(price), 1234.5);
  // DATA is a numeric field holding the day number directly, while GIORNO is a date field. Both
  // read as 2453070 through Long, the day number of 2004-03-05.
  EXPECT_EQ(t->Long(data), 2453070);
  EXPECT_EQ(t->Long(day), 2453070);
  // The memo was written in cp1252, so the umlaut comes back as its single cp1252 byte, not as
  // UTF-8.
  EXPECT_EQ(t->MemoStr(memo), "L\xe4nge\n=2*3");
  EXPECT_FALSE(t->Deleted());
  ASSERT_EQ(t->Go(2), kSuccess);
  EXPECT_TRUE(t->Deleted());
  EXPECT_DOUBLE_EQ(t->Double(price), -0.25);
  // A missing date reads as day 0.
  EXPECT_EQ(t->Long(day), 0);
  EXPECT_EQ(t->MemoStr(memo), std::string(511, 'x'));
  ASSERT_EQ(t->Go(3), kSuccess);
  std::string letters;
  for (int i = 0; i < 1100; ++i) letters += static_cast<char>('A' + i % 26);
  EXPECT_EQ(t->MemoStr(memo), letters);
  EXPECT_EQ(t->MemoLen(memo), 1100u);
}

TEST_F(InteropTest, PythonDbfReadsOurTablesAndMemos) {
  if (!HavePythonDbf()) GTEST_SKIP() << "python3-dbf is not installed";
  // Each record is built in the same order: AppendStart, Blank, the field assignments, then
  // Append.
  auto t = Table::Create(engine, dir / "ours",
                         {{"CODICE", 'C', 20, 0},
                          {"PREIS", 'N', 12, 2},
                          {"GIORNO", 'D', 8, 0},
                          {"FORMULE", 'M', 10, 0}});
  ASSERT_TRUE(t);
  struct Row {
    const char* code;
    double price;
    long day;
    std::string memo;
  } rows[] = {{"A\xf6", 12.5, 2453070, "eins\nzwei"},
              {"B", -3, 0, std::string(1500, 'm')},
              {"C", 0, 2451545, ""}};
  for (const auto& r : rows) {
    t->AppendStart();
    t->Blank();
    t->Assign(t->Field("CODICE"), r.code);
    t->AssignDouble(t->Field("PREIS"), r.price);
    t->AssignLong(t->Field("GIORNO"), r.day);
    t->MemoAssign(t->Field("FORMULE"), r.memo);
    ASSERT_EQ(t->Append(), kSuccess);
  }
  t->Go(2);
  t->MemoAssign(t->Field("FORMULE"), "kurz");  // rewritten in place
  // Record 2 ends up deleted and holding the shorter memo, and the reader must see both.
  t->Delete();
  ASSERT_TRUE(t->Close());
  const std::string script = R"PY(
import dbf, sys
t = dbf.Table(sys.argv[1], codepage='cp1252')
t.open()
for r in t:
    print(repr((dbf.is_deleted(r), r.codice.rstrip(), float(r.preis), str(r.giorno), r.formule)))
t.close()
)PY";
  WriteBytes(dir / "read.py", script);
  std::string out;
  ASSERT_EQ(RunCommand("/usr/bin/python3 " + (dir / "read.py").string() + " " +
                           (dir / "ours.dbf").string(),
                       &out),
            0)
      << out;
  // python3-dbf decodes cp1252, so the byte written for the umlaut prints as its UTF-8 form. Day 0
  // reads as no date and prints 'None', and 2451545, one after 19991231, prints 2000-01-01.
  EXPECT_EQ(out,
            "(False, 'A\xc3\xb6', 12.5, '2004-03-05', 'eins\\nzwei')\n"
            "(True, 'B', -3.0, 'None', 'kurz')\n"
            "(False, 'C', 0.0, '2000-01-01', '')\n");
}

TEST_F(InteropTest, PerlXBaseIndexReadsAndSearchesOurIndexes) {
  if (!HavePerlXBase()) GTEST_SKIP() << "libdbd-xbase-perl is not installed";
  // The index keys on CODICE+VARIANTE with the condition .NOT. DELETED(), so every seventh record,
  // deleted right after its append, must be left out.
  auto t = Table::Create(engine, dir / "massen", {{"CODICE", 'C', 20, 0}, {"VARIANTE", 'C', 1, 0}},
                         {{"MASSENN", "CODICE+VARIANTE", ".NOT. DELETED()"}});
  ASSERT_TRUE(t);
  std::mt19937 rng(3);
  std::vector<std::pair<std::string, uint32_t>> expected;
  for (uint32_t r = 1; r <= 3000; ++r) {
    // Seed 3 gives the same sequence on every run. With 1000 codes and 3 variants over 3000
    // records, keys repeat, and duplicates must list in record order, as the pair sort puts them.
    const std::string code = "P" + std::to_string(rng() % 1000);
    const char variant = static_cast<char>('A' + rng() % 3);
    t->AppendStart();
    t->Blank();
    t->Assign(t->Field("CODICE"), code);
    t->AssignChar(t->Field("VARIANTE"), variant);
    t->Append();
    if (r % 7 == 0) {
      t->Delete();
      continue;
    }
    // The expected key is the code padded to the field width of 20, followed by the one-character
    // variant, as the concatenated fields give it.
    expected.push_back({code + std::string(20 - code.size(), ' ') + variant, r});
  }
  ASSERT_TRUE(t->Close());
  std::sort(expected.begin(), expected.end());
  const std::string script = R"PL(
use XBase::Index;
my $i = XBase::Index->new($ARGV[0], type => 'C') or die XBase::Index->errstr;
$i->prepare_select;
while (my @d = $i->fetch) { print "$d[0]|$d[1]\n"; }
print "SEEK\n";
for my $k ('P500                B', 'P5', 'ZZZ') {
  $i->prepare_select_eq($k);
  my @d = $i->fetch;
  print defined $d[0] ? "$d[0]|$d[1]\n" : "END\n";
}
)PL";
  WriteBytes(dir / "read.pl", script);
  // The index has a condition (signature 7); this reader knows only the
  // plain signature 6, so it reads a copy marked as such.
  std::string index = testing::ReadBytes(dir / "massenn.ntx");
  ASSERT_EQ(index[0], 7);
  index[0] = 6;
  WriteBytes(dir / "plain.ntx", index);
  std::string out;
  ASSERT_EQ(RunCommand("perl " + (dir / "read.pl").string() + " " + (dir / "plain.ntx").string(),
                       &out),
            0)
      << out;
  std::string wanted;
  for (const auto& [key, rec] : expected) wanted += key + "|" + std::to_string(rec) + "\n";
  wanted += "SEEK\n";
  // Each probe expects the first key not below it. lower_bound with record 0 precedes every entry
  // of an equal key. 'P5' is only a prefix, and 'ZZZ' lies past every key, so the reader prints
  // END.
  for (const std::string probe : {"P500                B", "P5", "ZZZ"}) {
    auto it = std::lower_bound(expected.begin(), expected.end(), std::make_pair(probe, 0u));
    wanted += it == expected.end() ? "END\n" : it->first + "|" + std::to_string(it->second) + "\n";
  }
  EXPECT_EQ(out, wanted);
}

}  // namespace
}  // namespace valmor::dbase
