// Rows of the source window dropped on daywork and rental lists.
#include "accounting/regm_drop.h"

#include "accounting/regm_fixture.h"

namespace valmor::accounting {
namespace {

using Kind = ScriptedInteraction::Kind;

// Builds a dragged row whose first field is 'P', with the code as given and an empty third field,
// so each case only has to spell out the code.
RegmDraggedRow Dragged(const char* code) { return RegmDraggedRow{'P', code, ""}; }

// Each case builds a fresh context of its kind and compares the German refusal text with the
// expected one. A rental drop from positions refuses a lone 'T' heading and an empty selection,
// but takes a heading that comes with a 'P' row. From new prices, the heading alone is taken. A
// daywork drop from positions takes one row only, while a drop from another daywork list takes
// two.
TEST_F(RegmTest, WhichDropsAListRefuses) {
  struct Case {
    RegmKind kind;
    RegmDropSource source;
    std::vector<RegmDraggedRow> rows;
    const char* refusal;  // "" taken
  };
  // The heading row differs from Dragged rows only in its first field, 'T'.
  const RegmDraggedRow heading{'T', "01.01.00.00", ""};
  const Case cases[] = {
      {RegmKind::kRental, RegmDropSource::kPositions, {Dragged("01.01.01.01")}, ""},
      {RegmKind::kRental, RegmDropSource::kPositions, {heading}, "Nur Posizionen"},
      {RegmKind::kRental, RegmDropSource::kPositions, {heading, Dragged("01.01.01.01")}, ""},
      {RegmKind::kRental, RegmDropSource::kNewPrices, {heading}, ""},
      {RegmKind::kRental, RegmDropSource::kPositions, {}, "Nur Posizionen"},
      {RegmKind::kDaywork, RegmDropSource::kPositions, {Dragged("01.01.01.01")}, ""},
      {RegmKind::kDaywork,
       RegmDropSource::kPositions,
       {Dragged("01.01.01.01"), Dragged("01.01.01.02")},
       "Nur einzelne Posizionen"},
      {RegmKind::kDaywork,
       RegmDropSource::kDaywork,
       {Dragged("01.01.01.01"), Dragged("01.01.01.02")},
       ""},
  };
  for (const Case& c : cases) {
    ScriptedInteraction ui;
    const RegmContext context = Context(ui, c.kind);
    const auto refusal = RegmDropRefusal(context, c.source, c.rows);
    // A missing refusal maps to "", so taken and refused drops compare in one expectation. The
    // streamed kind and row count tell which case failed.
    EXPECT_EQ(refusal ? refusal->german : "", c.refusal)
        << static_cast<int>(c.kind) << " " << c.rows.size();
  }
}

// Both codes have texts (priced 12 and 40) and positions (15 and 30), and the list already holds
// 01010101. Only 01010102 is made. It takes the position price of 30, not the text's 40, and
// starts with quantity 0 and no pairs.
TEST_F(RegmTest, ARentalListTakesTheCodesItLacksWithTheirPrices) {
  Text("01010101", 12);
  Text("01010102", 40);
  Position("01010101", 15);
  Position("01010102", 30);
  ListEntry(RegmKind::kRental, "", "01010101", 15);
  ScriptedInteraction ui;
  RegmContext context = Context(ui, RegmKind::kRental);
  const auto made = DropOnRegm(context, RegmDropSource::kPositions,
                               {Dragged("01.01.01.01"), Dragged("01.01.01.02")}, {}, nullptr);
  ASSERT_EQ(made.size(), 1u);  // the code the list did not hold yet
  // Only the first eight characters are compared: the undotted code that starts the returned key.
  EXPECT_EQ(made[0].substr(0, 8), "01010102");
  // The row was dragged in dotted form but is read back by the undotted code, so the entry is
  // stored without dots.
  const store::TRegie entry = ReadListEntry(RegmKind::kRental, "01010102");
  EXPECT_DOUBLE_EQ(entry.price, 30);
  EXPECT_DOUBLE_EQ(entry.quantity, 0);
  EXPECT_TRUE(entry.pairs.empty());
}

TEST_F(RegmTest, ADayworkListNamesTheDroppedPositionAndRefusesANameItHas) {
  Text("01010101", 12);
  Position("01010101", 15);
  ListEntry(RegmKind::kDaywork, "MAURER", "01010101", 15);
  ScriptedInteraction ui;
  RegmContext context = Context(ui, RegmKind::kDaywork);

  std::string name = "MAURER";
  // The lambda captures name by reference, so changing name between the drops changes what the
  // next drop is told.
  auto ask = [&name] { return name; };
  EXPECT_TRUE(DropOnRegm(context, RegmDropSource::kPositions, {Dragged("01.01.01.01")}, {}, ask)
                  .empty());
  // A name the list already holds is refused with one error text, and the drop makes nothing.
  EXPECT_EQ(ui.Texts(Kind::Error), std::vector<std::string>{"Name schon vorhanden"});

  name = "";  // cancelled
  EXPECT_TRUE(DropOnRegm(context, RegmDropSource::kPositions, {Dragged("01.01.01.01")}, {}, ask)
                  .empty());

  name = "HELFER";
  // The drop returns the chosen name, and the new entry keeps the dragged code and the position
  // price of 15.
  EXPECT_EQ(DropOnRegm(context, RegmDropSource::kPositions, {Dragged("01.01.01.01")}, {}, ask),
            std::vector<std::string>{"HELFER"});
  const store::TRegie entry = ReadListEntry(RegmKind::kDaywork, "HELFER");
  EXPECT_EQ(entry.code, "01010101");
  EXPECT_DOUBLE_EQ(entry.price, 15);
}

// The source entry is priced at 21 against the position's 15. Dropping it from another daywork
// list, with {1, 2} naming its statement and list, keeps both its name and 21. No name callback is
// given, because the row carries POLIER.
TEST_F(RegmTest, EntriesOfAnotherDayworkListKeepTheirNamesAndPrices) {
  Text("01010101", 12);
  Position("01010101", 15);
  // List 2 of statement 1 holds the source entry, priced apart.
  store::TRegie source;
  source.statement = 1;
  source.list = 2;
  source.name = "POLIER";
  source.code = "01010101";
  source.price = 21;
  ASSERT_TRUE(lists_.Write(source, store::kDayworkSlot));
  ScriptedInteraction ui;
  RegmContext context = Context(ui, RegmKind::kDaywork);
  const auto made = DropOnRegm(context, RegmDropSource::kDaywork,
                               {RegmDraggedRow{'P', "01010101", "POLIER"}}, {1, 2}, nullptr);
  EXPECT_EQ(made, std::vector<std::string>{"POLIER"});
  EXPECT_DOUBLE_EQ(ReadListEntry(RegmKind::kDaywork, "POLIER").price, 21);
}

}  // namespace
}  // namespace valmor::accounting
