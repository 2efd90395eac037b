// The totals chain of progress statements, worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "accounting/statement_totals.h"

namespace valmor::accounting {
namespace {

using K = TotalLineKind;

// One totals input with the expected lines in order; a heading line counts as 0.
struct ChainCase {
  const char* name;
  TotalsInput input;
  std::vector<std::pair<K, double>> lines;  // kind and amount, in order (headings: 0)
};

// Builds an input from listed work, measured safety, the safety percentage and the contract rate;
// the other fields keep their defaults.
TotalsInput Input(double work, double safety = 0, double percent = 0, double rate = 0) {
  TotalsInput in;
  in.listedWork = work;
  in.listedSafety = safety;
  in.percentages.safety = percent;
  in.percentages.rate = rate;
  return in;
}

std::vector<ChainCase> Cases() {
  std::vector<ChainCase> cases;
  // 3.5 % of 100000 is 3500, which leaves 96500. -10 % of that is -9650, and adding back the 3500
  // gives 90350.
  cases.push_back({"safety percentage and discount",
                   Input(100000, 0, 3.5, -10),
                   {{K::kWork, 100000},
                    {K::kMeasuredWork, 100000},
                    {K::kSafetyDeduction, -3500},
                    {K::kWorkWithoutSafety, 96500},
                    {K::kContractRate, -9650},
                    {K::kSafetyAdded, 3500},
                    {K::kNetWork, 90350},
                    {K::kLists, 0},
                    {K::kTotal, 90350}}});
  // The measured 2000 replaces the 3.5 %: 98000 - 9800 + 2000 = 90200.
  cases.push_back({"measured safety costs override the percentage",
                   Input(100000, 2000, 3.5, -10),
                   {{K::kWork, 100000},
                    {K::kMeasuredWork, 100000},
                    {K::kSafetyDeduction, -2000},
                    {K::kWorkWithoutSafety, 98000},
                    {K::kContractRate, -9800},
                    {K::kSafetyAdded, 2000},
                    {K::kNetWork, 90200},
                    {K::kLists, 0},
                    {K::kTotal, 90200}}});
  // With no safety there are no safety lines. 2.5 % of 1234.56 is 30.864, which rounds to 30.86,
  // for a net of 1265.42.
  cases.push_back({"no safety costs, an increase rounded to the cent",
                   Input(1234.56, 0, 0, 2.5),
                   {{K::kWork, 1234.56},
                    {K::kMeasuredWork, 1234.56},
                    {K::kContractRate, 30.86},
                    {K::kNetWork, 1265.42},
                    {K::kLists, 0},
                    {K::kTotal, 1265.42}}});
  {
    // A discount too small for a cent leaves 0, never a negative zero.
    cases.push_back({"a discount below half a cent",
                     Input(0.04, 0, 0, -10),
                     {{K::kWork, 0.04},
                      {K::kMeasuredWork, 0.04},
                      {K::kContractRate, 0},
                      {K::kNetWork, 0.04},
                      {K::kLists, 0},
                      {K::kTotal, 0.04}}});
  }
  {
    // Statement 3 lists the stored totals of statements 2 and 1, newest first. Statement 2's 50
    // becomes the safety deduction, 1750.5 - 50 = 1700.5, and -10 % gives -170.05, for a net of
    // 1700.5 - 170.05 + 50 = 1580.45.
    TotalsInput in = Input(1000, 0, 0, -10);
    in.statement = 3;
    StoredStatementTotals first{500, 0, 0, true};
    StoredStatementTotals second{250.5, 0, 50, true};
    in.earlier = {first, second};
    cases.push_back({"earlier statements without summing",
                     in,
                     {{K::kWork, 1000},
                      {K::kEarlierWork, 250.5},
                      {K::kEarlierWork, 500},
                      {K::kMeasuredWork, 1750.5},
                      {K::kSafetyDeduction, -50},
                      {K::kWorkWithoutSafety, 1700.5},
                      {K::kContractRate, -170.05},
                      {K::kSafetyAdded, 50},
                      {K::kNetWork, 1580.45},
                      {K::kLists, 0},
                      {K::kTotal, 1580.45}}});
    // Summing drops the earlier lines and the stored safety: 1000 - 100 = 900.
    in.summing = true;
    cases.push_back({"summing ignores the stored totals",
                     in,
                     {{K::kWork, 1000},
                      {K::kMeasuredWork, 1000},
                      {K::kContractRate, -100},
                      {K::kNetWork, 900},
                      {K::kLists, 0},
                      {K::kTotal, 900}}});
  }
  {
    // Net: 1191357 - 119136 + 43210 = 1115431.
    TotalsInput in = Input(1234567, 0, 3.5, -10);
    in.showEuro = in.storeEuro = in.listsEuro = false;
    // 1.234.567 x 3,5 % = 43.209,845 -> 43.210; (1.191.357) x -10 % = -119.135,7 -> -119.136.
    cases.push_back({"lire: whole amounts",
                     in,
                     {{K::kWork, 1234567},
                      {K::kMeasuredWork, 1234567},
                      {K::kSafetyDeduction, -43210},
                      {K::kWorkWithoutSafety, 1191357},
                      {K::kContractRate, -119136},
                      {K::kSafetyAdded, 43210},
                      {K::kNetWork, 1115431},
                      {K::kLists, 0},
                      {K::kTotal, 1115431}}});
  }
  {
    // Stored lire totals shown in euro: 1.936.270 lire are 1.000,00 euro.
    TotalsInput in = Input(500);
    in.statement = 2;
    in.storeEuro = false;
    in.earlier = {StoredStatementTotals{1936270, 0, 0, true}};
    // A contract rate of 0 % still yields its line, at 0.
    cases.push_back({"lire totals shown in euro",
                     in,
                     {{K::kWork, 500},
                      {K::kEarlierWork, 1000},
                      {K::kMeasuredWork, 1500},
                      {K::kContractRate, 0},
                      {K::kNetWork, 1500},
                      {K::kLists, 0},
                      {K::kTotal, 1500}}});
  }
  {
    // Summing statement 2 takes daywork from statements 1 and 2. Net 9000 plus lists of 900 + 300
    // + 500 = 1700 gives 10700.
    TotalsInput in = Input(10000, 0, 0, -10);
    in.statement = 2;
    in.summing = true;
    in.percentages.rateOnDaywork = true;
    in.daywork = {{1, 1, 1000, {2024, 3, 1}, {2024, 3, 5}}, {2, 1, 333.33, {}, {}}};
    in.rentals = {{2, 1, 500, {}, {}}};
    // The rate applies to daywork only: 900 and 299,997 -> 300,00.
    cases.push_back({"daywork with the contract rate, rentals without",
                     in,
                     {{K::kWork, 10000},
                      {K::kMeasuredWork, 10000},
                      {K::kContractRate, -1000},
                      {K::kNetWork, 9000},
                      {K::kDaywork, 900},
                      {K::kDaywork, 300},
                      {K::kRental, 500},
                      {K::kLists, 1700},
                      {K::kTotal, 10700}}});
  }
  {
    // Certificates 3000 + 2500.5 + 1000 = 6500.5 are deducted from the total of 10200, leaving a
    // credit of 3699.5; the heading has no amount.
    TotalsInput in = Input(10000);
    in.statement = 3;
    in.summing = true;
    in.final = true;
    in.daywork = {{1, 1, 200, {}, {}}};
    in.certificates = {{1, {2024, 2, 1}, 3000}, {2, {2024, 5, 1}, 2500.5}, {3, {}, 1000}};
    cases.push_back({"final statement deducts certificates 1 to 3",
                     in,
                     {{K::kWork, 10000},
                      {K::kMeasuredWork, 10000},
                      {K::kContractRate, 0},
                      {K::kNetWork, 10000},
                      {K::kDaywork, 200},
                      {K::kLists, 200},
                      {K::kTotal, 10200},
                      {K::kPaymentsHeading, 0},
                      {K::kCertificate, 3000},
                      {K::kCertificate, 2500.5},
                      {K::kCertificate, 1000},
                      {K::kPayments, 6500.5},
                      {K::kCredit, 3699.5}}});
  }
  return cases;
}

// Every line needs captions in both languages and no negative zero, and the kinds and amounts must
// match in order to within 1e-9.
TEST(StatementTotals, ChainsWorkedOutByHand) {
  for (const ChainCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const TotalsChain chain = BuildTotalsChain(c.input);
    std::vector<std::pair<K, double>> got;
    for (const StatementTotalLine& line : chain.lines) {
      const double amount = line.amount.value_or(0);
      EXPECT_FALSE(amount == 0 && std::signbit(amount)) << line.german;
      EXPECT_FALSE(line.german.empty() || line.italian.empty());
      got.emplace_back(line.kind, amount);
    }
    ASSERT_EQ(got.size(), c.lines.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, c.lines[i].first) << i;
      EXPECT_NEAR(got[i].second, c.lines[i].second, 1e-9) << i << " " << chain.lines[i].german;
    }
  }
}

// Percentages show three decimals with a comma. A list names its number and statement and gives
// its date span, with dotted German dates and slashed Italian ones. A certificate carries its
// date, and the payments heading has no amount.
TEST(StatementTotals, CaptionsCarryTheirParametersInEachLanguage) {
  TotalsInput in = Input(100000, 0, 3.5, -10);
  in.statement = 2;
  in.summing = true;
  in.final = true;
  in.daywork = {{2, 1, 100, {2024, 3, 1}, {2024, 3, 5}}};
  in.certificates = {{1, {2024, 2, 1}, 0}};
  const TotalsChain chain = BuildTotalsChain(in);
  auto find = [&](K kind) {
    for (const auto& line : chain.lines)
      if (line.kind == kind) return line;
    ADD_FAILURE() << "no line";
    return StatementTotalLine{};
  };
  EXPECT_EQ(find(K::kWork).german, "Summe der ausgeführten Arbeiten nach Aufmaß, Baufortschritt 2");
  EXPECT_EQ(find(K::kWork).italian, "Totale dei lavori eseguiti, S.A.L. 2");
  EXPECT_EQ(find(K::kSafetyDeduction).german, "Abzug der Sicherheitskosten von 3,500 %");
  EXPECT_EQ(find(K::kContractRate).italian, "Aumento o ribasso secondo contratto del -10,000 %");
  const StatementTotalLine list = find(K::kDaywork);
  EXPECT_EQ(list.german, "Liste der Regiearbeiten Nr. 1, Baufortschritt 2,");
  EXPECT_EQ(list.germanDetail, "  vom 01.03.2024 bis zum 05.03.2024");
  EXPECT_EQ(list.italianDetail, "  dal 01/03/2024 al 05/03/2024");
  EXPECT_EQ(find(K::kCertificate).italian, "Certificato di pagamento no. 1, lì 01/02/2024");
  EXPECT_FALSE(find(K::kPaymentsHeading).amount.has_value());
}

}  // namespace
}  // namespace valmor::accounting
