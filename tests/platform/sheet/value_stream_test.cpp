// Values handed from the reading child process to the program.
#include "platform/sheet/value_stream.h"

#include <gtest/gtest.h>

namespace valmor::sheet {
namespace {

TEST(ValueStreamTest, CarriesValuesAndMessages) {
  ReadResult read;
  read.workbook.emplace();
  Sheet& s = read.workbook->AddSheet("Preise äöü");
  s.SetText(0, 0, std::string("mit\0Null", 8));
  s.SetNumber(3, 2, -1234.5);
  s.SetDate(4, 1, 46370.25);
  read.workbook->AddSheet("leer");
  const std::string bytes = EncodeValues(read);
  auto back = DecodeValues(bytes);
  ASSERT_TRUE(back && back->workbook);
  ASSERT_EQ(back->workbook->SheetCount(), 2);
  const Sheet& b = back->workbook->SheetAt(0);
  EXPECT_EQ(b.Name(), "Preise äöü");
  EXPECT_EQ(b.Find(0, 0)->text, std::string("mit\0Null", 8));
  EXPECT_EQ(b.Find(3, 2)->number, -1234.5);
  EXPECT_EQ(b.Find(4, 1)->kind, CellKind::Date);
  EXPECT_EQ(back->workbook->SheetAt(1).RowCount(), 0);

  ReadResult failed;
  failed.error = {"kaputt", "rotto"};
  auto message = DecodeValues(EncodeValues(failed));
  ASSERT_TRUE(message);
  EXPECT_FALSE(message->workbook);
  EXPECT_EQ(message->error.german, "kaputt");
  EXPECT_EQ(message->error.italian, "rotto");

  // A child that stopped half way leaves bytes that are not a whole encoding.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    EXPECT_FALSE(DecodeValues(bytes.substr(0, cut))) << cut;
  }
  EXPECT_FALSE(DecodeValues("C\1\0\0\0"));  // a cell before any sheet
}

}  // namespace
}  // namespace valmor::sheet
