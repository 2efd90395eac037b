/*
 * Builds the summary tree of the context's book. A total row comes first, then heading rows that
 * THeadingWalk creates as parents, then one position row per code holding the sum of price times
 * quantity of its entries in the shown currency. SumUp then rolls each row's subtree into its own
 * amount. Each amount is written into a column chosen by the row's depth, and into a hidden field
 * as exact text that SummaryAmount reads back.
 */
#include "accounting/book_summary.h"

#include <charconv>
#include <unordered_map>

#include "estimate/list_columns.h"
#include "estimate/list_source.h"
#include "estimate/position_rows.h"
#include "estimate/text_rows.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "foundation/rounding.h"

namespace valmor::accounting {
namespace {

// Fixed notation with two decimals of the rounded amount, so that SummaryAmount parses back
// exactly the value that was shown.
std::string Exact(double amount) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, Round2(amount), std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

void PutAmount(TTreeNode& row, int column, double amount) {
  const bool euro = Display().showEuro;
  row.SetValue(column, FormatAmount(euro, euro, amount));
  row.SetHidden(kSummaryHiddenAmount, Exact(amount));
}

double SumUp(TTreeNode& row, std::unordered_map<const TTreeNode*, double>& amounts) {
  // operator[] yields 0 for heading rows with no entries of their own. Each row is overwritten
  // with its subtree's sum, children first.
  double sum = amounts[&row];
  for (int i = 0; i < row.Count(); ++i) sum += SumUp(*row.Child(i), amounts);
  amounts[&row] = sum;
  return sum;
}

}  // namespace

// The deepest levels move left. With LevelCount() 3, depth 0 (the total) goes in column 5 and
// depth 2 in column 3, within the 3 + LevelCount() columns.
int BookSummaryColumn(int depth) { return 2 + LevelCount() - depth; }

int BookSummaryColumnCount() { return 3 + LevelCount(); }

double SummaryAmount(const TTreeNode& row) {
  const std::string& text = row.Hidden(kSummaryHiddenAmount);
  double amount = 0;
  std::from_chars(text.data(), text.data() + text.size(), amount);
  return amount;
}

double BuildBookSummary(BookContext& context, TTreeRows& rows) {
  TTreeRowsUpdate update(rows);
  rows.Clear();
  // The total row is added first, so it is Top(0); the sum below starts at index 1 to leave it
  // out.
  TTreeNode* totalRow = rows.Add(nullptr);
  estimate::TListSource source{
      context.massen, context.texts, context.ui, 0,
      [&context](std::string_view code) { return context.books.NewPrices().Label(code); }};
  store::TTextDB::ShownWalk shown(context.texts, estimate::ShownLanguage());
  const estimate::TRowFromText heading{'T', estimate::kColPrice, false, true};
  const estimate::TRowFromText position{'P', estimate::kColPrice, true, true};
  estimate::THeadingWalk headings(rows, [&](std::string_view key, TTreeNode& row) {
    estimate::SetRowFromKey(source, std::string(key), row, heading, &shown);
    row.SetValue(estimate::kColUnit, "");
  });

  // Entries come in code order, those of one code one after the other.
  std::unordered_map<const TTreeNode*, double> amounts;
  TTreeNode* current = nullptr;
  store::TMsbu entry;
  for (bool found = context.books.WalkByCode(store::TMsbuDB::WalkFrom::kFirst, context.book, entry);
       found; found = context.books.WalkByCode(store::TMsbuDB::WalkFrom::kNextAfter, context.book,
                                               entry)) {
    // A new position row is started only when the code changes. This relies on the code walk
    // bringing all entries of a code one after another.
    if (current == nullptr || current->Hidden(estimate::kHiddenStorageCode) != entry.code) {
      current = rows.Add(headings.ParentOf(entry.code));
      estimate::SetRowFromKey(source, entry.code, *current, position, &shown);
      current->SetHidden(estimate::kHiddenStorageCode, entry.code);
    }
    // Each entry is converted from its own currency before it is added, so a code's entries may
    // mix currencies.
    amounts[current] += ToShownCurrency(entry.euro, entry.price * entry.quantity);
  }

  double total = 0;
  for (int i = 1; i < rows.TopCount(); ++i) total += SumUp(*rows.Top(i), amounts);
  for (TTreeNode* row = rows.Next(totalRow); row != nullptr; row = rows.Next(row)) {
    // Rows with children use their own level. Rows without children, the positions, all take the
    // deepest column, LevelCount() - 1, whatever their parent's depth.
    const int depth = row->HasChildren() ? row->Level() : LevelCount() - 1;
    PutAmount(*row, BookSummaryColumn(depth), amounts[row]);
  }
  totalRow->SetValue(estimate::kColText, UiText("Gesamt", "Totale"));
  PutAmount(*totalRow, BookSummaryColumn(0), total);
  totalRow->SetKind('S');
  // The total is returned rounded, the same value the total row shows.
  return Round2(total);
}

}  // namespace valmor::accounting
