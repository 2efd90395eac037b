#include "accounting/book_list.h"

#include <cstdio>
#include <map>

#include "accounting/entry_page.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "foundation/rounding.h"

namespace valmor::accounting {
namespace {

struct CodeShown {
  std::string unit;
  std::string text;
  std::string annotation;
  int kind = static_cast<int>(store::TextKind::kNone);
};

// What the rows show of a code, read once per code of the book.
class CodeTextCache {
 public:
  explicit CodeTextCache(BookContext& context) : context_(context) {}
  const CodeShown& Of(const std::string& code) {
    auto found = shown_.find(code);
    if (found != shown_.end()) return found->second;
    CodeShown shown;
    CodeTexts(context_, code, shown.unit, shown.text);
    shown.kind = static_cast<int>(context_.texts.ArchiveOf(code));
    shown.annotation = context_.books.NewPrices().Label(code);
    if (shown.annotation.empty()) shown.annotation = context_.massen.SafetyLabel(code);
    return shown_.emplace(code, std::move(shown)).first->second;
  }

 private:
  BookContext& context_;
  std::map<std::string, CodeShown> shown_;
};

double FillRow(BookContext& context, CodeTextCache& cache, TTreeNode& row,
               const store::TMsbu& entry) {
  const CodeShown& shown = cache.Of(entry.code);
  char number[16];
  std::snprintf(number, sizeof number, "%5d", entry.number);
  const bool euro = context.books.Euro(0);
  const double total = ToShownCurrency(euro, entry.price * entry.quantity);
  row.SetValues({number, FormatUiDate(entry.date),
                 CodeToDisplay(entry.code) + "\r\n" + shown.annotation, shown.text, shown.unit,
                 FormatQuantity(entry.quantity), FormatShownAmount(euro, entry.price),
                 FormatShownAmount(euro, entry.price * entry.quantity)});
  row.SetHidden(kBookHiddenStorageCode, entry.code);
  row.SetHidden(kBookHiddenSourceSlot, std::to_string(shown.kind));
  row.SetHidden(kBookHiddenEntryNumber, std::to_string(entry.number));
  row.SetKind('P');
  return total;
}

}  // namespace

double FillBookRows(BookContext& context, TTreeRows& rows) {
  TTreeRowsUpdate update(rows);
  rows.Clear();
  CodeTextCache cache(context);
  const auto last = context.books.LastEntry(context.book, 0);
  double sum = 0;
  for (int number = last ? last->number : 0; number >= 1; --number) {
    store::TMsbu entry;
    if (!context.books.ReadEntry(context.book, number, true, entry)) continue;
    sum += FillRow(context, cache, *rows.Add(), entry);
  }
  return Round2(sum);
}

void SetBookRow(BookContext& context, TTreeNode& row, const store::TMsbu& entry) {
  CodeTextCache cache(context);
  FillRow(context, cache, row, entry);
}

std::string BookFooterCaption() { return UiText("Gesamt: ", "Totale:"); }

}  // namespace valmor::accounting
