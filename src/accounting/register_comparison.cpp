/*
 * Computes the register's comparison table from three sources: the register's already filtered
 * book rows, the daywork and rental lists of statements 1 to n, and the positions of one variant.
 * Executed quantities and amounts are first gathered per trimmed code. RowMaker then turns each
 * variant position, and afterwards each new price, into a numbered row with its differences and
 * percentage. Book and list amounts stay in their own currencies until a row converts them to the
 * print currency.
 */
#include "accounting/register_comparison.h"

#include <unordered_map>

#include "accounting/register.h"
#include "accounting/statement_amounts.h"
#include "foundation/rounding.h"
#include "store/letter_keys.h"
#include "store/massen_db.h"
#include "store/new_prices.h"
#include "store/regie_db.h"

namespace valmor::accounting {

namespace {

// What was executed of one code: quantity and amount of the books and of
// the lists, each amount in its own store's currency.
struct Executed {
  double quantity = 0;
  // Kept apart from listAmount because books and lists may be stored in different currencies;
  // RowMaker::Make converts each one separately.
  double bookAmount = 0;
  double listAmount = 0;
};

using ExecutedByCode = std::unordered_map<std::string, Executed>;

// Trailing blanks are cut so that codes from books, lists, positions and the safety list meet
// under one key.
std::string Key(std::string_view code) { return std::string(store::TrimRight(code)); }

void AddBooks(const RegisterResult& result, ExecutedByCode& executed) {
  for (const RegisterSection& section : result.sections) {
    for (const RegisterRow& row : section.rows) {
      Executed& e = executed[Key(row.code)];
      e.quantity += row.quantity;
      e.bookAmount += row.amount;
    }
  }
}

// The entries of the lists of statements 1 .. n of one kind, as the
// register's totals count them: a statement's lists in number order up to
// the first list worth nothing.
void AddLists(store::TRegieDB& lists, int slot, int n, ExecutedByCode& executed) {
  if (!lists.IsOpen(slot)) return;
  const bool euro = lists.Euro(slot);
  std::vector<store::TRegie> entries;
  for (int statement = 1; statement <= n; ++statement) {
    const int count = lists.ListCount(statement, slot);
    for (int list = 1; list <= count; ++list) {
      lists.ReadEntries(statement, list, slot, entries, 0);
      double worth = 0;
      for (const store::TRegie& entry : entries) {
        worth += EntryAmount(euro, entry.price, entry.quantity);
      }
      // A list worth 0 after rounding ends this statement's lists, so neither it nor any later
      // list adds anything, matching the register's totals.
      if (ShownAmount(euro, euro, worth) == 0) break;
      for (const store::TRegie& entry : entries) {
        Executed& e = executed[Key(entry.code)];
        e.quantity += entry.quantity;
        e.listAmount += EntryAmount(euro, entry.price, entry.quantity);
      }
    }
  }
}

class RowMaker {
 public:
  RowMaker(const ExecutedByCode& executed, bool bookEuro, bool listEuro, bool showEuro)
      : executed_(executed), bookEuro_(bookEuro), listEuro_(listEuro), showEuro_(showEuro) {}

  RegisterComparisonRow Make(const std::string& code, double estimated, double estimatedAmount) {
    RegisterComparisonRow row;
    // One maker numbers the variant's positions and then the new prices, so the numbering runs on
    // from the last position.
    row.number = ++number_;
    row.code = code;
    row.estimated = Round2(estimated);
    row.estimatedAmount = estimatedAmount;
    // A code never executed keeps X and its amount at 0: E = 10 then gives a negative row with
    // difference 10.00 and no percentage.
    if (const auto it = executed_.find(code); it != executed_.end()) {
      row.executed = Round2(it->second.quantity);
      // The book and list amounts are each converted and rounded in the print currency, and their
      // sum is rounded once more.
      row.executedAmount =
          ShownAmount(showEuro_, showEuro_,
                      ShownAmount(bookEuro_, showEuro_, it->second.bookAmount) +
                          ShownAmount(listEuro_, showEuro_, it->second.listAmount));
    }
    // The sign makes the quantity difference a magnitude and flips the amount difference with it:
    // E = 10, X = 12.5 gives positive, 2.50 and 125 %, while X = 7 gives negative, 3.00 and 70 %.
    row.positive = row.executed >= row.estimated;
    const double sign = row.positive ? 1 : -1;
    row.difference = Round2(sign * (row.executed - row.estimated));
    row.amountDifference =
        ShownAmount(showEuro_, showEuro_, sign * (row.executedAmount - row.estimatedAmount));
    if (row.executed > 0 && row.estimated > 0) {
      row.percent = row.executed / row.estimated * 100;
    }
    return row;
  }

 private:
  const ExecutedByCode& executed_;
  bool bookEuro_, listEuro_, showEuro_;
  int number_ = 0;
};

}  // namespace

RegisterComparison CompareRegisterWithVariant(const RegisterResult& result,
                                              const RegisterOptions& options,
                                              ComparisonSource& source) {
  RegisterComparison comparison;
  comparison.variant = options.comparisonVariant;
  comparison.statement = options.statement;
  comparison.showEuro = options.showEuro;
  comparison.date = result.lastEntryDate;
  store::TMassenDB& massen = source.massen;
  if (!massen.SetLabelFilter(0, options.labelFilter)) {
    comparison.status = StatementStatus::kLabelFilterError;
    return comparison;
  }
  ExecutedByCode executed;
  AddBooks(result, executed);
  // Starts from the books' currency and takes that of each open list store, the rental slot last;
  // this one value then converts all list amounts.
  bool listEuro = result.storeEuro;
  if (source.lists != nullptr) {
    for (int slot : {source.dayworkSlot, source.rentalSlot}) {
      if (source.lists->IsOpen(slot)) listEuro = source.lists->Euro(slot);
      AddLists(*source.lists, slot, options.statement, executed);
    }
  }
  std::unordered_map<std::string, int> safety;
  if (source.safety != nullptr) {
    for (const store::SafetyEntry& entry : *source.safety)
      safety.emplace(Key(entry.code), entry.number);
  }
  RowMaker maker(executed, result.storeEuro, listEuro, options.showEuro);

  std::string code;
  while (const auto position = massen.ReadNextListed(code, options.comparisonVariant, 0)) {
    code = position->code;
    // The quantity is rounded to two decimals before pricing, so the amount matches the shown E
    // times the price.
    const double estimatedAmount =
        ShownAmount(position->euro, options.showEuro,
                    EntryAmount(position->euro, position->price, Round2(position->quantity)));
    RegisterComparisonRow row = maker.Make(Key(code), position->quantity, estimatedAmount);
    if (const auto it = safety.find(row.code); it != safety.end()) row.safetyNumber = it->second;
    comparison.rows.push_back(std::move(row));
  }
  comparison.walkError = massen.WalkError();
  massen.SetLabelFilter(0, "");

  // When the variant does not hold the new prices, each non-empty entry is added with E = 0 and an
  // estimated amount of 0, so its difference equals X.
  if (!options.newPricesInVariant && source.newPrices != nullptr) {
    for (int i = 0; i < source.newPrices->Count(); ++i) {
      const auto entry = source.newPrices->Entry(i);
      if (!entry) continue;
      RegisterComparisonRow row = maker.Make(Key(entry->code), 0, 0);
      row.newPriceNumber = entry->number;
      comparison.rows.push_back(std::move(row));
    }
  }
  return comparison;
}

}  // namespace valmor::accounting
